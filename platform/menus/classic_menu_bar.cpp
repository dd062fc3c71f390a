/*
 * Measures, paints and runs the classic menu bar from the items in the menu store. Layout turns a
 * menu into rows of item rectangles for a given width. BarHeight, PaintBar and BarLoop all rebuild
 * that layout, so the measured bar, the drawn bar and the hit-tested bar agree. TrackBar runs a
 * BarLoop, which writes the bar's tracking_, hot_ and open_ fields for PaintBar to read. The loop
 * alternates between reading keys and clicks on the bar and running a MenuTracker for the open
 * pop-up. A chosen command is posted as WM_COMMAND only after the loop has ended.
 */
#include "platform/menus/classic_menu_bar.h"

#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracker.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kxp::menu {
namespace {

// Each text item gets this many pixels on both sides, so a text 40 pixels wide takes 52; a
// separator takes 6 pixels in total.
inline constexpr int ItemPadding = 6;

// Creates a new font from the system's menu font, so the bar follows the user's settings; the
// caller owns the font and must delete it.
HFONT BarFont()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return CreateFontIndirectA(&metrics.lfMenuFont);
}

// Keeps a fresh bar font selected in a DC for the object's lifetime, so Layout measures with the
// same font PaintBar draws with. The destructor puts the previous object back before deleting the
// font, because a GDI font must not be deleted while it is still selected.
struct FontInDc {
    HDC dc;
    HFONT font = BarFont();
    HGDIOBJ old;
    explicit FontInDc(HDC d) : dc(d), old(SelectObject(d, font)) {}
    ~FontInDc()
    {
        SelectObject(dc, old);
        DeleteObject(font);
    }
};

// Returns the character after the first single '&', or 0 if there is none: "Save &As" gives 'A',
// and "A&&B &C" gives 'C'. A '&' at the very end is ignored because the loop stops one character
// early.
char Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" stands for a literal ampersand, so both characters are skipped.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return 0;
}

}  // namespace

// Places the items left to right, each one row high (SM_CYMENU), and wraps to a new row when an
// item would pass the width. It returns one rectangle per item, in item order, and an empty vector
// for an unknown menu.
std::vector<RECT> ClassicMenuBar::Layout(HMENU handle, int width)
{
    std::vector<RECT> rects;
    const Menu* menu = Find(handle);
    if (menu == nullptr) return rects;
    const int height = GetSystemMetrics(SM_CYMENU);
    HDC dc = GetDC(nullptr);
    {
        // The inner block deselects and deletes the font before the screen DC is released.
        FontInDc font(dc);
        int x = 0, y = 0;
        // A value equal to the item count means the bar has no right-justified item.
        std::size_t rightFrom = menu->items.size();
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            // Only the first right-justified item is recorded; every item after it moves with it.
            if ((item.type & MFT_RIGHTJUSTIFY) && rightFrom == menu->items.size()) rightFrom = i;
            int w = 2 * ItemPadding;
            if (item.type & MFT_SEPARATOR) {
                w = ItemPadding;
            } else if (item.type & MFT_OWNERDRAW) {
                MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, UINT(height), item.data};
                w = int(mis.itemWidth);
            } else {
                RECT r{0, 0, 0, 0};
                // DT_CALCRECT measures the text without drawing it, leaving its width in r.right.
                DrawTextA(dc, item.text.c_str(), int(item.text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
                w += r.right;
            }
            // A new row when the item does not fit (never for the first item of a row) or on a break.
            if (x > 0 && (x + w > width || (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)))) {
                x = 0;
                y += height;
            }
            // With a width of 100 and items 60 and 50 wide, the second item gives 60+50 > 100 and
            // starts the next row at x = 0.
            rects.push_back(RECT{x, y, x + w, y + height});
            x += w;
        }
        // The right-justified items move to the right end of the last row.
        if (rightFrom < rects.size()) {
            // If the width is 300 and the last item ends at 220, the shift is 80. Only items on
            // the last row move, and when the row is already full (shift ≤ 0) nothing moves.
            const int shift = width - rects.back().right;
            for (std::size_t i = rightFrom; i < rects.size(); ++i)
                if (rects[i].top == rects.back().top && shift > 0) OffsetRect(&rects[i], shift, 0);
        }
    }
    ReleaseDC(nullptr, dc);
    return rects;
}

