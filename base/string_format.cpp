/*
 * Implements one printf-style formatter for narrow and 16-bit wide formats. The format is walked
 * character by character; each conversion is parsed into a TConversion, its argument is fetched
 * from a private va_list copy at the type the length modifier implies, and the result is appended
 * to a growing string. Numbers are rebuilt into a normalized narrow conversion and printed by
 * snprintf after measuring; strings and characters are converted to the output width, cut by
 * precision and padded here. Widths and precisions are clamped to MaxFormatWidth while parsing.
 */
#include "base/string_format.h"

#include "base/string_conversion.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <string>

namespace {

// One conversion of a format, parsed.
struct TConversion {
    // Only the five printf flag characters, each stored once, so "%--5d" keeps a single "-".
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    enum class ELength { None, Char, Short, Long, LongLong, Size, Max, PtrDiff, LongDouble, Wide } length =
        ELength::None;
    // The conversion character as an unsigned code unit; 0 when the format ended before one.
    unsigned type = 0;
};

// Formats one value with the C library, measuring first so that any length fits.
template <class C, class T>
void AppendNumber(std::basic_string<C>& out, const std::string& conversion, T value)
{
    // snprintf with a null buffer and size 0 only returns the length; the second call gets one
    // extra byte for the terminator, which the resize drops. A negative result or an empty piece
    // appends nothing.
    const int needed = std::snprintf(nullptr, 0, conversion.c_str(), value);
    if (needed <= 0)
        return;
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion.c_str(), value);
    text.resize(static_cast<std::size_t>(needed));
    out.append(text.begin(), text.end());  // digits, signs, letters and points are ASCII
}

// Every integer has already been widened to long long or unsigned long long, so integers always
// use "ll": "%5hd" is printed as "%5lld" with the value first cut to short. Flags, width and
// precision carry over unchanged.
std::string NumberSpec(const TConversion& c, const char* length, char type)
{
    std::string conversion(1, '%');
    conversion += c.flags;
    if (c.width >= 0)
        conversion += std::to_string(c.width);
    if (c.precision >= 0) {
        conversion += '.';
        conversion += std::to_string(c.precision);
    }
    conversion += length;
    conversion += type;
    return conversion;
}

// Pads a piece of text to the conversion's width, on the left unless the "-" flag is given.
template <class C>
void AppendPadded(std::basic_string<C>& out, const TConversion& c, std::basic_string<C> text)
{
    // Precision cuts text as in "%.3s", so "abcdef" keeps "abc"; width then pads with spaces only,
    // never zeros. Example: width 5 with "ab" gives three spaces then "ab", or "ab" then three
    // spaces with the "-" flag.
    if (c.precision >= 0 && static_cast<int>(text.size()) > c.precision)
        text.resize(static_cast<std::size_t>(c.precision));
    const int pad = std::max(0, c.width - static_cast<int>(text.size()));
    const bool left = c.flags.find('-') != std::string::npos;
    if (!left)
        out.append(static_cast<std::size_t>(pad), C(' '));
    out += text;
    if (left)
        out.append(static_cast<std::size_t>(pad), C(' '));
}

// Whether a "%s" or "%c" argument has the other width than the output.
template <class C>
bool IsOtherWidth(const TConversion& c)
{
    using L = TConversion::ELength;
    // "%S" and "%C" take the other width for both outputs; otherwise narrow output treats l and w
    // as wide, and wide output treats h as narrow.
    if (c.type == 'S' || c.type == 'C')
        return true;
    if constexpr (std::same_as<C, char>)
        return c.length == L::Long || c.length == L::Wide;
    else
        return c.length == L::Short;
}

// Converts text of the other width into the output's width.
template <class C, class O>
std::basic_string<C> FromOther(const O* text, std::size_t length)
{
    if constexpr (std::same_as<C, char>)
        return ToNarrow(TString<O>(text, static_cast<int>(length)), nullptr).std();
    else
        return ToWide(TString<O>(text, static_cast<int>(length))).std();
}

