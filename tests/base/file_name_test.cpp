/*
 * Tests TFileName: splitting into folder, title and extension, appending and changing extensions,
 * the portable-format check and its repairs, conversion to and from UTF-8 native paths,
 * case-insensitive comparison and shortened display forms. The last group uses a fixture that
 * points the application folder at a temporary folder and resets it afterwards, so that names
 * relative to the application resolve against files each case wrote itself.
 */
#include "base/file_name.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: an input name and what GetPath, GetTitle, GetTitle(false) and GetExtension should
// return for it.
struct TPartsCase {
    const char* name;
    const char* path;
    const char* title;
    const char* titleWithoutExtension;
    const char* extension;
};

TEST(TFileNameParts, SplitsFolderTitleAndExtension)
{
    // "/" stays as the path of a top-level name. A leading dot is part of the title, not an
    // extension. Only the last dot counts, a dot in a folder is ignored, a doubled separator does
    // not reach the path, and a trailing separator leaves an empty title.
    const TPartsCase cases[] = {
        {"/a/b.txt", "/a", "b.txt", "b", "txt"},
        {"System\\WinConfig\\x.set", "System\\WinConfig", "x.set", "x", "set"},
        {"/b.txt", "/", "b.txt", "b", "txt"},
        {"b.txt", "", "b.txt", "b", "txt"},
        {"/a/.profile", "/a", ".profile", ".profile", ""},
        {"/a/b.tar.gz", "/a", "b.tar.gz", "b.tar", "gz"},
        {"/a.d/b", "/a.d", "b", "b", ""},
        {"/a//b", "/a", "b", "b", ""},
        {"/a/b/", "/a/b", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const TPartsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TFileName name(c.name);
        EXPECT_EQ(name.GetPath(), c.path);
        EXPECT_EQ(name.GetTitle(), c.title);
        EXPECT_EQ(name.GetTitle(false), c.titleWithoutExtension);
        EXPECT_EQ(name.GetExtension(), c.extension);
    }
}

TEST(TFileNameParts, AppendAndSetExtensionStayBelowTheName)
{
    struct TAppendCase {
        const char* base;
        const char* element;
        const char* expected;
    };
    // Leading separators of the element are dropped, slash or backslash alike, while an inner
    // backslash stays. An empty or null element changes nothing, and an empty base gets no leading
    // separator.
    const TAppendCase appends[] = {
        {"/a", "b", "/a/b"},     {"/a/", "/b", "/a/b"},  {"/a", "\\\\b\\c", "/a/b\\c"},
        {"", "b", "b"},          {"/a", "", "/a"},       {"/a", nullptr, "/a"},
    };
    for (const TAppendCase& c : appends) {
        TFileName name(c.base);
        name.Append(c.element);
        EXPECT_EQ(name, c.expected) << c.base << " + " << (c.element ? c.element : "(null)");
    }

    TFileName name("/a/song.wav");
    // The leading dot of the argument is not doubled, and an empty extension removes the old one
    // together with its dot.
    EXPECT_TRUE(name.SetExtension(".aif"));
    EXPECT_EQ(name, "/a/song.aif");
    EXPECT_TRUE(name.SetExtension(""));
    EXPECT_EQ(name, "/a/song");
    EXPECT_FALSE(name.SetExtension("x/y"));  // would move the file elsewhere
    EXPECT_EQ(name, "/a/song");
    TFileName folder("/a/");
    EXPECT_FALSE(folder.SetExtension("txt"));  // no title to carry it
}

TEST(TFileNameFormat, GoodFormatIsAnAbsolutePortableName)
{
    // 256 characters exceed by one the 255 that the table accepts for an element. The path grows
    // in 9-character steps until it reaches 4104, past 4100.
    const std::string longElement(256, 'x');
    std::string longPath;
    while (longPath.size() < 4100)
        longPath += "/abcdefgh";
    const struct {
        std::string name;
        bool good;
    } cases[] = {
        {"/a/b.txt", true},
        {"\\a\\b.txt", true},
        {"/a/\xE9t\xE9.wav", true},  // accented letters of 1252
        {"/", false},
        {"", false},
        {"a/b.txt", false},
        {"/a/../b", false},
        {"/a/./b", false},
        {"/a//b", false},
        {"/a/b/", false},
        {"/a/b:c", false},
        {"/a/b?", false},
        {"/a/b*", false},
        {"/a/b ", false},
        {"/a/b.", false},
        {"/a/\x01" "b", false},
        {"/" + longElement, false},
        {"/" + std::string(255, 'x'), true},
        {longPath, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileName(c.name).HasGoodFormat(), c.good) << '"' << c.name << '"';
}

// Modes are bit flags that can be combined. The return tells whether anything changed, so "/"
// alone stays and reports false.
TEST(TFileNameFormat, RemovePathSeparatorByMode)
{
    const struct {
        const char* name;
        int mode;
        const char* expected;
        bool changed;
    } cases[] = {
        {"/a//b/", TFileName::RemoveTrailing, "/a//b", true},
        {"/a//b/", TFileName::RemoveDoubled, "/a/b/", true},
        {"/a//b/", TFileName::RemoveLeading, "a//b/", true},
        {"\\a\\\\b\\\\", TFileName::RemoveDoubled | TFileName::RemoveTrailing, "\\a\\b", true},
        {"/", TFileName::RemoveTrailing, "/", false},
        {"/a/b", TFileName::RemoveTrailing, "/a/b", false},
    };
    for (const auto& c : cases) {
        TFileName name(c.name);
        EXPECT_EQ(name.RemovePathSeparator(c.mode), c.changed) << c.name;
        EXPECT_EQ(name, c.expected) << c.name << " mode " << c.mode;
    }
}

TEST(TFileNameFormat, ImposeGoodElementFormat)
{
    // replace turns forbidden characters, separators and tab among them, into "_", and trim drops
    // leading and trailing spaces and dots. "  a:b?.  " trims to "a:b?", which then becomes
    // "a_b_". "..." trims to nothing, which is not a good element. Without replace the text stays
    // as it is and the result is false.
    const struct {
        const char* text;
        bool replace;
        bool trim;
        const char* expected;
        bool good;
    } cases[] = {
        {"  a:b?.  ", true, true, "a_b_", true},
        {"a/b\\c", true, true, "a_b_c", true},
        {"a\tb", true, false, "a_b", true},
        {"...", true, true, "", false},
        {"..", true, false, "..", false},
        {"a:b", false, true, "a:b", false},
        {" name. ", false, false, " name. ", false},
        {"caf\xE9", true, true, "caf\xE9", true},
    };
    for (const auto& c : cases) {
        TNarrowString narrow(c.text);
        EXPECT_EQ(TFileName::ImposeGoodElementFormat(narrow, c.replace, c.trim), c.good) << c.text;
        EXPECT_EQ(narrow, c.expected) << c.text;
    }
    // A wide character whose low byte is a forbidden ASCII character is not forbidden: U+015C holds 0x5C.
    TWideString wide(std::basic_string<unsigned short>{0x015C, u'a', u'?'});
    EXPECT_TRUE(TFileName::ImposeGoodElementFormat(wide, true, true));
    EXPECT_EQ(wide, TWideString(std::basic_string<unsigned short>{0x015C, u'a', u'_'}));
}

TEST(TFileNameFormat, ForbiddenCharactersOfElementsAndPaths)
{
    // Both sets hold the reserved characters, but only the element set holds the separators, since
    // a path must contain them.
    const std::string element = TFileName::GetForbiddenCharacters(TFileName::ForbiddenInElement);
    const std::string path = TFileName::GetForbiddenCharacters(TFileName::ForbiddenInPath);
    for (const char c : std::string(":*?\"<>|")) {
        EXPECT_NE(element.find(c), std::string::npos) << c;
        EXPECT_NE(path.find(c), std::string::npos) << c;
    }
    for (const char c : std::string("/\\")) {
        EXPECT_NE(element.find(c), std::string::npos) << c;
        EXPECT_EQ(path.find(c), std::string::npos) << c;
    }
}

TEST(TFileNameNative, ConvertsExactlyOrRefuses)
{
    // The native form uses "/" and UTF-8, so the 1252 byte 0xE9 becomes the two bytes 0xC3 0xA9.
    EXPECT_EQ(TFileName("/a\\caf\xE9.set").GetNativePath(), "/a/caf\xC3\xA9.set");
    EXPECT_EQ(TFileName("/\x80").GetNativePath(), "/\xE2\x82\xAC");  // the euro sign
    // FromNativePath gives an empty optional unless the conversion is exact: no character outside
    // 1252, no invalid UTF-8, and no backslash.
    const std::optional<TFileName> back = TFileName::FromNativePath("/a/caf\xC3\xA9.set");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "/a/caf\xE9.set");
    EXPECT_FALSE(TFileName::FromNativePath("/a/\xCE\xA9"));  // omega: no 1252 form
    EXPECT_FALSE(TFileName::FromNativePath("/a/\xFF\xFE"));  // not UTF-8
    EXPECT_FALSE(TFileName::FromNativePath("/a/b\\c"));      // would read as two elements
}

TEST(TFileNameCompare, SameFileNameIgnoresCaseAndSeparatorKind)
{
    // Case and separator kind are ignored, but a name that is only a prefix of another, or a "_"
    // in place of a separator, does not match.
    EXPECT_TRUE(TFileName("/Audio\\Song.WAV").IsSameFileName(TFileName("/audio/song.wav")));
    EXPECT_TRUE(TFileName("/\xC9t\xE9").IsSameFileName(TFileName("/\xE9T\xC9")));  // É and é
    EXPECT_FALSE(TFileName("/audio/song.wav").IsSameFileName(TFileName("/audio/song.wa")));
    EXPECT_FALSE(TFileName("/a/b").IsSameFileName(TFileName("/a_b")));
}

TEST(TFileNameDisplay, TitleThenPathAndSummary)
{
    // false drops the extension; a name without a folder shows only its title.
    EXPECT_EQ(TFileName("/music/take.wav").GetAsTitleThenPath(true), "take.wav (/music)");
    EXPECT_EQ(TFileName("/music/take.wav").GetAsTitleThenPath(false), "take (/music)");
    EXPECT_EQ(TFileName("take.wav").GetAsTitleThenPath(true), "take.wav");

    // The name has 45 characters. Within 30, the first element and "/..." are kept, then as many
    // trailing elements as fit: 5+4+6+6+9 = 30. Within 20, adding "/final" would give 24, so only
    // "take.wav" follows. Within 8 not even "/home/.../take.wav" (18) fits, so "..." and the last
    // 5 characters are shown.
    const TFileName deep("/home/user/projects/2026/mixes/final/take.wav");
    EXPECT_EQ(deep.GetSummary(100), deep);
    EXPECT_EQ(deep.GetSummary(30), "/home/.../mixes/final/take.wav");
    EXPECT_EQ(deep.GetSummary(20), "/home/.../take.wav");
    EXPECT_EQ(deep.GetSummary(8), "...e.wav");
    for (const int limit : {8, 20, 30, 44})
        EXPECT_LE(deep.GetSummary(limit).Length(), limit) << limit;
}

// Application-relative names, resolved in a folder that stands for the application's.
class TApplicationRelative : public ::testing::Test {
protected:
    // The application folder is set for the case's lifetime; the destructor's empty name puts the
    // default back.
    TApplicationRelative() { SetApplicationFolder(folder.Name()); }
    ~TApplicationRelative() override { SetApplicationFolder(TFileName()); }

    // Maps a relative name into the temporary folder standing for the application's.
    TFileName Expected(const std::string& relative) const { return folder.Name(relative); }

    TTempFolder folder;
};

TEST_F(TApplicationRelative, MatchesExistingElementsWithoutCase)
{
    // Existing elements keep the spelling found on disk, while new ones keep the spelling asked
    // for. ".", ".." and doubled separators inside the name are resolved.
    folder.Write("System/WinConfig/Main.set", "x");
    folder.Write("Presets/Misc/keep", "x");
    const struct {
        const char* relative;
        const char* resolved;
    } cases[] = {
        {"System\\WinConfig\\Main.set", "System/WinConfig/Main.set"},
        {"system\\winconfig\\MAIN.SET", "System/WinConfig/Main.set"},
        {"system/layout/default.dat", "System/layout/default.dat"},  // new elements keep their spelling
        {"PRESETS/misc/MdiPosSize.dat", "Presets/Misc/MdiPosSize.dat"},
        {"System/./WinConfig//x.set", "System/WinConfig/x.set"},
        {"System/Old/../WinConfig/x.set", "System/WinConfig/x.set"},
    };
    for (const auto& c : cases) {
        TFileName name;
        ASSERT_TRUE(name.CreateApplicationRelative(c.relative)) << c.relative;
        EXPECT_EQ(name, Expected(c.resolved)) << c.relative;
    }
}

TEST_F(TApplicationRelative, PrefersTheExactSpellingWhenSeveralMatch)
{
    // Two folders that differ only in case. The exact spelling wins; otherwise "Data" is chosen
    // because it sorts before "data" in byte order.
    folder.Write("Data/a", "1");
    folder.Write("data/a", "2");
    TFileName name;
    ASSERT_TRUE(name.CreateApplicationRelative("data/a"));
    EXPECT_EQ(name, Expected("data/a"));
    ASSERT_TRUE(name.CreateApplicationRelative("DATA/a"));
    EXPECT_EQ(name, Expected("Data/a"));  // the smallest of the matches, every time
}

TEST_F(TApplicationRelative, RefusesNamesThatLeaveTheFolder)
{
    // Names that climb out with "..", absolute names, empty and null names, and names with
    // forbidden characters are all refused.
    const char* refused[] = {
        "..\\outside.set", "System/../../outside.set", "../", "/etc/passwd", "\\etc\\passwd", "", nullptr,
        "System/x:y.set", "System/a?.set", "..",
    };
    for (const char* relative : refused) {
        TFileName name("unchanged");
        EXPECT_FALSE(name.CreateApplicationRelative(relative)) << (relative ? relative : "(null)");
        // A refused name leaves the object as it was.
        EXPECT_EQ(name, "unchanged");
    }
}

TEST_F(TApplicationRelative, ApplicationFolderCanBeRestored)
{
    EXPECT_EQ(GetApplicationFolder(), folder.Name());
    // An empty name restores the default folder, which is a folder with a drive.
    SetApplicationFolder(TFileName());
    EXPECT_NE(GetApplicationFolder(), folder.Name());
    EXPECT_TRUE(GetApplicationFolder().HasDrive());
}

}  // namespace
