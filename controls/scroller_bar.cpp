// TScrollerBar: construction, the metrics and their invariants, applying a position, the notifications.
// Input and automatic scrolling are in scroller_bar_input.cpp, painting in scroller_bar_paint.cpp.

#include "controls/scroller_bar.h"

#include "events/response_table.h"

#include <algorithm>

namespace {

constexpr DWORD BarStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The relative place of a position under a new scope: position × new ÷ old, in 128 bits so that neither
// the product overflows nor a truncated ratio (0 for a shrinking scope) loses the place.
long long Rescaled(long long position, long long newScope, long long oldScope)
{
    // An empty old scope has no place to keep, so the position starts at 0; 250 of 1000 under
    // scope 4000 gives 1000.
    if (oldScope <= 0) return 0;
    return static_cast<long long>(static_cast<__int128>(position) * newScope / oldScope);
}

}  // namespace

TScrollerBar::TScrollerBar(TWindow* parent, int id, bool horizontal)
    : TWindow(parent, nullptr, nullptr), TControl(parent, id, nullptr, 0, 0, 0, 0), autoScroll_(horizontal)
{
    Init(horizontal);
}

TScrollerBar::TScrollerBar(TWindow* parent, int id, const TRect& rect, bool horizontal)
    : TWindow(parent, nullptr, nullptr),
      TControl(parent, id, nullptr, rect.left, rect.top, rect.Width(), rect.Height()),
      autoScroll_(horizontal)
{
    Init(horizontal);
}

TScrollerBar* TScrollerBar::New(TWindow* parent, int id, bool horizontal)
{
    return new TScrollerBar(parent, id, horizontal);
}

TScrollerBar::~TScrollerBar() = default;

void TScrollerBar::Init(bool horizontal)
{
    horizontal_ = horizontal;
    Attr.Style = BarStyle;
}

bool TScrollerBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TScrollerBar;
    // A double click is handled as a second press, so a fast second click on a button steps again.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_RBUTTONDOWN, Crack::WParamPointL, &T::EvRButtonDown>,
        Message<WM_RBUTTONUP, Crack::WParamPointL, &T::EvRButtonUp>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_CANCELMODE, Crack::None, &T::EvCancelMode>,
        Message<WM_CAPTURECHANGED, Crack::LParam, &T::EvCaptureChanged>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void TScrollerBar::GetWindowClass(WNDCLASSA& wc)
{
    TControl::GetWindowClass(wc);
    // CS_DBLCLKS lets double clicks arrive at all; CS_HREDRAW and CS_VREDRAW repaint the whole bar
    // on resize, since its layout depends on its size.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.hbrBackground = nullptr;  // the bar paints every pixel
}

void TScrollerBar::SetupWindow()
{
    TControl::SetupWindow();
    InitSizes();
}

void TScrollerBar::CleanupWindow()
{
    // The auto-scroll and the repeat timer stop while the handle still exists, and the press is
    // forgotten so no step resumes.
    DisableAutoScroll();
    if (Handle) ::KillTimer(Handle, RepeatTimerId);
    pressed_ = rgNone;
    TControl::CleanupWindow();
}

// Metrics

void TScrollerBar::SetMetrics(long long position, long long scope, long long page, long long line, bool notify)
{
    scope = std::max(0LL, scope);
    // A negative position keeps its place under the new scope; one at or beyond the scope is cut
    // to scope − 1 here and to the maximum position below.
    if (position < 0) position = Rescaled(metrics_.Position, scope, metrics_.Scope);
    else if (scope > 0 && position >= scope) position = scope - 1;
    metrics_.Scope = scope;
    // The page never exceeds the scope; neither page nor line is negative; both are 0 without a scope.
    metrics_.Page = scope == 0 ? 0 : std::clamp(page, 0LL, scope);
    metrics_.Line = scope == 0 ? 0 : std::max(0LL, line);
    // Without a window the position is only clamped: no layout, no redraw and no notification,
    // whatever `notify` says.
    if (!Handle) {
        metrics_.Position = std::clamp(position, 0LL, std::max(0LL, metrics_.MaxPosition()));
        UpdateButtons();
        return;
    }
    InitSizes();
    // The old position may lie beyond the new maximum: clamp it first so that TryNewPosition compares
    // against a valid one and always re-lays the corridor for the new metrics.
    metrics_.Position = std::clamp(metrics_.Position, 0LL, std::max(0LL, metrics_.MaxPosition()));
    // May notify an owner that calls back into the bar; buttons and corridor are laid out again
    // afterwards, as an unchanged position skips that.
    TryNewPosition(position, notify);
    UpdateButtons();
    LayoutCorridor(std::nullopt);
    Redraw(TRect(0, 0, Attr.W, Attr.H));
}

