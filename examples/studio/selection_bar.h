#pragma once
// TSelectionBar: the strip under the wave view's tracks that shows the selection as three time controls:
// its start, its end and its length, each switchable through its unit menu between minutes and seconds, a
// timecode, a sample count and bars and beats. It is bound to the view's selection both ways: a value
// typed, stepped or chosen from a control moves the selection (a new start keeps the length, a new end or
// length keeps the start), and a selection made any other way shows in the controls.
//
// Two more controls set how the view draws the take: the display level in decibels (or percent), the gain
// the trace is drawn with, and the grid frequency in hertz (or its period as a time or a sample count), the
// rate of the faint lines drawn over the tracks (2 Hz, the default, marks the beats at 120 per minute).

#include "base/time_metrics.h"
#include "core/window.h"
#include "editing/value_edit_controls.h"

class TWaveView;

class TSelectionBar : public TWindow {
public:
    static constexpr int Height = 28;
    static constexpr int Gap = 8;

    explicit TSelectionBar(TWaveView& view);

    TTimeEditControl& StartControl() const { return *start_; }
    TTimeEditControl& EndControl() const { return *end_; }
    TTimeEditControl& LengthControl() const { return *length_; }
    TAudioLevelEditControl& LevelControl() const { return *level_; }
    TFrequencyEditControl& GridControl() const { return *grid_; }
    // Places the bar over a strip of the view (the view's client coordinates).
    void PlaceIn(const TRect& strip);
    // The view's selection or take changed: the controls show it, telling nobody.
    void Follow();

    bool OnNewControlValue(TWindow* control) override;
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

protected:
    void SetupWindow() override;
    void GetWindowClass(WNDCLASSA& wc) override;

private:
    TTimeEditControl* MakeControl(int id, int index);
    // The rectangle of the control in slot `index` (0 to 4, left to right) and the x of its label.
    static TRect SlotRect(int index);
    static int LabelX(int index);
    double Seconds(TTimeEditControl& control) const;
    bool EvEraseBkgnd(HDC) { return true; }

    TWaveView& view_;
    TTimeMetrics metrics_;  // the take's sample rate; outlives the controls, which count time with it
    TTimeEditControl* start_;
    TTimeEditControl* end_;
    TTimeEditControl* length_;
    TAudioLevelEditControl* level_;
    TFrequencyEditControl* grid_;
    bool following_ = false;  // the controls are being set from the view
};
