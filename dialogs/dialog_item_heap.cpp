#include "dialogs/dialog_item_heap.h"

void* TDialogItemHeap::do_allocate(std::size_t bytes, std::size_t alignment)
{
    void* p = pool_.allocate(bytes, alignment);
    inUse_.fetch_add(bytes, std::memory_order_relaxed);
    return p;
}

void TDialogItemHeap::do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
{
    pool_.deallocate(p, bytes, alignment);
    inUse_.fetch_sub(bytes, std::memory_order_relaxed);
}

TDialogItemHeap& DialogItemHeap()
{
    // Made on first use (thread-safe), destroyed with the library's other statics.
    static TDialogItemHeap heap;
    return heap;
}