void TScrollerBar::SetScope(long long scope, bool notify)
{
    // The current position is passed as it stands, not as a relative place: 900 with page 100
    // under a new scope 500 becomes 499, then 400.
    SetMetrics(metrics_.Position, scope, std::min(metrics_.Page, std::max(0LL, scope)), metrics_.Line, notify);
}

void TScrollerBar::SetRange(long long position, long long page, bool notify)
{
    // Scope and line stay; a negative position rescales to itself under the same scope, keeping
    // the current one.
    SetMetrics(position, metrics_.Scope, page, metrics_.Line, notify);
}

bool TScrollerBar::ScrollTo(long long position, bool notify) { return TryNewPosition(position, notify); }

double TScrollerBar::GetLogicalPosition() const
{
    if (metrics_.Scope <= 0) return 0.0;
    // Position 400, page 200 and scope 1000 give (400 + 100) ÷ 1000 = 0.5; with no scope the
    // answer is 0.
    return (double(metrics_.Position) + double(metrics_.Page) / 2) / double(metrics_.Scope);
}

bool TScrollerBar::ScrollToLogicalPosition(double centre, bool notify)
{
    const double target = double(metrics_.Scope) * centre - double(metrics_.Page) / 2;
    // Centre 0.5 with scope 1000 and page 200 targets 400; past the bound scope − 1,
    // TryNewPosition limits the result to the maximum position.
    const double last = double(std::max(0LL, metrics_.Scope - 1));
    return ScrollTo(static_cast<long long>(std::clamp(target, 0.0, last)), notify);
}

// Attributes

void TScrollerBar::SetButtonMode(int mode)
{
    // Button sizes change the layout, so the geometry is built again and the whole bar repaints.
    buttonMode_ = std::clamp(mode, 0, TScrollerGeometry::NoButtons);
    if (Handle) {
        InitSizes();
        Redraw(TRect(0, 0, Attr.W, Attr.H));
    }
}

void TScrollerBar::EnableThumbIcon(bool on)
{
    thumbIcon_ = on;
    if (Handle) Redraw(geometry_.Thumb());
}

void TScrollerBar::SetThumbIcon(HICON icon)
{
    icon_ = icon;
    if (Handle) Redraw(geometry_.Thumb());
}

void TScrollerBar::UseDefaultIcons()
{
    SetThumbIcon(nullptr);
    EnableThumbIcon(true);
}

TRect TScrollerBar::GetRegionRect(ERegion region) const
{
    switch (region) {
    case rgPrevButton: return geometry_.Prev();
    case rgNextButton: return geometry_.Next();
    case rgThumb: return geometry_.Thumb();
    case rgBefore: return geometry_.Before();
    case rgAfter: return geometry_.After();
    case rgCorridor: return geometry_.Corridor();
    default: return geometry_.Icon();
    }
}

// Layout

void TScrollerBar::InitSizes()
{
    if (!Handle) return;
    RECT client{};
    ::GetClientRect(Handle, &client);
    // The bar's width and height follow its client area; the full-bar redraws use them.
    Attr.W = client.right;
    Attr.H = client.bottom;
    const int button = ::GetSystemMetrics(horizontal_ ? SM_CXHSCROLL : SM_CYVSCROLL);
    geometry_ = TScrollerGeometry(TSize(client.right, client.bottom), horizontal_, buttonMode_, button);
    UpdateButtons();
    LayoutCorridor(std::nullopt);
}

void TScrollerBar::LayoutCorridor(std::optional<int> thumbPixel) { geometry_.Layout(metrics_, thumbPixel); }

