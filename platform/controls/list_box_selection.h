#pragma once
// The selection of a list box: one current item (single selection) or a mark on each item (LBS_MULTIPLESEL,
// LBS_EXTENDEDSEL), with the caret (the item that has the focus rectangle) and the anchor (where a Shift
// range starts). Every change answers the span of items whose look may have changed, for the control to
// draw again; the indices follow inserted and deleted items.

#include "platform/controls/list_box_items.h"

#include <climits>
#include <vector>

namespace kxp::controls {

enum class ListBoxSelectMode { Single, Multiple, Extended };

// The items from `first` to `last` may look different now; empty when first > last.
struct ListBoxSpan {
    int first = INT_MAX;
    int last = -1;
    void Add(int index) {
        if (index < 0) return;
        first = index < first ? index : first;
        last = index > last ? index : last;
    }
    void Add(const ListBoxSpan& other) {
        if (other.Empty()) return;
        Add(other.first);
        Add(other.last);
    }
    bool Empty() const { return first > last; }
};

class ListBoxSelection {
public:
    explicit ListBoxSelection(ListBoxItemStore& items) : items_(items) {}

    void SetMode(ListBoxSelectMode mode) { mode_ = mode; }
    ListBoxSelectMode Mode() const { return mode_; }
    bool Multiple() const { return mode_ != ListBoxSelectMode::Single; }

    int Caret() const { return caret_; }
    int Anchor() const { return anchor_; }
    int Current() const { return current_; }  // single selection: the selected item, or -1
    bool IsSelected(int index) const;
    int SelectedCount() const;
    // The selected items in order, at most `max`.
    std::vector<int> SelectedItems(int max) const;

    ListBoxSpan SetCaret(int index);
    void SetAnchor(int index) { anchor_ = index; }
    // Single: makes `index` (or nothing, -1) the current item. Multiple: selects only `index`.
    ListBoxSpan SelectOnly(int index);
    ListBoxSpan SetSelected(int index, bool on);
    // Both ends included, in either order; -1 for `first` means every item.
    ListBoxSpan SetRange(int first, int last, bool on);
    ListBoxSpan Toggle(int index) { return SetSelected(index, !IsSelected(index)); }
    // Extended selection's Shift gesture: the anchor's range up to `index` takes the anchor's state;
    // `keepOthers` (Ctrl) leaves items outside the range as they are, else they are cleared.
    ListBoxSpan ExtendTo(int index, bool keepOthers);

    // Follow the store: an item was inserted at, or removed from, `index`.
    void ItemInserted(int index);
    void ItemErased(int index);
    void Reset();

private:
    ListBoxItemStore& items_;
    ListBoxSelectMode mode_ = ListBoxSelectMode::Single;
    int caret_ = -1;
    int anchor_ = -1;
    int current_ = -1;
};

}  // namespace kxp::controls
