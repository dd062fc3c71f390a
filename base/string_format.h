#pragma once
// printf-style formatting into TString, bounded by the output itself: no fixed buffer, so a long
// result is never cut or overrun.
//
// The narrow form follows the C library's printf (the compiler checks its arguments). The wide form
// takes a 16-bit format and follows the same conversions with the 16-bit system's conventions for
// text: "%s" and "%ls" take a wide string (const unsigned short*), "%hs" and "%S" a narrow one
// (const char*, converted through the system code page); "%c" a wide character, "%hc" and "%C" a
// narrow one. Numbers are written as the C library writes them. Hazards handled:
// - "%n" writes nothing (its pointer is consumed and ignored): a format must never write to memory;
// - a width or precision above MaxFormatWidth is cut to it, so a format cannot ask for gigabytes;
// - a null string argument prints "(null)"; an unknown conversion is copied as it stands.
// A null format gives an empty text.

#include "base/tstring.h"

#include <cstdarg>

inline constexpr int MaxFormatWidth = 4096;

[[gnu::format(printf, 1, 2)]] TString<char> Sprintf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] TString<char> VSprintf(const char* format, va_list args);

TString<unsigned short> Sprintf(const unsigned short* format, ...);
TString<unsigned short> VSprintf(const unsigned short* format, va_list args);
