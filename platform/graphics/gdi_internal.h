#pragma once
// Services of the graphics layer for the rest of the platform (the window manager above all), outside the
// Win32 names.

#include "platform/graphics/gdi.h"
#include "platform/graphics/region.h"
#include "platform/graphics/surface.h"

#include <functional>

namespace kxp {

// A DC that draws into `surface` (not owned: it must outlive the DC) with its device point (0, 0) at
// `origin` on the surface, clipped to `visible` (surface coordinates). Release it with DeleteDC.
HDC CreateSurfaceDC(const Surface& surface, POINT origin, const Region& visible);
// Retargets a surface DC (the window moved, its visible region changed). False for other DCs.
bool SetSurfaceDCTarget(HDC dc, const Surface& surface, POINT origin, const Region& visible);
// Where the DC's device point (0, 0) lies on its surface.
bool GetSurfaceDCOrigin(HDC dc, POINT& origin);
// Puts a DC back to its default state (objects, attributes, origins, no clip region, no saved states),
// as a DC handed out again from a cache must be.
bool ResetDCState(HDC dc);
// The effective clip of a DC in surface coordinates (visible region, surface and clip region); empty on a
// bad handle.
Region GetDCEffectiveClip(HDC dc);

// The 32-bit surface of a bitmap (for a DIB section of fewer than 32 bits, a copy that is current only
// while nothing writes the bits directly). False for a bad handle.
bool GetBitmapSurface(HBITMAP bitmap, Surface& surface);

// The display the screen DCs stand for: GetDeviceCaps reports its size and depth. A depth of 8 makes
// the layer answer as a palette device (NUMCOLORS, RC_PALETTE, PALETTERGB mapped to the default palette).
void SetDisplayInfo(int width, int height, int bitsPixel);

// A subscription to colour changes: its function is called after each SetSysColors (the window manager
// broadcasts WM_SYSCOLORCHANGE from one) until the subscription goes. Any number may exist at once; they
// are called in the order they were made.
class SysColorSubscription {
public:
    SysColorSubscription() = default;
    explicit SysColorSubscription(std::function<void()> onChange);
    ~SysColorSubscription();
    SysColorSubscription(SysColorSubscription&& other) noexcept;
    SysColorSubscription& operator=(SysColorSubscription&& other) noexcept;
    SysColorSubscription(const SysColorSubscription&) = delete;
    SysColorSubscription& operator=(const SysColorSubscription&) = delete;

private:
    unsigned long long id_ = 0;
};

}  // namespace kxp
