#pragma once
// Conversions and case rules for the narrow text of the file, configuration and stream families.
//
// Narrow text is Windows-1252; the Linux file system speaks UTF-8. Every file name crosses that boundary
// here, so that a name either converts exactly or is refused: a lossy conversion would silently point at
// another file. These adapters take standard strings and convert through the string family.

#include "platform/kernel/win32_types.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace code_page_text {

using WideStorage = std::basic_string<WCHAR>;
using WideView = std::basic_string_view<WCHAR>;

// Windows-1252 to UTF-16: every byte has a character, so this never fails.
WideStorage AnsiToWide(std::string_view text);
// UTF-16 to Windows-1252; a character 1252 cannot hold becomes "?".
std::string WideToAnsi(WideView text);
// The same, but nothing when some character has no 1252 form.
std::optional<std::string> WideToAnsiExact(WideView text);

// Windows-1252 to UTF-8 (for the file system). Never fails.
std::string AnsiToUtf8(std::string_view text);
// UTF-8 to Windows-1252 for display: malformed bytes and characters without a 1252 form become "?".
std::string Utf8ToAnsi(std::string_view text);
// UTF-8 to Windows-1252, only when the text is valid UTF-8 and every character has a 1252 form.
std::optional<std::string> Utf8ToAnsiExact(std::string_view text);

// Upper case of one 1252 character (ASCII letters, accented Latin letters, š œ ž ÿ).
char UpperCase1252(char c);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace code_page_text
