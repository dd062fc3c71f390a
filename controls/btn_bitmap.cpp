// TBtnBitmap: the background recoloured through a monochrome mask.

#include "controls/btn_bitmap.h"

#include "graphics/dc.h"

#include <memory>

TBtnBitmap::TBtnBitmap(HINSTANCE module, int resId, const TColor& face, bool light)
    : TBitmap(module, resId), faceColor_(face), light_(light)
{
    UpdateFaceColor();
}

TBtnBitmap::TBtnBitmap(HBITMAP handle, const TColor& face, TAutoDelete autoDelete)
    : TBitmap(handle, autoDelete), faceColor_(face)
{
    UpdateFaceColor();
}

TBtnBitmap::TBtnBitmap(const TBtnBitmap& other) : TBitmap(other), faceColor_(other.faceColor_), light_(other.light_) {}

void TBtnBitmap::UpdateFaceColor()
{
    const TColor target = light_ ? TColor::Sys3dLight : TColor::Sys3dFace;
    if (target.GetValue() == faceColor_.GetValue()) return;
    // The mapping reads a copy and writes the bitmap itself.
    const TBitmap source(*this);
    {
        TMemoryDC from(source);
        TMemoryDC to(*this);
        MapColor(to, from, target, faceColor_, Width(), Height());
    }
    faceColor_ = target;
}

void TBtnBitmap::MapColor(TDC& dst, TDC& src, const TColor& newColor, const TColor& oldColor, int width, int height,
                          bool ditherBrush)
{
    const TRect all(0, 0, width, height);
    // 1. The mask: set where the source has the old colour (the source's background colour).
    TBitmap maskBitmap(width, height, 1, 1);
    TMemoryDC mask(maskBitmap);
    const TColor oldBk = src.SetBkColor(oldColor);
    mask.BitBlt(all, src, TPoint(0, 0));
    src.SetBkColor(oldBk);
    // 2. The source as it is.
    dst.BitBlt(all, src, TPoint(0, 0));
    // 3. The new colour's brush where the mask is set. A monochrome source expands to the destination's
    // background colour for set bits and its text colour for clear ones: white and black keep it a mask.
    const std::unique_ptr<TBrush> brush =
        ditherBrush && newColor.GetValue() == TColor::Sys3dLight.GetValue()
            ? std::make_unique<THatch8x8Brush>(THatch8x8Brush::Hatch11F1, TColor::Sys3dHilight, TColor::Sys3dFace)
            : std::make_unique<TBrush>(newColor);
    const HGDIOBJ oldBrush = ::SelectObject(dst, brush->GetHandle());
    const TColor oldText = dst.SetTextColor(TColor::Black);
    const TColor oldBack = dst.SetBkColor(TColor::White);
    dst.BitBlt(all, mask, TPoint(0, 0), MaskedBrushRop);
    dst.SetBkColor(oldBack);
    dst.SetTextColor(oldText);
    ::SelectObject(dst, oldBrush);
}
