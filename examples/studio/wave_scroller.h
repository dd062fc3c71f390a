#pragma once
// TWaveScroller: the scroller bar under the studio's waveform. Its units are samples of the take: the
// scope is the take's length, the page what the view shows at its zoom, a line a tenth of that. Moving
// the bar scrolls the view; dragging the magnifier in the thumb down zooms in (a power of two per 12
// pixels below the bar), up zooms out; clicking the magnifier opens a menu of zoom levels. While the
// thumb moves, a popup text shows the time of the view's start.

#include "controls/scroller_bar.h"

class TWaveView;

class TWaveScroller : public TScrollerBar {
public:
    static constexpr int Height = 16;
    static constexpr int PixelsPerZoomStep = 12;

    TWaveScroller(TWaveView& view, int id);

    // Takes the view's take, zoom and start.
    void Sync();
    // The zoom of a drag that began at `startZoom` and has reached `offset`: doubled per step below the
    // bar, halved per step above it, within 1 .. the view's maximum.
    static int ZoomForOffset(int startZoom, int offset);
    // The magnifier's menu while it is open (null otherwise).
    HMENU ZoomMenu() const { return zoomMenu_; }

    // The magnifier's menu asks its owner, the bar, to enable its items: every level is enabled, the
    // current one checked.
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void CeZoomLevel(TCommandEnabler& enabler);

protected:
    void OnStartThumbTracking() override;
    void OnNewPosition(long long position) override;
    void OnNewPositionAndOffset(long long position, int offset) override;
    void OnMenu(const TRect& screenIcon) override;
    std::string QueryTrackingText(long long position) override;

private:
    TWaveView& view_;
    int dragStartZoom_ = 1;
    HMENU zoomMenu_ = nullptr;
    bool syncing_ = false;  // set while the bar and the view bring each other up to date: no echo
};
