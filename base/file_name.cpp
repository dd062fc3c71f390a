/*
 * Implements TFileName's text operations on narrow Windows-1252 names whose separators may be "/"
 * or "\", and converts them to native UTF-8 paths and back through code_page_text. Element and
 * path checks share the forbidden-character tables through HasForbidden. The title and extension
 * operations build on TitleStart and ExtensionDot. The application folder is kept in a lazily
 * filled, mutex-guarded instance read from /proc/self/exe unless SetApplicationFolder stored one.
 * CreateApplicationRelative joins a relative name to that folder and matches each existing element
 * without regard to case.
 */
#include "base/file_name.h"

#include "base/code_page_text.h"
#include "platform/kernel/kernel.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

using code_page_text::AnsiToUtf8;
using code_page_text::EqualNoCase;
using code_page_text::Utf8ToAnsiExact;

// Holds the characters no element may contain; HasForbidden also refuses every control character
// below 32.
inline constexpr char ElementForbidden[] = "\\/:*?\"<>|";
// This table leaves out both separators, so it can check a whole path rather than a single
// element.
inline constexpr char PathForbidden[] = ":*?\"<>|";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(std::string_view s)
{
    const std::size_t pos = s.find_last_of("/\\");
    return pos;
}

// The last element's start in `s`.
std::size_t TitleStart(std::string_view s)
{
    const std::size_t sep = LastSeparator(s);
    return sep == std::string_view::npos ? 0 : sep + 1;
}

// Position of the extension's dot in `s`, or npos. A leading dot of the title starts no extension.
std::size_t ExtensionDot(std::string_view s)
{
    // ".profile" has no extension, "a.tar.gz" gives its last dot, and "d.x/f" gives none because
    // that dot lies before the title.
    const std::size_t start = TitleStart(s);
    const std::size_t dot = s.find_last_of('.');
    if (dot == std::string_view::npos || dot <= start)
        return std::string_view::npos;
    return dot;
}

bool HasForbidden(std::string_view text, const char* forbidden)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32 || std::string_view(forbidden).find(c) != std::string_view::npos)
            return true;
    return false;
}

// Empty elements are kept, so "a//b/" gives "a", "", "b", ""; callers decide what an empty element
// means.
std::vector<std::string_view> SplitElements(std::string_view s)
{
    std::vector<std::string_view> elements;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || IsSeparator(s[i])) {
            elements.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return elements;
}

// The application's folder, as a native (UTF-8) path without trailing separator.
class TApplicationFolder {
public:
    static TApplicationFolder& Instance()
    {
        static TApplicationFolder folder;
        return folder;
    }

    // Filled on the first read unless Set has already stored a folder. After Set with an empty
    // string, the next Get reads the executable's folder again.
    std::string Get()
    {
        const std::scoped_lock lock(mutex_);
        if (folder_.empty())
            folder_ = ExecutableFolder();
        return folder_;
    }

    void Set(std::string folder)
    {
        const std::scoped_lock lock(mutex_);
        // Trailing slashes are dropped, but a lone "/" is kept as the root.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        folder_ = std::move(folder);
    }

private:
    static std::string ExecutableFolder()
    {
        // A result that fills the whole buffer may have been cut short, so it is treated like a
        // failure and the root is used.
        std::string path(4096, '\0');
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
            return "/";
        path.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.find_last_of('/');
        // "/usr/bin/app" gives "/usr/bin", and an executable directly under the root gives "/".
        return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
    }

    std::mutex mutex_;
    std::string folder_;
};

// Uses lstat, so a dangling symbolic link still counts as existing.
bool ExistsNative(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `element` without regard to case: the exact spelling when it
// exists, else the smallest matching name (so that the choice is stable), else nothing.
std::optional<std::string> MatchElement(const std::string& folder, std::string_view element)
{
    // The exact spelling is tried first with a single lstat, and the folder is scanned only when
    // that misses.
    const std::string native = AnsiToUtf8(element);
    if (ExistsNative(folder + "/" + native))
        return native;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Entries that the narrow code page cannot spell exactly can never match and are passed
        // over.
        const std::optional<std::string> ansi = Utf8ToAnsiExact(name);
        // Comparing the native bytes with < makes the pick independent of directory order.
        if (ansi && EqualNoCase(*ansi, element) && (!best || name < *best))
            best = std::string(name);
    }
    closedir(dir);
    return best;
}

}  // namespace

