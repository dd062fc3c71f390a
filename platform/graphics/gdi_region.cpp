// Region handles and the clipping calls of the DC.
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstdlib>

using namespace kxp;
using namespace kxp::gdi;

namespace {

// Empty is tested before IsRect, so an empty region reports NULLREGION whatever IsRect says of it;
// otherwise one rectangle gives SIMPLEREGION and anything else COMPLEXREGION.
int Complexity(const Region& r)
{
    if (r.IsEmpty()) return NULLREGION;
    return r.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

// The region is taken by value and moved into a fresh RegionObject, which is then handed to the
// handle table through Add, so the caller's region is never shared with the handle.
HRGN NewRegion(Region region)
{
    auto object = std::make_unique<RegionObject>();
    object->region = std::move(region);
    return Add<HRGN>(std::move(object));
}

// Each pair is sorted on its own: (10, 5, 2, 8) gives {2, 5, 10, 8}, so every region built from it
// has left <= right and top <= bottom.
RECT Ordered(int left, int top, int right, int bottom)
{
    // Windows accepts the corners in any order.
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) { return NewRegion(Region(Ordered(left, top, right, bottom))); }

HRGN CreateRectRgnIndirect(const RECT* r)
{
    if (!r) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

// An ellipse is a rounded rectangle whose corner ellipse is as wide and tall as the whole box: a
// box of 0, 0, 40, 20 becomes FromRoundRect(box, 40, 20).
HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const RECT box = Ordered(left, top, right, bottom);
    return NewRegion(Region::FromRoundRect(box, box.right - box.left, box.bottom - box.top));
}

HRGN CreateEllipticRgnIndirect(const RECT* r)
{
    if (!r) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    // The corner ellipse sizes go through std::abs, so a negative width or height draws the same
    // corners as its positive value.
    return NewRegion(Region::FromRoundRect(Ordered(left, top, right, bottom), std::abs(width), std::abs(height)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // A count of zero is accepted and passes an empty span; WINDING is passed on as true and
    // ALTERNATE as false, and any other fill mode is rejected.
    if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NewRegion(Region::FromPolygon(std::span<const POINT>(points, std::size_t(count)), fillMode == WINDING));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The total is the number of points read from `points`: counts {3, 4} read 7. One negative
    // count rejects the whole call before any region is built.
    std::size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        total += std::size_t(counts[i]);
    }
    return NewRegion(Region::FromPolygons(std::span<const POINT>(points, total),
                                          std::span<const int>(counts, std::size_t(polygons)), fillMode == WINDING));
}

// An unknown handle gives FALSE without setting a last error; the corners are ordered before the
// region becomes that rectangle.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
    RegionObject* r = Get<RegionObject>(handle);
    if (!r) return FALSE;
    r->region.SetRect(Ordered(left, top, right, bottom));
    return TRUE;
}

// For RGN_COPY only src1 is looked up, so src2 may be anything. Missing handles return ERROR
// without a last error; only an unknown mode sets ERROR_INVALID_PARAMETER.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    RegionObject* d = Get<RegionObject>(dest);
    RegionObject* a = Get<RegionObject>(src1);
    if (!d || !a) return ERROR;
    if (mode == RGN_COPY) {
        d->region = a->region;
        return Complexity(d->region);
    }
    RegionObject* b = Get<RegionObject>(src2);
    if (!b) return ERROR;
    Region::Op op;
    switch (mode) {
    case RGN_AND: op = Region::Op::And; break;
    case RGN_OR: op = Region::Op::Or; break;
    case RGN_XOR: op = Region::Op::Xor; break;
    case RGN_DIFF: op = Region::Op::Diff; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
    }
    // Combine builds a new region before the assignment, so dest may be the same handle as src1 or
    // src2.
    d->region = Region::Combine(a->region, b->region, op);
    return Complexity(d->region);
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    RegionObject* r = Get<RegionObject>(handle);
    if (!r) return ERROR;
    r->region.Offset(dx, dy);
    return Complexity(r->region);
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    RegionObject* r = Get<RegionObject>(handle);
    // An invalid handle answers FALSE, the same as a point outside the region.
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect)
{
    RegionObject* r = Get<RegionObject>(handle);
    if (!r || !rect) return FALSE;
    // The rectangle's corners are ordered first, so a rectangle given right-to-left or
    // bottom-to-top is tested as the same area.
    return r->region.Intersects(Ordered(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN handle, RECT* box)
{
    RegionObject* r = Get<RegionObject>(handle);
    if (!r || !box) return ERROR;
    *box = r->region.Box();
    return Complexity(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    RegionObject* ra = Get<RegionObject>(a);
    RegionObject* rb = Get<RegionObject>(b);
    // An invalid handle on either side returns FALSE, which callers cannot tell apart from two
    // regions that differ.
    if (!ra || !rb) return FALSE;
    return ra->region == rb->region ? TRUE : FALSE;
}

namespace {

// A region given in logical coordinates, moved to the surface.
Region ToSurface(const Dc& dc, Region r)
{
    // The region is taken by value, so moving it by the DC's offsets leaves the handle's stored
    // region where it was.
    r.Offset(dc.OffsetX(), dc.OffsetY());
    return r;
}

// With useCurrent the DC's selected brush is used, otherwise the handle's brush. A missing brush
// fails only when the ternary code reads the pattern: InvertRgn's 0x55 does not, so it passes a
// null brush.
BOOL PaintRegion(HDC handle, HRGN region, HBRUSH brushHandle, bool useCurrent, BYTE rop)
{
    DrawAccess dc(handle);
    RegionObject* r = Get<RegionObject>(region);
    if (!dc || !r) return FALSE;
    const Brush* brush = useCurrent ? dc->CurrentBrush() : Get<Brush>(brushHandle);
    if (!brush && RopUsesPattern(rop)) return FALSE;
    FillRegion(*dc, ToSurface(*dc, r->region), PatternSource::FromBrush(*dc, brush), rop);
    return TRUE;
}

}  // namespace

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) { return PaintRegion(dc, region, brush, false, 0xF0); }
BOOL PaintRgn(HDC dc, HRGN region) { return PaintRegion(dc, region, nullptr, true, 0xF0); }
BOOL InvertRgn(HDC dc, HRGN region) { return PaintRegion(dc, region, nullptr, false, 0x55); }

BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brushHandle, int width, int height)
{
    DrawAccess dc(handle);
    RegionObject* r = Get<RegionObject>(region);
    Brush* brush = Get<Brush>(brushHandle);
    if (!dc || !r || !brush || width < 1 || height < 1) return FALSE;
    // The frame is the region minus the region shrunk: the intersection of copies shifted by the frame
    // size in each direction.
    Region inner = r->region;
    // Region shifted by 2 and -2 across and by 1 and -1 down: a 0, 0, 10, 10 square shrinks to 2,
    // 1, 8, 9, and the difference is a ring with sides 2 wide and a top and bottom 1 high.
    for (const POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        Region moved = r->region;
        moved.Offset(shift.x, shift.y);
        inner &= moved;
    }
    FillRegion(*dc, ToSurface(*dc, Region::Combine(r->region, inner, Region::Op::Diff)),
               PatternSource::FromBrush(*dc, brush), 0xF0);
    return TRUE;
}

// ---- Clipping -------------------------------------------------------------------------------------------------

namespace {

Region WholeDevice(const Dc& dc)
{
    // The surface rectangle measured from the DC origin: origin (100, 50) on an 800 x 600 surface
    // gives {-100, -50, 700, 550}.
    return Region(RECT{-dc.Origin().x, -dc.Origin().y, dc.Target().width - dc.Origin().x,
                       dc.Target().height - dc.Origin().y});
}

}  // namespace

int ExtSelectClipRgn(HDC handle, HRGN region, int mode)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return ERROR;
    if (!region) {
        // A null region removes the clip region; only RGN_COPY allows it.
        if (mode != RGN_COPY) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
        dc->state.clip.reset();
    } else {
        RegionObject* r = Get<RegionObject>(region);
        if (!r) return ERROR;
        // The region is in device coordinates; the DC keeps a copy. With no clip region yet, the other
        // operand is the whole device surface.
        Region::Op op;
        switch (mode) {
        // RGN_COPY replaces the stored clip outright and returns here; the result is the
        // complexity of the effective clip that UpdateClip derives, read through Clip(), not of
        // the stored region.
        case RGN_COPY: dc->state.clip = r->region; dc->UpdateClip(); return Complexity(dc->Clip());
        case RGN_AND: op = Region::Op::And; break;
        case RGN_OR: op = Region::Op::Or; break;
        case RGN_XOR: op = Region::Op::Xor; break;
        case RGN_DIFF: op = Region::Op::Diff; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
        }
        const Region current = dc->state.clip ? *dc->state.clip : WholeDevice(*dc);
        dc->state.clip = Region::Combine(current, r->region, op);
    }
    // UpdateClip must run after every change to state.clip, because the fills and queries read
    // dc->Clip() rather than state.clip.
    dc->UpdateClip();
    return Complexity(dc->Clip());
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

namespace {

// Combines the clip region with a logical rectangle.
int ClipRect(HDC handle, int left, int top, int right, int bottom, Region::Op op)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return ERROR;
    RECT r = Ordered(left, top, right, bottom);
    // Logical to device uses only the difference of the origins, with no scaling: viewport x 10
    // and window x 4 shift the rectangle 6 pixels right.
    const LONG dx = dc->state.viewportOrg.x - dc->state.windowOrg.x;
    const LONG dy = dc->state.viewportOrg.y - dc->state.windowOrg.y;
    r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    const Region current = dc->state.clip ? *dc->state.clip : WholeDevice(*dc);
    dc->state.clip = Region::Combine(current, Region(r), op);
    dc->UpdateClip();
    return Complexity(dc->Clip());
}

}  // namespace

int IntersectClipRect(HDC dc, int l, int t, int r, int b) { return ClipRect(dc, l, t, r, b, Region::Op::And); }
int ExcludeClipRect(HDC dc, int l, int t, int r, int b) { return ClipRect(dc, l, t, r, b, Region::Op::Diff); }

int OffsetClipRgn(HDC handle, int dx, int dy)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return ERROR;
    // With no clip region there is nothing to move, yet the effective clip is still recomputed and
    // its complexity returned.
    if (dc->state.clip) dc->state.clip->Offset(dx, dy);
    dc->UpdateClip();
    return Complexity(dc->Clip());
}

