// The LISTBOX control's window procedure, its registration as the system class "ListBox", and the messages
// that add, remove, query and find items and set the selection.

#include "platform/controls/list_box_control.h"

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_directory.h"
#include "platform/graphics/gdi.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kxp::controls {
namespace {

inline constexpr int MaxItemHeight = 255; // the owner's heights are kept within a byte, as on Windows
// The default column width is this many average characters of the first font SetFont measures.
inline constexpr int DefaultColumnChars = 16;

}  // namespace

void RegisterListBoxClass() { RegisterControlClass("ListBox", &StatefulControlProc<ListBoxControl>); }

DWORD ListBoxControl::Style() const { return DWORD(GetWindowLongA(hwnd_, GWL_STYLE)); }
bool ListBoxControl::OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// A list that is not owner-drawn always keeps strings; an owner-drawn list keeps them only with
// LBS_HASSTRINGS.
bool ListBoxControl::HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
// A multi-column list has one height for all its items, as on Windows.
bool ListBoxControl::Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) && !MultiColumn(); }
bool ListBoxControl::MultiColumn() const { return (Style() & LBS_MULTICOLUMN) != 0; }

HWND ListBoxControl::Owner() const {
    if (combo_) return combo_;
    const HWND parent = GetParent(hwnd_);
    // A list with neither a combo nor a parent sends its owner requests to itself.
    return parent ? parent : hwnd_;
}

bool ListBoxControl::Notify(WORD code) {
    if (destroyed_) return false;
    // The control ID is cut to a WORD for the notification code's low word.
    if (HWND parent = combo_ ? combo_ : GetParent(hwnd_))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(hwnd_)), code), reinterpret_cast<LPARAM>(hwnd_));
    // The result is false when the list was destroyed, either before the call or while the parent
    // handled it, so callers must stop using members.
    return !destroyed_;
}

bool ListBoxControl::NotifyUser(WORD code) {
    // Only LBS_NOTIFY decides whether the code is sent; the result still tells whether the list
    // survives.
    if (!(Style() & LBS_NOTIFY)) return !destroyed_;
    return Notify(code);
}

