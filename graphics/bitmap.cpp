/*
 * Wraps bitmap handles: TBitmap makes, copies and describes device-dependent bitmaps, and TDib
 * makes DIB sections and reaches their pixels and colour tables. Every resource load goes through
 * one replaceable loader function, which by default loads a DIB section. TSelection is the
 * short-lived memory DC that the copy and colour-table calls need, because those platform calls
 * work only on a bitmap selected into a DC. Failures raise TXGdi through TXGdi::Raise, except for
 * the colour-table calls, which report 0 or an empty table instead.
 */
#include "graphics/bitmap.h"

#include "graphics/gdi_exception.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The resource layer's own loading: the bitmap as a DIB section of the resource's format, so that palette
// pictures keep their colour table (the background slots recolour it).
HBITMAP LoadFromResources(HINSTANCE module, int resId)
{
    // MAKEINTRESOURCE carries only a 16-bit number, so ids of 0, negative ids and ids above 0xFFFF
    // return null without reaching the loader call.
    if (resId <= 0 || resId > 0xFFFF) return nullptr;  // resource numbers are 16 bits
    return static_cast<HBITMAP>(::LoadImageA(module, MAKEINTRESOURCEA(WORD(resId)), IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION));
}

TResourceBitmapLoader& Loader()
{
    // A std::function that starts as the platform loader; SetResourceBitmapLoader replaces it.
    static TResourceBitmapLoader loader = LoadFromResources;
    return loader;
}

// A memory DC with one bitmap selected for the length of a colour-table or copy call.
class TSelection {
public:
    explicit TSelection(HBITMAP bitmap) : dc_(::CreateCompatibleDC(nullptr))
    {
        // old_ stays null when the DC could not be made or the bitmap could not be selected, for
        // example while it is selected into another DC, and dc() then reports null.
        if (dc_) old_ = ::SelectObject(dc_, bitmap);
    }
    ~TSelection()
    {
        if (!dc_) return;
        ::SelectObject(dc_, old_);
        ::DeleteDC(dc_);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;
    HDC dc() const { return old_ ? dc_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

void SetResourceBitmapLoader(TResourceBitmapLoader loader)
{
    Loader() = loader ? std::move(loader) : TResourceBitmapLoader(LoadFromResources);
}

HBITMAP LoadResourceBitmap(HINSTANCE module, int resId)
{
    return Loader() ? Loader()(module, resId) : nullptr;
}

// ---- TBitmap -------------------------------------------------------------------------------------------

TBitmap::TBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits)
{
    TakeCreated(AsGdiObject(::CreateBitmap(width, height, planes, bitsPixel, bits)));
}

TBitmap::TBitmap(HDC compatibleWith, int width, int height)
{
    TakeCreated(AsGdiObject(::CreateCompatibleBitmap(compatibleWith, width, height)));
}

TBitmap::TBitmap(HINSTANCE module, int resId)
{
    HBITMAP loaded = LoadResourceBitmap(module, resId);
    if (!loaded) TXGdi::Raise(TXGdi::ResourceLoadFailure);
    TakeCreated(AsGdiObject(loaded));
}

TBitmap::TBitmap(const TBitmap& other) : TGdiObject()
{
    const BITMAP d = other.Description();
    // Monochrome sources stay 1-bit; every other depth is copied into a 32-bit bitmap.
    TakeCreated(AsGdiObject(::CreateBitmap(d.bmWidth, d.bmHeight, 1, d.bmBitsPixel == 1 ? 1 : 32, nullptr)));
    TSelection from(other.GetHandle());
    TSelection to(GetHandle());
    // Both bitmaps must be selected into DCs for the pixel copy; any failure raises with the
    // source's handle.
    if (!from.dc() || !to.dc() || !::BitBlt(to.dc(), 0, 0, d.bmWidth, d.bmHeight, from.dc(), 0, 0, SRCCOPY))
        TXGdi::Raise(TXGdi::GdiFailure, other.Handle);
}

bool TBitmap::GetObject(BITMAP& description) const
{
    return TGdiObject::GetObject(sizeof description, &description) == int(sizeof description);
}

BITMAP TBitmap::Description() const
{
    BITMAP d{};
    if (!GetObject(d)) TXGdi::Raise(TXGdi::GdiFailure, Handle);
    return d;
}

int TBitmap::Width() const { return Description().bmWidth; }
int TBitmap::Height() const { return Description().bmHeight; }
int TBitmap::Planes() const { return Description().bmPlanes; }
int TBitmap::BitsPixel() const { return Description().bmBitsPixel; }

// ---- TDib ----------------------------------------------------------------------------------------------

TDib::TDib(int width, int height, int bitCount, const RGBQUAD* colors, int numColors, bool topDown)
{
    // Only depths of 8 or fewer have a colour table: 4 bits give 16 entries, 8 bits give 256, and
    // 24 or 32 bits give none.
    const int tableSize = bitCount <= 8 ? (1 << bitCount) : 0;
    if (numColors < 0 || numColors > tableSize) TXGdi::Raise(TXGdi::CreationFailure);
    // BITMAPINFO declares one colour entry, so the buffer always holds at least one even without a
    // table.
    std::vector<std::uint8_t> buffer(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::size_t(std::max(tableSize, 1)));
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    // A negative height asks for a top-down DIB, which ScanLine relies on to pick the row order.
    info->bmiHeader.biHeight = topDown ? -height : height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bitCount);
    info->bmiHeader.biCompression = BI_RGB;
    // A biClrUsed of 0 means the full table, 2 to the power of the depth; a smaller count limits
    // the table that NumColors later reports.
    info->bmiHeader.biClrUsed = DWORD(numColors);
    if (colors && numColors > 0) std::memcpy(info->bmiColors, colors, sizeof(RGBQUAD) * std::size_t(numColors));
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) TXGdi::Raise(TXGdi::AllocateFailure);
    TakeCreated(AsGdiObject(section));
}

