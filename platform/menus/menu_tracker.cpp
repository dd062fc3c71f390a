/*
 * Runs modal pop-up menu tracking. A MenuTracker keeps a stack of open PopupView windows, index 0
 * the first pop-up and the last the innermost cascade, and Loop pumps the thread's messages until
 * an item is chosen, tracking ends, every pop-up is closed or the owner is gone. Input is routed
 * to Select, OpenSelected, CloseFrom and Choose; RunFromBar drives the same loop for a pop-up
 * under a bar item and reports through a BarLink how it ended. Each tracker is its thread's
 * current one while it lives, which TrackPopupMenuEx, EndMenu and the item queries rely on.
 */
#include "platform/menus/menu_tracker.h"

#include "platform/text/gdi_text.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/classic_menu_bar.h"
#include "platform/menus/menu_store.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cctype>

namespace kxp::menu {
namespace {

// The innermost live tracker of this thread; the destructor restores the previous one, so nested
// trackers form a chain.
thread_local MenuTracker* t_current = nullptr;

inline constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;

bool IsMouse(UINT m) { return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK); }

// Uses rcMonitor, the whole monitor rather than its work area, of the monitor nearest the point,
// so a point off every screen still gets bounds.
RECT MonitorAround(POINT p)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoA(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a pop-up of `size` goes for the point (x, y): aligned by the TPM_ flags, flipped to the other side
// of the point when it does not fit (at `flipX` when given), kept off the excluded rectangle and on the
// monitor.
POINT Place(SIZE size, int x, int y, UINT flags, const RECT& exclude, int flipX)
{
    // On a 1920x1080 monitor, a 200x300 pop-up for (1800, 900) with no flags and flipX 1600
    // overflows right, so x becomes 1600, and overflows below, so y becomes 600; the clamps keep
    // (1600, 600).
    const RECT mon = MonitorAround(POINT{x, y});
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    if (x + size.cx > mon.right) x = flipX;
    if (y + size.cy > mon.bottom) y -= size.cy;
    const bool excluding = exclude.right > exclude.left && exclude.bottom > exclude.top;
    if (excluding && Overlaps(RECT{x, y, x + size.cx, y + size.cy}, exclude)) {
        // Prefers below, else above, with TPM_VERTICAL, and right, else left, without it; the
        // clamps that follow can still pull the pop-up back over the rectangle.
        if (flags & TPM_VERTICAL)
            y = exclude.bottom + size.cy <= mon.bottom ? exclude.bottom : exclude.top - size.cy;
        else
            x = exclude.right + size.cx <= mon.right ? exclude.right : exclude.left - size.cx;
    }
    x = std::max(mon.left, std::min(x, mon.right - size.cx));
    y = std::max(mon.top, std::min(y, mon.bottom - size.cy));
    return POINT{x, y};
}

HFONT MenuFont()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return CreateFontIndirectA(&metrics.lfMenuFont);
}

// The letter after the single "&" of an item's text ("&&" is a literal ampersand), or 0.
char Mnemonic(const std::string& text)
{
    // "Save &&As" yields 0 and "&&Print &Setup" yields 'S'; a lone "&" at the end has no letter
    // after it and yields 0.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

bool Selectable(const MenuItem& item) { return !(item.type & MFT_SEPARATOR); }
bool Grey(const MenuItem& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }

}  // namespace

MenuTracker::MenuTracker(HWND owner, UINT flags, bool systemMenu)
    : owner_(owner), flags_(flags), system_(systemMenu), font_(MenuFont()), previous_(t_current)
{
    t_current = this;
}

// Pop-ups close while font_ still exists, since every view holds it.
MenuTracker::~MenuTracker()
{
    CloseFrom(0);
    if (font_ != nullptr) DeleteObject(font_);
    t_current = previous_;
}

MenuTracker* MenuTracker::Current() { return t_current; }

const PopupView* MenuTracker::ViewOf(HMENU menu) const
{
    for (const auto& view : stack_)
        if (view->menu == menu) return view.get();
    return nullptr;
}

// WM_INITMENUPOPUP goes out before measuring so the owner can fill or change the menu first; a
// negative parent index is sent as 0. The view is pushed only once its window exists, its user
// data points at the view until CloseFrom clears it, and SW_SHOWNA shows it without activating it.
void MenuTracker::Open(HMENU menu, int parentIndex, POINT at, const RECT& exclude, bool cascade)
{
    if (Notify())
        SendMessageA(owner_, WM_INITMENUPOPUP, WPARAM(menu), MAKELPARAM(WORD(std::max(parentIndex, 0)), system_ ? 1 : 0));
    if (Find(menu) == nullptr || !IsWindow(owner_)) return;  // the owner may destroy either meanwhile
    auto view = std::make_unique<PopupView>();
    view->menu = menu;
    view->owner = owner_;
    view->font = font_;
    view->parentIndex = parentIndex;
    view->layout = MeasurePopup(menu, owner_, font_);
    const SIZE size = view->layout.size;
    POINT pos;
    if (cascade) {
        // Beside the parent item: to its right, or to the parent pop-up's left when the screen ends.
        const int flipX = exclude.left - size.cx + PopupBorder;
        pos = Place(size, at.x, at.y, 0, RECT{}, flipX);
    } else {
        pos = Place(size, at.x, at.y, flags_, exclude, at.x - size.cx);
    }
    view->window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupClassName(), "", WS_POPUP, pos.x, pos.y,
                                   size.cx, size.cy, owner_, nullptr, nullptr, nullptr);
    if (view->window == nullptr) return;
    SetWindowLongPtrA(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    ShowWindow(view->window, SW_SHOWNA);
    UpdateWindow(view->window);
    stack_.push_back(std::move(view));
}

// Closes from the innermost level down to `level`, children before parents; CloseFrom(0) closes
// everything. User data is cleared before DestroyWindow so the window no longer reaches the view,
// which is freed at the end of each pass.
void MenuTracker::CloseFrom(std::size_t level)
{
    while (stack_.size() > level) {
        std::unique_ptr<PopupView> view = std::move(stack_.back());
        stack_.pop_back();
        if (view->window != nullptr) {
            SetWindowLongPtrA(view->window, GWLP_USERDATA, 0);
            DestroyWindow(view->window);
        }
        if (Notify() && IsWindow(owner_))
            SendMessageA(owner_, WM_UNINITMENUPOPUP, WPARAM(view->menu), system_ ? LPARAM(MF_SYSMENU) << 16 : 0);
    }
}

// Re-selecting the current item does nothing, so mouse moves within one item send no messages.
// Otherwise deeper cascades close, only the old and new item rectangles are repainted, index -1
// clears the selection, and WM_MENUSELECT reports the new item.
void MenuTracker::Select(std::size_t level, int index, bool byMouse)
{
    if (level >= stack_.size()) return;
    PopupView& view = *stack_[level];
    if (view.selected == index) return;
    CloseFrom(level + 1);
    for (int changed : {view.selected, index})
        if (changed >= 0 && std::size_t(changed) < view.layout.items.size())
            InvalidateRect(view.window, &view.layout.items[std::size_t(changed)], FALSE);
    view.selected = index;
    UpdateWindow(view.window);
    const Menu* menu = Find(view.menu);
    if (!Notify() || index < 0 || menu == nullptr || std::size_t(index) >= menu->items.size()) return;
    const MenuItem& item = menu->items[std::size_t(index)];
    UINT flags = ((item.type | item.state) & 0xFFFF) | MF_HILITE;
    if (byMouse) flags |= MF_MOUSESELECT;
    if (system_) flags |= MF_SYSMENU;
    WORD id = WORD(item.id);
    if (item.subMenu != nullptr) {
        flags |= MF_POPUP;
        id = WORD(index);  // a pop-up item is named by its position
    }
    SendMessageA(owner_, WM_MENUSELECT, MAKEWPARAM(id, WORD(flags)), reinterpret_cast<LPARAM>(view.menu));
}

// Opens the sub-menu of the innermost level's selected item unless it is grey, anchored just right
// of the item and raised by PopupBorder so the rows line up. The first item is selected only if
// exactly one level was added.
void MenuTracker::OpenSelected(bool selectFirst)
{
    if (stack_.empty()) return;
    const std::size_t level = stack_.size() - 1;
    PopupView& view = *stack_[level];
    const Menu* menu = Find(view.menu);
    if (menu == nullptr || view.selected < 0 || std::size_t(view.selected) >= menu->items.size()) return;
    const MenuItem& item = menu->items[std::size_t(view.selected)];
    if (item.subMenu == nullptr || Grey(item)) return;
    RECT parent{};
    GetWindowRect(view.window, &parent);
    const RECT r = view.layout.items[std::size_t(view.selected)];
    const POINT at{parent.left + r.right + PopupBorder - 1, parent.top + r.top - PopupBorder};
    Open(item.subMenu, view.selected, at, parent, true);
    if (selectFirst && stack_.size() == level + 2) MoveSelection(+1);
}

// A sub-menu item opens its child, selecting the first item, when that child is not already open.
// A command stores its id and ends the loop; id 0 looks like nothing chosen to TrackPopupMenuEx
// and RunFromBar.
void MenuTracker::Choose(std::size_t level, int index)
{
    if (level >= stack_.size()) return;
    const Menu* menu = Find(stack_[level]->menu);
    if (menu == nullptr || index < 0 || std::size_t(index) >= menu->items.size()) return;
    const MenuItem& item = menu->items[std::size_t(index)];
    if (!Selectable(item) || Grey(item)) return;  // grey items are shown, never chosen
    if (item.subMenu != nullptr) {
        if (stack_.size() == level + 1) OpenSelected(true);
        return;
    }
    result_ = item.id;
    done_ = true;
}

// Wraps around, skipping separators: of 4 items, +1 from 3 gives 0 and -1 from 0 gives ((-1) % 4 +
// 4) % 4 = 3. With nothing selected, +1 starts at the first item and -1 at the last; all
// separators changes nothing.
void MenuTracker::MoveSelection(int step)
{
    if (stack_.empty()) return;
    const std::size_t level = stack_.size() - 1;
    const Menu* menu = Find(stack_[level]->menu);
    if (menu == nullptr || menu->items.empty()) return;
    const int count = int(menu->items.size());
    int i = stack_[level]->selected;
    if (i < 0) i = step > 0 ? -1 : count;
    for (int tries = 0; tries < count; ++tries) {
        i = ((i + step) % count + count) % count;
        if (Selectable(menu->items[std::size_t(i)])) {
            Select(level, i, false);
            return;
        }
    }
}

// iCtrlId is the selected item's command, or 0 for a pop-up item or no selection; dwContextId is
// the menu's help id.
void MenuTracker::SendHelp()
{
    if (stack_.empty() || !Notify() || !IsWindow(owner_)) return;
    const PopupView& view = *stack_.back();
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_MENUITEM;
    if (view.selected >= 0) {
        const UINT id = GetMenuItemID(view.menu, view.selected);
        info.iCtrlId = id == UINT(-1) ? 0 : int(id);  // a pop-up item has no command of its own
    }
    info.hItemHandle = view.menu;
    MENUINFO menuInfo{};
    menuInfo.cbSize = sizeof menuInfo;
    menuInfo.fMask = MIM_HELPID;
    if (GetMenuInfo(view.menu, &menuInfo)) info.dwContextId = menuInfo.dwContextHelpID;
    GetCursorPos(&info.MousePos);
    SendMessageA(owner_, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Loop calls Handle only while a pop-up is open, so top is valid. Left and Escape close the
// innermost cascade first; at the first pop-up they hand control to the bar, and Escape without a
// bar ends tracking with nothing chosen.
void MenuTracker::OnKey(WPARAM key)
{
    const std::size_t top = stack_.size() - 1;
    switch (key) {
    case VK_DOWN: MoveSelection(+1); break;
    case VK_UP: MoveSelection(-1); break;
    case VK_RIGHT: {
        const std::size_t before = stack_.size();
        OpenSelected(true);
        if (stack_.size() == before && bar_ != nullptr) EndToBar(BarExit::Right);  // nothing to open: next bar item
        break;
    }
    case VK_LEFT:
        if (stack_.size() > 1)
            CloseFrom(top);
        else if (bar_ != nullptr)
            EndToBar(BarExit::Left);
        break;
    case VK_RETURN: Choose(top, stack_[top]->selected); break;
    case VK_ESCAPE:
        if (stack_.size() > 1)
            CloseFrom(top);
        else if (bar_ != nullptr)
            EndToBar(BarExit::BackToBar);
        else
            done_ = true;
        break;
    default: break;
    }
}

// Compares the character's low byte with each item's mnemonic, ignoring case. A single match is
// selected and chosen; with none, the owner's WM_MENUCHAR answer decides, e.g. MNC_EXECUTE with
// index 2 selects and chooses item 2, and any other kind beeps.
void MenuTracker::OnChar(WPARAM ch)
{
    const std::size_t top = stack_.size() - 1;
    PopupView& view = *stack_[top];
    const Menu* menu = Find(view.menu);
    if (menu == nullptr) return;
    std::vector<int> matches;
    const int wanted = std::toupper(int(ch & 0xFF));
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const char m = Mnemonic(menu->items[i].text);
        if (m != 0 && std::toupper(static_cast<unsigned char>(m)) == wanted) matches.push_back(int(i));
    }
    if (matches.size() == 1) {
        Select(top, matches[0], false);
        Choose(top, matches[0]);
        return;
    }
    if (matches.size() > 1) {
        // Several items share the letter: each press moves to the next of them.
        auto next = std::upper_bound(matches.begin(), matches.end(), view.selected);
        Select(top, next != matches.end() ? *next : matches.front(), false);
        return;
    }
    LRESULT answer = 0;
    if (Notify()) {
        const WORD kind = WORD(MF_POPUP | (system_ ? MF_SYSMENU : 0));
        answer = SendMessageA(owner_, WM_MENUCHAR, MAKEWPARAM(WORD(ch), kind), reinterpret_cast<LPARAM>(view.menu));
    }
    // The owner's handling may have closed pop-ups; if the top level is gone, the answer is
    // dropped.
    if (stack_.size() <= top) return;
    const int index = LOWORD(DWORD_PTR(answer));
    switch (HIWORD(DWORD_PTR(answer))) {
    case MNC_CLOSE: done_ = true; break;
    case MNC_EXECUTE:
        Select(top, index, false);
        Choose(top, index);
        break;
    case MNC_SELECT: Select(top, index, false); break;
    default: MessageBeep(0); break;
    }
}

// Searches from the innermost pop-up outward, so where cascades overlap the one created last wins.
int MenuTracker::LevelAt(POINT screen) const
{
    for (std::size_t i = stack_.size(); i-- > 0;) {
        RECT r{};
        GetWindowRect(stack_[i]->window, &r);
        if (PtInRect(&r, screen)) return int(i);
    }
    return -1;
}

bool MenuTracker::IsButtonDown(UINT m) const
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_NCLBUTTONDOWN ||
           m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_NCLBUTTONDBLCLK;
}

bool MenuTracker::IsButtonUp(UINT m) const
{
    if (m == WM_LBUTTONUP || m == WM_NCLBUTTONUP) return true;
    return (flags_ & TPM_RIGHTBUTTON) && (m == WM_RBUTTONUP || m == WM_NCRBUTTONUP);
}

// Outside every pop-up the pointer can only switch bar items or, with a button press, cancel.
// Inside, hovering selects an item and opens its sub-menu at once, and a qualifying button release
// on a command chooses it.
void MenuTracker::OnMouse(UINT message, POINT screen)
{
    const int level = LevelAt(screen);
    if (level < 0) {
        const int barItem = bar_ != nullptr && bar_->itemAt ? bar_->itemAt(screen) : -1;
        if (barItem >= 0 && barItem != bar_->current) {
            EndToBar(BarExit::SwitchTo, barItem);  // the pointer moved to another bar item: its pop-up opens
        } else if (IsButtonDown(message)) {
            // A click outside cancels and is used up; a click on the pop-up's own bar item closes it too.
            if (bar_ != nullptr) bar_->exit = BarExit::Cancel;
            done_ = true;
        }
        return;
    }
    PopupView& view = *stack_[std::size_t(level)];
    RECT window{};
    GetWindowRect(view.window, &window);
    const int index = ItemAt(view, POINT{screen.x - window.left, screen.y - window.top});
    const Menu* menu = Find(view.menu);
    // The owner may have changed the menu during a notification: the layout can be longer than the items.
    if (menu == nullptr || index < 0 || std::size_t(index) >= menu->items.size()) return;
    if (!Selectable(menu->items[std::size_t(index)])) return;
    const bool hasSubMenu = menu->items[std::size_t(index)].subMenu != nullptr;
    Select(std::size_t(level), index, true);  // sends WM_MENUSELECT: `menu` may change under it
    if (hasSubMenu) {
        // Hovering the item whose child is already open leaves Select a no-op and the stack
        // unchanged, so nothing reopens.
        if (stack_.size() == std::size_t(level) + 1) OpenSelected(false);
        return;
    }
    if (IsButtonUp(message)) Choose(std::size_t(level), index);
}

// Every mouse message is consumed here using msg.pt, the screen position at posting, so none
// reaches the window under the pointer; other messages are dispatched so the pop-ups keep
// painting.
void MenuTracker::Handle(MSG& msg)
{
    if (IsMouse(msg.message)) {
        OnMouse(msg.message, msg.pt);
        return;
    }
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_F1) {
            SendHelp();
            return;
        }
        if (msg.wParam == VK_UP || msg.wParam == VK_DOWN || msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT ||
            msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)
            OnKey(msg.wParam);
        else
            TranslateMessage(&msg);  // letters come back as WM_CHAR for the mnemonics
        return;
    case WM_CHAR:
    case WM_SYSCHAR: OnChar(msg.wParam); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: return;
    case WM_CANCELMODE: done_ = true; return;
    case WM_QUIT:
        done_ = true;
        PostQuitMessage(int(msg.wParam));  // the application's loop still has to see it
        return;
    default: DispatchMessageA(&msg); return;
    }
}

