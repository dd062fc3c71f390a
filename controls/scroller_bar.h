#pragma once
// TScrollerBar ("KxScrollBar"): the framework's own scroll bar for long documents. Position, scope (the
// whole length), page and line are 64-bit; the thumb is never shorter than 20 pixels; an optional icon in
// the thumb is dragged across the bar to report a zoom offset, or clicked to open a menu; a popup text
// shows the position while scrolling; the right button jumps; a held button or corridor repeats its step
// (400 ms, then every 75 ms); and the bar scrolls on its own while something is dragged past the edge of
// the window it scrolls (TAutoScroll).
//
// Invariants: 0 <= position <= scope - page, 0 <= page <= scope, page and line are 0 when scope is 0.
// A new position reaches the owner through OnNewPosition: the callback when one is set, else WM_COMMAND
// to the parent with PositionNotifyCode in the high word and the address of the 64-bit position (followed
// by the 32-bit zoom offset for OnNewPositionAndOffset) as the second parameter. The callbacks and the
// owner may re-enter the bar (ScrollTo, SetMetrics) from inside a notification.

#include "controls/auto_scroll.h"
#include "controls/scroller_geometry.h"
#include "core/control.h"

#include <functional>
#include <optional>
#include <string>

class TScrollerBar : public TControl {
public:
    enum ERegion : int {
        rgNone = 0,
        rgPrevButton = 1,
        rgNextButton = 2,
        rgThumb = 4,
        rgBefore = 8,   // the corridor before the thumb
        rgAfter = 16,   // the corridor after the thumb
        rgCorridor = 28,
    };
    enum EStep : int { PageBack = -2, LineBack = -1, LineForward = 1, PageForward = 2 };

    static constexpr UINT PositionNotifyCode = 0x87D9;
    static constexpr UINT_PTR RepeatTimerId = 1;
    static constexpr UINT FirstRepeatMs = 400;
    static constexpr UINT RepeatMs = 75;
    static constexpr DWORD MenuClickMs = 500;  // a click on the icon released sooner opens the menu
    static constexpr int TipDelayMs = 500;

    // What the second parameter of the offset notification points to.
    struct TPositionAndOffset {
        long long Position;
        int Offset;
    };

    // The bar's callbacks; each receives the bar.
    using TNotify = std::function<void(TScrollerBar&)>;
    using TTextQuery = std::function<std::string(TScrollerBar&, long long position)>;

    TScrollerBar(TWindow* parent, int id, bool horizontal);
    TScrollerBar(TWindow* parent, int id, const TRect& rect, bool horizontal);
    static TScrollerBar* New(TWindow* parent, int id, bool horizontal);
    ~TScrollerBar() override;

    // Metrics. A negative position keeps the relative place under a new scope.
    void SetMetrics(long long position, long long scope, long long page, long long line, bool notify);
    void SetScope(long long scope, bool notify);
    void SetRange(long long position, long long page, bool notify);
    long long GetPosition() const { return metrics_.Position; }
    long long GetScope() const { return metrics_.Scope; }
    long long GetPageSize() const { return metrics_.Page; }
    long long GetLineSize() const { return metrics_.Line; }
    long long GetMaxPosition() const { return metrics_.MaxPosition(); }
    bool NothingToScroll() const { return metrics_.NothingToScroll(); }

    // Scrolling; each answers whether the position changed.
    bool ScrollTo(long long position, bool notify);
    bool ScrollBy(long long delta, bool notify) { return ScrollTo(metrics_.Position + delta, notify); }
    bool ScrollToStart() { return ScrollTo(0, true); }
    bool ScrollToEnd() { return ScrollTo(GetMaxPosition(), true); }
    bool ScrollToNextPage() { return ScrollBy(metrics_.Page, true); }
    bool ScrollToPrevPage() { return ScrollBy(-metrics_.Page, true); }
    // The centre of the visible part as a fraction of the scope, and back.
    bool ScrollToLogicalPosition(double centre, bool notify);
    double GetLogicalPosition() const;

    // Attributes
    void SetButtonMode(int mode);
    int GetButtonMode() const { return buttonMode_; }
    bool IsHorizontal() const { return horizontal_; }
    void SetMenuCallback(TNotify callback) { menuCallback_ = std::move(callback); }
    void SetNewPositionCallback(TNotify callback) { positionCallback_ = std::move(callback); }
    void SetNewPositionAndOffsetCallback(TNotify callback) { offsetCallback_ = std::move(callback); }
    void SetTrackingTextCallback(TTextQuery callback) { textCallback_ = std::move(callback); }
    void SetDirectDrag(bool on) { directDrag_ = on; }
    void EnableThumbIcon(bool on);
    void EnableTrackingText(bool on) { trackingText_ = on; }
    void EnableMenu(bool on) { menuEnabled_ = on; }
    // The icon drawn in the thumb (not owned; null draws the built-in zoom mark).
    void SetThumbIcon(HICON icon);
    // The built-in icon, and the icon switched on.
    void UseDefaultIcons();
    bool IsPrevEnabled() const { return prevEnabled_; }
    bool IsNextEnabled() const { return nextEnabled_; }
    int GetZoomOffset() const { return zoomOffset_; }
    bool IsZoomDragging() const { return zoomDrag_; }
    ERegion GetPressedRegion() const { return pressed_; }
    // The icon's rectangle on the screen at the last menu request (for placing the menu).
    const TRect& GetMenuRect() const { return menuRect_; }
    const TScrollerGeometry& Geometry() const { return geometry_; }
    // A region's rectangle in client coordinates (the icon for rgNone).
    TRect GetRegionRect(ERegion region) const;

