/*
 * Implements a menu bar as a gadget window of drop-down buttons. A press calls OpenMenu, which
 * runs TrackPopupMenu modally. While that loop runs, WM_ENTERIDLE, WM_TIMER and WM_MENUSELECT
 * reach the bar through its response table and update open_, switching_, pressedAtTimer_,
 * selected_ and selectionWindow_. EvEnterIdle ends the menu when the pointer reaches another
 * button, or when a held press is released elsewhere. OpenMenu then reopens at the button under
 * the pointer or stops.
 */
#include "menus/menu_bar.h"

#include "events/response_table.h"
#include "frames/button_gadget.h"
#include "frames/gadget_font.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"

namespace {

constexpr int ButtonPadding = 8;  // on each side of a button's text

// The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
bool LeftButtonDown() { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

// The bar's font: the interface font's face at 10 points.
TFont* BarFont()
{
    LOGFONTA description = GadgetFont(false).GetObject();
    TScreenDC screen;
    // The +36 (half of 72) rounds to the nearest pixel. Example: at 96 dpi, (10*96+36)/72 = 996/72
    // = 13, so lfHeight is -13; the negative value asks for character height.
    description.lfHeight = -(TMenuBar::FontPoints * ::GetDeviceCaps(screen, LOGPIXELSY) + 36) / 72;
    return new TFont(description);
}

std::string WithoutMnemonics(const std::string& text)
{
    std::string shown;
    // DrawText hides '&' prefix marks, so they are dropped before measuring.
    for (char c : text)
        if (c != '&') shown += c;
    return shown;
}

}  // namespace

// A drop-down button of the bar: its text centred, sunken while its menu is open. A press opens the menu
// through the bar, which then slides between the buttons.
class TMenuBar::TBarButton : public TButtonGadget {
public:
    TBarButton(TMenuBar& bar, const std::string& text, HMENU popup)
        : TButtonGadget(0, 0, DropDown), bar_(bar), text_(text), popup_(popup)
    {
        SetBorderStyle(None);
    }
    HMENU Popup() const { return popup_; }

    void GetDesiredSize(TSize& size, bool) override
    {
        TScreenDC dc;
        dc.SelectObject(bar_.GetFont());
        const TSize extent = dc.GetTextExtent(WithoutMnemonics(text_).c_str());
        dc.RestoreFont();
        // The width is the text plus ButtonPadding on each side; the height is always the bar's
        // fixed height.
        size = TSize(extent.cx + 2 * ButtonPadding, bar_.Attr.H);
    }
    void Paint(TDC& dc) override
    {
        TRect face(0, 0, Bounds.Width(), Bounds.Height());
        dc.FillRect(face, ::GetSysColorBrush(COLOR_MENU));
        // Only the open button is sunken; OpenMenu invalidates the bar each time open_ changes, so
        // the edge follows.
        if (bar_.OpenButton() == bar_.IndexOf(*this)) dc.DrawEdge(face, BDR_SUNKENOUTER, BF_RECT);
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(TColor::SysMenuText);
        dc.SelectObject(bar_.GetFont());
        dc.DrawText(text_.c_str(), -1, face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.RestoreFont();
        dc.SetBkMode(mode);
    }
    void BeginPressed(TPoint&) override
    {
        // The menu loop has the mouse from here on.
        if (Window) Window->GadgetReleaseCapture(*this);
        // While a drop-down is already open the press starts nothing, so no second menu loop nests
        // inside the first.
        if (bar_.OpenButton() < 0) bar_.OpenMenu(bar_.IndexOf(*this));
    }

private:
    TMenuBar& bar_;
    std::string text_;
    HMENU popup_;
};

TMenuBar::TMenuBar(TWindow* parent, TModule* module)
    : TWindow(parent, nullptr, module), TGadgetWindow(parent, Horizontal, BarFont(), module)
{
    Attr.Style = WS_CHILD | WS_VISIBLE;
    // One menu line plus two pixels.
    Attr.H = ::GetSystemMetrics(SM_CYMENU) + 2;
    // A bar of fixed height: buttons come and go after it exists.
    SetShrinkWrap(false, false);
    SetBkgndColor(TColor::SysMenu);
    WantTooltips = false;
}

TMenuBar::~TMenuBar() = default;

bool TMenuBar::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TMenuBar;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_ENTERIDLE, Crack::WParamLParam, &T::EvEnterIdle>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_MENUSELECT, Crack::WParamLParam, &T::EvMenuSelect>);
    // Only these three messages are handled here; every other message goes on to TGadgetWindow's
    // tables.
    return SearchTables<T, TGadgetWindow>(this, table, info, match);
}

