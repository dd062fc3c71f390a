// TPopupText: the thread's popup text, its placement and its idle closing.

#include "controls/popup_text.h"

#include "base/system.h"
#include "controls/tip_look.h"
#include "events/response_table.h"
#include "graphics/color.h"
#include "graphics/dc.h"

#include <memory>

namespace {

// The thread's one popup; the popup's destructor clears it.
thread_local TPopupText* currentPopup = nullptr;

// How far an anchored popup keeps from the virtual screen's edges, and how far it moves up at the bottom.
constexpr int EdgeGap = 2;
constexpr int BottomLift = 42;
// The cursor form: left of the cursor's x by 2, below its y by 25.
constexpr int CursorDx = -2, CursorDy = 25;

bool AnyButtonDown()
{
    return ::GetAsyncKeyState(VK_LBUTTON) < 0 || ::GetAsyncKeyState(VK_RBUTTON) < 0 ||
           ::GetAsyncKeyState(VK_MBUTTON) < 0;
}


bool CursorIn(HWND owner, const TRect& bound)
{
    POINT cursor;
    if (!::IsWindow(owner) || !::GetCursorPos(&cursor)) return false;
    ::ScreenToClient(owner, &cursor);
    return bound.Contains(TPoint(cursor));
}

// The core's link to the popup: tool tips of windows, mouse-action texts, the end of a press, idle.
class TPopupTextLink final : public TPopupTextService {
public:
    void ShowAnchored(const TString<char>& text, TWindow& owner, const TPoint& anchor, ERelativePosition position,
                      int distance, const TRect* bound, int delay, unsigned flags) override
    {
        TPopupText::Show(text, &owner, anchor, position, distance, bound, delay, flags);
    }
    void ShowInRect(const TString<char>& text, TWindow& owner, const TRect& bound, int delay, unsigned flags) override
    {
        TPopupText::Show(text, &owner, &bound, delay, flags);
    }
    void Hide(const TWindow* owner) override { TPopupText::Hide(owner); }
    void PossiblyKill() override { TPopupText::PossiblyKill(); }
};

TPopupTextLink popupTextLink;
// The library hands its popup to the core as it loads.
const bool popupTextLinked = (RegisterPopupTextService(&popupTextLink), true);

}  // namespace

