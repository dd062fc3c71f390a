/*
 * Checks Sprintf for narrow char and wide unsigned short strings. Output is never truncated,
 * however long it is, and wide conversions match C printf for flags, widths, star arguments,
 * length modifiers and string and character kinds. "%n" consumes its pointer without writing
 * through it, and widths are capped at MaxFormatWidth. EscapeFormatText turns literal text into a
 * format fragment that prints as itself. Later tests call through a plain function pointer, so the
 * library itself must cope with any format at run time.
 */
#include "base/string_format.h"

#include <gtest/gtest.h>

#include <string>

using N = TString<char>;
using W = TString<unsigned short>;

TEST(StringFormat, NarrowOutputIsNeverCut)
{
    const std::string longText(100000, 'x');
    // "[" plus 100000 x's plus "|7]" gives 1 + 100000 + 3 = 100004 units; a fixed-size buffer
    // would cut this.
    const N result = Sprintf("[%s|%d]", longText.c_str(), 7);
    ASSERT_EQ(result.Length(), 1 + 100000 + 3);
    EXPECT_EQ(result.SubString(0, 3), "[xx");
    // The last four units are the final x and the "|7]" tail, so nothing was dropped at the end.
    EXPECT_EQ(result.SubString(result.Length() - 4), "x|7]");
    EXPECT_EQ(Sprintf("%s:%X", "DAZ_Window", 15u), "DAZ_Window:F");
    EXPECT_EQ(Sprintf("%.2lf dB", -3.14159), "-3.14 dB");
    // An empty argument yields an empty result.
    EXPECT_EQ(Sprintf("%s", ""), "");
}

TEST(StringFormat, WideConversionsFollowTheCLibrary)
{
    // A typed null, so "%s" receives a wide-string pointer of the right type; the expected output
    // is "(null)".
    const unsigned short* none = nullptr;
    struct Case {
        const char* name;
        W result;
        W expected;
    };
    // Results are computed while the table is built; the loop then reports any mismatch with the
    // case's name.
    const Case cases[] = {
        {"double without decimals", Sprintf(u"%.0lf"_ws.c_str(), 1234.5), u"1234"_ws},
        {"flags and width", Sprintf(u"[%-5d|%05d|%+d]"_ws.c_str(), 42, -42, 7), u"[42   |-0042|+7]"_ws},
        {"star width and precision", Sprintf(u"[%*.*f]"_ws.c_str(), 8, 2, 3.14159), u"[    3.14]"_ws},
        {"negative star width left-aligns", Sprintf(u"[%*d]"_ws.c_str(), -4, 1), u"[1   ]"_ws},
        {"long long and hex", Sprintf(u"%lld %llX %I64d"_ws.c_str(), -5000000000LL, 0xABCDEFULL, 9LL),
         u"-5000000000 ABCDEF 9"_ws},
        {"short truncates", Sprintf(u"%hd %hhu"_ws.c_str(), 70000, 257), u"4464 1"_ws},
        {"wide string", Sprintf(u"<%s>"_ws.c_str(), u"\u00E9\u03A9"_ws.c_str()), u"<\u00E9\u03A9>"_ws},
        {"narrow string through 1252", Sprintf(u"<%hs|%S>"_ws.c_str(), "caf\xE9", "\x80"), u"<caf\u00E9|\u20AC>"_ws},
        {"string width and precision", Sprintf(u"[%5.2s]"_ws.c_str(), u"abc"_ws.c_str()), u"[   ab]"_ws},
        {"characters", Sprintf(u"%c%hc%C"_ws.c_str(), 0x3A9, 'x', '\xE9'), u"\u03A9x\u00E9"_ws},
        {"null string", Sprintf(u"%s"_ws.c_str(), none), u"(null)"_ws},
        {"percent", Sprintf(u"100%%"_ws.c_str()), u"100%"_ws},
        {"unknown conversion copied", Sprintf(u"%y|%"_ws.c_str()), u"%y|%"_ws},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(StringFormat, WideFormatIsBoundedAndNeverWritesThroughN)
{
    int written = -1;
    // "%n" takes &written as its argument but writes nothing; 5 then feeds "%d", so "abc5" shows
    // the argument list stayed aligned.
    const W result = Sprintf(u"ab%nc%d"_ws.c_str(), &written, 5);
    EXPECT_EQ(result, u"abc5"_ws);  // the pointer was consumed: the next argument is still right
    EXPECT_EQ(written, -1);

    // The requested width of 999999999 is clamped, so the padded result is exactly MaxFormatWidth
    // units long.
    const W huge = Sprintf(u"%999999999d"_ws.c_str(), 1);
    EXPECT_EQ(huge.Length(), MaxFormatWidth);

    const W longText(70000, u'w');
    // 70000 units plus "!" shows that wide output is not limited by a fixed buffer either.
    EXPECT_EQ(Sprintf(u"%s!"_ws.c_str(), longText.c_str()).Length(), 70001);
    // A null format gives an empty string.
    EXPECT_EQ(Sprintf(static_cast<const unsigned short*>(nullptr)), W());
}

TEST(StringFormat, NarrowFormatSharesTheHardening)
{
    // Called through a plain pointer, as a format from a resource would be: no compile-time check.
    TString<char> (*const format)(const char*, ...) = Sprintf;
    int written = -1;
    EXPECT_EQ(format("ab%nc%d", &written, 5), "abc5");
    EXPECT_EQ(written, -1);
    EXPECT_EQ(format("%999999999d", 1).Length(), MaxFormatWidth);
    // Wide arguments are narrowed through 1252: é has a byte there, Ω has none and becomes "?".
    EXPECT_EQ(format("<%ls|%S>", u"caf\u00E9\u03A9"_ws.c_str(), u"x"_ws.c_str()), "<caf\xE9?|x>");
    EXPECT_EQ(format("%lc", 0x20AC), "\x80");  // the euro sign's 1252 byte
    const char* volatile none = nullptr;  // volatile: the compiler must not see the null at compile time
    EXPECT_EQ(format("%s", none), "(null)");
}

TEST(StringFormat, EscapedTextPrintsAsItself)
{
    // A unit suffix appended to a number format must not add conversions.
    const N suffix(" %s 100%");
    // EscapeFormatText doubles each "%" of the suffix, so only "%.1lf" remains a conversion, and
    // 2.5 fills it.
    const N pattern = N("%.1lf") + EscapeFormatText(suffix);
    TString<char> (*const format)(const char*, ...) = Sprintf;
    EXPECT_EQ(format(pattern.c_str(), 2.5), "2.5 %s 100%");
    EXPECT_EQ(EscapeFormatText(u"50%"_ws), u"50%%"_ws);
}
