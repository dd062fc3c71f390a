/*
 * Paints and drives the studio's waveform window: a ruler, two channel tracks, a selection band
 * and a status strip, with the transport, selection bar and scroller child windows stacked at the
 * bottom. State changes (selection, zoom, timeline, gain, grid) update members and then go through
 * Changed into the command journal. The journal's listener, installed in SetupWindow, invalidates
 * the window, so most repaints follow a journal entry. Changes made without a note invalidate the
 * window directly. Time and pixel conversions share one layout: the tracks span the client area
 * below the ruler and above the three bottom bars, and the visible span is the take's length
 * divided by the zoom.
 */
#include "wave_view.h"

#include "studio_ids.h"
#include "wave_selection.h"

#include "controls/popup_text.h"
#include "events/response_table.h"
#include "graphics/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The palette of the view: a dark studio look with a green trace.
constexpr TColor TrackTop(38, 44, 58);
constexpr TColor TrackBottom(14, 17, 24);
constexpr TColor RulerTop(92, 98, 112);
constexpr TColor RulerBottom(58, 63, 75);
constexpr TColor RulerText(232, 234, 240);
constexpr TColor Wave(96, 214, 150);
constexpr TColor WavePeak(180, 255, 205);
constexpr TColor CentreLine(70, 82, 100);
constexpr TColor GridLine(34, 40, 52);
constexpr TColor ChannelLabel(150, 160, 178);
constexpr TColor Divider(6, 8, 12);

// Samples looked at per pixel column for its peaks.
constexpr int SamplesPerColumn = 24;

// For example, 75.26 s gives 75 whole seconds and lround(2.6) = 3 tenths, so the label is
// "1:15.3"; exactly 75 s gives "1:15".
std::string TimeLabel(double seconds)
{
    char text[32];
    const int whole = int(seconds);
    const int tenths = int(std::lround((seconds - whole) * 10)) % 10;
    if (tenths == 0) std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    else std::snprintf(text, sizeof text, "%d:%02d.%d", whole / 60, whole % 60, tenths);
    return text;
}

// The ruler's labelled step in seconds for the visible span: about one label per 100 pixels.
double RulerStep(double visibleSeconds, int width)
{
    // wanted is the seconds covered by 100 pixels. For example, 20 s over 800 px wants 2.5 s, so
    // the first larger step, 5 s, is used; anything over 10 s falls through to 30 s.
    const double wanted = visibleSeconds * 100 / std::max(width, 1);
    for (double step : {0.1, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0})
        if (step >= wanted) return step;
    return 30.0;
}

}  // namespace

TWaveView::TWaveView(TWindow* parent, TCommandJournal& journal, TModule* module)
    : TWindow(parent, nullptr, module), journal_(journal), transport_(new TTransportBar(this, journal)),
      scroller_(new TWaveScroller(*this, IDC_WAVE_SCROLLER)), selectionBar_(new TSelectionBar(*this)),
      take_(TTake::Demo(0))
{
    // Paint draws every pixel, so the background is never erased first (no flicker between the two); the
    // transport bar paints itself.
    SetBkgndColor(TColor::Transparent);
    // Keeps Paint from drawing over the child bars (transport, scroller, selection bar) that sit
    // inside the client area.
    Attr.Style |= WS_CLIPCHILDREN;
    DoMouseAction();
}

