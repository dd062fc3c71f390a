// The chooser's folder: opening with the fall-back to the nearest readable parent, listing, and resolving
// typed names in the platform's path model.

#include "platform/controls/chooser_folder.h"

#include "platform/controls/list_box_directory.h"
#include "platform/controls/list_box_items.h"
#include "platform/kernel/path_text.h"

#include <algorithm>
#include <system_error>

namespace kxp::controls {
namespace {

namespace fs = std::filesystem;

// Both the backslash and the slash separate elements, so "a\b" and "a/b" split the same way.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits on every separator and keeps empty elements, so the result is never empty: "" gives {""},
// "a" gives {"a"}, and "/a\b/" gives {"", "a", "b", ""}. A leading separator yields a first empty
// element, and a trailing one yields a last empty element.
std::vector<std::string> Elements(std::string_view path) {
    std::vector<std::string> elements;
    std::size_t i = 0;
    // The loop runs while i is at most the size, so text after the last separator, even none,
    // still becomes an element. After that final element, i becomes size + 1 and the loop stops.
    while (i <= path.size()) {
        std::size_t j = i;
        while (j < path.size() && !IsSeparator(path[j])) ++j;
        elements.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return elements;
}

// The folder element `element` of `folder` leads to, if it is an existing folder ("." and ".." included).
std::optional<fs::path> Step(const fs::path& folder, const std::string& element) {
    // Empty elements come from leading, doubled or trailing separators; they stay in the folder,
    // as "." does.
    if (element.empty() || element == ".") return folder;
    // At a root there is nothing above, so ".." stays at the root instead of failing.
    if (element == "..") return folder.has_relative_path() ? folder.parent_path() : folder;
    // The result counts only when it is a directory. Because the error_code overload is used, a
    // status error reads as "not a folder" rather than throwing.
    const auto found = FindElement(folder, element);
    std::error_code ec;
    if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
    return *found;
}

// Where a typed name starts. A leading separator means the root. Otherwise the start is the folder
// shown, then the process's current folder, and the root if even that cannot be read.
fs::path StartOf(std::string_view typed, const fs::path& shown) {
    if (!typed.empty() && IsSeparator(typed.front())) return fs::path("/");
    if (!shown.empty()) return shown;
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? fs::path("/") : current;
}

// Keeps the root from doubling its slash: Join("/", "x") is "/x" and Join("/a", "x") is "/a/x". An
// empty title gives the folder unchanged.
std::string Join(const std::string& folder, const std::string& title) {
    if (title.empty()) return folder;
    return folder == "/" ? folder + title : folder + "/" + title;
}

// std::sort is not stable, so names that differ only in case may come out in either order.
void SortByName(std::vector<ChooserEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const ChooserEntry& a, const ChooserEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
}

}  // namespace

// Walks only the relative part, so the root name and root directory add nothing of their own. A
// single element with no narrow form makes the whole path null. A root folder yields "/", and
// "/home/a" yields "/home/a".
std::optional<std::string> NarrowFolderPath(const fs::path& folder) {
    std::string narrow;
    for (const fs::path& element : folder.relative_path()) {
        if (element.empty()) continue;
        const auto name = NarrowName(element.string());
        if (!name) return std::nullopt;
        narrow += "/" + *name;
    }
    return narrow.empty() ? std::string("/") : narrow;
}

// Pieces are trimmed of spaces only, and empty ones are dropped: " *.wav ; ;*.aif" gives {"*.wav",
// "*.aif"}, and "" gives {}.
std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i <= patterns.size()) {
        std::size_t j = patterns.find(';', i);
        if (j == std::string_view::npos) j = patterns.size();
        std::string_view one = patterns.substr(i, j - i);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        if (!one.empty()) out.emplace_back(one);
        i = j + 1;
    }
    return out;
}

// Changes state only through Read, which commits only on success. The walk stops at the first
// element that is missing or is not a folder, and the rest of the path is dropped.
bool ChooserFolder::Open(std::string_view narrowPath) {
    // 1. The deepest existing folder along the path.
    fs::path folder = StartOf(narrowPath, native_);
    const std::vector<std::string> elements = Elements(narrowPath);
    // Stays true only if every element was reached and the folder reached could be read.
    bool complete = true;
    for (const std::string& element : elements) {
        const auto next = Step(folder, element);
        if (!next) {
            complete = false;
            break;
        }
        folder = *next;
    }
    // 2. From there up, the first folder that can be read.
    bool readable = Read(folder);
    // Each step up means the path asked for was not the one shown. The loop ends at a root, which
    // has no relative path.
    while (!readable && folder.has_relative_path()) {
        folder = folder.parent_path();
        readable = Read(folder);
        complete = false;
    }
    // Every failed Read left the members untouched, so a false answer changes nothing.
    if (!readable) return false;
    fellBack_ = !complete;
    // Requested() is empty unless the folder fell back.
    requested_ = fellBack_ ? std::string(narrowPath) : std::string();
    return true;
}