template <class C>
std::basic_string<C> NullText()
{
    // Built from a narrow literal so one template serves both widths; 6 is the length of "(null)"
    // without its terminator.
    const char null[] = "(null)";
    return std::basic_string<C>(null, null + 6);
}

// Reads flags, width, precision and length at `p` (just after "%"); `star` fetches an int argument.
template <class C, class Star>
const C* ParseConversion(const C* p, TConversion& c, Star star)
{
    for (; *p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0'; ++p)
        if (c.flags.find(char(*p)) == std::string::npos)
            c.flags += char(*p);
    if (*p == '*') {
        const int width = star();
        if (width < 0 && c.flags.find('-') == std::string::npos)
            c.flags += '-';  // a negative star width left-aligns, as in C
        // INT32_MIN cannot be negated in an int, so it maps straight to the cap; any other star
        // width is taken by its magnitude and capped.
        c.width = width == INT32_MIN ? MaxFormatWidth : std::min(MaxFormatWidth, width < 0 ? -width : width);
        ++p;
    } else {
        for (; *p >= '0' && *p <= '9'; ++p)
            c.width = std::min(MaxFormatWidth, std::max(c.width, 0) * 10 + (*p - '0'));
    }
    if (*p == '.') {
        ++p;
        c.precision = 0;
        if (*p == '*') {
            c.precision = std::min(MaxFormatWidth, star());  // negative: none, as in C
            if (c.precision < 0)
                c.precision = -1;
            ++p;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p)
                c.precision = std::min(MaxFormatWidth, c.precision * 10 + (*p - '0'));
        }
    }
    using L = TConversion::ELength;
    if (p[0] == 'h' && p[1] == 'h') { c.length = L::Char; p += 2; }
    else if (p[0] == 'h') { c.length = L::Short; ++p; }
    else if (p[0] == 'l' && p[1] == 'l') { c.length = L::LongLong; p += 2; }
    else if (p[0] == 'l') { c.length = L::Long; ++p; }
    else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') { c.length = L::LongLong; p += 3; }
    else if (p[0] == 'q') { c.length = L::LongLong; ++p; }
    else if (p[0] == 'z') { c.length = L::Size; ++p; }
    else if (p[0] == 'j') { c.length = L::Max; ++p; }
    else if (p[0] == 't') { c.length = L::PtrDiff; ++p; }
    else if (p[0] == 'L') { c.length = L::LongDouble; ++p; }
    else if (p[0] == 'w') { c.length = L::Wide; ++p; }
    // Read as unsigned so that a code unit above 127 cannot compare as negative; a terminator
    // gives 0, which reaches the default case.
    c.type = static_cast<unsigned>(static_cast<std::make_unsigned_t<C>>(*p));
    return p;
}

