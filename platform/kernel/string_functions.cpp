// The Win32 string functions. The W forms work on 16-bit code units; wvsprintfW formats each conversion
// with the C library (narrow) and widens the result, taking %s/%c arguments as UTF-16 and %hs/%hc as
// narrow text, as the Win32 function does.
#include "platform/kernel/string_functions.h"

#include "platform/kernel/kernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kFormatLimit = 1024;  // wsprintf writes at most this many characters, the terminator included

template <class Char>
int Length(const Char* text)
{
    int n = 0;
    while (text[n]) ++n;
    return n;
}

template <class Char>
int LowerAscii(Char c)
{
    return c >= 'A' && c <= 'Z' ? int(c) + ('a' - 'A') : int(c);
}

template <class Char>
int Compare(const Char* a, const Char* b, bool ignoreCase)
{
    for (;; ++a, ++b) {
        const int x = ignoreCase ? LowerAscii(*a) : int(*a);
        const int y = ignoreCase ? LowerAscii(*b) : int(*b);
        if (x != y || !x) return x < y ? -1 : (x > y ? 1 : 0);
    }
}

// Appends narrow text (already formatted by the C library, code page 1252) as UTF-16.
void AppendNarrow(std::u16string& out, const char* text, int length)
{
    if (length <= 0) return;
    const int wide = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::u16string part(std::size_t(wide), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, reinterpret_cast<LPWSTR>(part.data()), wide);
    out += part;
}

// One conversion of a format: flags, width, precision and length modifiers before the conversion letter.
struct Conversion {
    std::string text;   // "%-08" ... without the length modifier and the conversion letter
    bool narrow = false;  // 'h' before s or c
    bool wide = false;    // 'l' or 'w' before s or c
    std::string length;   // "l", "ll", "I64" ... for integers
    char conversion = 0;
};

Conversion ReadConversion(const WCHAR*& p)
{
    Conversion field;
    field.text = "%";
    while (*p && std::strchr("-+ #0123456789.*", char(*p)) && *p < 0x80) field.text += char(*p++);
    for (;;) {
        if (*p == 'h') {
            field.narrow = true;
            ++p;
        } else if (*p == 'l' || *p == 'w') {
            field.wide = *p == 'w' || field.wide;
            if (*p == 'l' && field.length.size() < 2) field.length += "l";  // "lll" reads as "ll"
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            field.length = "ll";
            p += 3;
        } else {
            break;
        }
    }
    field.conversion = *p < 0x80 ? char(*p) : '?';
    if (*p) ++p;
    return field;
}

}  // namespace

int lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }
int lstrlenW(LPCWSTR text) { return text ? Length(text) : 0; }
LPSTR lstrcpyA(LPSTR to, LPCSTR from) { return std::strcpy(to, from); }
LPWSTR lstrcpyW(LPWSTR to, LPCWSTR from)
{
    std::memcpy(to, from, (std::size_t(Length(from)) + 1) * sizeof(WCHAR));
    return to;
}
LPSTR lstrcatA(LPSTR to, LPCSTR from) { return std::strcat(to, from); }
LPWSTR lstrcatW(LPWSTR to, LPCWSTR from)
{
    lstrcpyW(to + Length(to), from);
    return to;
}
int lstrcmpA(LPCSTR a, LPCSTR b) { return Compare(a, b, false); }
int lstrcmpW(LPCWSTR a, LPCWSTR b) { return Compare(a, b, false); }
int lstrcmpiA(LPCSTR a, LPCSTR b) { return Compare(a, b, true); }
int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return Compare(a, b, true); }

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args)
{
    const int n = std::vsnprintf(buffer, kFormatLimit, format, args);
    return n < 0 ? 0 : (n > kFormatLimit - 1 ? kFormatLimit - 1 : n);
}

int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args)
{
    std::u16string out;
    char piece[kFormatLimit];
    for (const WCHAR* p = format; *p && out.size() < std::size_t(kFormatLimit);) {
        if (*p != '%') {
            out += char16_t(*p++);
            continue;
        }
        ++p;
        if (*p == '%') {
            out += u'%';
            ++p;
            continue;
        }
        Conversion field = ReadConversion(p);
        // A '*' takes the width or the precision from the arguments, in order, as the C library does; a
        // negative precision counts as none.
        for (std::size_t star; (star = field.text.find('*')) != std::string::npos;) {
            const int value = va_arg(args, int);
            const bool precision = star > 0 && field.text[star - 1] == '.';
            if (precision && value < 0) field.text.erase(star - 1, 2);
            else field.text.replace(star, 1, std::to_string(value));
        }
        int n = 0;
        switch (field.conversion) {
        case 's':
            if (field.narrow) {
                n = std::snprintf(piece, sizeof piece, (field.text + "s").c_str(), va_arg(args, const char*));
                AppendNarrow(out, piece, n < int(sizeof piece) ? n : int(sizeof piece) - 1);
            } else {
                // Width and precision count UTF-16 code units.
                const WCHAR* text = va_arg(args, const WCHAR*);
                std::u16string value = text ? std::u16string(reinterpret_cast<const char16_t*>(text))
                                            : std::u16string(u"(null)");
                int width = 0, precision = -1;
                bool left = false;
                std::sscanf(field.text.c_str() + 1 + std::strspn(field.text.c_str() + 1, "-+ #0"), "%d", &width);
                left = field.text.find('-') != std::string::npos;
                if (const auto dot = field.text.find('.'); dot != std::string::npos)
                    precision = std::atoi(field.text.c_str() + dot + 1);
                if (precision >= 0 && value.size() > std::size_t(precision)) value.resize(std::size_t(precision));
                const std::u16string pad(value.size() < std::size_t(width) ? std::size_t(width) - value.size() : 0,
                                         u' ');
                out += left ? value + pad : pad + value;
            }
            break;
        case 'c':
            if (field.narrow) {
                const char c = char(va_arg(args, int));
                AppendNarrow(out, &c, 1);
            } else {
                out += char16_t(va_arg(args, int));
            }
            break;
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': {
            const std::string f = field.text + field.length + field.conversion;
            if (field.length == "ll")
                n = std::snprintf(piece, sizeof piece, f.c_str(), va_arg(args, long long));
            else if (field.length == "l")
                n = std::snprintf(piece, sizeof piece, f.c_str(), va_arg(args, long));
            else
                n = std::snprintf(piece, sizeof piece, f.c_str(), va_arg(args, int));
            AppendNarrow(out, piece, n < int(sizeof piece) ? n : int(sizeof piece) - 1);
            break;
        }
        case 'p':
            n = std::snprintf(piece, sizeof piece, "%p", va_arg(args, void*));
            AppendNarrow(out, piece, n < int(sizeof piece) ? n : int(sizeof piece) - 1);
            break;
        default:
            // An unknown conversion (floating point among them: wsprintf has none) writes nothing and takes no
            // argument.
            break;
        }
    }
    if (out.size() > std::size_t(kFormatLimit - 1)) out.resize(std::size_t(kFormatLimit - 1));
    std::memcpy(buffer, out.data(), out.size() * sizeof(WCHAR));
    buffer[out.size()] = 0;
    return int(out.size());
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = wvsprintfA(buffer, format, args);
    va_end(args);
    return n;
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = wvsprintfW(buffer, format, args);
    va_end(args);
    return n;
}
