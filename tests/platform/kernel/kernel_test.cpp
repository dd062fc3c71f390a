/*
 * Tests the code-page conversions: round trips through the system code page and UTF-8, replacement
 * of characters that cannot be held or decoded, and the Win32 rules for terminators and short
 * buffers. Widen and Narrow each call the conversion twice, once with a null buffer to measure and
 * once to convert into exactly that many units.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WCHAR> Widen(UINT codePage, const std::string& text)
{
    // text.size() is passed instead of -1, so no terminator is counted or written and the vector
    // holds only the converted characters.
    const int n = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::vector<WCHAR> out(n);
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), out.data(), n), n);
    return out;
}

std::string Narrow(UINT codePage, const std::vector<WCHAR>& text, BOOL* usedDefault = nullptr)
{
    // usedDefault goes to both calls, so the flag seen is the one the second, converting call
    // leaves; that call's count is not checked.
    const int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, usedDefault);
    std::string out(n, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), out.data(), n, nullptr, usedDefault);
    return out;
}

}  // namespace

TEST(CodePage, EveryByteOfTheSystemCodePageRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    // The flag starts as TRUE, so the EXPECT_FALSE below shows that the call cleared it and did
    // not merely leave it untouched.
    BOOL usedDefault = TRUE;
    EXPECT_EQ(Narrow(CP_ACP, Widen(CP_ACP, all), &usedDefault), all);
    EXPECT_FALSE(usedDefault);
}

TEST(CodePage, SystemCodePageMapsTheHighRangeAndReplacesWhatItCannotHold)
{
    const std::vector<WCHAR> wide = Widen(CP_ACP, "\x80\xB5\xE9\xDF");  // euro, micro, e acute, sharp s
    EXPECT_EQ(wide, (std::vector<WCHAR>{0x20AC, 0x00B5, 0x00E9, 0x00DF}));
    BOOL usedDefault = FALSE;
    // The surrogate pair becomes a single '?', not two, so four input units give three output
    // bytes.
    EXPECT_EQ(Narrow(CP_ACP, {0x3A9, 'x', 0xD83D, 0xDE00}, &usedDefault), "?x?");  // omega, x, one emoji
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage, Utf8RoundTripsAndFlagsMalformedInput)
{
    const std::string text = "caf\xC3\xA9 \xF0\x9F\x98\x80";  // "café 😀"
    const std::vector<WCHAR> wide = Widen(CP_UTF8, text);
    EXPECT_EQ(wide, (std::vector<WCHAR>{'c', 'a', 'f', 0xE9, ' ', 0xD83D, 0xDE00}));
    EXPECT_EQ(Narrow(CP_UTF8, wide), text);

    EXPECT_EQ(Widen(CP_UTF8, "a\xC3"), (std::vector<WCHAR>{'a', 0xFFFD}));        // truncated sequence
    EXPECT_EQ(Widen(CP_UTF8, "\xC0\xAF"), (std::vector<WCHAR>{0xFFFD, 0xFFFD}));  // overlong slash
    WCHAR out[8];
    // The same truncated input that gave 0xFFFD without flags fails outright with
    // MB_ERR_INVALID_CHARS.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(CodePage, SizeRulesFollowWin32)
{
    // -1 counts the terminator; a short buffer fails without writing past it.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
    WCHAR small[2] = {0x1111, 0x2222};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // A null source with a nonzero length is refused as a bad parameter instead of being read.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, small, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
