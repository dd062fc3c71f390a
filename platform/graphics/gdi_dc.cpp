/*
 * Implements device contexts. Each Dc holds a current drawing state, a stack of saved states and a
 * target surface: a selected bitmap for memory DCs, or a window surface with an origin and visible
 * region for surface DCs. Selecting, saving, restoring and resetting states adjust each object's
 * `uses` count, so every handle is counted once for each state or selection that holds it. The
 * effective clip is rebuilt from the visible region, the surface bounds and the state's clip
 * whenever the target or clip inputs change. DrawAccess brackets drawing by pulling the selected
 * bitmap's pixels before and pushing them back after a write.
 */
#include "platform/graphics/gdi_dc.h"

#include "platform/graphics/gdi_internal.h"
#include "platform/kernel/kernel.h"

namespace kxp::gdi {

// A function-local static, built on first use; SetDisplayInfo overwrites it in place, and later
// calls here see the new values.
DisplayInfo& Display()
{
    static DisplayInfo info;
    return info;
}

int GetDisplayDepth() { return Display().bitsPixel; }

namespace {

// Only the four stock objects are set here; every other field, including the bitmap slot, keeps
// DcState's own defaults.
DcState DefaultState()
{
    DcState s;
    s.pen = reinterpret_cast<HPEN>(Stock(BLACK_PEN));
    s.brush = reinterpret_cast<HBRUSH>(Stock(WHITE_BRUSH));
    s.font = reinterpret_cast<HFONT>(Stock(SYSTEM_FONT));
    s.palette = reinterpret_cast<HPALETTE>(Stock(DEFAULT_PALETTE));
    return s;
}

}  // namespace

// `memory` marks a compatible DC, the only kind that accepts bitmaps. The +1 counts the stock
// objects of the default state.
Dc::Dc(bool memory) : Object(Kind::DC), state(DefaultState()), memory_(memory)
{
    UseState(state, +1);
}

// Releases the current state and every saved state. SaveDC counts a saved state's bitmap, so those
// holds go here too. SetBitmap(nullptr) then drops the live selection's use and clears its
// selected flag.
Dc::~Dc()
{
    UseState(state, -1);
    for (const DcState& s : saved) UseState(s, -1);
    SetBitmap(nullptr, nullptr);
}

// Handles missing from the table, such as null or deleted ones, are skipped, so counting never
// fails.
void Dc::Use(HGDIOBJ object, int delta)
{
    if (Object* o = HandleTable::Instance().LookupAny(reinterpret_cast<std::uintptr_t>(object))) o->uses += delta;
}

void Dc::UseState(const DcState& s, int delta)
{
    Use(reinterpret_cast<HGDIOBJ>(s.pen), delta);
    Use(reinterpret_cast<HGDIOBJ>(s.brush), delta);
    Use(reinterpret_cast<HGDIOBJ>(s.font), delta);
    Use(reinterpret_cast<HGDIOBJ>(s.palette), delta);
    Use(reinterpret_cast<HGDIOBJ>(s.bitmap), delta);
}

// The old bitmap is released before the new one is recorded, so reselecting a bitmap leaves its
// count unchanged. Stock bitmaps never get the selected flag, so one default bitmap can sit in
// many DCs. Selecting a 64x32 bitmap resets the origin to (0,0) and the visible region to
// {0,0,64,32}.
void Dc::SetBitmap(HBITMAP handle, Bitmap* bitmap)
{
    if (bitmap_) {
        bitmap_->selected = false;
        --bitmap_->uses;
    }
    bitmap_ = bitmap;
    bitmapHandle_ = handle;
    if (!bitmap) return;
    bitmap->selected = !bitmap->stock;
    ++bitmap->uses;
    surface_ = bitmap->surface;
    origin_ = POINT{0, 0};
    visible_.SetRect(RECT{0, 0, bitmap->width, bitmap->height});
    UpdateClip();
}

// Leaves the selected bitmap alone and only retargets drawing, then rebuilds the clip from the new
// inputs.
void Dc::SetTarget(const Surface& surface, POINT origin, const Region& visible)
{
    surface_ = surface;
    origin_ = origin;
    visible_ = visible;
    UpdateClip();
}

// The state clip is in DC coordinates and is shifted by the origin onto the surface. With origin
// (100,50), a clip of {0,0,10,10} becomes {100,50,110,60} before it is intersected.
void Dc::UpdateClip()
{
    clip_ = visible_.Clipped(RECT{0, 0, surface_.width, surface_.height});
    if (state.clip) {
        Region clip = *state.clip;
        clip.Offset(origin_.x, origin_.y);
        clip_ &= clip;
    }
}

COLORREF Dc::Resolve(COLORREF color) const
{
    // A zero high byte means a plain RGB value. Other forms go through the selected palette's
    // entries, or through the default rule when the palette handle does not resolve to a palette.
    if ((color >> 24) == 0) return color & 0xFFFFFF;
    const Palette* palette = static_cast<Palette*>(
        HandleTable::Instance().Lookup(reinterpret_cast<std::uintptr_t>(state.palette), Kind::Palette));
    return palette ? ResolveColor(color, palette->entries) : ResolveColor(color);
}

Pixel Dc::Realize(COLORREF color) const
{
    color = Resolve(color);
    // Components sum to at most 765. RGB(128,128,128) sums to 384 and becomes white, while
    // RGB(127,128,128) sums to 383 and becomes black.
    if (IsMono()) {
        // Monochrome targets keep white for light colours and black for dark ones; the background colour
        // is white by definition of the colour-to-mono rule.
        if (color == Resolve(state.bkColor)) return 0xFFFFFF;
        const int sum = GetRValue(color) + GetGValue(color) + GetBValue(color);
        return sum >= 384 ? 0xFFFFFF : 0;
    }
    // Only surface DCs on a display of 8 bits or fewer snap to the default palette; memory DCs
    // keep the exact colour.
    if (Display().bitsPixel <= 8 && !memory_) color = NearestInDefaultPalette(color);
    return ToPixel(color);
}

// The kind-checked lookup returns null when the selected handle no longer names a live pen.
Pen* Dc::CurrentPen() const { return static_cast<Pen*>(HandleTable::Instance().Lookup(
    reinterpret_cast<std::uintptr_t>(state.pen), Kind::Pen)); }
Brush* Dc::CurrentBrush() const { return static_cast<Brush*>(HandleTable::Instance().Lookup(
    reinterpret_cast<std::uintptr_t>(state.brush), Kind::Brush)); }

// Pulling first lets drawing see the bitmap's current pixels. With no DC or no bitmap, neither
// step runs.
DrawAccess::DrawAccess(HDC handle, bool writes) : dc_(Get<Dc>(handle)), writes_(writes)
{
    if (dc_ && dc_->SelectedBitmap()) dc_->SelectedBitmap()->Pull();
}

// Only writers push, so read-only access leaves the bitmap's stored pixels untouched.
DrawAccess::~DrawAccess()
{
    if (dc_ && writes_ && dc_->SelectedBitmap()) dc_->SelectedBitmap()->Push();
}

}  // namespace kxp::gdi