// Repeated separators before the title are dropped: "/a//b" gives "/a", while "/b" and "//b" give
// the root as its first character. A name without any separator gives an empty name.
TFileName TFileName::GetPath() const
{
    const std::string_view s = view();
    std::size_t sep = LastSeparator(s);
    if (sep == std::string_view::npos)
        return {};
    while (sep > 0 && IsSeparator(s[sep - 1]))
        --sep;
    if (sep == 0)
        return TFileName(std::string(1, s[0]));  // the root
    return TFileName(std::string(s.substr(0, sep)));
}

TNarrowString TFileName::GetTitle(bool withExtension) const
{
    const std::string_view s = view();
    const std::size_t start = TitleStart(s);
    // min turns npos from ExtensionDot into the end, so a title without an extension is kept
    // whole.
    const std::size_t end = withExtension ? s.size() : std::min(ExtensionDot(s), s.size());
    return TNarrowString(s.substr(start, end - start));
}

TNarrowString TFileName::GetExtension() const
{
    const std::string_view s = view();
    const std::size_t dot = ExtensionDot(s);
    return dot == std::string_view::npos ? TNarrowString() : TNarrowString(s.substr(dot + 1));
}

// A leading dot in the argument is dropped, and an empty or null extension removes the current
// one. A name whose last element is empty, such as "/d/", is refused, as is a forbidden character.
// "f.txt" with ".md" gives "f.md".
bool TFileName::SetExtension(const char* extension)
{
    std::string_view ext = extension ? extension : "";
    if (!ext.empty() && ext.front() == '.')
        ext.remove_prefix(1);
    if (HasForbidden(ext, ElementForbidden))
        return false;
    std::string& s = std();
    if (TitleStart(s) >= s.size())
        return false;
    const std::size_t dot = ExtensionDot(s);
    if (dot != std::string::npos)
        s.erase(dot);
    if (!ext.empty()) {
        s += '.';
        s += ext;
    }
    return true;
}

// Leading separators of the element are dropped, so it cannot make the name restart at the root.
// One "/" is added unless the name already ends in a separator: "/d" plus "/f" gives "/d/f", and
// an empty name plus "f" gives "f".
TFileName& TFileName::Append(const char* element)
{
    std::string_view e = element ? element : "";
    while (!e.empty() && IsSeparator(e.front()))
        e.remove_prefix(1);
    if (e.empty())
        return *this;
    std::string& s = std();
    if (!s.empty() && !IsSeparator(s.back()))
        s += '/';
    s += e;
    return *this;
}

// Here a name counts as absolute when it starts with a separator.
bool TFileName::HasDrive() const { return !IsEmpty() && IsSeparator((*this)[0]); }

// Trailing blanks and dots are refused. The byte limit applies to the UTF-8 form, in which
// characters above 127 take more than one byte.
bool TFileName::IsGoodElement(std::string_view element)
{
    if (element.empty() || element == "." || element == "..")
        return false;
    if (HasForbidden(element, ElementForbidden))
        return false;
    if (element.back() == ' ' || element.back() == '.')
        return false;
    return AnsiToUtf8(element).size() <= static_cast<std::size_t>(MaxElementBytes);
}

bool TFileName::HasGoodFormat() const
{
    if (!HasDrive() || GetNativePath().size() > static_cast<std::size_t>(MaxPathBytes))
        return false;
    // The leading separator is skipped so that the root adds no empty element. Any empty element,
    // as in "/a//b" or after a trailing separator, fails the check.
    const std::vector<std::string_view> elements = SplitElements(view().substr(1));
    return std::all_of(elements.begin(), elements.end(), IsGoodElement);
}

bool TFileName::RemovePathSeparator(int mode)
{
    std::string& s = std();
    const std::string before = s;
    // Keeps only the first character of each run of separators.
    if (mode & RemoveDoubled) {
        std::string out;
        for (const char c : s)
            if (!(IsSeparator(c) && !out.empty() && IsSeparator(out.back())))
                out += c;
        s = std::move(out);
    }
    if (mode & RemoveLeading)
        while (!s.empty() && IsSeparator(s.front()))
            s.erase(0, 1);
    if (mode & RemoveTrailing)
        while (s.size() > 1 && IsSeparator(s.back()))
            s.pop_back();
    return s != before;
}

