#include "selection_bar.h"

#include "studio_ids.h"
#include "wave_view.h"

#include "editing/time_edit_unit.h"
#include "events/response_table.h"
#include "graphics/dc.h"

#include <cmath>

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

const char* const Labels[] = {"Start", "End", "Length"};

}  // namespace

TSelectionBar::TSelectionBar(TWaveView& view) : TWindow(&view, nullptr, nullptr), view_(view)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.Id = IDC_SELECTION_BAR;
    Attr.H = Height;
    metrics_.sampleRate = TTake::SampleRate;
    start_ = MakeControl(IDC_SELECTION_START, 0);
    end_ = MakeControl(IDC_SELECTION_END, 1);
    length_ = MakeControl(IDC_SELECTION_LENGTH, 2);
}

TTimeEditControl* TSelectionBar::MakeControl(int id, int index)
{
    TTimeEditAttr attr;
    attr.unitGerms = SelectionUnits;
    attr.id = id;
    attr.unitFlags = SelectionUnits[0].unitFlags;
    attr.metrics = &metrics_;
    const int x = Gap + index * (LabelWidth + ControlWidth + Gap) + LabelWidth;
    auto* control = new TTimeEditControl(this, attr, TRect(x, 3, x + ControlWidth, Height - 3));
    // In a frame, not a dialog: Tab, Enter and Escape give the keyboard back to the bar.
    control->SetNonDialogMode(true);
    return control;
}

bool TSelectionBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TSelectionBar;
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
    Follow();
}

void TSelectionBar::PlaceIn(const TRect& strip)
{
    if (Handle)
        ::MoveWindow(Handle, strip.left, strip.top, strip.Width(), strip.Height(), TRUE);
}

void TSelectionBar::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT client{};
    ::GetClientRect(Handle, &client);
    dc.FillSolidRect(TRect(client), TColor::Sys3dFace);
    dc.FillSolidRect(TRect(client.left, client.top, client.right, client.top + 1), TColor::Sys3dShadow);
    const TFont font("Arial", -12);
    TObjectSelection selection(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::SysBtnText);
    for (int i = 0; i < 3; ++i) {
        const int x = Gap + i * (LabelWidth + ControlWidth + Gap);
        dc.TextOut(TPoint(x, 7), Labels[i], int(std::char_traits<char>::length(Labels[i])));
    }
}

double TSelectionBar::Seconds(TTimeEditControl& control) const
{
    return control.Value() / metrics_.sampleRate;
}

void TSelectionBar::Follow()
{
    // 1. The bounds: the take.
    following_ = true;
    const double samples = std::round(view_.Take().Seconds() * metrics_.sampleRate);
    for (TTimeEditControl* control : {start_, end_, length_})
        control->SetMinMax(0, samples);
    // 2. The values, in whole samples.
    const auto [from, to] = view_.Selection();
    start_->SetValue(std::round(from * metrics_.sampleRate));
    end_->SetValue(std::round(to * metrics_.sampleRate));
    length_->SetValue(std::round((to - from) * metrics_.sampleRate));
    following_ = false;
}

bool TSelectionBar::OnNewControlValue(TWindow* control)
{
    if (following_)
        return true;
    auto* time = dynamic_cast<TTimeEditControl*>(control);
    if (!time)
        return false;
    const auto [from, to] = view_.Selection();
    // A gesture still going on (spin repeat, drag) moves the selection without a journal entry.
    const bool tracking = time->IsTracking();
    const double value = Seconds(*time);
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