// ---- Internal API for the window manager ----------------------------------------------------------------------

namespace kxp {

using namespace gdi;

// Built as a surface DC, so SelectObject refuses bitmaps for it.
HDC CreateSurfaceDC(const Surface& surface, POINT origin, const Region& visible)
{
    auto dc = std::make_unique<Dc>(false);
    dc->SetTarget(surface, origin, visible);
    return Add<HDC>(std::move(dc));
}

bool SetSurfaceDCTarget(HDC handle, const Surface& surface, POINT origin, const Region& visible)
{
    Dc* dc = Get<Dc>(handle);
    // Memory DCs are refused here, so their target always stays the selected bitmap.
    if (!dc || dc->IsMemory()) return false;
    dc->SetTarget(surface, origin, visible);
    return true;
}

bool GetSurfaceDCOrigin(HDC handle, POINT& origin)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return false;
    origin = dc->Origin();
    return true;
}

// Drops every counted hold, then installs a freshly counted default state. The selected bitmap is
// kept, because SetBitmap is not called. The clip is rebuilt because the state's clip may have
// changed.
bool ResetDCState(HDC handle)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return false;
    Dc::UseState(dc->state, -1);
    for (const DcState& s : dc->saved) Dc::UseState(s, -1);
    dc->saved.clear();
    dc->state = DefaultState();
    Dc::UseState(dc->state, +1);
    dc->UpdateClip();
    return true;
}

Region GetDCEffectiveClip(HDC handle)
{
    Dc* dc = Get<Dc>(handle);
    // An unknown handle yields an empty region.
    return dc ? dc->Clip() : Region();
}

