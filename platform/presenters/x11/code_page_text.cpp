// Conversions through the platform's own code page table (MultiByteToWideChar with CP_ACP), so that the
// presenter and the window manager agree on every byte.

#include "platform/presenters/x11/code_page_text.h"

#include "platform/kernel/kernel.h"

#include <array>

namespace kxp::x11 {
namespace {

// The characters of the code page's bytes 0x80..0xFF.
const std::array<char32_t, 128>& HighHalf() {
    // Built once on first use by converting each high byte alone; `wide` starts at 0, so a byte
    // the call writes nothing for keeps 0 in the table.
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> t{};
        for (int i = 0; i < 128; ++i) {
            const char byte = char(0x80 + i);
            WCHAR wide = 0;
            MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1);
            // WCHAR holds one 16-bit unit, so every entry of the table is below 0x10000.
            t[std::size_t(i)] = wide;
        }
        return t;
    }();
    return table;
}

// Bytes below 0x80 map to themselves (0x41 gives U+0041); the others go through the table.
char32_t CodePointOfByte(unsigned char byte) { return byte < 0x80 ? byte : HighHalf()[byte - 0x80]; }

// Standard UTF-8: U+20AC, below 0x10000, becomes E0|2 = E2, 80|(0x82&0x3F) = 82 and 80|0x2C = AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point at `i`, moving past it; U+FFFD for a malformed, overlong or truncated sequence (one byte
// skipped), so that nothing after it is lost.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    // The lead's high bits give the count of continuation bytes, and its low bits give the first
    // bits of the code point.
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07;
    else return 0xFFFD;
    // Only the lead byte has been consumed, so the bytes after it are read again as new leads.
    if (i + std::size_t(extra) > s.size()) return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + std::size_t(k)]);
        // `i` still points just past the lead, so this non-continuation byte becomes the next lead
        // and is not lost.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values above U+10FFFF and UTF-16
    // surrogate halves.
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    // Continuation bytes are consumed only once the whole sequence is accepted.
    i += std::size_t(extra);
    return c;
}

}  // namespace

// 0 means "no byte" to callers, so U+0000 is answered before the search. The search is linear over
// the 128 table entries.
char CodePageByte(char32_t c) {
    if (c == 0) return 0;
    if (c < 0x80) return char(c);
    const auto& high = HighHalf();
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == c) return char(0x80 + i);
    return 0;
}

std::string Utf8ToCodePage(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Any code point without a byte gives '?', and so does a U+0000 in the input, because
        // CodePageByte answers 0 for it.
        const char byte = CodePageByte(NextUtf8(utf8, i));
        out += byte ? byte : '?';
    }
    return out;
}

std::string CodePageToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(c)));
    return out;
}

std::string Latin1ToCodePage(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        // A Latin-1 byte's value is its code point, so 0xE9 is looked up as U+00E9.
        const char byte = CodePageByte(static_cast<unsigned char>(c));
        out += byte ? byte : '?';
    }
    return out;
}

std::string CodePageToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const char32_t cp = CodePointOfByte(static_cast<unsigned char>(c));
        // A table entry above U+00FF, such as U+20AC, has no Latin-1 byte and becomes '?'.
        out += cp <= 0xFF ? char(cp) : '?';
    }
    return out;
}

char32_t CodePointOfKeysym(unsigned long keysym) {
    // Printable ASCII keysyms and Latin-1 keysyms equal their code points.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return char32_t(keysym);
    // Unicode keysyms carry the code point below 0x01000000, so 0x010020AC gives U+20AC.
    if ((keysym & 0xFF000000UL) == 0x01000000UL) return char32_t(keysym & 0x00FFFFFFUL);
    if (keysym == 0x20AC) return 0x20AC;  // XK_EuroSign
    return 0;
}

}  // namespace kxp::x11
