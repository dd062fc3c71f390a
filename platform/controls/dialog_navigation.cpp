// The keyboard navigation of dialogs: IsDialogMessageA, GetNextDlgTabItem and GetNextDlgGroupItem.
//
// Concept: the controls of a dialog are walked in one order, depth first in Z order (which is creation
// order), where a visible, enabled control parent (WS_EX_CONTROLPARENT, or a dialog with DS_CONTROL)
// stands for its own controls. Tab looks for the next WS_TABSTOP control in that order, an arrow for the
// next control of the group, a mnemonic for the next button or static whose text names the character.
// The walks read the window tree afresh for every key, so they are never stale.
//
// A window of the dialog class is asked to move its focus itself (WM_NEXTDLGCTL), so that its procedure
// keeps the default push button in step; any other window has its focus moved here.
//
// Re-entry: a notification sent while a key is handled may destroy controls or the dialog itself; every
// step after one goes through handles, with calls that fail cleanly on dead windows.

#include "platform/controls/dialog_navigation.h"

#include "platform/controls/control_support.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/controls.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace kxp::controls {
namespace {

inline constexpr int ExecuteKey = 0x2B;              // VK_EXECUTE: Enter's twin on some keyboards
inline constexpr ULONG_PTR DialogClassAtom = 0x8002; // "#32770"
inline constexpr ULONG_PTR StaticClassAtom = 0x0082;
inline constexpr std::size_t NoPosition = std::size_t(-1);

DWORD StyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return DWORD(GetWindowLongA(h, GWL_EXSTYLE)); }
bool ShownAndEnabled(HWND h) { return (StyleOf(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
bool IsTabStop(HWND h) { return (StyleOf(h) & WS_TABSTOP) && ShownAndEnabled(h); }
// A dialog of the dialog manager (also one of a private class named in its template) or a window of the
// dialog class.
bool IsDialogWindow(HWND h) { return FindDialogState(h) != nullptr || GetClassLongPtrA(h, GCW_ATOM) == DialogClassAtom; }
bool KeyIsDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// DS_CONTROL is a dialog style; on other windows the bit belongs to the class (BS_TOP, for one).
bool IsControlParent(HWND h) {
    return (ExStyleOf(h) & WS_EX_CONTROLPARENT) || (IsDialogWindow(h) && (StyleOf(h) & DS_CONTROL));
}

LRESULT DialogCodeOf(HWND h, const MSG* msg = nullptr) {
    return SendMessageA(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// ---- Orders ---------------------------------------------------------------------------------------------------

// The tab and group order: a visible, enabled control parent with children is replaced by its controls.
void CollectControls(HWND parent, std::vector<HWND>& order) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsControlParent(c) && ShownAndEnabled(c) && GetWindow(c, GW_CHILD)) CollectControls(c, order);
        else order.push_back(c);
    }
}

std::vector<HWND> NavigationOrder(HWND dialog) {
    std::vector<HWND> order;
    CollectControls(dialog, order);
    return order;
}

// The mnemonic order: every window, each visible enabled one followed by its descendants, so that the
// buttons inside any child window answer their mnemonics too.
void CollectWindows(HWND parent, std::vector<HWND>& order) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        order.push_back(c);
        if (ShownAndEnabled(c)) CollectWindows(c, order);
    }
}

// The place of `h` in `order`, or of its nearest ancestor there (a window inside a control, such as the
// edit field of a combined control); NoPosition outside the dialog.
std::size_t PositionOf(const std::vector<HWND>& order, HWND dialog, HWND h) {
    if (!h || h == dialog || !IsChild(dialog, h)) return NoPosition;
    for (HWND w = h; w && w != dialog; w = GetAncestor(w, GA_PARENT))
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == w) return i;
    return NoPosition;
}

// The first window after (or before) position `from` that `accept` takes, going round once and ending on
// `from` itself; from the start (or the end) when `from` is NoPosition. Null when none is taken.
template <typename Accept>
HWND Step(const std::vector<HWND>& order, std::size_t from, bool backwards, Accept accept) {
    const std::size_t n = order.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = 0;
        if (from == NoPosition) i = backwards ? n - 1 - k : k;
        else i = backwards ? (from + n - 1 - k) % n : (from + 1 + k) % n;
        if (accept(order[i])) return order[i];
    }
    return nullptr;
}