LRESULT ListBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        const DWORD style = Style();
        wantsVScroll_ = (style & WS_VSCROLL) != 0;
        wantsHScroll_ = (style & WS_HSCROLL) != 0;
        // When both selection styles are set, extended selection takes precedence over multiple.
        selection_.SetMode(style & LBS_EXTENDEDSEL   ? ListBoxSelectMode::Extended
                           : style & LBS_MULTIPLESEL ? ListBoxSelectMode::Multiple
                                                     : ListBoxSelectMode::Single);
        // A combo box's list (a pop-up owned by the combo's top-level window when it drops down) names
        // the combo in its creation parameter: the combo answers its requests and hears its notifications.
        if (style & LBS_COMBOBOX) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            const auto combo = cs ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
            // A combo handle that is not a live window is ignored, and the list then talks to its
            // parent.
            if (combo && IsWindow(combo)) combo_ = combo;
        }
        // The default font's metrics give item height and column width before WM_CREATE, without
        // redrawing.
        SetFont(nullptr, false);
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
    // The answer -1 fails the creation when the owner destroyed the list while measuring it.
    case WM_CREATE: OnCreate(); return destroyed_ ? -1 : 0;
    case WM_NCDESTROY:
        destroyed_ = true;
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_DESTROY: {
        // The owner hears of every item, as on Windows; the list is empty before the first of them.
        std::vector<ListBoxItem> all = items_.TakeAll();
        selection_.Reset();
        // The loop stops at the first notification during which the list is destroyed.
        for (std::size_t i = 0; i < all.size() && !destroyed_; ++i) NotifyDeleted(int(i), all[i]);
        return 0;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        if (msg == WM_PRINTCLIENT) {
            RECT r{};
            GetClientRect(hwnd_, &r);
            // WM_PRINTCLIENT paints the whole client area into the given DC, with no paint cycle,
            // and leaves the update region as it was.
            Paint(reinterpret_cast<HDC>(wParam), r);
            return 0;
        }
        const PaintCycle cycle(hwnd_);
        if (cycle.dc) Paint(cycle.dc, cycle.ps.rcPaint);
        return 0;
    }
    case WM_ERASEBKGND: return TRUE;  // painting fills everything
    case WM_NCPAINT:
        framePending_ = false;
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        FitIntegralHeight(reinterpret_cast<WINDOWPOS*>(lParam));
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_SIZE:
        SetTop(top_);
        UpdateScrollBars();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_SETFONT: return SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    // Asking for arrows and characters keeps these keys at the list even inside a dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
        focused_ = true;
        ListBoxSpan caret;
        caret.Add(selection_.Caret());
        Invalidate(caret);
        Notify(LBN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS: {
        focused_ = false;
        // Capture is released only while this list both tracks and holds it, so another window's
        // capture is left alone.
        if (tracking_ && GetCapture() == hwnd_) ReleaseCapture();
        tracking_ = false;
        ListBoxSpan caret;
        caret.Add(selection_.Caret());
        Invalidate(caret);
        Notify(LBN_KILLFOCUS);
        return 0;
    }
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_KEYDOWN: OnKeyDown(int(wParam)); return 0;
    case WM_CHAR: OnChar(char(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLeftDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: OnLeftUp(); return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window gaining capture; losing capture to any other window ends
        // tracking.
        if (reinterpret_cast<HWND>(lParam) != hwnd_) tracking_ = false;
        return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScroll(msg == WM_VSCROLL, LOWORD(wParam)); return 0;
    default: return ListMessage(msg, wParam, lParam);
    }
}

LRESULT ListBoxControl::ListMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case LB_ADDSTRING: return AddItem(lParam, -1, (Style() & LBS_SORT) != 0);
    case LB_INSERTSTRING: {
        const int at = int(wParam);
        // An index of -1 or equal to the count appends, and any other index outside the list is
        // refused. Inserting never sorts, even with LBS_SORT.
        if (at < -1 || at > items_.Count()) return LB_ERR;
        return AddItem(lParam, at, false);
    }
    case LB_DELETESTRING: return DeleteItem(int(wParam));
    case LB_RESETCONTENT: ResetContent(); return LB_OKAY;
    case LB_GETCOUNT: return items_.Count();
    case LB_GETTEXT: return GetItemText(int(wParam), reinterpret_cast<LPSTR>(lParam));
    case LB_GETTEXTLEN: return TextLength(int(wParam));
    case LB_GETITEMDATA: return Valid(int(wParam)) ? LRESULT(items_.At(int(wParam)).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(int(wParam))) return LB_ERR;
        items_.At(int(wParam)).data = ULONG_PTR(lParam);
        return TRUE;
    case LB_FINDSTRING: return Find(int(wParam), lParam, false);
    case LB_FINDSTRINGEXACT: return Find(int(wParam), lParam, true);
    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX:
        // An empty list accepts index 0, so the top can be set before there are items.
        if (!Valid(int(wParam)) && !(wParam == 0 && items_.Count() == 0)) return LB_ERR;
        SetTop(int(wParam));
        return LB_OKAY;
    case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || (!Valid(int(wParam)) && !(wParam == 0 && items_.Count() == 0))) return LB_ERR;
        *r = ItemRect(int(wParam));
        return 1;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int index = ItemAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &outside);
        // Index -1 is answered as item 0 with the high word, the outside flag, set to 1.
        return MAKELRESULT(WORD(std::max(index, 0)), WORD(outside || index < 0 ? 1 : 0));
    }
    case LB_GETITEMHEIGHT:
        // Only a variable list keeps a height for each item; otherwise wParam is ignored and the
        // shared height is answered.
        if (Variable()) return Valid(int(wParam)) ? items_.At(int(wParam)).height : LB_ERR;
        return itemHeight_;
    case LB_SETITEMHEIGHT: {
        // Only lParam's low word is the height, so 0 or anything above 255 is refused.
        const int height = int(LOWORD(lParam));
        if (height <= 0 || height > MaxItemHeight) return LB_ERR;
        if (Variable()) {
            if (!Valid(int(wParam))) return LB_ERR;
            items_.At(int(wParam)).height = height;
        } else {
            itemHeight_ = height;
            RefitHeight();
        }
        SetTop(top_);
        UpdateScrollBars();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return LB_OKAY;
    }
    case LB_SETCOLUMNWIDTH:
        // Widths below 1 become 1.
        columnWidth_ = std::max(1, int(wParam));
        UpdateScrollBars();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case LB_GETHORIZONTALEXTENT: return horizontalExtent_;
    case LB_SETHORIZONTALEXTENT: horizontalExtent_ = std::max(0, int(wParam)); return 0;
    // Nothing is reserved; the answer is the current count plus the number requested.
    case LB_INITSTORAGE: return items_.Count() + LRESULT(wParam);  // the blocks grow on demand
    case LB_DIR: return Dir(UINT(wParam), reinterpret_cast<LPCSTR>(lParam));
    case LB_SETTABSTOPS:
    case LB_SETCOUNT:
    case LB_ADDFILE: return LB_ERR;  // not provided: see docs/platform-listbox.md
    default: return SelectionMessage(msg, wParam, lParam);
    }
}

