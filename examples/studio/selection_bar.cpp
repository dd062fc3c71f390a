/*
 * Builds the selection bar's five edit controls in fixed slots laid out from the Slots table,
 * paints their labels, and binds the controls to the wave view in both directions. Follow copies
 * the take's length, the selection, the display gain and the grid frequency into the controls
 * while following_ is set, so the notifications that follow are ignored. OnNewControlValue turns a
 * user's change back into a call on the view. The time controls count in samples through metrics_,
 * and Seconds turns a count back into seconds.
 */
#include "selection_bar.h"

#include "studio_ids.h"
#include "wave_view.h"

#include "editing/time_edit_unit.h"
#include "events/response_table.h"
#include "graphics/dc.h"

#include <cmath>
#include <iterator>

namespace {

// The units of the three controls' menus.
const TEditUnitGerm SelectionUnits[] = {
    {TimeControlFlags::Time | TimeUnitFlags::Minutes | TimeUnitFlags::Seconds | TimeUnitFlags::Milliseconds,
     "Minutes and seconds"},
    {TimeControlFlags::Timecode, "Timecode"},
    {TimeControlFlags::SampleCount, "Samples"},
    {TimeControlFlags::Measure, "Bars and beats"},
    {0, nullptr},
};

// The grid's units: its rate, or the length of one period.
const TEditUnitGerm GridUnits[] = {
    {FrequencyUnitFlags::Hertz, "Hertz"},
    {FrequencyUnitFlags::PeriodTimeUnit, "Period"},
    {FrequencyUnitFlags::PeriodSamples, "Period in samples"},
    {0, nullptr},
};

// The bar's slots, left to right: a label and its control.
struct TSlot {
    const char* label;
    int labelWidth;
    int controlWidth;
};
constexpr TSlot Slots[] = {
    {"Start", 36, 140}, {"End", 30, 140}, {"Length", 48, 140}, {"Level", 38, 92}, {"Grid", 32, 100},
};

// The gain range of the level control: -60 dB to +12 dB.
constexpr double QuietestGain = 0.001;
// Amplitude ratios: 10^(-60/20) = 0.001 and 10^(12/20) ≈ 3.981.
constexpr double LoudestGain = 3.981071705534972;
// The grid's range: a line every two seconds to a hundred lines a second.
constexpr double SlowestGrid = 0.5;
constexpr double FastestGrid = 100.0;

}  // namespace

TSelectionBar::TSelectionBar(TWaveView& view) : TWindow(&view, nullptr, nullptr), view_(view)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.Id = IDC_SELECTION_BAR;
    Attr.H = Height;
    // The rate must be set before MakeControl runs, since every time control and the grid control
    // keep a pointer to metrics_.
    metrics_.sampleRate = TTake::SampleRate;
    start_ = MakeControl(IDC_SELECTION_START, 0);
    end_ = MakeControl(IDC_SELECTION_END, 1);
    length_ = MakeControl(IDC_SELECTION_LENGTH, 2);

    TAudioLevelAttr level;
    level.id = IDC_SELECTION_LEVEL;
    level.initialUnitFlags = LevelUnitFlags::Decibels;
    // The default value is the view's gain at construction, so a reset of the control returns to
    // that gain.
    level.value = level.defaultValue = view.DisplayGain();
    level.min = QuietestGain;
    level.max = LoudestGain;
    level.decimals = 1;
    level.flag = true;  // signed: +6.0 dB reads as a boost
    level_ = new TAudioLevelEditControl(this, level, SlotRect(3));
    level_->SetNonDialogMode(true);

    TFrequencyAttr grid;
    grid.id = IDC_SELECTION_GRID;
    grid.initialUnitFlags = FrequencyUnitFlags::Hertz;
    grid.value = grid.defaultValue = view.GridFrequency();
    grid.min = SlowestGrid;
    grid.max = FastestGrid;
    grid.decimals = 2;
    grid.unitGerms = GridUnits;
    grid_ = new TFrequencyEditControl(this, grid, &metrics_, SlotRect(4));
    grid_->SetNonDialogMode(true);
}

int TSelectionBar::LabelX(int index)
{
    // Each slot is its label, then its control, then a gap; for index 2: 8 + (36 + 140 + 8) + (30
    // + 140 + 8) = 370.
    int x = Gap;
    for (int i = 0; i < index; ++i)
        x += Slots[i].labelWidth + Slots[i].controlWidth + Gap;
    return x;
}

TRect TSelectionBar::SlotRect(int index)
{
    // For slot 2: x = 370 + 48 = 418, so the control spans 418 to 558 across and 3 to 25 down.
    const int x = LabelX(index) + Slots[index].labelWidth;
    return TRect(x, 3, x + Slots[index].controlWidth, Height - 3);
}

