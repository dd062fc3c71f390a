/*
 * Keeps the process-wide background slots, loads each one through LoadResourceBitmap, recolours it
 * for its design grey and paints it tiled. SetBackgroundBitmap fills a slot by passing the loaded
 * bitmap through RecolorForDesignGrey and storing the result with its size.
 * ReloadBackgroundBitmaps repeats that for every filled slot. GetBackgroundBitmap and
 * GetBackgroundDib hand out shared references, so replacing a slot never frees a bitmap that a
 * caller still holds. PaintBitmapBackground either tiles through CopyBitmapOverRect or falls back
 * to a 3-D colour fill.
 */
#include "graphics/background_bitmap.h"

#include "graphics/dc.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// One slot; resId and designGrey are kept so a reload can repeat the load, and tile is the
// recoloured bitmap's size, zero while the slot is empty.
struct TBackgroundSlot {
    int resId = 0;
    int designGrey = 0;
    std::shared_ptr<const TBitmap> bitmap;  // a TDib when recoloured from true colour; shared with callers
    TSize tile;
};

struct TBackgrounds {
    HINSTANCE module = nullptr;
    std::array<TBackgroundSlot, BackgroundBitmapCount> slots;
};

TBackgrounds& Backgrounds()
{
    static TBackgrounds backgrounds;
    return backgrounds;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < BackgroundBitmapCount; }

// The system colour that a design grey stands for; -1 when the grey asks for no recolouring.
int DesignColorIndex(int grey)
{
    switch (grey) {
    case DesignGreyShadow: return COLOR_3DSHADOW;
    case DesignGreyFace: return COLOR_3DFACE;
    case DesignGreyLight: return COLOR_3DLIGHT;
    default: return -1;
    }
}

// The grey is one of 128, 192 or 223 here, never zero. With grey 192 and a system channel of 240,
// a pixel of 96 becomes 120, a pixel of 192 becomes exactly 240, and 255 gives 318, which is
// clamped to 255.
BYTE Rescale(BYTE system, BYTE pixel, int grey) { return BYTE(std::min(255, system * pixel / grey)); }

void RescaleQuad(RGBQUAD& q, COLORREF system, int grey)
{
    q.rgbRed = Rescale(GetRValue(system), q.rgbRed, grey);
    q.rgbGreen = Rescale(GetGValue(system), q.rgbGreen, grey);
    q.rgbBlue = Rescale(GetBValue(system), q.rgbBlue, grey);
}

// Rescales the pixels of a 24- or 32-bit DIB in place, row by row (rows are padded to 4 bytes).
void RescalePixels(TDib& dib, COLORREF system, int grey)
{
    // DIB pixels are stored blue, green, red; in 32-bit pixels the fourth byte is skipped and left
    // as it was.
    const int bytesPerPixel = dib.BitsPixel() / 8;
    const int width = dib.Width(), height = dib.Height();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < width; ++x, p += bytesPerPixel) {
            p[0] = Rescale(GetBValue(system), p[0], grey);
            p[1] = Rescale(GetGValue(system), p[1], grey);
            p[2] = Rescale(GetRValue(system), p[2], grey);
        }
    }
}

std::unique_ptr<TDib> ToTrueColorDib(const TBitmap& bitmap)
{
    // Used for formats that cannot be edited in place, such as device-dependent or 16-bit bitmaps:
    // the picture is drawn into a new 32-bit DIB whose pixels are then rescaled.
    auto dib = std::make_unique<TDib>(bitmap.Width(), bitmap.Height(), 32);
    TMemoryDC from(bitmap);
    TMemoryDC to(*dib);
    to.BitBlt(TRect(0, 0, bitmap.Width(), bitmap.Height()), from, TPoint(0, 0), SRCCOPY);
    return dib;
}

bool IsDibSection(const TBitmap& bitmap)
{
    DIBSECTION ds{};
    // A DIB section fills the whole DIBSECTION and has a pixel pointer; a device-dependent bitmap
    // fills only the BITMAP part, so the size check fails.
    return bitmap.GetObject(sizeof ds, &ds) == int(sizeof ds) && ds.dsBm.bmBits != nullptr;
}

}  // namespace

std::unique_ptr<TBitmap> RecolorForDesignGrey(std::unique_ptr<TBitmap> bitmap, int designGrey)
{
    const int index = DesignColorIndex(designGrey);
    if (!bitmap || index < 0) return bitmap;
    const COLORREF system = GetSystemColor(index);
    // When the system colour still equals the grey the picture was drawn for, every pixel would
    // map to itself.
    if (system == RGB(BYTE(designGrey), BYTE(designGrey), BYTE(designGrey))) return bitmap;

    const int bits = bitmap->BitsPixel();
    if (IsDibSection(*bitmap) && bits <= 8) {
        // A palette picture: rescale its colour table; the pixels keep their indices.
        TDib view(bitmap->GetHandle());
        // The view is made without AutoDelete, so it only borrows the handle that the returned
        // bitmap keeps owning; the result therefore stays a plain TBitmap.
        std::vector<RGBQUAD> colors = view.GetColors();
        for (RGBQUAD& q : colors) RescaleQuad(q, system, designGrey);
        view.SetColors(colors.data(), int(colors.size()));
        return bitmap;
    }
    std::unique_ptr<TDib> dib;
    // A 24- or 32-bit DIB section is edited in place: its handle moves out of the TBitmap into a
    // TDib that deletes it, so no pixels are copied.
    if (IsDibSection(*bitmap) && (bits == 24 || bits == 32))
        dib = std::make_unique<TDib>(reinterpret_cast<HBITMAP>(bitmap->Release()), AutoDelete);
    else
        dib = ToTrueColorDib(*bitmap);
    RescalePixels(*dib, system, designGrey);
    return dib;
}

