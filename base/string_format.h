#pragma once
// printf-style formatting into TString, bounded by the output itself: no fixed buffer, so a long
// result is never cut or overrun.
//
// Both widths run one formatter of this library (numbers are still written by the C library):
// - Narrow: the C library's conversions, checked by the compiler; "%s" takes a narrow string
//   (const char*). Wide text is converted with ToNarrow before it is passed.
// - Wide: a 16-bit format; "%s", "%ls" and "%ws" take a wide string (const unsigned short*), "%hs" and
//   "%S" a narrow one (const char*, converted through the system code page); "%c" a wide character,
//   "%hc" and "%C" a narrow one.
// Hazards handled for formats that come from resources or settings:
// - "%n" writes nothing (its pointer is consumed and ignored): a format never writes to memory;
// - a width or precision above MaxFormatWidth is cut to it, so a format cannot ask for gigabytes;
// - a null string argument prints "(null)"; an unknown or cut-off conversion is copied as it stands.
// A format with more conversions than arguments still reads arguments that are not there: build
// formats from outside text by escaping its "%" as "%%" (EscapeFormatText).
// A null format gives an empty text.

#include "base/tstring.h"

#include <cstdarg>

inline constexpr int MaxFormatWidth = 4096;

[[gnu::format(printf, 1, 2)]] TString<char> Sprintf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] TString<char> VSprintf(const char* format, va_list args);

TString<unsigned short> Sprintf(const unsigned short* format, ...);
TString<unsigned short> VSprintf(const unsigned short* format, va_list args);

// Doubles every "%" so that the text prints as itself when it becomes part of a format (a unit suffix
// such as "dB" or "%" appended to a number format).
TString<char> EscapeFormatText(const TString<char>& text);
TString<unsigned short> EscapeFormatText(const TString<unsigned short>& text);
