#pragma once
// ScrollBar: the system scroll bar ("SCROLLBAR" control) as the scroll bar of up to five windows at once
// (a ruler and the tracks beneath it, say). Positions are `long` and may exceed the system bar's limit of
// 32767: the bar then shows them scaled. Moving the bar scrolls each attached window by the difference
// times the pixels per unit (ScrollWindow), or invalidates it when the scroll mode is off.
//
// The bar scrolls on its own while something is dragged past the edge of its first attached window, with
// the rules of TAutoScroll; the pause counter and last cursor position are shared by every ScrollBar of
// the process (one drag at a time).

#include "controls/auto_scroll.h"
#include "core/control.h"

#include <algorithm>
#include <array>

class ScrollBar : public TControl {
public:
    // Where the bar stands beside its scrolled window (kept for the client; the bar itself is laid out
    // by its parent).
    enum BottomMode : int { Free = 0, AtBottom = 1 };

    static constexpr int MaxWindows = 5;
    static constexpr long BarLimit = 32767;

    ScrollBar(TWindow* parent, TWindow* scrolled, bool horizontal, BottomMode mode);
    ~ScrollBar() override;

    void SetBarRange(long range, long page, bool redraw);
    void SetBarPageSize(long page, bool redraw) { SetBarRange(range_, page, redraw); }
    void SetUnits(int pixelsPerUnit);
    // Takes a value of the system bar (0 .. 32767 when scaled) as the new position.
    void SetPosition32(long barValue);
    void ScrollTo(long position, bool update);
    void ScrollBy(long delta, bool update) { ScrollTo(position_ + delta, update); }
    // False for a window already attached, a null one, or a sixth.
    bool AddScrollWindow(TWindow* window);
    bool RemoveScrollWindow(TWindow* window);
    void SetScrollMode(bool scrollContents) { scrollMode_ = scrollContents; }
    void SetLineSize(long line) { line_ = std::max(1L, line); }
    bool IsHorizontal() const { return horizontal_; }
    bool IsVertical() const { return !horizontal_; }
    BottomMode GetBottomMode() const { return bottomMode_; }
    long GetPosition() const { return position_; }
    long GetRange() const { return range_; }
    long GetPageSize() const { return page_; }
    int WindowCount() const { return count_; }

    void EnableAutoScroll(TWindow& target, TWindow& area, bool wide);
    void EnableAutoScroll(TWindow& target, const TPoint& refPoint, bool wide);
    void EnableAutoScroll(TWindow& target, const TRect& band, bool wide);
    void DisableAutoScroll();
    void SetModeRefPoint(const TPoint* point) { autoScroll_.SetModeRefPoint(point); }
    bool IsAutoScrolling() const { return autoScroll_.IsActive(); }

    // The system bar's requests.
    virtual void SBLineUp() { ScrollBy(-line_, true); }
    virtual void SBLineDown() { ScrollBy(line_, true); }
    virtual void SBPageUp() { ScrollBy(-page_, true); }
    virtual void SBPageDown() { ScrollBy(page_, true); }
    virtual void SBThumbPosition(int thumb) { SetPosition32(thumb); }
    virtual void SBThumbTrack(int thumb) { SetPosition32(thumb); }
    virtual void SBTop() { ScrollTo(0, true); }
    virtual void SBBottom() { ScrollTo(range_ - page_, true); }
    virtual void SBEndScroll() {}

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvScroll(UINT code, UINT thumb, HWND);
    void EvTimer(UINT_PTR id);

protected:
    const char* GetClassName() override { return "SCROLLBAR"; }
    void SetupWindow() override;
    void CleanupWindow() override;
    // Moves one window's contents from position `from` to `to`.
    virtual void ScrollWindow(TWindow* window, long from, long to);

private:
    void WriteBar(bool redraw);
    void AutoScrollTick();

    bool horizontal_;
    BottomMode bottomMode_;
    long range_ = 0, page_ = 0, position_ = 0, line_ = 1;
    int pixelsPerUnit_ = 1;
    bool scrollMode_ = true;
    std::array<TWindow*, MaxWindows> windows_{};
    int count_ = 0;
    TAutoScroll autoScroll_;
    TWindow* hookTarget_ = nullptr;  // gets OnPreAutoScroll/OnPostAutoScroll
};
