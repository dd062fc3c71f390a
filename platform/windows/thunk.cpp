/*
 * Hands out window procedures from a fixed pool of trampolines, generated once from a template,
 * and binds each to an object and a target through its own slot in g_slots. AllocateInstanceThunk
 * takes an index from the mutex-guarded free list, fills that slot and returns the matching
 * trampoline. FreeInstanceThunk maps a procedure back to its index through a map built on first
 * use, clears the slot and returns the index to the list. Trampolines read their slot without the
 * lock and rely on the atomic target for ordering.
 */
#include "platform/windows/thunk.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kxp {
namespace {

struct ThunkSlot {
    std::atomic<void*> object{nullptr};
    std::atomic<InstanceTarget> target{nullptr};
};

// Indexed in step with g_trampolines: Trampoline<N> reads only g_slots[N].
std::array<ThunkSlot, InstanceThunkCapacity> g_slots;

template <std::size_t N>
LRESULT Trampoline(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ThunkSlot& slot = g_slots[N];
    const InstanceTarget target = slot.target.load(std::memory_order_acquire);
    // A freed thunk that a stale caller still holds answers 0 instead of calling a dead object.
    return target ? target(slot.object.load(std::memory_order_relaxed), hwnd, msg, wParam, lParam) : 0;
}

template <std::size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeTrampolines(std::index_sequence<I...>) {
    return {&Trampoline<I>...};
}

const std::array<WNDPROC, InstanceThunkCapacity> g_trampolines =
    MakeTrampolines(std::make_index_sequence<InstanceThunkCapacity>());

// Free thunks, handed out oldest-freed first so that a stale procedure is reused as late as possible.
class FreeList {
public:
    FreeList() {
        for (std::size_t i = 0; i < InstanceThunkCapacity; ++i) free_.push_back(i);
    }
    bool Take(std::size_t& index) {
        std::lock_guard lock(mutex_);
        if (head_ == free_.size()) return false;
        index = free_[head_++];
        // Taken entries at the front are dropped only when more than 4096 have been taken and they
        // make up over half the vector, so erasing stays rare; e.g. with 9000 entries, head_ 4500
        // keeps them (9000 is not over 9000), while head_ 4501 erases 4501 and resets head_ to 0.
        if (head_ > 4096 && head_ * 2 > free_.size()) {
            free_.erase(free_.begin(), free_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
        return true;
    }
    void Give(std::size_t index) {
        std::lock_guard lock(mutex_);
        free_.push_back(index);
    }
    std::size_t InUse() {
        std::lock_guard lock(mutex_);
        // Free indexes lie from head_ to the end; e.g. 10002 entries with head_ 5 leave 9997 free,
        // so 3 are in use.
        return InstanceThunkCapacity - (free_.size() - head_);
    }

private:
    std::mutex mutex_;
    std::vector<std::size_t> free_;
    std::size_t head_ = 0;
};

FreeList& Free() {
    static FreeList list;
    return list;
}

// The trampolines are distinct functions but not necessarily laid out in address order, so a map built
// once finds a thunk's slot.
const std::unordered_map<WNDPROC, std::size_t>& SlotIndexes() {
    static const std::unordered_map<WNDPROC, std::size_t> indexes = [] {
        std::unordered_map<WNDPROC, std::size_t> m;
        for (std::size_t i = 0; i < InstanceThunkCapacity; ++i) m.emplace(g_trampolines[i], i);
        return m;
    }();
    return indexes;
}

bool IndexOf(WNDPROC proc, std::size_t& index) {
    if (!proc) return false;
    const auto& indexes = SlotIndexes();
    const auto it = indexes.find(proc);
    if (it == indexes.end()) return false;
    index = it->second;
    return true;
}

}  // namespace

WNDPROC AllocateInstanceThunk(void* object, InstanceTarget target) {
    std::size_t index = 0;
    if (!target || !Free().Take(index)) return nullptr;
    // Object is stored before target, and target with release, so a trampoline that acquires a
    // non-null target also sees this object.
    g_slots[index].object.store(object, std::memory_order_relaxed);
    g_slots[index].target.store(target, std::memory_order_release);
    return g_trampolines[index];
}

void FreeInstanceThunk(WNDPROC thunk) {
    std::size_t index = 0;
    // A null target marks a free slot, so freeing the same thunk twice does not put its index on
    // the list twice.
    if (!IndexOf(thunk, index) || !g_slots[index].target.load()) return;
    g_slots[index].target.store(nullptr, std::memory_order_release);
    g_slots[index].object.store(nullptr, std::memory_order_relaxed);
    Free().Give(index);
}

void* InstanceThunkObject(WNDPROC proc) {
    std::size_t index = 0;
    return IndexOf(proc, index) ? g_slots[index].object.load() : nullptr;
}

std::size_t InstanceThunksInUse() { return Free().InUse(); }

}  // namespace kxp
