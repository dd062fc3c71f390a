#include "base/system.h"

#include "platform/win32.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

long long Overlap(const TRect& a, const TRect& b)
{
    const TRect i = a & b;
    return static_cast<long long>(i.Width()) * i.Height();
}

// Distance between a rectangle and a screen along both axes (0 when they overlap on that axis).
long long Distance(const TRect& r, const TRect& s)
{
    const long long dx = r.right <= s.left ? s.left - r.right + 1 : r.left >= s.right ? r.left - s.right + 1 : 0;
    const long long dy = r.bottom <= s.top ? s.top - r.bottom + 1 : r.top >= s.bottom ? r.top - s.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// Moves [low, high) into [min, max) along one axis; a span longer than the room starts at min.
int Clamp(int low, int high, int min, int max)
{
    if (high - low > max - min || low < min)
        return min;
    if (high > max)
        return max - (high - low);
    return low;
}

}  // namespace

std::vector<TRect> TSystem::GetScreens()
{
    std::vector<TRect> screens;
    ::EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, RECT* r, LPARAM data) -> BOOL {
        if (r && !TRect(*r).IsEmpty())
            reinterpret_cast<std::vector<TRect>*>(data)->emplace_back(*r);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&screens));
    // Without a monitor to ask (none reported), the primary screen's size stands for one.
    if (screens.empty())
        screens.emplace_back(0, 0, std::max(1, ::GetSystemMetrics(SM_CXSCREEN)), std::max(1, ::GetSystemMetrics(SM_CYSCREEN)));
    return screens;
}

TRect TSystem::GetVirtualScreenRect()
{
    TRect all;
    for (const TRect& s : GetScreens())
        all |= s;
    return all;
}

bool TSystem::MakeVisible(TRect& rect, int margin)
{
    const std::vector<TRect> screens = GetScreens();
    const TRect probe = rect.Normalized();
    const TRect* best = &screens.front();
    long long bestOverlap = -1;
    long long bestDistance = LLONG_MAX;
    for (const TRect& s : screens) {
        const long long overlap = Overlap(probe, s);
        const long long distance = overlap > 0 ? 0 : Distance(probe, s);
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &s;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    // A margin that leaves no room is reduced to what the screen can give.
    const int m = std::max(0, std::min(margin, std::min(best->Width(), best->Height()) / 2));
    const TRect room = best->InflatedBy(-m, -m);
    const TRect moved = probe.MovedTo(Clamp(probe.left, probe.right, room.left, room.right),
                                      Clamp(probe.top, probe.bottom, room.top, room.bottom));
    const bool changed = !(moved == probe);
    rect = moved;
    return changed;
}
