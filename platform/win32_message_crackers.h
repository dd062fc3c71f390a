#pragma once
// The message crackers of ordinary Win32 programs (the windowsx set), included by platform/win32_program.h.
//
// HANDLE_MSG(hwnd, WM_x, fn) in a window procedure's switch (with `wParam` and `lParam` in scope) becomes
// `case WM_x: return HANDLE_WM_x(hwnd, wParam, lParam, fn);`: HANDLE_WM_x unpacks the parameters, calls the
// typed handler and packs its result; FORWARD_WM_x packs typed values into a call of a procedure with the
// (HWND, UINT, WPARAM, LPARAM) signature (DefWindowProc, SendMessage, PostMessage, CallWindowProc's
// target). Each pair names the handler's signature above it. Coordinates are signed 16-bit values.
// Macros, so that C programs use them too; the framework never includes them.

#define HANDLE_MSG(hwnd, message, fn) \
    case (message): return HANDLE_##message((hwnd), (wParam), (lParam), (fn))

// Colour kinds of WM_CTLCOLOR* handlers.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

#define KX_CRACK_X(lp) ((int)(short)LOWORD(lp))
#define KX_CRACK_Y(lp) ((int)(short)HIWORD(lp))

// ---- Creation, destruction, state ------------------------------------------------------------------------------
/* BOOL OnCreate(HWND hwnd, LPCREATESTRUCT create) */
#define HANDLE_WM_CREATE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCREATESTRUCT)(lParam)) ? 0L : (LRESULT)-1L)
#define FORWARD_WM_CREATE(hwnd, create, fn) (BOOL)(DWORD)(fn)((hwnd), WM_CREATE, 0L, (LPARAM)(LPCREATESTRUCT)(create))
/* BOOL OnNCCreate(HWND hwnd, LPCREATESTRUCT create) */
#define HANDLE_WM_NCCREATE(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (LPCREATESTRUCT)(lParam))
#define FORWARD_WM_NCCREATE(hwnd, create, fn) (BOOL)(DWORD)(fn)((hwnd), WM_NCCREATE, 0L, (LPARAM)(LPCREATESTRUCT)(create))
/* void OnDestroy(HWND hwnd) */
#define HANDLE_WM_DESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_DESTROY(hwnd, fn) (void)(fn)((hwnd), WM_DESTROY, 0L, 0L)
/* void OnNCDestroy(HWND hwnd) */
#define HANDLE_WM_NCDESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_NCDESTROY(hwnd, fn) (void)(fn)((hwnd), WM_NCDESTROY, 0L, 0L)
/* void OnClose(HWND hwnd) */
#define HANDLE_WM_CLOSE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CLOSE(hwnd, fn) (void)(fn)((hwnd), WM_CLOSE, 0L, 0L)
/* void OnQuit(HWND hwnd, int exitCode) */
#define HANDLE_WM_QUIT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (int)(wParam)), 0L)
#define FORWARD_WM_QUIT(hwnd, exitCode, fn) (void)(fn)((hwnd), WM_QUIT, (WPARAM)(exitCode), 0L)
/* BOOL OnQueryEndSession(HWND hwnd) */
#define HANDLE_WM_QUERYENDSESSION(hwnd, wParam, lParam, fn) MAKELRESULT((BOOL)(fn)(hwnd), 0)
#define FORWARD_WM_QUERYENDSESSION(hwnd, fn) (BOOL)(DWORD)(fn)((hwnd), WM_QUERYENDSESSION, 0L, 0L)
/* void OnEndSession(HWND hwnd, BOOL ending) */
#define HANDLE_WM_ENDSESSION(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
#define FORWARD_WM_ENDSESSION(hwnd, ending, fn) (void)(fn)((hwnd), WM_ENDSESSION, (WPARAM)(BOOL)(ending), 0L)
/* BOOL OnQueryOpen(HWND hwnd) */
#define HANDLE_WM_QUERYOPEN(hwnd, wParam, lParam, fn) MAKELRESULT((BOOL)(fn)(hwnd), 0)
#define FORWARD_WM_QUERYOPEN(hwnd, fn) (BOOL)(DWORD)(fn)((hwnd), WM_QUERYOPEN, 0L, 0L)
/* void OnShowWindow(HWND hwnd, BOOL show, UINT status) */
#define HANDLE_WM_SHOWWINDOW(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam), (UINT)(lParam)), 0L)
#define FORWARD_WM_SHOWWINDOW(hwnd, show, status, fn) \
    (void)(fn)((hwnd), WM_SHOWWINDOW, (WPARAM)(BOOL)(show), (LPARAM)(UINT)(status))
