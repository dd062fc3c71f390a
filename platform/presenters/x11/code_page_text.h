#pragma once
// Text between the X server's encodings (UTF-8, Latin-1 and keysyms) and the system code page, Windows-1252,
// that WM_CHAR and CF_TEXT carry.

#include <string>
#include <string_view>

namespace kxp::x11 {

// A character the code page lacks, and a malformed UTF-8 sequence, become '?'.
std::string Utf8ToCodePage(std::string_view utf8);
std::string CodePageToUtf8(std::string_view text);
// Latin-1 (the STRING type of a selection) into the code page, and back ('?' where the other lacks it).
std::string Latin1ToCodePage(std::string_view latin1);
std::string CodePageToLatin1(std::string_view text);
// The character of a keysym (Latin-1 keysyms, Unicode keysyms and the Euro sign), or 0.
char32_t CodePointOfKeysym(unsigned long keysym);
// The code page's byte for a character; 0 when it has none.
char CodePageByte(char32_t codePoint);

}  // namespace kxp::x11
