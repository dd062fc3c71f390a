// TScrollerBar: the mouse (presses, the repeat on the clock, thumb and zoom drags, the right-button jump),
// the tracking popup text and automatic scrolling.

#include "controls/popup_text.h"
#include "controls/scroller_bar.h"

#include <algorithm>

namespace {

constexpr int TipGapAcross = 4;    // a horizontal bar's tip stands this far above or below the thumb
constexpr int TipGapBeside = 5;    // a vertical bar's tip stands this far right of the thumb

TScrollerBar::EStep StepOf(TScrollerBar::ERegion region)
{
    switch (region) {
    case TScrollerBar::rgPrevButton: return TScrollerBar::LineBack;
    case TScrollerBar::rgNextButton: return TScrollerBar::LineForward;
    case TScrollerBar::rgBefore: return TScrollerBar::PageBack;
    default: return TScrollerBar::PageForward;
    }
}

}  // namespace

TScrollerBar::ERegion TScrollerBar::RegionAt(const TPoint& point) const
{
    for (const ERegion region : {rgPrevButton, rgNextButton, rgThumb, rgBefore, rgAfter})
        if (GetRegionRect(region).Contains(point)) return region;
    return rgNone;
}

// The left button

void TScrollerBar::EvLButtonDown(UINT keys, TPoint point)
{
    const ERegion region = RegionAt(point);
    if (region == rgNone || pressed_ != rgNone) return;
    // 1. Capture, and remember where, when and how far from the thumb's start.
    ::SetCapture(Handle);
    pressPoint_ = point;
    pressTime_ = ::GetTickCount();
    dragOffset_ = geometry_.Along(point) - geometry_.ThumbStart();
    moved_ = trackingStarted_ = zoomDrag_ = false;
    zoomOffset_ = 0;
    pressed_ = region;
    if (region == rgThumb) {
        // 2. The thumb: a press on its icon starts a zoom drag.
        OnLeftButtonDown(rgThumb);
        zoomDrag_ = thumbIcon_ && geometry_.IconHitArea().Contains(point);
        ShowPopupText(false, false);
        ::SetCursor(::LoadCursorA(nullptr, horizontal_ ? IDC_SIZEWE : IDC_SIZENS));
        return;
    }
    // 3. A button or the corridor: drawn pressed, one step at once, then the repeat.
    PressRegion(region, keys);
}

void TScrollerBar::PressRegion(ERegion region, UINT keys)
{
    overRegion_ = true;
    repeating_ = false;
    repeatCount_ = 0;
    Redraw(GetRegionRect(region));
    OnLeftButtonDown(region);
    DoStep(region, keys);
    ShowPopupText(true, true);
    if (pressed_ == region) ::SetTimer(Handle, RepeatTimerId, FirstRepeatMs, nullptr);
}

void TScrollerBar::DoStep(ERegion region, UINT)
{
    OnStepChange(StepOf(region));
}

void TScrollerBar::EvLButtonUp(UINT, TPoint point)
{
    if (pressed_ == rgNone || jumping_) return;
    const ERegion region = pressed_;
    const bool quick = ::GetTickCount() - pressTime_ < MenuClickMs;
    const bool onIcon = thumbIcon_ && geometry_.IconHitArea().Contains(point);
    EndPress();
    if (region != rgThumb) {
        OnLeftButtonUp(region);
        return;
    }
    if (moved_) {
        if (trackingStarted_) OnEndThumbTracking();
        LayoutCorridor(std::nullopt);  // the thumb settles where the position puts it
        Redraw(geometry_.Corridor());
    } else if (quick && onIcon) {
        TRect icon = geometry_.Icon();
        ::MapWindowPoints(Handle, nullptr, reinterpret_cast<POINT*>(&icon), 2);
        OnMenu(icon);
    }
    OnLeftButtonUp(rgThumb);
}

void TScrollerBar::EndPress()
{
    const ERegion region = pressed_;
    pressed_ = rgNone;
    zoomDrag_ = false;
    ::KillTimer(Handle, RepeatTimerId);
    if (::GetCapture() == Handle) ::ReleaseCapture();
    if (region != rgThumb) Redraw(GetRegionRect(region));
    TPopupText::Hide(this);
}

void TScrollerBar::EvCancelMode()
{
    if (pressed_ != rgNone) EndPress();
    jumping_ = false;
    DefaultProcessing();
}

void TScrollerBar::EvCaptureChanged(HWND gaining)
{
    // Another window took the mouse: the press ends without stepping, tracking or a menu. (Our own
    // release comes here too, after EndPress has cleared the press.)
    if (gaining == Handle) return;
    jumping_ = false;
    if (pressed_ == rgNone) return;
    const bool tracking = pressed_ == rgThumb && trackingStarted_;
    EndPress();
    if (!tracking) return;
    OnEndThumbTracking();  // every start has its end
    LayoutCorridor(std::nullopt);
    Redraw(geometry_.Corridor());
}

// Moves and the repeat

void TScrollerBar::EvMouseMove(UINT keys, TPoint point)
{
    if (jumping_ || (pressed_ == rgNone && (keys & MK_RBUTTON) && RegionAt(point) != rgNone)) {
        Jump(point);
        return;
    }
    if (pressed_ == rgThumb) {
        if (point != pressPoint_) moved_ = true;
        if (moved_) DragThumb(point);
        return;
    }
    if (pressed_ != rgNone) {
        const bool over = RegionAt(point) == pressed_;
        if (over != overRegion_) {
            overRegion_ = over;
            Redraw(GetRegionRect(pressed_));
        }
    }
}