int ClassicMenuBar::BarHeight(HWND, HMENU menu, int width)
{
    // An unknown menu gives 0, which hides the bar.
    if (Find(menu) == nullptr) return 0;
    const std::vector<RECT> rects = Layout(menu, width);
    // A menu with no items still keeps a bar one row high.
    return rects.empty() ? GetSystemMetrics(SM_CYMENU) : rects.back().bottom;
}

RECT ClassicMenuBar::BarOnScreen(HWND hwnd, HMENU menu)
{
    // The window manager puts the bar inside the frame, under the caption: the same measures here.
    RECT window{};
    GetWindowRect(hwnd, &window);
    const DWORD style = DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const DWORD ex = DWORD(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    // A sizing frame takes priority, then a dialog frame, then a plain border; a window with none
    // of these has no frame inset.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    int top = window.top + frame;
    // WS_CAPTION is two style bits, and a caption exists only when both are set. Tool windows use
    // the small caption height.
    if ((style & WS_CAPTION) == WS_CAPTION)
        top += GetSystemMetrics((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    const int left = window.left + frame, right = window.right - frame;
    // BarHeight reads no member state, so this static method can use a temporary instance.
    ClassicMenuBar bar;
    return RECT{left, top, right, top + bar.BarHeight(hwnd, menu, right - left)};
}

void ClassicMenuBar::PaintBar(HWND hwnd, HMENU handle, HDC dc, const RECT& bar)
{
    // The background is filled before the menu is looked up, so a bar with an unknown menu is
    // drawn empty.
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    const Menu* menu = Find(handle);
    if (menu == nullptr) return;
    const std::vector<RECT> rects = Layout(handle, bar.right - bar.left);
    FontInDc font(dc);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        RECT r = rects[i];
        OffsetRect(&r, bar.left, bar.top);
        if (item.type & MFT_SEPARATOR) continue;
        // Only the window whose loop is running shows a highlight, and only on its hot item.
        if (hwnd == tracking_ && int(i) == hot_) {
            // Classic look: pressed while its pop-up is open, raised while only highlighted.
            RECT edge = r;
            DrawEdge(dc, &edge, open_ ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        const bool grey = (item.state & MFS_GRAYED) != 0;
        SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        RECT text = r;
        // The text moves down and right by one pixel to match the sunken edge of an open item.
        if (hwnd == tracking_ && int(i) == hot_ && open_) OffsetRect(&text, 1, 1);
        DrawTextA(dc, item.text.c_str(), int(item.text.size()), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

// One run of the bar's menu loop.
class BarLoop {
public:
    BarLoop(ClassicMenuBar& bar, HWND hwnd, HMENU menu) : bar_(bar), hwnd_(hwnd), menu_(menu) {}

    // Notifies the window with WM_ENTERMENULOOP and WM_INITMENU, then sets the starting highlight
    // from the command. It runs until the loop ends, then clears the tracking state and notifies
    // the window again.
    void Run(WPARAM command, LPARAM lParam)
    {
        const Menu* menu = Find(menu_);
        // A missing or empty menu returns before any message is sent or any tracking state is set.
        if (menu == nullptr || menu->items.empty()) return;
        // This is set before the first highlight, so the repaints that Highlight triggers already
        // draw the hot item.
        bar_.tracking_ = hwnd_;
        SendMessageA(hwnd_, WM_ENTERMENULOOP, FALSE, 0);
        SendMessageA(hwnd_, WM_INITMENU, WPARAM(menu_), 0);
        if (command == SC_MOUSEMENU) {
            const int item = ItemAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            selectFirst_ = false;  // a pop-up opened by the mouse starts with nothing selected
            if (item >= 0) Highlight(item, true, true);
        } else if (lParam != 0) {
            // Alt+letter: the item with that mnemonic opens at once; none ends the loop with a beep.
            const int item = MnemonicItem(char(lParam));
            if (item >= 0)
                Highlight(item, true);
            else
                MessageBeep(0);
        } else {
            // Alt or F10 on its own highlights the first item without opening its pop-up.
            Highlight(0, false);
        }
        while (!done_ && IsWindow(hwnd_) && bar_.hot_ >= 0) {
            if (bar_.open_)
                RunPopup();
            else
                ReadBarInput();
        }
        // The state is cleared before the repaint, so the bar is redrawn without a highlight.
        bar_.tracking_ = nullptr;
        bar_.hot_ = -1;
        bar_.open_ = false;
        if (IsWindow(hwnd_)) {
            Repaint();
            // Flags of 0xFFFF with a null menu tell the window that the menu has closed.
            SendMessageA(hwnd_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            SendMessageA(hwnd_, WM_EXITMENULOOP, FALSE, 0);
            // The command is posted rather than sent, so the window handles it after the menu loop
            // has fully ended.
            if (chosen_ != 0) PostMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(WORD(chosen_), 0), 0);
        }
    }

private:
    // Recomputes the bar and its layout on every call, so the result follows the window's current
    // position and size. An out-of-range index gives an empty rectangle.
    RECT ItemOnScreen(int index) const
    {
        const RECT bar = ClassicMenuBar::BarOnScreen(hwnd_, menu_);
        const std::vector<RECT> rects = ClassicMenuBar::Layout(menu_, bar.right - bar.left);
        if (index < 0 || std::size_t(index) >= rects.size()) return RECT{};
        RECT r = rects[std::size_t(index)];
        OffsetRect(&r, bar.left, bar.top);
        return r;
    }
    // Returns the first non-separator item whose screen rectangle contains the point, or -1 if
    // there is none.
    int ItemAt(POINT screen) const
    {
        const int count = GetMenuItemCount(menu_);
        for (int i = 0; i < count; ++i) {
            const RECT r = ItemOnScreen(i);
            if (PtInRect(&r, screen) && !(GetMenuState(menu_, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)) return i;
        }
        return -1;
    }
    // Compares letters case-insensitively, and the first matching item in bar order wins. The
    // casts to unsigned char keep std::toupper's argument in range for characters above 127.
    int MnemonicItem(char ch) const
    {
        const Menu* menu = Find(menu_);
        if (menu == nullptr) return -1;
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const char m = Mnemonic(menu->items[i].text);
            if (m != 0 && std::toupper(static_cast<unsigned char>(m)) == std::toupper(static_cast<unsigned char>(ch)))
                return int(i);
        }
        return -1;
    }
    void Repaint() { RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }

    // Makes an item the hot one and opens its pop-up only when asked and when the item can open.
    // It repaints the bar and reports the selection to the window.
    void Highlight(int index, bool open, bool byMouse = false)
    {
        const Menu* menu = Find(menu_);
        // An invalid index ends the loop instead of leaving it without a hot item.
        if (menu == nullptr || index < 0 || std::size_t(index) >= menu->items.size()) {
            done_ = true;
            return;
        }
        const bool changed = bar_.hot_ != index;
        bar_.hot_ = index;
        const MenuItem& item = menu->items[std::size_t(index)];
        // A command item or a grayed item never opens, even when open is requested.
        bar_.open_ = open && item.subMenu != nullptr && !(item.state & MFS_GRAYED);
        Repaint();
        // WM_MENUSELECT is sent only when the hot item changes, so re-highlighting the same item
        // sends nothing.
        if (changed) {
            WORD flags = WORD(((item.type | item.state) & 0xFFFF) | MF_HILITE | (byMouse ? MF_MOUSESELECT : 0));
            WORD id = WORD(item.id);
            if (item.subMenu != nullptr) {
                flags |= MF_POPUP;
                // For a pop-up item, WM_MENUSELECT carries the item's position instead of its id.
                id = WORD(index);
            }
            SendMessageA(hwnd_, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu_));
        }
    }

    // Steps to the next item in the given direction, wrapping around and skipping separators. With
    // 4 items, the hot item at 0 and a step of -1, the index is ((-1 % 4) + 4) % 4 = 3.
    void Move(int step)
    {
        const int count = GetMenuItemCount(menu_);
        int i = bar_.hot_;
        for (int tries = 0; tries < count; ++tries) {
            i = ((i + step) % count + count) % count;
            if (!(GetMenuState(menu_, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)) break;
        }
        // The open state carries over, so moving while a pop-up is open opens the neighbour's
        // pop-up.
        Highlight(i, bar_.open_);
    }

    // Opens the highlighted item: its pop-up, or, for a command on the bar itself, the command.
    void Activate(bool selectFirst)
    {
        const Menu* menu = Find(menu_);
        const MenuItem& item = menu->items[std::size_t(bar_.hot_)];
        // A grayed item does nothing, and the loop keeps running.
        if (item.state & MFS_GRAYED) return;
        if (item.subMenu == nullptr) {
            chosen_ = item.id;
            done_ = true;
            return;
        }
        // RunPopup reads this when it opens the pop-up, which the following Highlight call marks
        // open.
        selectFirst_ = selectFirst;
        Highlight(bar_.hot_, true);
    }

    // Runs a nested MenuTracker for the hot item's pop-up, placed at the item's screen rectangle.
    // The link lets the tracker hit-test the bar through ItemAt and report how the pop-up was
    // left.
    void RunPopup()
    {
        const Menu* menu = Find(menu_);
        const HMENU sub = menu->items[std::size_t(bar_.hot_)].subMenu;
        MenuTracker::BarLink link;
        link.current = bar_.hot_;
        link.itemAt = [this](POINT p) { return ItemAt(p); };
        MenuTracker tracker(hwnd_, 0, false);
        const UINT chosen = tracker.RunFromBar(sub, ItemOnScreen(bar_.hot_), link, selectFirst_);
        // Later pop-ups open with nothing selected unless a keyboard action sets this again.
        selectFirst_ = false;
        if (chosen != 0) {
            chosen_ = chosen;
            done_ = true;
            return;
        }
        switch (link.exit) {
        // Leaving the pop-up sideways opens the neighbouring item's pop-up with its first item
        // selected.
        case MenuTracker::BarExit::Left: Move(-1); selectFirst_ = true; break;
        case MenuTracker::BarExit::Right: Move(+1); selectFirst_ = true; break;
        case MenuTracker::BarExit::SwitchTo: Highlight(link.switchTo, true, true); break;
        case MenuTracker::BarExit::BackToBar:
            // The pop-up closes, but its item stays highlighted, so the next pass reads input on
            // the bar.
            bar_.open_ = false;
            Repaint();
            break;
        default: done_ = true; break;
        }
    }

    // Handles at most one message per call. When the queue is empty, it sends WM_ENTERIDLE and
    // waits only if nothing arrived during that call.
    void ReadBarInput()
    {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            SendMessageA(hwnd_, WM_ENTERIDLE, MSGF_MENU, 0);
            if (!done_ && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
            return;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_LEFT: Move(-1); break;
            case VK_RIGHT: Move(+1); break;
            case VK_DOWN:
            case VK_UP:
            // Down, Up and Enter open the pop-up with its first item selected, or carry out a
            // command item.
            case VK_RETURN: Activate(true); break;
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10: done_ = true; break;
            // Other keys are translated, so letters come back as WM_CHAR or WM_SYSCHAR and go
            // through the mnemonic search.
            default: TranslateMessage(&msg); break;
            }
            return;
        case WM_CHAR:
        case WM_SYSCHAR: {
            const int item = MnemonicItem(char(msg.wParam));
            if (item >= 0) {
                Highlight(item, false);
                Activate(true);
            } else {
                MessageBeep(0);
            }
            return;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: return;
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN: {
            // A click outside every item ends the loop. A click on an item opens it with nothing
            // selected.
            const int item = ItemAt(msg.pt);
            if (item < 0) {
                done_ = true;
                return;
            }
            Highlight(item, false, true);
            Activate(false);
            return;
        }
        case WM_CANCELMODE: done_ = true; return;
        case WM_QUIT:
            done_ = true;
            // The quit message is posted again so that the enclosing message loop still receives
            // it.
            PostQuitMessage(int(msg.wParam));
            return;
        default:
            if ((msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK) ||
                (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK))
                return;  // the bar has the mouse while its loop runs
            // Non-mouse messages such as paints and timers are still dispatched, so windows keep
            // updating during the loop.
            DispatchMessageA(&msg);
            return;
        }
    }

    ClassicMenuBar& bar_;
    HWND hwnd_;
    HMENU menu_;
    bool done_ = false;
    // True by default, so a pop-up opened from the keyboard starts with its first item selected.
    bool selectFirst_ = true;
    // Zero means that no command was chosen.
    UINT chosen_ = 0;
};

void ClassicMenuBar::TrackBar(HWND hwnd, HMENU menu, WPARAM command, LPARAM lParam)
{
    if (tracking_ != nullptr || MenuTracker::Current() != nullptr) return;  // one menu loop at a time
    BarLoop(*this, hwnd, menu).Run(command, lParam);
}

// The static instance lives until the program exits, so the provider pointer handed over stays
// valid.
void InstallDefaultMenuBar()
{
    static ClassicMenuBar bar;
    if (GetMenuBarProvider() == nullptr) SetMenuBarProvider(&bar);
}

}  // namespace kxp::menu
