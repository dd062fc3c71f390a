/*
 * Stores an area as a list of rectangles grouped into bands: each band is a contiguous run sharing
 * top and bottom, sorted by x and disjoint, and the bands follow one another from top to bottom.
 * Builder appends bands one at a time and merges a band into the one before it when it starts
 * where that one ends and has identical intervals; Finish then derives the bounding box. Combine
 * walks both operands band by band with BandCursor and merges each pair of x interval lists
 * through CombineIntervals and Apply. The shape constructors rasterise row by row, or slab by
 * slab, into the same Builder, so every result keeps the band layout that Contains, Intersects and
 * Clipped search.
 */
#include "platform/graphics/region.h"

#include <algorithm>
#include <vector>
#include <cmath>
#include <limits>

namespace kxp {

namespace {

using Interval = std::pair<LONG, LONG>;

// Sentinel for an exhausted boundary list in CombineIntervals and the starting extreme in
// ComputeBox.
inline constexpr LONG LongMax = std::numeric_limits<LONG>::max();
inline constexpr LONG LongMin = std::numeric_limits<LONG>::min();

// One band of a canonical rectangle list: [begin, end) index rectangles sharing top and bottom.
struct BandCursor {
    std::span<const RECT> rects;
    std::size_t begin = 0;
    std::size_t end = 0;

