// Gauge: modes, animation and painting.

#include "controls/animated_gauge.h"

#include "core/application.h"
#include "events/response_table.h"
#include "graphics/dc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// COLORREF holds 0x00BBGGRR, so these are full and half blue.
constexpr COLORREF PureBlue = 0xFF0000;
constexpr COLORREF Navy = 0x800000;
// The sweep sprite enters 4 pixels left of the bar and moves 4 pixels each timer tick.
constexpr int SweepStart = -4;
constexpr int SweepStep = 4;
// EvTimer steps the phase by 2 within 0 to 7: from 0, left runs 6, 4, 2, 0 and right 2, 4, 6, 0,
// each phase picking one tile of the stripes bitmap.
constexpr int StripePhases = 8;
constexpr int GradientStrips = 64;  // the darkening part is cut in about this many strips

// The font of the main frame's status bar, where the gauge lives.
HFONT StatusFont() { return HFONT(::GetStockObject(DEFAULT_GUI_FONT)); }

TSize MeasureTitle(const char* title)
{
    // A null or empty title is measured as "X", so the default height still fits a line of text.
    const char* text = title && *title ? title : "X";
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, StatusFont());
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return TSize(size.cx, size.cy);
}

// A zero size falls back to the title's measure: its width plus 20 pixels, or its height.
int WidthOr(int width, const char* title) { return width ? width : MeasureTitle(title).cx + 20; }
int HeightOr(int height, const char* title) { return height ? height : MeasureTitle(title).cy; }

}  // namespace

// A blue strip covers the right sixth; leftwards, strips of x0 / 64 pixels (at least 1) darken
// with the square of their distance from x0, then black fills the rest. Width 12: x0 = 10, strip
// 10-12 blue, 9-10 blue 255 - 255 / 100 = 253, ..., 1-2 blue 255 - 81 * 255 / 100 = 49, then 0-1
// black.
std::vector<TGaugeStrip> GaugeGradientStrips(int width)
{
    std::vector<TGaugeStrip> strips;
    const int x0 = 5 * std::max(width, 0) / 6;
    strips.push_back({x0, width, PureBlue});
    // Under 2 pixels x0 is 0: nothing darkens, and no division by x0 happens.
    if (x0 <= 0) return strips;
    const int s = std::max(1, x0 / GradientStrips);
    // 64-bit products: reach squared would overflow int once x0 passes 46340.
    const std::int64_t x0Squared = std::int64_t(x0) * x0;
    int start = x0;
    for (int k = 1; start > s; ++k) {
        const std::int64_t reach = std::int64_t(k) * s;
        const int blue = 255 - int(reach * reach * 255 / x0Squared);
        strips.push_back({start - s, start, RGB(0, 0, std::max(blue, 0))});
        start -= s;
    }
    strips.push_back({0, start, RGB(0, 0, 0)});
    return strips;
}

Gauge::Gauge(TWindow* parent, const char* title, int id, EBorderStyle border, int width, int height)
    : TWindow(parent, title, nullptr),
      TGauge(parent, title, id, 0, 0, WidthOr(width, title), HeightOr(height, title), true, 0, nullptr),
      border_(border), secondColor_(Navy)
{
    barColor_ = PureBlue;
}

Gauge::~Gauge() = default;

// Only WM_TIMER is in the gauge's own table, with wParam cracked into EvTimer's id; SearchTables
// falls back to TGauge's tables for every other message.
bool Gauge::Find(TEventInfo& info, TEqualOperator match)
{
    using T = Gauge;
    static constexpr auto table = ResponseTable<T>(Message<WM_TIMER, Crack::WParam, &T::EvTimer>);
    return SearchTables<T, TGauge>(this, table, info, match);
}

void Gauge::StartTimer()
{
    // Needs a window and does nothing while a timer runs, so repeated mode changes never start a
    // second one; a mode set before the window exists starts no timer here.
    if (Handle && !timer_) timer_ = ::SetTimer(Handle, AnimationTimerId, AnimationPeriodMs, nullptr);
}

void Gauge::StopTimer()
{
    // timer_ is cleared even without a window, so a later StartTimer can begin again.
    if (timer_ && Handle) ::KillTimer(Handle, timer_);
    timer_ = 0;
}