void TScrollerBar::UpdateButtons()
{
    const bool scrollable = !metrics_.NothingToScroll();
    const bool prev = scrollable && metrics_.Position != 0;
    // Prev is disabled at position 0 and next at the maximum; both are disabled when there is
    // nothing to scroll.
    const bool next = scrollable && metrics_.Position != metrics_.MaxPosition();
    // Compares before storing, so only a button whose state changed repaints.
    if (Handle && prev != prevEnabled_) Redraw(geometry_.Prev());
    if (Handle && next != nextEnabled_) Redraw(geometry_.Next());
    prevEnabled_ = prev;
    nextEnabled_ = next;
}

void TScrollerBar::Redraw(const TRect& area)
{
    // FALSE: no background erase, as the bar paints every pixel itself.
    if (Handle && !area.IsEmpty()) ::InvalidateRect(Handle, &area, FALSE);
}

// Applying a position

bool TScrollerBar::TryNewPosition(long long position, bool notify, std::optional<int> thumbPixel)
{
    // 1. Within 0 .. scope - page, then offered to a derived bar.
    position = std::clamp(position, 0LL, std::max(0LL, metrics_.MaxPosition()));
    ValidatePosition(&position);
    // 2. Without a window only the value and the buttons change.
    if (!Handle) {
        const bool changed = position != metrics_.Position;
        metrics_.Position = position;
        UpdateButtons();
        return changed;
    }
    // 3. An unchanged position moves the thumb only when it follows the mouse.
    if (position == metrics_.Position) {
        if (thumbPixel) {
            // The thumb moves inside the corridor, so repainting the corridor covers both its old
            // and new places.
            const TRect old = geometry_.Corridor();
            LayoutCorridor(thumbPixel);
            Redraw(old);
        }
        return false;
    }
    // 4. A new position: buttons, corridor, the repaint, the tip, the owner.
    metrics_.Position = position;
    UpdateButtons();
    LayoutCorridor(thumbPixel);
    Redraw(geometry_.Corridor());
    // The popup text shows the new position while the thumb is dragged.
    if (pressed_ == rgThumb) ShowPopupText(false, true);
    // The owner is told last, when metrics, buttons and layout already hold the new position,
    // because it may re-enter the bar.
    if (notify) OnNewPosition(position);
    return true;
}

// Notifications

void TScrollerBar::OnStepChange(EStep step)
{
    // GetKeyState is negative while the key is down; Ctrl turns any step into a jump to the start
    // for back steps or the end otherwise.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (ctrl) {
        TryNewPosition(step < 0 ? 0 : GetMaxPosition(), true);
        return;
    }
    const long long amount = (step == LineBack || step == LineForward) ? metrics_.Line : metrics_.Page;
    TryNewPosition(metrics_.Position + (step < 0 ? -amount : amount), true);
}

void TScrollerBar::OnNewPosition(long long position)
{
    if (positionCallback_) {
        positionCallback_(*this);
        return;
    }
    // SendMessage returns only after the parent handled it, so the local's address stays valid
    // throughout; without a parent nothing is sent.
    if (const HWND parent = GetParentHandle())
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(Attr.Id, PositionNotifyCode), reinterpret_cast<LPARAM>(&position));
}

void TScrollerBar::OnNewPositionAndOffset(long long position, int offset)
{
    if (offsetCallback_) {
        offsetCallback_(*this);
        return;
    }
    // The parent receives the same code as for a plain position, with this struct's address as the
    // second parameter.
    TPositionAndOffset data{position, offset};
    if (const HWND parent = GetParentHandle())
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(Attr.Id, PositionNotifyCode), reinterpret_cast<LPARAM>(&data));
}

void TScrollerBar::OnMenu(const TRect& screenIcon)
{
    menuRect_ = screenIcon;
    if (menuEnabled_ && menuCallback_) menuCallback_(*this);
}

std::string TScrollerBar::QueryTrackingText(long long position)
{
    // Empty when tracking text is off or no callback is set.
    return trackingText_ && textCallback_ ? textCallback_(*this, position) : std::string();
}
