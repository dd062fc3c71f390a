// The Win32 string functions in both character sets: comparisons, copies and wsprintf's conversions,
// including the UTF-16 form's %s/%c (wide) and %hs/%hc (narrow) and the 1024-character limit.

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// W and U only reinterpret between char16_t and WCHAR, so u"" literals can be passed where WCHAR
// text is wanted and results compared as u16string.
LPCWSTR W(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }
std::u16string U(const WCHAR* text) { return reinterpret_cast<const char16_t*>(text); }

TEST(StringFunctions, CompareCopyAndMeasureInBothCharacterSets) {
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrlenA("Grid"), 4);
    // The count is in UTF-16 units: each of the seven characters, ü, ß and € included, takes one
    // unit.
    EXPECT_EQ(lstrlenW(W(u"Grüße €")), 7);
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int ignoringCase;
    };
    // Results are exactly -1, 0 or 1. "Zeta" sorts before "alpha" exactly, because the uppercase
    // letter orders first, but after it when case is ignored.
    for (const Case& c : {Case{"abc", "abc", 0, 0}, Case{"abc", "ABC", 1, 0}, Case{"ab", "abc", -1, -1},
                          Case{"Zeta", "alpha", -1, 1}, Case{"", "", 0, 0}}) {
        // The ASCII cases are widened byte by byte, which holds only for ASCII text; this lets the
        // same table check the W functions.
        const std::u16string wa(c.a, c.a + std::char_traits<char>::length(c.a));
        const std::u16string wb(c.b, c.b + std::char_traits<char>::length(c.b));
        EXPECT_EQ(lstrcmpA(c.a, c.b), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpiA(c.a, c.b), c.ignoringCase) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpW(W(wa.c_str()), W(wb.c_str())), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpiW(W(wa.c_str()), W(wb.c_str())), c.ignoringCase) << c.a << " " << c.b;
    }
    WCHAR buffer[16] = {};
    EXPECT_EQ(lstrcpyW(buffer, W(u"€ ")), buffer);
    lstrcatW(buffer, W(u"ß"));
    EXPECT_EQ(U(buffer), u"€ ß");
}

TEST(StringFunctions, WideFormatTakesWideTextAndNarrowTextByModifier) {
    WCHAR out[1100];
    // 31 is the count of units written, without the terminator: 3+1+5+1+4+1+2+1+2+1+10.
    EXPECT_EQ(wsprintfW(out, W(u"%d|%5d|%-4d|%x|%X|%u"), -12, 7, 3, 255, 255, 4000000000u), 31);
    EXPECT_EQ(U(out), u"-12|    7|3   |ff|FF|4000000000");
    // The %hs bytes and the %hc value are narrow and go through the system code page, while %s and
    // %c take wide arguments, as the expected text shows.
    wsprintfW(out, W(u"[%s] [%6s] [%-3s] [%.2s] [%hs] [%c] [%hc] [%%]"), W(u"Grüße"), W(u"€"), W(u"a"), W(u"xyz"),
              "\x80\xE9", 0x20AC, 0x80);
    EXPECT_EQ(U(out), u"[Grüße] [     €] [a  ] [xy] [€é] [€] [€] [%]");
    wsprintfW(out, W(u"%ld %I64d %lu"), 123456L, 1LL << 40, 42UL);
    EXPECT_EQ(U(out), u"123456 1099511627776 42");
    // Widths and precisions from the arguments, a negative precision meaning none.
    wsprintfW(out, W(u"%*d|%-*d|%.*s|%.*s|%*s"), 4, 7, 3, 8, 2, W(u"xyz"), -1, W(u"abc"), -3, W(u"q"));
    EXPECT_EQ(U(out), u"   7|8  |xy|abc|q  ");
    // Both forms stop at 1023 characters and a terminator.
    const std::u16string longText(1500, u'x');
    // A 1500-unit argument stops at 1023 units plus the terminator, so the 1100-unit buffer is
    // never overrun.
    EXPECT_EQ(wsprintfW(out, W(u"%s"), W(longText.c_str())), 1023);
    EXPECT_EQ(U(out).size(), 1023u);
    const std::string longNarrow(1500, 'x');
    char narrow[1100];
    EXPECT_EQ(wsprintfA(narrow, "%s", longNarrow.c_str()), 1023);
    EXPECT_EQ(std::string(narrow).size(), 1023u);
}

}  // namespace