TTimeEditControl* TSelectionBar::MakeControl(int id, int index)
{
    TTimeEditAttr attr;
    attr.unitGerms = SelectionUnits;
    attr.id = id;
    // Each time control starts in the first unit of the table, minutes and seconds.
    attr.unitFlags = SelectionUnits[0].unitFlags;
    attr.metrics = &metrics_;
    auto* control = new TTimeEditControl(this, attr, SlotRect(index));
    // In a frame, not a dialog: Tab, Enter and Escape give the keyboard back to the bar.
    control->SetNonDialogMode(true);
    return control;
}

bool TSelectionBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TSelectionBar;
    // Answering WM_ERASEBKGND as handled leaves the background unerased; Paint covers the whole
    // client area instead.
    static constexpr auto table = ResponseTable<T>(Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TSelectionBar::GetWindowClass(WNDCLASSA& wc)
{
    // No class brush: Paint fills the bar around its controls.
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = nullptr;
}

void TSelectionBar::SetupWindow()
{
    TWindow::SetupWindow();
    // The controls first show the view's take and selection here, once the bar's window is set up.
    Follow();
}

void TSelectionBar::PlaceIn(const TRect& strip)
{
    // Before the window exists the call does nothing.
    if (Handle)
        ::MoveWindow(Handle, strip.left, strip.top, strip.Width(), strip.Height(), TRUE);
}

void TSelectionBar::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT client{};
    ::GetClientRect(Handle, &client);
    dc.FillSolidRect(TRect(client), TColor::Sys3dFace);
    // A one-pixel shadow line across the top separates the bar from the tracks above it.
    dc.FillSolidRect(TRect(client.left, client.top, client.right, client.top + 1), TColor::Sys3dShadow);
    const TFont font("Arial", -12);
    TObjectSelection selection(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::SysBtnText);
    for (int i = 0; i < int(std::size(Slots)); ++i)
        dc.TextOut(TPoint(LabelX(i), 7), Slots[i].label, int(std::char_traits<char>::length(Slots[i].label)));
}

double TSelectionBar::Seconds(TTimeEditControl& control) const
{
    // The controls hold sample counts; for example, 88200 samples at a rate of 44100 give 2.0 s.
    return control.Value() / metrics_.sampleRate;
}

void TSelectionBar::Follow()
{
    // 1. The bounds: the take.
    following_ = true;
    // The take's length in whole samples bounds all three controls; for example, 2.5 s at 44100 Hz
    // gives 110250.
    const double samples = std::round(view_.Take().Seconds() * metrics_.sampleRate);
    for (TTimeEditControl* control : {start_, end_, length_})
        control->SetMinMax(0, samples);
    // 2. The values, in whole samples.
    const auto [from, to] = view_.Selection();
    start_->SetValue(std::round(from * metrics_.sampleRate));
    end_->SetValue(std::round(to * metrics_.sampleRate));
    length_->SetValue(std::round((to - from) * metrics_.sampleRate));
    // 3. How the view draws.
    level_->SetValue(view_.DisplayGain());
    grid_->SetValue(view_.GridFrequency());
    following_ = false;
}

bool TSelectionBar::OnNewControlValue(TWindow* control)
{
    // Values set by Follow count as handled and leave the view as it is.
    if (following_)
        return true;
    // A gesture still going on (spin repeat, drag) changes the view without a journal entry.
    if (control == level_) {
        // The second argument is false while a gesture is still tracking, so only the finished
        // value is journalled.
        view_.SetDisplayGain(level_->Value(), !level_->IsTracking());
        return true;
    }
    if (control == grid_) {
        view_.SetGridFrequency(grid_->Value(), !grid_->IsTracking());
        return true;
    }
    auto* time = dynamic_cast<TTimeEditControl*>(control);
    // A control that is not a time control is reported as not handled.
    if (!time)
        return false;
    const auto [from, to] = view_.Selection();
    const bool tracking = time->IsTracking();
    const double value = Seconds(*time);
    // A new start keeps the length: with a selection of 1.0 to 3.0 s, a start of 2.5 selects 2.5
    // to 4.5. A null label leaves no journal entry.
    if (time == start_)
        view_.Select(value, value + (to - from), tracking ? nullptr : "start typed");
    else if (time == end_)
        view_.Select(from, value, tracking ? nullptr : "end typed");
    else if (time == length_)
        view_.Select(from, from + value, tracking ? nullptr : "length typed");
    else
        return false;
    return true;
}
