/*
 * Computes where the classic frame, caption, caption buttons, menu bar and scroll bars of a window
 * lie on screen, and maps a screen point to the hit-test code of the part under it.
 * LayoutNonClient derives every rectangle from the window's style, extended style and system
 * metrics, and NonClientHitTest reads that layout back from the outside in. The menu bar's height
 * comes from a process-wide provider when one is installed. Installing a provider makes each
 * top-level window with a nonzero id measure its frame again.
 */
#include "platform/windows/nonclient.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/menus/menu_bar.h"
#include "platform/windows/user.h"
#include "platform/windows/window_ops.h"

namespace kxp {
namespace {

// True only for a rectangle with positive width and height, so the zero rectangles of absent
// layout parts never match a point.
bool Has(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// Read without a lock by MenuBarHeight and by the frame painting; while it is null, the bar height
// is the system menu height.
std::atomic<MenuBarProvider*> g_menus{nullptr};  // installed by whichever thread makes the first menu

}  // namespace

// The menu handle is kept in the window's id field. The provider is given the width available
// inside the frame, so the height it reports may depend on that width.
int MenuBarHeight(const Window* w, int width) {
    MenuBarProvider* menus = g_menus;
    if (!menus) return GetSystemMetrics(SM_CYMENU);
    return menus->BarHeight(w->handle, reinterpret_cast<HMENU>(w->id), width);
}

// The provider is stored before the walk, so the frames measured again below already use it.
void SetMenuBarProvider(MenuBarProvider* provider) {
    g_menus = provider;
    // Every window with a menu measures its frame again.
    std::vector<HWND> framed;
    {
        // Handles are collected under the window-manager lock and SetWindowPos runs after it is
        // released, so no frame change happens while the lock is held.
        std::lock_guard lock(WmLock());
        for (const Window* t = Desktop()->firstChild; t; t = t->next)
            if (t->id) framed.push_back(t->handle);
    }
    for (HWND h : framed)
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MenuBarProvider* GetMenuBarProvider() { return g_menus; }

// Rectangles left at their zero default mean the part is absent; callers test for that rather than
// for the style bits.
NonClientLayout LayoutNonClient(const Window* w) {
    NonClientLayout l;
    l.window = WindowRectOnScreen(w);
    l.client = ClientRectOnScreen(w);
    const DWORD style = w->style;
    const DWORD ex = w->exStyle;
    // Only one frame kind applies: a sizing frame wins over a dialog frame, which wins over a thin
    // border. Only the horizontal metric is read, so the frame is equally thick on all four sides.
    if (style & WS_THICKFRAME) l.frame = GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) l.frame = GetSystemMetrics(SM_CXFIXEDFRAME);
    else if (style & WS_BORDER) l.frame = GetSystemMetrics(SM_CXBORDER);
    // The two edges add up: with both client and static edge the inset is SM_CXEDGE plus
    // SM_CXBORDER.
    if (ex & WS_EX_CLIENTEDGE) l.edge += GetSystemMetrics(SM_CXEDGE);
    if (ex & WS_EX_STATICEDGE) l.edge += GetSystemMetrics(SM_CXBORDER);
    l.inner = l.window;
    InflateRect(&l.inner, -l.frame, -l.frame);
    RECT next = l.inner;
    l.small = (ex & WS_EX_TOOLWINDOW) != 0;
    // WS_CAPTION is two bits and both must be set. A minimized window gets neither a caption nor a
    // menu bar.
    if ((style & WS_CAPTION) == WS_CAPTION && !(style & WS_MINIMIZE)) {
        const int height = GetSystemMetrics(l.small ? SM_CYSMCAPTION : SM_CYCAPTION);
        l.caption = RECT{next.left, next.top, next.right, next.top + height};
        next.top += height;
        // Buttons: close at the right; maximize and minimize left of it, touching each other.
        const int bw = GetSystemMetrics(l.small ? SM_CXSMSIZE : SM_CXSIZE) - 2;
        const int bh = height - 4;
        const int top = l.caption.top + 2;
        int right = l.caption.right - 2;
        // Without WS_SYSMENU no button and no icon are laid out, even when the box styles are set.
        if (style & WS_SYSMENU) {
            l.closeButton = RECT{right - bw, top, right, top + bh};
            right = l.closeButton.left - 2;
            // Tool windows get only a close button. Maximize and minimize are laid out as a pair
            // when either style is present, and the hit test treats the missing one as caption.
            // The help button takes the maximize slot only when neither box style is set.
            if (!l.small && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                l.maxButton = RECT{right - bw, top, right, top + bh};
                l.minButton = RECT{l.maxButton.left - bw, top, l.maxButton.left, top + bh};
            } else if (!l.small && (ex & WS_EX_CONTEXTHELP)) {
                l.helpButton = RECT{right - bw, top, right, top + bh};
            }
            // The icon is SM_CXSMICON wide and inset one pixel inside the caption. Modal dialog
            // frames get no icon.
            if (!l.small && !(ex & WS_EX_DLGMODALFRAME))
                l.sysMenu = RECT{l.caption.left + 1, l.caption.top + 1, l.caption.left + 1 + GetSystemMetrics(SM_CXSMICON),
                                 l.caption.bottom - 1};
        }
    }
    // Only top-level windows with a nonzero id get a menu bar; a child's id is not read as a menu.
    if (!w->IsChild() && w->id != 0 && !(style & WS_MINIMIZE)) {
        const int height = MenuBarHeight(w, next.right - next.left);
        l.menuBar = RECT{next.left, next.top, next.right, next.top + height};
        next.top += height;
    }
    InflateRect(&next, -l.edge, -l.edge);
    // The bars sit right of and below the client rect, which already excludes them; the square
    // where they meet belongs to neither.
    if (style & WS_VSCROLL) l.vscroll = RECT{l.client.right, l.client.top, l.client.right + GetSystemMetrics(SM_CXVSCROLL), l.client.bottom};
    if (style & WS_HSCROLL) l.hscroll = RECT{l.client.left, l.client.bottom, l.client.right, l.client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    return l;
}

// The order of the checks matters: a minimized window is all caption, the client wins over
// everything else, and inside the caption the buttons are tested before the caption itself.
LRESULT NonClientHitTest(const Window* w, POINT p) {
    const NonClientLayout l = LayoutNonClient(w);
    if (!PtInRect(&l.window, p)) return HTNOWHERE;
    if (w->style & WS_MINIMIZE) return HTCAPTION;
    if (PtInRect(&l.client, p)) return HTCLIENT;
    // The sizing frame, with corners as long as a caption is high.
    if ((w->style & WS_THICKFRAME) && !PtInRect(&l.inner, p)) {
        // Corner zones reach along each side for a caption height plus the frame. With frame 4 and
        // caption 18 that is 22 pixels, so a point on the left border 10 pixels below the top is
        // HTTOPLEFT.
        const int corner = GetSystemMetrics(SM_CYCAPTION) + l.frame;
        const bool left = p.x < l.window.left + corner, right = p.x >= l.window.right - corner;
        const bool top = p.y < l.window.top + corner, bottom = p.y >= l.window.bottom - corner;
        if (p.y < l.inner.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= l.inner.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < l.inner.left) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // Outside inner without a sizing frame is a fixed frame, which does not resize.
    if (!PtInRect(&l.inner, p)) return HTBORDER;
    if (Has(l.caption) && PtInRect(&l.caption, p)) {
        if (PtInRect(&l.closeButton, p)) return HTCLOSE;
        if (PtInRect(&l.maxButton, p)) return (w->style & WS_MAXIMIZEBOX) ? HTMAXBUTTON : HTCAPTION;
        if (PtInRect(&l.minButton, p)) return (w->style & WS_MINIMIZEBOX) ? HTMINBUTTON : HTCAPTION;
        if (PtInRect(&l.helpButton, p)) return HTHELP;
        if (PtInRect(&l.sysMenu, p)) return HTSYSMENU;
        return HTCAPTION;
    }
    if (Has(l.menuBar) && PtInRect(&l.menuBar, p)) return HTMENU;
    if (Has(l.vscroll) && PtInRect(&l.vscroll, p)) return HTVSCROLL;
    if (Has(l.hscroll) && PtInRect(&l.hscroll, p)) return HTHSCROLL;
    // Where both scroll bars meet: a sizable window resizes there like its bottom-right corner,
    // any other window reports the size box.
    if (Has(l.vscroll) && Has(l.hscroll) && p.x >= l.vscroll.left && p.y >= l.hscroll.top)
        return (w->style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTSIZE;
    // The remaining parts outside the client, such as the client or static edge, count as border.
    return HTBORDER;
}

}  // namespace kxp
