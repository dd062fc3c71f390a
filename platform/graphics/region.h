#pragma once
// A region: a set of pixels stored as y-banded rectangles. The rectangles are sorted by top, then left;
// rectangles of one band share top and bottom, do not overlap or touch within the band, and two vertically
// adjacent bands never hold the same x intervals (they are coalesced). This canonical form makes equality a
// plain comparison and lets every boolean operation run as one sweep over both operands' bands.
//
// The graphics layer keeps one Region behind every HRGN and clips every primitive to one; the window manager
// uses it directly for update and visible regions.

#include "platform/kernel/win32_types.h"

#include <span>
#include <vector>

namespace kxp {

class Region {
public:
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    explicit Region(const RECT& rect);
    Region(LONG left, LONG top, LONG right, LONG bottom) : Region(RECT{left, top, right, bottom}) {}

    // The union of many rectangles in one sweep (empty ones are ignored), faster than adding them one by one.
    static Region FromRects(std::span<const RECT> rects);
    // Polygon interior sampled at pixel centres; winding = false is the even-odd (alternate) rule.
    static Region FromPolygon(std::span<const POINT> points, bool winding, const RECT* limit = nullptr);
    // Several polygons filled as one path (PolyPolygon).
    static Region FromPolygons(std::span<const POINT> points, std::span<const int> counts, bool winding,
                               const RECT* limit = nullptr);
    // A rectangle with corners rounded by quarter ellipses of ew x eh pixels, sampled at pixel centres;
    // ew and eh as large as the box give an ellipse.
    // `limit`, when given, bounds the work: only the part of the shape inside it is built (drawing code
    // passes its clip box, so that shapes far larger than the surface cost no more than the surface).
    static Region FromRoundRect(const RECT& box, double ew, double eh, const RECT* limit = nullptr);
    // Rows of spans: rows[y - top] holds sorted disjoint [x0, x1) pairs. Used by shape rasterisers.
    static Region FromRows(LONG top, const std::vector<std::vector<std::pair<LONG, LONG>>>& rows);

    bool IsEmpty() const { return rects_.empty(); }
    bool IsRect() const { return rects_.size() == 1; }
    const RECT& Box() const { return box_; }
    std::span<const RECT> Rects() const { return rects_; }
    std::size_t Count() const { return rects_.size(); }

    bool Contains(LONG x, LONG y) const;
    // True when any pixel of the rectangle lies in the region.
    bool Intersects(const RECT& rect) const;

    void SetEmpty();
    void SetRect(const RECT& rect);
    void Offset(LONG dx, LONG dy);

    static Region Combine(const Region& a, const Region& b, Op op);
    Region& operator&=(const Region& other) { return *this = Combine(*this, other, Op::And); }
    Region& operator|=(const Region& other) { return *this = Combine(*this, other, Op::Or); }
    Region& operator^=(const Region& other) { return *this = Combine(*this, other, Op::Xor); }
    Region& operator-=(const Region& other) { return *this = Combine(*this, other, Op::Diff); }
    // Intersection with a rectangle, cheaper than a general combine.
    Region Clipped(const RECT& rect) const;

    friend bool operator==(const Region& a, const Region& b);

    // Builds a region band by band. Bands must be appended top-down with sorted, disjoint intervals;
    // equal adjacent bands are coalesced.
    class Builder {
    public:
        void AddBand(LONG top, LONG bottom, std::span<const std::pair<LONG, LONG>> intervals);
        Region Finish();

    private:
        std::vector<RECT> rects_;
        std::size_t lastBand_ = 0;  // index of the first rectangle of the last band
        bool hasBand_ = false;
    };

private:
    void ComputeBox();

    std::vector<RECT> rects_;
    RECT box_{0, 0, 0, 0};
};

// Rectangle helpers shared by the graphics code.
inline bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT RectIntersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (RectEmpty(r)) return RECT{0, 0, 0, 0};
    return r;
}

}  // namespace kxp
