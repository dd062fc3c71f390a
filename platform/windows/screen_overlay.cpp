// The overlay over the screen: where it shows, the pixels it covers, and the lifts that keep windows from
// drawing into it.

#include "platform/windows/screen_overlay.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/windows/screen_buffer.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace kxp {
namespace {

struct OverlayState {
    const ScreenOverlay* overlay = nullptr;
    RECT bounds{};               // screen coordinates, within the screen
    bool laid = false;           // drawn into the framebuffer, `under` holding what it covers
    std::vector<RECT> drawings;  // screen areas being drawn into
    std::vector<Pixel> under;    // the covered pixels, row by row
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

// Any thread may take a window DC: every use of the state holds this. Recursive, as laying the overlay
// draws through a DC.
std::recursive_mutex& OverlayLock() {
    static std::recursive_mutex lock;
    return lock;
}

int Width(const RECT& r) { return r.right - r.left; }

bool Meets(const RECT& a, const RECT& b) {
    RECT meet{};
    return IntersectRect(&meet, &a, &b) != FALSE;
}

// No drawing in progress touches the overlay's area.
bool Clear(const OverlayState& s) {
    for (const RECT& d : s.drawings)
        if (Meets(d, s.bounds)) return false;
    return true;
}

// Saves what lies under the bounds and draws the overlay there.
void Lay(OverlayState& s) {
    if (s.laid || !s.overlay || IsRectEmpty(&s.bounds)) return;
    const Surface& screen = ScreenBuffer();
    const RECT b = ScreenBounds();
    s.under.resize(std::size_t(Width(s.bounds)) * std::size_t(s.bounds.bottom - s.bounds.top));
    Pixel* out = s.under.data();
    for (LONG y = s.bounds.top; y < s.bounds.bottom; ++y, out += Width(s.bounds)) {
        const Pixel* row = screen.Row(int(y - b.top)) + (s.bounds.left - b.left);
        std::copy(row, row + Width(s.bounds), out);
    }
    Region visible(s.bounds);
    visible.Offset(-b.left, -b.top);
    HDC dc = CreateSurfaceDC(screen, POINT{-b.left, -b.top}, visible);
    if (dc) {
        s.overlay->Draw(dc);
        DeleteDC(dc);
    }
    s.laid = true;
    NotifyPresenter(s.bounds);
}

// Puts back what the overlay covered.
void Lift(OverlayState& s) {
    if (!s.laid) return;
    const Surface& screen = ScreenBuffer();
    const RECT b = ScreenBounds();
    const Pixel* in = s.under.data();
    for (LONG y = s.bounds.top; y < s.bounds.bottom; ++y, in += Width(s.bounds))
        std::copy(in, in + Width(s.bounds), screen.Row(int(y - b.top)) + (s.bounds.left - b.left));
    s.laid = false;
    NotifyPresenter(s.bounds);
}

}  // namespace

void ShowScreenOverlay(const ScreenOverlay* overlay, const RECT& bounds) {
    std::lock_guard lock(OverlayLock());
    OverlayState& s = State();
    Lift(s);
    RECT clipped{};
    const RECT screen = ScreenBounds();
    if (!overlay || !IntersectRect(&clipped, &bounds, &screen)) {
        s.overlay = nullptr;
        s.bounds = RECT{};
        return;
    }
    s.overlay = overlay;
    s.bounds = clipped;
    if (Clear(s)) Lay(s);
}

void HideScreenOverlay() { ShowScreenOverlay(nullptr, RECT{}); }

const ScreenOverlay* ShownScreenOverlay() {
    std::lock_guard lock(OverlayLock());
    return State().overlay;
}

RECT ScreenOverlayBounds() {
    std::lock_guard lock(OverlayLock());
    return State().bounds;
}

bool ScreenOverlayLaid() {
    std::lock_guard lock(OverlayLock());
    return State().laid;
}

void BeginScreenDrawing(const RECT& area) {
    if (IsRectEmpty(&area)) return;
    std::lock_guard lock(OverlayLock());
    OverlayState& s = State();
    s.drawings.push_back(area);
    if (s.laid && Meets(area, s.bounds)) Lift(s);
}

void EndScreenDrawing(const RECT& area) {
    if (IsRectEmpty(&area)) return;
    std::lock_guard lock(OverlayLock());
    OverlayState& s = State();
    const auto it = std::find_if(s.drawings.begin(), s.drawings.end(), [&](const RECT& d) { return EqualRect(&d, &area); });
    if (it == s.drawings.end()) return;
    s.drawings.erase(it);
    if (!s.laid && Clear(s)) Lay(s);
}

void ResetScreenOverlay() {
    const ScreenOverlay* dropped = nullptr;
    {
        std::lock_guard lock(OverlayLock());
        OverlayState& s = State();
        dropped = s.overlay;
        s = OverlayState{};
    }
    if (dropped) const_cast<ScreenOverlay*>(dropped)->Dropped();
}

}  // namespace kxp