LRESULT ListBoxControl::SelectionMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool multiple = selection_.Multiple();
    switch (msg) {
    case LB_SETCURSEL: return SetCurSel(int(wParam));
    case LB_GETCURSEL:
        // A multiple-selection list answers its caret instead, or LB_ERR when it has none.
        if (multiple) return selection_.Caret() >= 0 ? selection_.Caret() : LB_ERR;
        return selection_.Current() >= 0 ? selection_.Current() : LB_ERR;
    case LB_SELECTSTRING: {
        if (multiple) return LB_ERR;
        const LRESULT found = Find(int(wParam), lParam, false);
        // The search matches by prefix from the item after wParam, then selects the match as
        // LB_SETCURSEL does.
        return found == LB_ERR ? LB_ERR : SetCurSel(int(found));
    }
    case LB_GETSEL: return Valid(int(wParam)) ? (selection_.IsSelected(int(wParam)) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        const int index = int(lParam);
        // An index of -1 is passed on as a range; any other index must name an item.
        if (!multiple || (index != -1 && !Valid(index))) return LB_ERR;
        Invalidate(index == -1 ? selection_.SetRange(-1, 0, wParam != 0) : selection_.SetSelected(index, wParam != 0));
        return LB_OKAY;
    }
    case LB_SELITEMRANGE:
        if (!multiple) return LB_ERR;
        // The range's ends come from lParam's low and high words, so neither exceeds 65535.
        Invalidate(selection_.SetRange(LOWORD(lParam), HIWORD(lParam), wParam != 0));
        return LB_OKAY;
    case LB_SELITEMRANGEEX: {
        if (!multiple) return LB_ERR;
        const int first = int(wParam), last = int(lParam);
        // Reversed ends deselect: wParam 7 with lParam 3 deselects items 3 to 7.
        Invalidate(first <= last ? selection_.SetRange(first, last, true) : selection_.SetRange(last, first, false));
        return LB_OKAY;
    }
    case LB_GETSELCOUNT: return multiple ? selection_.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
        auto* out = reinterpret_cast<int*>(lParam);
        if (!multiple || !out) return LB_ERR;
        // wParam caps how many indices are copied and is first clamped to fit an int. The caller's
        // array must hold that many.
        const std::vector<int> selected = selection_.SelectedItems(int(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
        std::copy(selected.begin(), selected.end(), out);
        return LRESULT(selected.size());
    }
    case LB_SETANCHORINDEX:
        if (!Valid(int(wParam))) return LB_ERR;
        selection_.SetAnchor(int(wParam));
        return LB_OKAY;
    case LB_GETANCHORINDEX: return selection_.Anchor();
    case LB_SETCARETINDEX:
        if (!Valid(int(wParam))) return LB_ERR;
        Invalidate(selection_.SetCaret(int(wParam)));
        ScrollIntoView(int(wParam));
        return LB_OKAY;
    case LB_GETCARETINDEX: return selection_.Caret();
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

void ListBoxControl::OnCreate() {
    created_ = true;
    // A fixed owner-drawn list asks its owner once for the height of all items.
    if (Style() & LBS_OWNERDRAWFIXED || (OwnerDraw() && MultiColumn())) {
        // Item 0 with data 0 stands for every item. The answer comes back clamped to 1..255, or -1
        // when the owner destroyed the list.
        const int height = MeasureItem(0, 0);
        if (height < 0) return;
        itemHeight_ = height;
        // This flag keeps later font changes from replacing the owner's height.
        ownerHeight_ = true;
    }
    RefitHeight();
    UpdateScrollBars();
}

int ListBoxControl::MeasureItem(int index, ULONG_PTR data) {
    const auto id = UINT(GetDlgCtrlID(hwnd_));
    // The current height is offered as the default, so an owner that leaves itemHeight alone keeps
    // it.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, id, UINT(index), 0, UINT(itemHeight_), data};
    SendMessageA(Owner(), WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&mis));
    if (destroyed_) return -1;
    // An answer of 0 becomes 1, and 300 becomes 255.
    return std::clamp(int(mis.itemHeight), 1, MaxItemHeight);
}

bool ListBoxControl::NotifyDeleted(int index, const ListBoxItem& item) {
    // A list that is not owner-drawn tells its owner only about items whose data is nonzero.
    if (!OwnerDraw() && item.data == 0) return !destroyed_;
    const auto id = UINT(GetDlgCtrlID(hwnd_));
    DELETEITEMSTRUCT dis{ODT_LISTBOX, id, UINT(index), hwnd_, item.data};
    SendMessageA(Owner(), WM_DELETEITEM, WPARAM(id), reinterpret_cast<LPARAM>(&dis));
    return !destroyed_;
}

int ListBoxControl::SortedPosition(const ListBoxItem& item) {
    // The first item that sorts after the new one: equal items keep the order they were added in.
    int low = 0, high = items_.Count();
    const auto id = UINT(GetDlgCtrlID(hwnd_));
    const bool strings = HasStrings();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        int order = 0;
        if (strings) {
            // Lists with strings compare them case-insensitively without asking the owner.
            order = CompareNoCase(item.text, items_.At(mid).text);
        } else {
            // The new item goes in the first slot as index -1, and a negative answer places it
            // before mid.
            COMPAREITEMSTRUCT cis{ODT_LISTBOX, id, hwnd_, UINT(-1), item.data, UINT(mid), items_.At(mid).data, 0};
            order = int(SendMessageA(Owner(), WM_COMPAREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&cis)));
            if (destroyed_) return -1;
        }
        if (order < 0) high = mid;
        else low = mid + 1;
    }
    // Adding "b" to a, b, b, c: mid 2 compares equal, so low becomes 3; mid 3 sorts after, so high
    // becomes 3; the answer is 3.
    return low;
}

