#pragma once
// TUIFace: paints a glyph on the face of a button or gadget in one of the classic looks, and draws etched
// (disabled) text.
//
// The glyph's pixels of the background colour are left out, so the face shows through them. The looks:
//   Normal, Default  the glyph as it is;
//   Down             the same (the face is the checked dither when it is filled);
//   Indeterm         the glyph with every other pixel in the fill colour;
//   Disabled         embossed: the glyph's shape in the 3-D highlight colour one pixel right and down,
//                    then in the 3-D shadow colour in place; pixels of the glyph that are background or
//                    white (already light) take no part in the shape.
// `pressed` moves the glyph one pixel right and down. Everything stays inside the face rectangle.

#include "graphics/cel_array.h"
#include "graphics/dc.h"

class TUIFace {
public:
    enum TState { Normal = 0, Down = 1, Indeterm = 2, Disabled = 3, Default = 4 };

    TUIFace(const TRect& faceRect, const TBitmap& glyph, const TColor& bkgndColor = TColor::Sys3dFace,
            const TColor& fillColor = TColor::SysWindow)
        : face_(faceRect), glyph_(&glyph), bkgnd_(bkgndColor), fill_(fillColor) {}
    TUIFace(const TRect& faceRect, const TCelArray& cels, const TColor& bkgndColor = TColor::Sys3dFace,
            const TColor& fillColor = TColor::SysWindow)
        : face_(faceRect), glyph_(cels.GetBitmap()), cels_(&cels), bkgnd_(bkgndColor), fill_(fillColor) {}

    // Paints the glyph part starting at `srcPt` of the bitmap. With `fillFace` the face is filled first:
    // the checked dither (fill colour and 3-D highlight) in the Down look, the 3-D face colour otherwise.
    void Paint(TDC& dc, const TPoint& srcPt, TState state, bool pressed, bool fillFace = true) const;
    // The same for cel `index` of the cel array the face was made with.
    void Paint(TDC& dc, int index, TState state, bool pressed, bool fillFace = true) const;

    // Text in the disabled look: 3-D highlight one pixel right and down, then 3-D shadow in place, with a
    // transparent background. The DC's text colour and background mode are kept.
    static void DrawTextEtched(TDC& dc, const TRect& rect, const TString<char>& text, UINT format);

private:
    const TRect face_;
    const TBitmap* glyph_;
    const TCelArray* cels_ = nullptr;
    TColor bkgnd_;
    TColor fill_;
};
