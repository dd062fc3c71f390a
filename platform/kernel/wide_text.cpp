/*
 * Converts between UTF-16 and the system code page in two passes: a size query, a buffer of that
 * size, then the conversion, with the terminating zero trimmed. The copy helpers build on these
 * conversions and cut the result to the caller's buffer. NarrowName keeps either the pointer it
 * was given or that text converted.
 */
#include "platform/kernel/wide_text.h"

#include "platform/kernel/kernel.h"

#include <algorithm>

namespace kxp {

std::string ToNarrow(LPCWSTR text)
{
    if (!text) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A query result of 0 still gets a one-character buffer; resizing to n - 1 then drops the
    // terminator, and n of 0 leaves an empty string.
    std::string out(std::size_t(std::max(n, 1)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(std::size_t(std::max(n - 1, 0)));
    return out;
}

WideString ToWide(LPCSTR text)
{
    if (!text) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    WideString out(std::size_t(std::max(n, 1)), 0);
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(std::size_t(std::max(n - 1, 0)));
    return out;
}

WCHAR WideChar(unsigned char c)
{
    const char narrow = char(c);
    WCHAR wide = 0;
    MultiByteToWideChar(CP_ACP, 0, &narrow, 1, &wide, 1);
    return wide;
}

unsigned char NarrowChar(WCHAR c)
{
    char narrow = '?';
    WideCharToMultiByte(CP_ACP, 0, &c, 1, &narrow, 1, nullptr, nullptr);
    return static_cast<unsigned char>(narrow);
}

int CopyWide(const std::string& text, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    const WideString wide = ToWide(text.c_str());
    // One unit is kept for the terminator, so size 4 with 6 units copies 3.
    const std::size_t n = std::min(wide.size(), std::size_t(size - 1));
    std::copy_n(wide.data(), n, buffer);
    buffer[n] = 0;
    return int(n);
}

int CopyNarrow(const WideString& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    const std::string narrow = ToNarrow(text.c_str());
    const std::size_t n = std::min(narrow.size(), std::size_t(size - 1));
    std::copy_n(narrow.data(), n, buffer);
    buffer[n] = 0;
    return int(n);
}

NarrowName::NarrowName(LPCWSTR name)
{
    passed_ = !name || IS_INTRESOURCE(name);
    if (passed_) number_ = reinterpret_cast<LPCSTR>(name);
    else text_ = ToNarrow(name);
}

}  // namespace kxp
