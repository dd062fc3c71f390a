// Lines and shapes: MoveToEx, LineTo, Polyline, Polygon, PolyPolygon, Rectangle, RoundRect, Ellipse.
//
// One-pixel lines run Bresenham from the first point and stop before the last, so a polyline touches each
// joint once (an xor pen leaves no holes). Wider pens stamp a round pen along the line; a segment's stamps
// form a convex shape, so each row of it is one interval, and the whole outline is painted once as a region.
// Shapes fill with the brush first and draw the outline after, both through the DC's mix mode.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <map>

using namespace kxp;
using namespace kxp::gdi;

namespace {

// Dash patterns of the styled one-pixel pens, in pixels, alternately drawn and skipped.
std::span<const int> DashPattern(UINT style)
{
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return {};
    }
}

// Calls `plot(i, x, y)` for each pixel of the line from a to b, b excluded; i counts the pixels from a.
// The pixel at step i is computed directly (the error term of the classic stepping after i steps), so
// with `bounds` only the steps whose major coordinate lies inside it are visited: a line far longer than
// the surface costs no more than the surface is wide.
template <class F>
void Bresenham(POINT a, POINT b, const RECT* bounds, F&& plot)
{
    const long long dx = std::llabs((long long)b.x - a.x);
    const long long dy = std::llabs((long long)b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long half = major / 2;
    long long first = 0;
    long long last = major - 1;
    if (bounds) {
        // Steps whose major coordinate falls in [low, high].
        const long long start = xMajor ? a.x : a.y;
        const int step = xMajor ? sx : sy;
        const long long low = xMajor ? bounds->left : bounds->top;
        const long long high = (xMajor ? bounds->right : bounds->bottom) - 1;
        const long long i0 = step > 0 ? low - start : start - high;
        const long long i1 = step > 0 ? high - start : start - low;
        first = std::max(first, i0);
        last = std::min(last, i1);
    }
    for (long long i = first; i <= last; ++i) {
        // After i steps the minor coordinate moved k times: the least k with half - i * minor + k * major >= 0.
        const long long excess = i * minor - half;
        const long long k = excess > 0 ? (excess + major - 1) / major : 0;
        const long long x = xMajor ? a.x + sx * i : a.x + sx * k;
        const long long y = xMajor ? a.y + sy * k : a.y + sy * i;
        plot(i, LONG(x), LONG(y));
    }
}

// Draws pen strokes of one call; keeps the dash phase across segments.
class Stroker {
public:
    Stroker(Dc& dc, const Pen& pen)
        : dc_(dc), pen_(pen), color_(PenPixel(dc, pen)), rop_(Rop2ToRop3(dc.state.rop2)),
          dashes_(DashPattern(pen.style))
    {
    }

    bool Visible() const { return pen_.style != PS_NULL; }

    // One segment in surface coordinates, end point excluded.
    void Segment(POINT a, POINT b)
    {
        if (!Visible()) return;
        if (pen_.width > 1) {
            WideSegment(a, b);
            return;
        }
        const Pixel back = dc_.Realize(dc_.state.bkColor);
        const bool opaqueGaps = dc_.state.bkMode == OPAQUE;
        const RECT& bounds = dc_.Clip().Box();
        Bresenham(a, b, &bounds, [&](long long i, LONG x, LONG y) {
            if (dashes_.empty()) {
                PlotPixel(dc_, x, y, color_, rop_);
                return;
            }
            if (DashOn(dashPosition_ + i)) PlotPixel(dc_, x, y, color_, rop_);
            else if (opaqueGaps) PlotPixel(dc_, x, y, back, rop_);
        });
        // The dash pattern runs on along the path, across joints.
        dashPosition_ += std::max(std::llabs((long long)b.x - a.x), std::llabs((long long)b.y - a.y));
    }

    // Paints what wide segments collected, once, so that overlapping stamps are not mixed twice.
    void Finish()
    {
        if (wide_.IsEmpty()) return;
        FillRegion(dc_, wide_, PatternSource::Solid(color_), rop_);
        wide_.SetEmpty();
    }

private:
    // Whether the pen draws at `position` pixels along the path: the dash pattern's even entries draw.
    bool DashOn(long long position) const
    {
        long long period = 0;
        for (int d : dashes_) period += d;
        long long p = position % period;
        for (std::size_t k = 0; k < dashes_.size(); ++k) {
            if (p < dashes_[k]) return k % 2 == 0;
            p -= dashes_[k];
        }
        return true;
    }

    void WideSegment(POINT a, POINT b)
    {
        const int w = pen_.width;
        const int even = w % 2 == 0 ? 1 : 0;
        const int lo = -(w / 2);
        const int hi = (w - 1) / 2;
        // Row extents of the round pen.
        std::vector<std::pair<int, int>> disc;
        for (int dy = lo; dy <= hi; ++dy) {
            int first = INT_MAX, last = INT_MIN;
            for (int dx = lo; dx <= hi; ++dx) {
                const int ex = 2 * dx + even, ey = 2 * dy + even;
                if (ex * ex + ey * ey <= w * w) {
                    first = std::min(first, dx);
                    last = std::max(last, dx);
                }
            }
            disc.emplace_back(first, last);
        }
        std::map<LONG, std::pair<LONG, LONG>> rows;
        auto stamp = [&](LONG x, LONG y) {
            for (int i = 0; i < int(disc.size()); ++i) {
                if (disc[std::size_t(i)].first > disc[std::size_t(i)].second) continue;
                const LONG ry = y + lo + i;
                const LONG l = x + disc[std::size_t(i)].first;
                const LONG r = x + disc[std::size_t(i)].second + 1;
                auto [it, added] = rows.try_emplace(ry, l, r);
                if (!added) {
                    it->second.first = std::min(it->second.first, l);
                    it->second.second = std::max(it->second.second, r);
                }
            }
        };
        // Stamps reach w pixels around their centre: centres further outside the clip box draw nothing.
        const RECT& clip = dc_.Clip().Box();
        const RECT bounds{clip.left - w, clip.top - w, clip.right + w, clip.bottom + w};
        Bresenham(a, b, &bounds, [&](long long, LONG x, LONG y) { stamp(x, y); });
        if (a.x == b.x && a.y == b.y) stamp(a.x, a.y);
        if (rows.empty()) return;
        Region::Builder builder;
        for (const auto& [y, span] : rows) {
            const std::pair<LONG, LONG> one[] = {span};
            builder.AddBand(y, y + 1, one);
        }
        wide_ |= builder.Finish();
    }

    Dc& dc_;
    const Pen& pen_;
    Pixel color_;
    BYTE rop_;
    std::span<const int> dashes_;
    long long dashPosition_ = 0;
    Region wide_;
};

const Pen* PenOf(const Dc& dc) { return dc.CurrentPen(); }

// Fills a region (surface coordinates) with the current brush through the mix mode.
void FillWithBrush(Dc& dc, const Region& area)
{
    const PatternSource pattern = CurrentBrushPattern(dc);
    if (pattern.IsNull()) return;
    FillRegion(dc, area, pattern, Rop2ToRop3(dc.state.rop2));
}

// Outlines a closed or open path (surface coordinates) with the current pen.
void Outline(Dc& dc, std::span<const POINT> points, bool closed)
{
    const Pen* pen = PenOf(dc);
    if (!pen || points.size() < 2) return;
    Stroker stroker(dc, *pen);
    if (!stroker.Visible()) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) stroker.Segment(points[i], points[i + 1]);
    if (closed) stroker.Segment(points.back(), points.front());
    stroker.Finish();
}

