#include "graphics/gdi_exception.h"

#include <cstdint>
#include <string>

namespace {

std::string Hex(std::uintptr_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), Digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return out;
}

}  // namespace

TXGdi::TXGdi(unsigned resId, const void* handle)
    : TXTarn(MessageText(resId, handle), resId)
{
}

TString<char> TXGdi::MessageText(unsigned resId, const void* handle)
{
    if (resId < InvalidDib || resId > GdiFailure) resId = GdiFailure;
    std::string text = ResourceIdToString(nullptr, resId).c_str();
    // Only the one %X is filled in; the text is never used as a format, so a translated text with other
    // directives shows them as they stand.
    if (const auto at = text.find("%X"); at != std::string::npos)
        text.replace(at, 2, Hex(reinterpret_cast<std::uintptr_t>(handle)));
    return TString<char>(std::move(text));
}

void TXGdi::Raise(unsigned resId, const void* handle)
{
    throw TXGdi(resId, handle);
}