void SetBackgroundResourceModule(HINSTANCE module) { Backgrounds().module = module; }

bool SetBackgroundBitmap(int resId, int slot, int designGrey, bool force)
{
    if (!ValidSlot(slot)) return false;
    TBackgroundSlot& s = Backgrounds().slots[std::size_t(slot)];
    // Skipped only when not forced and the same resource is already there; a slot whose earlier
    // load failed has no bitmap and is loaded again.
    if (!force && s.resId == resId && (resId == 0 || s.bitmap)) return s.bitmap != nullptr;
    // This drops only the slot's reference; callers still holding the old bitmap keep it alive.
    s.bitmap.reset();
    s.tile = TSize();
    s.resId = resId;
    s.designGrey = designGrey;
    if (resId == 0) return false;
    HBITMAP loaded = LoadResourceBitmap(Backgrounds().module, resId);
    if (!loaded) return false;
    // The TBitmap takes ownership of the loaded handle; after recolouring, the slot may hold a
    // TDib instead.
    s.bitmap = RecolorForDesignGrey(std::make_unique<TBitmap>(loaded, AutoDelete), designGrey);
    s.tile = s.bitmap->Size();
    return true;
}

void ReloadBackgroundBitmaps()
{
    for (int slot = 0; slot < BackgroundBitmapCount; ++slot) {
        const TBackgroundSlot& s = Backgrounds().slots[std::size_t(slot)];
        // The id and grey are passed by value, so they are copied before SetBackgroundBitmap
        // resets the slot they are read from.
        if (s.resId != 0) SetBackgroundBitmap(s.resId, slot, s.designGrey, true);
    }
}

void ClearBackgroundBitmaps()
{
    // Only the slots are emptied; the resource module stays set.
    for (TBackgroundSlot& s : Backgrounds().slots) s = TBackgroundSlot();
}

std::shared_ptr<const TBitmap> GetBackgroundBitmap(int slot, TSize& tileSize)
{
    tileSize = TSize();
    if (!ValidSlot(slot)) return nullptr;
    const TBackgroundSlot& s = Backgrounds().slots[std::size_t(slot)];
    if (s.bitmap) tileSize = s.tile;
    return s.bitmap;
}

std::shared_ptr<const TDib> GetBackgroundDib(int slot, TSize& tileSize)
{
    // Only true-colour pictures that were recoloured are held as TDib objects; palette and
    // unrecoloured pictures give null here, and the tile size is then zeroed as well.
    auto dib = std::dynamic_pointer_cast<const TDib>(GetBackgroundBitmap(slot, tileSize));
    if (!dib) tileSize = TSize();
    return dib;
}

bool PaintBitmapBackground(TDC& dc, int slot, const TRect& rect)
{
    // 1. No background.
    if (!ValidSlot(slot)) return false;
    // 2. A bitmap: tiled.
    TSize tile;
    if (const auto bitmap = GetBackgroundBitmap(slot, tile); bitmap && tile.cx > 0 && tile.cy > 0) {
        CopyBitmapOverRect(dc, *bitmap, tile, rect);
        return true;
    }
    // 3. The plain 3-D colour.
    const TBrush brush(slot == 0 ? TColor::Sys3dShadow : TColor::Sys3dFace);
    // Even after painting this fill, the function returns false, so callers can tell a tiled
    // background from the colour fallback.
    dc.FillRect(rect, brush);
    return false;
}

void CopyBitmapOverRect(TDC& dc, const TBitmap& bitmap, const TSize& tileSize, const TRect& rect)
{
    const int tw = tileSize.cx, th = tileSize.cy;
    if (tw <= 0 || th <= 0 || rect.IsEmpty()) return;
    // Where the logical origin lies on the device: tiles are counted from the device's (0, 0).
    POINT origin{0, 0};
    dc.LPtoDP(&origin);
    // The double modulo keeps the phase in 0..size-1 for negative positions. With tile width 32
    // and position -5, -5 % 32 is -5; adding 32 gives 27, and 27 % 32 stays 27. The long long sum
    // avoids overflow when the origin is added.
    auto phase = [](long long v, int size) { return int(((v % size) + size) % size); };  // never negative
    TMemoryDC source(dc);
    source.SelectObject(bitmap);
    for (int y = rect.top; y < rect.bottom;) {
        const int ty = phase(static_cast<long long>(y) + origin.y, th);
        // Each band ends at the next tile boundary or at the rectangle's bottom. Continuing the
        // example, the first column starts at tile column 27 and is 5 wide, and the next one
        // starts at phase 0.
        const int h = std::min(th - ty, int(rect.bottom) - y);
        for (int x = rect.left; x < rect.right;) {
            const int tx = phase(static_cast<long long>(x) + origin.x, tw);
            const int w = std::min(tw - tx, int(rect.right) - x);
            dc.BitBlt(TRect(x, y, x + w, y + h), source, TPoint(tx, ty), SRCCOPY);
            x += w;
        }
        y += h;
    }
}