    explicit BandCursor(std::span<const RECT> r) : rects(r) { FindEnd(); }
    bool Done() const { return begin >= rects.size(); }
    LONG Top() const { return rects[begin].top; }
    LONG Bottom() const { return rects[begin].bottom; }
    // Top and Bottom index rects[begin], so callers must check Done before using them.
    void Next()
    {
        begin = end;
        FindEnd();
    }
    // The band ends at the first rectangle with a different top; for tops {0, 0, 4}, begin 0 gives
    // end 2.
    void FindEnd()
    {
        end = begin;
        while (end < rects.size() && rects[end].top == rects[begin].top) ++end;
    }
    std::span<const RECT> Band() const { return rects.subspan(begin, end - begin); }
};

bool Apply(Region::Op op, bool a, bool b)
{
    switch (op) {
    case Region::Op::And: return a && b;
    case Region::Op::Or: return a || b;
    case Region::Op::Xor: return a != b;
    case Region::Op::Diff: return a && !b;
    }
    // Reached only for a value outside the four listed operations.
    return false;
}

// Merges the x intervals of two bands (sorted, disjoint) by walking their boundaries in x order.
void CombineIntervals(std::span<const RECT> a, std::span<const RECT> b, Region::Op op, std::vector<Interval>& out)
{
    out.clear();
    // Each rectangle gives two boundaries, its left at an even index and its right at an odd one,
    // so stepping k alternately enters and leaves that side.
    const std::size_t na = a.size() * 2;
    const std::size_t nb = b.size() * 2;
    auto boundary = [](std::span<const RECT> v, std::size_t k) { return (k & 1) ? v[k / 2].right : v[k / 2].left; };
    std::size_t i = 0;
    std::size_t j = 0;
    bool inA = false;
    bool inB = false;
    bool inOut = false;
    LONG start = 0;
    while (i < na || j < nb) {
        // An exhausted list reports LongMax, so the other side's boundaries are always taken
        // first.
        const LONG xa = i < na ? boundary(a, i) : LongMax;
        const LONG xb = j < nb ? boundary(b, j) : LongMax;
        const LONG x = std::min(xa, xb);
        // When both sides have a boundary at the same x, both flags flip in one step, so no
        // zero-width interval is produced.
        if (xa == x) {
            inA = !inA;
            ++i;
        }
        if (xb == x) {
            inB = !inB;
            ++j;
        }
        const bool now = Apply(op, inA, inB);
        if (now != inOut) {
            if (now) {
                start = x;
            } else if (!out.empty() && out.back().second == start) {
                out.back().second = x;  // touching pieces join
            } else {
                out.emplace_back(start, x);
            }
            inOut = now;
        }
    }
}

}  // namespace

Region::Region(const RECT& rect) { SetRect(rect); }

void Region::SetEmpty()
{
    rects_.clear();
    box_ = RECT{0, 0, 0, 0};
}

void Region::SetRect(const RECT& rect)
{
    rects_.clear();
    // An empty input stores no rectangle and a zero box, so an empty rectangle's corners never
    // reach box_.
    if (RectEmpty(rect)) {
        box_ = RECT{0, 0, 0, 0};
        return;
    }
    rects_.push_back(rect);
    box_ = rect;
}

void Region::ComputeBox()
{
    if (rects_.empty()) {
        box_ = RECT{0, 0, 0, 0};
        return;
    }
    // Bands are ordered by top, so the top and bottom come from the first and last rectangles and
    // only left and right need a scan.
    box_ = RECT{LongMax, rects_.front().top, LongMin, rects_.back().bottom};
    for (const RECT& r : rects_) {
        box_.left = std::min(box_.left, r.left);
        box_.right = std::max(box_.right, r.right);
    }
}

void Region::Offset(LONG dx, LONG dy)
{
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    // An empty region keeps its zero box.
    if (!rects_.empty()) {
        box_.left += dx;
        box_.right += dx;
        box_.top += dy;
        box_.bottom += dy;
    }
}

bool Region::Contains(LONG x, LONG y) const
{
    if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return false;
    // First rectangle whose band ends below y; rectangles of one band are contiguous and sorted by x.
    auto it = std::partition_point(rects_.begin(), rects_.end(), [y](const RECT& r) { return r.bottom <= y; });
    for (; it != rects_.end() && it->top <= y; ++it) {
        // Within a band rectangles are sorted by x, so once x falls left of the current rectangle
        // it lies in a gap.
        if (x < it->left) return false;
        if (x < it->right) return true;
    }
    return false;
}

bool Region::Intersects(const RECT& rect) const
{
    // Clipping to the box first lets the band search start at the clipped top.
    const RECT clipped = RectIntersect(rect, box_);
    if (RectEmpty(clipped)) return false;
    auto it = std::partition_point(rects_.begin(), rects_.end(),
                                   [&](const RECT& r) { return r.bottom <= clipped.top; });
    for (; it != rects_.end() && it->top < clipped.bottom; ++it) {
        if (it->right > clipped.left && it->left < clipped.right) return true;
    }
    return false;
}

Region Region::Combine(const Region& a, const Region& b, Op op)
{
    // Quick answers that avoid the sweep.
    if (op == Op::And && (a.IsEmpty() || b.IsEmpty())) return Region();
    // Removing nothing leaves a, and an empty a leaves an empty result.
    if (op == Op::Diff && (a.IsEmpty() || b.IsEmpty())) return a;
    if ((op == Op::Or || op == Op::Xor) && b.IsEmpty()) return a;
    if ((op == Op::Or || op == Op::Xor) && a.IsEmpty()) return b;
    // And with a region that is a single rectangle reduces to clipping the other region.
    if (op == Op::And && b.IsRect()) return a.Clipped(b.box_);
    if (op == Op::And && a.IsRect()) return b.Clipped(a.box_);
    // Disjoint boxes give an empty intersection, and a difference that leaves a unchanged.
    if ((op == Op::And || op == Op::Diff) && RectEmpty(RectIntersect(a.box_, b.box_)))
        return op == Op::And ? Region() : a;

    Builder builder;
    BandCursor ca(a.rects_);
    BandCursor cb(b.rects_);
    std::span<const RECT> ia;
    std::span<const RECT> ib;
    std::vector<Interval> out;
    // The sweep starts at the higher of the two first tops.
    LONG y = std::min(ca.Done() ? LongMax : ca.Top(), cb.Done() ? LongMax : cb.Top());
    while (!ca.Done() || !cb.Done()) {
        // Once a side is exhausted, And can add nothing more, and Diff can add nothing after a
        // ends.
        if (op == Op::And && (ca.Done() || cb.Done())) break;
        if (op == Op::Diff && ca.Done()) break;
        LONG next = LongMax;
        ia = {};
        ib = {};
        if (!ca.Done()) {
            // While y lies above a's current band, a contributes a gap, and the slab ends no later
            // than that band's top.
            if (y < ca.Top()) {
                next = std::min(next, ca.Top());
            } else {
                ia = ca.Band();
                next = std::min(next, ca.Bottom());
            }
        }
        if (!cb.Done()) {
            if (y < cb.Top()) {
                next = std::min(next, cb.Top());
            } else {
                ib = cb.Band();
                next = std::min(next, cb.Bottom());
            }
        }
        // For a band [0,10) in a and [5,15) in b, the slabs are [0,5) with a only, [5,10) with
        // both, and [10,15) with b only; slabs that are gaps on both sides add nothing.
        if (!ia.empty() || !ib.empty()) {
            CombineIntervals(ia, ib, op, out);
            // AddBand re-merges consecutive slabs with equal intervals, so splitting at the other
            // region's edges leaves no extra bands.
            builder.AddBand(y, next, out);
        }
        y = next;
        // A cursor advances only once its band has been fully consumed.
        if (!ca.Done() && ca.Bottom() <= y) ca.Next();
        if (!cb.Done() && cb.Bottom() <= y) cb.Next();
    }
    return builder.Finish();
}

Region Region::Clipped(const RECT& rect) const
{
    const RECT clip = RectIntersect(rect, box_);
    if (RectEmpty(clip)) return Region();
    // A clip that covers the whole box returns the region unchanged.
    if (clip.left <= box_.left && clip.top <= box_.top && clip.right >= box_.right && clip.bottom >= box_.bottom)
        return *this;
    Builder builder;
    std::vector<Interval> band;
    BandCursor c(rects_);
    for (; !c.Done(); c.Next()) {
        if (c.Bottom() <= clip.top) continue;
        // Bands are ordered by top, so the first band below the clip ends the walk.
        if (c.Top() >= clip.bottom) break;
        band.clear();
        for (std::size_t i = c.begin; i < c.end; ++i) {
            const LONG l = std::max(rects_[i].left, clip.left);
            const LONG r = std::min(rects_[i].right, clip.right);
            if (l < r) band.emplace_back(l, r);
        }
        // AddBand drops empty lists, so a band whose rectangles all fall outside the clip's x
        // range disappears.
        builder.AddBand(std::max(c.Top(), clip.top), std::min(c.Bottom(), clip.bottom), band);
    }
    return builder.Finish();
}

bool operator==(const Region& a, const Region& b)
{
    // Only the rectangle lists are compared; the box is derived from them.
    if (a.rects_.size() != b.rects_.size()) return false;
    for (std::size_t i = 0; i < a.rects_.size(); ++i) {
        const RECT& p = a.rects_[i];
        const RECT& q = b.rects_[i];
        if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) return false;
    }
    return true;
}

