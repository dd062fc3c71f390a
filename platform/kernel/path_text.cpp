/*
 * Turns narrow path text in the system code page into UTF-8 paths with '/' separators and back
 * again, by going through UTF-16 with the kernel conversions. Each direction asks for the needed
 * size first, then converts into a buffer of that size, then trims the result at its first zero.
 * CopyToBuffer hands a result back through the Win32 convention of a caller-sized buffer that
 * always ends in a zero.
 */
#include "platform/kernel/path_text.h"

#include "platform/kernel/kernel.h"

#include <cstring>
#include <vector>

namespace kxp {

std::string NarrowToUtf8Path(const char* narrow)
{
    // The size includes the terminating zero because the count is -1. A null input fails here and
    // gives an empty string.
    const int n = MultiByteToWideChar(CP_ACP, 0, narrow, -1, nullptr, 0);
    if (n <= 0)
        return {};
    std::vector<WCHAR> wide(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, wide.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    // At least one byte, so the string is never empty and still holds a zero if the size query
    // failed.
    std::string out(std::size_t(m > 0 ? m : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, out.data(), m, nullptr, nullptr);
    // Drops the terminator copied by the conversion, and anything after an embedded zero.
    out.resize(std::strlen(out.c_str()));
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string Utf8ToNarrow(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return {};
    std::vector<WCHAR> wide(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), n);
    // Characters that 1252 cannot hold come out as '?'. Invalid UTF-8 turns into U+FFFD and so
    // also ends up as '?'.
    const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(m > 0 ? m : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, out.data(), m, nullptr, nullptr);
    out.resize(std::strlen(out.c_str()));
    return out;
}

unsigned CopyToBuffer(const std::string& text, char* buffer, unsigned size)
{
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Example: "abc" with size 4 copies four bytes and returns 3. With size 3 it writes "ab" plus
    // a zero and returns 3 with the error set, so a return equal to `size` signals truncation.
    if (text.size() < size) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return unsigned(text.size());
    }
    std::memcpy(buffer, text.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

}  // namespace kxp
