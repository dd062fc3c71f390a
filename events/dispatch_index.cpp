/*
 * Records one Find walk per class layout into a row list and a hash, then answers lookups from
 * that record. TDispatchIndexes holds a thread's indexes in an open-addressed table keyed by
 * virtual-table address, with a one-entry cache of the last layout in front. FindAndRemember
 * stores each exact, notification or enabler answer in the memo that the header's Find reads
 * first. A ClearEverywhere generation change empties the table, the cache and the memo before the
 * next lookup.
 */
#include "events/dispatch_index.h"

#include <bit>

namespace {

// The walk's record: a search record whose matcher notes every row it is shown and accepts none.
struct TRowRecorder : TEventHandler::TEventInfo {
    TRowRecorder(TEventHandler& handler) : TEventInfo(0), Handler(handler) {}
    TEventHandler& Handler;
    std::vector<TDispatchIndex::TRow> Rows;

    static bool Record(const TResponseTableEntry& entry, const TEventHandler::TEventInfo& info)
    {
        // Find passes the recorder itself as the search record, so the downcast recovers it.
        // Matchers receive the record as const, so rows are appended through the const_cast.
        auto& self = const_cast<TRowRecorder&>(static_cast<const TRowRecorder&>(info));
        // Object was set by the SearchTables of the class whose table is being scanned. Storing it
        // as an offset from the handler lets the row be dispatched on any object with the same
        // layout.
        self.Rows.push_back({&entry, reinterpret_cast<char*>(self.Object) - reinterpret_cast<char*>(&self.Handler)});
        // Accepting no row makes every table scan run to its end, so the walk visits all rows in
        // search order.
        return false;
    }
};

// The high bits of the product carry the mixing, so callers shift right rather than mask.
std::uint64_t Mix(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }

}  // namespace

TDispatchIndex::TDispatchIndex(TEventHandler& handler)
{
    TRowRecorder recorder(handler);
    handler.Find(recorder, &TRowRecorder::Record);
    rows_ = std::move(recorder.Rows);

    // The table is at least twice the row count and at least 4, rounded up to a power of two. For
    // example, 5 rows give 10 and then 16 slots. The table is therefore at most half full, and
    // every probe reaches an empty slot.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(4, rows_.size() * 2));
    slots_.resize(size);
    // shift_ is 64 minus log2 of the size. With 16 slots it is 60, so Mix(key) >> 60 picks a slot
    // from 0 to 15.
    shift_ = 64 - unsigned(std::countr_zero(size));
    for (std::uint32_t i = 0; i < rows_.size(); ++i) {
        const TResponseTableEntry& e = *rows_[i].Entry;
        // Rows are visited in increasing order, so ranges_ is sorted; Find's early break relies on
        // this.
        if (e.IsRange()) ranges_.push_back(i);
        const std::uint64_t key = KeyOf(e.Code, e.Id);
        for (std::size_t s = std::size_t(Mix(key) >> shift_);; s = (s + 1) & (size - 1)) {
            if (slots_[s].Row == None) {
                slots_[s] = {key, i};
                break;
            }
            if (slots_[s].Key == key) break;  // an earlier row has the key: it is the one Find meets first
        }
    }
}

std::uint32_t TDispatchIndex::FirstExact(UINT code, UINT id) const
{
    const std::uint64_t key = KeyOf(code, id);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = std::size_t(Mix(key) >> shift_);; s = (s + 1) & mask) {
        const TSlot& slot = slots_[s];
        // Keys are never removed, so an empty slot ends the probe: the key is absent.
        if (slot.Row == None) return None;
        if (slot.Key == key) return slot.Row;
    }
}

bool TDispatchIndex::Answer(TEventHandler& handler, TEventHandler::TEventInfo& info, std::uint32_t row) const
{
    // With no row, info is left untouched and the result is false.
    if (row == None) return false;
    info.Entry = rows_[row].Entry;
    info.Object = reinterpret_cast<GENERIC*>(reinterpret_cast<char*>(&handler) + rows_[row].Offset);
    return true;
}

