// The list box's selection model.

#include "platform/controls/list_box_selection.h"

#include <algorithm>

namespace kxp::controls {

// Single mode keeps the selection in current_ alone, while multiple and extended modes keep it in
// each item's selected flag in the shared ListBoxItemStore, so the same calls read and write
// different state depending on the mode. Every change returns a ListBoxSpan covering the rows
// whose look changed, and an empty span when nothing changed; callers merge these spans and redraw
// them. SelectOnly, SetRange and ExtendTo are built on SetSelected. ItemInserted and ItemErased
// are called after the store changes, so that the caret, anchor and current item keep pointing at
// the same items.
bool ListBoxSelection::IsSelected(int index) const {
    if (index < 0 || index >= items_.Count()) return false;
    return Multiple() ? items_.At(index).selected : index == current_;
}

int ListBoxSelection::SelectedCount() const {
    // In single mode the count is 0 or 1, taken from current_ without looking at the items' flags.
    if (!Multiple()) return current_ >= 0 ? 1 : 0;
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i) n += items_.At(i).selected ? 1 : 0;
    return n;
}

std::vector<int> ListBoxSelection::SelectedItems(int max) const {
    std::vector<int> out;
    for (int i = 0; i < items_.Count() && int(out.size()) < max; ++i)
        if (IsSelected(i)) out.push_back(i);
    return out;
}

ListBoxSpan ListBoxSelection::SetCaret(int index) {
    ListBoxSpan span;
    if (index == caret_) return span;
    // Both the old and the new caret rows need redrawing because the focus rectangle moves; Add
    // ignores -1.
    span.Add(caret_);
    span.Add(index);
    caret_ = index;
    return span;
}

ListBoxSpan ListBoxSelection::SelectOnly(int index) {
    ListBoxSpan span;
    if (!Multiple()) {
        if (index == current_) return span;
        span.Add(current_);
        span.Add(index);
        current_ = index;
        return span;
    }
    // Clears every mark first, then sets one, so the span covers every row that lost its mark; an
    // index of -1 leaves nothing selected.
    span.Add(SetRange(-1, 0, false));
    if (index >= 0) span.Add(SetSelected(index, true));
    return span;
}

ListBoxSpan ListBoxSelection::SetSelected(int index, bool on) {
    ListBoxSpan span;
    if (index < 0 || index >= items_.Count()) return span;
    if (!Multiple()) {
        // Single mode goes through SelectOnly so the previous current item is redrawn too; turning
        // off an item that is not current changes nothing.
        if (on && current_ != index) return SelectOnly(index);
        if (!on && current_ == index) return SelectOnly(-1);
        return span;
    }
    bool& mark = items_.At(index).selected;
    if (mark != on) {
        mark = on;
        span.Add(index);
    }
    return span;
}

ListBoxSpan ListBoxSelection::SetRange(int first, int last, bool on) {
    ListBoxSpan span;
    if (items_.Count() == 0) return span;
    if (first == -1) {
        first = 0;
        last = items_.Count() - 1;
    }
    // The ends are ordered and clamped, so SetRange(5, 2, true) in a list of 4 items selects items
    // 2 to 3.
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, items_.Count() - 1);
    for (int i = first; i <= last; ++i) span.Add(SetSelected(i, on));
    return span;
}

ListBoxSpan ListBoxSelection::ExtendTo(int index, bool keepOthers) {
    ListBoxSpan span;
    const int anchor = anchor_ >= 0 ? anchor_ : index;
    // With Ctrl the range copies the anchor's state, so an unselected anchor clears the range;
    // without Ctrl the range is always selected. Anchor 2, index 5 in 10 items: 0 to 1 and 6 to 9
    // are cleared and 2 to 5 selected.
    const bool on = keepOthers ? IsSelected(anchor) : true;
    if (!keepOthers) {
        // Clear what lies outside the new range only, so that items staying selected are not redrawn.
        const int low = std::min(anchor, index), high = std::max(anchor, index);
        if (low > 0) span.Add(SetRange(0, low - 1, false));
        if (high + 1 < items_.Count()) span.Add(SetRange(high + 1, items_.Count() - 1, false));
    }
    span.Add(SetRange(anchor, index, on));
    return span;
}

void ListBoxSelection::ItemInserted(int index) {
    // Positions at or after the insertion point move down by one; -1 never moves.
    for (int* i : {&caret_, &anchor_, &current_})
        if (*i >= index) ++*i;
}

void ListBoxSelection::ItemErased(int index) {
    const int count = items_.Count();  // after the erase
    for (int* i : {&caret_, &anchor_, &current_}) {
        if (*i > index) --*i;
        else if (*i == index) *i = i == &current_ ? -1 : std::min(index, count - 1);
    }
}

void ListBoxSelection::Reset() { caret_ = anchor_ = current_ = -1; }

}  // namespace kxp::controls
