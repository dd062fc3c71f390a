/*
 * Tests both the narrow and the 16-bit TString: copying and concatenation, editing with
 * out-of-range arguments, searching, case mapping, parsing and formatting numbers, and grouping
 * digits. Each editing case is applied to a fresh copy of "abc", so cases cannot affect one
 * another. Parsing cases start from a sentinel value to show that a failed parse leaves its output
 * alone.
 */
#include "base/tstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using N = TString<char>;
using W = TString<unsigned short>;

TEST(TStringCore, ValueSemanticsAndConcatenation)
{
    // The copy is independent: appending to b leaves a unchanged.
    TString<char> a("abc");
    TString<char> b = a;
    b += "def";
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "abcdef");
    EXPECT_EQ(b.Length(), 6);
    // A null pointer constructs an empty string.
    EXPECT_EQ(TString<char>(nullptr).Length(), 0);
    EXPECT_LT(a, b);
}

TEST(TStringEditing, OutOfRangeArgumentsAreClampedNotUndefined)
{
    struct Case {
        const char* name;
        N (*edit)(N);
        const char* expected;
    };
    // Indexes below 0 clamp to the start and past the end clamp to the end, lengths running past
    // the end stop there, and a negative length removes nothing.
    const Case cases[] = {
        {"insert inside", [](N s) { return s.Insert(1, "XY"); }, "aXYbc"},
        {"insert past end appends", [](N s) { return s.Insert(99, "!"); }, "abc!"},
        {"insert before start prepends", [](N s) { return s.Insert(-5, "!"); }, "!abc"},
        {"replace range", [](N s) { return s.Replace(1, 1, "XYZ"); }, "aXYZc"},
        {"replace range running past end", [](N s) { return s.Replace(2, 50, "Z"); }, "abZ"},
        {"replace negative length inserts", [](N s) { return s.Replace(1, -3, "-"); }, "a-bc"},
        {"remove middle", [](N s) { return s.Remove(1, 1); }, "ac"},
        {"remove from past end", [](N s) { return s.Remove(7, 2); }, "abc"},
        {"keep left", [](N s) { return s.KeepLeft(2); }, "ab"},
        {"keep left more than length", [](N s) { return s.KeepLeft(10); }, "abc"},
        {"keep left negative empties", [](N s) { return s.KeepLeft(-1); }, ""},
        {"keep right", [](N s) { return s.KeepRight(2); }, "bc"},
        {"keep right more than length", [](N s) { return s.KeepRight(9); }, "abc"},
        {"substring to end", [](N s) { return s.SubString(1); }, "bc"},
        {"substring past end", [](N s) { return s.SubString(5, 2); }, ""},
        {"substring negative start", [](N s) { return s.SubString(-2, 2); }, "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.edit(N("abc")), c.expected) << c.name;
}

TEST(TStringEditing, ReplaceEveryOccurrenceDoesNotRescanReplacement)
{
    N s("a\\b\\\\c");
    // Replace returns how many occurrences it replaced; each of the 3 single backslashes becomes
    // the four-character marker.
    EXPECT_EQ(s.Replace("\\", "#|&$"), 3);
    EXPECT_EQ(s, "a#|&$b#|&$#|&$c");
    // Replacing the marker with two backslashes doubles each original backslash, 3 times.
    EXPECT_EQ(s.Replace("#|&$", "\\\\"), 3);
    EXPECT_EQ(s, "a\\\\b\\\\\\\\c");

    N grow("aa");
    EXPECT_EQ(grow.Replace("a", "aa"), 2);  // a replacement containing the target must not loop
    EXPECT_EQ(grow, "aaaa");
    // An empty target matches nothing: 0 replacements and the text is unchanged.
    EXPECT_EQ(grow.Replace("", "x"), 0);
    EXPECT_EQ(grow, "aaaa");
}

TEST(TStringEditing, TrimsBlanksTabsOrGivenCharacters)
{
    struct Case {
        const char* text;
        const char* characters;  // null: blanks and tabs
        const char* expected;
    };
    // With no characters given only blanks and tabs are trimmed; given characters are trimmed in
    // any mix and order from both ends.
    const Case cases[] = {
        {" \t name \t", nullptr, "name"},
        {"\t\t", nullptr, ""},
        {"", nullptr, ""},
        {"\nline\n", nullptr, "\nline\n"},  // line breaks are not blanks
        {"((OK|Cancel))", "()", "OK|Cancel"},
        {"((%key%))", "()%", "key"},
        {"\"  quoted \"", "\" ", "quoted"},
    };
    for (const Case& c : cases) {
        N s(c.text);
        if (c.characters)
            s.Trim(c.characters);
        else
            s.Trim();
        EXPECT_EQ(s, c.expected) << '"' << c.text << '"';
    }
    N left(" x "), right(" x ");
    // TrimLeft and TrimRight cut one end only and return the edited string, so the result can be
    // compared directly.
    EXPECT_EQ(left.TrimLeft(" "), "x ");
    EXPECT_EQ(right.TrimRight(" "), " x");
}

TEST(TStringSearching, FindFirstAndLastGiveMinusOneWhenAbsent)
{
    const N s("a|b|c");
    // A start index makes the forward search begin there, so from 2 the next bar is at 3 and from
    // 4 there is none.
    EXPECT_EQ(s.FindFirst('|'), 1);
    EXPECT_EQ(s.FindFirst('|', 2), 3);
    EXPECT_EQ(s.FindFirst('|', 4), -1);
    EXPECT_EQ(s.FindFirst("b|c"), 2);
    EXPECT_EQ(s.FindFirst("x"), -1);
    // An empty pattern is found at its start index up to the length, 5, and not beyond it.
    EXPECT_EQ(s.FindFirst("", 5), 5);
    EXPECT_EQ(s.FindFirst("", 6), -1);
    // A negative start is clamped to 0.
    EXPECT_EQ(s.FindFirst('a', -4), 0);
    EXPECT_EQ(s.FindLast('|'), 3);
    // FindLast with a start searches backwards from that index, so from 2 it finds the bar at 1.
    EXPECT_EQ(s.FindLast('|', 2), 1);
    EXPECT_EQ(s.FindLast("a|"), 0);
    EXPECT_EQ(s.FindLast('x'), -1);
    EXPECT_TRUE(s.Contains("|b|"));
    EXPECT_TRUE(N("/REGION:1,2").BeginsWith("/REGION:"));
}

TEST(TStringCase, UpperAndLowerKnowWindows1252Letters)
{
    // é/É, ÿ/Ÿ (0xFF/0x9F), š/Š (0x9A/0x8A), œ/Œ; ß, µ, × and ÷ have no other case.
    N upper("abc\xE9\xFF\x9A\x9C\xDF\xB5\xD7\xF7");
    EXPECT_EQ(upper.ToUpper(), "ABC\xC9\x9F\x8A\x8C\xDF\xB5\xD7\xF7");
    N lower("ABC\xC9\x9F\x8A\x8C\xDF\xB5\xD7\xF7");
    EXPECT_EQ(lower.ToLower(), "abc\xE9\xFF\x9A\x9C\xDF\xB5\xD7\xF7");

    W wide = u"\u00E9\u00FF\u0161\u03C3\u03C2\u0434\u0131"_ws;
    EXPECT_EQ(wide.ToUpper(), u"\u00C9\u0178\u0160\u03A3\u03A3\u0414\u0131"_ws);
    W wideLower = u"\u00C9\u0178\u0160\u03A3\u0414\u0130"_ws;
    EXPECT_EQ(wideLower.ToLower(), u"\u00E9\u00FF\u0161\u03C3\u0434\u0130"_ws);
}

TEST(TStringNumbers, IntegersParseWholeTextOrFail)
{
    struct Case {
        const char* text;
        int base;
        bool ok;
        long long value;
    };
    // The whole text must be one number: blanks around it and one sign are allowed, letters must
    // be digits of the base, a 0x prefix is refused, and values past the 64-bit limits fail rather
    // than wrap.
    const Case cases[] = {
        {"42", 10, true, 42},
        {"  -17\t", 10, true, -17},
        {"+8", 10, true, 8},
        {"1A", 16, true, 26},
        {"ff", 16, true, 255},
        {"9223372036854775807", 10, true, LLONG_MAX},
        {"-9223372036854775808", 10, true, LLONG_MIN},
        {"9223372036854775808", 10, false, 0},
        {"12x", 10, false, 0},
        {"1 2", 10, false, 0},
        {"", 10, false, 0},
        {"-", 10, false, 0},
        {"--1", 10, false, 0},
        {"1A", 10, false, 0},
        {"0x1A", 16, false, 0},
        {"12", 8, false, 0},
    };
    for (const Case& c : cases) {
        long long value = 12345;
        EXPECT_EQ(N(c.text).ToInteger(&value, c.base), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;  // untouched on failure
    }
    int small = 0;
    // The int overload checks its own range, so three billion fails while INT_MIN parses.
    EXPECT_FALSE(N("3000000000").ToInteger(&small));
    EXPECT_TRUE(u"-2147483648"_ws.ToInteger(&small));
    EXPECT_EQ(small, INT_MIN);
}

TEST(TStringNumbers, DoublesIgnoreLocaleAndRefuseGarbage)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A comma is not a decimal point, nan and inf are refused, an overflow to infinity fails, and
    // either side of the point may be empty.
    const Case cases[] = {
        {"3.25", true, 3.25},       {" -0.5 ", true, -0.5}, {"+1e3", true, 1000.0}, {"1,5", false, 0},
        {"nan", false, 0},          {"inf", false, 0},      {"1e999", false, 0},    {"", false, 0},
        {"+-1", false, 0},          {"2.", true, 2.0},      {".5", true, 0.5},
    };
    for (const Case& c : cases) {
        double value = -7;
        EXPECT_EQ(N(c.text).ToDouble(&value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7) << c.text;
    }
    double wide = 0;
    EXPECT_TRUE(u"12.5"_ws.ToDouble(&wide));
    EXPECT_EQ(wide, 12.5);
    EXPECT_FALSE(u"12\u00B75"_ws.ToDouble(&wide));  // a non-ASCII character is no digit
}

TEST(TStringNumbers, FormattingRoundTrips)
{
    // FromInteger writes letters for digits above 9 in upper case, pads to a minimum digit count,
    // and handles LLONG_MIN, whose magnitude has no positive counterpart.
    EXPECT_EQ(N::FromInteger(-255, 16), "-FF");
    EXPECT_EQ(N::FromInteger(5, 10, 3), "005");
    EXPECT_EQ(N::FromInteger(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(W::FromInteger(42), u"42"_ws);
    EXPECT_EQ(N::FromDouble(3.14159, 3), "3.142");
    // Rounding -0.5 to no decimals keeps the minus sign.
    EXPECT_EQ(N::FromDouble(-0.5, 0), "-0");
    // FromDouble with no decimal count writes enough digits for each value to parse back to the
    // identical double.
    for (const double v : {0.1, 1.0 / 3.0, -1234.5678e-9, 6.02214076e23}) {
        double back = 0;
        ASSERT_TRUE(N::FromDouble(v).ToDouble(&back));
        EXPECT_EQ(back, v);
    }
}

TEST(TStringNumbers, NiceIntegerGroupsDigitsInThrees)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // SetNiceInteger regroups the leading number in threes counted from its last digit, keeping
    // its sign and any suffix, and removing blanks already inside the number; text without digits
    // is left as it is.
    const Case cases[] = {
        {"123", "123"},
        {"1234", "1 234"},
        {"1234567", "1 234 567"},
        {"-1234567", "-1 234 567"},
        {"+12345", "+12 345"},
        {"1 23 4567", "1 234 567"},  // regrouping after typing
        {"1A2B3C", "1A2 B3C"},       // base-16 digits are digits
        {"12345dB", "12 345dB"},     // a suffix is kept
        {"1234 dB", "1 234 dB"},     // a blank before a suffix is not part of the number
        {"", ""},
        {" ", " "},
        {"-", "-"},
    };
    for (const Case& c : cases) {
        N s(c.text);
        EXPECT_EQ(s.SetNiceInteger(), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(N::ShowNiceInteger(LLONG_MIN), "-9 223 372 036 854 775 808");
    EXPECT_EQ(W::ShowNiceInteger(1000), u"1 000"_ws);

    // Grouped text reads back once its blanks are removed again.
    N grouped = N::ShowNiceInteger(987654321);
    grouped.Replace(" ", "");
    long long back = 0;
    ASSERT_TRUE(grouped.ToInteger(&back));
    EXPECT_EQ(back, 987654321);
}
