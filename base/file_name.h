#pragma once
// TFileName: a file or folder name in narrow (Windows-1252) text, the form in which the whole system passes
// names around. TFileNameEx adds the flags and icon index that file lists carry with each name.
//
// Path model. "\" and "/" both separate elements, so names written either way ("System\WinConfig\x.set")
// work; names built here use "/". A name is absolute ("has a drive") when it begins with a separator.
// At the file-system boundary the name converts to UTF-8 (GetNativePath); a name read from the file system
// converts back only when every character has a Windows-1252 form (FromNativePath), so a lossy conversion
// never points at another file.
//
// Application-relative names resolve below the application's folder (the executable's folder unless a test
// or a host sets another one). Each element matches an existing folder or file without regard to case, so
// "System" and "system" name one folder; missing elements keep the spelling given. A relative name can never
// leave the application's folder: ".." that climbs above it, an absolute name and forbidden characters are
// refused.

#include "base/tstring.h"

#include <optional>
#include <string>
#include <string_view>

class TFileName : public TNarrowString {
public:
    // Longest accepted name and element, counted in bytes of their UTF-8 form (the file system's limits).
    static inline constexpr int MaxPathBytes = 4095;
    static inline constexpr int MaxElementBytes = 255;

    // Modes of GetForbiddenCharacters.
    static inline constexpr int ForbiddenInElement = 0;  // a single element: separators are forbidden too
    static inline constexpr int ForbiddenInPath = 1;      // a whole path: separators are allowed

    // Bits of RemovePathSeparator.
    static inline constexpr int RemoveLeading = 1;   // "/a/b" -> "a/b"
    static inline constexpr int RemoveDoubled = 2;   // "a//b" -> "a/b"
    static inline constexpr int RemoveTrailing = 4;  // "a/b/" -> "a/b"; the root "/" stays

    TFileName() = default;
    TFileName(const char* text) : TNarrowString(text) {}
    TFileName(const char* text, int length) : TNarrowString(text, length) {}
    TFileName(const TNarrowString& text) : TNarrowString(text) {}
    TFileName(std::string text) : TNarrowString(std::move(text)) {}

    // The folder part without its trailing separator ("/a/b.txt" -> "/a"; "/b.txt" -> "/"; "b.txt" -> "").
    TFileName GetPath() const;
    // The last element, with or without its extension (".profile" has no extension).
    TNarrowString GetTitle(bool withExtension = true) const;
    // The extension without its dot, empty when none.
    TNarrowString GetExtension() const;
    // Replaces or adds the extension (given with or without its dot); an empty one removes it.
    // False when the name has no title or the extension holds a separator.
    bool SetExtension(const char* extension);
    // Adds one or more elements after a separator. Leading separators of `element` are dropped, so the
    // result stays below this name.
    TFileName& Append(const char* element);

    bool HasDrive() const;  // absolute
    // An absolute name whose every element is a plain, portable name: not empty, not "." or "..", no
    // forbidden or control character, not ending with a blank or a dot, within the length limits.
    bool HasGoodFormat() const;
    // Removes separators as `mode` asks (bits above); true when the name changed.
    bool RemovePathSeparator(int mode);
    // Same folder and title, separators unified and case ignored (the system compares names that way).
    bool IsSameFileName(const TFileName& other) const;

    // Sets this name to `relative` resolved below the application's folder (see above). False, leaving the
    // name unchanged, for an empty, absolute or escaping name or one with forbidden characters.
    bool CreateApplicationRelative(const char* relative);

    // "title (folder)", for menus of recent files; the title alone when there is no folder.
    TNarrowString GetAsTitleThenPath(bool withExtension = true) const;
    // The name shortened to at most `maxLength` characters by replacing middle elements with "...".
    TNarrowString GetSummary(int maxLength) const;

    // The UTF-8 form with "/" separators, for system calls; empty for a name holding a zero character.
    std::string GetNativePath() const;
    static std::optional<TFileName> FromNativePath(std::string_view utf8);

    // The characters that may not appear in a name: `ForbiddenInElement` or `ForbiddenInPath`. Control
    // characters (below 32) are refused as well by every check.
    static const char* GetForbiddenCharacters(int mode);
    // Makes `element` usable as one path element: with `replaceForbidden` each forbidden or control
    // character becomes "_"; with `trim` leading and trailing blanks and trailing dots go. True when the
    // result is a good element.
    static bool ImposeGoodElementFormat(TWideString& element, bool replaceForbidden, bool trim);
    static bool ImposeGoodElementFormat(TNarrowString& element, bool replaceForbidden, bool trim);
    static bool IsGoodElement(std::string_view element);
};

// The folder below which application-relative names resolve. By default the executable's folder.
TFileName GetApplicationFolder();
// Sets that folder (an absolute name); an empty name restores the default. Meant for hosts and tests.
void SetApplicationFolder(const TFileName& folder);

// A name with the flags and small-icon index of an item of a file list or folder tree.
class TFileNameEx : public TFileName {
public:
    static inline constexpr unsigned FlagFolder = 0x1;
    static inline constexpr unsigned FlagSelected = 0x2;
    static inline constexpr unsigned FlagHasSubFolders = 0x4;
    static inline constexpr int NoIcon = -1;

    TFileNameEx() = default;
    TFileNameEx(const TFileName& name, unsigned flags = 0, int smallIcon = NoIcon)
        : TFileName(name), flags_(flags), smallIcon_(smallIcon) {}

    unsigned GetFlags() const { return flags_; }
    void SetFlags(unsigned flags) { flags_ = flags; }
    bool IsFolder() const { return (flags_ & FlagFolder) != 0; }
    bool IsSelected() const { return (flags_ & FlagSelected) != 0; }
    bool HasSubFolders() const { return (flags_ & FlagHasSubFolders) != 0; }
    int GetSmallIconIndex() const { return smallIcon_; }
    void SetSmallIconIndex(int index) { smallIcon_ = index; }

private:
    unsigned flags_ = 0;
    int smallIcon_ = NoIcon;
};