/* void OnSetRedraw(HWND hwnd, BOOL redraw) */
#define HANDLE_WM_SETREDRAW(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
#define FORWARD_WM_SETREDRAW(hwnd, redraw, fn) (void)(fn)((hwnd), WM_SETREDRAW, (WPARAM)(BOOL)(redraw), 0L)
/* void OnEnable(HWND hwnd, BOOL enable) */
#define HANDLE_WM_ENABLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
#define FORWARD_WM_ENABLE(hwnd, enable, fn) (void)(fn)((hwnd), WM_ENABLE, (WPARAM)(BOOL)(enable), 0L)
/* void OnSetText(HWND hwnd, LPCSTR text) */
#define HANDLE_WM_SETTEXT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCSTR)(lParam)), 0L)
#define FORWARD_WM_SETTEXT(hwnd, text, fn) (void)(fn)((hwnd), WM_SETTEXT, 0L, (LPARAM)(LPCSTR)(text))
/* int OnGetText(HWND hwnd, int size, LPSTR buffer) */
#define HANDLE_WM_GETTEXT(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(int)(fn)((hwnd), (int)(wParam), (LPSTR)(lParam))
#define FORWARD_WM_GETTEXT(hwnd, size, buffer, fn) \
    (int)(DWORD)(fn)((hwnd), WM_GETTEXT, (WPARAM)(int)(size), (LPARAM)(LPSTR)(buffer))
/* int OnGetTextLength(HWND hwnd) */
#define HANDLE_WM_GETTEXTLENGTH(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(int)(fn)(hwnd)
#define FORWARD_WM_GETTEXTLENGTH(hwnd, fn) (int)(DWORD)(fn)((hwnd), WM_GETTEXTLENGTH, 0L, 0L)
/* void OnSetFont(HWND hwnd, HFONT font, BOOL redraw) */
#define HANDLE_WM_SETFONT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HFONT)(wParam), (BOOL)(lParam)), 0L)
#define FORWARD_WM_SETFONT(hwnd, font, redraw, fn) \
    (void)(fn)((hwnd), WM_SETFONT, (WPARAM)(HFONT)(font), (LPARAM)(BOOL)(redraw))
/* HFONT OnGetFont(HWND hwnd) */
#define HANDLE_WM_GETFONT(hwnd, wParam, lParam, fn) (LRESULT)(UINT_PTR)(HFONT)(fn)(hwnd)
#define FORWARD_WM_GETFONT(hwnd, fn) (HFONT)(UINT_PTR)(fn)((hwnd), WM_GETFONT, 0L, 0L)
/* void OnSysColorChange(HWND hwnd) */
#define HANDLE_WM_SYSCOLORCHANGE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_SYSCOLORCHANGE(hwnd, fn) (void)(fn)((hwnd), WM_SYSCOLORCHANGE, 0L, 0L)
/* void OnSettingChange(HWND hwnd, LPCSTR section) */
#define HANDLE_WM_SETTINGCHANGE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCSTR)(lParam)), 0L)
#define FORWARD_WM_SETTINGCHANGE(hwnd, section, fn) (void)(fn)((hwnd), WM_SETTINGCHANGE, 0L, (LPARAM)(LPCSTR)(section))
/* void OnDisplayChange(HWND hwnd, UINT bitsPerPixel, UINT width, UINT height) */
#define HANDLE_WM_DISPLAYCHANGE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_DISPLAYCHANGE(hwnd, bitsPerPixel, width, height, fn) \
    (void)(fn)((hwnd), WM_DISPLAYCHANGE, (WPARAM)(UINT)(bitsPerPixel), (LPARAM)MAKELONG((WORD)(width), (WORD)(height)))
/* BOOL OnCopyData(HWND hwnd, HWND from, COPYDATASTRUCT* data) */
#define HANDLE_WM_COPYDATA(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HWND)(wParam), (COPYDATASTRUCT*)(lParam))
#define FORWARD_WM_COPYDATA(hwnd, from, data, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_COPYDATA, (WPARAM)(HWND)(from), (LPARAM)(COPYDATASTRUCT*)(data))

// ---- Position and size -----------------------------------------------------------------------------------------
/* BOOL OnWindowPosChanging(HWND hwnd, WINDOWPOS* pos) */
#define HANDLE_WM_WINDOWPOSCHANGING(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (WINDOWPOS*)(lParam))
#define FORWARD_WM_WINDOWPOSCHANGING(hwnd, pos, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_WINDOWPOSCHANGING, 0L, (LPARAM)(WINDOWPOS*)(pos))
/* void OnWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) */
#define HANDLE_WM_WINDOWPOSCHANGED(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const WINDOWPOS*)(lParam)), 0L)
#define FORWARD_WM_WINDOWPOSCHANGED(hwnd, pos, fn) \
    (void)(fn)((hwnd), WM_WINDOWPOSCHANGED, 0L, (LPARAM)(const WINDOWPOS*)(pos))