std::vector<POINT> ToSurface(const Dc& dc, const POINT* points, std::size_t count)
{
    std::vector<POINT> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = dc.ToSurface(points[i]);
    return out;
}

// Fill and frame of a rectangle-like shape: the outer shape minus the shape inset by the pen width.
BOOL DrawRounded(HDC handle, int left, int top, int right, int bottom, double ew, double eh)
{
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    RECT box = dc->ToSurface(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    const Pen* pen = PenOf(*dc);
    const bool outline = pen && pen->style != PS_NULL;
    // Without a pen the shape is one pixel smaller on the right and bottom, as the classic GDI fills it.
    if (!outline) {
        box.right -= 1;
        box.bottom -= 1;
    }
    if (RectEmpty(box)) return TRUE;
    const RECT& limit = dc->Clip().Box();
    const Region outer = Region::FromRoundRect(box, ew, eh, &limit);
    if (!outline) {
        FillWithBrush(*dc, outer);
        return TRUE;
    }
    const int w = pen->width;
    const RECT innerBox{box.left + w, box.top + w, box.right - w, box.bottom - w};
    const Region inner = RectEmpty(innerBox) ? Region() : Region::FromRoundRect(innerBox, std::max(0.0, ew - 2 * w), std::max(0.0, eh - 2 * w), &limit);
    FillWithBrush(*dc, inner);
    // Styled one-pixel pens dash the edges of plain rectangles; curved outlines are drawn solid.
    if (pen->style == PS_SOLID || pen->style == PS_INSIDEFRAME || w > 1 || ew > 0 || eh > 0) {
        FillRegion(*dc, Region::Combine(outer, inner, Region::Op::Diff), PatternSource::Solid(PenPixel(*dc, *pen)),
                   Rop2ToRop3(dc->state.rop2));
        return TRUE;
    }
    // A styled one-pixel outline of a plain rectangle runs along its edges.
    const POINT corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
    Outline(*dc, corners, true);
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, POINT* position)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !position) return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    const POINT points[] = {dc->ToSurface(dc->state.position), dc->ToSurface(POINT{x, y})};
    Outline(*dc, points, false);
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    if (!points || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    Outline(*dc, ToSurface(*dc, points, std::size_t(count)), false);
    return TRUE;
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count)
{
    if (!points) return FALSE;
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    std::vector<POINT> path{dc->ToSurface(dc->state.position)};
    for (DWORD i = 0; i < count; ++i) path.push_back(dc->ToSurface(points[i]));
    Outline(*dc, path, false);
    if (count > 0) dc->state.position = points[count - 1];
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    return PolyPolygon(handle, points, &count, 1);
}

BOOL PolyPolygon(HDC handle, const POINT* points, const INT* counts, int polygons)
{
    if (!points || !counts || polygons <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        total += std::size_t(counts[i]);
    }
    DrawAccess dc(handle);
    if (!dc) return FALSE;
    const std::vector<POINT> path = ToSurface(*dc, points, total);
    FillWithBrush(*dc, Region::FromPolygons(path, std::span<const int>(counts, std::size_t(polygons)),
                                            dc->state.polyFillMode == WINDING, &dc->Clip().Box()));
    std::size_t base = 0;
    for (int i = 0; i < polygons; ++i) {
        Outline(*dc, std::span<const POINT>(path.data() + base, std::size_t(counts[i])), true);
        base += std::size_t(counts[i]);
    }
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return DrawRounded(dc, left, top, right, bottom, 0, 0); }

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height)
{
    return DrawRounded(dc, left, top, right, bottom, std::abs(width), std::abs(height));
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawRounded(dc, left, top, right, bottom, std::abs(double(right) - left), std::abs(double(bottom) - top));
}
