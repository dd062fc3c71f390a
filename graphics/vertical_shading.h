#pragma once
// Vertical shading (TDC::ShadeRectV): a gradient from c1 at the top of a rectangle to c2 at its bottom,
// painted only where the rectangle meets a clip rectangle.
//
// Two methods: filling rows of a shared 32-bit DIB section and copying them to the device, or the graphics
// layer's GradientFill over the whole rectangle. The DIB method fills from the bottom: the bottom row of the
// rectangle is exactly c2, and each row upward moves toward c1 by (c1 - c2) / height, in floating point,
// truncated per channel (so the top row stops one step short of c1). The gradient fill interpolates in its
// own way; the two pictures differ by rounding. Which method is faster depends on the device, so the first
// call with two colours times ten paints of each and keeps the faster (that call paints with both);
// SetShadeRectVMethod forces one instead (tests, reproducible pictures).
//
// The shared DIB section grows to the largest size requested, up to ShadeDibMaxWidth x ShadeDibMaxHeight;
// larger rectangles are painted in bands, so no request can allocate without bound. It lives for the
// process (or until the gradient-fill method wins the measurement). Process-wide, guarded by a mutex.

#include "graphics/color.h"
#include "base/geometry.h"

class TDC;

enum class EShadeMethod {
    Measure,      // not chosen yet: the next call with two different colours measures both
    DibSection,
    GradientFill,
};

inline constexpr int ShadeDibMaxWidth = 4096;
inline constexpr int ShadeDibMaxHeight = 1024;
inline constexpr int ShadeMeasureRounds = 10;

void SetShadeRectVMethod(EShadeMethod method);
EShadeMethod GetShadeRectVMethod();
// The size of the shared DIB section; 0 x 0 when none is held.
TSize GetShadeDibSize();

// The colour that the DIB method paints on row `row` (counted from the top) of a rectangle `height` rows
// high.
COLORREF ShadeRowColor(COLORREF c1, COLORREF c2, int row, int height);
// The flat colour: one third of the way from the brighter colour toward the darker one.
COLORREF ShadeFlatColor(COLORREF c1, COLORREF c2);

void ShadeVertical(TDC& dc, const TColor& c1, const TColor& c2, const TRect& rect, const TRect& clip, bool flat);
// Each method alone (the measurement and benchmarks use them).
void ShadeVerticalByDib(TDC& dc, COLORREF c1, COLORREF c2, const TRect& rect, const TRect& clip);
void ShadeVerticalByGradient(TDC& dc, COLORREF c1, COLORREF c2, const TRect& rect, const TRect& clip);
