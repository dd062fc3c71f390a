#include "platform/kernel/kernel.h"

#include <algorithm>
#include <array>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

// Windows-1252 bytes 0x80..0x9F. The five bytes that 1252 leaves undefined map to the C1 control of the same
// value, so every byte survives a round trip.
constexpr std::array<char16_t, 32> high1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's UTF-16 unit, so that conversion is one load per byte.
constexpr std::array<char16_t, 256> widen1252 = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = b >= 0x80 && b < 0xA0 ? high1252[std::size_t(b - 0x80)] : char16_t(b);
    return table;
}();

// Conversion runs in blocks of 16 units: a block of units that 1252 maps to themselves (below 0x100 and
// outside 0x80..0x9F: ASCII and most accented letters) is widened or narrowed by vector instructions (a
// plain loop where there are none); the others go unit by unit through the tables.
constexpr int Block = 16;

// The 1252 byte of every unit below 0x100, -1 where 1252 has none (most of 0x80..0x9F, whose bytes stand
// for other characters).
constexpr std::array<short, 256> narrow1252 = [] {
    std::array<short, 256> table{};
    for (int u = 0; u < 256; ++u)
        table[std::size_t(u)] = short(u);
    for (int u = 0x80; u < 0xA0; ++u)
        table[std::size_t(u)] = -1;
    for (int i = 0; i < 32; ++i)
        if (high1252[std::size_t(i)] < 0x100)
            table[high1252[std::size_t(i)]] = short(0x80 + i);
    return table;
}();

// Whether the block of 16 bytes or units at `in` is Latin-1 outside 0x80..0x9F (the units that 1252 maps
// to themselves), and if so its conversion into `out`.
bool WidenLatinBlock(const unsigned char* in, WCHAR* out)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i c1 = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80)));
    if (_mm_movemask_epi8(c1) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    return true;
#else
    for (int k = 0; k < Block; ++k)
        if ((in[k] & 0xE0) == 0x80)
            return false;
    for (int k = 0; k < Block; ++k)
        out[k] = WCHAR(in[k]);
    return true;
#endif
}

bool NarrowLatinBlock(const WCHAR* in, char* out)
{
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    const __m128i mask = _mm_set1_epi16(short(0xFFE0));
    const __m128i c1 = _mm_set1_epi16(0x80);
    const __m128i wide = _mm_set1_epi16(short(0xFF00));
    const __m128i zero = _mm_setzero_si128();
    // Refused: a unit of 0x100 or more, or one of 0x80..0x9F.
    const __m128i refused = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(low, mask), c1), _mm_cmpeq_epi16(_mm_and_si128(high, mask), c1)),
        _mm_cmpeq_epi16(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), wide), zero), zero));
    if (_mm_movemask_epi8(refused) != 0)
        return false;
    if (out)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    return true;
#else
    for (int k = 0; k < Block; ++k)
        if (in[k] >= 0x100 || (in[k] & 0xFFE0) == 0x80)
            return false;
    if (out)
        for (int k = 0; k < Block; ++k)
            out[k] = char(in[k]);
    return true;
#endif
}

void Widen1252(const unsigned char* in, int count, WCHAR* out)
{
    int i = 0;
    for (; i + Block <= count; i += Block) {
        if (!WidenLatinBlock(in + i, out + i))
            for (int k = 0; k < Block; ++k)
                out[i + k] = widen1252[in[i + k]];
    }
    for (; i < count; ++i)
        out[i] = widen1252[in[i]];
}

// The 1252 byte for a UTF-16 unit, or -1 when 1252 has none.
int To1252(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (high1252[i] == unit)
            return 0x80 + i;
    return -1;
}

// Narrows UTF-16 to 1252 into `out` (which holds `count` bytes, or is null to only count), with `fallback`
// for units 1252 lacks; a surrogate pair is one character and takes one fallback. Returns the bytes
// produced.
int Narrow1252(const WCHAR* in, int count, char* out, char fallback, BOOL* usedDefaultChar)
{
    int produced = 0;
    bool usedDefault = false;
    int i = 0;
    while (i < count) {
        const int end = std::min(count, i + Block);
        if (end - i == Block && NarrowLatinBlock(in + i, out ? out + produced : nullptr)) {
            produced += Block;
            i += Block;
            continue;
        }
        for (; i < end; ++i) {
            const int byte = in[i] < 0x100 ? narrow1252[in[i]] : To1252(char16_t(in[i]));
            if (byte < 0) {
                usedDefault = true;
                if (in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < count && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF)
                    ++i;  // a pair straddling the block's end moves the next block on by one
                if (out)
                    out[produced] = fallback;
            } else if (out) {
                out[produced] = char(byte);
            }
            ++produced;
        }
    }
    if (usedDefaultChar)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    return produced;
}

bool IsSystemCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_1252; }

// Decodes UTF-8 into UTF-16. Malformed sequences become U+FFFD, or fail when `strict`.
bool DecodeUtf8(const unsigned char* p, int n, std::u16string& out, bool strict)
{
    int i = 0;
    while (i < n) {
        const unsigned c = p[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool bad = extra < 0;
        for (int k = 1; !bad && k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                bad = true;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!bad) {
            static constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
            bad = cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (bad) {
            if (strict)
                return false;
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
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
    if (text == nullptr || count == 0 || count < -1 || outCount < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (count == -1)
        count = int(std::char_traits<char>::length(text)) + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::u16string wide;
    if (IsSystemCodePage(codePage)) {
        // One unit per byte: converted straight into the caller's buffer.
        if (outCount == 0)
            return count;
        if (out == nullptr || outCount < count) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        Widen1252(bytes, count, out);
        return count;
    }
    if (codePage == CP_UTF8) {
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
    if (usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (IsSystemCodePage(codePage)) {
        // At most one byte per unit: a buffer of `count` bytes takes the result straight away; a size
        // query only counts; a smaller buffer gets the result through a copy, under the size rules.
        const char fallback = defaultChar && *defaultChar ? *defaultChar : '?';
        if (outCount == 0)
            return Narrow1252(text, count, nullptr, fallback, usedDefaultChar);
        if (out != nullptr && outCount >= count)
            return Narrow1252(text, count, out, fallback, usedDefaultChar);
        narrow.resize(std::size_t(count));
        narrow.resize(std::size_t(Narrow1252(text, count, narrow.data(), fallback, usedDefaultChar)));
    } else if (codePage == CP_UTF8) {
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
