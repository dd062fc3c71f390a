// ScrollBar: the system scroll bar scaled past 32767, scrolling up to five windows, and its auto scroll.

#include "controls/scroll_bar.h"

#include "events/response_table.h"

#include <algorithm>

namespace {

// One drag at a time: every ScrollBar of the process shares the pace of automatic scrolling.
TAutoScrollPace sharedPace;

}  // namespace

// A child with id 0 and zero size. The scrolled window becomes the first entry, whose edges
// automatic scrolling uses. AddScrollWindow ignores a null one.
ScrollBar::ScrollBar(TWindow* parent, TWindow* scrolled, bool horizontal, BottomMode mode)
    : TWindow(parent, nullptr, nullptr), TControl(parent, 0, nullptr, 0, 0, 0, 0), horizontal_(horizontal),
      bottomMode_(mode), autoScroll_(horizontal)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | (horizontal ? SBS_HORZ : SBS_VERT);
    AddScrollWindow(scrolled);
}

ScrollBar::~ScrollBar() = default;

bool ScrollBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = ScrollBar;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_HSCROLL, Crack::LoWHiWLParam, &T::EvScroll>,
        Message<WM_VSCROLL, Crack::LoWHiWLParam, &T::EvScroll>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void ScrollBar::SetupWindow()
{
    TControl::SetupWindow();
    // Range, page and position set before the window existed reach the system bar now, without a
    // redraw.
    WriteBar(false);
}

void ScrollBar::CleanupWindow()
{
    // Automatic scrolling stops and its target is forgotten before the window is cleaned up.
    DisableAutoScroll();
    TControl::CleanupWindow();
}

// Range, page and position

void ScrollBar::SetBarRange(long range, long page, bool redraw)
{
    // The rules kept are: range of at least 0, page within 0..range, and position within
    // 0..range-page. With range 100 and page 30, a position of 90 becomes 70.
    range_ = std::max(0L, range);
    page_ = std::clamp(page, 0L, range_);
    position_ = std::clamp(position_, 0L, std::max(0L, range_ - page_));
    WriteBar(redraw);
}

// At least 1, so a scroll step is never zero or reversed.
void ScrollBar::SetUnits(int pixelsPerUnit) { pixelsPerUnit_ = std::max(1, pixelsPerUnit); }

void ScrollBar::WriteBar(bool redraw)
{
    if (!Handle) return;
    // The system bar holds at most 32767: a larger range is shown scaled, the page rounded up by one.
    const bool scaled = range_ > BarLimit;
    // Scaled example: range 4*BarLimit, page BarLimit and position 2*BarLimit give nMax BarLimit,
    // nPage BarLimit/4+1 and nPos BarLimit/2. The 64-bit products keep the multiplication from
    // overflowing a 32-bit long.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = int(scaled ? BarLimit : range_);
    info.nPage = UINT(scaled ? static_cast<long long>(page_) * BarLimit / range_ + 1 : page_);
    info.nPos = int(scaled ? static_cast<long long>(position_) * BarLimit / range_ : position_);
    ::SetScrollInfo(Handle, SB_CTL, &info, redraw ? TRUE : FALSE);
}

void ScrollBar::SetPosition32(long barValue)
{
    // The inverse of WriteBar's scaling; the result may land between positions, and ScrollTo
    // clamps it.
    const long position = range_ > BarLimit ? long(static_cast<long long>(barValue) * range_ / BarLimit) : barValue;
    ScrollTo(position, true);
}

void ScrollBar::ScrollTo(long position, bool update)
{
    // Clamped as in SetBarRange. Windows move only when the position changes, but the bar is
    // rewritten either way, so a thumb moved to an unchanged position is put back.
    position = std::clamp(position, 0L, std::max(0L, range_ - page_));
    const long from = position_;
    position_ = position;
    if (from != position) {
        for (int i = 0; i < count_; ++i) {
            ScrollWindow(windows_[size_t(i)], from, position);
            if (update && windows_[size_t(i)]->Handle) ::UpdateWindow(windows_[size_t(i)]->Handle);
        }
    }
    WriteBar(true);
}

void ScrollBar::ScrollWindow(TWindow* window, long from, long to)
{
    if (!window || !window->Handle) return;
    if (!scrollMode_) {
        ::InvalidateRect(window->Handle, nullptr, TRUE);
        return;
    }
    // The position difference in pixels, clamped into int. Going from 10 to 13 at 16 pixels per
    // unit gives -48, which shifts the contents up or left.
    const long long pixels = static_cast<long long>(from - to) * pixelsPerUnit_;
    const int delta = int(std::clamp<long long>(pixels, -0x7FFFFFFFLL, 0x7FFFFFFFLL));
    ::ScrollWindow(window->Handle, horizontal_ ? delta : 0, horizontal_ ? 0 : delta, nullptr, nullptr);
}