/* void OnMove(HWND hwnd, int x, int y) */
#define HANDLE_WM_MOVE(hwnd, wParam, lParam, fn) ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam)), 0L)
#define FORWARD_WM_MOVE(hwnd, x, y, fn) (void)(fn)((hwnd), WM_MOVE, 0L, (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
/* void OnSize(HWND hwnd, UINT state, int cx, int cy) */
#define HANDLE_WM_SIZE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), KX_CRACK_X(lParam), KX_CRACK_Y(lParam)), 0L)
#define FORWARD_WM_SIZE(hwnd, state, cx, cy, fn) \
    (void)(fn)((hwnd), WM_SIZE, (WPARAM)(UINT)(state), (LPARAM)MAKELONG((WORD)(cx), (WORD)(cy)))
/* void OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* info) */
#define HANDLE_WM_GETMINMAXINFO(hwnd, wParam, lParam, fn) ((fn)((hwnd), (MINMAXINFO*)(lParam)), 0L)
#define FORWARD_WM_GETMINMAXINFO(hwnd, info, fn) (void)(fn)((hwnd), WM_GETMINMAXINFO, 0L, (LPARAM)(MINMAXINFO*)(info))
/* UINT OnNCCalcSize(HWND hwnd, BOOL calcValidRects, NCCALCSIZE_PARAMS* params) */
#define HANDLE_WM_NCCALCSIZE(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(UINT)(fn)((hwnd), (BOOL)(wParam), (NCCALCSIZE_PARAMS*)(lParam))
#define FORWARD_WM_NCCALCSIZE(hwnd, calcValidRects, params, fn) \
    (UINT)(DWORD)(fn)((hwnd), WM_NCCALCSIZE, (WPARAM)(calcValidRects), (LPARAM)(NCCALCSIZE_PARAMS*)(params))
/* void OnChildActivate(HWND hwnd) */
#define HANDLE_WM_CHILDACTIVATE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CHILDACTIVATE(hwnd, fn) (void)(fn)((hwnd), WM_CHILDACTIVATE, 0L, 0L)

// ---- Painting --------------------------------------------------------------------------------------------------
/* void OnPaint(HWND hwnd) */
#define HANDLE_WM_PAINT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_PAINT(hwnd, fn) (void)(fn)((hwnd), WM_PAINT, 0L, 0L)
/* BOOL OnEraseBkgnd(HWND hwnd, HDC dc) */
#define HANDLE_WM_ERASEBKGND(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HDC)(wParam))
#define FORWARD_WM_ERASEBKGND(hwnd, dc, fn) (BOOL)(DWORD)(fn)((hwnd), WM_ERASEBKGND, (WPARAM)(HDC)(dc), 0L)
/* void OnNCPaint(HWND hwnd, HRGN region) */
#define HANDLE_WM_NCPAINT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HRGN)(wParam)), 0L)
#define FORWARD_WM_NCPAINT(hwnd, region, fn) (void)(fn)((hwnd), WM_NCPAINT, (WPARAM)(HRGN)(region), 0L)

// ---- Activation and focus --------------------------------------------------------------------------------------
/* void OnActivate(HWND hwnd, UINT state, HWND other, BOOL minimized) */
#define HANDLE_WM_ACTIVATE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (BOOL)HIWORD(wParam)), 0L)
#define FORWARD_WM_ACTIVATE(hwnd, state, other, minimized, fn) \
    (void)(fn)((hwnd), WM_ACTIVATE, MAKEWPARAM((WORD)(state), (WORD)(minimized)), (LPARAM)(HWND)(other))
/* void OnActivateApp(HWND hwnd, BOOL activate, DWORD threadId) */
#define HANDLE_WM_ACTIVATEAPP(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam), (DWORD)(lParam)), 0L)
#define FORWARD_WM_ACTIVATEAPP(hwnd, activate, threadId, fn) \
    (void)(fn)((hwnd), WM_ACTIVATEAPP, (WPARAM)(BOOL)(activate), (LPARAM)(DWORD)(threadId))
