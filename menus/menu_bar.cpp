#include "menus/menu_bar.h"

#include "events/response_table.h"
#include "graphics/dc.h"

namespace {

constexpr int ButtonPadding = 8;  // on each side of a button's text

bool LeftButtonDown() { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

TMenuBar::TMenuBar(TWindow* parent, TModule* module) : TWindow(parent, nullptr, module)
{
    Init(parent, nullptr, module);
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.H = ::GetSystemMetrics(SM_CYMENU) + 2;
}

TMenuBar::~TMenuBar() = default;

bool TMenuBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TMenuBar;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_ENTERIDLE, Crack::WParamLParam, &T::EvEnterIdle>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_MENUSELECT, Crack::WParamLParam, &T::EvMenuSelect>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TMenuBar::SetupWindow()
{
    TWindow::SetupWindow();
    Layout();
}

void TMenuBar::AddButton(const std::string& text, HMENU popup)
{
    buttons_.push_back({text, popup, TRect()});
    Layout();
}

void TMenuBar::Layout()
{
    // Widths from the text in the window's font; before the window exists, from the system font.
    HDC dc = ::GetDC(Handle);
    int x = 0;
    const int height = Attr.H;
    for (TButton& button : buttons_) {
        SIZE extent{};
        std::string shown;
        for (char c : button.Text)
            if (c != '&') shown += c;
        ::GetTextExtentPoint32A(dc, shown.c_str(), int(shown.size()), &extent);
        button.Bounds = TRect(x, 0, x + extent.cx + 2 * ButtonPadding, height);
        x = button.Bounds.right;
    }
    ::ReleaseDC(Handle, dc);
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

int TMenuBar::ButtonAt(const TPoint& client) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].Bounds.Contains(client)) return int(i);
    return -1;
}

TRect TMenuBar::ButtonRect(int index) const
{
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)].Bounds : TRect();
}

HWND TMenuBar::WindowUnderCursor() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::WindowFromPoint(cursor);
}

void TMenuBar::EvLButtonDown(UINT, TPoint point)
{
    const int index = ButtonAt(point);
    if (index < 0) {
        DefaultProcessing();
        return;
    }
    OpenMenu(index);
}

void TMenuBar::OpenMenu(int index)
{
    // Each pass tracks one drop-down; a switch noticed while it was open opens the button now under the
    // pointer, until a menu ends without one.
    while (index >= 0 && size_t(index) < buttons_.size() && Handle) {
        open_ = index;
        switching_ = false;
        selected_ = false;
        pressedAtTimer_ = false;
        selectionWindow_ = WindowUnderCursor();
        timerRunning_ = ::SetTimer(Handle, SlideTimerId, SlideTimerMs, nullptr) != 0;
        ::InvalidateRect(Handle, nullptr, TRUE);

        const TRect& bounds = buttons_[size_t(index)].Bounds;
        POINT below{bounds.left, bounds.bottom};
        ::ClientToScreen(Handle, &below);
        ::TrackPopupMenu(buttons_[size_t(index)].Popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NOANIMATION, below.x,
                         below.y, 0, Handle, nullptr);

        if (timerRunning_ && Handle) ::KillTimer(Handle, SlideTimerId);
        timerRunning_ = false;
        if (!switching_ || !Handle) break;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(Handle, &cursor);
        index = ButtonAt(TPoint(cursor.x, cursor.y));
    }
    open_ = -1;
    switching_ = false;
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

void TMenuBar::EvEnterIdle(UINT source, HWND window)
{
    if (open_ >= 0 && source == MSGF_MENU && !switching_) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(Handle, &cursor);
        const int under = ButtonAt(TPoint(cursor.x, cursor.y));
        if (under >= 0 && under != open_) {
            switching_ = true;
            ::EndMenu();
        } else if (pressedAtTimer_ && !LeftButtonDown() && WindowUnderCursor() != selectionWindow_) {
            // Pressed, held and let go away from where the menu was used: the gesture ends the menu.
            ::EndMenu();
        }
    }
    TWindow::EvEnterIdle(source, window);
}

void TMenuBar::EvTimer(UINT id)
{
    if (id != SlideTimerId) {
        DefaultProcessing();
        return;
    }
    ::KillTimer(Handle, SlideTimerId);
    timerRunning_ = false;
    pressedAtTimer_ = LeftButtonDown();
}

void TMenuBar::EvMenuSelect(WPARAM, LPARAM)
{
    if (open_ >= 0 && !selected_) {
        selected_ = true;
        selectionWindow_ = WindowUnderCursor();
    }
    DefaultProcessing();
}

void TMenuBar::Paint(TDC& dc, bool, TRect&, void*)
{
    TRect client;
    ::GetClientRect(Handle, &client);
    dc.FillRect(client, ::GetSysColorBrush(COLOR_MENU));
    ::SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        TRect bounds = buttons_[i].Bounds;
        if (int(i) == open_) dc.DrawEdge(bounds, BDR_SUNKENOUTER, BF_RECT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
        TRect text = bounds;
        dc.DrawText(buttons_[i].Text.c_str(), -1, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
