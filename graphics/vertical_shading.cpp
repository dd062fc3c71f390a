#include "graphics/vertical_shading.h"

#include "graphics/dc.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace {

// The shared DIB section with the memory DC it stays selected in.
struct TShadeDib {
    std::unique_ptr<TDib> dib;
    std::unique_ptr<TMemoryDC> dc;
    TSize size;

    void Ensure(int width, int height)
    {
        const TSize wanted(std::min(std::max(width, int(size.cx)), ShadeDibMaxWidth),
                           std::min(std::max(height, int(size.cy)), ShadeDibMaxHeight));
        if (dib && wanted == size) return;
        Release();
        dib = std::make_unique<TDib>(wanted.cx, wanted.cy, 32, nullptr, 0, false);  // bottom-up
        dc = std::make_unique<TMemoryDC>(*dib);
        size = wanted;
    }
    void Release()
    {
        dc.reset();  // deselects the DIB before it is deleted
        dib.reset();
        size = TSize();
    }
};

struct TShadeState {
    std::mutex lock;
    EShadeMethod method = EShadeMethod::Measure;
    TShadeDib dib;
};

TShadeState& State()
{
    static TShadeState state;
    return state;
}

// 16-bit channels, as TRIVERTEX holds them.
long Channel16(BYTE c) { return long(c) << 8; }

TRIVERTEX Vertex(int x, int y, COLORREF c)
{
    return TRIVERTEX{x, y, COLOR16(Channel16(GetRValue(c))), COLOR16(Channel16(GetGValue(c))),
                     COLOR16(Channel16(GetBValue(c))), 0};
}

void PaintDibLocked(TShadeDib& shared, TDC& dc, COLORREF c1, COLORREF c2, const TRect& rect, const TRect& area)
{
    shared.Ensure(area.Width(), area.Height());
    const int bandWidth = int(shared.size.cx), bandHeight = int(shared.size.cy);
    // Bands from the bottom of the visible part upward, each as tall as the DIB (the last one shorter);
    // wider areas take several copies of the same rows side by side.
    for (int bottom = area.bottom; bottom > area.top; bottom -= bandHeight) {
        const int top = std::max(int(area.top), bottom - bandHeight);
        const int rows = bottom - top;
        for (int y = rows - 1; y >= 0; --y) {
            const COLORREF c = ShadeRowColor(c1, c2, top + y - rect.top, rect.Height());
            const DWORD pixel = DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c);
            auto* row = reinterpret_cast<DWORD*>(shared.dib->ScanLine(y));
            std::fill(row, row + std::min(area.Width(), bandWidth), pixel);
        }
        for (int left = area.left; left < area.right; left += bandWidth) {
            const int width = std::min(int(area.right) - left, bandWidth);
            dc.BitBlt(TRect(left, top, left + width, bottom), *shared.dc, TPoint(0, 0), SRCCOPY);
        }
    }
}

void FillSolid(TDC& dc, COLORREF color, const TRect& area)
{
    const TBrush brush(color);
    dc.FillRect(area, brush);
}

}  // namespace

void SetShadeRectVMethod(EShadeMethod method)
{
    std::lock_guard guard(State().lock);
    State().method = method;
    if (method == EShadeMethod::GradientFill) State().dib.Release();
}

EShadeMethod GetShadeRectVMethod()
{
    std::lock_guard guard(State().lock);
    return State().method;
}

TSize GetShadeDibSize()
{
    std::lock_guard guard(State().lock);
    return State().dib.size;
}

COLORREF ShadeRowColor(COLORREF c1, COLORREF c2, int row, int height)
{
    if (height <= 0) return c2;
    const int fromBottom = height - 1 - row;
    auto channel = [&](BYTE top, BYTE bottom) {
        const double step = (double(top) - double(bottom)) / height;
        const double value = double(bottom) + step * fromBottom;
        return BYTE(std::clamp(value, 0.0, 255.0));  // truncated toward zero
    };
    return RGB(channel(GetRValue(c1), GetRValue(c2)), channel(GetGValue(c1), GetGValue(c2)),
               channel(GetBValue(c1), GetBValue(c2)));
}

COLORREF ShadeFlatColor(COLORREF c1, COLORREF c2)
{
    const int sum1 = GetRValue(c1) + GetGValue(c1) + GetBValue(c1);
    const int sum2 = GetRValue(c2) + GetGValue(c2) + GetBValue(c2);
    const bool secondBrighter = sum2 > sum1;
    auto blend = [&](BYTE a, BYTE b) { return BYTE(secondBrighter ? (a + 2 * b) / 3 : (2 * a + b) / 3); };
    return RGB(blend(GetRValue(c1), GetRValue(c2)), blend(GetGValue(c1), GetGValue(c2)),
               blend(GetBValue(c1), GetBValue(c2)));
}

void ShadeVerticalByDib(TDC& dc, COLORREF c1, COLORREF c2, const TRect& rect, const TRect& clip)
{
    const TRect area = rect & clip;
    if (area.IsEmpty()) return;
    std::lock_guard guard(State().lock);
    PaintDibLocked(State().dib, dc, c1, c2, rect, area);
}

void ShadeVerticalByGradient(TDC& dc, COLORREF c1, COLORREF c2, const TRect& rect, const TRect& clip)
{
    const TRect area = rect & clip;
    if (area.IsEmpty()) return;
    // The gradient spans the whole rectangle; the clip keeps the paint to the visible part, as the DIB
    // method does.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(area);
    TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, c1), Vertex(rect.right, rect.bottom, c2)};
    GRADIENT_RECT mesh{0, 1};
    dc.GradientFill(vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
    dc.RestoreDC(saved);
}

void ShadeVertical(TDC& dc, const TColor& c1, const TColor& c2, const TRect& rect, const TRect& clip, bool flat)
{
    // 1. Nothing outside the clip, whatever the method.
    const TRect area = rect & clip;
    if (area.IsEmpty()) return;
    const COLORREF top = c1.GetValue(), bottom = c2.GetValue();
    // 2. Flat look and equal colours: a solid fill.
    if (flat) return FillSolid(dc, ShadeFlatColor(top, bottom), area);
    if (top == bottom) return FillSolid(dc, top, area);
    // 3. The method, measured on the first call with two colours.
    if (GetShadeRectVMethod() == EShadeMethod::Measure) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (int i = 0; i < ShadeMeasureRounds; ++i) ShadeVerticalByDib(dc, top, bottom, rect, clip);
        const auto dibTime = Clock::now() - start;
        const auto middle = Clock::now();
        for (int i = 0; i < ShadeMeasureRounds; ++i) ShadeVerticalByGradient(dc, top, bottom, rect, clip);
        const auto gradientTime = Clock::now() - middle;
        SetShadeRectVMethod(gradientTime > dibTime ? EShadeMethod::DibSection : EShadeMethod::GradientFill);
        return;  // painted by both methods, the gradient fill last
    }
    // 4. The chosen method.
    if (GetShadeRectVMethod() == EShadeMethod::DibSection)
        ShadeVerticalByDib(dc, top, bottom, rect, clip);
    else
        ShadeVerticalByGradient(dc, top, bottom, rect, clip);
}
