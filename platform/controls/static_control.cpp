// The STATIC control: text (left, centred, right, simple, without word wrap), icons, filled rectangles and
// frames, etched lines, owner-drawn statics.
//
// A static is transparent to the mouse (WM_NCHITTEST answers HTTRANSPARENT, so clicks reach the window
// below it) unless it has SS_NOTIFY; then a click tells the parent STN_CLICKED. An icon static keeps its
// icon in its first window-extra value; it never owns it (STM_SETICON hands back the previous one).

#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/resources/images.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/controls/control_support.h"

namespace kxp::controls {
namespace {

inline constexpr int IconIndex = 0;  // window extra: the icon of SS_ICON

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }

bool IsTextKind(DWORD type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    return format;
}

void PaintText(HWND h, HDC dc, RECT r, DWORD style) {
    HBRUSH brush = ParentColors(h, WM_CTLCOLORSTATIC, dc);
    FillRect(dc, &r, brush);
    FontSelection font(dc, ControlFont(h));
    DrawControlText(dc, WindowText(h), r, TextFormat(style), IsWindowEnabled(h) != FALSE);
}

void PaintIcon(HWND h, HDC dc, RECT r) {
    FillRect(dc, &r, ParentColors(h, WM_CTLCOLORSTATIC, dc));
    if (auto* icon = reinterpret_cast<HICON>(GetWindowLongPtrA(h, IconIndex))) DrawIcon(dc, r.left, r.top, icon);
}

// SS_BLACKRECT .. SS_WHITEFRAME: a filled rectangle or a one-pixel frame in a system colour.
void PaintShape(HDC dc, RECT r, DWORD type) {
    const int color = (type == SS_BLACKRECT || type == SS_BLACKFRAME) ? COLOR_3DDKSHADOW
                      : (type == SS_GRAYRECT || type == SS_GRAYFRAME) ? COLOR_3DSHADOW
                                                                      : COLOR_3DHIGHLIGHT;
    if (type <= SS_WHITERECT) FillRect(dc, &r, GetSysColorBrush(color));
    else FrameRect(dc, &r, GetSysColorBrush(color));
}

void PaintOwnerDrawn(HWND h, HDC dc, RECT r) {
    DRAWITEMSTRUCT dis{ODT_STATIC, UINT(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, 0, h, dc, r, 0};
    if (!IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
    if (HWND parent = GetParent(h)) SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND h, HDC dc) {
    RECT r{};
    GetClientRect(h, &r);
    const DWORD style = StyleOf(h);
    const DWORD type = style & SS_TYPEMASK;
    if (IsTextKind(type)) PaintText(h, dc, r, style);
    else if (type == SS_ICON) PaintIcon(h, dc, r);
    else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) PaintShape(dc, r, type);
    else if (type == SS_OWNERDRAW) PaintOwnerDrawn(h, dc, r);
    else if (type == SS_ETCHEDHORZ) DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
    else if (type == SS_ETCHEDVERT) DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
    else if (type == SS_ETCHEDFRAME) DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
}

// An icon static named by its window text loads that icon resource of its module.
void LoadNamedIcon(HWND h, const CREATESTRUCTA* cs) {
    if (!cs || !cs->lpszName || (!IS_INTRESOURCE(cs->lpszName) && !*cs->lpszName)) return;
    if (HICON icon = LoadIconA(cs->hInstance, cs->lpszName)) SetWindowLongPtrA(h, IconIndex, reinterpret_cast<LONG_PTR>(icon));
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        if ((StyleOf(h) & SS_TYPEMASK) == SS_ICON) LoadNamedIcon(h, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintMessage(h, msg, wParam, &Paint);
    case WM_ERASEBKGND: {
        // Lines and frames leave their interior as the parent painted it; the others fill it all.
        const DWORD type = StyleOf(h) & SS_TYPEMASK;
        if (type != SS_ETCHEDHORZ && type != SS_ETCHEDVERT && type != SS_ETCHEDFRAME && type != SS_BLACKFRAME &&
            type != SS_GRAYFRAME && type != SS_WHITEFRAME)
            return TRUE;
        RECT r{};
        GetClientRect(h, &r);
        HDC dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &r, ParentColors(h, WM_CTLCOLORSTATIC, dc));
        return TRUE;
    }
    case WM_NCHITTEST:
        return (StyleOf(h) & SS_NOTIFY) ? DefWindowProcA(h, msg, wParam, lParam) : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if ((StyleOf(h) & SS_NOTIFY) && GetParent(h))
            SendMessageA(GetParent(h), WM_COMMAND,
                         MAKEWPARAM(WORD(GetDlgCtrlID(h)), msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK),
                         reinterpret_cast<LPARAM>(h));
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcA(h, msg, wParam, lParam);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    case STM_SETICON: {
        const LONG_PTR old = SetWindowLongPtrA(h, IconIndex, LONG_PTR(wParam));
        InvalidateRect(h, nullptr, TRUE);
        return old;
    }
    case STM_GETICON: return GetWindowLongPtrA(h, IconIndex);
    default: return DefWindowProcA(h, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass("Static", &StaticProc); }

}  // namespace kxp::controls
