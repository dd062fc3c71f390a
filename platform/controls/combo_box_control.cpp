// The COMBOBOX control's window procedure, its registration as the system class "ComboBox", its creation,
// the CB_ messages, and what its list and edit field tell it.

#include "platform/controls/combo_box_control.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cstring>

namespace kxp::controls {
namespace {

// Bounds every item height the combo keeps or accepts to 1 through 255.
inline constexpr int MaxItemHeight = 255;  // as the list keeps its heights
// The child identifier of a simple combo's list.
inline constexpr int ListId = 1000;
// Bit 29 of a key message's lParam is set while Alt is held.
inline constexpr LPARAM AltDownBit = LPARAM(1) << 29;  // a key's context code: Alt is held

// The list's styles that follow the combo's.
DWORD ListStyleFor(DWORD combo) {
    // Every list is created with notifications, a vertical scroll bar and a border. The other bits
    // are taken from the combo's styles.
    DWORD style = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
    if (combo & CBS_SORT) style |= LBS_SORT;
    if (combo & CBS_HASSTRINGS) style |= LBS_HASSTRINGS;
    if (combo & CBS_OWNERDRAWFIXED) style |= LBS_OWNERDRAWFIXED;
    if (combo & CBS_OWNERDRAWVARIABLE) style |= LBS_OWNERDRAWVARIABLE;
    if (combo & CBS_NOINTEGRALHEIGHT) style |= LBS_NOINTEGRALHEIGHT;
    if (combo & CBS_DISABLENOSCROLL) style |= LBS_DISABLENOSCROLL;
    return style;
}

}  // namespace

void RegisterComboBoxClass() { RegisterControlClass("ComboBox", &StatefulControlProc<ComboBoxControl>); }

DWORD ComboBoxControl::Style() const { return DWORD(GetWindowLongA(hwnd_, GWL_STYLE)); }
bool ComboBoxControl::OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

// Falls back to the combo itself, so MeasureField always has a window to ask.
HWND ComboBoxControl::Parent() const {
    const HWND parent = GetParent(hwnd_);
    return parent ? parent : hwnd_;
}

// The parent's handling of the notification may destroy the combo. A false result tells the caller
// to stop touching members. With no parent, nothing is sent and the result is true.
bool ComboBoxControl::Notify(int code) {
    if (destroyed_) return false;
    if (HWND parent = GetParent(hwnd_))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(hwnd_)), WORD(code)),
                     reinterpret_cast<LPARAM>(hwnd_));
    return !destroyed_;
}

int ComboBoxControl::ListSelection() const {
    return list_ ? int(SendMessageA(list_, LB_GETCURSEL, 0, 0)) : -1;
}

