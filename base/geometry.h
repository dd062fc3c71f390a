/*
 * Value wrappers over the platform's POINT, SIZE and RECT that add only constructors and constexpr
 * operations and no data of their own. The operators keep sizes and points apart: a point minus a
 * point is a size, and a point plus or minus a size is a point. Rectangles combine through &
 * (intersection) and | (bounding union). Both treat an empty operand as absent and return the null
 * rectangle rather than inverted coordinates. The -ed and By forms return a new rectangle; Offset,
 * Inflate, MoveTo and SetEmpty assign that result to the rectangle itself and return it.
 */
#pragma once
// TPoint, TSize and TRect: the platform's POINT, SIZE and RECT with value operations, so that they pass
// to every platform call unchanged. A TRect's right and bottom are exclusive: {0, 0, 10, 10} is 10 x 10.

#include "platform/kernel/win32_types.h"

#include <algorithm>

class TSize : public SIZE {
public:
    constexpr TSize() : SIZE{0, 0} {}
    constexpr TSize(int cx, int cy) : SIZE{cx, cy} {}
    constexpr TSize(const SIZE& s) : SIZE(s) {}

    friend constexpr bool operator==(const TSize& a, const TSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    constexpr TSize operator+(const TSize& o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr TSize operator-(const TSize& o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr TSize operator-() const { return {-cx, -cy}; }
};

class TPoint : public POINT {
public:
    constexpr TPoint() : POINT{0, 0} {}
    constexpr TPoint(int x, int y) : POINT{x, y} {}
    constexpr TPoint(const POINT& p) : POINT(p) {}

    friend constexpr bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
    constexpr TPoint operator+(const TSize& s) const { return {x + s.cx, y + s.cy}; }
    constexpr TPoint operator-(const TSize& s) const { return {x - s.cx, y - s.cy}; }
    // Two points give the offset between them: {5, 7} - {2, 3} is the size {3, 4}.
    constexpr TSize operator-(const TPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr TPoint operator-() const { return {-x, -y}; }
    constexpr TPoint& operator+=(const TSize& s) { x += s.cx; y += s.cy; return *this; }
    constexpr TPoint& operator-=(const TSize& s) { x -= s.cx; y -= s.cy; return *this; }
    constexpr TPoint OffsetBy(int dx, int dy) const { return {x + dx, y + dy}; }
};

class TRect : public RECT {
public:
    constexpr TRect() : RECT{0, 0, 0, 0} {}
    constexpr TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr TRect(const RECT& r) : RECT(r) {}
    // Corners are taken as given: a bottom-right above or left of the top-left makes an inverted
    // rectangle, which IsEmpty reports and Normalized can flip.
    constexpr TRect(const TPoint& topLeft, const TPoint& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
    // Origin plus extent: {2, 3} with {4, 5} gives {2, 3, 6, 8}.
    constexpr TRect(const TPoint& origin, const TSize& extent)
        : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}

    // Width and Height are negative for inverted rectangles; nothing clamps them.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {left, top}; }
    constexpr TPoint TopRight() const { return {right, top}; }
    constexpr TPoint BottomLeft() const { return {left, bottom}; }
    constexpr TPoint BottomRight() const { return {right, bottom}; }
    // Halves are integer divisions: {0, 0, 5, 5} centres on {2, 2}.
    constexpr TPoint Center() const { return {left + Width() / 2, top + Height() / 2}; }

    // Empty: covers no pixel (includes inverted rectangles). Null: all four coordinates are 0.
    constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
    // {5, 5, 5, 5} is empty but not null; only all-zero coordinates, as TRect() makes, are null.
    constexpr bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open on both axes: {0, 0, 10, 10} holds {9, 9} but not {10, 0}.
    constexpr bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Every pixel of r lies inside this rectangle; an empty r is contained nowhere.
    constexpr bool Contains(const TRect& r) const
    {
        return !r.IsEmpty() && r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    // Rectangles that only share an edge do not touch: {0, 0, 5, 5} and {5, 0, 10, 5} intersect in
    // an empty strip.
    constexpr bool Touches(const TRect& r) const { return !(*this & r).IsEmpty(); }

    // Swaps reversed coordinates: {10, 0, 0, 5} becomes {0, 0, 10, 5}.
    constexpr TRect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    constexpr TRect OffsetBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Moves each edge outward by dx or dy, so the width grows by 2 × dx; negative amounts shrink
    // it.
    constexpr TRect InflatedBy(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    constexpr TRect MovedTo(int x, int y) const { return {x, y, x + Width(), y + Height()}; }
    constexpr TRect& Offset(int dx, int dy) { return *this = OffsetBy(dx, dy); }
    constexpr TRect& Inflate(int dx, int dy) { return *this = InflatedBy(dx, dy); }
    constexpr TRect& MoveTo(int x, int y) { return *this = MovedTo(x, y); }
    constexpr TRect& SetEmpty() { return *this = TRect(); }

    // Intersection; empty rectangles meet nothing and give the null rectangle.
    friend constexpr TRect operator&(const TRect& a, const TRect& b)
    {
        // {0, 0, 10, 10} & {5, 5, 20, 20} takes the larger left and top and the smaller right and
        // bottom, giving {5, 5, 10, 10}.
        const TRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
        return r.IsEmpty() ? TRect() : r;
    }
    // Bounding union; an empty operand adds nothing.
    friend constexpr TRect operator|(const TRect& a, const TRect& b)
    {
        if (a.IsEmpty())
            return b.IsEmpty() ? TRect() : b;
        if (b.IsEmpty())
            return a;
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
    constexpr TRect& operator&=(const TRect& r) { return *this = *this & r; }
    constexpr TRect& operator|=(const TRect& r) { return *this = *this | r; }
    constexpr TRect operator+(const TSize& s) const { return OffsetBy(s.cx, s.cy); }
    constexpr TRect operator-(const TSize& s) const { return OffsetBy(-s.cx, -s.cy); }

    // Compares coordinates, so two different empty rectangles are unequal.
    friend constexpr bool operator==(const TRect& a, const TRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