    // Automatic scrolling while the user drags past the edge of `target`.
    void EnableAutoScroll(TWindow& target, TWindow& area, bool wide);
    void EnableAutoScroll(TWindow& target, const TPoint& refPoint, bool wide);
    void EnableAutoScroll(TWindow& target, const TRect& band, bool wide);
    void DisableAutoScroll();
    void SetModeRefPoint(const TPoint* point) { autoScroll_.SetModeRefPoint(point); }
    bool IsAutoScrolling() const { return autoScroll_.IsActive(); }
    int GetAutoScrollCursorId() const { return autoScroll_.ShownCursorId(); }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvLButtonDown(UINT keys, TPoint point);
    void EvLButtonUp(UINT keys, TPoint point);
    void EvRButtonDown(UINT keys, TPoint point);
    void EvRButtonUp(UINT keys, TPoint point);
    void EvMouseMove(UINT keys, TPoint point);
    void EvTimer(UINT_PTR id);
    void EvSize(UINT, TSize) { InitSizes(); }
    void EvCancelMode();
    void EvCaptureChanged(HWND gaining);
    bool EvEraseBkgnd(HDC) { return true; }

protected:
    // Virtual operations a derived bar refines.
    virtual void OnLeftButtonDown(ERegion) {}
    virtual void OnLeftButtonUp(ERegion) {}
    virtual void OnStartThumbTracking() {}
    virtual void OnEndThumbTracking() {}
    virtual void OnStepChange(EStep step);
    virtual void OnNewPosition(long long position);
    virtual void OnNewPositionAndOffset(long long position, int offset);
    virtual void OnMenu(const TRect& screenIcon);
    virtual std::string QueryTrackingText(long long position);
    virtual void ValidatePosition(long long*) {}
    virtual long long ConvertPixelsToScrollUnits(int pixels) { return pixels; }

    const char* GetClassName() override { return "KxScrollBar"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void SetupWindow() override;
    void CleanupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

    // Limits, validates and applies a position; with a thumb pixel the thumb follows the mouse exactly.
    bool TryNewPosition(long long position, bool notify, std::optional<int> thumbPixel = std::nullopt);

private:
    void Init(bool horizontal);
    void InitSizes();
    void LayoutCorridor(std::optional<int> thumbPixel);
    void UpdateButtons();
    void Redraw(const TRect& area);
    ERegion RegionAt(const TPoint& point) const;
    void PressRegion(ERegion region, UINT keys);
    void DoStep(ERegion region, UINT keys);
    void DragThumb(const TPoint& point);
    void Jump(const TPoint& point);
    void EndPress();
    void AutoScrollTick();
    void ShowPopupText(bool atPressedRegion, bool now);
    void PaintButton(TDC& dc, ERegion region) const;
    void PaintIcon(TDC& dc) const;

    TScrollerMetrics metrics_;
    bool horizontal_ = true;
    int buttonMode_ = 0;
    TNotify menuCallback_, positionCallback_, offsetCallback_;
    TTextQuery textCallback_;
    bool directDrag_ = false;
    bool thumbIcon_ = false;
    bool trackingText_ = false;
    bool menuEnabled_ = false;
    HICON icon_ = nullptr;
    TScrollerGeometry geometry_;
    bool prevEnabled_ = true, nextEnabled_ = true;

    // The press of the left button (or the right one while jumping).
    ERegion pressed_ = rgNone;
    TPoint pressPoint_;
    int dragOffset_ = 0;       // from the thumb's start to the press point, along the bar
    DWORD pressTime_ = 0;
    bool moved_ = false;
    bool trackingStarted_ = false;
    bool zoomDrag_ = false;
    int zoomOffset_ = 0;
    bool overRegion_ = false;  // the cursor is still over the pressed button or corridor part
    bool repeating_ = false;   // the first repeat tick has come
    int repeatCount_ = 0;
    bool jumping_ = false;     // the right button is held

    TRect menuRect_;
    TAutoScroll autoScroll_;
    TAutoScrollPace pace_;
};
