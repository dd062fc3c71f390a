// LB_DIR's listing of a folder: resolving the path's folder element by element without regard to case,
// reading the folder, and filtering its entries by pattern and attributes.

#include "platform/controls/list_box_directory.h"

#include "platform/controls/list_box.h"
#include "platform/controls/list_box_items.h"
#include "platform/kernel/path_text.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace kxp::controls {
namespace {

namespace fs = std::filesystem;

inline constexpr std::size_t MaxPathBytes = 4095;  // the file system's limit for a whole path

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Resolves the folder elements of `path` (narrow text); null when one of them does not exist.
std::optional<fs::path> ResolveFolder(std::string_view folderPart) {
    std::error_code ec;
    fs::path folder = !folderPart.empty() && IsSeparator(folderPart.front()) ? fs::path("/") : fs::current_path(ec);
    if (ec) return std::nullopt;  // the current folder is gone
    std::size_t i = 0;
    while (i < folderPart.size()) {
        std::size_t j = i;
        while (j < folderPart.size() && !IsSeparator(folderPart[j])) ++j;
        const std::string element(folderPart.substr(i, j - i));
        i = j + 1;
        if (element.empty() || element == ".") continue;
        if (element == "..") {
            folder = folder.parent_path();
            continue;
        }
        const auto found = FindElement(folder, element);
        if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
        folder = *found;
    }
    return folder;
}

bool Listed(bool directory, bool hidden, bool readOnly, UINT attributes) {
    if (directory) return (attributes & DDL_DIRECTORY) && (!hidden || (attributes & DDL_HIDDEN));
    if ((attributes & DDL_EXCLUSIVE) != 0) {
        // Every file counts as archived: the file system keeps no such mark.
        UINT has = DDL_ARCHIVE;
        if (hidden) has |= DDL_HIDDEN;
        if (readOnly) has |= DDL_READONLY;
        return (has & attributes) != 0;
    }
    UINT restricting = 0;
    if (hidden) restricting |= DDL_HIDDEN;
    if (readOnly) restricting |= DDL_READONLY;
    return (restricting & ~attributes) == 0;
}

}  // namespace

// The narrow form of a name read from the file system, when it converts back to exactly that name.
std::optional<std::string> NarrowName(const std::string& utf8) {
    std::string narrow = Utf8ToNarrow(utf8);
    if (narrow.empty() || narrow.find('\\') != std::string::npos) return std::nullopt;
    if (NarrowToUtf8Path(narrow.c_str()) != utf8) return std::nullopt;
    return narrow;
}

// The entry of `folder` named `element`: the exact spelling first, else the one equal without regard to case.
std::optional<std::filesystem::path> FindElement(const std::filesystem::path& folder, const std::string& element) {
    std::error_code ec;
    const fs::path exact = folder / NarrowToUtf8Path(element.c_str());
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto narrow = NarrowName(it->path().filename().string());
        if (narrow && CompareNoCase(*narrow, element) == 0) return it->path();
    }
    return std::nullopt;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
    // Greedy matching that returns to the last "*": linear in practice, O(name x pattern) at worst.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' ||
                                   FoldCase(static_cast<unsigned char>(pattern[p])) ==
                                       FoldCase(static_cast<unsigned char>(name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // A remaining "." or ".*" matches a name without extension.
    const std::string_view rest = pattern.substr(p);
    return rest.empty() || rest == "." || rest == ".*";
}

DirectoryListing ListDirectory(std::string_view path, UINT attributes) {
    DirectoryListing listing;
    if (NarrowToUtf8Path(std::string(path).c_str()).size() > MaxPathBytes) return listing;
    // 1. The folder and the pattern; a path that names a folder lists all of it.
    std::size_t cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
    std::optional<fs::path> folder = ResolveFolder(path.substr(0, cut));
    std::string pattern(path.substr(cut));
    if (folder && !pattern.empty() && pattern.find_first_of("*?") == std::string::npos && pattern != "." && pattern != "..") {
        std::error_code ec;
        const auto named = FindElement(*folder, pattern);
        if (named && fs::is_directory(*named, ec)) {
            folder = named;
            pattern = "*.*";
        }
    }
    if (!folder) return listing;
    if (pattern.empty()) pattern = "*.*";
    // 2. The entries, filtered by pattern and attributes.
    std::error_code ec;
    fs::directory_iterator it(*folder, ec);
    if (ec) return listing;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const auto name = NarrowName(it->path().filename().string());
        if (!name || !MatchesDosPattern(*name, pattern)) continue;
        std::error_code statError;
        const fs::file_status status = it->status(statError);
        if (statError) continue;
        const bool directory = fs::is_directory(status);
        if (!directory && !fs::is_regular_file(status)) continue;
        const bool hidden = name->front() == '.';
        const bool readOnly = (status.permissions() & fs::perms::owner_write) == fs::perms::none;
        if (Listed(directory, hidden, readOnly, attributes))
            listing.names.push_back(directory ? "[" + *name + "]" : *name);
    }
    if (ec) return listing;
    // The parent folder, as "[..]", except at the root.
    if ((attributes & DDL_DIRECTORY) && folder->has_relative_path() && MatchesDosPattern("..", pattern))
        listing.names.push_back("[..]");
    std::sort(listing.names.begin(), listing.names.end(),
              [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    listing.ok = true;
    return listing;
}

}  // namespace kxp::controls
