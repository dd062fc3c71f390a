/*
 * Builds the transport strip from three glyph buttons and a level gauge, and turns their commands
 * into transport state. EvCommand dispatches the button ids to Play, Stop and ToggleRecord. Each
 * of these updates the button checks, the record blinking and the gauge reading together, then
 * records the command in the shared journal. The bar paints its own background because its window
 * class has no brush.
 */
#include "transport_bar.h"

#include "studio_ids.h"

#include "events/response_table.h"
#include "graphics/dc.h"

namespace {

constexpr int GlyphSize = 12;

// A glyph on white (white is left out when the button paints it).
TBitmap* Glyph(void (*draw)(TDC& dc))
{
    // Each glyph is a 12 by 12 image at 32 bits per pixel, painted white first so that only the
    // shape's pixels show on the button.
    auto* dib = new TDib(GlyphSize, GlyphSize, 32);
    TDibDC dc(*dib);
    dc.FillSolidRect(TRect(0, 0, GlyphSize, GlyphSize), TColor::White);
    draw(dc);
    return dib;
}

void PlayShape(TDC& dc)
{
    const TBrush brush(TColor(0, 150, 0));
    const TPen pen(TColor(0, 100, 0));
    TObjectSelection b(dc, brush), p(dc, pen);
    // The triangle points right, with its tip at the middle of the right side.
    const POINT triangle[] = {{2, 1}, {10, 6}, {2, 11}};
    dc.Polygon(triangle, 3);
}

void StopShape(TDC& dc) { dc.FillSolidRect(TRect(2, 2, 10, 10), TColor(40, 40, 40)); }

void RecordShape(TDC& dc, const TColor& color)
{
    const TBrush brush(color);
    const TPen pen(color);
    TObjectSelection b(dc, brush), p(dc, pen);
    // The ellipse has a 10 by 10 bounding box, so it is a circle.
    dc.Ellipse(TRect(1, 1, 11, 11));
}

}  // namespace

TTransportBar::TTransportBar(TWindow* parent, TCommandJournal& journal)
    : TWindow(parent, nullptr, nullptr), journal_(journal)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.Id = IDC_TRANSPORT;
    Attr.W = Width;
    Attr.H = 20;
    const int h = Attr.H;
    // The buttons sit side by side at x 0, 26 and 52, each the full height of 20.
    play_ = new TGlyphButton(this, IDC_TRANSPORT_PLAY, "", 0, 0, ButtonWidth, h);
    stop_ = new TGlyphButton(this, IDC_TRANSPORT_STOP, "", ButtonWidth, 0, ButtonWidth, h);
    record_ = new TGlyphButton(this, IDC_TRANSPORT_RECORD, "", 2 * ButtonWidth, 0, ButtonWidth, h);
    play_->SetGlyph(Glyph(PlayShape));
    stop_->SetGlyph(Glyph(StopShape));
    record_->SetGlyph(Glyph([](TDC& dc) { RecordShape(dc, TColor(210, 0, 0)); }));
    // A paler circle is registered under GlyphBlink beside the normal red one.
    record_->SetGlyph(Glyph([](TDC& dc) { RecordShape(dc, TColor(255, 150, 150)); }), TGlyphButton::GlyphBlink);
    record_->SetCheckable(true);
    // The gauge starts after the three buttons and two gaps, at x 86. It is inset 2 pixels top and
    // bottom, so it is 16 high.
    level_ = new TGauge(this, nullptr, IDC_TRANSPORT_LEVEL, 3 * ButtonWidth + 2 * Gap, 2, GaugeWidth, h - 4, true, 1);
    level_->SetLed(5, 70);
    level_->SetColor(TColor(0, 170, 0));
}

bool TTransportBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TTransportBar;
    // WM_ERASEBKGND is handled here; any other message is looked up in TWindow's tables.
    static constexpr auto table = ResponseTable<T>(Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TTransportBar::GetWindowClass(WNDCLASSA& wc)
{
    // No class brush: the bar fills its own background around its controls.
    TWindow::GetWindowClass(wc);
    // With no class brush, the background is painted only by EvEraseBkgnd.
    wc.hbrBackground = nullptr;
}

bool TTransportBar::EvEraseBkgnd(HDC dc)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    TDC(dc).FillSolidRect(TRect(client), TColor::Sys3dFace);
    // Answering true reports that the background is already erased.
    return true;
}

void TTransportBar::PlaceIn(const TRect& strip)
{
    // Before the window exists there is nothing to move.
    if (!Handle) return;
    // The bar is 182 wide and ends Gap pixels before the strip's right edge. It is centred
    // vertically: a strip 28 high puts it 4 below the strip's top.
    const int h = Attr.H;
    ::MoveWindow(Handle, strip.right - Width - Gap, strip.top + (strip.Height() - h) / 2, Width, h, TRUE);
}

LRESULT TTransportBar::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    switch (id) {
    case IDC_TRANSPORT_PLAY: Play(); return 0;
    case IDC_TRANSPORT_STOP: Stop(); return 0;
    case IDC_TRANSPORT_RECORD: ToggleRecord(); return 0;
    default: return TWindow::EvCommand(id, control, notifyCode);
    }
}

void TTransportBar::Play()
{
    playing_ = true;
    // The play button becomes checkable on its first Play and stays so, so that it can be shown
    // pressed.
    play_->SetCheckable(true);
    play_->SetCheck(true);
    level_->SetValue(PlayLevel);
    journal_.Record("transport", IDC_TRANSPORT_PLAY, "play");
}

void TTransportBar::Stop()
{
    playing_ = false;
    play_->SetCheck(false);
    // Stop also disarms recording: the blinking stops before the check is cleared.
    record_->SetBlinking(false, 0);
    record_->SetCheck(false);
    level_->SetValue(0);
    journal_.Record("transport", IDC_TRANSPORT_STOP, "stop");
}

void TTransportBar::ToggleRecord()
{
    // The new state is the opposite of the button's current check, so the button itself holds the
    // armed state.
    const bool arm = !record_->IsChecked();
    record_->SetCheck(arm);
    record_->SetBlinking(arm, BlinkMs);
    // Armed shows 40. Disarming while playing returns to 70, and disarming while stopped returns
    // to 0.
    level_->SetValue(arm ? InputLevel : (playing_ ? PlayLevel : 0));
    journal_.Record("transport", IDC_TRANSPORT_RECORD, arm ? "record armed" : "record disarmed");
}
