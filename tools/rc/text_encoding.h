#pragma once
// Script text to UTF-16. Scripts are UTF-8; a string that is not valid UTF-8 (an older script saved in the
// Western code page) is read as Windows-1252, as is every string after `#pragma code_page(1252)`.

#include <string>

namespace kxrc {

enum class SourceCodePage { Utf8, Windows1252 };

std::u16string DecodeSourceText(const std::string& bytes, SourceCodePage page);
// UTF-16 to Windows-1252 for narrow data (RCDATA "..." strings); units 1252 cannot hold become '?'.
std::string EncodeWindows1252(const std::u16string& text);
std::u16string ToUpperAscii(std::u16string text);

}  // namespace kxrc
