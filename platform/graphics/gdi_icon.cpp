// Icons and cursors as data: made from a mask and a colour bitmap, drawn with the classic AND-then-XOR
// rule, or blended when the colour image carries alpha.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <algorithm>

using namespace kxp;
using namespace kxp::gdi;

namespace kxp::gdi {

// The icon owns its mask and colour bitmaps, which are private copies made at creation, so it
// frees their handles straight from the table. A null colour handle, as a monochrome icon has, is
// skipped.
Icon::~Icon()
{
    if (mask) HandleTable::Instance().Remove(reinterpret_cast<std::uintptr_t>(mask));
    if (color) HandleTable::Instance().Remove(reinterpret_cast<std::uintptr_t>(color));
}

}  // namespace kxp::gdi

namespace {

// A private copy of a bitmap: same size and depth class (monochrome stays monochrome, DIB sections keep
// their alpha byte).
HBITMAP CopyBitmap(HBITMAP source)
{
    Bitmap* b = Get<Bitmap>(source);
    if (!b) return nullptr;
    // Brings the bitmap's surface up to date with its bits first, so the copy shows what the DIB
    // bits currently hold.
    b->Pull();
    // The copy is a plain bitmap: monochrome if the source was, 32 bits otherwise. A DIB section's
    // top pixel byte therefore survives in the copied pixels.
    auto copy = MakeBitmap(b->width, b->height, b->mono);
    if (!copy) return nullptr;
    // Copies row by row through Row(), because the source surface's row stride need not equal its
    // width.
    for (int y = 0; y < b->height; ++y) std::copy_n(b->surface.Row(y), b->width, copy->surface.Row(y));
    return Add<HBITMAP>(std::move(copy));
}

bool HasAlpha(HBITMAP handle)
{
    Bitmap* b = Get<Bitmap>(handle);
    if (!b || b->mono) return false;
    // Any pixel with a non-zero top byte counts as alpha. For example, 0x80FF0000 >> 24 is 0x80,
    // which makes the result true.
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            if (b->surface.Row(y)[x] >> 24) return true;
    return false;
}

// Blits with the monochrome source's 0 bits black and 1 bits white, whatever the DC's colours.
void MonoBlit(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
{
    // A monochrome source maps through the destination's text and background colours, so these are
    // forced for the blit and restored afterwards.
    const COLORREF text = SetTextColor(dest, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dest, RGB(255, 255, 255));
    StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, rop);
    SetTextColor(dest, text);
    SetBkColor(dest, back);
}

// Straight (not premultiplied) per-pixel alpha over the destination, stretched to w x h.
void AlphaDraw(HDC destHandle, int x, int y, int w, int h, HBITMAP colorHandle)
{
    DrawAccess dc(destHandle);
    Bitmap* c = Get<Bitmap>(colorHandle);
    if (!dc || !c || w <= 0 || h <= 0) return;
    const RECT dest = dc->ToSurface(RECT{x, y, x + w, y + h});
    const Region visible = dc->Clip().Clipped(dest);
    // Only pixels inside both the DC's effective clip and the destination rectangle are touched.
    for (const RECT& r : visible.Rects())
        for (LONG yy = r.top; yy < r.bottom; ++yy) {
            // Nearest-neighbour stretch. With h = 64 and a 32-row image, destination row 63 reads
            // source row 63 * 32 / 64 = 31.
            const Pixel* src = c->surface.Row(int((yy - dest.top) * c->height / h));
            Pixel* d = dc->Target().Row(int(yy));
            for (LONG xx = r.left; xx < r.right; ++xx) {
                const Pixel s = src[(xx - dest.left) * c->width / w];
                const unsigned a = s >> 24;
                Pixel out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const unsigned sc = (s >> shift) & 0xFF;
                    const unsigned dcv = (d[xx] >> shift) & 0xFF;
                    // Rounded blend per channel, with shifts 0, 8 and 16 covering blue, green and
                    // red. For a = 128, source 255 and destination 0, this gives (32640 + 127) /
                    // 255 = 128. The result's top byte stays zero.
                    out |= Pixel((sc * a + dcv * (255 - a) + 127) / 255) << shift;
                }
                d[xx] = out;
            }
        }
}

}  // namespace

