#pragma once
// DialogItemHeap: the private memory pool of the dialogs' value records. Every dialog's items come from
// this one process-wide pool, made on first use and released when the library unloads, so the many
// small records of the dialogs share pages of their own instead of scattering through the general heap.
// The pool is safe to use from any thread; it counts the bytes it has handed out.

#include <atomic>
#include <cstddef>
#include <memory_resource>

class TDialogItemHeap : public std::pmr::memory_resource {
public:
    TDialogItemHeap() = default;
    TDialogItemHeap(const TDialogItemHeap&) = delete;
    TDialogItemHeap& operator=(const TDialogItemHeap&) = delete;

    // Bytes handed out and not yet given back.
    std::size_t BytesInUse() const { return inUse_.load(std::memory_order_relaxed); }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::pmr::synchronized_pool_resource pool_;
    std::atomic<std::size_t> inUse_{0};
};

// The process's pool of dialog items.
TDialogItemHeap& DialogItemHeap();