/* BOOL OnNCActivate(HWND hwnd, BOOL active, HWND other, BOOL minimized) */
#define HANDLE_WM_NCACTIVATE(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (BOOL)(wParam), 0L, 0L)
#define FORWARD_WM_NCACTIVATE(hwnd, active, other, minimized, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_NCACTIVATE, (WPARAM)(BOOL)(active), 0L)
/* void OnSetFocus(HWND hwnd, HWND oldFocus) */
#define HANDLE_WM_SETFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define FORWARD_WM_SETFOCUS(hwnd, oldFocus, fn) (void)(fn)((hwnd), WM_SETFOCUS, (WPARAM)(HWND)(oldFocus), 0L)
/* void OnKillFocus(HWND hwnd, HWND newFocus) */
#define HANDLE_WM_KILLFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define FORWARD_WM_KILLFOCUS(hwnd, newFocus, fn) (void)(fn)((hwnd), WM_KILLFOCUS, (WPARAM)(HWND)(newFocus), 0L)
/* int OnMouseActivate(HWND hwnd, HWND topLevel, UINT hitTest, UINT message) */
#define HANDLE_WM_MOUSEACTIVATE(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(int)(fn)((hwnd), (HWND)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam))
#define FORWARD_WM_MOUSEACTIVATE(hwnd, topLevel, hitTest, message, fn) \
    (int)(DWORD)(fn)((hwnd), WM_MOUSEACTIVATE, (WPARAM)(HWND)(topLevel), (LPARAM)MAKELONG((WORD)(hitTest), (WORD)(message)))
/* void OnCancelMode(HWND hwnd) */
#define HANDLE_WM_CANCELMODE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CANCELMODE(hwnd, fn) (void)(fn)((hwnd), WM_CANCELMODE, 0L, 0L)

// ---- Keyboard --------------------------------------------------------------------------------------------------
/* void OnKey(HWND hwnd, UINT vk, BOOL down, int repeat, UINT flags): WM_KEYDOWN/UP, WM_SYSKEYDOWN/UP */
#define HANDLE_WM_KEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_KEYDOWN(hwnd, vk, repeat, flags, fn) \
    (void)(fn)((hwnd), WM_KEYDOWN, (WPARAM)(UINT)(vk), (LPARAM)MAKELONG((WORD)(repeat), (WORD)(flags)))
#define HANDLE_WM_KEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_KEYUP(hwnd, vk, repeat, flags, fn) \
    (void)(fn)((hwnd), WM_KEYUP, (WPARAM)(UINT)(vk), (LPARAM)MAKELONG((WORD)(repeat), (WORD)(flags)))
#define HANDLE_WM_SYSKEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_SYSKEYDOWN(hwnd, vk, repeat, flags, fn) \
    (void)(fn)((hwnd), WM_SYSKEYDOWN, (WPARAM)(UINT)(vk), (LPARAM)MAKELONG((WORD)(repeat), (WORD)(flags)))
#define HANDLE_WM_SYSKEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_SYSKEYUP(hwnd, vk, repeat, flags, fn) \
    (void)(fn)((hwnd), WM_SYSKEYUP, (WPARAM)(UINT)(vk), (LPARAM)MAKELONG((WORD)(repeat), (WORD)(flags)))
/* void OnChar(HWND hwnd, TCHAR ch, int repeat): WM_CHAR, WM_DEADCHAR, WM_SYSCHAR, WM_SYSDEADCHAR. A narrow
   character travels as its byte (so that "\x80" stays 0x80), a UTF-16 one as its code unit. */
#define KX_CHAR_WPARAM(ch) ((WPARAM)(sizeof(TCHAR) == 1 ? (WORD)(BYTE)(ch) : (WORD)(ch)))
#define HANDLE_WM_CHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define FORWARD_WM_CHAR(hwnd, ch, repeat, fn) \
    (void)(fn)((hwnd), WM_CHAR, KX_CHAR_WPARAM(ch), (LPARAM)MAKELONG((WORD)(repeat), 0))
#define HANDLE_WM_DEADCHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define FORWARD_WM_DEADCHAR(hwnd, ch, repeat, fn) \
    (void)(fn)((hwnd), WM_DEADCHAR, KX_CHAR_WPARAM(ch), (LPARAM)MAKELONG((WORD)(repeat), 0))
#define HANDLE_WM_SYSCHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define FORWARD_WM_SYSCHAR(hwnd, ch, repeat, fn) \
    (void)(fn)((hwnd), WM_SYSCHAR, KX_CHAR_WPARAM(ch), (LPARAM)MAKELONG((WORD)(repeat), 0))
#define HANDLE_WM_SYSDEADCHAR(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define FORWARD_WM_SYSDEADCHAR(hwnd, ch, repeat, fn) \
    (void)(fn)((hwnd), WM_SYSDEADCHAR, KX_CHAR_WPARAM(ch), (LPARAM)MAKELONG((WORD)(repeat), 0))