void Gauge::SetMode(EMode mode)
{
    if (mode == mode_) return;
    mode_ = mode;
    switch (mode) {
    case Solid:
    case Inverse: StopTimer(); break;
    case StripesLeft:
    case StripesRight: StartTimer(); break;
    case Sweep:
        sweep_ = SweepStart;
        StartTimer();
        break;
    default: StopTimer(); break;
    }
    // An empty dirty rectangle makes the next tick invalidate the whole window until Paint records
    // the inner rectangle again.
    dirty_ = TRect();
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

void Gauge::EvTimer(UINT_PTR id)
{
    // Other timer ids, and a tick arriving after StopTimer, go to default processing.
    if (id != AnimationTimerId || !timer_) {
        DefaultProcessing();
        return;
    }
    ::InvalidateRect(Handle, dirty_.IsEmpty() ? nullptr : &dirty_, FALSE);
    ::UpdateWindow(Handle);
    if (mode_ == StripesLeft) phase_ = phase_ - 2 < 0 ? 6 : phase_ - 2;
    else if (mode_ == StripesRight) phase_ = (phase_ + 2) % StripePhases;
    else if (mode_ == Sweep) sweep_ += SweepStep;
}

bool Gauge::SetValue(int value)
{
    // Clamped to the range: with 0 to 100, 150 becomes 100; false, and no repaint, when the
    // clamped value is already held.
    value = std::clamp(value, min_, max_);
    if (value == value_) return false;
    value_ = value;
    if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
    return true;
}

bool Gauge::SetValue(int start, int end)
{
    // Each end is clamped on its own; they are not put in order.
    start = std::clamp(start, min_, max_);
    end = std::clamp(end, min_, max_);
    if (start == rangeStart_ && end == rangeEnd_) return false;
    rangeStart_ = start;
    rangeEnd_ = end;
    if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
    return true;
}

void Gauge::CleanupWindow()
{
    // The timer stops while the handle is still valid; the bitmaps are dropped and CachedBitmap
    // loads them again when next needed.
    StopTimer();
    stripesLeft_.reset();
    stripesRight_.reset();
    tile_.reset();
    sprite_.reset();
    TGauge::CleanupWindow();
}

const TBitmap* Gauge::CachedBitmap(std::unique_ptr<TBitmap>& slot, int resId)
{
    // Loads on first use from the application's module, or the executable without an application;
    // a failed load leaves the slot empty, so the next call tries again and callers get null
    // meanwhile.
    if (!slot) {
        const HINSTANCE module = GetApplication() ? GetApplication()->GetHandle() : ::GetModuleHandleA(nullptr);
        const HBITMAP loaded = LoadResourceBitmap(module, resId);
        if (loaded) slot = std::make_unique<TBitmap>(loaded, AutoDelete);
    }
    return slot.get();
}

// ---- Painting --------------------------------------------------------------------------------------

void Gauge::PaintBorder(TDC& dc)
{
    if (border_ == SunkenBorder) {
        TGauge::PaintBorder(dc);
        return;
    }
    RECT client;
    ::GetClientRect(Handle, &client);
    TRect r(client);
    // Other borders are SM_CXBORDER one-pixel shadow frames, each drawn inside the last.
    for (int i = 0; i < ::GetSystemMetrics(SM_CXBORDER); ++i) {
        dc.Draw3dRect(r, TColor::Sys3dShadow, TColor::Sys3dShadow);
        r.Inflate(-1, -1);
    }
}

TRect Gauge::GaugeInnerRect() const
{
    RECT client;
    ::GetClientRect(Handle, &client);
    // The margin, plus the border width for bordered styles.
    if (border_ == NoBorder) return TRect(client).InflatedBy(-margin_, -margin_);
    return TRect(client).InflatedBy(-(margin_ + ::GetSystemMetrics(SM_CXBORDER)),
                                    -(margin_ + ::GetSystemMetrics(SM_CYBORDER)));
}

void Gauge::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT clientRect;
    ::GetClientRect(Handle, &clientRect);
    const TRect client(clientRect);
    if (border_ != NoBorder) PaintBorder(dc);
    const TRect inner = GaugeInnerRect();
    const int span = std::max(max_ - min_, 1);
    // Maps a value to an x with a 64-bit product: min 0, max 1000, left 2, width 200, value 250
    // gives 2 + 250 * 200 / 1000 = 52; a span of at least 1 keeps min == max from dividing by
    // zero.
    const auto at = [&](int v) { return inner.left + int(std::int64_t(v - min_) * inner.Width() / span); };
    const int split = at(value_);
    const TRect bar(inner.left, inner.top, split, inner.bottom);
    const TRect rest(split, inner.top, inner.right, inner.bottom);
    const TColor face = TColor::Sys3dFace;
    switch (mode_) {
    case Inverse:
        dc.FillSolidRect(bar, face);
        dc.FillSolidRect(rest, secondColor_);
        PaintText(dc, inner, bar);
        break;
    case StripesLeft:
    case StripesRight: PaintStripes(dc, client); break;
    case GradientText:
    case Gradient:
        PaintGradient(dc, client);
        if (mode_ == GradientText) PaintText(dc, inner, bar);
        break;
    case Range: {
        const TRect band(at(rangeStart_), inner.top, at(rangeEnd_), inner.bottom);
        dc.FillSolidRect(inner, face);
        dc.FillSolidRect(band, barColor_);
        break;
    }
    case Sweep:
    case Solid:
    default:
        dc.FillSolidRect(bar, barColor_);
        dc.FillSolidRect(rest, face);
        if (mode_ == Sweep) PaintSweep(dc, bar);
        PaintText(dc, inner, bar);
        break;
    }
    // EvTimer repaints only this rectangle.
    dirty_ = inner;
}

