/*
 * Converts script bytes to UTF-16 and back: strict UTF-8 decoding falls back to Windows-1252 for
 * the whole string, and Windows-1252 encoding runs the other way. Both directions share high1252
 * for bytes 0x80..0x9F, and every other byte maps to the unit of the same value.
 */
#include "tools/rc/text_encoding.h"

#include <array>
#include <optional>

namespace kxrc {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string From1252(const std::string& bytes)
{
    std::u16string out;
    for (unsigned char b : bytes)
        out.push_back(b >= 0x80 && b < 0xA0 ? high1252[b - 0x80] : char16_t(b));
    return out;
}

std::optional<std::u16string> FromUtf8(const std::string& bytes)
{
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        // Counts continuation bytes from the lead byte; a stray continuation byte or a lead of
        // 0xF8 and up gives -1.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // Rejects a sequence cut off by the end of the string, e.g. n = 2, i = 0, extra = 2 fails
        // since 2 >= 2; the added 1 keeps ASCII from ever failing here.
        if (extra < 0 || i + extra >= n + (extra == 0 ? 1 : 0))
            return std::nullopt;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (0xC0 0x80 decodes to 0, below the two-byte minimum 0x80), values
        // past U+10FFFF and encoded surrogates.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        // Supplementary code points become a surrogate pair: U+1F600 leaves 0xF600 and is written
        // as 0xD83D, 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += extra + 1;
    }
    return out;
}

}  // namespace

std::u16string DecodeSourceText(const std::string& bytes, SourceCodePage page)
{
    // A single invalid sequence sends the whole string, not just the bad part, through
    // Windows-1252.
    if (page == SourceCodePage::Utf8)
        if (auto text = FromUtf8(bytes))
            return *text;
    return From1252(bytes);
}

std::string EncodeWindows1252(const std::u16string& text)
{
    std::string out;
    for (char16_t u : text) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(char(u));
            continue;
        }
        // Other units are looked up in the table, so its five C1 controls round-trip; anything
        // else, surrogates included, becomes '?'.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high1252[i] == u)
                b = char(0x80 + i);
        out.push_back(b);
    }
    return out;
}

std::u16string ToUpperAscii(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
    return text;
}

}  // namespace kxrc