// The formatter of both widths. Every va_arg reads `args`, a copy owned by this function; helpers
// only see fetched values.
template <class C>
TString<C> Format(const C* format, va_list source)
{
    if (format == nullptr)
        return {};
    va_list args;
    va_copy(args, source);
    using L = TConversion::ELength;
    using Other = std::conditional_t<std::same_as<C, char>, unsigned short, char>;
    std::basic_string<C> out;
    for (const C* p = format; *p != 0; ++p) {
        if (*p != C('%')) {
            out += *p;
            continue;
        }
        if (p[1] == C('%')) {
            out += C('%');
            ++p;
            continue;
        }
        const C* const start = p;
        TConversion c;
        // Star widths and precisions are fetched during parsing, before the value, matching their
        // order in the argument list.
        p = ParseConversion(p + 1, c, [&args] { return va_arg(args, int); });
        switch (c.type) {
        case 'd':
        case 'i': {
            long long v = 0;
            switch (c.length) {
            // Arguments narrower than int arrive promoted to int, so they are read as int and cut
            // back: "%hhd" with 300 prints 44.
            case L::Char: v = static_cast<signed char>(va_arg(args, int)); break;
            case L::Short: v = static_cast<short>(va_arg(args, int)); break;
            case L::Long: v = va_arg(args, long); break;
            case L::LongLong: v = va_arg(args, long long); break;
            // z and t share one read: the signed case takes a ptrdiff_t, the unsigned case below a
            // size_t.
            case L::Size: case L::PtrDiff: v = va_arg(args, std::ptrdiff_t); break;
            case L::Max: v = static_cast<long long>(va_arg(args, std::intmax_t)); break;
            default: v = va_arg(args, int); break;
            }
            AppendNumber(out, NumberSpec(c, "ll", 'd'), v);
            break;
        }
        case 'u': case 'o': case 'x': case 'X': {
            unsigned long long v = 0;
            switch (c.length) {
            case L::Char: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
            case L::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
            case L::Long: v = va_arg(args, unsigned long); break;
            case L::LongLong: v = va_arg(args, unsigned long long); break;
            case L::Size: case L::PtrDiff: v = va_arg(args, std::size_t); break;
            case L::Max: v = static_cast<unsigned long long>(va_arg(args, std::uintmax_t)); break;
            default: v = va_arg(args, unsigned); break;
            }
            AppendNumber(out, NumberSpec(c, "ll", char(c.type)), v);
            break;
        }
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            if (c.length == L::LongDouble)
                AppendNumber(out, NumberSpec(c, "L", char(c.type)), va_arg(args, long double));
            else
                AppendNumber(out, NumberSpec(c, "", char(c.type)), va_arg(args, double));
            break;
        case 'p':
            AppendNumber(out, NumberSpec(c, "", 'p'), va_arg(args, void*));
            break;
        case 'c': case 'C': {
            // A character arrives promoted to int; one of the other width is converted through the
            // code page, one of the same width is taken as it is.
            const int v = va_arg(args, int);
            std::basic_string<C> one;
            if (IsOtherWidth<C>(c)) {
                const Other other = static_cast<Other>(v);
                one = FromOther<C>(&other, 1);
            } else {
                one.assign(1, static_cast<C>(v));
            }
            // Precision does not cut a single character, so it is cleared before padding.
            c.precision = -1;
            AppendPadded(out, c, std::move(one));
            break;
        }
        case 's': case 'S':
            if (IsOtherWidth<C>(c)) {
                const Other* s = va_arg(args, const Other*);
                AppendPadded(out, c, s ? FromOther<C>(s, std::char_traits<Other>::length(s)) : NullText<C>());
            } else {
                const C* s = va_arg(args, const C*);
                AppendPadded(out, c, s ? std::basic_string<C>(s) : NullText<C>());
            }
            break;
        // The pointer is still read so that later conversions fetch their own arguments.
        case 'n':
            (void)va_arg(args, void*);  // never written: see the header
            break;
        default:
            // Unknown or cut short: copy the conversion as it stands and go on after it.
            out.append(start, c.type == 0 ? p : p + 1);
            if (c.type == 0)
                --p;  // let the loop see the terminating zero
            break;
        }
    }
    va_end(args);
    return TString<C>(std::move(out));
}

template <class C>
TString<C> Escape(const TString<C>& text)
{
    TString<C> escaped = text;
    const C percent[] = {C('%'), C(0)};
    const C twice[] = {C('%'), C('%'), C(0)};
    // Example: "50%" becomes "50%%", which the formatter prints back as "50%".
    escaped.Replace(percent, twice);
    return escaped;
}

}  // namespace

TString<char> VSprintf(const char* format, va_list args)
{
    return Format(format, args);
}

TString<char> Sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    TString<char> result = Format(format, args);
    va_end(args);
    return result;
}

TString<unsigned short> VSprintf(const unsigned short* format, va_list args)
{
    return Format(format, args);
}

TString<unsigned short> Sprintf(const unsigned short* format, ...)
{
    va_list args;
    va_start(args, format);
    TString<unsigned short> result = Format(format, args);
    va_end(args);
    return result;
}

TString<char> EscapeFormatText(const TString<char>& text)
{
    return Escape(text);
}

TString<unsigned short> EscapeFormatText(const TString<unsigned short>& text)
{
    return Escape(text);
}
