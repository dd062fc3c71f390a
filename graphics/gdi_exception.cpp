#include "graphics/gdi_exception.h"

#include <cstdint>
#include <string>

namespace {

struct TGdiText {
    unsigned id;
    const char* text;
};

inline constexpr TGdiText GdiTexts[] = {
    {TXGdi::InvalidDib, "Internal error: Invalid DIB handle %X"},
    {TXGdi::DestroyFailure, "Internal error: GDI object %X destroy failure"},
    {TXGdi::DeleteFailure, "Internal error: GDI object %X delete failure"},
    {TXGdi::FileReadFailure, "Internal error: GDI file read failure"},
    {TXGdi::ResourceLoadFailure, "Internal error: GDI resource load failure"},
    {TXGdi::CreationFailure, "Internal error: GDI creation failure"},
    {TXGdi::AllocateFailure, "Internal error: GDI allocate failure"},
    {TXGdi::GdiFailure, "Internal error: GDI failure"},
};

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
    : AException(MessageText(resId, handle)), resId_(resId)
{
}

TString<char> TXGdi::MessageText(unsigned resId, const void* handle)
{
    std::string text = GdiTexts[std::size(GdiTexts) - 1].text;
    for (const TGdiText& entry : GdiTexts)
        if (entry.id == resId) text = entry.text;
    // The texts are fixed, so the only directive they hold is the one %X; nothing of the caller's is
    // ever used as a format.
    if (const auto at = text.find("%X"); at != std::string::npos)
        text.replace(at, 2, Hex(reinterpret_cast<std::uintptr_t>(handle)));
    return TString<char>(std::move(text));
}

void TXGdi::Raise(unsigned resId, const void* handle)
{
    throw TXGdi(resId, handle);
}