// The scrolled windows

bool ScrollBar::AddScrollWindow(TWindow* window)
{
    // Null, a full list and a window already present are refused, and false reports that nothing
    // was added.
    if (!window || count_ == MaxWindows) return false;
    if (std::find(windows_.begin(), windows_.begin() + count_, window) != windows_.begin() + count_) return false;
    windows_[size_t(count_++)] = window;
    return true;
}

bool ScrollBar::RemoveScrollWindow(TWindow* window)
{
    auto* end = windows_.data() + count_;
    auto* found = std::find(windows_.data(), end, window);
    if (found == end) return false;
    // Later entries move down one slot to keep the list packed, and the freed last slot is nulled.
    // Removing the auto-scroll target stops automatic scrolling.
    std::copy(found + 1, end, found);
    windows_[size_t(--count_)] = nullptr;
    if (hookTarget_ == window) DisableAutoScroll();
    return true;
}

// The system bar's requests (forwarded by the parent)

void ScrollBar::EvScroll(UINT code, UINT thumb, HWND)
{
    switch (code) {
    case SB_LINEUP: SBLineUp(); break;
    case SB_LINEDOWN: SBLineDown(); break;
    case SB_PAGEUP: SBPageUp(); break;
    case SB_PAGEDOWN: SBPageDown(); break;
    case SB_THUMBPOSITION: SBThumbPosition(int(thumb)); break;
    case SB_THUMBTRACK: SBThumbTrack(int(thumb)); break;
    case SB_TOP: SBTop(); break;
    case SB_BOTTOM: SBBottom(); break;
    case SB_ENDSCROLL: SBEndScroll(); break;
    // Codes other than these nine are ignored.
    default: break;
    }
}

// Automatic scrolling: the edges are those of the first attached window.

void ScrollBar::EnableAutoScroll(TWindow& target, TWindow& area, bool wide)
{
    RECT band{};
    // The area's screen rectangle is the band; without a handle the band is empty.
    if (area.Handle) ::GetWindowRect(area.Handle, &band);
    EnableAutoScroll(target, TRect(band), wide);
}

void ScrollBar::EnableAutoScroll(TWindow& target, const TPoint& refPoint, bool wide)
{
    if (!Handle) return;
    hookTarget_ = &target;
    // The edges come from the first scrolled window, or from the target when none is attached. The
    // pace is shared by every bar.
    autoScroll_.Enable(Handle, count_ ? *windows_[0] : target, nullptr, &refPoint, wide, sharedPace);
}

void ScrollBar::EnableAutoScroll(TWindow& target, const TRect& band, bool wide)
{
    if (!Handle) return;
    hookTarget_ = &target;
    autoScroll_.Enable(Handle, count_ ? *windows_[0] : target, &band, nullptr, wide, sharedPace);
}

void ScrollBar::DisableAutoScroll()
{
    autoScroll_.Disable();
    hookTarget_ = nullptr;
}

void ScrollBar::EvTimer(UINT_PTR id)
{
    if (id == TAutoScroll::TimerId) AutoScrollTick();
    else DefaultProcessing();
}

void ScrollBar::AutoScrollTick()
{
    const std::optional<TAutoScroll::TStep> step = autoScroll_.Tick(sharedPace);
    // Tick may end automatic scrolling itself; the target is then dropped and no step is taken.
    if (!autoScroll_.IsActive()) hookTarget_ = nullptr;
    if (!step || !hookTarget_) return;
    // A horizontal bar steps in positions, a vertical one in lines; never more than a page.
    const long page = std::max(1L, page_);
    // Horizontal: the step's pixels clamped to 1..page positions. Vertical: line_ times the
    // pixels, clamped to min(line_, page)..page. With line_ 3, step 5 and page 40 that gives 15,
    // and Shift makes it 60, which ScrollTo then clamps.
    long units = horizontal_ ? std::clamp(long(step->Pixels), 1L, page)
                             : std::clamp(line_ * step->Pixels, std::min(line_, page), page);
    if (::GetKeyState(VK_SHIFT) < 0) units *= 4;
    // The target hears of each step before and after, with its client point. Passing false to
    // ScrollTo leaves repainting to the normal paint cycle.
    hookTarget_->OnPreAutoScroll(step->ClientPoint);
    ScrollTo(position_ + (step->Forward ? units : -units), false);
    hookTarget_->OnPostAutoScroll(step->ClientPoint);
}
