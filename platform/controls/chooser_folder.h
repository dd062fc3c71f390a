#pragma once
// The folder a file or folder chooser shows: where it is, what it holds, and what a typed name means there.
//
// Path model (the one LB_DIR uses): "\" and "/" separate elements; a name that begins with one is absolute,
// any other is relative to the folder shown. Each existing element is matched without regard to case and
// answered in its spelling on disk. Names are narrow text (the system code page); an entry whose name has
// no exact narrow form is listed with a stand-in text but marked unusable, so that choosing it can never
// name another file. Nothing is opened, created or run: folders are listed and entries asked about.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxp::controls {

struct ChooserEntry {
    std::string name;     // the narrow name, or a stand-in when the name has none
    bool folder = false;
    bool usable = true;   // false: the name has no exact narrow form
};

// What a typed name names, relative to the folder shown.
struct TypedName {
    std::string path;          // narrow, "/" separators; existing elements in their spelling on disk
    std::string title;         // the last element
    bool folderExists = false; // every element before the last exists as a folder
    bool exists = false;       // the whole name exists
    bool isFolder = false;     // ...and is a folder
};

class ChooserFolder {
public:
    // Opens `narrowPath` (absolute, or relative to the folder shown; the process's current folder when none
    // is shown yet). When that folder is missing or cannot be read, the nearest existing parent that can be
    // read opens instead and FellBack() says so. False, with nothing changed, only when no folder of the
    // path can be read at all.
    bool Open(std::string_view narrowPath);

    const std::string& Path() const { return path_; }          // narrow, "/" separators
    bool FellBack() const { return fellBack_; }
    const std::string& Requested() const { return requested_; }  // the path asked for when it fell back
    // Subfolders and files (names beginning with a dot left out), each in case-blind order.
    const std::vector<ChooserEntry>& Folders() const { return folders_; }
    const std::vector<ChooserEntry>& Files() const { return files_; }
    // The files that match one of `patterns` (DOS patterns separated by ";").
    std::vector<const ChooserEntry*> FilesMatching(std::string_view patterns) const;
    // Whether `name` is the text shown for an entry whose name has no narrow form.
    bool IsStandIn(std::string_view name) const;

    TypedName Resolve(std::string_view typed) const;

private:
    bool Read(const std::filesystem::path& folder);

    std::filesystem::path native_;
    std::string path_;
    bool fellBack_ = false;
    std::string requested_;
    std::vector<ChooserEntry> folders_;
    std::vector<ChooserEntry> files_;
};

// The narrow text of a native folder path, "/" separated; null when an element has no exact narrow form.
std::optional<std::string> NarrowFolderPath(const std::filesystem::path& folder);

// "*.wav;*.aif" -> {"*.wav", "*.aif"}, blanks around each pattern removed.
std::vector<std::string> SplitPatterns(std::string_view patterns);

}  // namespace kxp::controls