TPopupText::TPopupText(TWindow* owner, const TRect* bound, int delay, unsigned flags)
    : TWindow(nullptr, nullptr, nullptr), delay_(delay), owner_(owner), ownerHandle_(owner ? owner->Handle : nullptr),
      bound_(bound ? *bound : TRect()), flags_(flags)
{
    Init(nullptr, nullptr, nullptr);
    Attr.Style = WS_POPUP;
    Attr.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

TPopupText::~TPopupText()
{
    if (currentPopup == this) currentPopup = nullptr;
}

bool TPopupText::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TPopupText;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_MOUSEACTIVATE, Crack::None, &T::EvMouseActivate>,
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TPopupText::GetWindowClass(WNDCLASSA& wc)
{
    TWindow::GetWindowClass(wc);
    wc.style = CS_SAVEBITS;
    wc.hbrBackground = nullptr;
}

TPopupText* TPopupText::GetCurrent() { return currentPopup; }

TPopupText* TPopupText::CheckIfAlreadyExisting(const TWindow* owner, const TRect* bound, unsigned flags)
{
    TPopupText* popup = currentPopup;
    if (!popup) return nullptr;
    const bool same = popup->owner_ == owner && popup->flags_ == flags && popup->Handle &&
                      (!bound || popup->bound_ == *bound);
    if (same) return popup;
    delete popup;
    return nullptr;
}

TPopupText* TPopupText::Reuse(TWindow* owner, const TRect* bound, unsigned flags, bool compareBound)
{
    TPopupText* popup = CheckIfAlreadyExisting(owner, compareBound ? bound : nullptr, flags);
    if (popup && popup->callback_) {
        // A drawing popup is not turned into a text one.
        delete popup;
        return nullptr;
    }
    return popup;
}

TPopupText* TPopupText::Show(const TString<char>& text, TWindow* owner, const TRect* bound, int delay, unsigned flags)
{
    return Show(text, owner, TPoint(0, 0), RelativeToCursor, DefaultDistance, bound, delay, flags);
}

TPopupText* TPopupText::Show(const TString<char>& text, TWindow* owner, const TPoint& anchor,
                             ERelativePosition position, int distance, const TRect* bound, int delay, unsigned flags)
{
    // With KeepWhilePressed and a button down the popup follows a drag: its rectangle is not compared.
    const bool compareBound = !((flags & KeepWhilePressed) && AnyButtonDown());
    const std::string shown = ExpandTipTabs(text.c_str());
    if (TPopupText* popup = Reuse(owner, bound, flags, compareBound)) {
        if (popup->text_ == shown && popup->anchor_ == anchor && popup->position_ == position &&
            popup->distance_ == distance) {
            // An immediate popup that could not show yet (the cursor was outside its region) tries again.
            if (popup->delay_ < 0 && !popup->IsShowing()) popup->ShowNow();
            return popup;
        }
        // 1. A changed text or anchor updates the popup in place; a visible one moves and repaints.
        popup->text_ = shown;
        popup->anchor_ = anchor;
        popup->position_ = position;
        popup->distance_ = distance;
        popup->size_ = MeasureTip(shown);
        if (popup->IsShowing()) {
            const TRect r = popup->Placement();
            ::SetWindowPos(popup->Handle, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE);
            ::InvalidateRect(popup->Handle, nullptr, TRUE);
        }
        return popup;
    }
    auto* popup = new TPopupText(owner, bound, delay, flags);
    popup->text_ = shown;
    popup->anchor_ = anchor;
    popup->position_ = position;
    popup->distance_ = distance;
    return MakeCurrent(popup);
}

TPopupText* TPopupText::Show(TCallback callback, void* data, TWindow* owner, const TRect* bound, int delay,
                             unsigned flags)
{
    if (TPopupText* popup = CheckIfAlreadyExisting(owner, bound, flags)) {
        if (popup->callback_ == callback && popup->callbackData_ == data) return popup;
        delete popup;
    }
    auto* popup = new TPopupText(owner, bound, delay, flags);
    popup->callback_ = callback;
    popup->callbackData_ = data;
    return MakeCurrent(popup);
}

TPopupText* TPopupText::MakeCurrent(TPopupText* popup)
{
    // The new popup becomes the thread's only once its window exists (Create may throw).
    std::unique_ptr<TPopupText> made(popup);
    delete currentPopup;
    if (!made->Create()) return nullptr;
    currentPopup = made.release();
    currentPopup->SetUp();
    return currentPopup;
}

void TPopupText::SetUp()
{
    // 3. The size from the text or the drawing; the delay as a one-shot timer.
    if (callback_) {
        TSize size;
        callback_(opGetSize, callbackData_, &size);
        size_ = size;
    } else {
        size_ = MeasureTip(text_);
    }
    if (delay_ < 0) ShowNow();
    else ::SetTimer(Handle, ShowTimerId, UINT(delay_ == 0 ? DefaultDelayMs : delay_), nullptr);
}

void TPopupText::EvTimer(UINT_PTR id)
{
    if (id != ShowTimerId) {
        DefaultProcessing();
        return;
    }
    ::KillTimer(Handle, ShowTimerId);
    ShowNow();
}

void TPopupText::ShowNow()
{
    // 4.
    if (!Handle || ForegroundBelongsToAnotherProcess()) return;
    if (!bound_.IsEmpty() && !CursorIn(ownerHandle_, bound_)) return;
    if (text_.empty() && !callback_) return;
    const TRect r = Placement();
    ::SetWindowPos(Handle, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(Handle);
}

TRect TPopupText::Placement() const
{
    // 5. From the anchor (the cursor for (0, 0)) by the relative position, then kept on the screen.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const TPoint a = anchor_ == TPoint(0, 0) ? TPoint(cursor) : anchor_;
    const int w = size_.cx, h = size_.cy;
    TPoint topLeft;
    switch (position_) {
    case RelativeToCursor: topLeft = TPoint(cursor.x + CursorDx, cursor.y + CursorDy); break;
    case Above: topLeft = TPoint(a.x - w / 2, a.y - distance_ - h); break;
    case Below: topLeft = TPoint(a.x - w / 2, a.y + distance_); break;
    case RightOf: topLeft = TPoint(a.x + distance_, a.y - h / 2); break;
    case LeftOf: topLeft = TPoint(a.x - distance_ - w, a.y - h / 2); break;
    default: topLeft = TPoint(0, 0); break;
    }
    TRect r(topLeft, TSize(w, h));
    const TRect screen = TSystem::GetVirtualScreenRect();
    if (r.left < 0) r = r.MovedTo(EdgeGap, r.top);
    if (r.right > screen.right) r = r.MovedTo(screen.right - EdgeGap - w, r.top);
    if (r.bottom > screen.bottom) r.Offset(0, -BottomLift);
    return r;
}

void TPopupText::ColoursOf(COLORREF& background, COLORREF& text) const
{
    text = RGB(0, 0, 0);
    if (flags_ & RedColours) {
        background = RGB(255, 0, 0);
        text = RGB(255, 255, 255);
    } else if (flags_ & GreenColours) {
        background = 0x00FF80;
    } else if (flags_ & CyanColours) {
        background = 0xFFFF80;
    } else if (flags_ & YellowColours) {
        background = 0x00FFFF;
    } else {
        background = TColor::SysInfoBk.GetValue();
        text = TColor::SysInfoText.GetValue();
    }
}

void TPopupText::Paint(TDC& dc, bool, TRect&, void*)
{
    RECT client;
    ::GetClientRect(Handle, &client);
    if (callback_) {
        TPopupTextDrawing drawing{dc.GetHandle(), TRect(client)};
        callback_(opPaint, callbackData_, &drawing);
        return;
    }
    COLORREF background, text;
    ColoursOf(background, text);
    PaintTip(dc.GetHandle(), TRect(client), text_, background, text);
}

void TPopupText::Hide(const TWindow* owner)
{
    TPopupText* popup = currentPopup;
    if (popup && (!owner || popup->owner_ == owner)) delete popup;
}

bool TPopupText::IsCurrentPopupTextAttachedToBoundRegion()
{
    return currentPopup && !currentPopup->bound_.IsEmpty();
}

void TPopupText::PossiblyKill()
{
    // 6. Only a bound popup closes itself.
    TPopupText* popup = currentPopup;
    if (!popup || popup->bound_.IsEmpty()) return;
    if (AnyButtonDown()) {
        // A press ends it, unless it is one that follows a drag.
        if (!(popup->flags_ & KeepWhilePressed)) delete popup;
        return;
    }
    // A popup whose owner is gone has nothing left to describe: it goes too.
    if (!::IsWindow(popup->ownerHandle_)) {
        delete popup;
        return;
    }
    if (CursorIn(popup->ownerHandle_, popup->bound_)) return;
    delete popup;
}
