// DefDlgProcA, the procedure of the predefined dialog class "#32770", and the default push button.
//
// Each message goes to the dialog procedure first (DWLP_DLGPROC), with DWLP_MSGRESULT cleared. When the
// procedure answers TRUE the message is handled and its result is DWLP_MSGRESULT, except for the messages
// whose result is the procedure's answer itself (WM_INITDIALOG, the WM_CTLCOLOR family, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM, WM_QUERYDRAGICON). Otherwise the dialog's default processing runs:
//   WM_ERASEBKGND   the client area in the brush of WM_CTLCOLORDLG (which the procedure may answer)
//   WM_ACTIVATE     the focus is saved when the dialog goes inactive and restored when it comes back
//   WM_SHOWWINDOW   the focus is saved when the dialog is hidden
//   WM_SETFOCUS     the saved focus, else the first tab stop, takes it
//   WM_NEXTDLGCTL   the focus moves to the next or previous tab stop, or to the control given
//   DM_GETDEFID / DM_SETDEFID, DM_REPOSITION, WM_GETFONT, WM_CLOSE (a posted IDCANCEL command)
// and everything else goes to DefWindowProcA (WM_HELP on F1 thus reaches the dialog procedure first and
// then the owner).
//
// The default push button: the button of the dialog's default identifier is drawn as default (with
// BS_DEFPUSHBUTTON, set through BM_SETSTYLE) unless the focus is on another push button, which is then
// the default until the focus leaves it. Focus moves through the dialog manager (WM_NEXTDLGCTL, the
// keyboard) and by the mouse (the push button's own focus messages) both keep this true.

#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/dialog_navigation.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"

#include <algorithm>

namespace kxp::controls {
namespace {

inline constexpr LPCSTR DialogClassName = "#32770";
inline constexpr UINT QueryDragIconMessage = 0x0037;  // WM_QUERYDRAGICON

LRESULT DialogCodeOf(HWND h) { return SendMessageA(h, WM_GETDLGCODE, 0, 0); }
bool IsPushButton(HWND h) { return h && (DialogCodeOf(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)); }
DLGPROC ProcOf(HWND dialog) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC)); }

// Messages whose result is the dialog procedure's answer, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
           msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == QueryDragIconMessage || msg == WM_INITDIALOG;
}

// Makes `target` (a push button, or null) the one push button of the dialog drawn as default.
void MarkDefault(HWND dialog, HWND target) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != target && (DialogCodeOf(c) & DLGC_DEFPUSHBUTTON)) SendMessageA(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (IsWindow(target) && (DialogCodeOf(target) & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The button of the default identifier when it is a push button.
HWND DefaultIdButton(HWND dialog) {
    const DialogState* state = FindDialogState(dialog);
    if (!state || !state->defaultId) return nullptr;
    HWND button = GetDlgItem(dialog, state->defaultId);
    return IsPushButton(button) ? button : nullptr;
}

// ---- Focus ----------------------------------------------------------------------------------------------------

void SaveFocus(HWND dialog) {
    const HWND focus = GetFocus();
    if (!focus || !IsChild(dialog, focus)) return;
    if (DialogState* state = FindDialogState(dialog)) state->savedFocus = focus;
}

// The saved focus (else, unless the dialog is only being activated, the first control) takes the focus.
void RestoreFocus(HWND dialog, bool justActivated) {
    if (IsIconic(dialog)) return;
    DialogState* state = FindDialogState(dialog);
    if (!state || state->ended) return;
    HWND target = state->savedFocus;
    state->savedFocus = nullptr;
    if (!target || !IsChild(dialog, target)) {
        if (justActivated) return;
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (!target) target = GetNextDlgGroupItem(dialog, nullptr, FALSE);
        if (!target) return;
    }
    if (justActivated) SetFocus(target);
    else FocusDialogControl(target);
}

LRESULT NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = nullptr;
    if (LOWORD(lParam)) {
        target = reinterpret_cast<HWND>(wParam);
    } else {
        const HWND focus = GetFocus();
        target = GetNextDlgTabItem(dialog, focus && IsChild(dialog, focus) ? focus : nullptr, wParam != 0);
    }
    if (!target || !IsChild(dialog, target)) return 0;
    FocusDialogControl(target);
    DefaultButtonFollowsFocus(dialog, target);
    return 0;
}

// ---- Default identifier ---------------------------------------------------------------------------------------

LRESULT GetDefaultId(HWND dialog) {
    const DialogState* state = FindDialogState(dialog);
    if (!state || state->ended) return 0;
    if (state->defaultId) return MAKELONG(WORD(state->defaultId), DC_HASDEFID);
    // No identifier set: the push button drawn as default stands for it.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (DialogCodeOf(c) & DLGC_DEFPUSHBUTTON) return MAKELONG(WORD(GetDlgCtrlID(c)), DC_HASDEFID);
    return 0;
}

LRESULT SetDefaultId(HWND dialog, WPARAM id) {
    DialogState* state = FindDialogState(dialog);
    if (!state || state->ended) return TRUE;
    state->defaultId = int(id);
    // A new default that is no push button (an edit control, say) leaves the buttons as they are.
    HWND target = GetDlgItem(dialog, int(id));
    if (target && !IsPushButton(target)) return TRUE;
    MarkDefault(dialog, target);
    return TRUE;
}

// ---- Other defaults -------------------------------------------------------------------------------------------

LRESULT EraseBackground(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(dialog)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(dialog)));
    RECT client{};
    GetClientRect(dialog, &client);
    if (brush) FillRect(dc, &client, brush);
    return TRUE;
}

