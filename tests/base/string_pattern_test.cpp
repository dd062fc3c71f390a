/*
 * Tests TStringPattern, a regular-expression dialect that escapes with "/" rather than backslash,
 * in narrow and wide forms. The cases cover escapes and classes, leftmost-longest match choice,
 * search start and case folding, and error positions for malformed patterns. They also cover size
 * and depth limits, linear-time matching of nested repetitions, ReplaceAll, and tokenizing with
 * one or several patterns. Where reduces a search to "start,length", so each case is one string
 * comparison.
 */
#include "base/string_pattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using N = TString<char>;
using W = TString<unsigned short>;

namespace {

// "start,length" of the first match at or after `from`, or "none"; "invalid" for a malformed pattern.
std::string Where(const char* pattern, const char* text, int from = 0, bool ignoreCase = false)
{
    // The second initializer is the ignore-case flag.
    const TStringPattern<char> p{N(pattern), ignoreCase};
    if (!p.IsValid())
        return "invalid";
    const TPatternMatch m = p.Find(N(text), from);
    return m.Found() ? std::to_string(m.start) + "," + std::to_string(m.length) : "none";
}

}  // namespace

TEST(StringPattern, DialectOfEscapesClassesAndRepetition)
{
    struct Case {
        const char* pattern;
        const char* text;
        const char* where;
    };
    // "/d", "/w", "/s" and their capitals are classes, "/t" is a tab, and "/" before a special
    // character or itself makes it literal. Word characters include 1252 letters, "." does not
    // match line breaks, and braces carry no repetition meaning.
    const Case cases[] = {
        {"/d+", "ab 123 c", "3,3"},
        {"/D+", "12ab3", "2,2"},
        {"/w+", "  h\xE9llo_1 !", "2,7"},  // 1252 letters are word characters
        {"/W", "ab-c", "2,1"},
        {"/s+", "a \t\nb", "1,3"},
        {"/S+", "  xy ", "2,2"},
        {"a/tb", "a\tb", "0,3"},
        {"//", "a/b", "1,1"},
        {"/(/)", "f()", "1,2"},
        {"/$/([^)]+/)", "x $(Root)\\y", "2,7"},
        {"/.", "ab.c", "2,1"},
        {"a.c", "a\nc abc", "4,3"},  // "." does not cross a line break
        {"[0-9]+", "/REGION:120,45", "8,3"},
        {"[^0-9]+", "12ab3", "2,2"},
        {"[a-]+", "x-a-y", "1,3"},  // a trailing "-" is itself
        {"[/d/-]+", "x12-3y", "1,4"},
        {"[/]]", "a]b", "1,1"},
        {"colou?r", "color colour", "0,5"},
        {"ab*c", "ac", "0,2"},
        {"(ab)+", "xababab", "1,6"},
        {"x{2}", "x{2}", "0,4"},  // braces are ordinary characters
        {"^ab", "abab", "0,2"},
        {"ab$", "abab", "2,2"},
        {"^$", "", "0,0"},
        {"a*", "bbb", "0,0"},  // an empty match is a match
        {"IDH_TIP[A-Za-z0-9_]+", "  1 IDH_TIP_Zoom2=Zoom", "4,13"},
        {"<<[^><]+>>", "Caption<<x>>", "7,5"},
        {"<<[^><]+>>", "Caption<<>>", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Where(c.pattern, c.text), c.where) << c.pattern << " in \"" << c.text << '"';
}

TEST(StringPattern, LeftmostLongestNotFirstAlternative)
{
    struct Case {
        const char* pattern;
        const char* text;
        const char* where;
    };
    // Among matches at the earliest start the longest wins, whatever the order of alternatives, so
    // "a|ab|abc" takes "abc" in "abcd" and "(/d*|@)" takes "@" rather than an empty digit run.
    const Case cases[] = {
        // The empty digit run must not win over "@".
        {"[#pxyXYlrtbwhWH](/d*|@)", "x@", "0,2"},
        {"[#pxyXYlrtbwhWH](/d*|@)", "l50", "0,3"},
        {"a|ab|abc", "abcd", "0,3"},
        {"(a|ab)(c|bcd)", "abcd", "0,4"},
        // A longer number form must win over the integer form listed first.
        {"(-?[0-9]+)|(-?[0-9]+/.[0-9]*([eE][0-9]+)?([lL]|[fF])?)|(-?[0-9]*/.[0-9]+([eE][0-9]+)?([lL]|[fF])?)|"
         "(-?[0-9]+[eE][0-9]+([lL]|[fF])?)|(0(x|X)[0-9a-fA-F]+)",
         "value -3.25e4f here", "6,8"},
        // The leftmost start wins even when a later match would be longer.
        {"b|cdef", "abcdef", "1,1"},
        // Greedy to the last quote on the line.
        {"\".+\"", "open \"a b\" and \"c\" now", "5,13"},
        {"/(/([^(]+/)/)", "Save?((Yes|No))((i=?))", "5,10"},
        {"/(/(%.+%/)/)", "Text((OK))((%key%))", "10,9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Where(c.pattern, c.text), c.where) << c.pattern << " in \"" << c.text << '"';
}

TEST(StringPattern, SearchStartAndCase)
{
    // A start of 1 skips the match at 0 and finds the one at 3; a start of 4 leaves only "b"; a
    // start past the end finds nothing.
    EXPECT_EQ(Where("ab", "abxab", 1), "3,2");
    EXPECT_EQ(Where("ab", "abxab", 4), "none");
    EXPECT_EQ(Where("ab", "abxab", 99), "none");
    EXPECT_EQ(Where("^ab", "abxab", 3), "none");  // "^" is the start of the text, not of the search
    // A negative start is accepted, and "$" still gives the empty match at the end, "3,0".
    EXPECT_EQ(Where("$", "abc", -5), "3,0");
    EXPECT_EQ(Where("caf\xE9", "CAF\xC9", 0, true), "0,4");
    EXPECT_EQ(Where("caf\xE9", "CAF\xC9", 0, false), "none");
    // With case ignored, ranges match both cases: [a-c] covers A to C, and the negated [^a-c]
    // excludes them too.
    EXPECT_EQ(Where("[a-c]+", "xABCx", 0, true), "1,3");
    EXPECT_EQ(Where("[^a-c]", "ABCx", 0, true), "3,1");

    // Wide patterns fold Greek, so "σ+" matches Σ, σ and ς, which gives a length of 3.
    const TStringPattern<unsigned short> sigma(u"\u03C3+"_ws, true);
    EXPECT_EQ(sigma.Find(u"x\u03A3\u03C3\u03C2"_ws).length, 3);  // final sigma folds too
    const TStringPattern<unsigned short> ydiaeresis(u"\u00FF"_ws, true);
    EXPECT_EQ(ydiaeresis.Find(u"ab\u0178"_ws).start, 2);  // ÿ's capital lies above 255
}

TEST(StringPattern, MalformedPatternsAreInvalidWithAPosition)
{
    struct Case {
        const char* pattern;
        int position;
    };
    // Each position points at the fault: the stray ")" at 2 in "ab)", the reversed range at 1 in
    // "[z-a]", the second "*" at 2 in "a**"; an unclosed "(" or "[" points at its opener.
    const Case cases[] = {
        {"(ab", 0}, {"ab)", 2},   {"[abc", 0}, {"[]", 0},     {"*a", 0},   {"a|+", 2},   {"a**", 2},
        {"/", 0},   {"ab/q", 2},  {"/1", 0},   {"[z-a]", 1},  {"^*", 1},   {"[a-/d]", 1}, {"]", 0},
    };
    for (const Case& c : cases) {
        const TStringPattern<char> p{N(c.pattern)};
        EXPECT_FALSE(p.IsValid()) << c.pattern;
        EXPECT_FALSE(p.GetError().empty()) << c.pattern;
        EXPECT_EQ(p.GetErrorPosition(), c.position) << c.pattern;
        // An invalid pattern never matches, even text holding its characters.
        EXPECT_FALSE(p.Find(N("anything (ab ] * /")).Found()) << c.pattern;
    }
    int start = 0;
    int length = 0;
    // On failure FindPattern sets both outputs to -1.
    EXPECT_FALSE(FindPattern(N("abc"), N("(b"), &start, &length));
    EXPECT_EQ(start, -1);
    EXPECT_EQ(length, -1);
    // The groups balance, yet 1000 levels of nesting are refused.
    EXPECT_FALSE(TStringPattern<char>(N(std::string(1000, '(') + "a" + std::string(1000, ')'))).IsValid());
}

TEST(StringPattern, HugePatternsAreRefusedOrRunWithoutExhaustingTheStack)
{
    std::string manyBranches = "x";
    for (int i = 0; i < 15000; ++i)  // about 45 000 instructions, below the limit
        manyBranches += "|a";
    const TStringPattern<char> branches{N(manyBranches)};
    ASSERT_TRUE(branches.IsValid());
    // A match at 2 shows that thousands of branches are searched without exhausting the stack.
    EXPECT_EQ(branches.Find(N("bba")).start, 2);

    // 100000 literal characters exceed the size limit and are refused with this message.
    const TStringPattern<char> tooLong{N(std::string(100000, 'a'))};
    EXPECT_FALSE(tooLong.IsValid());
    EXPECT_EQ(tooLong.GetError(), "pattern too long");
}

TEST(StringPattern, HostilePatternsRunInLinearTime)
{
    const N text(std::string(20000, 'a'));
    const auto begin = std::chrono::steady_clock::now();
    // On 20000 "a"s with no possible match, these nested repetitions must each fail quickly rather
    // than try every way to split the text; "(a|aa)*$x" can never match, since "x" follows the
    // end.
    for (const char* pattern : {"(a*)*b", "(a|a)*b", "(a+)+b", "(a|aa)*$x", "((a*)*)*c"})
        EXPECT_FALSE(TStringPattern<char>(N(pattern)).Find(text).Found()) << pattern;
    // Matches requires the whole text to match, which "(a*)*" does.
    EXPECT_TRUE(TStringPattern<char>(N("(a*)*")).Matches(text));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
}

TEST(StringPattern, ReplaceAllAndTokenize)
{
    N help("$(Root)\\a.rtf $(Lang)\\b.rtf");
    // Both "$(...)" references are removed, so ReplaceAll returns 2.
    EXPECT_EQ(TStringPattern<char>(N("/$/([^)]+/)")).ReplaceAll(help, N("")), 2);
    EXPECT_EQ(help, "\\a.rtf \\b.rtf");

    N numbers("a1b22c");
    // Only "1" and "22" are replaced, so the count is 2 and the letters keep their places.
    EXPECT_EQ(TStringPattern<char>(N("/d*")).ReplaceAll(numbers, N("#")), 2);  // empty matches are skipped
    EXPECT_EQ(numbers, "a#b#c");

    N unchanged("abc");
    EXPECT_EQ(TStringPattern<char>(N("x")).ReplaceAll(unchanged, N("y")), 0);
    EXPECT_EQ(unchanged, "abc");

    // The sizing rules of a tag: letters with digits or "@", everything else skipped.
    EXPECT_EQ(TokenizePatterns(N("x@ l50,r50 #2 W q9"), N("[#pxyXYlrtbwhWH](/d*|@)")),
              (std::vector<N>{"x@", "l50", "r50", "#2", "W"}));
    EXPECT_EQ(TokenizePatterns(N("/REGION:120,45"), N("[0-9]+")), (std::vector<N>{"120", "45"}));
    // An invalid pattern yields no tokens.
    EXPECT_TRUE(TokenizePatterns(N("abc"), N("(")).empty());
    EXPECT_EQ(TokenizePatterns(u"a\u00E9\u00E9b"_ws, u"\u00E9+"_ws), (std::vector<W>{u"\u00E9\u00E9"_ws}));
}

TEST(StringPattern, TokenizeWithSeveralPatternsPicksEarliestThenLongest)
{
    const std::vector<TStringPattern<char>> patterns{TStringPattern<char>(N("[0-9]+")),
                                                     TStringPattern<char>(N("[0-9]+/.[0-9]+")),
                                                     TStringPattern<char>(N("[a-z]+"))};
    const auto tokens = TokenizePatterns(N("ab 3.25 7 ?? zz"), patterns);
    std::string trace;
    for (const TPatternToken& t : tokens)
        trace += std::to_string(t.pattern) + "@" + std::to_string(t.start) + "+" + std::to_string(t.length) + " ";
    EXPECT_EQ(trace, "2@0+2 1@3+4 0@8+1 2@13+2 ");
}

TEST(StringPattern, CopiesMatchAlikeAndFindFillsOutputs)
{
    const TStringPattern<char> original(N("b+"));
    const TStringPattern<char> copy = original;
    TStringPattern<char> assigned(N("x"));
    // Assignment replaces the "x" pattern, so assigned must now behave like "b+".
    assigned = copy;
    int start = 0;
    int length = 0;
    ASSERT_TRUE(assigned.Find(N("abbbc"), 0, &start, &length));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(assigned.GetPattern(), "b+");
    // A wide class range from à to ÿ lies beyond ASCII and still matches é at 1.
    EXPECT_TRUE(FindPattern(u"x\u00E9y"_ws, u"[\u00E0-\u00FF]"_ws, &start, &length));
    EXPECT_EQ(start, 1);
}
