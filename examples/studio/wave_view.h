#pragma once
// TWaveView: the studio's client window. It paints the current take as a stereo waveform over a shaded
// background, with a timeline ruler above it (View > Timeline) and a status strip below that shows the
// take, the zoom and the latest entry of the command journal. It owns the display commands (timeline,
// zoom) and their enablers, and its context menu offers them again.

#include "command_journal.h"
#include "take.h"

#include "core/window.h"

class TWaveView : public TWindow {
public:
    TWaveView(TWindow* parent, TCommandJournal& journal, TModule* module = nullptr);

    const TTake& Take() const { return take_; }
    void SetTake(TTake take);
    bool TimelineShown() const { return timeline_; }
    int Zoom() const { return zoom_; }

    static constexpr int MaxZoom = 16;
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

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    void PaintRuler(TDC& dc, const TRect& area) const;
    void PaintChannel(TDC& dc, const TRect& area, int channel) const;
    void PaintStatus(TDC& dc, const TRect& area) const;
    double VisibleSeconds() const { return take_.Seconds() / zoom_; }
    void Changed(UINT command, std::string note);

    TCommandJournal& journal_;
    TTake take_;
    bool timeline_ = true;
    int zoom_ = 1;
};
