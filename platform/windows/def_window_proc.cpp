// DefWindowProc: the default answer to every message. Unknown and registered messages answer 0, which the
// framework relies on (it finds its objects through a registered message that only they answer).

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menus.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/scrollbars.h"
#include "platform/windows/window.h"
#include "platform/windows/window_access.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kxp {
namespace {

// Gives the parent's handle only for a child whose parent is not the desktop. Top-level windows
// and children of the desktop get null, so every message forwarded upward stops there.
HWND ParentOf(const Window* w) { return w->IsChild() && w->parent && w->parent != Desktop() ? w->parent->handle : nullptr; }

// WM_HELP for the window that has the keyboard, as F1 asks.
LRESULT SendHelp(const Window* w) {
    // The control id is filled in only for a child window. The context id is whatever
    // SetWindowContextHelpId stored. The mouse position is the cursor at the time of the call, not
    // at the key press.
    const HWND hwnd = w->handle;
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = w->IsChild() ? int(w->id) : 0;
    info.hItemHandle = hwnd;
    info.dwContextId = w->helpContext;
    GetCursorPos(&info.MousePos);
    return SendMessageA(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// WM_SETCURSOR carries the triggering mouse message in the high word of lParam. HTERROR beeps only
// for a press, never for a plain move.
bool IsButtonDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_NCLBUTTONDOWN ||
           msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN;
}

LRESULT OnSetCursor(Window* w, WPARAM wParam, LPARAM lParam) {
    // 1. The parent decides first.
    if (const HWND parent = ParentOf(w)) {
        const HWND self = w->handle;
        // A nonzero answer from the parent ends the search. The handle is kept because the
        // parent's handler may destroy this child, and Live then yields null, which makes the
        // result FALSE.
        if (SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (!(w = Live(self))) return FALSE;
    }
    // 2. The cursor for the area.
    const auto hit = LRESULT(SHORT(LOWORD(DWORD(lParam))));
    switch (hit) {
    case HTERROR:
        if (IsButtonDown(HIWORD(DWORD(lParam)))) MessageBeep(0);
        return FALSE;
    // The class cursor is used in the client area. A class with no cursor gets FALSE and no cursor
    // is set.
    case HTCLIENT:
        if (w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case HTLEFT: case HTRIGHT: SetCursor(SystemCursor(IDC_SIZEWE)); return TRUE;
    case HTTOP: case HTBOTTOM: SetCursor(SystemCursor(IDC_SIZENS)); return TRUE;
    case HTTOPLEFT: case HTBOTTOMRIGHT: SetCursor(SystemCursor(IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: SetCursor(SystemCursor(IDC_SIZENESW)); return TRUE;
    // Every other area, such as the caption, menu, or scroll bars, gets the arrow.
    default: SetCursor(SystemCursor(IDC_ARROW)); return TRUE;
    }
}

// Turns a border hit code into SC_SIZE plus its WMSZ edge, for example HTBOTTOMRIGHT into SC_SIZE
// + WMSZ_BOTTOMRIGHT. Any other code gives 0, which callers read as "not a sizing border".
WPARAM SizeCommandFor(LRESULT hit) {
    switch (hit) {
    case HTLEFT: return SC_SIZE + WMSZ_LEFT;
    case HTRIGHT: return SC_SIZE + WMSZ_RIGHT;
    case HTTOP: return SC_SIZE + WMSZ_TOP;
    case HTTOPLEFT: return SC_SIZE + WMSZ_TOPLEFT;
    case HTTOPRIGHT: return SC_SIZE + WMSZ_TOPRIGHT;
    case HTBOTTOM: return SC_SIZE + WMSZ_BOTTOM;
    case HTBOTTOMLEFT: return SC_SIZE + WMSZ_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SC_SIZE + WMSZ_BOTTOMRIGHT;
    default: return 0;
    }
}

// Non-client presses become WM_SYSCOMMAND so a window procedure can intercept them. OnSysCommand
// masks the command with 0xFFF0, leaving the low bits free for the hit code, as in SC_VSCROLL +
// HTVSCROLL.
LRESULT OnNcLButtonDown(Window* w, WPARAM hit, LPARAM lParam) {
    const HWND hwnd = w->handle;
    switch (LRESULT(hit)) {
    case HTCAPTION:
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        return 0;
    case HTSYSMENU:
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
        return 0;
    case HTMENU:
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
        return 0;
    case HTVSCROLL:
    case HTHSCROLL:
        SendMessageA(hwnd, WM_SYSCOMMAND, (hit == WPARAM(HTVSCROLL) ? SC_VSCROLL : SC_HSCROLL) + hit, lParam);
        return 0;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
        // A command is sent only when TrackCaptionButton reports true. The maximize button asks
        // for SC_RESTORE on a window that is already zoomed.
        if (TrackCaptionButton(hwnd, LRESULT(hit))) {
            const WPARAM command = hit == HTCLOSE       ? SC_CLOSE
                                   : hit == HTMINBUTTON ? SC_MINIMIZE
                                   : IsZoomed(hwnd)     ? SC_RESTORE
                                                        : SC_MAXIMIZE;
            SendMessageA(hwnd, WM_SYSCOMMAND, command, lParam);
        }
        return 0;
    default:
        // Presses on a sizing border start sizing only for WS_THICKFRAME windows. Every other
        // press on the frame is swallowed and returns 0.
        if (const WPARAM size = SizeCommandFor(LRESULT(hit)); size && (w->style & WS_THICKFRAME))
            SendMessageA(hwnd, WM_SYSCOMMAND, size, lParam);
        return 0;
    }
}

LRESULT OnSysCommand(Window* w, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = w->handle;
    // The low four bits carry a hit code or a WMSZ edge, so the command is matched with them
    // cleared.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: return SendMessageA(hwnd, WM_CLOSE, 0, 0);
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOVE:
    case SC_SIZE:
        // A maximized or minimized window neither moves nor sizes.
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) return 0;
        RunSizeMoveLoop(hwnd, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
        TrackScrollBar(hwnd, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ,
                       POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case SC_KEYMENU:
    case SC_MOUSEMENU: {
        // Menus belong to the menu manager; without one nothing happens.
        Window* top = TopLevelOf(w);
        MenuBarProvider* menus = GetMenuBarProvider();
        if (menus && top->id) menus->TrackBar(top->handle, reinterpret_cast<HMENU>(top->id), wParam & 0xFFF0, lParam);
        return 0;
    }
    default: return 0;
    }
}

// Keys that the default processing turns into commands: Alt+F4 closes, Shift+F10 and the application key
// ask for a context menu, Alt alone and F10 ask for the menu.
// Alt opens the menu only when released with no other key pressed meanwhile.
thread_local bool t_altAlone = false;

// Alt+F4 and Alt-alone close or open on the top-level window; Shift+F10 and F1 act on this window.
LRESULT OnSysKey(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = w->handle;
    const HWND top = TopLevelOf(w)->handle;
    const int vk = int(wParam);
    if (msg == WM_SYSKEYDOWN) {
        if (vk == VK_MENU) {
            // Bit 30 is the previous key state, so only the first Alt press arms t_altAlone and
            // auto-repeats leave it alone. Any other system key disarms it.
            if (!(lParam & (LPARAM(1) << 30))) t_altAlone = true;
        } else {
            t_altAlone = false;
        }
        // Bit 29 is the context code, set while Alt is down, so F4 closes the top-level window
        // only with Alt.
        if (vk == VK_F4 && (lParam & (LPARAM(1) << 29))) return SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        // lParam -1 marks a context menu asked for from the keyboard, with no mouse point.
        if (vk == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) return SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), -1);
        // F1 without Alt reaches the active window as a system key when nothing has the focus.
        if (vk == VK_F1 && !(lParam & (LPARAM(1) << 29)) && !(GetKeyState(VK_CONTROL) & 0x8000)) return SendHelp(w);
        return 0;
    }
    // The std::exchange clears the flag, so one Alt press opens the menu at most once. F10 always
    // opens it.
    if (msg == WM_SYSKEYUP && (vk == VK_F10 || (vk == VK_MENU && std::exchange(t_altAlone, false))))
        return SendMessageA(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
}


}  // namespace

}  // namespace kxp

using namespace kxp;

BOOL SetWindowContextHelpId(HWND hwnd, DWORD context) {
    // Taken because any thread may change the help id while another reads it.
    std::lock_guard lock(WmLock());  // any thread may set it
    Window* w = Checked(hwnd);
    if (!w) return FALSE;
    w->helpContext = context;
    return TRUE;
}

DWORD GetWindowContextHelpId(HWND hwnd) {
    std::lock_guard lock(WmLock());
    const Window* w = Checked(hwnd);
    return w ? w->helpContext : 0;
}

// DefWindowProcA answers 0 at once for a handle that is no longer live. The cases that send
// messages may run other window procedures, which can destroy this window; WM_WINDOWPOSCHANGED
// looks the window up again for that reason.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Live(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // An integer-resource title, which is not a string, leaves the text as it was.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            std::lock_guard lock(WmLock());  // searches on other threads read titles under it
            w->text = cs->lpszName;
        }
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // A nonzero wParam means lParam is an NCCALCSIZE_PARAMS whose first rectangle is turned
        // into the client rectangle in place. A zero wParam means lParam is a lone RECT.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (r) ComputeNonClient(w, *r);
        return 0;
    }
    case WM_NCHITTEST: return NonClientHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCACTIVATE:
        // The active state is stored before repainting so the frame is drawn with it. TRUE lets
        // the change proceed.
        w->paint.ncActive = wParam != 0;
        RedrawFrameNow(hwnd);
        return TRUE;
    case WM_NCPAINT: PaintNonClient(hwnd); return 0;
    case WM_PAINT: DefaultPaint(hwnd); return 0;
    case WM_ERASEBKGND: return DefaultEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCSTR>(lParam);
        {
            std::lock_guard lock(WmLock());  // searches on other threads read titles under it
            w->text = text ? text : "";
        }
        // Only a full caption, both of WS_CAPTION's bits, shows the title, so only then is the
        // frame redrawn.
        if ((w->style & WS_CAPTION) == WS_CAPTION) RedrawFrameNow(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0) return 0;
        // wParam is the buffer size including the terminator, and the copy is cut to fit. For
        // example, "Hello" with wParam 4 copies "Hel" and returns 3.
        const std::size_t n = std::min(w->text.size(), std::size_t(wParam - 1));
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_SETCURSOR: return OnSetCursor(w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // The parent's nonzero answer wins; otherwise the window is activated.
        if (const HWND parent = ParentOf(w)) {
            if (const LRESULT r = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A nonzero high word marks a minimized window, which does not take the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        EndMenu();  // a menu loop running on this thread ends too
        return 0;
    case WM_MOUSEWHEEL:
        if (const HWND parent = ParentOf(w)) return SendMessageA(parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_CONTEXTMENU:
        if (const HWND parent = ParentOf(w)) return SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        // The client point is turned into screen coordinates and packed back as signed 16-bit
        // values, as WM_CONTEXTMENU carries screen points.
        return SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(WORD(SHORT(pt.x)), WORD(SHORT(pt.y))));
    }
    case WM_NCRBUTTONUP:
        return SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), lParam);
    case WM_KEYDOWN:
        t_altAlone = false;
        // F1 asks for help on the window that has the keyboard (the focus, else the active window).
        if (wParam == WPARAM(VK_F1) && !(GetKeyState(VK_CONTROL) & 0x8000)) return SendHelp(w);
        return 0;
    case WM_HELP: {
        // Passed up: from a child to its parent, from a top-level window to its owner.
        const HWND next = w->IsChild() ? ParentOf(w) : (w->owner ? w->owner->handle : nullptr);
        return next ? SendMessageA(next, WM_HELP, wParam, lParam) : 0;
    }
    case WM_KEYUP:
        // The application key asks for a keyboard context menu on its release.
        if (wParam == WPARAM(VK_APPS)) return SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), -1);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return OnSysKey(w, msg, wParam, lParam);
    case WM_SYSCHAR:
        // Alt with a character names a menu item by its mnemonic.
        if (lParam & (LPARAM(1) << 29)) return SendMessageA(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
        return 0;
    case WM_SYSCOMMAND: return OnSysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double click on the caption toggles maximize, but only for a top-level window with a
        // maximize box.
        if (wParam == WPARAM(HTCAPTION) && (w->style & WS_MAXIMIZEBOX) && !w->IsChild())
            return SendMessageA(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        if (wParam == WPARAM(HTSYSMENU)) return SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        // A fast second click on a scroll bar is one more press.
        if (wParam == WPARAM(HTVSCROLL) || wParam == WPARAM(HTHSCROLL)) return OnNcLButtonDown(w, wParam, lParam);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // Sizes are clamped only when the size changes, the window is neither minimized nor
        // maximized, and it is sizable or overlapped. The upper bound is raised to the minimum
        // when it is smaller, so a minimum of 100 and a maximum of 50 force cx to 100.
        if (wp && !(wp->flags & SWP_NOSIZE) && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE)) &&
            ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) {
            const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
            wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp) return 0;
        // WM_MOVE goes first; its handler may destroy the window, so Live is checked again before
        // WM_SIZE.
        if (!(wp->flags & SWP_NOCLIENTMOVE))
            SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(SHORT(w->client.left)), WORD(SHORT(w->client.top))));
        if (!(wp->flags & SWP_NOCLIENTSIZE) && (w = Live(hwnd))) {
            // The WM_SIZE type comes from the style bits that hold after the change.
            const WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessageA(hwnd, WM_SIZE, type,
                         MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
        }
        return 0;
    }
    case WM_SETREDRAW:
        // Drawing off hides the window without any message, so nothing reaches the screen; drawing on shows
        // it again, but only a window that drawing-off had hidden.
        if (!wParam && w->redraw) {
            w->redraw = false;
            if (w->style & WS_VISIBLE) StoreStyle(w, w->style & ~WS_VISIBLE);
            else w->redraw = true;  // already hidden: nothing to restore later
        } else if (wParam && !w->redraw) {
            w->redraw = true;
            StoreStyle(w, w->style | WS_VISIBLE);
        }
        return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam asks for a repaint; the font handle itself is stored unchecked.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        // A nonzero wParam selects the big icon. The previous icon in that slot is returned.
        HICON& slot = wParam ? w->iconBig : w->iconSmall;
        return reinterpret_cast<LRESULT>(std::exchange(slot, reinterpret_cast<HICON>(lParam)));
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam ? w->iconBig : w->iconSmall);
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_VKEYTOITEM:
    // -1 tells the list box to take its default action for the key or character.
    case WM_CHARTOITEM: return -1;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Edit and list boxes get window colors; the rest get the 3D face. The brush for scroll
        // bars is the scroll bar color, while their background color stays the 3D face.
        const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : msg == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : COLOR_3DFACE));
    }
    default: return 0;
    }
}