// The group around position `at`: from the nearest WS_GROUP window at or before it to the next one,
// going round the end of the order; the whole order when no window starts a group.
std::vector<HWND> GroupAround(const std::vector<HWND>& order, std::size_t at) {
    const std::size_t n = order.size();
    std::size_t first = NoPosition;
    for (std::size_t k = 0; k < n && first == NoPosition; ++k)
        if (StyleOf(order[(at + n - k) % n]) & WS_GROUP) first = (at + n - k) % n;
    if (first == NoPosition) return order;
    std::vector<HWND> group{order[first]};
    for (std::size_t k = 1; k < n; ++k) {
        const HWND h = order[(first + k) % n];
        if (StyleOf(h) & WS_GROUP) break;
        group.push_back(h);
    }
    return group;
}

// A control anywhere inside the dialog by its identifier, the dialog's own children first.
HWND FindItem(HWND dialog, int id) {
    if (HWND item = GetDlgItem(dialog, id)) return item;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (HWND item = FindItem(c, id)) return item;
    return nullptr;
}

// ---- Mnemonics ------------------------------------------------------------------------------------------------

// The character after the first single "&" of a control's text, lower case; 0 for none. A static with
// SS_NOPREFIX shows its "&" as it is, so it has none.
int MnemonicOf(HWND h) {
    if (GetClassLongPtrA(h, GCW_ATOM) == StaticClassAtom && (StyleOf(h) & SS_NOPREFIX)) return 0;
    const std::string text = WindowText(h);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

// ---- Keys -----------------------------------------------------------------------------------------------------

// One key message for one dialog. Each handler answers whether it consumed the key.
class DialogKeys {
public:
    explicit DialogKeys(HWND dialog) : dialog_(dialog), isDialog_(IsDialogWindow(dialog)) {}

    // Alt with a letter is the dialog's whatever the focus wants: a multi-line edit, which wants every key,
    // would otherwise leave its dialog's mnemonics dead while it has the focus.
    bool Handle(const MSG& msg) const {
        if (msg.message == WM_SYSCHAR) return Mnemonic(msg.hwnd, int(msg.wParam & 0xFF));
        const LRESULT code = DialogCodeOf(msg.hwnd, &msg);
        if (code & DLGC_WANTMESSAGE) return false;
        switch (msg.message) {
        case WM_KEYDOWN: return KeyDown(msg, code);
        case WM_CHAR:
            if ((code & DLGC_WANTCHARS) || (msg.wParam == WPARAM('\t') && (code & DLGC_WANTTAB))) return false;
            return Mnemonic(msg.hwnd, int(msg.wParam & 0xFF));
        default: return false;
        }
    }

private:
    bool KeyDown(const MSG& msg, LRESULT code) const {
        switch (int(msg.wParam)) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            Tab(KeyIsDown(VK_SHIFT));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            Arrow(msg.hwnd, msg.wParam == WPARAM(VK_LEFT) || msg.wParam == WPARAM(VK_UP));
            return true;
        case VK_ESCAPE:
        case VK_CANCEL: Command(IDCANCEL, FindItem(dialog_, IDCANCEL)); return true;
        case VK_RETURN:
        case ExecuteKey: Enter(); return true;
        default: return false;
        }
    }

    void Tab(bool backwards) const {
        if (isDialog_) {
            SendMessageA(dialog_, WM_NEXTDLGCTL, backwards ? 1 : 0, FALSE);
            return;
        }
        const HWND focus = GetFocus();
        const HWND from = focus && IsChild(dialog_, focus) ? focus : nullptr;
        MoveFocus(GetNextDlgTabItem(dialog_, from, backwards));
    }

    // Within the group; a radio button reached by an arrow is checked when it checks itself on a click.
    void Arrow(HWND from, bool backwards) const {
        const HWND next = GetNextDlgGroupItem(dialog_, from, backwards);
        if (!next || next == from) return;
        if (!(DialogCodeOf(next) & DLGC_RADIOBUTTON)) {
            MoveFocus(next);
            return;
        }
        SetFocus(next);
        if ((StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON && SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageA(next, BM_CLICK, 0, 0);
    }

    // The focused default push button, else the dialog's default identifier, else IDOK. A plain window
    // has no dialog procedure moving the default style onto the focused push button, so there the
    // focused push button is the default: Enter on "Delete" must never answer OK.
    void Enter() const {
        const HWND focus = GetFocus();
        const LRESULT code = focus && IsChild(dialog_, focus) ? DialogCodeOf(focus) : 0;
        if ((code & DLGC_DEFPUSHBUTTON) || (!isDialog_ && (code & DLGC_UNDEFPUSHBUTTON))) {
            Command(GetDlgCtrlID(focus), focus);
            return;
        }
        const LRESULT def = SendMessageA(dialog_, DM_GETDEFID, 0, 0);
        const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        Command(id, FindItem(dialog_, id));
    }

    // A disabled button refuses its command: the key only beeps.
    void Command(int id, HWND control) const {
        if (control && !IsWindowEnabled(control)) {
            MessageBeep(0);
            return;
        }
        SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
    }

    // The search starts at the window the key came to, so that repeating a letter shared by several
    // controls finds the same one again; a static passes the focus to the next tab stop after it.
    bool Mnemonic(HWND from, int typed) const {
        const int wanted = std::tolower(typed);
        if (wanted == 0) return false;
        std::vector<HWND> order;
        CollectWindows(dialog_, order);
        const std::size_t at = PositionOf(order, dialog_, from);
        const std::size_t start = at == NoPosition ? 0 : at;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const HWND h = order[(start + k) % order.size()];
            if (!ShownAndEnabled(h)) continue;
            const LRESULT code = DialogCodeOf(h);
            if (!(code & (DLGC_BUTTON | DLGC_STATIC)) || MnemonicOf(h) != wanted) continue;
            if (code & DLGC_STATIC) {
                const HWND next = GetNextDlgTabItem(dialog_, h, FALSE);
                if (next != h) MoveFocus(next);
            } else {
                SendMessageA(h, BM_CLICK, 0, 0);
            }
            return true;
        }
        return false;
    }

    void MoveFocus(HWND target) const {
        if (!target) return;
        if (isDialog_) SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
        else FocusDialogControl(target);
    }

    HWND dialog_;
    bool isDialog_;
};

// A child control parent (a page inside a sheet, say) is navigated as part of the window holding it.
HWND NavigationRoot(HWND dialog) {
    while ((StyleOf(dialog) & (WS_CHILD | WS_POPUP)) == WS_CHILD && IsControlParent(dialog)) {
        const HWND parent = GetAncestor(dialog, GA_PARENT);
        if (!parent || parent == GetDesktopWindow()) break;
        dialog = parent;
    }
    return dialog;
}

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR;
}

}  // namespace

