#pragma once
// The items of a list box: text, item data, height (owner-drawn variable) and the selected mark, kept in
// blocks so that inserting in the middle of 100,000 items moves a block, not the whole list.
//
// Positions are found through the blocks' first indices (a binary search), so reading an item is cheap
// and a sorted insert costs a search and one block's move. The text comparisons of the list box (sorting,
// prefix and exact find, type-ahead) ignore case in the system code page (Windows-1252).

#include "platform/windows/user_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace kxp::controls {

struct ListBoxItem {
    std::string text;      // empty for owner-drawn items without LBS_HASSTRINGS
    ULONG_PTR data = 0;    // LB_SETITEMDATA's value, or the value added to an owner-drawn list without strings
    int height = 0;        // owner-drawn variable items only
    bool selected = false; // multiple and extended selection
};

class ListBoxItemStore {
public:
    int Count() const { return count_; }
    ListBoxItem& At(int index);
    const ListBoxItem& At(int index) const;
    // Inserts before `index` (0 ... Count()).
    void Insert(int index, ListBoxItem item);
    ListBoxItem Erase(int index);
    // Empties the store and hands its items over, in order.
    std::vector<ListBoxItem> TakeAll();

private:
    static constexpr std::size_t BlockSize = 256;  // a full block splits in two at twice this size
    struct Place {
        std::size_t block;
        std::size_t offset;
    };
    Place Locate(int index) const;
    void Renumber(std::size_t fromBlock);

    std::vector<std::vector<ListBoxItem>> blocks_;
    std::vector<int> starts_;  // the index of each block's first item
    int count_ = 0;
};

// Case is ignored through the code page's lower-case forms.
unsigned char FoldCase(unsigned char c);
int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace kxp::controls