void MenuTracker::EndToBar(BarExit exit, int item)
{
    bar_->exit = exit;
    bar_->switchTo = item;
    done_ = true;
}

// TPM_VERTICAL makes a pop-up that would cover the bar item move below or above it. Unlike Run, no
// WM_ENTERMENULOOP or WM_INITMENU is sent; ending with nothing chosen and no other exit reports
// Cancel.
UINT MenuTracker::RunFromBar(HMENU menu, const RECT& item, BarLink& link, bool selectFirst)
{
    bar_ = &link;
    link.exit = BarExit::None;
    flags_ |= TPM_VERTICAL;
    if (IsWindow(owner_) && IsMenu(menu)) Open(menu, link.current, POINT{item.left, item.bottom}, item, false);
    if (selectFirst && !stack_.empty()) MoveSelection(+1);
    Loop();
    CloseFrom(0);
    if (result_ == 0 && link.exit == BarExit::None) link.exit = BarExit::Cancel;
    return result_;
}

// With the queue empty it sends WM_ENTERIDLE with the innermost pop-up's window, and waits only if
// that left done_ clear and nothing was queued meanwhile.
void MenuTracker::Loop()
{
    while (!done_ && !stack_.empty() && IsWindow(owner_)) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            Handle(msg);
            continue;
        }
        if (Notify()) SendMessageA(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(stack_.back()->window));
        if (!done_ && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
    }
}

