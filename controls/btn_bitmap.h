#pragma once
// TBtnBitmap: a button glyph whose background pixels follow the system's button face colour. The bitmap
// remembers which colour its background pixels have now; UpdateFaceColor repaints them when the face
// colour (or the light-face choice) has changed since, through a mask of the old colour.

#include "graphics/bitmap.h"
#include "graphics/color.h"

class TDC;

class TBtnBitmap : public TBitmap {
public:
    // The background of raster operation MaskedBrushRop: the brush where the mask (source) is set, the
    // destination elsewhere.
    static constexpr DWORD MaskedBrushRop = 0x00E20746;

    // Bitmap resource `resId`, whose background pixels have the colour `face` now.
    TBtnBitmap(HINSTANCE module, int resId, const TColor& face, bool light = false);
    TBtnBitmap(HBITMAP handle, const TColor& face, TAutoDelete autoDelete = NoAutoDelete);
    TBtnBitmap(const TBtnBitmap& other);

    // Recolours the background to COLOR_3DLIGHT (light face) or COLOR_BTNFACE when it has another colour.
    void UpdateFaceColor();
    const TColor& GetFaceColor() const { return faceColor_; }
    bool IsLightFace() const { return light_; }

    // Copies `width` x `height` of `src` to `dst`, the pixels of `oldColor` turned into `newColor`.
    // `ditherBrush` asks for the brush of the new colour to be the dithered face brush, used when the
    // new colour is the checked face of a button: a plain colour gives a solid brush either way.
    static void MapColor(TDC& dst, TDC& src, const TColor& newColor, const TColor& oldColor, int width, int height,
                         bool ditherBrush = false);

private:
    TColor faceColor_;
    bool light_ = false;
};