void TScrollerBar::DragThumb(const TPoint& point)
{
    // 1. The position under the thumb's new start; the thumb follows the mouse unless dragging directly.
    const int thumbPixel = geometry_.Along(point) - dragOffset_;
    const long long target = geometry_.PositionAtThumb(thumbPixel, metrics_);
    long long limited = std::clamp(target, 0LL, std::max(0LL, GetMaxPosition()));
    ValidatePosition(&limited);
    if (limited != metrics_.Position && !trackingStarted_) {
        trackingStarted_ = true;
        OnStartThumbTracking();
    }
    TryNewPosition(target, true, directDrag_ ? std::nullopt : std::optional<int>(thumbPixel));
    // 2. A zoom drag: the distance across the bar from the thumb.
    if (!zoomDrag_ || pressed_ != rgThumb) return;
    const TRect& thumb = geometry_.Thumb();
    const int across = geometry_.Across(point);
    const int from = horizontal_ ? thumb.top : thumb.left, to = horizontal_ ? thumb.bottom : thumb.right;
    const int offset = across < from ? across - from : across >= to ? across - to + 1 : 0;
    if (offset == zoomOffset_) return;
    zoomOffset_ = offset;
    if (!trackingStarted_ && offset != 0) {
        trackingStarted_ = true;
        OnStartThumbTracking();
    }
    OnNewPositionAndOffset(metrics_.Position, offset);
}

void TScrollerBar::EvTimer(UINT_PTR id)
{
    if (id == TAutoScroll::TimerId) {
        AutoScrollTick();
        return;
    }
    if (id != RepeatTimerId || pressed_ == rgNone || pressed_ == rgThumb) return;
    if (!repeating_) {
        // The first tick ends the delay: from now on the quicker pace.
        repeating_ = true;
        ::SetTimer(Handle, RepeatTimerId, RepeatMs, nullptr);
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(Handle, &cursor);
    // The corridor parts move with the thumb: the cursor must still be over the pressed one.
    overRegion_ = RegionAt(TPoint(cursor)) == pressed_;
    if (!overRegion_) return;
    ++repeatCount_;
    DoStep(pressed_, 0);
    ShowPopupText(false, true);
}

// The right button

void TScrollerBar::EvRButtonDown(UINT, TPoint point)
{
    if (pressed_ != rgNone) return;
    switch (RegionAt(point)) {
    case rgNone: return;
    case rgPrevButton: TryNewPosition(0, true); return;
    case rgNextButton: TryNewPosition(GetMaxPosition(), true); return;
    default:
        jumping_ = true;
        ::SetCapture(Handle);
        Jump(point);
    }
}

void TScrollerBar::EvRButtonUp(UINT, TPoint)
{
    if (!jumping_) return;
    jumping_ = false;
    if (::GetCapture() == Handle) ::ReleaseCapture();
    TPopupText::Hide(this);
}

void TScrollerBar::Jump(const TPoint& point)
{
    TryNewPosition(geometry_.PositionCentredAt(geometry_.Along(point), metrics_), true);
    ShowPopupText(false, true);
}

// The tracking text

void TScrollerBar::ShowPopupText(bool atPressedRegion, bool now)
{
    if (!Handle || NothingToScroll() || !trackingText_) return;
    const std::string text = QueryTrackingText(metrics_.Position);
    if (text.empty()) return;
    const TRect& thumb = geometry_.Thumb();
    const TRect at = atPressedRegion && pressed_ != rgNone ? GetRegionRect(pressed_) : thumb;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(Handle, &cursor);
    TPoint anchor;
    ERelativePosition place;
    int distance;
    if (horizontal_) {
        // Above the thumb, or below it when the cursor is above it or a button or the corridor is held.
        const bool below = (pressed_ != rgNone && pressed_ != rgThumb) || cursor.y < thumb.top;
        anchor = TPoint(at.left + at.Width() / 2, below ? at.bottom : at.top);
        place = below ? Below : Above;
        distance = TipGapAcross;
    } else {
        anchor = TPoint(at.right, at.top + at.Height() / 2);
        place = RightOf;
        distance = TipGapBeside;
    }
    POINT screen{anchor.x, anchor.y};
    ::ClientToScreen(Handle, &screen);
    TPopupText::Show(TString<char>(text.c_str()), this, TPoint(screen), place, distance, nullptr,
                     now ? -1 : TipDelayMs, 0);
}

// Automatic scrolling

void TScrollerBar::EnableAutoScroll(TWindow& target, TWindow& area, bool wide)
{
    RECT band{};
    if (area.Handle) ::GetWindowRect(area.Handle, &band);
    EnableAutoScroll(target, TRect(band), wide);
}

void TScrollerBar::EnableAutoScroll(TWindow& target, const TPoint& refPoint, bool wide)
{
    if (Handle) autoScroll_.Enable(Handle, target, nullptr, &refPoint, wide, pace_);
}

void TScrollerBar::EnableAutoScroll(TWindow& target, const TRect& band, bool wide)
{
    if (Handle) autoScroll_.Enable(Handle, target, &band, nullptr, wide, pace_);
}

void TScrollerBar::DisableAutoScroll() { autoScroll_.Disable(); }

void TScrollerBar::AutoScrollTick()
{
    const std::optional<TAutoScroll::TStep> step = autoScroll_.Tick(pace_);
    TWindow* target = autoScroll_.Target();
    if (!step || !target) return;
    long long units = std::clamp(ConvertPixelsToScrollUnits(step->Pixels), 1LL, std::max(1LL, metrics_.Page));
    if (::GetKeyState(VK_SHIFT) < 0) units *= 4;
    target->OnPreAutoScroll(step->ClientPoint);
    ScrollTo(metrics_.Position + (step->Forward ? units : -units), true);
    target->OnPostAutoScroll(step->ClientPoint);
}