// WM_ENTERMENULOOP goes out even when Notify() is false. If the menu cannot open, the stack stays
// empty and Loop returns at once with result 0. WM_MENUSELECT with flags 0xFFFF and no menu then
// tells the owner the menu closed.
UINT MenuTracker::Run(HMENU menu, int x, int y, const RECT& exclude)
{
    SendMessageA(owner_, WM_ENTERMENULOOP, TRUE, 0);
    if (Notify()) SendMessageA(owner_, WM_INITMENU, WPARAM(menu), 0);
    if (IsWindow(owner_) && IsMenu(menu)) Open(menu, 0, POINT{x, y}, exclude, false);
    Loop();
    CloseFrom(0);
    if (IsWindow(owner_)) {
        if (Notify()) SendMessageA(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(owner_, WM_EXITMENULOOP, TRUE, 0);
    }
    return result_;
}

}  // namespace kxp::menu

using kxp::menu::MenuTracker;

// The tracker lives in its own scope so its destructor closes the pop-ups and restores the
// thread's current tracker before any command is posted. Choices are posted, not sent: ids from
// 0xF000, where the SC_ values begin, as WM_SYSCOMMAND, the rest as WM_COMMAND; TRUE even when
// nothing was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params)
{
    if (!IsMenu(menu)) return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (MenuTracker::Current() != nullptr && !(flags & TPM_RECURSE)) {
        SetLastError(kxp::menu::ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    RECT exclude{};
    if (params != nullptr) {
        if (params->cbSize != sizeof(TPMPARAMS)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        exclude = params->rcExclude;
    }
    UINT chosen = 0;
    {
        MenuTracker tracker(owner, flags, false);
        chosen = tracker.Run(menu, x, y, exclude);
    }
    if (flags & TPM_RETURNCMD) return BOOL(chosen);
    if (chosen != 0 && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
        if (chosen >= 0xF000)
            PostMessageA(owner, WM_SYSCOMMAND, chosen, 0);
        else
            PostMessageA(owner, WM_COMMAND, MAKEWPARAM(WORD(chosen), 0), 0);
    }
    return TRUE;
}

// The reserved int and the RECT are ignored, so nothing is excluded.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Acts only on the innermost tracker of the calling thread.
BOOL EndMenu()
{
    MenuTracker* tracker = MenuTracker::Current();
    if (tracker == nullptr) return FALSE;
    tracker->Cancel();
    return TRUE;
}

namespace {

// Looks only in the innermost tracker; pop-ups of an outer tracker are not found.
const kxp::menu::PopupView* OpenView(HMENU menu)
{
    const MenuTracker* tracker = MenuTracker::Current();
    return tracker != nullptr ? tracker->ViewOf(menu) : nullptr;
}

}  // namespace

// For the window's bar, the bar is laid out again at its current width and the item moved to the
// screen; otherwise the menu must be open in the current tracker. In both cases `item` is a
// position.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect)
{
    if (rect != nullptr && hwnd != nullptr && menu != nullptr && GetMenu(hwnd) == menu) {
        // An item of the window's bar.
        const RECT bar = kxp::menu::ClassicMenuBar::BarOnScreen(hwnd, menu);
        const std::vector<RECT> items = kxp::menu::ClassicMenuBar::Layout(menu, bar.right - bar.left);
        if (item >= items.size()) return FALSE;
        *rect = items[item];
        OffsetRect(rect, bar.left, bar.top);
        return TRUE;
    }
    const kxp::menu::PopupView* view = OpenView(menu);
    if (view == nullptr || rect == nullptr || item >= view->layout.items.size()) return FALSE;
    RECT window{};
    GetWindowRect(view->window, &window);
    *rect = view->layout.items[item];
    OffsetRect(rect, window.left, window.top);
    return TRUE;
}

// The window handle is unused; -1 when the menu is not open in the current tracker.
int MenuItemFromPoint(HWND, HMENU menu, POINT screen)
{
    const kxp::menu::PopupView* view = OpenView(menu);
    if (view == nullptr) return -1;
    RECT window{};
    GetWindowRect(view->window, &window);
    return kxp::menu::ItemAt(*view, POINT{screen.x - window.left, screen.y - window.top});
}