bool GetBitmapSurface(HBITMAP handle, Surface& surface)
{
    Bitmap* b = Get<Bitmap>(handle);
    if (!b) return false;
    // Pulling first makes the copied surface reflect the bitmap's latest pixels.
    b->Pull();
    surface = b->surface;
    return true;
}

void SetDisplayInfo(int width, int height, int bitsPixel)
{
    Display() = DisplayInfo{width, height, bitsPixel};
}

}  // namespace kxp

// ---- Public calls -------------------------------------------------------------------------------------------

using namespace kxp;
using namespace kxp::gdi;

HDC CreateCompatibleDC(HDC reference)
{
    // The reference must be null or a DC; beyond that check it is not used. The new DC starts with
    // the default bitmap selected.
    if (reference && !Get<Dc>(reference)) return nullptr;
    auto dc = std::make_unique<Dc>(true);
    HBITMAP initial = DefaultBitmap();
    dc->SetBitmap(initial, Get<Bitmap>(initial));
    return Add<HDC>(std::move(dc));
}

BOOL DeleteDC(HDC handle)
{
    // The kind check stops DeleteDC from removing handles of other kinds.
    if (!Get<Dc>(handle)) return FALSE;
    return HandleTable::Instance().Remove(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
}

namespace {

// The new object is counted before the old one is released, so selecting the object already held
// never lowers its count, even briefly.
template <class H>
HGDIOBJ Swap(H& slot, HGDIOBJ object)
{
    HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(slot);
    Dc::Use(object, +1);
    Dc::Use(previous, -1);
    slot = reinterpret_cast<H>(object);
    return previous;
}

}  // namespace

// Palettes and other unlisted kinds fall to the default case; SelectPalette handles palettes.
// Regions go through SelectClipRgn, and its integer result is returned cast to a handle.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return nullptr;
    Object* o = HandleTable::Instance().LookupAny(reinterpret_cast<std::uintptr_t>(object));
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (o->kind) {
    case Kind::Pen: return Swap(dc->state.pen, object);
    case Kind::Brush: return Swap(dc->state.brush, object);
    case Kind::Font: return Swap(dc->state.font, object);
    case Kind::Region: return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(handle, reinterpret_cast<HRGN>(object))));
    case Kind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(o);
        HBITMAP previous = dc->SelectedBitmapHandle();
        // Reselecting the current bitmap succeeds without touching any counts.
        if (previous == reinterpret_cast<HBITMAP>(object)) return object;
        // Only memory DCs take bitmaps, and a bitmap goes into one DC at a time.
        if (!dc->IsMemory() || bitmap->selected) return nullptr;
        dc->SetBitmap(reinterpret_cast<HBITMAP>(object), bitmap);
        return reinterpret_cast<HGDIOBJ>(previous);
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->state.pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->state.brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->state.font);
    case OBJ_PAL: return reinterpret_cast<HGDIOBJ>(dc->state.palette);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->SelectedBitmapHandle());
    default: return nullptr;
    }
}

// The copy records the live bitmap handle and is counted in full, so everything it names stays
// held while it is on the stack. Returns the new depth, starting at 1.
int SaveDC(HDC handle)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    dc->saved.back().bitmap = dc->SelectedBitmapHandle();
    Dc::UseState(dc->saved.back(), +1);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int which)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return FALSE;
    const int count = int(dc->saved.size());
    // A positive value is a 1-based level, and a negative value counts back from the top. With 3
    // saved states, -1 gives index 2 and 2 gives index 1.
    const int index = which < 0 ? count + which : which - 1;  // zero-based entry to restore
    if (which == 0 || index < 0 || index >= count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The moved entry's counts pass to the current state, so only the outgoing current state is
    // released here.
    Dc::UseState(dc->state, -1);
    dc->state = std::move(dc->saved[std::size_t(index)]);
    // The restored state's hold on its bitmap goes; the selection below takes its own.
    const HBITMAP bitmap = dc->state.bitmap;
    Dc::Use(reinterpret_cast<HGDIOBJ>(bitmap), -1);
    dc->state.bitmap = nullptr;
    // Entries above the restored one are released, then the stack is cut to `index`. This removes
    // the restored entry as well: with count 3 and index 1, entry 2 is released and one entry
    // remains.
    for (int i = index + 1; i < count; ++i) Dc::UseState(dc->saved[std::size_t(i)], -1);
    dc->saved.resize(std::size_t(index));
    // The bitmap comes back too, unless another DC has taken it meanwhile.
    if (bitmap && bitmap != dc->SelectedBitmapHandle()) {
        // The lookup is null if the bitmap has been deleted since the save, and then nothing is
        // selected.
        Bitmap* b = Get<Bitmap>(bitmap);
        if (b && !b->selected) dc->SetBitmap(bitmap, b);
    }
    dc->UpdateClip();
    return TRUE;
}