// The length is asked for first, and one byte is added for the terminator.
std::string ComboBoxControl::ItemText(int index) const {
    // Items without strings have only data, which is no text to show or answer.
    if (OwnerDraw() && !(Style() & CBS_HASSTRINGS)) return {};
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    const LRESULT got = SendMessageA(list_, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    // The clamp turns a negative LB_ERR into an empty string and never lets the copied count
    // exceed the length measured before.
    text.resize(std::size_t(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

LRESULT ComboBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        // The kind is fixed here, before WM_CREATE, because OnCreate builds different children for
        // each kind.
        const DWORD type = Style() & CBS_TYPEMASK;
        kind_ = type == CBS_SIMPLE ? Kind::Simple : type == CBS_DROPDOWN ? Kind::DropDown : Kind::DropDownList;
        // Scroll-bar styles on a combo are meant for its list (which always has a vertical one): the field
        // keeps no scroll bars of its own.
        SetWindowLongA(hwnd_, GWL_STYLE, LONG(Style() & ~DWORD(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
    // WM_CREATE's lParam points at the CREATESTRUCTA the window is being created with.
    case WM_CREATE: return OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // A simple combo's list is its child and goes away with it. The drop-down list is a pop-up, so
    // it is destroyed here.
    case WM_DESTROY:
        // The pop-up list belongs to the combo's top-level window: it goes with the combo.
        if (list_ && kind_ != Kind::Simple) DestroyWindow(list_);
        // Cleared so that ListSelection and ItemMessage, which check list_, no longer reach a
        // destroyed list.
        list_ = nullptr;
        return 0;
    case WM_NCDESTROY:
        // Checked after every call that can run outside code, so that nothing touches members of a
        // destroyed combo.
        destroyed_ = true;
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT paints into the DC it is given, with no paint cycle.
        if (msg == WM_PRINTCLIENT) {
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        const PaintCycle cycle(hwnd_);
        if (cycle.dc) Paint(cycle.dc);
        return 0;
    }
    case WM_ERASEBKGND: return TRUE;  // painting fills everything
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_SIZE: Layout(); return 0;
    // The low word of lParam is the redraw flag.
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: return SetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return GetText(reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return TextLength();
    case WM_SHOWWINDOW:
        // A hidden combo leaves no list showing.
        if (!wParam && dropped_) CloseUp(false);
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_ENABLE:
        if (edit_) EnableWindow(edit_, wParam != 0);
        if (list_ && kind_ == Kind::Simple) EnableWindow(list_, wParam != 0);
        if (!wParam && dropped_) CloseUp(false);
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        // Hands the focus on only when it really landed on the combo itself. This step runs only
        // for combos with an edit field.
        if (edit_ && GetFocus() == hwnd_) {
            // The edit field takes the focus for the combo, its text selected.
            SendMessageA(edit_, EM_SETSEL, 0, -1);
            SetFocus(edit_);
            // SetFocus can run outside code that destroys the combo.
            if (destroyed_) return 0;
        }
        OnFocusIn();
        return 0;
    case WM_KILLFOCUS: OnFocusOut(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Only WM_SYSKEYDOWN reports Alt. Unhandled system keys go to the default procedure so
        // menu keys keep working, while unhandled plain keys are swallowed.
        if (OnKeyDown(int(wParam), msg == WM_SYSKEYDOWN && (lParam & AltDownBit))) return 0;
        return msg == WM_SYSKEYDOWN ? DefWindowProcA(hwnd_, msg, wParam, lParam) : 0;
    case WM_CHAR: OnChar(char(wParam)); return 0;
    case WM_LBUTTONDOWN:
    // A double click is handled exactly like a press.
    case WM_LBUTTONDBLCLK: OnLeftDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE: OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: OnLeftUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_CANCELMODE:
        if (dropped_) CloseUp(false);
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
        // A showing list scrolls itself.
        if (dropped_ || kind_ == Kind::Simple) return SendMessageA(list_, msg, wParam, lParam);
        // A closed combo steps through its items, a notch an item.
        ForwardKeyToList(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
        return 0;
    case WM_COMMAND: OnCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM: return ForwardOwnerRequest(msg, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
        // The field's and the list's colours are the parent's to choose.
        const HWND parent = GetParent(hwnd_);
        if (!parent) return DefWindowProcA(hwnd_, msg, wParam, lParam);
        // A non-zero brush from the parent is used. Otherwise the parent's default handling
        // chooses.
        if (const LRESULT brush = SendMessageA(parent, msg, wParam, lParam)) return brush;
        return DefWindowProcA(parent, msg, wParam, lParam);
    }
    default: return ComboMessage(msg, wParam, lParam);
    }
}

LRESULT ComboBoxControl::OnCreate(const CREATESTRUCTA& cs) {
    const DWORD style = Style();
    HINSTANCE instance = cs.hInstance;
    if (kind_ == Kind::Simple) {
        // The simple list is a child with its own identifier. Its size comes from the combo's
        // layout.
        list_ = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | ListStyleFor(style) | LBS_NOINTEGRALHEIGHT,
                                0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(INT_PTR(ListId)), instance, hwnd_);
    } else {
        // Owned by the combo's top-level window (a pop-up's owner always is one); it names the combo. The
        // combo fits its height to the rows itself when it drops it.
        list_ = CreateWindowExA(WS_EX_TOPMOST, "ListBox", "", WS_POPUP | LBS_NOINTEGRALHEIGHT | ListStyleFor(style), 0,
                                0, 0, 0, hwnd_, nullptr, instance, hwnd_);
    }
    // Creating a window can run outside code, so destruction is checked before going on.
    if (destroyed_ || !list_) return -1;
    // A drop-down list has no edit field; its selection field is painted by the combo.
    if (kind_ != Kind::DropDownList) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT | ES_NOHIDESEL;
        if (style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
        if (style & CBS_OEMCONVERT) editStyle |= ES_OEMCONVERT;
        // The edit field starts disabled when the combo does, since WM_ENABLE only reaches it
        // later.
        if (style & WS_DISABLED) editStyle |= WS_DISABLED;
        edit_ = CreateWindowExA(0, "Edit", "", editStyle, 0, 0, 0, 0, hwnd_,
                                reinterpret_cast<HMENU>(INT_PTR(CB_EDIT_ID)), instance, nullptr);
        if (destroyed_ || !edit_) return -1;
        SubclassEdit();
    }
    // The height asked for is the height with the list dropped; a drop-down combo shows its field only.
    dropHeight_ = std::max(0, cs.cy);
    fieldItemHeight_ = MeasureField();
    if (destroyed_) return -1;
    created_ = true;
    // Sends the font to the children, measures the field again unless the owner has fixed its
    // height, then fits and lays out the combo. Together these make the first layout.
    SetFont(nullptr, false);
    return destroyed_ ? -1 : 0;
}

// Without owner draw, the height is the text height of the font on the screen DC. With owner draw,
// the owner is asked.
int ComboBoxControl::MeasureField() {
    if (!OwnerDraw()) {
        const HDC dc = GetDC(nullptr);
        TEXTMETRICA tm{};
        {
            const HFONT font = font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            const FontSelection selection(dc, font);
            GetTextMetricsA(dc, &tm);
        }
        ReleaseDC(nullptr, dc);
        // For example, a tmHeight of 0 becomes 1 and 300 becomes 255.
        return std::clamp(int(tm.tmHeight), 1, MaxItemHeight);
    }
    // The owner gives the selection field's height as the height of item -1.
    const auto id = UINT(GetDlgCtrlID(hwnd_));
    const int listHeight = int(SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0));
    // Item ID UINT(-1) marks the field. The list's item height, at least 1, is the answer when the
    // owner leaves it unchanged.
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, id, UINT(-1), 0, UINT(std::max(listHeight, 1)), 0};
    SendMessageA(Parent(), WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&mis));
    // From now on, SetFont keeps the owner's height instead of measuring text.
    ownerFieldHeight_ = true;
    return std::clamp(int(mis.itemHeight), 1, MaxItemHeight);
}

void ComboBoxControl::SetFont(HFONT font, bool redraw) {
    font_ = font;
    // The children are told not to redraw; the combo invalidates once at the end.
    if (edit_) SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (list_) SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Sending WM_SETFONT to the children can run outside code.
    if (destroyed_) return;
    if (!ownerFieldHeight_) fieldItemHeight_ = MeasureField();
    FitHeight();
    Layout();
    if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
}

// The list's own identifier is replaced. The parent sees only the combo, with its identifier in
// wParam as well.
LRESULT ComboBoxControl::ForwardOwnerRequest(UINT msg, WPARAM, LPARAM lParam) {
    // The list's requests become the combo's: ODT_COMBOBOX, the combo's identifier and handle.
    const auto id = UINT(GetDlgCtrlID(hwnd_));
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->CtlType = ODT_COMBOBOX;
        mis->CtlID = id;
        break;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        dis->CtlType = ODT_COMBOBOX;
        dis->CtlID = id;
        dis->hwndItem = hwnd_;
        break;
    }
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        cis->CtlType = ODT_COMBOBOX;
        cis->CtlID = id;
        cis->hwndItem = hwnd_;
        break;
    }
    case WM_DELETEITEM: {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        dis->CtlType = ODT_COMBOBOX;
        dis->CtlID = id;
        dis->hwndItem = hwnd_;
        break;
    }
    default: break;
    }
    const HWND parent = GetParent(hwnd_);
    return parent ? SendMessageA(parent, msg, WPARAM(id), lParam) : 0;
}

// The list and the edit field report to the combo. Their notifications become CBN_ codes sent to
// the parent.
void ComboBoxControl::OnCommand(WORD code, HWND from) {
    if (from && from == list_) {
        switch (code) {
        case LBN_SELCHANGE: OnListSelChange(); return;
        case LBN_DBLCLK:
            // Only a simple combo reports double clicks in its list.
            if (kind_ == Kind::Simple) Notify(CBN_DBLCLK);
            return;
        case LBN_ERRSPACE: Notify(CBN_ERRSPACE); return;
        default: return;
        }
    }
    // Text set by the combo itself, while settingEdit_ is true, raises no notification.
    if (!from || from != edit_ || settingEdit_) return;
    switch (code) {
    case EN_UPDATE: Notify(CBN_EDITUPDATE); return;
    case EN_CHANGE:
        // The list follows what is typed: the first item it begins, selected while the list shows.
        MatchEditInList(dropped_ || kind_ == Kind::Simple);
        Notify(CBN_EDITCHANGE);
        return;
    case EN_ERRSPACE: Notify(CBN_ERRSPACE); return;
    default: return;
    }
}

// The user moved the list's selection with a key (or a click in a simple combo's list).
void ComboBoxControl::OnListSelChange() {
    // In a dropped list, no CBN_SELENDOK is sent here.
    if (dropped_) {
        // Keys in the dropped list take effect at once; the list stays down.
        shownSelection_ = ListSelection();
        ShowSelection();
        Notify(CBN_SELCHANGE);
        return;
    }
    // A closed combo reports the end of a selection first and stops if the parent destroyed it.
    if (!Notify(CBN_SELENDOK)) return;
    shownSelection_ = ListSelection();
    ShowSelection();
    Notify(CBN_SELCHANGE);
}

// Puts the list's selection into the field. An edit field gets the item's text, and a selection
// field is repainted.
void ComboBoxControl::ShowSelection() {
    const int selection = ListSelection();
    if (edit_) {
        SetEditText(selection >= 0 ? ItemText(selection) : std::string());
        // With the focus, the whole new text is selected.
        if (focused_) SendMessageA(edit_, EM_SETSEL, 0, -1);
    } else {
        RECT field = FieldRect();
        InvalidateRect(hwnd_, &field, FALSE);
    }
}

void ComboBoxControl::SetEditText(const std::string& text) {
    // The flag spans SetWindowTextA, because the edit field's EN_ notifications arrive during that
    // call.
    settingEdit_ = true;
    SetWindowTextA(edit_, text.c_str());
    settingEdit_ = false;
}

// LB_FINDSTRING from index -1 searches the whole list for an item that begins with the text. Empty
// text matches nothing. For example, with items "apple" and "banana", typing "ban" finds 1.
void ComboBoxControl::MatchEditInList(bool select) {
    const std::string text = WindowText(edit_);
    const LRESULT found =
        text.empty() ? LB_ERR : SendMessageA(list_, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // WPARAM(-1) clears the selection, and so does a failed search, whose LB_ERR is also -1.
    SendMessageA(list_, LB_SETCURSEL, select ? WPARAM(found) : WPARAM(-1), 0);
    if (found >= 0) {
        SendMessageA(list_, LB_SETCARETINDEX, WPARAM(found), 0);
        if (dropped_ || kind_ == Kind::Simple) SendMessageA(list_, LB_SETTOPINDEX, WPARAM(found), 0);
    }
    shownSelection_ = ListSelection();
}

// Sets the selection without notifying the parent and returns the list's own answer.
LRESULT ComboBoxControl::SetCurSel(int index) {
    const LRESULT result = SendMessageA(list_, LB_SETCURSEL, WPARAM(index), 0);
    shownSelection_ = ListSelection();
    ShowSelection();
    return result;
}

// An edit field takes any text, and a null text counts as empty.
LRESULT ComboBoxControl::SetText(LPCSTR text) {
    if (edit_) {
        SetEditText(text ? text : "");
        return TRUE;
    }
    // A selection field shows items only: the text selects the item it names, or nothing changes.
    const LRESULT found =
        SendMessageA(list_, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text ? text : ""));
    if (found < 0) return CB_ERR;
    SetCurSel(int(found));
    return TRUE;
}

// Copies at most size - 1 bytes and always terminates the text. For example, size 4 and "hello"
// give "hel" and return 3.
LRESULT ComboBoxControl::GetText(LPSTR buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    if (edit_) return SendMessageA(edit_, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer));
    const int selection = ListSelection();
    const std::string text = selection >= 0 ? ItemText(selection) : std::string();
    const std::size_t n = std::min(text.size(), std::size_t(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return LRESULT(n);
}

LRESULT ComboBoxControl::TextLength() const {
    if (edit_) return SendMessageA(edit_, WM_GETTEXTLENGTH, 0, 0);
    const int selection = ListSelection();
    return selection >= 0 ? LRESULT(ItemText(selection).size()) : 0;
}

// Index -1 is the field. Without CBS_OWNERDRAWVARIABLE, all items share one height, so index 0 is
// sent. With it, the index must be below the item count.
LRESULT ComboBoxControl::SetItemHeight(int index, int height) {
    if (height <= 0 || height > MaxItemHeight) return CB_ERR;
    if (index == -1) {
        fieldItemHeight_ = height;
        ownerFieldHeight_ = true;
        FitHeight();
        Layout();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return CB_OKAY;
    }
    const bool variable = (Style() & CBS_OWNERDRAWVARIABLE) != 0;
    // With a fixed height, any index of 0 or more is accepted, since only index 0 is sent to the
    // list.
    if (index < 0 || (variable && index >= int(SendMessageA(list_, LB_GETCOUNT, 0, 0)))) return CB_ERR;
    return SendMessageA(list_, LB_SETITEMHEIGHT, variable ? WPARAM(index) : 0, MAKELPARAM(WORD(height), 0));
}

LRESULT ComboBoxControl::ComboMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_SHOWDROPDOWN:
        if (wParam) DropDown();
        else if (dropped_) CloseUp(false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r) return CB_ERR;
        // Screen coordinates from GetWindowRect.
        GetWindowRect(hwnd_, r);
        if (kind_ != Kind::Simple) {
            // For example, a combo 100 pixels wide with a dropped width of 150 gets right = left +
            // 150.
            r->right = std::max(r->right, r->left + droppedWidth_);
            r->bottom = r->top + std::max(dropHeight_, FieldHeight());
        }
        return TRUE;
    }
    case CB_SETEXTENDEDUI: extendedUI_ = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return extendedUI_ ? TRUE : FALSE;
    case CB_GETDROPPEDWIDTH: {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        // The dropped width is never narrower than the combo itself.
        return std::max(droppedWidth_, int(r.right - r.left));
    }
    case CB_SETDROPPEDWIDTH: {
        // A negative width counts as 0. The answer is the width that will take effect.
        droppedWidth_ = std::max(0, int(wParam));
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return std::max(droppedWidth_, int(r.right - r.left));
    }
    case CB_GETEDITSEL: {
        if (!edit_) return CB_ERR;
        DWORD start = 0, end = 0;
        SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Either pointer may be null.
        if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = start;
        if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = end;
        // The packed answer keeps only the low 16 bits of each end.
        return MAKELRESULT(WORD(start), WORD(end));
    }
    case CB_SETEDITSEL: {
        if (!edit_) return CB_ERR;
        // -1 in either word: the start takes nothing (no selection), the end takes the text's end.
        const int start = SHORT(LOWORD(lParam)), end = SHORT(HIWORD(lParam));
        SendMessageA(edit_, EM_SETSEL, WPARAM(start), LPARAM(end));
        return TRUE;
    }
    case CB_LIMITTEXT:
        if (!edit_) return CB_ERR;
        SendMessageA(edit_, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
        // A wrong cbSize leaves the record untouched.
        if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
        info->rcItem = FieldRect();
        info->rcButton = ButtonRect();
        info->stateButton = kind_ == Kind::Simple ? STATE_SYSTEM_INVISIBLE : buttonPressed_ ? STATE_SYSTEM_PRESSED : 0;
        info->hwndCombo = hwnd_;
        info->hwndItem = edit_ ? edit_ : hwnd_;
        info->hwndList = list_;
        return TRUE;
    }
    case CB_SETITEMHEIGHT: return SetItemHeight(int(wParam), int(LOWORD(lParam)));
    case CB_GETITEMHEIGHT:
        // Index -1 is the field's height, which the combo keeps itself.
        if (int(wParam) == -1) return fieldItemHeight_;
        return SendMessageA(list_, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETLOCALE:
    case CB_GETLOCALE: return CB_ERR;  // not provided: see docs/platform-combobox.md
    default: return ItemMessage(msg, wParam, lParam);
    }
}

