// The COMBOBOX's keys and focus, and its edit field's subclass.
//
// The edit field counts as the combo: it holds the focus for it (GetFocus is the edit), its focus changes
// are the combo's (CBN_SETFOCUS when the focus comes to either from outside, CBN_KILLFOCUS when it leaves
// both), and the keys that belong to the combo (F4, Alt+Down/Up, Up/Down/Page Up/Page Down, and Enter and
// Escape while the list is dropped) go to the combo instead of the edit. Its WM_GETDLGCODE answer adds
// the combo's, so a dialog leaves it the arrows, and Enter and Escape while dropped.

#include "platform/controls/combo_box_control.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/controls.h"
#include "platform/windows/user.h"

namespace kxp::controls {
namespace {

inline constexpr char OriginalProcProperty[] = "KxComboEditProc";
inline constexpr LPARAM AltDownBit = LPARAM(1) << 29;

// The keys of the edit field that are the combo's.
bool ComboKey(HWND combo, UINT msg, int key, LPARAM lParam) {
    if (msg == WM_SYSKEYDOWN) return (lParam & AltDownBit) && (key == VK_UP || key == VK_DOWN);
    switch (key) {
    case VK_F4:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: return true;
    case VK_RETURN:
    case VK_ESCAPE: return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    default: return false;
    }
}

LRESULT ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(edit, OriginalProcProperty));
    if (!original) return DefWindowProcA(edit, msg, wParam, lParam);
    const HWND combo = GetParent(edit);
    switch (msg) {
    case WM_GETDLGCODE:
        return CallWindowProcA(original, edit, msg, wParam, lParam) | (combo ? SendMessageA(combo, msg, wParam, lParam) : 0);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo && ComboKey(combo, msg, int(wParam), lParam)) {
            SendMessageA(combo, msg, wParam, lParam);
            return 0;
        }
        break;
    case WM_CHAR:
        // Enter, Escape and Tab mean nothing to a one-line field; the combo or the dialog took their keys.
        if (wParam == WPARAM('\r') || wParam == WPARAM(0x1B) || wParam == WPARAM('\t')) return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CallWindowProcA(original, edit, msg, wParam, lParam);
        if (combo && IsWindow(combo)) SendMessageA(combo, msg, wParam, 0);
        return result;
    }
    case WM_NCDESTROY: {
        RemovePropA(edit, OriginalProcProperty);
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return CallWindowProcA(original, edit, msg, wParam, lParam);
    }
    default: break;
    }
    return CallWindowProcA(original, edit, msg, wParam, lParam);
}

}  // namespace

void ComboBoxControl::SubclassEdit() {
    const LONG_PTR original = GetWindowLongPtrA(edit_, GWLP_WNDPROC);
    SetPropA(edit_, OriginalProcProperty, reinterpret_cast<HANDLE>(original));
    SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
}

bool ComboBoxControl::IsOwnWindow(HWND h) const { return h && (h == hwnd_ || h == edit_ || h == list_); }

LRESULT ComboBoxControl::DialogCode(const MSG* msg) const {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // While dropped, Enter and Escape close the list and never reach the dialog's buttons.
    if (dropped_ && msg && msg->message == WM_KEYDOWN && (msg->wParam == WPARAM(VK_RETURN) || msg->wParam == WPARAM(VK_ESCAPE)))
        code |= DLGC_WANTMESSAGE;
    return code;
}

bool ComboBoxControl::OnKeyDown(int key, bool alt) {
    if (kind_ != Kind::Simple) {
        if ((key == VK_F4 && !alt && !extendedUI_) || (alt && (key == VK_DOWN || key == VK_UP))) {
            if (dropped_) CloseUp(true);
            else DropDown();
            return true;
        }
        if (dropped_ && (key == VK_RETURN || key == VK_ESCAPE)) {
            CloseUp(key == VK_RETURN);
            return true;
        }
        if (!dropped_ && extendedUI_ && key == VK_DOWN) {
            DropDown();
            return true;
        }
    }
    if (alt) return false;
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: ForwardKeyToList(key); return true;
    case VK_HOME:
    case VK_END:
        if (edit_) return false;  // the edit's own
        ForwardKeyToList(key);
        return true;
    default: return false;
    }
}

void ComboBoxControl::ForwardKeyToList(int key) {
    // The list moves its selection and tells the combo (LBN_SELCHANGE) when it changed.
    if (list_) SendMessageA(list_, WM_KEYDOWN, WPARAM(key), 0);
}

void ComboBoxControl::OnChar(char c) {
    // Type-ahead: a selection field finds items by what is typed, as its list does.
    if (edit_ || !list_ || static_cast<unsigned char>(c) < 0x20) return;
    SendMessageA(list_, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0);
}

void ComboBoxControl::OnFocusIn() {
    if (focused_) return;
    focused_ = true;
    InvalidateButton();
    Notify(CBN_SETFOCUS);
}

void ComboBoxControl::OnFocusOut(HWND to) {
    if (!focused_ || IsOwnWindow(to)) return;
    focused_ = false;
    InvalidateButton();
    // The selection the user was making is dropped with the focus.
    if (dropped_) CloseUp(false);
    else if (!Notify(CBN_SELENDCANCEL)) return;
    if (!destroyed_) Notify(CBN_KILLFOCUS);
}

}  // namespace kxp::controls
