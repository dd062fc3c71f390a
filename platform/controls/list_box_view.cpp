// The LISTBOX control's view: where items are on the client area (rows, or columns of a multi-column list),
// the top index and scrolling, the scroll bars, the height fitted to whole items, invalidation and painting.

#include "platform/controls/list_box_control.h"

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_paint.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/menus/menus.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {
namespace {

// Maps items to places on the client area in three layouts: fixed-height rows, variable-height
// rows whose heights are stored in each item and summed from top_, and multi-column lists where
// items run down columns of RowsPerColumn rows. top_ is the first shown item; SetTop clamps it to
// MaxTop, aligns it to a column's start, invalidates the view and updates the scroll bars.
// RowsMeeting, Invalidate and InvalidateFrom limit their work to items near the view, so long
// lists stay cheap. Paint gets the background brush, then draws each row that meets the update
// area, as text or through the owner. FitIntegralHeight and RefitHeight cut the window's height
// down to whole rows.
RECT ClientRect(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

}  // namespace

// ItemHeight(-1) is the common row height, at least 1, so the divisions below by it never divide
// by zero.
int ListBoxControl::ItemHeight(int index) const {
    return Variable() && Valid(index) ? items_.At(index).height : std::max(1, itemHeight_);
}

// A client area 100 pixels tall with 16-pixel rows gives 6 rows per column.
int ListBoxControl::RowsPerColumn() const { return std::max(1, int(ClientRect(hwnd_).bottom) / ItemHeight(-1)); }

int ListBoxControl::VisibleCount() const {
    const RECT client = ClientRect(hwnd_);
    // Rows times whole columns: with 6 rows, a client area 250 pixels wide and columns 100 pixels
    // wide, 12 items show.
    if (MultiColumn()) return RowsPerColumn() * std::max(1, int(client.right) / columnWidth_);
    if (!Variable()) return std::max(1, int(client.bottom) / ItemHeight(-1));
    int n = 0;
    // Counts only the items from top_ that fit whole; the result is at least 1 even when the first
    // item is taller than the client area.
    for (int i = top_, y = 0; i < items_.Count() && y + ItemHeight(i) <= client.bottom; ++i, ++n) y += ItemHeight(i);
    return std::max(1, n);
}

int ListBoxControl::MaxTop() const {
    const int count = items_.Count();
    if (count == 0) return 0;
    const RECT client = ClientRect(hwnd_);
    if (MultiColumn()) {
        const int rows = RowsPerColumn();
        // Columns round up, so 20 items in 6 rows take 4 columns; with 2 columns visible, MaxTop
        // is (4 - 2) * 6 = 12, which is a column's first item.
        const int columns = (count + rows - 1) / rows;
        return std::max(0, columns - std::max(1, int(client.right) / columnWidth_)) * rows;
    }
    // 50 fixed rows with 6 visible give a MaxTop of 44.
    if (!Variable()) return std::max(0, count - std::max(1, int(client.bottom) / ItemHeight(-1)));
    // The first of the last items that fill the client area.
    int first = count - 1;
    for (int y = ItemHeight(first); first > 0 && y + ItemHeight(first - 1) <= client.bottom; --first)
        y += ItemHeight(first - 1);
    return first;
}

RECT ListBoxControl::ItemRect(int index) const {
    const RECT client = ClientRect(hwnd_);
    if (MultiColumn()) {
        const int rows = RowsPerColumn();
        // Columns are counted from top_'s column, so items to the left of the view get a negative
        // x.
        const int column = index / rows - top_ / rows;
        const int top = (index % rows) * ItemHeight(-1);
        return RECT{column * columnWidth_, top, (column + 1) * columnWidth_, top + ItemHeight(-1)};
    }
    int y = 0;
    if (!Variable()) {
        y = (index - top_) * ItemHeight(-1);
    } else if (index >= top_) {
        for (int i = top_; i < index; ++i) y += ItemHeight(i);
    } else {
        // Items above top_ are measured upward from 0 and so get a negative y.
        for (int i = index; i < top_; ++i) y -= ItemHeight(i);
    }
    return RECT{0, y, client.right, y + ItemHeight(index)};
}

int ListBoxControl::ItemAt(POINT pt, bool* outside) const {
    const RECT client = ClientRect(hwnd_);
    const int count = items_.Count();
    *outside = !PtInRect(&client, pt);
    if (count == 0) return -1;
    int index = 0;
    if (MultiColumn()) {
        const int rows = RowsPerColumn();
        const int column = pt.x < 0 ? -1 : int(pt.x) / columnWidth_;
        const int row = std::clamp(int(pt.y) / ItemHeight(-1), 0, rows - 1);
        index = top_ + column * rows + row;
    } else if (pt.y < 0) {
        // A point above the client area names the item just above top_; the clamp below turns -1
        // into 0.
        index = top_ - 1;
    } else if (!Variable()) {
        index = top_ + int(pt.y) / ItemHeight(-1);
    } else {
        index = top_;
        for (int y = 0; index < count && y + ItemHeight(index) <= pt.y; ++index) y += ItemHeight(index);
    }
    if (index >= count) *outside = true;
    return std::clamp(index, 0, count - 1);
}

std::vector<ListBoxRow> ListBoxControl::RowsMeeting(const RECT& area) const {
    std::vector<ListBoxRow> rows;
    const RECT client = ClientRect(hwnd_);
    // Only the items from the top index to the client area's end: the cost follows what shows.
    const int last = std::min(items_.Count() - 1, top_ + VisibleCount() + RowsPerColumn());
    for (int i = top_; i <= last; ++i) {
        const RECT r = ItemRect(i);
        if (!MultiColumn() && r.top >= client.bottom) break;
        if (r.left >= client.right) break;
        RECT meet{};
        if (IntersectRect(&meet, &r, &area)) rows.push_back({i, r});
    }
    return rows;
}

bool ListBoxControl::SetTop(int top) {
    top = std::clamp(top, 0, MaxTop());
    // A multi-column top is always a column's first item: 13 with 6 rows becomes 12.
    if (MultiColumn()) top -= top % RowsPerColumn();
    if (top == top_) return false;
    top_ = top;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateScrollBars();
    return true;
}

void ListBoxControl::ScrollIntoView(int index) {
    if (!Valid(index)) return;
    if (MultiColumn()) {
        const int rows = RowsPerColumn();
        const int columns = std::max(1, VisibleCount() / rows);
        if (index < top_) SetTop(index - index % rows);
        else if (index >= top_ + columns * rows) SetTop((index / rows - columns + 1) * rows);
        return;
    }
    if (index < top_) {
        SetTop(index);
        return;
    }
    const int height = ClientRect(hwnd_).bottom;
    if (ItemRect(index).bottom <= height) return;
    // The highest top that still shows the whole item at the bottom.
    int top = index;
    for (int y = ItemHeight(index); top > 0 && y + ItemHeight(top - 1) <= height; --top) y += ItemHeight(top - 1);
    SetTop(top);
}

void ListBoxControl::OnScroll(bool vertical, WORD request) {
    // A single-column list ignores the horizontal bar, and a multi-column list ignores the
    // vertical one.
    if (vertical == MultiColumn()) return;  // rows scroll vertically, columns horizontally
    const int step = MultiColumn() ? RowsPerColumn() : 1;
    // A multi-column page is a whole number of columns: 12 visible items with a step of 6 give a
    // page of 12.
    const int page = MultiColumn() ? std::max(step, VisibleCount() / step * step) : VisibleCount();
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &si);
    switch (request) {
    case SB_LINEUP: SetTop(top_ - step); break;
    case SB_LINEDOWN: SetTop(top_ + step); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(MaxTop()); break;
    case SB_THUMBTRACK:
    // The thumb position counts in steps, so it is multiplied by the step (a column's rows) to
    // give a top index.
    case SB_THUMBPOSITION: SetTop(si.nTrackPos * step); break;
    default: break;
    }
}

void ListBoxControl::UpdateScrollBars() {
    const DWORD keep = (Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
    auto set = [&](int bar, SCROLLINFO& shown, int max, int page, int pos) {
        const SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, max, UINT(page), pos, 0};
        // Set only on a change: adding items below the view costs no scroll-bar work.
        if (shown.cbSize && si.nMax == shown.nMax && si.nPage == shown.nPage && si.nPos == shown.nPos) return;
        shown = si;
        // The bar is drawn with the next paint rather than at once: adding 100,000 items sets it as often.
        SetScrollInfo(hwnd_, bar, &si, FALSE);
        // While framePending_ is set, later changes only update the bar's values; the invalidation
        // already requested covers them.
        if (framePending_) return;
        framePending_ = true;
        RECT client{};
        GetClientRect(hwnd_, &client);
        const RECT area = bar == SB_VERT
                              ? RECT{client.right, 0, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom}
                              : RECT{0, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        // The rectangle lies just outside the client area, where the bar is, so RDW_FRAME is
        // needed to reach the non-client part.
        RedrawWindow(hwnd_, &area, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    };
    if (MultiColumn()) {
        if (!wantsHScroll_) return;
        const int rows = RowsPerColumn();
        const int columns = (items_.Count() + rows - 1) / rows;
        set(SB_HORZ, shownH_, columns - 1, std::max(1, VisibleCount() / rows), top_ / rows);
    } else if (wantsVScroll_) {
        set(SB_VERT, shownV_, items_.Count() - 1, VisibleCount(), top_);
    }
}

int ListBoxControl::FittedHeight(int windowHeight) const {
    // Lists with LBS_NOINTEGRALHEIGHT or variable-height rows keep the height they are given.
    if ((Style() & LBS_NOINTEGRALHEIGHT) || Variable()) return windowHeight;
    RECT window{}, client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const int frame = int(window.bottom - window.top) - int(client.bottom);
    const int height = windowHeight - frame;
    // With a 4-pixel frame, a 104-pixel window and 16-pixel rows, the client is 100 pixels, and
    // 100 % 16 = 4 gives a height of 100; a client area no taller than one row is left alone.
    return height > ItemHeight(-1) ? windowHeight - height % ItemHeight(-1) : windowHeight;
}

void ListBoxControl::FitIntegralHeight(WINDOWPOS* pos) {
    if (!pos || (pos->flags & SWP_NOSIZE) || !created_) return;
    // Kept so that a later font or item height fits the height asked for, not one already cut.
    if (!refitting_) requestedHeight_ = pos->cy;
    pos->cy = FittedHeight(pos->cy);
}

void ListBoxControl::RefitHeight() {
    if (!created_) return;
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const int current = int(window.bottom - window.top);
    // When no height has been asked for yet, the current one stands in as the request.
    if (requestedHeight_ < 0) requestedHeight_ = current;
    const int fitted = FittedHeight(requestedHeight_);
    if (fitted == current) return;
    struct Refitting {
        bool& flag;
        ~Refitting() { flag = false; }
    } refitting{refitting_ = true};
    SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left, fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBoxControl::Invalidate(const ListBoxSpan& span) {
    if (span.Empty()) return;
    // Rows above top_ do not show, and the end is capped at the last row that can show, like
    // RowsMeeting's bound.
    const int first = std::max(span.first, top_);
    const int last = std::min({span.last, items_.Count() - 1, top_ + VisibleCount() + RowsPerColumn()});
    for (int i = first; i <= last; ++i) {
        const RECT r = ItemRect(i);
        InvalidateRect(hwnd_, &r, FALSE);
    }
}

void ListBoxControl::InvalidateFrom(int index) {
    // An item past the last that can show changes nothing on the screen; asking first keeps appending to a
    // long variable-height list from measuring its way down from the top each time.
    if (index > top_ + VisibleCount() + RowsPerColumn()) return;
    RECT r = ClientRect(hwnd_);
    // In a single column, only the area from the item down to the bottom changes; items above
    // top_, or in columns, invalidate the whole client area.
    if (!MultiColumn() && index >= top_) {
        r.top = ItemRect(index).top;
        if (r.top >= r.bottom) return;  // below the view: nothing shows
    } else if (MultiColumn() && index >= top_ + VisibleCount() + RowsPerColumn()) {
        return;
    }
    InvalidateRect(hwnd_, &r, FALSE);
}

void ListBoxControl::Paint(HDC dc, const RECT& update) {
    const FontSelection font(dc, font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // A combo box's pop-up list has the combo's top-level window as its parent: its combo asks the right one.
    HBRUSH background = nullptr;
    if (combo_)
        background = reinterpret_cast<HBRUSH>(
            SendMessageA(combo_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
    // ParentColors is skipped once the control is destroyed, and destroyed_ is checked again after
    // it, because the colour messages may destroy the control.
    if (!background && !destroyed_) background = ParentColors(hwnd_, WM_CTLCOLORLISTBOX, dc);
    if (destroyed_) return;
    FillRect(dc, &update, background);
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    const std::vector<ListBoxRow> rows = RowsMeeting(update);
    // An empty owner-drawn list that has the focus asks for a focus-only draw of item -1 in the
    // first row's place.
    if (OwnerDraw() && items_.Count() == 0 && focused_) {
        // An empty owner-drawn list still shows where the focus is.
        const RECT r{0, 0, ClientRect(hwnd_).right, ItemHeight(-1)};
        RequestDrawItem(Owner(), hwnd_, ODT_LISTBOX, -1, 0, dc, r, {false, true, enabled}, ODA_FOCUS);
        return;
    }
    for (const ListBoxRow& row : rows) {
        if (destroyed_ || !Valid(row.index)) return;  // an owner's drawing may remove items
        const ListBoxItem& item = items_.At(row.index);
        // The focus rectangle goes on the caret's row only while the list has the focus.
        const ListBoxRowLook look{selection_.IsSelected(row.index), focused_ && row.index == selection_.Caret(), enabled};
        if (OwnerDraw())
            RequestDrawItem(Owner(), hwnd_, ODT_LISTBOX, row.index, item.data, dc, row.rect, look, ODA_DRAWENTIRE);
        else
            PaintListBoxText(dc, row.rect, item.text, look);
    }
}

}  // namespace kxp::controls