// Intervals must already be sorted and disjoint; a band [0,1) and a band [1,2) that both hold
// {2,7} become one rectangle {2, 0, 7, 2}.
void Region::Builder::AddBand(LONG top, LONG bottom, std::span<const Interval> intervals)
{
    if (intervals.empty() || bottom <= top) return;
    if (hasBand_) {
        const std::size_t count = rects_.size() - lastBand_;
        // Only a band that starts exactly where the previous one ends, with the same number of
        // intervals, is a merge candidate; any gap keeps the bands separate.
        if (rects_[lastBand_].bottom == top && count == intervals.size()) {
            bool same = true;
            for (std::size_t i = 0; i < count && same; ++i)
                same = rects_[lastBand_ + i].left == intervals[i].first &&
                       rects_[lastBand_ + i].right == intervals[i].second;
            if (same) {
                for (std::size_t i = lastBand_; i < rects_.size(); ++i) rects_[i].bottom = bottom;
                return;
            }
        }
    }
    lastBand_ = rects_.size();
    hasBand_ = true;
    for (const Interval& iv : intervals) rects_.push_back(RECT{iv.first, top, iv.second, bottom});
}

Region Region::Builder::Finish()
{
    Region r;
    // Clearing rects_ after the move and resetting hasBand_ leaves the builder empty, so it can be
    // reused without comparing against stale bands.
    r.rects_ = std::move(rects_);
    r.ComputeBox();
    rects_.clear();
    hasBand_ = false;
    return r;
}