// The lengths must be equal because separators match each other one to one. Letters compare
// through the 1252 upper-case mapping, so "/A\b" matches "\a/B".
bool TFileName::IsSameFileName(const TFileName& other) const
{
    const std::string_view a = view();
    const std::string_view b = other.view();
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsSeparator(a[i]) && IsSeparator(b[i]))
            continue;
        if (code_page_text::UpperCase1252(a[i]) != code_page_text::UpperCase1252(b[i]))
            return false;
    }
    return true;
}

bool TFileName::CreateApplicationRelative(const char* relative)
{
    const std::string_view text = relative ? relative : "";
    // Empty or absolute input is refused, since only names below the application folder are built.
    if (text.empty() || IsSeparator(text.front())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // 1. Split into elements, dropping empty and "." ones and applying ".." lexically; climbing above the
    //    application's folder or a forbidden character refuses the whole name.
    std::vector<std::string_view> elements;
    for (const std::string_view element : SplitElements(text)) {
        if (element.empty() || element == ".")
            continue;
        if (element == "..") {
            // A ".." with nothing left to remove would climb above the application folder, so
            // "a/../../b" fails while "a/../b" gives "b".
            if (elements.empty()) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
            elements.pop_back();
            continue;
        }
        if (HasForbidden(element, ElementForbidden)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        elements.push_back(element);
    }
    if (elements.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // 2. Resolve each element against what exists, without regard to case; once an element is missing the
    //    rest keep their spelling.
    std::string native = TApplicationFolder::Instance().Get();
    bool scanning = true;
    for (const std::string_view element : elements) {
        // Once an element is missing, no later element can exist, so the remaining elements skip
        // the folder scans.
        std::optional<std::string> match = scanning ? MatchElement(native, element) : std::nullopt;
        if (!match) {
            scanning = false;
            match = AnsiToUtf8(element);
        }
        // The application folder may be the root "/", which already ends in a separator.
        if (native.back() != '/')
            native += '/';
        native += *match;
    }
    // 3. Back to narrow text; a folder that 1252 cannot spell cannot be named.
    std::optional<TFileName> name = FromNativePath(native);
    // The limit is checked on the final native form, which can be longer than the narrow text.
    if (!name || name->GetNativePath().size() > static_cast<std::size_t>(MaxPathBytes)) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }
    *this = std::move(*name);
    return true;
}

// "/d/f.txt" gives "f.txt (/d)"; a name without a folder gives the title alone.
TNarrowString TFileName::GetAsTitleThenPath(bool withExtension) const
{
    TNarrowString text = GetTitle(withExtension);
    const TFileName folder = GetPath();
    if (!folder.IsEmpty())
        text += " (" + folder + ")";
    return text;
}

// Returns the name unchanged when it fits, with a negative limit counting as 0. Otherwise it keeps
// the first element, "..." and as many whole trailing elements as fit: "/home/user/docs/file.txt"
// with 20 gives "/home/.../file.txt". With 10 even that does not fit, and the result is "..."
// followed by the end of the title, "...ile.txt".
TNarrowString TFileName::GetSummary(int maxLength) const
{
    const std::string_view s = view();
    if (maxLength < 0)
        maxLength = 0;
    const auto limit = static_cast<std::size_t>(maxLength);
    if (s.size() <= limit)
        return TNarrowString(s);
    static constexpr std::string_view ellipsis = "...";
    const std::string_view title = s.substr(TitleStart(s));
    // Keep the head up to the first element after the root, then as many trailing elements as fit.
    const std::size_t headEnd = s.find_first_of("/\\", HasDrive() ? 1 : 0);
    const std::string_view head = headEnd == std::string_view::npos ? std::string_view() : s.substr(0, headEnd + 1);
    if (head.size() + ellipsis.size() + 1 + title.size() > limit) {
        // When the limit leaves room for no more than the ellipsis, the last limit characters of
        // the title are shown without it.
        if (limit <= ellipsis.size())
            return TNarrowString(title.substr(title.size() - std::min(title.size(), limit)));
        return TNarrowString(std::string(ellipsis) + std::string(title.substr(title.size() - (limit - ellipsis.size()))));
    }
    std::size_t tailStart = s.size() - title.size();  // where the kept tail begins
    // Each step tries to take in one more element before the current tail, and stops at the head
    // or at the first element that would pass the limit.
    while (tailStart > head.size() + 1) {
        const std::size_t prev = s.find_last_of("/\\", tailStart - 2);
        if (prev == std::string_view::npos || prev + 1 <= head.size())
            break;
        if (head.size() + ellipsis.size() + 1 + (s.size() - (prev + 1)) > limit)
            break;
        tailStart = prev + 1;
    }
    return TNarrowString(std::string(head) + std::string(ellipsis) + "/" + std::string(s.substr(tailStart)));
}

std::string TFileName::GetNativePath() const
{
    // A zero character would silently cut the name short at the system call: such a name names nothing.
    if (view().find('\0') != std::string_view::npos)
        return {};
    // The text is converted to UTF-8 before backslashes become slashes, so a name written with
    // Windows separators reaches the system with "/".
    std::string native = AnsiToUtf8(view());
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::optional<TFileName> TFileName::FromNativePath(std::string_view utf8)
{
    if (utf8.find('\\') != std::string_view::npos)  // would read as a separator
        return std::nullopt;
    // Only an exact conversion is accepted, so no native name is replaced by a lossy look-alike.
    std::optional<std::string> ansi = Utf8ToAnsiExact(utf8);
    if (!ansi)
        return std::nullopt;
    return TFileName(std::move(*ansi));
}

// Any mode other than ForbiddenInPath gets the element table.
const char* TFileName::GetForbiddenCharacters(int mode)
{
    return mode == ForbiddenInPath ? PathForbidden : ElementForbidden;
}

namespace {

// Units at 128 and above never count as forbidden, so accented and wide characters pass; below
// that, control characters and the element table apply.
template <class C>
bool IsForbiddenUnit(C c)
{
    return c < 32 || (c < 128 && std::string_view(ElementForbidden).find(static_cast<char>(c)) != std::string_view::npos);
}

template <class C>
bool ImposeElementFormat(std::basic_string<C>& s, bool replaceForbidden, bool trim)
{
    // Each forbidden unit becomes "_": "a:b?" becomes "a_b_".
    if (replaceForbidden)
        for (C& c : s)
            if (IsForbiddenUnit(c))
                c = C('_');
    if (trim) {
        const auto blank = [](C c) { return c == C(' ') || c == C('\t'); };
        std::size_t start = 0;
        while (start < s.size() && blank(s[start]))
            ++start;
        s.erase(0, start);
        // Trailing dots are trimmed along with blanks, while leading dots stay, so " .cfg. "
        // becomes ".cfg".
        while (!s.empty() && (blank(s.back()) || s.back() == C('.')))
            s.pop_back();
    }
    // Not empty, no forbidden unit, not ending with a blank or a dot (which also rules out "." and "..").
    return !s.empty() && std::none_of(s.begin(), s.end(), IsForbiddenUnit<C>) && s.back() != C(' ') &&
           s.back() != C('.');
}

}  // namespace

// The wide form gets only the shared checks. The narrow form below also applies IsGoodElement,
// which adds the UTF-8 byte limit.
bool TFileName::ImposeGoodElementFormat(TWideString& element, bool replaceForbidden, bool trim)
{
    return ImposeElementFormat(element.std(), replaceForbidden, trim);
}

bool TFileName::ImposeGoodElementFormat(TNarrowString& element, bool replaceForbidden, bool trim)
{
    // Compare as unsigned bytes so that accented letters (>= 0x80) are not taken for control characters.
    std::basic_string<unsigned char> bytes(element.std().begin(), element.std().end());
    const bool good = ImposeElementFormat(bytes, replaceForbidden, trim);
    // The repaired text is written back even when it is still not good, so the caller sees how far
    // the repair got.
    element = TNarrowString(std::string(bytes.begin(), bytes.end()));
    return good && IsGoodElement(element.view());
}

TFileName GetApplicationFolder()
{
    const std::string native = TApplicationFolder::Instance().Get();
    std::optional<TFileName> name = TFileName::FromNativePath(native);
    // When the narrow code page cannot spell the native folder exactly, a lossy narrow name is
    // returned rather than an empty one.
    return name ? *name : TFileName(code_page_text::Utf8ToAnsi(native));
}

void SetApplicationFolder(const TFileName& folder)
{
    // An empty folder clears the stored value, so the next read falls back to the executable's
    // folder.
    TApplicationFolder::Instance().Set(folder.IsEmpty() ? std::string() : folder.GetNativePath());
}
