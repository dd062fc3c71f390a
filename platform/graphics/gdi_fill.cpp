// Pixels and rectangle fills: SetPixel, GetPixel, FillRect, FrameRect, InvertRect, DrawFocusRect, PatBlt.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

using namespace kxp;
using namespace kxp::gdi;

namespace {

RECT Normalized(int x, int y, int width, int height)
{
    // PatBlt accepts negative extents: the rectangle then runs left or up from (x, y), exclusive of it.
    RECT r{x, y, x + width, y + height};
    if (width < 0) r = RECT{x + width + 1, r.top, x + 1, r.bottom};
    if (height < 0) r = RECT{r.left, y + height + 1, r.right, y + 1};
    return r;
}

}  // namespace

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
    DrawAccess dc(handle);
    if (!dc) return CLR_INVALID;
    const POINT p = dc->ToSurface(POINT{x, y});
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    const Pixel pixel = dc->Realize(color);
    dc->Target().Row(int(p.y))[p.x] = pixel;
    return ToColorRef(pixel);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y)
{
    DrawAccess dc(handle, false);
    if (!dc) return CLR_INVALID;
    const POINT p = dc->ToSurface(POINT{x, y});
    if (!dc->Clip().Contains(p.x, p.y)) return CLR_INVALID;
    return ToColorRef(dc->Target().Row(int(p.y))[p.x] & RgbMask);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop)
{
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    const BYTE rop3 = Rop3Of(rop);
    if (RopUsesSource(rop3)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PatternSource pattern = CurrentBrushPattern(*dc);
    ::kxp::gdi::FillRect(*dc, dc->ToSurface(Normalized(x, y, width, height)), pattern, rop3);
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return 0;
    // A small integer stands for a system colour: COLOR_xxx + 1, as window classes give backgrounds.
    const auto value = reinterpret_cast<std::uintptr_t>(brushHandle);
    if (value > 0 && value <= COLOR_MENUBAR + 1) brushHandle = GetSysColorBrush(int(value) - 1);
    Brush* brush = Get<Brush>(brushHandle);
    if (!brush) return 0;
    ::kxp::gdi::FillRect(*dc, dc->ToSurface(*rect), PatternSource::FromBrush(*dc, brush), 0xF0);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return 0;
    Brush* brush = Get<Brush>(brushHandle);
    if (!brush) return 0;
    const RECT r = dc->ToSurface(*rect);
    if (RectEmpty(r)) return 1;
    const PatternSource pattern = PatternSource::FromBrush(*dc, brush);
    // Four one-pixel bands that do not overlap, so that an xor pattern frames cleanly.
    ::kxp::gdi::FillRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, pattern, 0xF0);
    if (r.bottom - r.top > 1) ::kxp::gdi::FillRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pattern, 0xF0);
    ::kxp::gdi::FillRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pattern, 0xF0);
    if (r.right - r.left > 1) ::kxp::gdi::FillRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pattern, 0xF0);
    return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return FALSE;
    ::kxp::gdi::FillRect(*dc, dc->ToSurface(*rect), PatternSource::Solid(0), 0x55);
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return FALSE;
    const RECT r = dc->ToSurface(*rect);
    if (RectEmpty(r)) return TRUE;
    // A one-pixel frame of alternate pixels, xor-ed so that drawing it twice removes it. The dots form a
    // checkerboard anchored at the device origin, as a halftone brush would, and no pixel is touched twice.
    const POINT origin = dc->Origin();
    auto dot = [&](LONG x, LONG y) {
        if ((((x - origin.x) + (y - origin.y)) & 1) == 0) PlotPixel(*dc, x, y, 0, 0x55);
    };
    for (LONG x = r.left; x < r.right; ++x) dot(x, r.top);
    if (r.bottom - r.top > 1)
        for (LONG x = r.left; x < r.right; ++x) dot(x, r.bottom - 1);
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - r.left > 1) dot(r.right - 1, y);
    }
    return TRUE;
}
