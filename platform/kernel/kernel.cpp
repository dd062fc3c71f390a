/*
 * Keeps each thread's last error and converts text between the system code page (read as
 * Windows-1252), UTF-8 and UTF-16. Both public conversions take the same path: check the
 * arguments, turn a count of -1 into a length that includes the terminating zero, convert the
 * whole input into a temporary string, then pass it to Deliver, which applies the Win32
 * buffer-size rules. The 1252 helpers share one 32-entry table for bytes 0x80..0x9F. Every other
 * byte below 0x100 equals its UTF-16 unit. Failures return 0 and set the last error.
 */
#include "platform/kernel/kernel.h"

#include <array>
#include <string>

namespace {

// Thread-local, so each thread reads back only the errors it set itself.
thread_local DWORD lastError = ERROR_SUCCESS;

// Windows-1252 bytes 0x80..0x9F. The five bytes that 1252 leaves undefined map to the C1 control of the same
// value, so every byte survives a round trip.
constexpr std::array<char16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t From1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? high1252[byte - 0x80] : char16_t(byte);
}

// The 1252 byte for a UTF-16 unit, or -1 when 1252 has none.
int To1252(char16_t unit)
{
    // ASCII and 0xA0..0xFF are the same in both encodings. Units in 0x80..0x9F fall through to the
    // table search and map back only where the table holds them.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (high1252[i] == unit)
            return 0x80 + i;
    return -1;
}

bool IsSystemCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_1252; }

// Decodes UTF-8 into UTF-16. Malformed sequences become U+FFFD, or fail when `strict`.
bool DecodeUtf8(const unsigned char* p, int n, std::u16string& out, bool strict)
{
    int i = 0;
    while (i < n) {
        const unsigned c = p[i];
        // The lead byte gives the number of continuation bytes. A stray continuation byte
        // (10xxxxxx) or a byte from 0xF8 up gives -1, which marks it bad.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool bad = extra < 0;
        for (int k = 1; !bad && k <= extra; ++k) {
            // A sequence cut off by the end of the input is bad as well, e.g. C3 as the last byte.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                bad = true;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!bad) {
            static constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
            // This rejects overlong forms, values past U+10FFFF and encoded surrogates. For
            // example, C0 80 decodes to 0, which is below least[1] = 0x80, so it is bad. C3 A9
            // decodes to (0x03 << 6) | 0x29 = 0xE9 and is accepted.
            bad = cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (bad) {
            if (strict)
                return false;
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so each continuation byte that followed is read
            // again and, being bad on its own, becomes a U+FFFD of its own.
            ++i;
            continue;
        }
        // Example: U+1F600 minus 0x10000 is 0xF600. The high unit is 0xD800 + 0x3D = 0xD83D and
        // the low unit is 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += extra + 1;
    }
    return true;
}

void EncodeUtf8(const WCHAR* p, int n, std::string& out)
{
    for (int i = 0; i < n; ++i) {
        char32_t cp = p[i];
        // A high surrogate followed by a low one combines back into one code point. For example,
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the loop then skips the
        // low unit.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
}

// Copies a converted result out under the Win32 size rules.
template <class Out, class In>
int Deliver(const In& converted, Out* out, int outCount)
{
    const int needed = int(converted.size());
    // With a size of 0 nothing is written, whatever `out` is. No terminator is added here: one
    // appears in the output only if the input count included it.
    if (outCount == 0)
        return needed;
    if (out == nullptr || outCount < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < needed; ++i)
        out[i] = Out(converted[i]);
    return needed;
}

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR out, int outCount)
{
    // A zero count is an error, not an empty result.
    if (text == nullptr || count == 0 || count < -1 || outCount < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (count == -1)
        count = int(std::char_traits<char>::length(text)) + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::u16string wide;
    // Byte-for-byte mapping, so the output has exactly `count` units and no input can fail.
    if (IsSystemCodePage(codePage)) {
        wide.reserve(count);
        for (int i = 0; i < count; ++i)
            wide.push_back(From1252(bytes[i]));
    } else if (codePage == CP_UTF8) {
        // Only MB_ERR_INVALID_CHARS is read from `flags`. Without it, malformed UTF-8 becomes
        // U+FFFD and the call succeeds.
        if (!DecodeUtf8(bytes, count, wide, (flags & MB_ERR_INVALID_CHARS) != 0)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(wide, out, outCount);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int count, LPSTR out, int outCount,
                        LPCSTR defaultChar, BOOL* usedDefaultChar)
{
    if (text == nullptr || count == 0 || count < -1 || outCount < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (count == -1) {
        count = 0;
        while (text[count] != 0)
            ++count;
        ++count;
    }
    std::string narrow;
    // Cleared before conversion so it reports FALSE on every path that does not hit an unmappable
    // unit.
    if (usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (IsSystemCodePage(codePage)) {
        // A null or empty defaultChar falls back to '?'.
        const char fallback = defaultChar && *defaultChar ? *defaultChar : '?';
        narrow.reserve(count);
        for (int i = 0; i < count; ++i) {
            const int byte = To1252(char16_t(text[i]));
            if (byte < 0) {
                narrow.push_back(fallback);
                if (usedDefaultChar)
                    *usedDefaultChar = TRUE;
                // A surrogate pair is one character: one default character stands for both halves.
                if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF)
                    ++i;
            } else {
                narrow.push_back(char(byte));
            }
        }
    } else if (codePage == CP_UTF8) {
        // Both pointers must be null for CP_UTF8, even when usedDefaultChar would only receive
        // FALSE.
        if (defaultChar || usedDefaultChar) {
            SetLastError(ERROR_INVALID_PARAMETER);  // as on Windows: UTF-8 has no default character
            return 0;
        }
        EncodeUtf8(text, count, narrow);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(narrow, out, outCount);
}
