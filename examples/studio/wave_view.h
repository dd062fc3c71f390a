#pragma once
// TWaveView: the studio's client window. It paints the current take as a stereo waveform over a shaded
// background, with a timeline ruler above it (View > Timeline) and a status strip below that shows the
// take, the zoom, the selection and the latest entry of the command journal. It owns the display commands
// (timeline, zoom) and their enablers, and its context menu (a speed menu with glyphs) offers them again.
//
// The mouse: a left-button drag selects a span of the take (a TWaveSelectAction, shown as an inverted
// band), Shift extends the selection, a double click selects all; resting on the waveform shows the time
// under the pointer in a popup text bound to the tracks.

#include "command_journal.h"
#include "selection_bar.h"
#include "take.h"
#include "transport_bar.h"
#include "wave_scroller.h"
#include "wave_speed_menu.h"

#include "core/window.h"

#include <string>
#include <utility>

class TWaveView : public TWindow {
public:
    TWaveView(TWindow* parent, TCommandJournal& journal, TModule* module = nullptr);

    const TTake& Take() const { return take_; }
    void SetTake(TTake take);
    bool TimelineShown() const { return timeline_; }
    int Zoom() const { return zoom_; }

    // The selection in seconds (from <= to); none while from == to.
    bool HasSelection() const { return selTo_ > selFrom_; }
    std::pair<double, double> Selection() const { return {selFrom_, selTo_}; }
    // Selects between two times (in either order, kept within the take); a note records it in the journal.
    void Select(double a, double b, const char* note);
    void SelectAll();
    void ClearSelection();
    // The take's time at a client x, and the text the hover tip shows for it.
    double TimeAt(int x) const;
    static std::string TimeText(double seconds);
    // The tracks' rectangle in client coordinates (between the ruler and the status strip).
    TRect TracksRect() const;
    // The transport at the right end of the status strip.
    TTransportBar& Transport() const { return *transport_; }
    // The selection bar between the tracks and the status strip.
    TSelectionBar& SelectionBar() const { return *selectionBar_; }

    // How the take is drawn: the trace's gain (linear, 1 as recorded; clipped at the channel's edges) and
    // the frequency of the grid lines over the tracks (one line per period, none where they would crowd
    // closer than MinGridSpacing pixels). `record` writes the change in the journal; the selection bar
    // shows both.
    double DisplayGain() const { return gain_; }
    void SetDisplayGain(double gain, bool record);
    double GridFrequency() const { return gridHz_; }
    void SetGridFrequency(double hertz, bool record);
    static constexpr int MinGridSpacing = 4;
    static constexpr TColor GridLineColour{60, 70, 92};

    // Scrolling and zooming through the scroller bar under the tracks: the time at the view's left edge
    // (kept within the take), and a zoom that keeps that start where it can.
    double ViewStart() const { return viewStart_; }
    void SetViewStart(double seconds);
    void SetZoom(int zoom);
    TWaveScroller& Scroller() const { return *scroller_; }
    // The context menu: a right click runs it.
    const TWaveSpeedMenu& SpeedMenu() const { return speedMenu_; }
    void EvContextMenu(HWND window, TPoint screen);

    static constexpr int MaxZoom = 16;
    // How long the pointer rests before the time tip shows.
    static constexpr int TipDelayMs = 500;
    static constexpr int RulerHeight = 30;
    static constexpr int StatusHeight = 24;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

    void CmViewTimeline();
    void CeViewTimeline(TCommandEnabler& enabler);
    void CmZoomIn();
    void CmZoomOut();
    void CeZoomIn(TCommandEnabler& enabler);
    void CeZoomOut(TCommandEnabler& enabler);
    void EvMouseMove(UINT modKeys, TPoint point);
    void EvSize(UINT sizeType, TSize size);
    TMouseAction* OnStartMouseAction(EMouseButton button, unsigned modKeys, const TPoint& point) override;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    void PaintRuler(TDC& dc, const TRect& area) const;
    void PaintChannel(TDC& dc, const TRect& area, int channel) const;
    void PaintStatus(TDC& dc, const TRect& area) const;
    void PaintSelection(TDC& dc, const TRect& tracks) const;
    void PaintGrid(TDC& dc, const TRect& area) const;
    void ShowTimeTip(const TPoint& point);
    double VisibleSeconds() const { return take_.Seconds() / zoom_; }
    void Changed(UINT command, std::string note);
    // Places the transport and the selection bar in a client area of `size`.
    void PlaceBars(const TSize& size);

    TCommandJournal& journal_;
    TTransportBar* transport_;  // a child, owned as one
    // The scroller bar (a child, owned as one) and the start it scrolls; KeepStartInTake clamps the start
    // after a change of zoom or take and brings the bar up to date.
    TWaveScroller* scroller_;
    double viewStart_ = 0;
    void KeepStartInTake();
    // Read by the selection bar's constructor: declared (so initialised) before it.
    double gain_ = 1.0;
    double gridHz_ = 2.0;
    TSelectionBar* selectionBar_;  // a child, owned as one
    TWaveSpeedMenu speedMenu_{*this};
    TTake take_;
    bool timeline_ = true;
    int zoom_ = 1;
    double selFrom_ = 0, selTo_ = 0;
};
