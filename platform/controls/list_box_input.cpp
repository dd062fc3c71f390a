// The LISTBOX control's input: navigation keys and the selection keys of each mode, the owner's say over
// keys (WM_VKEYTOITEM, WM_CHARTOITEM), type-ahead search, clicks and drags with Shift and Ctrl, double
// clicks and the wheel.

#include "platform/controls/list_box_control.h"

#include "platform/controls/list_box.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {
namespace {

inline constexpr DWORD TypeAheadTimeout = 1000;  // milliseconds after which typing starts a new prefix
inline constexpr LRESULT OwnerHandledKey = -2;   // WM_VKEYTOITEM / WM_CHARTOITEM: nothing more to do
inline constexpr int DefaultWheelLines = 3;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

void ListBoxControl::ChangeSelection(const ListBoxSpan& span) {
    if (span.Empty()) return;
    Invalidate(span);
    userChanged_ = true;
}

void ListBoxControl::FinishUserSelection() {
    if (!userChanged_) return;
    userChanged_ = false;
    NotifyUser(LBN_SELCHANGE);
}

void ListBoxControl::MoveCaretByKey(int target, bool shift, bool control) {
    if (!Valid(target)) return;
    Invalidate(selection_.SetCaret(target));
    switch (selection_.Mode()) {
    case ListBoxSelectMode::Single:
        ChangeSelection(selection_.SelectOnly(target));
        selection_.SetAnchor(target);
        break;
    case ListBoxSelectMode::Multiple: break;  // the caret moves alone; Space selects
    case ListBoxSelectMode::Extended:
        if (shift) {
            ChangeSelection(selection_.ExtendTo(target, control));
        } else if (!control) {
            ChangeSelection(selection_.SelectOnly(target));
            selection_.SetAnchor(target);
        }
        break;
    }
    ScrollIntoView(target);
    FinishUserSelection();
}

void ListBoxControl::OnKeyDown(int key) {
    int caret = selection_.Caret();
    if (Style() & LBS_WANTKEYBOARDINPUT) {
        // The owner may handle the key itself or name the item the key acts on.
        const LRESULT answer = SendMessageA(Owner(), WM_VKEYTOITEM, MAKEWPARAM(WORD(key), WORD(caret)),
                                            reinterpret_cast<LPARAM>(hwnd_));
        if (destroyed_ || answer == OwnerHandledKey) return;
        if (answer >= 0 && Valid(int(answer))) caret = int(answer);
    }
    const int count = items_.Count();
    if (count == 0) return;
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
    const int column = MultiColumn() ? RowsPerColumn() : 1;
    const int page = std::max(1, MultiColumn() ? VisibleCount() : VisibleCount() - 1);
    int target = caret;
    switch (key) {
    case VK_UP: target = caret - 1; break;
    case VK_DOWN: target = caret + 1; break;
    case VK_LEFT: target = caret - column; break;
    case VK_RIGHT: target = caret + column; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE: {
        // Multiple selection: Space toggles the caret's item. Extended: Ctrl+Space toggles, Space selects it
        // alone, Shift+Space extends to it.
        if (!selection_.Multiple() || !Valid(caret)) return;
        if (selection_.Mode() == ListBoxSelectMode::Multiple || control) {
            ChangeSelection(selection_.Toggle(caret));
            selection_.SetAnchor(caret);
            FinishUserSelection();
        } else {
            MoveCaretByKey(caret, shift, false);
        }
        return;
    }
    default: return;
    }
    if (caret < 0) target = 0;  // no caret yet: the first key starts at the top
    MoveCaretByKey(std::clamp(target, 0, count - 1), shift, control);
}

void ListBoxControl::OnChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (!HasStrings()) {
        // Items without strings cannot be searched: only the owner knows what a character means.
        if (!(Style() & LBS_WANTKEYBOARDINPUT)) return;
        const LRESULT answer = SendMessageA(Owner(), WM_CHARTOITEM, MAKEWPARAM(WORD(code), WORD(selection_.Caret())),
                                            reinterpret_cast<LPARAM>(hwnd_));
        if (!destroyed_ && answer >= 0 && Valid(int(answer))) MoveCaretByKey(int(answer), false, false);
        return;
    }
    if (code < 0x20) return;
    // A space that begins no prefix is the selection key of a multiple-selection list.
    if (c == ' ' && (typed_.empty() || GetTickCount() - typedAt_ > TypeAheadTimeout)) {
        if (selection_.Multiple()) return;
    }
    const int target = TypeAhead(c);
    if (target >= 0) MoveCaretByKey(target, false, false);
}

