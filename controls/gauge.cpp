// TGauge: the native decision, the values, and the solid and LED looks.

#include "controls/gauge.h"

#include "events/response_table.h"
#include "graphics/dc.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* NativeClass = "msctls_progress32";
constexpr const char* FrameworkClass = "DAZ_Gauge";

// Being thread_local, the default can differ between threads; a gauge takes the default of the
// thread that constructs it.
thread_local TNativeUse defaultNativeUse = TNativeUse::Nothing;

bool CommonControlsAvailable()
{
    WNDCLASSA wc;
    // A null instance looks among classes registered for the whole system, where the progress
    // class appears once the common controls are loaded.
    return ::GetClassInfoA(nullptr, NativeClass, &wc) != FALSE;
}

// Where a value lies along `length` pixels of a range `span` long, in 64 bits so that wide ranges do not
// overflow.
int Scale(int offset, int length, int span)
{
    // Example: a value 30 above min in a 0..100 range over 200 pixels gives 30 * 200 / 100 = 60. A
    // span of 0 divides by 1.
    return int(std::int64_t(offset) * length / std::max(span, 1));
}

// The position just behind a conversion "%[flags][width][.precision]" that starts at `i`, or npos.
std::size_t SkipConversionFlags(const std::string& s, std::size_t i)
{
    while (i < s.size() && std::strchr("-+ #0", s[i]) && s[i] != '\0') ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    return i;
}

// True when `title` holds exactly one %d or %i conversion and otherwise only "%%".
bool HoldsOneIntegerConversion(const std::string& title)
{
    int conversions = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] != '%') continue;
        // "%%" is a literal percent sign: both characters are skipped and no conversion is
        // counted.
        if (i + 1 < title.size() && title[i + 1] == '%') {
            ++i;
            continue;
        }
        const std::size_t end = SkipConversionFlags(title, i + 1);
        // A '%' at the very end, or a conversion other than d or i (such as %s, %ld or %x),
        // rejects the whole title, so it is shown as it stands.
        if (end >= title.size() || (title[end] != 'd' && title[end] != 'i')) return false;
        ++conversions;
        i = end;
    }
    // Examples: "%d%%" and "%5.3i done" pass; "%d/%d" has two conversions, and "Done" has none, so
    // both are shown unformatted.
    return conversions == 1;
}

}  // namespace

std::string FormatGaugeTitle(const std::string& title, int value, std::size_t maxLength)
{
    std::string text = title;
    if (HoldsOneIntegerConversion(title)) {
        // The format is checked above: one integer argument, nothing else read.
        const int needed = std::snprintf(nullptr, 0, title.c_str(), value);
        if (needed >= 0) {
            text.assign(std::size_t(needed) + 1, '\0');
            std::snprintf(text.data(), text.size(), title.c_str(), value);
            // Example: "%d%%" with 42 needs 3 characters; the buffer holds 4 with the terminator,
            // and the string is cut back to "42%".
            text.resize(std::size_t(needed));
        }
    }
    // The limit also applies to an unformatted title.
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
}

std::string EscapePercent(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        // Example: "50%" becomes "50%%", which prints as "50%" once the title is formatted.
        if (c == '%') escaped += '%';
    }
    return escaped;
}

// ---- Construction ----------------------------------------------------------------------------------

TGauge::TGauge(TWindow* parent, const char* title, int id, int x, int y, int w, int h, bool horizontal, int margin,
               TModule* module)
    : TWindow(parent, title, module),
      TControl(parent, id, title, x, y, w, h ? h : ::GetSystemMetrics(SM_CYVSCROLL), module)
{
    InitVars();
    title_ = title ? title : "";
    horizontal_ = horizontal;
    margin_ = margin * ::GetSystemMetrics(SM_CXBORDER);
}

TGauge::TGauge(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, id, nullptr, x, y, w, h, module)
{
    InitVars();
    margin_ = ::GetSystemMetrics(SM_CXBORDER);
    // LEDs two thirds of the inner height apart, lit over 90 % of each step: a lit part longer than the
    // step would run the LEDs together.
    const int inner = std::max(1, 2 * (h - 2 * margin_) / 3);
    // Example, with a 1-pixel border and h = 20: inner = 2 * 18 / 3 = 12, so the spacing is 14.
    // PaintLeds treats the spacing as a distance in values, scaled by the range.
    ledSpacing_ = 2 * margin_ + inner;
    ledPercent_ = 90;
}

TGauge::TGauge(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resId, module)
{
    InitVars();
    margin_ = ::GetSystemMetrics(SM_CXBORDER);
    ledSpacing_ = 10;
    ledPercent_ = 90;
}

void TGauge::InitVars()
{
    // The gauge shows progress and takes no input, so tabbing skips it.
    Attr.Style &= ~WS_TABSTOP;
    // The thread's default is taken only when the progress class exists; otherwise the gauge is
    // always drawn by the framework.
    native_ = CommonControlsAvailable() ? defaultNativeUse : TNativeUse::Nothing;
}