HICON CreateIconIndirect(ICONINFO* info)
{
    // A mask bitmap is required; the colour bitmap is optional.
    Bitmap* mask = info ? Get<Bitmap>(info->hbmMask) : nullptr;
    if (!mask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Bitmap* color = info->hbmColor ? Get<Bitmap>(info->hbmColor) : nullptr;
    // A colour handle that names no bitmap fails the call.
    if (info->hbmColor && !color) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->isIcon = info->fIcon != FALSE;
    icon->width = color ? color->width : mask->width;
    // Without a colour bitmap, the mask holds the AND mask above the XOR image, so the icon is
    // half its height. A 32 x 64 mask gives a 32 x 32 icon.
    icon->height = color ? color->height : mask->height / 2;
    // Icons take their centre as hotspot and ignore the given one; cursors keep it.
    icon->hotspot = icon->isIcon ? POINT{icon->width / 2, icon->height / 2}
                                 : POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
    // Copies are stored, so the caller still owns, and may delete, the bitmaps it passed in.
    icon->mask = CopyBitmap(info->hbmMask);
    icon->color = color ? CopyBitmap(info->hbmColor) : nullptr;
    return Add<HICON>(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info)
{
    Icon* icon = Get<Icon>(handle);
    if (!icon || !info) return FALSE;
    // The caller owns the bitmaps it gets: fresh copies.
    info->fIcon = icon->isIcon ? TRUE : FALSE;
    info->xHotspot = DWORD(icon->hotspot.x);
    info->yHotspot = DWORD(icon->hotspot.y);
    info->hbmMask = CopyBitmap(icon->mask);
    info->hbmColor = icon->color ? CopyBitmap(icon->color) : nullptr;
    return TRUE;
}

HICON CopyIcon(HICON handle)
{
    Icon* icon = Get<Icon>(handle);
    if (!icon) return nullptr;
    ICONINFO info{};
    // The round trip through GetIconInfo makes copies that CreateIconIndirect copies again, so the
    // intermediate pair is deleted here.
    GetIconInfo(handle, &info);
    HICON copy = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return copy;
}

BOOL DestroyIcon(HICON handle)
{
    // Checking the kind keeps this call from removing other objects. Removal runs the icon's
    // destructor, which frees its bitmaps; DeleteObject refuses icons.
    if (!Get<Icon>(handle)) return FALSE;
    return HandleTable::Instance().Remove(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH flickerFree, UINT flags)
{
    Icon* icon = Get<Icon>(handle);
    if (!icon || !Get<Dc>(dc)) return FALSE;
    // Flags that ask for neither mask nor image draw both.
    if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
    constexpr int DefaultIconSize = 32;  // the system icon size
    // A width of 0 means the system size under DI_DEFAULTSIZE, or else the icon's own width; the
    // height follows the same rule.
    const int w = width ? width : (flags & DI_DEFAULTSIZE) ? DefaultIconSize : icon->width;
    const int h = height ? height : (flags & DI_DEFAULTSIZE) ? DefaultIconSize : icon->height;
    if (flickerFree) {
        const RECT r{x, y, x + w, y + h};
        // The flicker-free brush paints the whole target rectangle before the icon goes over it.
        FillRect(dc, &r, flickerFree);
    }
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, icon->mask);
    const bool image = flags & DI_IMAGE;
    const bool mask = flags & DI_MASK;
    // The alpha path needs both image and mask requested; it blends the colour image and ignores
    // the mask.
    if (icon->color && image && mask && HasAlpha(icon->color)) {
        AlphaDraw(dc, x, y, w, h, icon->color);
    } else {
        // 1. AND the mask (DI_MASK). 2. XOR the image over it (DI_IMAGE; a plain copy without the mask).
        if (mask) MonoBlit(dc, x, y, w, h, mem, 0, 0, icon->width, icon->height, SRCAND);
        if (image) {
            const DWORD rop = mask ? SRCINVERT : SRCCOPY;
            if (icon->color) {
                SelectObject(mem, icon->color);
                StretchBlt(dc, x, y, w, h, mem, 0, 0, icon->width, icon->height, rop);
            } else {
                // A monochrome icon's XOR image is the lower half of its mask bitmap, so the
                // source starts at row icon->height.
                MonoBlit(dc, x, y, w, h, mem, 0, icon->height, icon->width, icon->height, rop);
            }
        }
    }
    // Puts the memory DC's original bitmap back before deleting it, so neither icon bitmap is left
    // selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    return TRUE;
}

// Natural size, no background brush, mask then image.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
