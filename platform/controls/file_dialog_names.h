#pragma once
// The texts of the file dialog: the filter pairs it is given, the names typed in its edit, and the answer
// it writes into the caller's OPENFILENAMEA.

#include "platform/controls/file_dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace kxp::controls {

struct FileFilter {
    std::string description;
    std::string patterns;  // "*.wav;*.aif"
};

// The pairs of lpstrFilter ("description\0patterns\0...\0\0"); a description without its patterns ends them.
std::vector<FileFilter> ReadFilters(LPCSTR filter);

// The names typed in the edit: each text in double quotes, or else the whole text without the blanks
// around it. Empty when nothing but blanks was typed.
std::vector<std::string> SplitTypedNames(std::string_view text);

// The edit's text for the names chosen in the file list: one name as it is, several each in quotes.
std::string JoinNamesForEdit(const std::vector<std::string>& names);

bool HasWildcard(std::string_view name);
// Whether the last element of `name` has an extension (a dot that is not its first character).
bool HasExtension(std::string_view name);
// The extension of the first pattern of `patterns` that names one ("*.wav;*.*" -> "wav"); empty when none.
std::string FirstPatternExtension(std::string_view patterns);

// Writes the chosen files into `ofn`: one file as "folder/title", several (with OFN_ALLOWMULTISELECT) as
// "folder\0title\0title\0\0"; nFileOffset, nFileExtension and lpstrFileTitle with them. Answers 0, or
// FNERR_BUFFERTOOSMALL when lpstrFile cannot hold them: its first two bytes then hold the size needed;
// FNERR_INVALIDFILENAME, with nothing written, when there is no title or a title is empty.
DWORD WriteChosenFiles(OPENFILENAMEA& ofn, const std::string& folder, const std::vector<std::string>& titles);

}  // namespace kxp::controls
