/*
 * Paints a glyph onto a button face pixel by pixel and writes the result back in a single copy. It
 * copies the DC pixels under the glyph area into one 32-bit buffer and the glyph, on a
 * background-coloured field, into another. The chosen look is worked out by comparing and writing
 * DWORD pixels, and the finished buffer goes back to the DC. Etched text is drawn twice, first
 * light and offset, then dark in place.
 */
#include "graphics/ui_face.h"

#include <algorithm>
#include <vector>

namespace {

// 32-bit pixels hold 0x00RRGGBB.
DWORD ToPixel(COLORREF c) { return DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c); }

// A top-down 32-bit copy of part of a DC, its pixels addressed by (x, y).
class TPixels {
public:
    // The DIB stays selected in the memory DC for the object's life, so GDI calls and direct At
    // access reach the same pixels.
    TPixels(int width, int height) : dib_(width, height, 32), dc_(dib_), width_(width) {}
    DWORD& At(int x, int y) { return reinterpret_cast<DWORD*>(dib_.ScanLine(y))[x]; }
    TMemoryDC& DC() { return dc_; }
    int Width() const { return width_; }

private:
    TDib dib_;
    TMemoryDC dc_;
    int width_;
};

}  // namespace

void TUIFace::Paint(TDC& dc, int index, TState state, bool pressed, bool fillFace) const
{
    // A missing cel array or an index out of range paints nothing, not even the face.
    if (!cels_ || index < 0 || index >= cels_->NumCels()) return;
    Paint(dc, cels_->CelOffset(index), state, pressed, fillFace);
}

void TUIFace::Paint(TDC& dc, const TPoint& srcPt, TState state, bool pressed, bool fillFace) const
{
    if (face_.IsEmpty()) return;
    // 1. The face.
    if (fillFace) {
        if (state == Down) {
            const THatch8x8Brush dither(THatch8x8Brush::Hatch11F1, fill_, TColor::Sys3dHilight);
            dc.FillRect(face_, dither);
        } else {
            const TBrush brush(TColor::Sys3dFace);
            dc.FillRect(face_, brush);
        }
    }
    if (!glyph_ || !*glyph_) return;
    // 2. Where the glyph goes: the face's top-left (moved when pressed), limited to the face.
    const TSize glyphSize = cels_ ? cels_->CelSize() : glyph_->Size() - TSize(srcPt.x, srcPt.y);
    const TPoint at = face_.TopLeft() + (pressed ? TSize(1, 1) : TSize(0, 0));
    // For example, face (10,10,40,30) with a 16x16 glyph, pressed, gives at (11,11) and area
    // (11,11,28,28), so w = h = 17.
    const TRect area = TRect(at, glyphSize + TSize(1, 1)) & face_;  // one more for the embossed shadow
    if (area.IsEmpty()) return;
    const int w = area.Width(), h = area.Height();
    // 3. The face under the glyph and the glyph itself, as pixels.
    TPixels out(w, h);
    // The buffer starts as the face already painted, so glyph pixels that are skipped later leave
    // the face showing.
    out.DC().BitBlt(TRect(0, 0, w, h), dc, area.TopLeft(), SRCCOPY);
    TPixels glyph(w, h);
    const DWORD bkgnd = ToPixel(bkgnd_.GetValue());
    // The field is pre-filled with the background colour, so the extra shadow column and row, and
    // anything past the glyph, count as background.
    glyph.DC().FillSolidRect(TRect(0, 0, w, h), bkgnd_);
    {
        TMemoryDC source(*glyph_);
        const TSize part(std::min<int>(w, glyphSize.cx), std::min<int>(h, glyphSize.cy));
        glyph.DC().BitBlt(TRect(TPoint(0, 0), part), source, srcPt, SRCCOPY);
    }
    // 4. The look.
    if (state == Disabled) {
        const DWORD white = ToPixel(RGB(255, 255, 255));
        const DWORD highlight = ToPixel(GetSystemColor(COLOR_3DHILIGHT));
        const DWORD shadow = ToPixel(GetSystemColor(COLOR_3DSHADOW));
        auto inShape = [&](int x, int y) {
            // The top byte is masked off so that only the colour counts when comparing.
            const DWORD p = glyph.At(x, y) & 0xFFFFFF;
            return p != bkgnd && p != white;
        };
        // The highlight copy of the shape goes in first, shifted one pixel right and down. The
        // shadow pass then overwrites it wherever the shape itself lies, so only the lower-right
        // fringe stays light.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x > 0 && y > 0 && inShape(x - 1, y - 1)) out.At(x, y) = highlight;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (inShape(x, y)) out.At(x, y) = shadow;
    } else {
        const DWORD fill = ToPixel(fill_.GetValue());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const DWORD p = glyph.At(x, y) & 0xFFFFFF;
                if (p == bkgnd) continue;
                // Pixels where x + y is even take the fill colour, which makes a checkerboard
                // across the glyph's shape.
                out.At(x, y) = (state == Indeterm && (x + y) % 2 == 0) ? fill : p;
            }
    }
    // 5. Back to the DC in one copy.
    dc.BitBlt(area, out.DC(), TPoint(0, 0), SRCCOPY);
}

void TUIFace::DrawTextEtched(TDC& dc, const TRect& rect, const TString<char>& text, UINT format)
{
    // The text colour and background mode are saved here so they can be restored at the end.
    const TColor oldText = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    TRect r = rect.OffsetBy(1, 1);
    dc.SetTextColor(TColor::Sys3dHilight);
    dc.DrawText(text, r, format);
    r = rect;
    // The shadow pass comes second so that it lies on top of the highlight.
    dc.SetTextColor(TColor::Sys3dShadow);
    dc.DrawText(text, r, format);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}