// The messages about items, answered by the list (whose answers have the same values).
LRESULT ComboBoxControl::ItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Without a list, item messages get default handling.
    if (!list_) return DefWindowProcA(hwnd_, msg, wParam, lParam);
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const LRESULT index = SendMessageA(list_, msg == CB_ADDSTRING ? LB_ADDSTRING : LB_INSERTSTRING, wParam, lParam);
        // An insertion can move the selected item's index, so the kept index is read again.
        shownSelection_ = ListSelection();
        return index;
    }
    case CB_DELETESTRING: {
        // The selection before the deletion shows whether the deleted item was the one in the
        // field.
        const int before = ListSelection();
        const LRESULT left = SendMessageA(list_, LB_DELETESTRING, wParam, lParam);
        if (left >= 0 && !destroyed_) {
            shownSelection_ = ListSelection();
            // The field no longer shows a deleted item.
            if (int(wParam) == before) ShowSelection();
        }
        return left;
    }
    case CB_RESETCONTENT:
        SendMessageA(list_, LB_RESETCONTENT, 0, 0);
        // Resetting the list can run outside code, for example WM_DELETEITEM for owner-drawn
        // items.
        if (destroyed_) return CB_OKAY;
        shownSelection_ = -1;
        ShowSelection();
        return CB_OKAY;
    case CB_SETCURSEL: return SetCurSel(int(wParam));
    case CB_GETCURSEL: return SendMessageA(list_, LB_GETCURSEL, 0, 0);
    case CB_SELECTSTRING: {
        const LRESULT found = SendMessageA(list_, LB_FINDSTRING, wParam, lParam);
        return found < 0 ? CB_ERR : SetCurSel(int(found));
    }
    case CB_GETCOUNT: return SendMessageA(list_, LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT: return SendMessageA(list_, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessageA(list_, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA: return SendMessageA(list_, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return SendMessageA(list_, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return SendMessageA(list_, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessageA(list_, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETTOPINDEX: return SendMessageA(list_, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return SendMessageA(list_, LB_SETTOPINDEX, wParam, 0);
    case CB_GETHORIZONTALEXTENT: return SendMessageA(list_, LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_SETHORIZONTALEXTENT: return SendMessageA(list_, LB_SETHORIZONTALEXTENT, wParam, 0);
    case CB_INITSTORAGE: return SendMessageA(list_, LB_INITSTORAGE, wParam, lParam);
    case CB_DIR: {
        // The list fills itself, and the selection is read again afterwards.
        const LRESULT last = SendMessageA(list_, LB_DIR, wParam, lParam);
        shownSelection_ = ListSelection();
        return last;
    }
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

}  // namespace kxp::controls

using namespace kxp::controls;

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
    if (!info || !IsWindow(combo)) return FALSE;
    char name[16]{};
    // The class name must be exactly "ComboBox", case included. A 16-byte buffer is enough to hold
    // it.
    if (!GetClassNameA(combo, name, int(sizeof name)) || std::strcmp(name, "ComboBox") != 0) return FALSE;
    return SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
}