// ---- Mouse -----------------------------------------------------------------------------------------------------
/* void OnMouseMove(HWND hwnd, int x, int y, UINT keyFlags) */
#define HANDLE_WM_MOUSEMOVE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_MOUSEMOVE(hwnd, x, y, keyFlags, fn) \
    (void)(fn)((hwnd), WM_MOUSEMOVE, (WPARAM)(UINT)(keyFlags), (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
/* void OnButtonDown(HWND hwnd, BOOL doubleClick, int x, int y, UINT keyFlags): the DOWN and DBLCLK messages */
#define KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, dbl) \
    ((fn)((hwnd), (dbl), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define KX_FORWARD_PRESS(hwnd, msg, x, y, keyFlags, fn) \
    (void)(fn)((hwnd), (msg), (WPARAM)(UINT)(keyFlags), (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
#define HANDLE_WM_LBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_LBUTTONDOWN(hwnd, doubleClick, x, y, keyFlags, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, x, y, keyFlags, fn)
#define HANDLE_WM_LBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
#define HANDLE_WM_RBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_RBUTTONDOWN(hwnd, doubleClick, x, y, keyFlags, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN, x, y, keyFlags, fn)
#define HANDLE_WM_RBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
#define HANDLE_WM_MBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_MBUTTONDOWN(hwnd, doubleClick, x, y, keyFlags, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN, x, y, keyFlags, fn)
#define HANDLE_WM_MBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
/* void OnButtonUp(HWND hwnd, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_LBUTTONUP(hwnd, x, y, keyFlags, fn) KX_FORWARD_PRESS(hwnd, WM_LBUTTONUP, x, y, keyFlags, fn)
#define HANDLE_WM_RBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_RBUTTONUP(hwnd, x, y, keyFlags, fn) KX_FORWARD_PRESS(hwnd, WM_RBUTTONUP, x, y, keyFlags, fn)
#define HANDLE_WM_MBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_MBUTTONUP(hwnd, x, y, keyFlags, fn) KX_FORWARD_PRESS(hwnd, WM_MBUTTONUP, x, y, keyFlags, fn)
/* void OnMouseWheel(HWND hwnd, int x, int y, int delta, UINT keyFlags) */
#define HANDLE_WM_MOUSEWHEEL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (int)(short)HIWORD(wParam), (UINT)LOWORD(wParam)), 0L)
#define FORWARD_WM_MOUSEWHEEL(hwnd, x, y, delta, keyFlags, fn) \
    (void)(fn)((hwnd), WM_MOUSEWHEEL, MAKEWPARAM((WORD)(keyFlags), (WORD)(delta)), (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
/* UINT OnNCHitTest(HWND hwnd, int x, int y) */
#define HANDLE_WM_NCHITTEST(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(UINT)(fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam))
#define FORWARD_WM_NCHITTEST(hwnd, x, y, fn) (UINT)(DWORD)(fn)((hwnd), WM_NCHITTEST, 0L, (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
/* void OnNCMouseMove(HWND hwnd, int x, int y, UINT hitTest) */
#define HANDLE_WM_NCMOUSEMOVE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_NCMOUSEMOVE(hwnd, x, y, hitTest, fn) KX_FORWARD_PRESS(hwnd, WM_NCMOUSEMOVE, x, y, hitTest, fn)
/* void OnNCButtonDown(HWND hwnd, BOOL doubleClick, int x, int y, UINT hitTest) */
#define HANDLE_WM_NCLBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_NCLBUTTONDOWN(hwnd, doubleClick, x, y, hitTest, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, x, y, hitTest, fn)
#define HANDLE_WM_NCLBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
#define HANDLE_WM_NCRBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_NCRBUTTONDOWN(hwnd, doubleClick, x, y, hitTest, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_NCRBUTTONDBLCLK : WM_NCRBUTTONDOWN, x, y, hitTest, fn)
#define HANDLE_WM_NCRBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
#define HANDLE_WM_NCMBUTTONDOWN(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, FALSE)
#define FORWARD_WM_NCMBUTTONDOWN(hwnd, doubleClick, x, y, hitTest, fn) \
    KX_FORWARD_PRESS(hwnd, (doubleClick) ? WM_NCMBUTTONDBLCLK : WM_NCMBUTTONDOWN, x, y, hitTest, fn)
#define HANDLE_WM_NCMBUTTONDBLCLK(hwnd, wParam, lParam, fn) KX_HANDLE_PRESS(hwnd, wParam, lParam, fn, TRUE)
/* void OnNCButtonUp(HWND hwnd, int x, int y, UINT hitTest) */
#define HANDLE_WM_NCLBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_NCLBUTTONUP(hwnd, x, y, hitTest, fn) KX_FORWARD_PRESS(hwnd, WM_NCLBUTTONUP, x, y, hitTest, fn)
#define HANDLE_WM_NCRBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_NCRBUTTONUP(hwnd, x, y, hitTest, fn) KX_FORWARD_PRESS(hwnd, WM_NCRBUTTONUP, x, y, hitTest, fn)
#define HANDLE_WM_NCMBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), KX_CRACK_X(lParam), KX_CRACK_Y(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_NCMBUTTONUP(hwnd, x, y, hitTest, fn) KX_FORWARD_PRESS(hwnd, WM_NCMBUTTONUP, x, y, hitTest, fn)
/* BOOL OnSetCursor(HWND hwnd, HWND cursorWindow, UINT hitTest, UINT message) */
#define HANDLE_WM_SETCURSOR(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HWND)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam))
#define FORWARD_WM_SETCURSOR(hwnd, cursorWindow, hitTest, message, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_SETCURSOR, (WPARAM)(HWND)(cursorWindow), (LPARAM)MAKELONG((WORD)(hitTest), (WORD)(message)))
/* void OnContextMenu(HWND hwnd, HWND clicked, UINT x, UINT y) */
#define HANDLE_WM_CONTEXTMENU(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_CONTEXTMENU(hwnd, clicked, x, y, fn) \
    (void)(fn)((hwnd), WM_CONTEXTMENU, (WPARAM)(HWND)(clicked), (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))

// ---- Timers, commands, menus, scrolling ------------------------------------------------------------------------
/* void OnTimer(HWND hwnd, UINT id) */
#define HANDLE_WM_TIMER(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam)), 0L)
#define FORWARD_WM_TIMER(hwnd, id, fn) (void)(fn)((hwnd), WM_TIMER, (WPARAM)(UINT)(id), 0L)
/* void OnCommand(HWND hwnd, int id, HWND control, UINT notifyCode) */
#define HANDLE_WM_COMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)LOWORD(wParam), (HWND)(lParam), (UINT)HIWORD(wParam)), 0L)
#define FORWARD_WM_COMMAND(hwnd, id, control, notifyCode, fn) \
    (void)(fn)((hwnd), WM_COMMAND, MAKEWPARAM((WORD)(id), (WORD)(notifyCode)), (LPARAM)(HWND)(control))
/* void OnSysCommand(HWND hwnd, UINT command, int x, int y) */
#define HANDLE_WM_SYSCOMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), KX_CRACK_X(lParam), KX_CRACK_Y(lParam)), 0L)
#define FORWARD_WM_SYSCOMMAND(hwnd, command, x, y, fn) \
    (void)(fn)((hwnd), WM_SYSCOMMAND, (WPARAM)(UINT)(command), (LPARAM)MAKELONG((WORD)(x), (WORD)(y)))
/* void OnInitMenu(HWND hwnd, HMENU menu) */
#define HANDLE_WM_INITMENU(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HMENU)(wParam)), 0L)
#define FORWARD_WM_INITMENU(hwnd, menu, fn) (void)(fn)((hwnd), WM_INITMENU, (WPARAM)(HMENU)(menu), 0L)
/* void OnInitMenuPopup(HWND hwnd, HMENU menu, UINT position, BOOL systemMenu) */
#define HANDLE_WM_INITMENUPOPUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HMENU)(wParam), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam)), 0L)
#define FORWARD_WM_INITMENUPOPUP(hwnd, menu, position, systemMenu, fn) \
    (void)(fn)((hwnd), WM_INITMENUPOPUP, (WPARAM)(HMENU)(menu), (LPARAM)MAKELONG((WORD)(position), (WORD)(systemMenu)))
/* void OnMenuSelect(HWND hwnd, HMENU menu, int item, HMENU popup, UINT flags): item is 0 and popup the
   submenu when the selection opens one; flags are 0xFFFFFFFF when the menu closes */
#define HANDLE_WM_MENUSELECT(hwnd, wParam, lParam, fn)                                                         \
    ((fn)((hwnd), (HMENU)(lParam), (HIWORD(wParam) & MF_POPUP) ? 0 : (int)LOWORD(wParam),                      \
          (HIWORD(wParam) & MF_POPUP) ? GetSubMenu((HMENU)(lParam), LOWORD(wParam)) : (HMENU)0,                 \
          ((short)HIWORD(wParam) == -1) ? 0xFFFFFFFFu : (UINT)HIWORD(wParam)),                                  \
     0L)
#define FORWARD_WM_MENUSELECT(hwnd, menu, item, popup, flags, fn) \
    (void)(fn)((hwnd), WM_MENUSELECT, MAKEWPARAM((WORD)(item), (WORD)(flags)), (LPARAM)(HMENU)((menu) ? (menu) : (popup)))
/* DWORD OnMenuChar(HWND hwnd, UINT ch, UINT flags, HMENU menu) */
#define HANDLE_WM_MENUCHAR(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(fn)((hwnd), (UINT)LOWORD(wParam), (UINT)HIWORD(wParam), (HMENU)(lParam))
#define FORWARD_WM_MENUCHAR(hwnd, ch, flags, menu, fn) \
    (DWORD)(fn)((hwnd), WM_MENUCHAR, MAKEWPARAM((WORD)(ch), (WORD)(flags)), (LPARAM)(HMENU)(menu))
/* void OnEnterIdle(HWND hwnd, UINT source, HWND sourceWindow) */
#define HANDLE_WM_ENTERIDLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam), (HWND)(lParam)), 0L)
#define FORWARD_WM_ENTERIDLE(hwnd, source, sourceWindow, fn) \
    (void)(fn)((hwnd), WM_ENTERIDLE, (WPARAM)(UINT)(source), (LPARAM)(HWND)(sourceWindow))
/* void OnScroll(HWND hwnd, HWND control, UINT code, int pos): WM_HSCROLL, WM_VSCROLL */
#define HANDLE_WM_HSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)LOWORD(wParam), (int)(short)HIWORD(wParam)), 0L)
#define FORWARD_WM_HSCROLL(hwnd, control, code, pos, fn) \
    (void)(fn)((hwnd), WM_HSCROLL, MAKEWPARAM((WORD)(code), (WORD)(pos)), (LPARAM)(HWND)(control))
#define HANDLE_WM_VSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)LOWORD(wParam), (int)(short)HIWORD(wParam)), 0L)
#define FORWARD_WM_VSCROLL(hwnd, control, code, pos, fn) \
    (void)(fn)((hwnd), WM_VSCROLL, MAKEWPARAM((WORD)(code), (WORD)(pos)), (LPARAM)(HWND)(control))

// ---- Clipboard commands ----------------------------------------------------------------------------------------
/* void OnCut(HWND hwnd), and the same for WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO */
#define HANDLE_WM_CUT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CUT(hwnd, fn) (void)(fn)((hwnd), WM_CUT, 0L, 0L)
#define HANDLE_WM_COPY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_COPY(hwnd, fn) (void)(fn)((hwnd), WM_COPY, 0L, 0L)
#define HANDLE_WM_PASTE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_PASTE(hwnd, fn) (void)(fn)((hwnd), WM_PASTE, 0L, 0L)
#define HANDLE_WM_CLEAR(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_CLEAR(hwnd, fn) (void)(fn)((hwnd), WM_CLEAR, 0L, 0L)
#define HANDLE_WM_UNDO(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_UNDO(hwnd, fn) (void)(fn)((hwnd), WM_UNDO, 0L, 0L)

// ---- Dialogs and controls --------------------------------------------------------------------------------------
/* BOOL OnInitDialog(HWND hwnd, HWND focus, LPARAM param) */
#define HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(UINT)(BOOL)(fn)((hwnd), (HWND)(wParam), (lParam))
#define FORWARD_WM_INITDIALOG(hwnd, focus, param, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_INITDIALOG, (WPARAM)(HWND)(focus), (param))
/* UINT OnGetDlgCode(HWND hwnd, MSG* msg) */
#define HANDLE_WM_GETDLGCODE(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(UINT)(fn)((hwnd), (MSG*)(lParam))
#define FORWARD_WM_GETDLGCODE(hwnd, msg, fn) (UINT)(DWORD)(fn)((hwnd), WM_GETDLGCODE, (msg) ? (msg)->wParam : 0, (LPARAM)(msg))
/* HWND OnNextDlgCtl(HWND hwnd, HWND target, BOOL next) */
#define HANDLE_WM_NEXTDLGCTL(hwnd, wParam, lParam, fn) (LRESULT)(UINT_PTR)(HWND)(fn)((hwnd), (HWND)(wParam), (BOOL)(lParam))
#define FORWARD_WM_NEXTDLGCTL(hwnd, target, next, fn) \
    (HWND)(UINT_PTR)(fn)((hwnd), WM_NEXTDLGCTL, (WPARAM)(HWND)(target), (LPARAM)(BOOL)(next))
/* void OnParentNotify(HWND hwnd, UINT message, HWND child, int childId) */
#define HANDLE_WM_PARENTNOTIFY(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (int)HIWORD(wParam)), 0L)
#define FORWARD_WM_PARENTNOTIFY(hwnd, message, child, childId, fn) \
    (void)(fn)((hwnd), WM_PARENTNOTIFY, MAKEWPARAM((WORD)(message), (WORD)(childId)), (LPARAM)(HWND)(child))
/* LRESULT OnNotify(HWND hwnd, int controlId, NMHDR* header) */
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR*)(lParam))
#define FORWARD_WM_NOTIFY(hwnd, controlId, header, fn) \
    (LRESULT)(fn)((hwnd), WM_NOTIFY, (WPARAM)(int)(controlId), (LPARAM)(NMHDR*)(header))
/* void OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* item) */
#define HANDLE_WM_DRAWITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const DRAWITEMSTRUCT*)(lParam)), 0L)
#define FORWARD_WM_DRAWITEM(hwnd, item, fn) \
    (void)(fn)((hwnd), WM_DRAWITEM, (WPARAM)((const DRAWITEMSTRUCT*)(item))->CtlID, (LPARAM)(const DRAWITEMSTRUCT*)(item))
/* void OnMeasureItem(HWND hwnd, MEASUREITEMSTRUCT* item) */
#define HANDLE_WM_MEASUREITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (MEASUREITEMSTRUCT*)(lParam)), 0L)
#define FORWARD_WM_MEASUREITEM(hwnd, item, fn) \
    (void)(fn)((hwnd), WM_MEASUREITEM, (WPARAM)((MEASUREITEMSTRUCT*)(item))->CtlID, (LPARAM)(MEASUREITEMSTRUCT*)(item))
/* void OnDeleteItem(HWND hwnd, const DELETEITEMSTRUCT* item) */
#define HANDLE_WM_DELETEITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const DELETEITEMSTRUCT*)(lParam)), 0L)
#define FORWARD_WM_DELETEITEM(hwnd, item, fn) \
    (void)(fn)((hwnd), WM_DELETEITEM, (WPARAM)((const DELETEITEMSTRUCT*)(item))->CtlID, (LPARAM)(const DELETEITEMSTRUCT*)(item))
/* int OnCompareItem(HWND hwnd, const COMPAREITEMSTRUCT* items) */
#define HANDLE_WM_COMPAREITEM(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(int)(fn)((hwnd), (const COMPAREITEMSTRUCT*)(lParam))
#define FORWARD_WM_COMPAREITEM(hwnd, items, fn) \
    (int)(DWORD)(fn)((hwnd), WM_COMPAREITEM, (WPARAM)((const COMPAREITEMSTRUCT*)(items))->CtlID, (LPARAM)(const COMPAREITEMSTRUCT*)(items))
/* int OnVkeyToItem(HWND hwnd, UINT vk, HWND listBox, int caret), and OnCharToItem with the character */
#define HANDLE_WM_VKEYTOITEM(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(int)(fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (int)(short)HIWORD(wParam))
#define FORWARD_WM_VKEYTOITEM(hwnd, vk, listBox, caret, fn) \
    (int)(DWORD)(fn)((hwnd), WM_VKEYTOITEM, MAKEWPARAM((WORD)(vk), (WORD)(caret)), (LPARAM)(HWND)(listBox))
#define HANDLE_WM_CHARTOITEM(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(int)(fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (int)(short)HIWORD(wParam))
#define FORWARD_WM_CHARTOITEM(hwnd, ch, listBox, caret, fn) \
    (int)(DWORD)(fn)((hwnd), WM_CHARTOITEM, MAKEWPARAM((WORD)(ch), (WORD)(caret)), (LPARAM)(HWND)(listBox))
/* HBRUSH OnCtlColor(HWND hwnd, HDC dc, HWND child, int kind): the WM_CTLCOLOR* messages, kind CTLCOLOR_* */
#define KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, kind) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), (kind))
#define KX_FORWARD_CTLCOLOR(hwnd, msg, dc, child, fn) \
    (HBRUSH)(UINT_PTR)(fn)((hwnd), (msg), (WPARAM)(HDC)(dc), (LPARAM)(HWND)(child))
#define HANDLE_WM_CTLCOLORMSGBOX(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_MSGBOX)
#define FORWARD_WM_CTLCOLORMSGBOX(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORMSGBOX, dc, child, fn)
#define HANDLE_WM_CTLCOLOREDIT(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_EDIT)
#define FORWARD_WM_CTLCOLOREDIT(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLOREDIT, dc, child, fn)
#define HANDLE_WM_CTLCOLORLISTBOX(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_LISTBOX)
#define FORWARD_WM_CTLCOLORLISTBOX(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORLISTBOX, dc, child, fn)
#define HANDLE_WM_CTLCOLORBTN(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_BTN)
#define FORWARD_WM_CTLCOLORBTN(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORBTN, dc, child, fn)
#define HANDLE_WM_CTLCOLORDLG(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_DLG)
#define FORWARD_WM_CTLCOLORDLG(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORDLG, dc, child, fn)
#define HANDLE_WM_CTLCOLORSCROLLBAR(hwnd, wParam, lParam, fn) \
    KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_SCROLLBAR)
#define FORWARD_WM_CTLCOLORSCROLLBAR(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORSCROLLBAR, dc, child, fn)
#define HANDLE_WM_CTLCOLORSTATIC(hwnd, wParam, lParam, fn) KX_HANDLE_CTLCOLOR(hwnd, wParam, lParam, fn, CTLCOLOR_STATIC)
#define FORWARD_WM_CTLCOLORSTATIC(hwnd, dc, child, fn) KX_FORWARD_CTLCOLOR(hwnd, WM_CTLCOLORSTATIC, dc, child, fn)
