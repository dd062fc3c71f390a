#pragma once
// The device context: where drawing goes (a surface with a device origin and a visible region), the
// selected objects, the drawing attributes, the clip region and the stack of saved states.
//
// Coordinates: a logical point becomes a device point through the window and viewport origins (MM_TEXT),
// and a device point becomes a surface point through the device origin. The clip region is kept in device
// coordinates, as the Win32 calls see it; `Clip()` is the effective clip in surface coordinates (visible
// region, surface bounds and clip region intersected), recomputed whenever one of them changes so that
// every primitive clips against one ready region.

#include "platform/graphics/gdi_objects.h"

#include <optional>

namespace kxp::gdi {

struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    UINT textAlign = 0;
    POINT brushOrg{0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    POINT position{0, 0};
    std::optional<Region> clip;  // device coordinates
    HBITMAP bitmap = nullptr;    // in saved states only: the bitmap selected when the state was saved
};

class Dc : public Object {
public:
    explicit Dc(bool memory);
    ~Dc() override;

    bool IsMemory() const { return memory_; }

    // The drawing state; objects in it hold a use each.
    DcState state;
    std::vector<DcState> saved;

    // Target.
    const Surface& Target() const { return surface_; }
    POINT Origin() const { return origin_; }
    Bitmap* SelectedBitmap() const { return bitmap_; }
    HBITMAP SelectedBitmapHandle() const { return bitmapHandle_; }
    void SetBitmap(HBITMAP handle, Bitmap* bitmap);
    void SetTarget(const Surface& surface, POINT origin, const Region& visible);
    const Region& Visible() const { return visible_; }

    // Effective clip in surface coordinates.
    const Region& Clip() const { return clip_; }
    void UpdateClip();

    // Logical to surface translation.
    LONG OffsetX() const { return origin_.x + state.viewportOrg.x - state.windowOrg.x; }
    LONG OffsetY() const { return origin_.y + state.viewportOrg.y - state.windowOrg.y; }
    RECT ToSurface(const RECT& r) const
    {
        return RECT{r.left + OffsetX(), r.top + OffsetY(), r.right + OffsetX(), r.bottom + OffsetY()};
    }
    POINT ToSurface(POINT p) const { return POINT{p.x + OffsetX(), p.y + OffsetY()}; }

    // Whether the target holds only black and white (a monochrome bitmap is selected).
    bool IsMono() const { return bitmap_ && bitmap_->mono; }
    // A colour with palette references resolved through the DC's selected palette.
    COLORREF Resolve(COLORREF color) const;
    // A colour as the target stores it: monochrome targets take black or white by brightness.
    Pixel Realize(COLORREF color) const;

    // Selected objects (never null: a DC always holds a pen, a brush, a font and a palette).
    Pen* CurrentPen() const;
    Brush* CurrentBrush() const;

    static void Use(HGDIOBJ object, int delta);
    static void UseState(const DcState& state, int delta);

private:
    bool memory_;
    Surface surface_;
    POINT origin_{0, 0};
    Region visible_;
    Region clip_;
    Bitmap* bitmap_ = nullptr;
    HBITMAP bitmapHandle_ = nullptr;
};

// Access to a DC for one drawing call. A DIB section of fewer than 32 bits selected into the DC is
// converted to 32 bits before the call and written back after it.
class DrawAccess {
public:
    explicit DrawAccess(HDC handle, bool writes = true);
    ~DrawAccess();
    DrawAccess(const DrawAccess&) = delete;
    DrawAccess& operator=(const DrawAccess&) = delete;

    explicit operator bool() const { return dc_ != nullptr; }
    Dc* operator->() const { return dc_; }
    Dc& operator*() const { return *dc_; }
    Dc* get() const { return dc_; }

private:
    Dc* dc_;
    bool writes_;
};

struct DisplayInfo {
    int width = 1024;
    int height = 768;
    int bitsPixel = 32;
};
DisplayInfo& Display();

}  // namespace kxp::gdi