// A top-level dialog is moved back onto the work area of its monitor.
LRESULT Reposition(HWND dialog) {
    if (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) return 0;
    RECT r{};
    GetWindowRect(dialog, &r);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    const LONG x = std::max(work.left, std::min(r.left, work.right - width));
    const LONG y = std::max(work.top, std::min(r.top, work.bottom - height));
    if (x != r.left || y != r.top) SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The close box asks for IDCANCEL, unless a Cancel button is there and disabled.
LRESULT Close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

// The dialog's own processing of a message its procedure left.
LRESULT DefaultProcessing(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
    case WM_SHOWWINDOW:
        if (!wParam) SaveFocus(dialog);
        return DefWindowProcA(dialog, msg, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) RestoreFocus(dialog, true);
        else SaveFocus(dialog);
        return 0;
    case WM_SETFOCUS: RestoreFocus(dialog, false); return 0;
    case DM_SETDEFID: return SetDefaultId(dialog, wParam);
    case DM_GETDEFID: return GetDefaultId(dialog);
    case DM_REPOSITION: return Reposition(dialog);
    case WM_NEXTDLGCTL: return NextControl(dialog, wParam, lParam);
    case WM_GETFONT: {
        const DialogState* state = FindDialogState(dialog);
        return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    }
    case WM_CLOSE: return Close(dialog);
    case WM_INITDIALOG:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: return 0;  // nothing to do, and no DefWindowProc answer either
    default: return DefWindowProcA(dialog, msg, wParam, lParam);
    }
}

}  // namespace

void DefaultButtonFollowsFocus(HWND dialog, HWND focus) {
    if (!FindDialogState(dialog) || !focus || !IsChild(dialog, focus)) return;
    MarkDefault(dialog, GetParent(focus) == dialog && IsPushButton(focus) ? focus : DefaultIdButton(dialog));
}

void RegisterDialogClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &DefDlgProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = SystemCursor(IDC_ARROW);
    wc.lpszClassName = DialogClassName;
    RegisterSystemClass(wc);
}

}  // namespace kxp::controls

using namespace kxp::controls;

LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A window of the dialog class made without the dialog manager becomes a dialog here.
    if (msg != WM_NCDESTROY) DialogStateOf(dialog);
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = 0;
    if (const DLGPROC proc = ProcOf(dialog)) handled = proc(dialog, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) ForgetDialogState(dialog);  // whoever handled it: the window is going
    if (!handled && IsWindow(dialog)) return DefaultProcessing(dialog, msg, wParam, lParam);
    if (AnswersDirectly(msg)) return LRESULT(handled);
    return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
}