namespace {

// Shared shape of the attribute setters: look up, swap, return the previous value (or `failure`).
template <class T, class F>
T Attribute(HDC handle, T failure, F&& swap)
{
    // A missing DC returns `failure` and leaves every state untouched.
    Dc* dc = Get<Dc>(handle);
    return dc ? swap(*dc) : failure;
}

template <class T>
T Exchange(T& slot, T value)
{
    T previous = slot;
    slot = value;
    return previous;
}

// The member pointer chooses which origin to change. `previous` gets the value before any change,
// and relative mode adds the offset instead of replacing.
BOOL Origin(HDC handle, POINT DcState::*member, LONG x, LONG y, bool relative, POINT* previous)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return FALSE;
    POINT& p = dc->state.*member;
    if (previous) *previous = p;
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL ReadOrigin(HDC handle, POINT DcState::*member, POINT* out)
{
    Dc* dc = Get<Dc>(handle);
    // A null output pointer fails just like a missing DC.
    if (!dc || !out) return FALSE;
    *out = dc->state.*member;
    return TRUE;
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF c)
{
    return Attribute(dc, CLR_INVALID, [&](Dc& d) { return Exchange(d.state.bkColor, c); });
}
COLORREF GetBkColor(HDC dc) { return Attribute(dc, CLR_INVALID, [](Dc& d) { return d.state.bkColor; }); }
COLORREF SetTextColor(HDC dc, COLORREF c)
{
    return Attribute(dc, CLR_INVALID, [&](Dc& d) { return Exchange(d.state.textColor, c); });
}
COLORREF GetTextColor(HDC dc) { return Attribute(dc, CLR_INVALID, [](Dc& d) { return d.state.textColor; }); }
COLORREF SetDCBrushColor(HDC dc, COLORREF c)
{
    return Attribute(dc, CLR_INVALID, [&](Dc& d) { return Exchange(d.state.dcBrushColor, c); });
}
COLORREF GetDCBrushColor(HDC dc) { return Attribute(dc, CLR_INVALID, [](Dc& d) { return d.state.dcBrushColor; }); }
COLORREF SetDCPenColor(HDC dc, COLORREF c)
{
    return Attribute(dc, CLR_INVALID, [&](Dc& d) { return Exchange(d.state.dcPenColor, c); });
}
COLORREF GetDCPenColor(HDC dc) { return Attribute(dc, CLR_INVALID, [](Dc& d) { return d.state.dcPenColor; }); }

int SetBkMode(HDC dc, int mode)
{
    // Out-of-range modes return 0 before any DC lookup, matching the missing-DC result, and no
    // last error is set.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Attribute(dc, 0, [&](Dc& d) { return Exchange(d.state.bkMode, mode); });
}
int GetBkMode(HDC dc) { return Attribute(dc, 0, [](Dc& d) { return d.state.bkMode; }); }
UINT SetTextAlign(HDC dc, UINT align)
{
    // GDI_ERROR, not 0, signals failure, since 0 is a valid alignment.
    return Attribute(dc, UINT(GDI_ERROR), [&](Dc& d) { return Exchange(d.state.textAlign, align); });
}
UINT GetTextAlign(HDC dc) { return Attribute(dc, UINT(GDI_ERROR), [](Dc& d) { return d.state.textAlign; }); }
int SetROP2(HDC dc, int rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return Attribute(dc, 0, [&](Dc& d) { return Exchange(d.state.rop2, rop2); });
}
int GetROP2(HDC dc) { return Attribute(dc, 0, [](Dc& d) { return d.state.rop2; }); }
int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Attribute(dc, 0, [&](Dc& d) { return Exchange(d.state.polyFillMode, mode); });
}
int GetPolyFillMode(HDC dc) { return Attribute(dc, 0, [](Dc& d) { return d.state.polyFillMode; }); }
int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Attribute(dc, 0, [&](Dc& d) { return Exchange(d.state.stretchMode, mode); });
}
int GetStretchBltMode(HDC dc) { return Attribute(dc, 0, [](Dc& d) { return d.state.stretchMode; }); }
// Mode changes still flow through Attribute, so a missing DC also yields 0.
int SetMapMode(HDC dc, int mode)
{
    // Only MM_TEXT is supported: logical units are device pixels.
    if (mode != MM_TEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Attribute(dc, 0, [&](Dc& d) { return Exchange(d.state.mapMode, mode); });
}
int GetMapMode(HDC dc) { return Attribute(dc, 0, [](Dc& d) { return d.state.mapMode; }); }

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) { return Origin(dc, &DcState::brushOrg, x, y, false, previous); }
BOOL GetBrushOrgEx(HDC dc, POINT* out) { return ReadOrigin(dc, &DcState::brushOrg, out); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) { return Origin(dc, &DcState::viewportOrg, x, y, false, previous); }
BOOL GetViewportOrgEx(HDC dc, POINT* out) { return ReadOrigin(dc, &DcState::viewportOrg, out); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) { return Origin(dc, &DcState::viewportOrg, dx, dy, true, previous); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) { return Origin(dc, &DcState::windowOrg, x, y, false, previous); }
BOOL GetWindowOrgEx(HDC dc, POINT* out) { return ReadOrigin(dc, &DcState::windowOrg, out); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous) { return Origin(dc, &DcState::windowOrg, dx, dy, true, previous); }

