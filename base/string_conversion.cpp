/*
 * Converts text between the code-page narrow form, the 16-bit wide form and UTF-8 through the
 * platform's MultiByteToWideChar and WideCharToMultiByte. Each conversion calls once without a
 * buffer to learn the length, then again to fill a result of that size; narrow text reaches UTF-8,
 * and UTF-8 reaches narrow text, by way of wide text.
 */
#include "base/string_conversion.h"

#include "platform/kernel/kernel.h"

#include <limits>

namespace {

// The platform converts counts that fit an int; longer text is refused rather than cut.
bool FitsInt(std::size_t size) { return size <= static_cast<std::size_t>(std::numeric_limits<int>::max()); }

}  // namespace

TString<unsigned short> ToWide(const TString<char>& text)
{
    if (text.IsEmpty())
        return {};
    // A count of 0 means the conversion failed, and the filling call is then skipped.
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.c_str(), text.Length(), nullptr, 0);
    TString<unsigned short> result(needed, 0);
    if (needed > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), text.Length(), result.std().data(), needed);
    return result;
}

TString<char> ToNarrow(const TString<unsigned short>& text, bool* lossy)
{
    if (lossy)
        *lossy = false;
    if (text.IsEmpty())
        return {};
    // The measuring call passes the same "?" as the filling call so the counts agree; only the
    // filling call reports through usedDefault whether a substitute was written.
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.c_str(), text.Length(), nullptr, 0, "?", nullptr);
    TString<char> result(needed, 0);
    BOOL usedDefault = FALSE;
    if (needed > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), text.Length(), result.std().data(), needed, "?",
                            &usedDefault);
    if (lossy)
        *lossy = usedDefault != FALSE;
    return result;
}

TString<char> ToNarrow(const TString<unsigned short>& text)
{
    return ToNarrow(text, nullptr);
}

std::string ToUtf8(const TString<unsigned short>& text)
{
    if (text.IsEmpty())
        return {};
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), text.Length(), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), text.Length(), result.data(), needed, nullptr, nullptr);
    return result;
}

std::string ToUtf8(const TString<char>& text)
{
    return ToUtf8(ToWide(text));
}

TString<unsigned short> WideFromUtf8(std::string_view text, bool* valid)
{
    // Set before the early return, so empty input reports valid and input too long for an int
    // reports invalid with an empty result.
    if (valid)
        *valid = FitsInt(text.size());
    if (text.empty() || !FitsInt(text.size()))
        return {};
    const int count = static_cast<int>(text.size());
    // The strict pass with MB_ERR_INVALID_CHARS only checks validity, since it returns 0 on
    // malformed input; the lenient pass below converts anyway, so the caller gets text with U+FFFD
    // and decides from `valid`.
    if (valid)
        *valid = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), count, nullptr, 0) > 0;
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), count, nullptr, 0);
    TString<unsigned short> result(needed, 0);
    if (needed > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), count, result.std().data(), needed);
    return result;
}

TString<char> NarrowFromUtf8(std::string_view text, bool* valid)
{
    return ToNarrow(WideFromUtf8(text, valid), nullptr);
}
