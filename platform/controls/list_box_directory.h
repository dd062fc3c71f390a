#pragma once
// The listing behind LB_DIR: the names of a folder of the real file system that match a wildcard pattern
// and the DDL_ attributes, in the platform's path model.
//
// Path model: "\" and "/" both separate elements; a path that begins with a separator is absolute, any
// other is relative to the process's current folder. Each folder element matches an existing folder
// without regard to case (in the system code page). The last element is a DOS pattern ("*" any run, "?"
// one character, case ignored, "*.*" also matching names without a dot); a path that names an existing
// folder lists that folder's "*.*". The listing only reads folders: nothing is created, opened for
// writing or run. Names that have no form in the system code page (or hold a "\") are left out, since the
// text in the list could only name another file or none.

#include "platform/windows/user_types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxp::controls {

struct DirectoryListing {
    bool ok = false;                 // false: the folder does not exist or cannot be read
    std::vector<std::string> names;  // files as they are, folders as "[name]", in case-blind order
};

DirectoryListing ListDirectory(std::string_view path, UINT attributes);

// The narrow form of a name read from the file system (UTF-8), when it converts back to exactly that name
// and holds no "\"; null otherwise, since the narrow text could only name another file or none.
std::optional<std::string> NarrowName(const std::string& utf8);

// The entry of `folder` named `element` (narrow text): the exact spelling first, else the one equal without
// regard to case; null when there is none.
std::optional<std::filesystem::path> FindElement(const std::filesystem::path& folder, const std::string& element);

// DOS wildcard matching, case ignored.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace kxp::controls
