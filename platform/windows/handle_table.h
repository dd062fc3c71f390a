#pragma once
// A table of objects addressed by handles made of a slot index and a generation. Freeing a slot bumps its
// generation, so a stale or forged handle finds nothing instead of another object.
//
// Reuse is spread over the whole table: new slots are taken until the table has grown to its capacity, and
// only then are freed slots reused, the longest free first. A slot therefore comes back only after every
// other free slot has been used, and a stale handle addresses a live object again only after its slot has
// gone round all 32,767 generations: at least 32,767 x (65,535 - live objects) additions, about 1.8 billion
// with 10,000 objects alive. Slots live in one block
// allocated up front and never move: a lookup is two loads and needs no lock, which keeps SendMessage cheap;
// adding and removing take the table's own lock, so any thread may create and destroy its objects.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace kxp {

template <class T>
class HandleTable {
public:
    static constexpr std::uint32_t IndexBits = 16;
    static constexpr std::uint32_t Capacity = 1u << IndexBits;  // slot 0 is never used: no handle is 0
    static constexpr std::uint32_t GenerationMask = 0x7FFF;     // handles stay within 31 bits

    HandleTable() : slots_(std::make_unique<Slot[]>(Capacity)) {}

    // Returns 0 when the table is full. `owner` is a tag kept beside the object (the owner thread of a
    // window) that other threads may read without touching the object, which its owner may free at any time.
    std::uintptr_t Add(T* object, std::uint32_t owner = 0) {
        std::lock_guard lock(mutex_);
        std::uint32_t index;
        if (used_ < Capacity) {
            index = used_++;
        } else if (!free_.empty()) {
            index = free_.front();
            free_.pop_front();
        } else {
            return 0;
        }
        Slot& slot = slots_[index];
        slot.owner.store(owner, std::memory_order_relaxed);
        slot.object.store(object, std::memory_order_release);
        ++count_;
        return (std::uintptr_t(slot.generation.load(std::memory_order_relaxed)) << IndexBits) | index;
    }

    void Remove(std::uintptr_t handle) {
        const std::uint32_t index = std::uint32_t(handle & (Capacity - 1));
        std::lock_guard lock(mutex_);
        if (Get(handle) == nullptr) return;
        Slot& slot = slots_[index];
        std::uint32_t next = (slot.generation.load(std::memory_order_relaxed) + 1) & GenerationMask;
        slot.generation.store(next == 0 ? 1 : next, std::memory_order_release);
        slot.object.store(nullptr, std::memory_order_release);
        free_.push_back(index);  // oldest freed slot reused first: a stale handle stays stale longer
        --count_;
    }

    T* Get(std::uintptr_t handle) const {
        const std::uint32_t index = std::uint32_t(handle & (Capacity - 1));
        if (index == 0 || index >= used_.load(std::memory_order_acquire) || (handle >> (IndexBits + 15)) != 0)
            return nullptr;
        const Slot& slot = slots_[index];
        if (slot.generation.load(std::memory_order_acquire) != std::uint32_t(handle >> IndexBits)) return nullptr;
        return slot.object.load(std::memory_order_acquire);
    }

    // The owner tag of a live handle, or 0.
    std::uint32_t Owner(std::uintptr_t handle) const {
        const std::uint32_t index = std::uint32_t(handle & (Capacity - 1));
        if (Get(handle) == nullptr) return 0;
        return slots_[index].owner.load(std::memory_order_relaxed);
    }

    // The owner tag of a handle that Get has just found live.
    std::uint32_t OwnerOfLive(std::uintptr_t handle) const {
        return slots_[handle & (Capacity - 1)].owner.load(std::memory_order_relaxed);
    }

    std::uint32_t Count() const { return count_; }

private:
    struct Slot {
        std::atomic<std::uint32_t> generation{1};
        std::atomic<T*> object{nullptr};
        std::atomic<std::uint32_t> owner{0};
    };
    std::unique_ptr<Slot[]> slots_;
    std::atomic<std::uint32_t> used_{1};
    std::mutex mutex_;
    std::deque<std::uint32_t> free_;
    std::atomic<std::uint32_t> count_{0};
};

}  // namespace kxp