TDib::TDib(const BITMAPINFO* info, const void* bits)
{
    if (!info || !bits) TXGdi::Raise(TXGdi::InvalidDib);
    void* pixels = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!section) TXGdi::Raise(TXGdi::InvalidDib);
    TakeCreated(AsGdiObject(section));
    // The section has the packed DIB's layout, so its size says how many bytes the caller's pixels hold.
    const DIBSECTION ds = Section();
    std::memcpy(pixels, bits, std::size_t(ds.dsBm.bmWidthBytes) * std::size_t(ds.dsBm.bmHeight));
}

TDib::TDib(HBITMAP section, TAutoDelete autoDelete) : TBitmap(section, autoDelete)
{
    DIBSECTION ds{};
    if (!section || TGdiObject::GetObject(sizeof ds, &ds) != int(sizeof ds) || !ds.dsBm.bmBits) {
        Release();  // not ours to delete when it is not what we were promised
        TXGdi::Raise(TXGdi::InvalidDib, section);
    }
}

DIBSECTION TDib::Section() const
{
    DIBSECTION ds{};
    if (TGdiObject::GetObject(sizeof ds, &ds) != int(sizeof ds)) TXGdi::Raise(TXGdi::InvalidDib, Handle);
    return ds;
}

std::uint8_t* TDib::ScanLine(int y) const
{
    const DIBSECTION ds = Section();
    const int height = ds.dsBm.bmHeight;
    if (y < 0 || y >= height) return nullptr;
    // In a bottom-up DIB the first stored row is the picture's last one; with height 10, y = 0
    // maps to stored row 9. A y outside 0..height-1 gives null.
    const int row = ds.dsBmih.biHeight < 0 ? y : height - 1 - y;
    return static_cast<std::uint8_t*>(ds.dsBm.bmBits) + std::size_t(row) * std::size_t(ds.dsBm.bmWidthBytes);
}

int TDib::NumColors() const
{
    const DIBSECTION ds = Section();
    if (ds.dsBmih.biBitCount > 8) return 0;
    // Example: a 4-bit section with biClrUsed 0 reports 16 colours.
    return ds.dsBmih.biClrUsed ? int(ds.dsBmih.biClrUsed) : 1 << ds.dsBmih.biBitCount;
}

std::vector<RGBQUAD> TDib::GetColors() const
{
    std::vector<RGBQUAD> colors(static_cast<std::size_t>(NumColors()));
    if (colors.empty()) return colors;
    TSelection selection(GetHandle());
    const UINT got = selection.dc() ? ::GetDIBColorTable(selection.dc(), 0, UINT(colors.size()), colors.data()) : 0;
    // The table is trimmed to the entries the platform actually returned, so a failed selection
    // gives an empty table.
    colors.resize(got);
    return colors;
}

int TDib::SetColors(const RGBQUAD* colors, int count)
{
    if (!colors || count <= 0) return 0;
    TSelection selection(GetHandle());
    // The count is passed through unchecked; the platform call returns how many entries it set,
    // and that number is returned.
    return selection.dc() ? int(::SetDIBColorTable(selection.dc(), 0, UINT(count), colors)) : 0;
}

std::vector<std::uint8_t> TDib::GetInfo() const
{
    const DIBSECTION ds = Section();
    const std::vector<RGBQUAD> colors = GetColors();
    std::vector<std::uint8_t> buffer(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * std::max<std::size_t>(colors.size(), 1));
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    info->bmiHeader = ds.dsBmih;
    // The header says how many table entries follow, so the buffer and biClrUsed agree even when
    // the section's own header had 0.
    info->bmiHeader.biClrUsed = DWORD(colors.size());
    if (!colors.empty()) std::memcpy(info->bmiColors, colors.data(), sizeof(RGBQUAD) * colors.size());
    return buffer;
}