void TGauge::SetDefaultNativeUse(TNativeUse use) { defaultNativeUse = use; }
TNativeUse TGauge::GetDefaultNativeUse() { return defaultNativeUse; }

bool TGauge::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TGauge;
    static constexpr auto table = ResponseTable<T>(Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TControl>(this, table, info, match);
}

bool TGauge::EvEraseBkgnd(HDC)
{
    // The framework's gauge paints every pixel; a native one lets the system erase.
    if (nativeInUse_) return DefaultProcessing() != 0;
    return true;
}

const char* TGauge::GetClassName()
{
    // This runs when the window is created and fixes nativeInUse_ for SetupWindow, the value
    // methods and painting. A vertical gauge, or one without positive LED spacing such as the
    // solid look, is always drawn by the framework.
    nativeInUse_ = int(native_) > 1 && horizontal_ && ledSpacing_ > 0 && ledPercent_ >= 0 && CommonControlsAvailable();
    return nativeInUse_ ? NativeClass : FrameworkClass;
}

void TGauge::GetWindowClass(WNDCLASSA& wc)
{
    TControl::GetWindowClass(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    // No class background brush is set: Paint fills every pixel itself. The redraw styles repaint
    // all of it on resize, because the bar scales with the size.
    wc.hbrBackground = nullptr;
}

void TGauge::SetupWindow()
{
    TControl::SetupWindow();
    // A native control starts with its own range, step and position, so the values stored before
    // creation are pushed here.
    if (!nativeInUse_) return;
    ::SendMessageA(Handle, PbmSetRange, 0, MAKELPARAM(min_, max_));
    ::SendMessageA(Handle, PbmSetStep, WPARAM(step_), 0);
    ::SendMessageA(Handle, PbmSetPos, WPARAM(value_), 0);
}

// ---- Values ----------------------------------------------------------------------------------------

void TGauge::SetRange(int lo, int hi)
{
    // An empty or reversed range becomes one value wide, so Scale never divides by zero or a
    // negative span. Example: (5, 5) becomes (5, 6).
    if (lo >= hi) hi = lo + 1;
    // A zero answer from the native control leaves the stored range unchanged.
    if (NativeWindow() && ::SendMessageA(Handle, PbmSetRange, 0, MAKELPARAM(lo, hi)) == 0) return;
    min_ = lo;
    max_ = hi;
}

void TGauge::SetStep(int step)
{
    if (NativeWindow()) ::SendMessageA(Handle, PbmSetStep, WPARAM(step), 0);
    step_ = step;
}

void TGauge::InvalidateBar()
{
    if (Handle) ::InvalidateRect(Handle, nullptr, FALSE);
}

void TGauge::SetValue(int value)
{
    // The value is clamped to the range, and an unchanged value skips both the message and the
    // repaint.
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    if (NativeWindow()) ::SendMessageA(Handle, PbmSetPos, WPARAM(value), 0);
    else InvalidateBar();
    value_ = value;
}

void TGauge::DeltaValue(int delta)
{
    if (delta == 0) return;
    // The sums are computed in 64 bits so that a large delta cannot overflow. Example: with range
    // 0..100 and value 95, a delta of 10 shrinks to 5.
    if (std::int64_t(value_) + delta > max_) delta = max_ - value_;
    if (std::int64_t(value_) + delta < min_) delta = min_ - value_;
    if (NativeWindow()) ::SendMessageA(Handle, PbmDeltaPos, WPARAM(delta), 0);
    else InvalidateBar();
    value_ += delta;
}

void TGauge::StepIt()
{
    if (!Handle) return;
    if (nativeInUse_) {
        ::SendMessageA(Handle, PbmStepIt, 0, 0);
        return;
    }
    // Stepping never reaches max: the bar starts again from min.
    if (std::int64_t(value_) + step_ < max_) DeltaValue(step_);
    else SetValue(min_);
}

// ---- Painting --------------------------------------------------------------------------------------

TRect TGauge::InnerRect() const
{
    RECT client;
    ::GetClientRect(Handle, &client);
    // Example: a 100 x 20 client with a 1-pixel margin and 1-pixel borders leaves 96 x 16.
    const int dx = margin_ + ::GetSystemMetrics(SM_CXBORDER), dy = margin_ + ::GetSystemMetrics(SM_CYBORDER);
    return TRect(client).InflatedBy(-dx, -dy);
}

void TGauge::PaintBorder(TDC& dc)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    TRect r(client);
    const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
    // A one-pixel sunken edge, shadow at the top and left and highlight at the bottom and right,
    // then margin_ rings of face colour inside it.
    dc.FillSolidRect(TRect(r.left, r.top, r.right, r.top + by), TColor::Sys3dShadow);
    dc.FillSolidRect(TRect(r.left, r.top, r.left + bx, r.bottom), TColor::Sys3dShadow);
    dc.FillSolidRect(TRect(r.left, r.bottom - by, r.right, r.bottom), TColor::Sys3dHilight);
    dc.FillSolidRect(TRect(r.right - bx, r.top + by, r.right, r.bottom), TColor::Sys3dHilight);
    r.Inflate(-bx, -by);
    for (int i = 0; i < margin_; ++i) {
        dc.Draw3dRect(r, TColor::Sys3dFace, TColor::Sys3dFace);
        r.Inflate(-1, -1);
    }
}