// Builds the listing in locals and assigns the members only at the end. Because of this, a failed
// read leaves the previous folder shown, which is what lets Open try one parent after another.
bool ChooserFolder::Read(const fs::path& folder) {
    const auto narrow = NarrowFolderPath(folder);
    if (!narrow) return false;  // a folder the code page cannot name could never be answered
    std::error_code ec;
    // The error_code constructor reports an unreadable folder instead of throwing.
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    std::vector<ChooserEntry> folders, files;
    // An error while stepping ends the loop, and the check after the loop then rejects the whole
    // listing rather than showing part of it.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string utf8 = it->path().filename().string();
        // Names beginning with a dot are left out.
        if (utf8.empty() || utf8.front() == '.') continue;
        std::error_code statError;
        // directory_entry::status follows symbolic links, so a link to a folder lists as a folder.
        // An entry whose status cannot be read is skipped.
        const fs::file_status status = it->status(statError);
        if (statError) continue;
        const bool isFolder = fs::is_directory(status);
        // Only folders and regular files are listed; every other kind of entry is left out.
        if (!isFolder && !fs::is_regular_file(status)) continue;
        const auto name = NarrowName(utf8);
        // A name with no exact narrow form is still listed, under Utf8ToNarrow's text, with usable
        // set to false.
        ChooserEntry entry{name ? *name : Utf8ToNarrow(utf8), isFolder, name.has_value()};
        (isFolder ? folders : files).push_back(std::move(entry));
    }
    if (ec) return false;
    SortByName(folders);
    SortByName(files);
    // Commit point: the native path, the narrow path and both lists change together.
    native_ = folder;
    path_ = *narrow;
    folders_ = std::move(folders);
    files_ = std::move(files);
    return true;
}

// The pointers point into files_ and stay valid only until the next successful Read replaces it.
// Folders never match. An empty pattern list matches no file, because any_of over an empty list is
// false.
std::vector<const ChooserEntry*> ChooserFolder::FilesMatching(std::string_view patterns) const {
    const std::vector<std::string> list = SplitPatterns(patterns);
    std::vector<const ChooserEntry*> out;
    for (const ChooserEntry& file : files_)
        if (std::any_of(list.begin(), list.end(), [&](const std::string& p) { return MatchesDosPattern(file.name, p); }))
            out.push_back(&file);
    return out;
}

bool ChooserFolder::IsStandIn(std::string_view name) const {
    for (const auto* entries : {&folders_, &files_})
        for (const ChooserEntry& e : *entries)
            if (!e.usable && CompareNoCase(e.name, name) == 0) return true;
    return false;
}

TypedName ChooserFolder::Resolve(std::string_view typed) const {
    TypedName result;
    fs::path folder = StartOf(typed, native_);
    std::vector<std::string> elements = Elements(typed);
    // Elements never returns an empty vector, so back() is defined even for empty text, where last
    // is "".
    std::string last = elements.back();
    elements.pop_back();
    // 1. The folder elements; past the first missing one the rest is kept as typed.
    std::string missingRest;
    for (const std::string& element : elements) {
        // Once one element is missing, no later element is looked up, since it could not exist
        // below a missing folder. For example, with "/home" shown and "x/y/z.txt" typed where x is
        // missing, missingRest becomes "x/y/".
        const auto next = missingRest.empty() ? Step(folder, element) : std::nullopt;
        if (next) {
            folder = *next;
        } else if (!element.empty()) {
            missingRest += element + "/";
        }
    }
    const auto narrowFolder = NarrowFolderPath(folder);
    result.folderExists = missingRest.empty() && narrowFolder.has_value();
    // A folder with no narrow form cannot be named, so the result keeps an empty path and says no
    // folder exists.
    if (!narrowFolder) return result;
    if (!missingRest.empty()) {
        // Kept as typed, so that the path is always its folder, "/" and its title: a name ending with a
        // separator keeps it, with an empty title, rather than passing its last folder off as the title.
        result.title = last;
        result.path = Join(*narrowFolder, missingRest + last);
        return result;
    }
    // 2. The last element: ".", ".." and nothing name a folder; anything else is looked up.
    if (last.empty() || last == "." || last == "..") {
        // Step never fails for an empty element, ".", or "..", so the dereference is defined.
        const fs::path target = *Step(folder, last);
        const auto narrow = NarrowFolderPath(target);
        if (!narrow) return result;
        result.path = *narrow;
        // For the root, rfind finds the slash at 0, so the title is empty.
        result.title = narrow->substr(narrow->rfind('/') + 1);
        result.exists = result.isFolder = true;
        return result;
    }
    result.title = last;
    // If the last element is found, its spelling on disk replaces the typed text when it has a
    // narrow form. Otherwise the typed title stays.
    if (const auto found = FindElement(folder, last)) {
        std::error_code ec;
        const auto spelling = NarrowName(found->filename().string());
        if (spelling) result.title = *spelling;
        result.exists = true;
        // A status error makes isFolder false while exists stays true.
        result.isFolder = fs::is_directory(*found, ec);
    }
    result.path = Join(*narrowFolder, result.title);
    return result;
}

}  // namespace kxp::controls