int GetClipBox(HDC handle, RECT* box)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !box) return ERROR;
    const RECT& b = dc->Clip().Box();
    // An empty clip reports a zero rectangle and NULLREGION instead of its box.
    if (dc->Clip().IsEmpty()) {
        *box = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // Surface coordinates back to logical ones.
    *box = RECT{b.left - dc->OffsetX(), b.top - dc->OffsetY(), b.right - dc->OffsetX(), b.bottom - dc->OffsetY()};
    return Complexity(dc->Clip());
}

int GetClipRgn(HDC handle, HRGN region)
{
    Dc* dc = Get<Dc>(handle);
    RegionObject* r = Get<RegionObject>(region);
    // The results are -1 for a bad handle, 0 when the DC has no clip region (the given region is
    // left unchanged) and 1 after copying the stored clip, not the effective one, into it.
    if (!dc || !r) return -1;
    if (!dc->state.clip) return 0;
    r->region = *dc->state.clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return FALSE;
    // The logical point is moved by the DC's offsets into surface coordinates, the space the
    // effective clip is kept in.
    return dc->Clip().Contains(x + dc->OffsetX(), y + dc->OffsetY()) ? TRUE : FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || !rect) return FALSE;
    // The rectangle's corners are ordered, then mapped to the surface by the DC, before it is
    // tested against the effective clip.
    return dc->Clip().Intersects(dc->ToSurface(Ordered(rect->left, rect->top, rect->right, rect->bottom))) ? TRUE : FALSE;
}
