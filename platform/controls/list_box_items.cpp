// The list box's blocked item store and its text comparisons.

#include "platform/controls/list_box_items.h"

#include <algorithm>
#include <cassert>

namespace kxp::controls {

// Keeps list box items in a vector of blocks, each a vector of items, with starts_ holding the
// index of each block's first item, so Locate turns a flat index into a block and offset by binary
// search. Insert and Erase change one block, split a block that reaches twice BlockSize or drop
// one that empties, then Renumber recomputes the starts after the changed block. At, Insert and
// Erase all rely on starts_ staying in step with blocks_. TakeAll moves every item out in order
// and leaves the store empty. The text helpers compare byte by byte after folding the code page's
// capitals to lower case.
ListBoxItemStore::Place ListBoxItemStore::Locate(int index) const {
    // The last block whose first index is at or before `index`.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    // upper_bound finds the first block that starts after `index`, and the block before it holds
    // `index`. With starts {0, 256, 512} and index 300, it points at 512, which gives block 1 and
    // offset 44.
    const auto block = std::size_t(std::max<std::ptrdiff_t>(0, (it - starts_.begin()) - 1));
    return {block, std::size_t(index - starts_[block])};
}

ListBoxItem& ListBoxItemStore::At(int index) {
    assert(index >= 0 && index < count_ && "list box item index out of range");
    const Place p = Locate(index);
    return blocks_[p.block][p.offset];
}

const ListBoxItem& ListBoxItemStore::At(int index) const {
    assert(index >= 0 && index < count_ && "list box item index out of range");
    const Place p = Locate(index);
    return blocks_[p.block][p.offset];
}

void ListBoxItemStore::Renumber(std::size_t fromBlock) {
    // Block 0 always starts at 0, so renumbering starts at block 1 at the earliest. Each start is
    // the previous start plus the previous block's size, so the starts before fromBlock must
    // already be right.
    for (std::size_t b = std::max<std::size_t>(fromBlock, 1); b < blocks_.size(); ++b)
        starts_[b] = starts_[b - 1] + int(blocks_[b - 1].size());
}

void ListBoxItemStore::Insert(int index, ListBoxItem item) {
    assert(index >= 0 && index <= count_ && "list box insert position out of range");
    // The first insert into an empty store, including one after TakeAll, creates a single empty
    // block that starts at 0.
    if (blocks_.empty()) {
        blocks_.emplace_back();
        starts_.push_back(0);
    }
    // The end belongs to the last block; any other index to the block that holds it.
    Place p = index == count_ ? Place{blocks_.size() - 1, blocks_.back().size()} : Locate(index);
    auto& block = blocks_[p.block];
    block.insert(block.begin() + std::ptrdiff_t(p.offset), std::move(item));
    ++count_;
    // With BlockSize 256, a block that reaches 512 items keeps its first 256 and moves the other
    // 256 into a new block after it; that block's start of 0 is only a placeholder until Renumber
    // below.
    if (block.size() >= 2 * BlockSize) {
        // Split the full block in halves.
        std::vector<ListBoxItem> tail(std::make_move_iterator(block.begin() + BlockSize),
                                      std::make_move_iterator(block.end()));
        block.resize(BlockSize);
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(p.block) + 1, std::move(tail));
        starts_.insert(starts_.begin() + std::ptrdiff_t(p.block) + 1, 0);
    }
    // The blocks after the changed one shift by one item; this also computes the start of a
    // freshly split block, which sits at p.block + 1.
    Renumber(p.block + 1);
}

ListBoxItem ListBoxItemStore::Erase(int index) {
    assert(index >= 0 && index < count_ && "list box erase position out of range");
    const Place p = Locate(index);
    auto& block = blocks_[p.block];
    ListBoxItem item = std::move(block[p.offset]);
    block.erase(block.begin() + std::ptrdiff_t(p.offset));
    --count_;
    // An emptied block is dropped unless it is the only one, so erasing the last item leaves one
    // empty block behind.
    if (block.empty() && blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(p.block));
        starts_.erase(starts_.begin() + std::ptrdiff_t(p.block));
        // If block 0 was dropped, the new first block must start at 0, because Renumber derives
        // every later start from it.
        starts_[0] = 0;
        Renumber(p.block);
    } else {
        Renumber(p.block + 1);
    }
    return item;
}

std::vector<ListBoxItem> ListBoxItemStore::TakeAll() {
    std::vector<ListBoxItem> all;
    all.reserve(std::size_t(count_));
    for (auto& block : blocks_)
        for (auto& item : block) all.push_back(std::move(item));
    blocks_.clear();
    starts_.clear();
    count_ = 0;
    return all;
}

unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    // Windows-1252: À ... Þ except ×, and Š, Œ, Ž, Ÿ.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    return c;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = FoldCase(static_cast<unsigned char>(a[i]));
        const int y = FoldCase(static_cast<unsigned char>(b[i]));
        // Returns the difference of the folded bytes, so "apple" against "Banana" gives 'a' - 'b'
        // = -1.
        if (x != y) return x - y;
    }
    // When the common part is equal, the shorter string sorts first: "ab" comes before "abc".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix matches any text.
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace kxp::controls