void TMenuBar::AddButton(const std::string& text, HMENU popup)
{
    InsertGadget(*new TBarButton(*this, text, popup));
    // Lays the gadgets out again so the new button gets bounds at once.
    LayoutSession();
}

int TMenuBar::IndexOf(const TGadget& gadget) const
{
    int index = 0;
    for (const TGadget* g = FirstGadget(); g; g = g->NextGadget(), ++index)
        if (g == &gadget) return index;
    return -1;
}

int TMenuBar::ButtonAt(const TPoint& client) const
{
    const TGadget* gadget = GadgetFromPoint(client);
    return gadget ? IndexOf(*gadget) : -1;
}

TRect TMenuBar::ButtonRect(int index) const
{
    // A negative index, or one with no gadget, gives an empty rectangle.
    const TGadget* gadget = index >= 0 ? (*this)[index] : nullptr;
    return gadget ? gadget->GetBounds() : TRect();
}

HWND TMenuBar::WindowUnderCursor() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::WindowFromPoint(cursor);
}

void TMenuBar::OpenMenu(int index)
{
    // Each pass tracks one drop-down; a switch noticed while it was open opens the button now under the
    // pointer, until a menu ends without one.
    while (index >= 0 && index < ButtonCount() && Handle) {
        auto* button = static_cast<TBarButton*>((*this)[index]);
        // Reset on each pass, so a reopened drop-down starts with no selection and no held press.
        open_ = index;
        switching_ = false;
        selected_ = false;
        pressedAtTimer_ = false;
        // The window under the pointer at opening stands until EvMenuSelect records the first
        // selection.
        selectionWindow_ = WindowUnderCursor();
        // Records whether the timer started, so that only a running timer is killed.
        timerRunning_ = ::SetTimer(Handle, SlideTimerId, SlideTimerMs, nullptr) != 0;
        ::InvalidateRect(Handle, nullptr, TRUE);

        const TRect& bounds = button->GetBounds();
        // The drop-down hangs from the button's bottom-left corner, converted to screen
        // coordinates for TrackPopupMenu.
        POINT below{bounds.left, bounds.bottom};
        ::ClientToScreen(Handle, &below);
        ::TrackPopupMenu(button->Popup(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NOANIMATION, below.x, below.y, 0,
                         Handle, nullptr);

        if (timerRunning_ && Handle) ::KillTimer(Handle, SlideTimerId);
        timerRunning_ = false;
        // Stops unless EvEnterIdle ended the menu to switch. The next index comes from the
        // pointer's position now, and -1 (off every button) ends the loop.
        if (!switching_ || !Handle) break;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(Handle, &cursor);
        index = ButtonAt(TPoint(cursor.x, cursor.y));
    }
    // No drop-down is open any more; the repaint lifts the sunken edge.
    open_ = -1;
    switching_ = false;
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

void TMenuBar::EvEnterIdle(UINT source, HWND window)
{
    // MSGF_MENU means the idle comes from a menu's loop. switching_ stops a second EndMenu while
    // the first is still unwinding.
    if (open_ >= 0 && source == MSGF_MENU && !switching_) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(Handle, &cursor);
        const int under = ButtonAt(TPoint(cursor.x, cursor.y));
        // Example: drop-down 0 is open and the pointer is over button 2, so switching_ is set and
        // EndMenu returns from TrackPopupMenu; OpenMenu then opens button 2.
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
    // Other timers get default processing.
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
    // Only the first selection of an opening replaces selectionWindow_; OpenMenu clears selected_
    // for the next one.
    if (open_ >= 0 && !selected_) {
        selected_ = true;
        selectionWindow_ = WindowUnderCursor();
    }
    DefaultProcessing();
}
