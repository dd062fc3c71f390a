#include "base/string_conversion.h"

#include <gtest/gtest.h>

#include <string>

using N = TString<char>;
using W = TString<unsigned short>;

TEST(StringConversion, Windows1252LettersRoundTripThroughWideText)
{
    // µ é ß € (0x80) Š (0x8A) and Ÿ (0x9F) map to their Unicode characters and back.
    const N narrow("\xB5\xE9\xDF\x80\x8A\x9F plain");
    const W wide = ToWide(narrow);
    EXPECT_EQ(wide, u"\u00B5\u00E9\u00DF\u20AC\u0160\u0178 plain"_ws);
    bool lossy = true;
    EXPECT_EQ(ToNarrow(wide, &lossy), narrow);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(N(wide), narrow);  // the explicit converting constructors take the same road
    EXPECT_EQ(W(narrow), wide);
}

TEST(StringConversion, UnmappableWideCharactersBecomeQuestionMarks)
{
    struct Case {
        W wide;
        const char* narrow;
    };
    const Case cases[] = {
        {u"\u03A9mega"_ws, "?mega"},          // Greek capital omega
        {u"a\U0001F600b"_ws, "a?b"},          // one character outside the plane: one "?" for the pair
        {u"\xD800x"_ws, "?x"},                // a lone surrogate half
    };
    for (const Case& c : cases) {
        bool lossy = false;
        EXPECT_EQ(ToNarrow(c.wide, &lossy), c.narrow);
        EXPECT_TRUE(lossy);
    }
}

TEST(StringConversion, Utf8CarriesEveryWideCharacter)
{
    const W wide = u"Gr\u00FC\u00DFe \u03A9 \U0001F600"_ws;
    const std::string utf8 = ToUtf8(wide);
    EXPECT_EQ(utf8, "Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9 \xF0\x9F\x98\x80");
    bool valid = false;
    EXPECT_EQ(WideFromUtf8(utf8, &valid), wide);
    EXPECT_TRUE(valid);
    EXPECT_EQ(ToUtf8(N("caf\xE9")), "caf\xC3\xA9");
    EXPECT_EQ(NarrowFromUtf8("caf\xC3\xA9 \xCE\xA9"), "caf\xE9 ?");
}

TEST(StringConversion, MalformedUtf8IsReportedAndReplaced)
{
    struct Case {
        std::string bytes;
        W expected;
    };
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"_ws},                 // a byte that never starts a sequence
        {"\xC3", u"\uFFFD"_ws},                       // a sequence cut short at the end
        {"\xC0\xAF", u"\uFFFD\uFFFD"_ws},             // an overlong "/" must not pass as a slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"_ws},   // an encoded surrogate
    };
    for (const Case& c : cases) {
        bool valid = true;
        EXPECT_EQ(WideFromUtf8(c.bytes, &valid), c.expected);
        EXPECT_FALSE(valid);
    }
    bool valid = false;
    EXPECT_EQ(WideFromUtf8("", &valid), W());
    EXPECT_TRUE(valid);
}
