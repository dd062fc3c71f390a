#include "base/code_page_text.h"

#include "platform/kernel.h"

namespace code_page_text {

WideStorage AnsiToWide(std::string_view text)
{
    if (text.empty())
        return {};
    const int n = static_cast<int>(text.size());
    WideStorage wide(static_cast<std::size_t>(n), 0);  // 1252 gives exactly one unit per byte
    MultiByteToWideChar(CP_ACP, 0, text.data(), n, wide.data(), n);
    return wide;
}

namespace {

std::string WideToAnsiChecked(WideView text, bool* lossy)
{
    if (text.empty())
        return {};
    const int n = static_cast<int>(text.size());
    std::string narrow(static_cast<std::size_t>(n), '\0');
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(CP_ACP, 0, text.data(), n, narrow.data(), n, nullptr, &usedDefault);
    narrow.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    if (lossy)
        *lossy = usedDefault != FALSE || written <= 0;
    return narrow;
}

}  // namespace

std::string WideToAnsi(WideView text) { return WideToAnsiChecked(text, nullptr); }

std::optional<std::string> WideToAnsiExact(WideView text)
{
    bool lossy = false;
    std::string narrow = WideToAnsiChecked(text, &lossy);
    if (lossy)
        return std::nullopt;
    return narrow;
}

std::string AnsiToUtf8(std::string_view text)
{
    const WideStorage wide = AnsiToWide(text);
    if (wide.empty())
        return {};
    const int n = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

namespace {

std::optional<WideStorage> Utf8ToWide(std::string_view text, DWORD flags)
{
    if (text.empty())
        return WideStorage();
    const int n = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, flags, text.data(), n, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    WideStorage wide(static_cast<std::size_t>(size), 0);
    MultiByteToWideChar(CP_UTF8, flags, text.data(), n, wide.data(), size);
    return wide;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view text)
{
    const std::optional<WideStorage> wide = Utf8ToWide(text, 0);
    return wide ? WideToAnsi(*wide) : std::string();
}

std::optional<std::string> Utf8ToAnsiExact(std::string_view text)
{
    const std::optional<WideStorage> wide = Utf8ToWide(text, MB_ERR_INVALID_CHARS);
    if (!wide)
        return std::nullopt;
    return WideToAnsiExact(*wide);
}

char UpperCase1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)  // à..þ except ÷
        return static_cast<char>(u - 0x20);
    switch (u) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
    }
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCase1252(a[i]) != UpperCase1252(b[i]))
            return false;
    return true;
}

}  // namespace code_page_text
