/*
 * Keeps a scroller bar and the wave view in step, in sample units. Sync copies the view's start,
 * length and zoom into the bar, and the bar's callbacks move or zoom the view. The syncing_ flag
 * marks the bar-to-view updates so that the resulting re-sync does not echo back. Thumb drags
 * record the zoom at their start and derive the new zoom from the vertical offset. The magnifier
 * menu is built, tracked and destroyed inside OnMenu, and it is reachable through ZoomMenu only
 * while it is open.
 */
#include "wave_scroller.h"

#include "studio_ids.h"
#include "wave_view.h"

#include "events/response_table.h"

#include <algorithm>

TWaveScroller::TWaveScroller(TWaveView& view, int id) : TWindow(&view, nullptr, nullptr), TScrollerBar(&view, id, true), view_(view)
{
    // Turns on the icons, the magnifier menu and the popup tracking text that OnMenu and
    // QueryTrackingText answer.
    UseDefaultIcons();
    EnableMenu(true);
    EnableTrackingText(true);
}

void TWaveScroller::Sync()
{
    if (syncing_) return;  // the view follows the bar: the bar is up to date
    const double rate = TTake::SampleRate;
    const long long scope = static_cast<long long>(view_.Take().Seconds() * rate);
    // An 8 s take has a scope of 352800 samples; at zoom 4 the page is 88200 samples and a line is
    // 8820.
    const long long page = static_cast<long long>(view_.Take().Seconds() / view_.Zoom() * rate);
    syncing_ = true;
    // The flag stays set while the metrics are applied, so a Sync reached again during the update
    // returns at once.
    SetMetrics(static_cast<long long>(view_.ViewStart() * rate), scope, page, std::max(1LL, page / 10), false);
    syncing_ = false;
}

int TWaveScroller::ZoomForOffset(int startZoom, int offset)
{
    int zoom = startZoom;
    // Whole steps only, towards 0: a few pixels of wobble do not change the zoom.
    for (int steps = offset / PixelsPerZoomStep; steps > 0; --steps) zoom *= 2;
    for (int steps = -offset / PixelsPerZoomStep; steps > 0; --steps) zoom /= 2;
    // Clamped, so halving never drops the zoom below 1 and doubling never goes past MaxZoom.
    return std::clamp(zoom, 1, TWaveView::MaxZoom);
}

// Offsets are measured from this zoom, so the steps of one drag do not compound.
void TWaveScroller::OnStartThumbTracking() { dragStartZoom_ = view_.Zoom(); }

void TWaveScroller::OnNewPosition(long long position)
{
    syncing_ = true;
    // Positions are converted to seconds, so position 44100 starts the view at 1 s.
    view_.SetViewStart(double(position) / TTake::SampleRate);
    syncing_ = false;
}

void TWaveScroller::OnNewPositionAndOffset(long long, int offset)
{
    const int zoom = ZoomForOffset(dragStartZoom_, offset);
    // SetZoom is called only when the whole-step zoom actually changes.
    if (zoom != view_.Zoom()) view_.SetZoom(zoom);  // the view syncs the bar
}

void TWaveScroller::OnMenu(const TRect& screenIcon)
{
    TScrollerBar::OnMenu(screenIcon);
    const HMENU menu = ::CreatePopupMenu();
    // Item i stands for zoom 2^i and carries id CM_SCROLLER_ZOOM_FIRST + i; the current level is
    // checked.
    for (int i = 0, zoom = 1; zoom <= TWaveView::MaxZoom; ++i, zoom *= 2) {
        const std::string text = "Zoom " + std::to_string(zoom) + "x";
        ::AppendMenuA(menu, MF_STRING | (zoom == view_.Zoom() ? MF_CHECKED : 0), CM_SCROLLER_ZOOM_FIRST + UINT(i),
                      text.c_str());
    }
    // The handle is published only for the modal TrackPopupMenu call and cleared right after it
    // returns.
    zoomMenu_ = menu;
    // TPM_RETURNCMD makes the call return the chosen id rather than send a command; it returns 0
    // when the menu is dismissed.
    const UINT chosen = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, screenIcon.left,
                                              screenIcon.bottom, 0, Handle, nullptr));
    zoomMenu_ = nullptr;
    ::DestroyMenu(menu);
    // The id maps back to a power of two, so CM_SCROLLER_ZOOM_FIRST + 3 sets zoom 8.
    if (chosen >= CM_SCROLLER_ZOOM_FIRST) view_.SetZoom(1 << (chosen - CM_SCROLLER_ZOOM_FIRST));
}

bool TWaveScroller::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TWaveScroller;
    // These entries cover the ids CM_SCROLLER_ZOOM_FIRST through CM_SCROLLER_ZOOM_FIRST + 4.
    static constexpr auto table = ResponseTable<T>(
        CommandEnable<CM_SCROLLER_ZOOM_FIRST, &T::CeZoomLevel>,
        CommandEnable<CM_SCROLLER_ZOOM_FIRST + 1, &T::CeZoomLevel>,
        CommandEnable<CM_SCROLLER_ZOOM_FIRST + 2, &T::CeZoomLevel>,
        CommandEnable<CM_SCROLLER_ZOOM_FIRST + 3, &T::CeZoomLevel>,
        CommandEnable<CM_SCROLLER_ZOOM_FIRST + 4, &T::CeZoomLevel>);
    return SearchTables<T, TScrollerBar>(this, table, info, match);
}

void TWaveScroller::CeZoomLevel(TCommandEnabler& enabler)
{
    enabler.Enable(true);
    // An item is checked when its level, 1 shifted left by its offset from the first id, equals
    // the view's zoom.
    enabler.SetCheck(view_.Zoom() == 1 << (enabler.GetId() - CM_SCROLLER_ZOOM_FIRST));
}

std::string TWaveScroller::QueryTrackingText(long long position)
{
    // The popup text shows the sample position as a time in the view's own format.
    return TWaveView::TimeText(double(position) / TTake::SampleRate);
}