bool TWaveView::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TWaveView;
    static constexpr auto table = ResponseTable<T>(
        Command<CM_VIEWTIMELINE, &T::CmViewTimeline>,
        CommandEnable<CM_VIEWTIMELINE, &T::CeViewTimeline>,
        Command<CM_ZOOMIN, &T::CmZoomIn>,
        CommandEnable<CM_ZOOMIN, &T::CeZoomIn>,
        Command<CM_ZOOMOUT, &T::CmZoomOut>,
        CommandEnable<CM_ZOOMOUT, &T::CeZoomOut>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_CONTEXTMENU, Crack::WParamPointL, &T::EvContextMenu>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TWaveView::SetupWindow()
{
    // The bars and the scroller can only be placed and synced once the window and its children
    // have handles.
    TWindow::SetupWindow();
    RECT client;
    ::GetClientRect(Handle, &client);
    PlaceBars(TSize(client.right, client.bottom));
    scroller_->Sync();
    // Registered here so the glyphs are in place before the first right click runs the speed menu.
    TWaveSpeedMenu::RegisterGlyphs();
    // The status strip shows the latest entry, whoever recorded it.
    journal_.SetListener([this] {
        // FALSE: Paint fills every pixel, so there is no need to erase first.
        if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
    });
}

// The chosen command's id is not used here.
void TWaveView::EvContextMenu(HWND, TPoint) { speedMenu_.Run(); }

void TWaveView::EvSize(UINT, TSize size)
{
    PlaceBars(size);
    DefaultProcessing();
}

void TWaveView::PlaceBars(const TSize& size)
{
    // Layout from the bottom up. The status strip is the last StatusHeight rows, and the transport
    // starts one row below its top so that PaintStatus's highlight line stays visible. The
    // selection bar sits above the strip and the scroller above that; TracksRect and Paint leave
    // the same three heights free.
    transport_->PlaceIn(TRect(0, size.cy - StatusHeight + 1, size.cx, size.cy));
    selectionBar_->PlaceIn(TRect(0, size.cy - StatusHeight - TSelectionBar::Height, size.cx, size.cy - StatusHeight));
    // The scroller bar sits right under the tracks, above the selection bar.
    if (scroller_->Handle)
        ::MoveWindow(scroller_->Handle, 0, size.cy - StatusHeight - TSelectionBar::Height - TWaveScroller::Height,
                     size.cx, TWaveScroller::Height, TRUE);
}

void TWaveView::CleanupWindow()
{
    journal_.SetListener({});
    TWindow::CleanupWindow();
}

// A new take starts unzoomed, unselected and scrolled to its start. KeepStartInTake brings the
// scroller up to date and Follow updates the selection bar. Nothing is journaled, so the window is
// invalidated directly.
void TWaveView::SetTake(TTake take)
{
    take_ = std::move(take);
    zoom_ = 1;
    selFrom_ = selTo_ = 0;
    viewStart_ = 0;
    KeepStartInTake();
    selectionBar_->Follow();
    if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

void TWaveView::Changed(UINT command, std::string note)
{
    // Command 0 marks changes that come from gestures or setters rather than a menu command.
    journal_.Record("view", command, std::move(note));  // its listener repaints the view
}

// The selection and the mouse

TMouseAction* TWaveView::OnStartMouseAction(EMouseButton button, unsigned modKeys, const TPoint& point)
{
    // Only a left press on the tracks starts a gesture; null leaves the press to other handling.
    if (button != mbLeft || !TracksRect().Contains(point)) return nullptr;
    TPopupText::Hide(this);  // the time tip gives way to the gesture
    return new TWaveSelectAction(*this, point, modKeys);
}

void TWaveView::EvMouseMove(UINT modKeys, TPoint point)
{
    TWindow::EvMouseMove(modKeys, point);
    // The tip shows only while no mouse button is down, so it does not compete with a drag.
    if (!(modKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && TracksRect().Contains(point)) ShowTimeTip(point);
}

void TWaveView::ShowTimeTip(const TPoint& point)
{
    // Above the pointer, while it stays on the tracks; idle time closes it once the pointer has left them.
    POINT anchor = point;
    ::ClientToScreen(Handle, &anchor);
    const TRect tracks = TracksRect();
    // The tracks rectangle bounds the tip, and TipDelayMs delays it, as the comment above
    // describes.
    TPopupText::Show(TimeText(TimeAt(point.x)).c_str(), this, TPoint(anchor), Above, TPopupText::DefaultDistance,
                     &tracks, TipDelayMs, 0);
}

TRect TWaveView::TracksRect() const
{
    RECT client{};
    if (Handle) ::GetClientRect(Handle, &client);
    // This must stay in step with the layout in Paint. Without a handle the client rectangle is
    // all zero, so the result is degenerate.
    return TRect(client.left, client.top + (timeline_ ? RulerHeight : 0), client.right,
                 client.bottom - StatusHeight - TWaveScroller::Height - TSelectionBar::Height);
}

double TWaveView::TimeAt(int x) const
{
    const TRect tracks = TracksRect();
    // For example, a 60 s take at zoom 2 shows 30 s; over 600 px of tracks, x 150 pixels from the
    // left edge maps to 7.5 s after viewStart_. The clamp keeps points left or right of the tracks
    // within the visible span.
    const double seconds = double(x - tracks.left) * VisibleSeconds() / std::max(int(tracks.Width()), 1);
    return viewStart_ + std::clamp(seconds, 0.0, VisibleSeconds());
}

std::string TWaveView::TimeText(double seconds)
{
    char text[32];
    // For example, 75.256 s rounds to 7526 hundredths: 7526 / 6000 = 1 minute, 75 % 60 = 15
    // seconds and 26 hundredths, which gives "1:15.26".
    const int hundredths = int(std::lround(seconds * 100));
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

void TWaveView::Select(double a, double b, const char* note)
{
    // min and max make the argument order irrelevant. Both ends are clamped to the take, so
    // selFrom_ <= selTo_ holds and equal ends mean no selection.
    selFrom_ = std::clamp(std::min(a, b), 0.0, take_.Seconds());
    selTo_ = std::clamp(std::max(a, b), 0.0, take_.Seconds());
    selectionBar_->Follow();
    // With a note, the journal listener repaints; without one, the window is invalidated here
    // instead.
    if (note) Changed(0, std::string(note) + " " + TimeText(selFrom_) + " - " + TimeText(selTo_));
    else if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

void TWaveView::SelectAll()
{
    selFrom_ = 0;
    selTo_ = take_.Seconds();
    selectionBar_->Follow();
    Changed(0, "selected all");
}

void TWaveView::ClearSelection()
{
    // Nothing is recorded when there is no selection to clear.
    if (!HasSelection()) return;
    selFrom_ = selTo_ = 0;
    selectionBar_->Follow();
    Changed(0, "selection cleared");
}

// How the take is drawn

void TWaveView::SetDisplayGain(double gain, bool record)
{
    // The negated test also rejects NaN.
    if (!(gain > 0)) return;  // not a level: a gain of 0 or less would draw no trace at all
    gain_ = gain;
    selectionBar_->Follow();
    char note[48];
    // The linear gain is shown in decibels: a gain of 2 gives "+6.0 dB" and a gain of 0.5 gives
    // "-6.0 dB".
    std::snprintf(note, sizeof note, "display gain %+.1f dB", 20 * std::log10(gain_));
    if (record) Changed(0, note);
    else if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

void TWaveView::SetGridFrequency(double hertz, bool record)
{
    // A frequency of zero, less than zero or NaN is ignored; PaintGrid divides by it to get the
    // period.
    if (!(hertz > 0)) return;
    gridHz_ = hertz;
    selectionBar_->Follow();
    char note[48];
    std::snprintf(note, sizeof note, "grid %.2f Hz", gridHz_);
    if (record) Changed(0, note);
    else if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

// Scrolling and zooming (the scroller bar)

void TWaveView::SetViewStart(double seconds)
{
    // The start may go no further than the take's length minus the visible span. For example, a 60
    // s take at zoom 4 shows 15 s, so the start stays within 0..45 s. An unchanged start skips the
    // sync and the repaint.
    const double start = std::clamp(seconds, 0.0, std::max(0.0, take_.Seconds() - VisibleSeconds()));
    if (start == viewStart_) return;
    viewStart_ = start;
    scroller_->Sync();
    if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

void TWaveView::SetZoom(int zoom)
{
    // Any value is pulled into 1..MaxZoom first; an unchanged zoom records nothing.
    zoom = std::clamp(zoom, 1, MaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    KeepStartInTake();
    Changed(0, "zoom " + std::to_string(zoom_) + "x");
}

void TWaveView::KeepStartInTake()
{
    // A lower zoom widens the visible span, so the start may now be too late. For example, with a
    // start of 40 s in a 60 s take, going from zoom 4 to zoom 1 shows all 60 s, so the start
    // becomes 0. The scroller is synced only once it has a handle.
    viewStart_ = std::clamp(viewStart_, 0.0, std::max(0.0, take_.Seconds() - VisibleSeconds()));
    if (scroller_->Handle) scroller_->Sync();
}

// Commands and their enablers

void TWaveView::CmViewTimeline()
{
    timeline_ = !timeline_;
    Changed(CM_VIEWTIMELINE, timeline_ ? "timeline shown" : "timeline hidden");
}

void TWaveView::CeViewTimeline(TCommandEnabler& enabler)
{
    enabler.Enable(true);
    enabler.SetCheck(timeline_);
}

void TWaveView::CmZoomIn()
{
    // The guards match CeZoomIn and CeZoomOut, so the menu and the buttons disable exactly where
    // these calls would do nothing.
    if (zoom_ >= MaxZoom) return;
    zoom_ *= 2;
    KeepStartInTake();
    Changed(CM_ZOOMIN, "zoom " + std::to_string(zoom_) + "x");
}

void TWaveView::CmZoomOut()
{
    if (zoom_ <= 1) return;
    zoom_ /= 2;
    KeepStartInTake();
    Changed(CM_ZOOMOUT, "zoom " + std::to_string(zoom_) + "x");
}

// The context menu's Function calls these same enablers, so both menus agree.
void TWaveView::CeZoomIn(TCommandEnabler& enabler) { enabler.Enable(zoom_ < MaxZoom); }
void TWaveView::CeZoomOut(TCommandEnabler& enabler) { enabler.Enable(zoom_ > 1); }

// Painting

void TWaveView::Paint(TDC& dc, bool, TRect&, void*)
{
    // Paint order matters. The channels and their divider come first. The selection is inverted
    // over both channels afterwards, so the trace inside it is inverted too. The status strip
    // comes last.
    RECT clientRect;
    ::GetClientRect(Handle, &clientRect);
    const TRect client(clientRect);
    TRect tracks(client.left, client.top, client.right, client.bottom - StatusHeight - TWaveScroller::Height - TSelectionBar::Height);
    if (timeline_) {
        PaintRuler(dc, TRect(client.left, client.top, client.right, client.top + RulerHeight));
        tracks.top += RulerHeight;
    }
    // With an odd height, the extra row goes to the second channel.
    const int half = tracks.Height() / 2;
    PaintChannel(dc, TRect(tracks.left, tracks.top, tracks.right, tracks.top + half), 0);
    PaintChannel(dc, TRect(tracks.left, tracks.top + half, tracks.right, tracks.bottom), 1);
    // The divider is two rows that straddle the boundary between the channels.
    dc.FillSolidRect(TRect(tracks.left, tracks.top + half - 1, tracks.right, tracks.top + half + 1), Divider);
    PaintSelection(dc, tracks);
    PaintStatus(dc, TRect(client.left, client.bottom - StatusHeight, client.right, client.bottom));
}

void TWaveView::PaintRuler(TDC& dc, const TRect& area) const
{
    dc.ShadeRectV(RulerTop, RulerBottom, area, area);
    dc.FillSolidRect(TRect(area.left, area.bottom - 1, area.right, area.bottom), Divider);
    const double visible = VisibleSeconds();
    const double step = RulerStep(visible, area.Width());
    const TFont font("Arial", -11);
    TObjectSelection selection(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RulerText);
    const TPen tick(RulerText);
    TObjectSelection pen(dc, tick);
    // i counts quarter steps, and every fourth one is a major, labelled tick. The 1e-9 keeps a
    // tick that falls exactly on viewStart_ from being lost to rounding. For example, a step of 5
    // s and a start of 12 s give ceil(9.6) = 10, a minor tick at 12.5 s, and i = 12 is the major
    // tick "0:15".
    for (int i = int(std::ceil(viewStart_ / (step / 4) - 1e-9));; ++i) {
        const double seconds = i * step / 4;
        if (seconds > viewStart_ + visible) break;
        // Width - 1 puts a tick at the span's very end on the last pixel.
        const int x = area.left + int((seconds - viewStart_) / visible * (area.Width() - 1));
        const bool major = i % 4 == 0;
        dc.MoveTo(x, area.bottom - (major ? 12 : 5));
        dc.LineTo(x, area.bottom - 1);
        if (major) {
            const std::string label = TimeLabel(seconds);
            dc.TextOut(TPoint(x + 4, area.top + 3), label.c_str(), int(label.size()));
        }
    }
}

void TWaveView::PaintChannel(TDC& dc, const TRect& area, int channel) const
{
    dc.ShadeRectV(TrackTop, TrackBottom, area, area);
    const int centre = area.top + area.Height() / 2;
    // Leaves a 10 px margin above and below the peaks. For example, a 100 px channel has an
    // amplitude of 40 around a centre 50 px down.
    const int amplitude = std::max(1, area.Height() / 2 - 10);
    const double visible = VisibleSeconds();

    // Grid: a line at each quarter of the amplitude and the centre line.
    dc.FillSolidRect(TRect(area.left, centre - amplitude / 2, area.right, centre - amplitude / 2 + 1), GridLine);
    dc.FillSolidRect(TRect(area.left, centre + amplitude / 2, area.right, centre + amplitude / 2 + 1), GridLine);
    PaintGrid(dc, area);

    // The peaks of each column: a line from its lowest to its highest sample, the outer pixels brighter.
    const TPen trace(Wave);
    TObjectSelection pen(dc, trace);
    // perColumn is the seconds one pixel covers, and the inner loop takes SamplesPerColumn evenly
    // spaced samples within it.
    const double perColumn = visible / std::max(area.Width(), 1);
    for (int x = area.left; x < area.right; ++x) {
        const double start = viewStart_ + (x - area.left) * perColumn;
        // Starting with low above high lets the first sample set both. The clamp keeps both within
        // -1..1, so the trace never leaves the channel.
        double low = 1, high = -1;
        for (int s = 0; s < SamplesPerColumn; ++s) {
            const double v = std::clamp(gain_ * take_.Sample(start + perColumn * s / SamplesPerColumn, channel), -1.0, 1.0);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Screen y grows downward, so positive samples go above the centre. For example, a high of
        // 0.5 with an amplitude of 40 and a centre at 50 gives a top of 30.
        const int top = centre - int(std::lround(high * amplitude));
        const int bottom = centre - int(std::lround(low * amplitude));
        dc.MoveTo(x, top);
        // LineTo leaves out its end point, so the +1 draws the bottom pixel too.
        dc.LineTo(x, bottom + 1);
        dc.SetPixel(TPoint(x, top), WavePeak);
        dc.SetPixel(TPoint(x, bottom), WavePeak);
    }
    // Drawn after the trace, so the centre line stays visible over it.
    dc.FillSolidRect(TRect(area.left, centre, area.right, centre + 1), CentreLine);

    const TFont font("Arial", -13, 0, 0, 0, FW_BOLD);
    TObjectSelection selection(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ChannelLabel);
    dc.TextOut(TPoint(area.left + 8, area.top + 6), channel == 0 ? "L" : "R");
}

void TWaveView::PaintGrid(TDC& dc, const TRect& area) const
{
    // A line at every whole period from the take's start, where the lines stand far enough apart.
    const double visible = VisibleSeconds();
    const double period = 1 / gridHz_;
    // No lines are drawn when they would be less than MinGridSpacing apart. For example, at 2 Hz
    // (0.5 s) with 30 s over 600 px the lines are 10 px apart and drawn; with 60 s over 200 px
    // they are about 1.7 px apart and skipped.
    if (period / visible * area.Width() < MinGridSpacing) return;
    // k counts whole periods from the take's start, so the lines stay fixed to the take as the
    // view scrolls.
    for (long k = long(std::ceil(viewStart_ / period - 1e-9));; ++k) {
        const double seconds = k * period;
        if (seconds > viewStart_ + visible) break;
        const int x = area.left + int(std::lround((seconds - viewStart_) / visible * area.Width()));
        // Rounding can put the last line on the right edge itself, which lies outside the area.
        if (x >= area.right) break;
        dc.FillSolidRect(TRect(x, area.top, x + 1, area.bottom), GridLineColour);
    }
}

void TWaveView::PaintSelection(TDC& dc, const TRect& tracks) const
{
    // The selected span of the visible part, inverted over both channels.
    if (!HasSelection()) return;
    const double visible = VisibleSeconds();
    // Both ends are made relative to the view and cut to the visible span; to <= from means the
    // selection is entirely off screen.
    const double from = std::max(selFrom_ - viewStart_, 0.0), to = std::min(selTo_ - viewStart_, visible);
    if (to <= from) return;
    const int left = tracks.left + int(std::lround(from / visible * tracks.Width()));
    const int right = tracks.left + int(std::lround(to / visible * tracks.Width()));
    // Rounding can push the band one pixel past the tracks, hence the final clamp.
    if (right > left) dc.InvertRect(TRect(std::max(left, int(tracks.left)), tracks.top, std::min(right, int(tracks.right)), tracks.bottom));
}

void TWaveView::PaintStatus(TDC& dc, const TRect& area) const
{
    dc.FillSolidRect(area, TColor::Sys3dFace);
    dc.FillSolidRect(TRect(area.left, area.top, area.right, area.top + 1), TColor::Sys3dHilight);
    const TFont font("Arial", -12);
    TObjectSelection selection(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::SysBtnText);
    char left[160];
    std::snprintf(left, sizeof left, "%s    %.1f kHz, stereo, %.1f s    zoom %dx", take_.Name().c_str(),
                  TTake::SampleRate / 1000.0, take_.Seconds(), zoom_);
    std::string leftText = left;
    if (HasSelection()) leftText += "    selection " + TimeText(selFrom_) + " - " + TimeText(selTo_);
    // The right end of the strip is left free for the transport bar. The take text and the journal
    // note share this rectangle, drawn left-aligned and right-aligned.
    TRect text(area.left + 8, area.top + 1, area.right - 8 - TTransportBar::Width - TTransportBar::Gap, area.bottom);
    dc.DrawText(leftText.c_str(), -1, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const TJournalEntry* last = journal_.Last();
    // The latest journal entry's note, or the module's IDS_READY string, or "Ready" when there is
    // no module.
    const std::string right = last ? last->Note : std::string(GetModule() ? GetModule()->LoadString(IDS_READY).c_str() : "Ready");
    dc.DrawText(right.c_str(), -1, text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}