Region Region::FromRows(LONG top, const std::vector<std::vector<std::pair<LONG, LONG>>>& rows)
{
    Builder builder;
    // Row i covers y = top + i, and rows with no intervals add nothing.
    for (std::size_t i = 0; i < rows.size(); ++i) builder.AddBand(top + LONG(i), top + LONG(i) + 1, rows[i]);
    return builder.Finish();
}

Region Region::FromRects(std::span<const RECT> rects)
{
    // 1. Sort the rectangles by top. 2. Walk the slabs between consecutive distinct tops and bottoms,
    // keeping the rectangles that span the current slab. 3. Each slab's intervals, sorted and merged,
    // make one band.
    std::vector<RECT> sorted;
    std::vector<LONG> ys;
    for (const RECT& r : rects) {
        if (RectEmpty(r)) continue;
        sorted.push_back(r);
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    if (sorted.empty()) return Region();
    std::sort(sorted.begin(), sorted.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::sort(ys.begin(), ys.end());
    // The distinct tops and bottoms are the slab edges.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Builder builder;
    std::vector<RECT> active;
    std::vector<Interval> band;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const LONG top = ys[i];
        const LONG bottom = ys[i + 1];
        // Rectangles ending at or above the slab top leave the active set.
        std::erase_if(active, [top](const RECT& r) { return r.bottom <= top; });
        while (next < sorted.size() && sorted[next].top <= top) active.push_back(sorted[next++]);
        if (active.empty()) continue;
        band.clear();
        for (const RECT& r : active) band.emplace_back(r.left, r.right);
        std::sort(band.begin(), band.end());
        std::size_t out = 0;
        for (std::size_t k = 1; k < band.size(); ++k) {
            // Overlapping and touching intervals merge: [0,4), [4,6), [8,9) become [0,6), [8,9).
            if (band[k].first <= band[out].second) band[out].second = std::max(band[out].second, band[k].second);
            else band[++out] = band[k];
        }
        band.resize(out + 1);
        builder.AddBand(top, bottom, band);
    }
    return builder.Finish();
}

Region Region::FromRoundRect(const RECT& box, double ew, double eh, const RECT* limit)
{
    if (RectEmpty(box)) return Region();
    // Only rows inside limit are computed.
    const RECT rows = limit ? RectIntersect(box, *limit) : box;
    if (RectEmpty(rows)) return Region();
    // rx and ry are the corner ellipse radii, capped at half the box's width and height.
    const double rx = std::min(ew, double(box.right) - box.left) / 2;
    const double ry = std::min(eh, double(box.bottom) - box.top) / 2;
    Builder builder;
    for (LONG y = rows.top; y < rows.bottom; ++y) {
        const double py = y + 0.5;
        double inset = 0;
        if (ry > 0 && rx > 0) {
            double dy = 0;
            // dy is how far the row centre reaches into the top or bottom corner zone.
            if (py < box.top + ry) dy = box.top + ry - py;
            else if (py > box.bottom - ry) dy = py - (box.bottom - ry);
            if (dy > 0) {
                const double t = dy / ry;
                // At t >= 1 the row centre lies beyond the ellipse, so the row is empty.
                if (t >= 1) continue;
                // With rx = ry = 4 and a row centre 2 into the corner zone, t = 0.5 and the inset
                // is 4 - 4 * sqrt(0.75), about 0.54.
                inset = rx - rx * std::sqrt(1 - t * t);
            }
        }
        // Pixel x is inside when its centre lies within [left + inset, right - inset].
        const LONG l = std::max(rows.left, LONG(std::ceil(box.left + inset - 0.5)));
        // With right 10 and inset 0, floor(9.5) + 1 is 10, so pixel 9 is the last one included.
        const LONG r = std::min(rows.right, LONG(std::floor(box.right - inset - 0.5)) + 1);
        if (l < r) {
            const Interval span[] = {{l, r}};
            builder.AddBand(y, y + 1, span);
        }
    }
    return builder.Finish();
}

Region Region::FromPolygon(std::span<const POINT> points, bool winding, const RECT* limit)
{
    const int count = int(points.size());
    return FromPolygons(points, std::span<const int>(&count, 1), winding, limit);
}

Region Region::FromPolygons(std::span<const POINT> points, std::span<const int> counts, bool winding,
                            const RECT* limit)
{
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    LONG minY = LongMax;
    LONG maxY = LongMin;
    std::size_t base = 0;
    for (int n : counts) {
        // A negative count, or one that runs past the points, stops the scan; the polygons before
        // it still count.
        if (n < 0 || base + std::size_t(n) > points.size()) break;
        for (int i = 0; i < n; ++i) {
            const POINT& p = points[base + i];
            const POINT& q = points[base + (i + 1) % n];
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            // Horizontal edges are never crossed by a row centre, so they are dropped.
            if (p.y == q.y) continue;
            // dir is +1 for downward edges and -1 for upward ones, which the winding rule sums.
            edges.push_back(Edge{double(p.x), double(p.y), double(q.x), double(q.y), q.y > p.y ? 1 : -1});
        }
        base += std::size_t(n);
    }
    // Without crossing edges, or with zero height, the region is empty.
    if (edges.empty() || minY >= maxY) return Region();
    if (limit) {
        minY = std::max(minY, limit->top);
        maxY = std::min(maxY, limit->bottom);
    }

    Builder builder;
    std::vector<std::pair<double, int>> crossings;
    std::vector<Interval> band;
    for (LONG y = minY; y < maxY; ++y) {
        // Pixel rows are sampled at their centres, so a horizontal edge belongs to the row below it.
        const double yc = y + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            const double lo = std::min(e.y0, e.y1);
            const double hi = std::max(e.y0, e.y1);
            // The half-open test counts a vertex shared by two edges only once.
            if (yc < lo || yc >= hi) continue;
            crossings.emplace_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
        }
        std::sort(crossings.begin(), crossings.end());
        band.clear();
        int wind = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Even-odd counts crossings, while winding sums their directions; for example two
            // same-direction nested outlines stay inside under winding but leave a hole under
            // even-odd.
            wind += winding ? crossings[i].second : 1;
            const bool inside = winding ? wind != 0 : (wind & 1) != 0;
            if (!inside) continue;
            // A pixel is inside when its centre is: x + 0.5 in [xa, xb).
            LONG l = LONG(std::ceil(crossings[i].first - 0.5));
            LONG r = LONG(std::ceil(crossings[i + 1].first - 0.5));
            if (limit) {
                l = std::max(l, limit->left);
                r = std::min(r, limit->right);
            }
            if (l >= r) continue;
            // Spans that overlap or touch are joined, so the band stays sorted and disjoint, as
            // AddBand requires.
            if (!band.empty() && band.back().second >= l)
                band.back().second = std::max(band.back().second, r);
            else
                band.emplace_back(l, r);
        }
        builder.AddBand(y, y + 1, band);
    }
    return builder.Finish();
}

}  // namespace kxp