LRESULT ListBoxControl::AddItem(LPARAM value, int at, bool sorted) {
    ListBoxItem item;
    if (HasStrings()) {
        // A null string pointer adds an item with empty text.
        if (const auto* text = reinterpret_cast<LPCSTR>(value)) item.text = text;
    } else {
        item.data = ULONG_PTR(value);
    }
    // 1. Where it goes and how high it is, asked before anything changes.
    int index = at < 0 ? items_.Count() : at;
    // Sorting overrides `at`. A result of -1 means the owner destroyed the list while comparing.
    if (sorted && (index = SortedPosition(item)) < 0) return LB_ERR;
    if (Variable()) {
        // The owner measures with the index the item will take and the raw lParam.
        item.height = MeasureItem(index, ULONG_PTR(value));
        if (item.height < 0) return LB_ERR;
    }
    // 2. The item, then what follows it: the selection's indices, the rows below, the scroll range.
    try {
        items_.Insert(index, std::move(item));
    } catch (const std::bad_alloc&) {
        // Only an allocation failure is caught. LBN_ERRSPACE is sent whatever LBS_NOTIFY says.
        Notify(LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // The selection learns of the new index before the rows from it onward are invalidated and the
    // scroll range is renewed.
    selection_.ItemInserted(index);
    InvalidateFrom(index);
    UpdateScrollBars();
    return index;
}

LRESULT ListBoxControl::DeleteItem(int index) {
    if (!Valid(index)) return LB_ERR;
    // The owner hears of it while the item is still there; a throw leaves it in place.
    if (!NotifyDeleted(index, items_.At(index))) return LB_ERR;
    if (!Valid(index)) return LB_ERR;  // the owner removed it meanwhile
    items_.Erase(index);
    selection_.ItemErased(index);
    // When SetTop reports false, only the rows from the deleted index down are repainted.
    if (!SetTop(top_)) InvalidateFrom(index);
    UpdateScrollBars();
    // The answer is the number of items left.
    return items_.Count();
}

void ListBoxControl::ResetContent() {
    // Items leave and the view resets before any owner is told, so WM_DELETEITEM handlers see an
    // empty list at index 0.
    std::vector<ListBoxItem> all = items_.TakeAll();
    selection_.Reset();
    top_ = 0;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateScrollBars();
    for (std::size_t i = 0; i < all.size() && !destroyed_; ++i) NotifyDeleted(int(i), all[i]);
}

LRESULT ListBoxControl::GetItemText(int index, LPSTR buffer) const {
    if (!Valid(index) || !buffer) return LB_ERR;
    const ListBoxItem& item = items_.At(index);
    if (!HasStrings()) {
        // Without strings the text is the item's data.
        std::memcpy(buffer, &item.data, sizeof item.data);
        return LRESULT(sizeof item.data);
    }
    // The text is copied with its terminator, so the buffer must hold TextLength plus one bytes.
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return LRESULT(item.text.size());
}

LRESULT ListBoxControl::TextLength(int index) const {
    if (!Valid(index)) return LB_ERR;
    return HasStrings() ? LRESULT(items_.At(index).text.size()) : LRESULT(sizeof(ULONG_PTR));
}

LRESULT ListBoxControl::Find(int start, LPARAM value, bool exact) const {
    const int count = items_.Count();
    if (count == 0) return LB_ERR;
    // An out-of-range start becomes -1, which searches from item 0.
    if (start < -1 || start >= count) start = -1;
    const auto* text = reinterpret_cast<LPCSTR>(value);
    // In a string list, a null pointer searches for the empty string.
    const std::string_view wanted = text && HasStrings() ? std::string_view(text) : std::string_view();
    // From the item after `start`, round to `start` itself.
    for (int k = 1; k <= count; ++k) {
        // With count 5 and start 3, the items tried are 4, 0, 1, 2, 3.
        const int i = (start + k) % count;
        const ListBoxItem& item = items_.At(i);
        const bool match = !HasStrings()           ? item.data == ULONG_PTR(value)
                           : exact                 ? CompareNoCase(item.text, wanted) == 0
                                                   : StartsWithNoCase(item.text, wanted);
        if (match) return i;
    }
    return LB_ERR;
}

LRESULT ListBoxControl::SetCurSel(int index) {
    if (selection_.Multiple()) return LB_ERR;
    if (!Valid(index)) {
        // -1 takes the selection away and answers LB_ERR all the same, as on Windows.
        Invalidate(selection_.SelectOnly(-1));
        return LB_ERR;
    }
    // Selection, caret and anchor all move to the index, and their repaint spans are merged into
    // one invalidation.
    ListBoxSpan span = selection_.SelectOnly(index);
    span.Add(selection_.SetCaret(index));
    selection_.SetAnchor(index);
    ScrollIntoView(index);
    Invalidate(span);
    return index;
}

LRESULT ListBoxControl::SetFont(HFONT font, bool redraw) {
    font_ = font;
    const HDC dc = GetDC(nullptr);
    TEXTMETRICA tm{};
    {
        // Metrics are measured on the screen DC, using the default GUI font when none is given.
        const FontSelection selection(dc, font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        GetTextMetricsA(dc, &tm);
    }
    ReleaseDC(nullptr, dc);
    // The width is kept at least 1, so the default column width is never 0.
    aveCharWidth_ = std::max(1, int(tm.tmAveCharWidth));
    // Only the first measurement sets the column width, so tmAveCharWidth 7 gives 112. Later fonts
    // keep it, and so do values set by LB_SETCOLUMNWIDTH.
    if (columnWidth_ == 0) columnWidth_ = DefaultColumnChars * aveCharWidth_;
    // A fixed owner-drawn list keeps the height its owner gave; a variable one keeps each item's.
    if (!ownerHeight_) {
        itemHeight_ = std::clamp(int(tm.tmHeight), 1, MaxItemHeight);
        RefitHeight();
        SetTop(top_);
        UpdateScrollBars();
    }
    if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
    return 0;
}

LRESULT ListBoxControl::Dir(UINT attributes, LPCSTR path) {
    if (!HasStrings()) return LB_ERR;  // the names need strings to live in
    // With no path, the listing is for "*.*".
    const DirectoryListing listing = ListDirectory(path ? path : "*.*", attributes);
    if (!listing.ok) return LB_ERR;
    LRESULT last = LB_ERR;
    const bool sorted = (Style() & LBS_SORT) != 0;
    for (const std::string& name : listing.names) {
        last = AddItem(reinterpret_cast<LPARAM>(name.c_str()), -1, sorted);
        // The loop stops at the first failed add. A list destroyed meanwhile answers LB_ERR even
        // after a successful add.
        if (last < 0 || destroyed_) return last < 0 ? last : LB_ERR;
    }
    // The answer is the index of the last name added, or LB_ERR when none were listed.
    return last;
}

}  // namespace kxp::controls