void Gauge::PaintStripes(TDC& dc, const TRect& client)
{
    const TBitmap* stripes = mode_ == StripesLeft ? CachedBitmap(stripesLeft_, StripesLeftBitmap)
                                                  : CachedBitmap(stripesRight_, StripesRightBitmap);
    // Without the bitmap the control shows plain face colour.
    if (!stripes) {
        dc.FillSolidRect(client, TColor::Sys3dFace);
        return;
    }
    // The tile of the current phase becomes the brush that fills the control.
    if (!tile_) tile_ = std::make_unique<TBitmap>(dc.GetHandle(), TileSize, TileSize);
    {
        TMemoryDC source(*stripes);
        TMemoryDC target(*tile_);
        // Copies the phase's tile, at x = phase_ * TileSize of the stripes bitmap, into the reused
        // tile bitmap.
        target.BitBlt(TRect(0, 0, TileSize, TileSize), source, TPoint(phase_ * TileSize, 0));
    }
    const TBrush brush(tile_->GetHandle());
    // Origin 0,0 aligns the pattern with the control's corner; the DC's old origin is restored
    // after.
    const TPoint oldOrigin = dc.SetBrushOrg(TPoint(0, 0));
    dc.FillRect(client, brush);
    dc.SetBrushOrg(oldOrigin);
}

void Gauge::PaintGradient(TDC& dc, const TRect& client)
{
    for (const TGaugeStrip& strip : GaugeGradientStrips(client.Width()))
        dc.FillSolidRect(TRect(client.left + strip.left, client.top, client.left + strip.right, client.bottom),
                         TColor(strip.color));
}

void Gauge::PaintSweep(TDC& dc, const TRect& bar)
{
    // Once the sprite's offset reaches the bar's right edge it starts over from SweepStart.
    if (bar.left + sweep_ >= bar.right) sweep_ = SweepStart;
    const TBitmap* sprite = CachedBitmap(sprite_, SweepBitmap);
    if (!sprite || bar.IsEmpty()) return;
    const int saved = dc.SaveDC();
    // Clipped to the bar so the sprite never paints over the rest; RestoreDC undoes the clip.
    dc.IntersectClipRect(bar);
    TMemoryDC source(*sprite);
    dc.BitBlt(TRect(bar.left + sweep_, bar.top, bar.left + sweep_ + sprite->Width(), bar.bottom), source, TPoint(0, 0));
    dc.RestoreDC(saved);
}

void Gauge::PaintText(TDC& dc, const TRect& inner, const TRect& bar)
{
    if (title_.empty()) return;
    // A per-mille range shown as percent.
    const bool perMille = min_ == 0 && max_ == 1000 && title_.find("%%") != std::string::npos;
    const std::string text = FormatGaugeTitle(title_, perMille ? value_ / 10 : value_, MaxTitleLength);
    const HGDIOBJ oldFont = ::SelectObject(dc, StatusFont());
    const TColor highlight = TColor::Sys3dHilight;
    // Each mode passes its own colour pair and split rectangle to DrawSplitText; the status font
    // is restored afterwards.
    if (mode_ == GradientText) {
        DrawSplitText(dc, text, inner, inner, highlight, highlight);
    } else if (mode_ == Inverse) {
        DrawSplitText(dc, text, inner, bar, secondColor_, highlight);
    } else {
        DrawSplitText(dc, text, inner, bar, highlight, barColor_);
    }
    ::SelectObject(dc, oldFont);
}