void TGauge::Paint(TDC& dc, bool, TRect&, void*)
{
    PaintBorder(dc);
    const TRect inner = InnerRect();
    if (inner.IsEmpty()) return;
    // Any nonzero LED spacing chooses LEDs, and only the solid look draws the title.
    if (ledSpacing_ != 0) PaintLeds(dc, inner);
    else PaintSolid(dc, inner);
}

void TGauge::PaintLeds(TDC& dc, const TRect& inner)
{
    const int span = max_ - min_;
    const int length = horizontal_ ? inner.Width() : inner.Height();
    // A step that rounds to nothing would never advance: it is one pixel at least.
    const int step = std::max(1, Scale(ledSpacing_, length, span));
    const int lit = int(std::int64_t(step) * ledPercent_ / 100);
    // Example: spacing 10 in a 0..100 range over 200 pixels gives step 20 and lit 18 at 90 %; a
    // value of 30 reaches 60, so LEDs start at 0, 20 and 40 and each fills 18 pixels.
    const int reach = Scale(value_ - min_, length, span);
    // The face first in one fill, then only the lit part of each LED: half the fills of painting each
    // LED's unlit part on its own, the same pixels.
    dc.FillSolidRect(inner, TColor::Sys3dFace);
    if (lit <= 0) return;
    if (horizontal_) {
        const int end = inner.left + reach;
        for (int x = inner.left; x < end; x += step)
            dc.FillSolidRect(TRect(x, inner.top, std::min(x + lit, int(inner.right)), inner.bottom), barColor_);
    } else {
        const int end = inner.bottom - reach;
        // Vertical gauges grow upward, from the bottom edge.
        for (int y = inner.bottom; y > end; y -= step)
            dc.FillSolidRect(TRect(inner.left, std::max(y - lit, int(inner.top)), inner.right, y), barColor_);
    }
}

void TGauge::PaintSolid(TDC& dc, const TRect& inner)
{
    const int span = max_ - min_;
    TRect bar = inner, rest = inner;
    if (horizontal_) {
        const int x = inner.left + Scale(value_ - min_, inner.Width(), span);
        // The bar and the rest share the edge at x, so together they cover the inner rectangle
        // exactly once.
        bar.right = rest.left = x;
    } else {
        const int y = inner.bottom - Scale(value_ - min_, inner.Height(), span);
        bar.top = rest.bottom = y;
    }
    dc.FillSolidRect(bar, barColor_);
    dc.FillSolidRect(rest, TColor::Sys3dFace);
    if (!title_.empty()) {
        // The parent's font, as the texts round the gauge have it.
        HFONT font = Parent && Parent->Handle ? HFONT(::SendMessageA(Parent->Handle, WM_GETFONT, 0, 0)) : nullptr;
        if (!font) font = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
        const HGDIOBJ oldFont = ::SelectObject(dc, font);
        // The text is drawn in the face colour over the bar and in the bar colour over the rest,
        // so each part contrasts with what lies behind it.
        DrawSplitText(dc, TitleText(value_), inner, bar, TColor::Sys3dFace, barColor_);
        ::SelectObject(dc, oldFont);
    }
}

void TGauge::DrawSplitText(TDC& dc, const std::string& text, const TRect& inner, const TRect& bar,
                           const TColor& inside, const TColor& outside)
{
    if (text.empty()) return;
    const TSize extent = dc.GetTextExtent(text.c_str(), int(text.size()));
    TPoint at(inner.left, inner.top);
    // Text wider or taller than the inner rectangle starts at its left or top edge instead of
    // being centred.
    if (extent.cx < inner.Width()) at.x += (inner.Width() - extent.cx) / 2;
    if (extent.cy < inner.Height()) at.y += (inner.Height() - extent.cy) / 2;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const TColor oldColor = dc.GetTextColor();
    // Inside the bar in one colour, outside it in the other: readable on both.
    dc.SetTextColor(inside);
    dc.ExtTextOut(at, ETO_CLIPPED, &bar, text.c_str(), int(text.size()));
    dc.SetTextColor(outside);
    // Saving the DC lets the clip changes for the second pass be undone in one step.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(inner);
    dc.ExcludeClipRect(bar);
    dc.ExtTextOut(at, 0, nullptr, text.c_str(), int(text.size()));
    dc.RestoreDC(saved);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}