bool TDispatchIndex::Find(TEventHandler& handler, TEventHandler::TEventInfo& info,
                          TEventHandler::TEqualOperator match) const
{
    if (!match) return Answer(handler, info, FirstExact(info.Code, info.Id));
    if (match == &NotificationMatcher || match == &EnablerMatcher) {
        // Rows whose first identifier is the one searched are in the hash (a range row too: it holds its
        // first identifier); rows of any code for the notification matcher as well; the range rows that
        // hold the identifier further in are few and scanned.
        std::uint32_t best = FirstExact(info.Code, info.Id);
        // Lower rows come first in search order, so the smaller index wins. None is the largest
        // value, so a miss never displaces a hit.
        if (match == &NotificationMatcher) best = std::min(best, FirstExact(AnyCode, info.Id));
        for (const std::uint32_t r : ranges_) {
            // Once r reaches best, no range row can precede the hash's answer.
            if (r >= best) break;
            if (match(*rows_[r].Entry, info)) {
                best = r;
                break;
            }
        }
        return Answer(handler, info, best);
    }
    // For any other matcher, the recorded rows are scanned in the walk's order, which gives the
    // same first match.
    for (std::uint32_t r = 0; r < rows_.size(); ++r)
        if (match(*rows_[r].Entry, info)) return Answer(handler, info, r);
    return false;
}

std::atomic<unsigned> TDispatchIndexes::generation_{0};

void TDispatchIndexes::ClearIfClearedEverywhere()
{
    // Clearing only when the generation moved keeps the common path to one atomic load.
    if (const unsigned now = generation_.load(std::memory_order_acquire); now != seen_) [[unlikely]] {
        Clear();
        seen_ = now;
    }
}

bool TDispatchIndexes::FindAndRemember(TEventHandler& handler, TEventHandler::TEventInfo& info,
                                       TEventHandler::TEqualOperator match)
{
    ClearIfClearedEverywhere();
    const TLayout layout = LayoutOf(handler);
    const unsigned matcher = MatcherOf(match);
    const std::uint64_t what = KeyOf(info.Code, info.Id);
    // The search runs on a fresh record, so info changes only on a hit.
    TEventHandler::TEventInfo found(info.Code, info.Id);
    const bool hit = For(handler).Find(handler, found, match);
    // The memo is direct-mapped: the slot is overwritten whatever it held. A miss is remembered
    // with a null Entry.
    memo_[MemoSlotOf(layout, what, matcher)] = {
        layout, what, matcher, hit ? found.Entry : nullptr,
        hit ? reinterpret_cast<char*>(found.Object) - reinterpret_cast<char*>(&handler) : 0};
    if (!hit) return false;
    info.Entry = found.Entry;
    info.Object = found.Object;
    return true;
}

const TDispatchIndex& TDispatchIndexes::For(TEventHandler& handler)
{
    ClearIfClearedEverywhere();
    const TLayout layout = LayoutOf(handler);
    // A repeated layout skips hashing through the cached pointer.
    if (lastIndex_ && layout == last_) return *lastIndex_;
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = SlotOf(layout);; s = (s + 1) & mask) {
            if (slots_[s].Layout == layout) {
                last_ = layout;
                lastIndex_ = slots_[s].Index.get();
                return *lastIndex_;
            }
            // A null VTable marks an empty slot, so the layout has no index yet.
            if (!slots_[s].Layout.VTable) break;
        }
    }
    return Build(handler, layout);
}

const TDispatchIndex& TDispatchIndexes::Build(TEventHandler& handler, TLayout layout)
{
    // The table grows before it would pass half full, with at least 16 slots. For example, a count
    // of 8 in 16 slots gives 9*2 = 18 > 16, so the table doubles to 32. Moving the unique_ptrs
    // leaves every TDispatchIndex at its address, so references returned earlier stay valid.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<TSlot> old = std::move(slots_);
        // clear() turns the moved-from vector into a known empty one before resize fills it with
        // empty slots.
        slots_.clear();
        slots_.resize(std::max<std::size_t>(16, old.size() * 2));
        count_ = 0;
        for (TSlot& s : old)
            if (s.Layout.VTable) Insert(s.Layout, std::move(s.Index));
    }
    const TDispatchIndex& index = Insert(layout, std::make_unique<TDispatchIndex>(handler));
    last_ = layout;
    lastIndex_ = &index;
    return index;
}

std::size_t TDispatchIndexes::SlotOf(TLayout layout) const
{
    // Uses the top 32 bits of the mixed address, masked to the table size.
    return std::size_t(Mix(reinterpret_cast<std::uintptr_t>(layout.VTable)) >> 32) & (slots_.size() - 1);
}

const TDispatchIndex& TDispatchIndexes::Insert(TLayout layout, std::unique_ptr<TDispatchIndex> index)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = SlotOf(layout);
    while (slots_[s].Layout.VTable) s = (s + 1) & mask;
    slots_[s] = {layout, std::move(index)};
    ++count_;
    return *slots_[s].Index;
}

void TDispatchIndexes::Clear()
{
    slots_.clear();
    count_ = 0;
    last_ = {};
    lastIndex_ = nullptr;
    // The memo holds row addresses and offsets tied to the forgotten indexes, so it is emptied
    // too.
    memo_.fill({});
}
