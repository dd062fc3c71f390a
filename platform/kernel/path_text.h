#pragma once
// Conversions between narrow Win32 path text (system code page, '\' or '/' separators) and UTF-8 paths.

#include <string>

namespace kxp {

std::string NarrowToUtf8Path(const char* narrow);
std::string Utf8ToNarrow(const std::string& utf8);
// Copies `text` into a Win32 narrow buffer: returns the length copied, or `size` with
// ERROR_INSUFFICIENT_BUFFER when it had to be cut (the buffer then ends with a zero).
unsigned CopyToBuffer(const std::string& text, char* buffer, unsigned size);

}  // namespace kxp