int ListBoxControl::TypeAhead(char c) {
    const DWORD now = GetTickCount();
    if (now - typedAt_ > TypeAheadTimeout) typed_.clear();
    typedAt_ = now;
    typed_ += c;
    const int count = items_.Count();
    if (count == 0) return -1;
    // Typing one letter again and again steps through the items that begin with it; a longer prefix stays
    // on the current item while it still matches.
    const bool repeated = std::all_of(typed_.begin(), typed_.end(), [&](char x) { return x == typed_.front(); });
    const std::string_view prefix = repeated ? std::string_view(typed_).substr(0, 1) : std::string_view(typed_);
    const int caret = selection_.Caret();
    const int from = repeated ? caret + 1 : std::max(caret, 0);
    for (int k = 0; k < count; ++k) {
        const int i = ((from + k) % count + count) % count;
        if (StartsWithNoCase(items_.At(i).text, prefix)) return i;
    }
    return -1;
}

void ListBoxControl::ClickSelect(int index, WPARAM keys) {
    const bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
    Invalidate(selection_.SetCaret(index));
    switch (selection_.Mode()) {
    case ListBoxSelectMode::Single: ChangeSelection(selection_.SelectOnly(index)); break;
    case ListBoxSelectMode::Multiple: ChangeSelection(selection_.Toggle(index)); break;
    case ListBoxSelectMode::Extended:
        if (shift) {
            ChangeSelection(selection_.ExtendTo(index, control));
            ScrollIntoView(index);
            return;  // the anchor stays where the range began
        }
        ChangeSelection(control ? selection_.Toggle(index) : selection_.SelectOnly(index));
        break;
    }
    selection_.SetAnchor(index);
    ScrollIntoView(index);
}

void ListBoxControl::OnLeftDown(POINT pt, WPARAM keys, bool doubleClick) {
    // A combo box's list leaves the focus with the combo (its edit field), which passes it keys.
    const HWND focusTarget = combo_ ? combo_ : hwnd_;
    if (GetFocus() != focusTarget && !(combo_ && IsChild(combo_, GetFocus()))) {
        SetFocus(focusTarget);
        if (destroyed_) return;
    }
    bool outside = false;
    const int index = ItemAt(pt, &outside);
    if (index < 0 || outside) return;  // below the last item: nothing to select
    tracking_ = true;
    SetCapture(hwnd_);
    ClickSelect(index, keys);
    if (!doubleClick) return;
    FinishUserSelection();
    NotifyUser(LBN_DBLCLK);
}

void ListBoxControl::OnMouseMove(POINT pt) {
    if (!tracking_ || !(GetKeyState(VK_LBUTTON) < 0)) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Past an edge the list scrolls one step per move, and the drag reaches the item that came in.
    if (!MultiColumn() && pt.y < 0) SetTop(top_ - 1);
    else if (!MultiColumn() && pt.y >= client.bottom) SetTop(top_ + 1);
    bool outside = false;
    int index = ItemAt(POINT{std::clamp<LONG>(pt.x, 0, std::max<LONG>(0, client.right - 1)),
                             std::clamp<LONG>(pt.y, 0, std::max<LONG>(0, client.bottom - 1))},
                       &outside);
    if (!MultiColumn() && pt.y >= client.bottom) index = std::min(items_.Count() - 1, top_ + VisibleCount() - 1);
    DragSelect(index);
}

void ListBoxControl::DragSelect(int index) {
    if (!Valid(index) || index == selection_.Caret()) return;
    switch (selection_.Mode()) {
    case ListBoxSelectMode::Single:
        Invalidate(selection_.SetCaret(index));
        ChangeSelection(selection_.SelectOnly(index));
        selection_.SetAnchor(index);
        break;
    case ListBoxSelectMode::Multiple: return;  // a drag does not toggle the items it passes
    case ListBoxSelectMode::Extended:
        Invalidate(selection_.SetCaret(index));
        ChangeSelection(selection_.ExtendTo(index, KeyDown(VK_CONTROL)));
        break;
    }
    ScrollIntoView(index);
}

void ListBoxControl::OnLeftUp() {
    if (!tracking_) return;
    tracking_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
    FinishUserSelection();
}

void ListBoxControl::OnWheel(int delta) {
    UINT lines = DefaultWheelLines;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0) || lines == 0) lines = DefaultWheelLines;
    const int notches = delta / WHEEL_DELTA;
    // A multi-column list turns a column a notch, a list of rows the system's number of lines.
    if (MultiColumn()) SetTop(top_ - notches * RowsPerColumn());
    else SetTop(top_ - notches * int(lines));
}

}  // namespace kxp::controls
