#pragma once
// The dispatch index of one class: every row its Find would visit, in Find's order, with a hash from
// (code, identifier) to the first such row, so that a lookup costs a probe or two instead of a walk through
// the class's tables and its bases' tables.
//
// The index is built once per class layout by walking Find with a matcher that records each row and the
// object the row's table is searched for (a class's Find is a walk over tables fixed at compile time, so the
// walk is the same for every object laid out alike, and the object's offset from the handler too). It answers
// exactly what Find answers: the first row in search order that the matcher accepts, and the object to
// dispatch it on. Exact matching, the notification matcher and the enabler matcher use the hash (plus the
// few range and any-code rows); any other matcher is run over the recorded rows in order.
//
// TDispatchIndexes keeps the indexes of one thread by the handler's virtual-table address, so it needs no
// lock. The address is read at every lookup and names exactly one layout: each complete class has a table
// group of its own, and so has each part of a larger class while that part is being built or torn down (the
// table then in use is the part's construction table for that larger class). Everything the walk reads
// comes from that group: the class Find dispatches to, and the places of the virtual bases whose tables
// it searches. The class and the handler's place alone would not do: two larger classes can put the
// handler at the same place from their common part but another virtual base with rows at different places.

#include "events/event_handler.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class TDispatchIndex {
public:
    // Walks `handler`'s Find once and indexes what it visits.
    explicit TDispatchIndex(TEventHandler& handler);

    // What `handler.Find(info, match)` returns, with info.Entry and info.Object set the same way;
    // `handler` must be of the class the index was built for.
    bool Find(TEventHandler& handler, TEventHandler::TEventInfo& info, TEventHandler::TEqualOperator match) const;

    // The rows in search order (for checks of the index against the walk).
    struct TRow {
        const TResponseTableEntry* Entry;
        std::ptrdiff_t Offset;  // of the object the row's table is searched for, from the handler
    };
    const std::vector<TRow>& Rows() const { return rows_; }

private:
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    struct TSlot {
        std::uint64_t Key = 0;
        std::uint32_t Row = None;  // None: empty
    };

    static std::uint64_t KeyOf(UINT code, UINT id) { return std::uint64_t(code) << 32 | id; }
    std::uint32_t FirstExact(UINT code, UINT id) const;
    bool Answer(TEventHandler& handler, TEventHandler::TEventInfo& info, std::uint32_t row) const;

    std::vector<TRow> rows_;
    std::vector<TSlot> slots_;  // open addressing, a power of two long, at most half full
    unsigned shift_ = 64;
    std::vector<std::uint32_t> ranges_;  // the range rows, in order
};

// The indexes of one thread's classes.
class TDispatchIndexes {
public:
    // The index of `handler`'s class as it is now, built on first use.
    const TDispatchIndex& For(TEventHandler& handler);
    // Find through the index of `handler`'s class. The answers to exact, notification and enabler
    // searches are also kept in a memo by layout, code and identifier (they depend on nothing
    // else), so that a repeated search costs one probe instead of finding the class's index and then the
    // row in it.
    bool Find(TEventHandler& handler, TEventHandler::TEventInfo& info, TEventHandler::TEqualOperator match = nullptr)
    {
        const unsigned matcher = MatcherOf(match);
        if (matcher == OtherMatcher) [[unlikely]]
            return For(handler).Find(handler, info, match);
        if (generation_.load(std::memory_order_acquire) != seen_) [[unlikely]]
            return FindAndRemember(handler, info, match);
        const TLayout layout = LayoutOf(handler);
        const std::uint64_t what = KeyOf(info.Code, info.Id);
        const TMemo& memo = memo_[MemoSlotOf(layout, what, matcher)];
        if (memo.Layout == layout && memo.What == what && memo.Matcher == matcher) [[likely]] {
            if (!memo.Entry) return false;
            info.Entry = memo.Entry;
            info.Object = reinterpret_cast<GENERIC*>(reinterpret_cast<char*>(&handler) + memo.Offset);
            return true;
        }
        return FindAndRemember(handler, info, match);
    }
    // Forgets every index of this thread.
    void Clear();
    // Makes every thread's indexes forget theirs before their next lookup. An index is found by a class's
    // virtual-table address and holds its rows by address, and a library loaded later may reuse those
    // addresses: a host calls this when it unloads a library (a plug-in) whose classes have message tables,
    // once their objects are gone and before it loads another library.
    static void ClearEverywhere() { generation_.fetch_add(1, std::memory_order_release); }
    std::size_t Size() const { return count_; }

private:
    // A class as laid out around one handler: the handler's virtual-table address.
    struct TLayout {
        const void* VTable = nullptr;
        bool operator==(const TLayout&) const = default;
    };
    struct TSlot {
        TLayout Layout;
        std::unique_ptr<TDispatchIndex> Index;
    };
    // A remembered answer: the row (none: nullptr) and the offset of the object to dispatch it on.
    struct TMemo {
        TLayout Layout;          // VTable nullptr: empty
        std::uint64_t What = 0;  // the code and the identifier searched
        unsigned Matcher = 0;
        const TResponseTableEntry* Entry = nullptr;
        std::ptrdiff_t Offset = 0;
    };
    static constexpr std::size_t MemoSize = 256;  // a power of two; 12 KB a thread
    static constexpr unsigned OtherMatcher = 3;
    static unsigned MatcherOf(TEventHandler::TEqualOperator match)
    {
        if (!match) return 0;
        if (match == &NotificationMatcher) return 1;
        if (match == &EnablerMatcher) return 2;
        return OtherMatcher;  // an answer that may depend on more than the code and identifier: not kept
    }
    static std::uint64_t KeyOf(UINT code, UINT id) { return std::uint64_t(code) << 32 | id; }
    static std::size_t MemoSlotOf(TLayout layout, std::uint64_t what, unsigned matcher)
    {
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(layout.VTable) ^
                                  what ^ matcher;
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 56) & (MemoSize - 1);
    }
    // The memo's slow path: finds through the index and remembers the answer.
    bool FindAndRemember(TEventHandler& handler, TEventHandler::TEventInfo& info, TEventHandler::TEqualOperator match);
    void ClearIfClearedEverywhere();

    // The handler's first word is its virtual-table pointer (a polymorphic class with no other dynamic base
    // keeps it at its start); the copy reads it without naming the table's type, as one load.
    static TLayout LayoutOf(TEventHandler& handler)
    {
        TLayout layout;
        std::memcpy(&layout.VTable, static_cast<const void*>(&handler), sizeof layout.VTable);
        return layout;
    }
    const TDispatchIndex& Build(TEventHandler& handler, TLayout layout);
    const TDispatchIndex& Insert(TLayout layout, std::unique_ptr<TDispatchIndex> index);
    std::size_t SlotOf(TLayout layout) const;

    TLayout last_;
    const TDispatchIndex* lastIndex_ = nullptr;
    std::vector<TSlot> slots_;
    std::size_t count_ = 0;
    std::array<TMemo, MemoSize> memo_{};
    unsigned seen_ = generation_.load(std::memory_order_acquire);  // the generation the indexes belong to

    // Counts the calls of ClearEverywhere: the process's one piece of state here.
    static std::atomic<unsigned> generation_;
};
