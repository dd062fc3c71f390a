#pragma once
// Conversions between the two widths of TString and UTF-8, all through the platform's code-page
// services, so that every part of the system converts the same way.
//
// Narrow text is in the system code page (Windows-1252): "µ", "é" and "ß" survive a round trip through
// wide text; a wide character that 1252 cannot hold (a Greek letter, a character outside the Basic
// Multilingual Plane) becomes "?". UTF-8 is the encoding of file names on Linux: wide text converts to
// it without loss; malformed UTF-8 input becomes U+FFFD per bad byte, and the callers that must refuse
// it instead (a name read from outside) ask through `valid`.

#include "base/tstring.h"

#include <string>
#include <string_view>

TString<unsigned short> ToWide(const TString<char>& text);
// `lossy`, when given, tells whether some character had to become "?".
TString<char> ToNarrow(const TString<unsigned short>& text, bool* lossy);

std::string ToUtf8(const TString<unsigned short>& text);
std::string ToUtf8(const TString<char>& text);
// `valid`, when given, is false when the input held malformed UTF-8 (each bad byte became U+FFFD).
TString<unsigned short> WideFromUtf8(std::string_view text, bool* valid = nullptr);
// Through wide text: characters outside Windows-1252 become "?".
TString<char> NarrowFromUtf8(std::string_view text, bool* valid = nullptr);