void FocusDialogControl(HWND control) {
    if (DialogCodeOf(control) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

}  // namespace kxp::controls

using namespace kxp::controls;

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg) return FALSE;
    // 1. The message filters may take any message.
    if (CallMsgFilterA(msg, MSGF_DIALOGBOX)) return TRUE;
    // 2. Messages of other windows are the caller's.
    if (!IsWindow(dialog) || dialog == GetDesktopWindow() || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    // 3. Keys go to the keyboard rules; what they leave, and every other message, is dispatched.
    if (!IsKeyMessage(msg->message) || !DialogKeys(NavigationRoot(dialog)).Handle(*msg)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (control == dialog) control = nullptr;
    const std::vector<HWND> order = NavigationOrder(dialog);
    const HWND next = Step(order, PositionOf(order, dialog, control), previous != FALSE, &IsTabStop);
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const std::vector<HWND> order = NavigationOrder(dialog);
    if (order.empty()) return nullptr;
    std::size_t at = 0;
    if (!control || control == dialog) {
        // From the start: the first control itself when it can take the focus.
        if (ShownAndEnabled(order.front())) return order.front();
        control = nullptr;
    } else if ((at = PositionOf(order, dialog, control)) == NoPosition) {
        return nullptr;
    }
    const std::vector<HWND> group = GroupAround(order, at);
    std::size_t inGroup = 0;
    while (group[inGroup] != order[at]) ++inGroup;
    const HWND next = Step(group, inGroup, previous != FALSE, &ShownAndEnabled);
    return next ? next : control;
}
