/*
 * Creates the region handles for the TRegion constructors and gives copies their own handle. A
 * copy starts from an empty region and has the other region's contents copied into it. The box and
 * emptiness queries read the region's bounding box.
 */
#include "graphics/region.h"

#include "graphics/gdi_exception.h"

TRegion::TRegion() { TakeCreated(AsGdiObject(::CreateRectRgn(0, 0, 0, 0))); }

TRegion::TRegion(const TRect& rect) { TakeCreated(AsGdiObject(::CreateRectRgnIndirect(&rect))); }

TRegion::TRegion(const POINT* points, int count, int fillMode)
{
    TakeCreated(AsGdiObject(::CreatePolygonRgn(points, count, fillMode)));
}

TRegion::TRegion(const POINT* points, const INT* counts, int polygons, int fillMode)
{
    TakeCreated(AsGdiObject(::CreatePolyPolygonRgn(points, counts, polygons, fillMode)));
}

// The delegated constructor makes an empty region first, then RGN_COPY fills it with other's
// shape. A failure raises a GDI failure that names other's handle.
TRegion::TRegion(const TRegion& other) : TRegion()
{
    if (::CombineRgn(GetHandle(), other.GetHandle(), nullptr, RGN_COPY) == ERROR)
        TXGdi::Raise(TXGdi::GdiFailure, other.Handle);
}

TRegion& TRegion::operator=(const TRegion& other)
{
    // The full copy is built before anything is assigned, so a copy that throws leaves this region
    // as it was.
    if (this != &other) *this = TRegion(other);
    return *this;
}

TRect TRegion::GetRgnBox() const
{
    TRect box;
    ::GetRgnBox(GetHandle(), &box);
    return box;
}

bool TRegion::IsEmpty() const
{
    RECT box{};
    // Only an empty region gives NULLREGION here; both ERROR and any non-empty region type give
    // false.
    return ::GetRgnBox(GetHandle(), &box) == NULLREGION;
}
