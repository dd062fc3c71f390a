#include "base/string_format.h"

#include "base/string_conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// One conversion of a wide format, parsed.
struct TConversion {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    enum class ELength { None, Char, Short, Long, LongLong, Size, Max, PtrDiff, LongDouble, Wide } length =
        ELength::None;
    unsigned short type = 0;
};

using TWideStorage = TString<unsigned short>::Storage;

// Formats one value with the C library, measuring first so that any length fits.
template <class T>
void AppendNumber(TWideStorage& out, const std::string& spec, T value)
{
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0)
        return;
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<std::size_t>(needed));
    out.append(text.begin(), text.end());  // digits, signs and letters are ASCII
}

std::string NumberSpec(const TConversion& c, const char* length, char type)
{
    std::string spec = "%" + c.flags;
    if (c.width >= 0)
        spec += std::to_string(c.width);
    if (c.precision >= 0)
        spec += "." + std::to_string(c.precision);
    return spec + length + type;
}

// Pads a piece of text to the conversion's width, on the left unless the "-" flag is given.
void AppendPadded(TWideStorage& out, const TConversion& c, TWideStorage text)
{
    if (c.precision >= 0 && static_cast<int>(text.size()) > c.precision)
        text.resize(static_cast<std::size_t>(c.precision));
    const int pad = std::max(0, c.width - static_cast<int>(text.size()));
    const bool left = c.flags.find('-') != std::string::npos;
    if (!left)
        out.append(static_cast<std::size_t>(pad), u' ');
    out += text;
    if (left)
        out.append(static_cast<std::size_t>(pad), u' ');
}

bool IsNarrowText(const TConversion& c) { return c.length == TConversion::ELength::Short || c.type == 'S' || c.type == 'C'; }

// Reads flags, width, precision and length at `p` (just after "%"); star arguments are fetched by
// the caller through `star`, which returns the next int argument.
template <class Star>
const unsigned short* ParseConversion(const unsigned short* p, TConversion& c, Star star)
{
    for (; *p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0'; ++p)
        if (c.flags.find(char(*p)) == std::string::npos)
            c.flags += char(*p);
    if (*p == '*') {
        c.width = star();
        if (c.width < 0) {
            c.flags += '-';
            c.width = c.width == INT32_MIN ? MaxFormatWidth : -c.width;
        }
        ++p;
    } else {
        for (c.width = -1; *p >= '0' && *p <= '9'; ++p)
            c.width = std::min(MaxFormatWidth, std::max(c.width, 0) * 10 + (*p - '0'));
    }
    if (*p == '.') {
        ++p;
        c.precision = 0;
        if (*p == '*') {
            c.precision = star();  // a negative precision counts as none, as in C
            ++p;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p)
                c.precision = std::min(MaxFormatWidth, c.precision * 10 + (*p - '0'));
        }
    }
    c.width = std::min(c.width, MaxFormatWidth);
    c.precision = std::min(c.precision, MaxFormatWidth);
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
    c.type = *p;
    return p;
}

}  // namespace

TString<char> VSprintf(const char* format, va_list args)
{
    if (format == nullptr)
        return {};
    va_list measure;
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0)
        return {};
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    va_list write;
    va_copy(write, args);
    std::vsnprintf(text.data(), text.size(), format, write);
    va_end(write);
    text.resize(static_cast<std::size_t>(needed));
    return TString<char>(std::move(text));
}

TString<char> Sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    TString<char> result = VSprintf(format, args);
    va_end(args);
    return result;
}

TString<unsigned short> VSprintf(const unsigned short* format, va_list source)
{
    if (format == nullptr)
        return {};
    // Every va_arg of this function reads `args`; helpers only see fetched values.
    va_list args;
    va_copy(args, source);
    using L = TConversion::ELength;
    TWideStorage out;
    for (const unsigned short* p = format; *p != 0; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += u'%';
            ++p;
            continue;
        }
        const unsigned short* const start = p;
        TConversion c;
        p = ParseConversion(p + 1, c, [&args] { return va_arg(args, int); });
        switch (c.type) {
        case 'd':
        case 'i': {
            long long v = 0;
            switch (c.length) {
            case L::Char: v = static_cast<signed char>(va_arg(args, int)); break;
            case L::Short: v = static_cast<short>(va_arg(args, int)); break;
            case L::Long: v = va_arg(args, long); break;
            case L::LongLong: v = va_arg(args, long long); break;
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
            const int v = va_arg(args, int);
            TWideStorage one;
            if (IsNarrowText(c)) {
                const char narrow[2] = {static_cast<char>(v), 0};
                one = ToWide(TString<char>(narrow, 1)).std();
            } else {
                one.assign(1, static_cast<unsigned short>(v));
            }
            c.precision = -1;
            AppendPadded(out, c, one);
            break;
        }
        case 's': case 'S':
            if (IsNarrowText(c)) {
                const char* s = va_arg(args, const char*);
                AppendPadded(out, c, ToWide(TString<char>(s ? s : "(null)")).std());
            } else {
                const unsigned short* s = va_arg(args, const unsigned short*);
                AppendPadded(out, c, s ? TWideStorage(s) : TWideStorage(u"(null)", u"(null)" + 6));
            }
            break;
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
    return TString<unsigned short>(std::move(out));
}

TString<unsigned short> Sprintf(const unsigned short* format, ...)
{
    va_list args;
    va_start(args, format);
    TString<unsigned short> result = VSprintf(format, args);
    va_end(args);
    return result;
}
