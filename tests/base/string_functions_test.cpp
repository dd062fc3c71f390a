/*
 * Exercises the string helpers on narrow 1252 and wide UTF-16 strings. They cover case-aware
 * equality and ordering, splitting on a set of separator characters, first-occurrence search with
 * and without case, and hashes that agree with the equality they pair with. Case folding covers
 * 1252 accented letters and, for wide strings, letters beyond Latin-1 such as Greek.
 */
#include "base/string_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

using N = TString<char>;
using W = TString<unsigned short>;

TEST(StringFunctions, AreEqualWithTheCaseFlag)
{
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        bool equal;
    };
    // Each row gives two texts, whether case counts, and the expected answer; accented 1252
    // letters fold only when the flag is false.
    const Case cases[] = {
        {"a", "A", true, false},
        {"a", "A", false, true},
        {"\xC9t\xE9", "\xE9T\xC9", false, true},  // Été and éTÉ
        {"\xC9t\xE9", "\xE9T\xC9", true, false},
        {"stra\xDF" "e", "STRA\xDF" "E", false, true},  // ß has no upper case in 1252: equal to itself
        {"ab", "abc", false, false},
        {"", "", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreEqual(N(c.a), N(c.b), c.caseSensitive), c.equal) << c.a << " / " << c.b;
    // Wide comparison also folds Greek Δ and δ, not just Latin-1 letters.
    EXPECT_TRUE(AreEqual(u"\u0394\u00E9"_ws, u"\u03B4\u00C9"_ws, false));
    EXPECT_FALSE(AreEqual(u"\u0394"_ws, u"\u03B4"_ws, true));
}

TEST(StringFunctions, HistoryDuplicatesFollowTheCaseFlag)
{
    // A history keeps one entry per text; with the flag false "A" replaces "a".
    const auto update = [](std::vector<N> history, const N& text, bool caseFlag) {
        // Removing every entry equal under the chosen flag before inserting at the front keeps at
        // most one entry per text, and the newest spelling wins.
        std::erase_if(history, [&](const N& entry) { return AreEqual(entry, text, caseFlag); });
        history.insert(history.begin(), text);
        return history;
    };
    EXPECT_EQ(update({"a", "b"}, "A", false), (std::vector<N>{"A", "b"}));
    EXPECT_EQ(update({"a", "b"}, "A", true), (std::vector<N>{"A", "a", "b"}));
}

TEST(StringFunctions, CompareStringsOrdersByUnitsOrIgnoringCase)
{
    // The third argument means ignore case, the opposite sense of AreEqual's flag. With false, raw
    // units decide, so "B" (0x42) precedes "a" (0x61); with true, folding puts "B" after "a".
    EXPECT_LT(CompareStrings(N("B"), N("a"), false), 0);
    EXPECT_GT(CompareStrings(N("B"), N("a"), true), 0);
    EXPECT_EQ(CompareStrings(N("abc"), N("ABC"), true), 0);
    // A proper prefix sorts first.
    EXPECT_LT(CompareStrings(N("ab"), N("abc"), true), 0);
    // Units compare as unsigned values, so 0xE9 follows 'z' (0x7A).
    EXPECT_LT(CompareStrings(N("z"), N("\xE9"), false), 0);  // 1252 letters sort after ASCII, not before
}

TEST(StringFunctions, ExplodeSkipsOrKeepsEmptyPieces)
{
    struct Case {
        const char* text;
        const char* separators;
        bool skipEmpty;
        std::vector<N> pieces;
    };
    // Every character of the separator string splits on its own. With skipEmpty false, leading,
    // doubled and trailing separators each give an empty piece, so "|a||b|" yields five pieces.
    // Empty text gives no pieces when skipping but one empty piece otherwise, and an empty
    // separator set leaves the text whole.
    const Case cases[] = {
        {"a.wav|b.wav\tc.wav", "|\t", true, {"a.wav", "b.wav", "c.wav"}},
        {"|a||b|", "|", true, {"a", "b"}},
        {"|a||b|", "|", false, {"", "a", "", "b", ""}},
        {"OK|Cancel", "|", false, {"OK", "Cancel"}},
        {"", "|", true, {}},
        {"", "|", false, {""}},
        {"abc", "", true, {"abc"}},
        {"  #define  IDH_X \t 12", " \t", true, {"#define", "IDH_X", "12"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplodeString(N(c.text), N(c.separators), c.skipEmpty), c.pieces) << '"' << c.text << '"';
    EXPECT_EQ(ExplodeString(u"x|\u00E9"_ws, u"|"_ws), (std::vector<W>{u"x"_ws, u"\u00E9"_ws}));
}

TEST(StringFunctions, LiteralSearchesFindFirstOccurrenceOrNull)
{
    const W text = u"Volume dB and DB"_ws;
    // wcsstr_ex is case-sensitive and finds "DB" at 14; Stristr ignores case and finds "dB" at 7.
    EXPECT_EQ(wcsstr_ex(text.c_str(), u"DB"_ws.c_str()) - text.c_str(), 14);
    EXPECT_EQ(Stristr(text.c_str(), u"DB"_ws.c_str()) - text.c_str(), 7);
    EXPECT_EQ(wcsstr_ex(text.c_str(), u"xyz"_ws.c_str()), nullptr);
    // An empty needle matches at the start of the text; a null haystack gives null.
    EXPECT_EQ(wcsstr_ex(text.c_str(), u""_ws.c_str()), text.c_str());
    EXPECT_EQ(wcsstr_ex(nullptr, text.c_str()), nullptr);
    // A needle longer than the text cannot match.
    EXPECT_EQ(Stristr("short", "much longer"), nullptr);
    const char* name = "CAF\xC9.wav";
    EXPECT_EQ(Stristr(name, "caf\xE9"), name);
}

TEST(StringFunctions, HashesAgreeWithTheirEquality)
{
    // The default std::hash is exact: "Path" and "path" stay distinct and the repeated "Path"
    // collapses, which gives 2.
    const std::unordered_set<N> exact{N("Path"), N("path"), N("Path")};
    EXPECT_EQ(exact.size(), 2u);
    const std::unordered_set<W> wide{u"\u00E9"_ws, u"\u00C9"_ws};
    EXPECT_EQ(wide.size(), 2u);
    // HashNoCase gives one value for strings equal ignoring case, including 1252 É/é and, in wide
    // strings, Σ/σ and ÿ/Ÿ.
    EXPECT_EQ(HashNoCase(N("C:\\Caf\xE9")), HashNoCase(N("c:\\CAF\xC9")));
    EXPECT_EQ(HashNoCase(u"\u03A3\u00FF"_ws), HashNoCase(u"\u03C3\u0178"_ws));
    // Order counts in the hash, so two anagrams differ.
    EXPECT_NE(HashNoCase(N("ab")), HashNoCase(N("ba")));
}