// Only MM_TEXT exists, so the mapping is a pure translation: device = logical + viewportOrg -
// windowOrg. With window origin (10,0) and viewport origin (0,5), (15,15) maps to (5,20). A count
// of zero or less changes nothing and returns TRUE.
BOOL LPtoDP(HDC handle, POINT* points, int count)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) {
        points[i].x += dc->state.viewportOrg.x - dc->state.windowOrg.x;
        points[i].y += dc->state.viewportOrg.y - dc->state.windowOrg.y;
    }
    return TRUE;
}

// The exact inverse of LPtoDP, so a round trip returns the original points.
BOOL DPtoLP(HDC handle, POINT* points, int count)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc || (count > 0 && !points)) return FALSE;
    for (int i = 0; i < count; ++i) {
        points[i].x -= dc->state.viewportOrg.x - dc->state.windowOrg.x;
        points[i].y -= dc->state.viewportOrg.y - dc->state.windowOrg.y;
    }
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index)
{
    if (!Get<Dc>(handle)) return 0;
    const DisplayInfo& d = Display();
    // Displays of 8 bits or fewer report palette capabilities.
    const bool palette = d.bitsPixel <= 8;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Integer form of pixels × 25.4 / 96. A width of 1024 gives 260096 / 960, truncated to 270.
    case HORZSIZE: return d.width * 254 / 960;   // millimetres at 96 pixels per inch
    case VERTSIZE: return d.height * 254 / 960;
    case HORZRES: return d.width;
    case VERTRES: return d.height;
    case BITSPIXEL: return d.bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return palette ? 20 : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (palette ? RC_PALETTE : 0);
    case ASPECTX: return 36;    // square pixels: the relative width, height and diagonal of one
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return 96;
    case LOGPIXELSY: return 96;
    // At 8 bits this gives 256 entries.
    case SIZEPALETTE: return palette ? 1 << d.bitsPixel : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES: return palette ? 18 : 24;
    default: return 0;
    }
}

COLORREF GetNearestColor(HDC handle, COLORREF color)
{
    Dc* dc = Get<Dc>(handle);
    if (!dc) return CLR_INVALID;
    const COLORREF c = dc->Resolve(color);
    // Realize yields a nonzero pixel only for white, so mono DCs report pure white or pure black.
    if (dc->IsMono()) return dc->Realize(c) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return Display().bitsPixel <= 8 ? NearestInDefaultPalette(c) : c;
}

BOOL GdiFlush() { return TRUE; }

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL)
{
    Dc* dc = Get<Dc>(handle);
    // Fails unless the handle is a real palette. The third argument is ignored.
    if (!dc || !Get<Palette>(palette)) return nullptr;
    return reinterpret_cast<HPALETTE>(Swap(dc->state.palette, reinterpret_cast<HGDIOBJ>(palette)));
}

// Returns 0 entries mapped for any DC and GDI_ERROR for an unknown handle.
UINT RealizePalette(HDC handle)
{
    // Every surface holds 32-bit pixels, so no entries ever need mapping into a hardware palette.
    return Get<Dc>(handle) ? 0 : GDI_ERROR;
}
