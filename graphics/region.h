/*
 * Wraps a region handle in TGdiObject. The shape constructors create a new region, and the HRGN
 * constructor adopts an existing handle. Every set operator combines into this object's own handle
 * in place, and the rectangle forms first build a temporary region. Copying duplicates the shape
 * into a new handle, while moving passes the handle on.
 */
#pragma once
// TRegion: an owned region handle with the region calls as methods and the set operators.

#include "graphics/gdi_object.h"

class TRegion : public TGdiObject {
public:
    TRegion();  // empty
    explicit TRegion(const TRect& rect);
    TRegion(const POINT* points, int count, int fillMode = ALTERNATE);
    TRegion(const POINT* points, const INT* counts, int polygons, int fillMode = ALTERNATE);
    // The handle is deleted with the object only as autoDelete says, and NoAutoDelete is the
    // default.
    explicit TRegion(HRGN handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(AsGdiObject(handle), autoDelete) {}
    TRegion(const TRegion& other);
    TRegion(TRegion&&) noexcept = default;
    TRegion& operator=(TRegion&&) noexcept = default;
    TRegion& operator=(const TRegion& other);

    // Handle is the base's generic GDI handle, reinterpreted as a region.
    HRGN GetHandle() const { return reinterpret_cast<HRGN>(Handle); }
    operator HRGN() const { return GetHandle(); }

    void SetRectRgn(const TRect& rect) { ::SetRectRgn(GetHandle(), rect.left, rect.top, rect.right, rect.bottom); }
    // The region type (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
    int Combine(HRGN other, int mode) { return ::CombineRgn(GetHandle(), GetHandle(), other, mode); }
    // Moves the region in place by dx and dy and returns the region type, as Combine does.
    int Offset(int dx, int dy) { return ::OffsetRgn(GetHandle(), dx, dy); }
    TRect GetRgnBox() const;
    bool IsEmpty() const;
    bool Contains(const TPoint& point) const { return ::PtInRegion(GetHandle(), point.x, point.y) != FALSE; }
    // True when any part of rect lies in the region, not only when all of it does.
    bool Touches(const TRect& rect) const { return ::RectInRegion(GetHandle(), &rect) != FALSE; }
    // Compares the shapes of the two regions, so two different handles with equal shapes are
    // equal.
    bool operator==(const TRegion& other) const { return ::EqualRgn(GetHandle(), other.GetHandle()) != FALSE; }

    // The operators pass this region as both destination and first source, so the result replaces
    // it; the returned region type is not looked at.
    TRegion& operator|=(const TRegion& other) { Combine(other, RGN_OR); return *this; }
    TRegion& operator&=(const TRegion& other) { Combine(other, RGN_AND); return *this; }
    TRegion& operator^=(const TRegion& other) { Combine(other, RGN_XOR); return *this; }
    TRegion& operator-=(const TRegion& other) { Combine(other, RGN_DIFF); return *this; }
    // Each rectangle form creates and deletes a temporary region for the one combine.
    TRegion& operator|=(const TRect& rect) { return *this |= TRegion(rect); }
    TRegion& operator&=(const TRect& rect) { return *this &= TRegion(rect); }
    TRegion& operator-=(const TRect& rect) { return *this -= TRegion(rect); }
};
