#pragma once
// TOutputBitmap: an off-screen bitmap borrowed from a per-thread pool for the length of one paint, so that
// painting through a memory DC does not make and delete a bitmap every time.
//
// Choosing a slot for a request of w x h:
//   1. among free slots, the smallest bitmap (by area) at least w x h;
//   2. otherwise the largest free bitmap that is too small, or else a free slot without bitmap; it is
//      rebuilt at the union of its old size and the request;
//   3. otherwise, while the pool holds fewer than PoolCapacity slots, a new slot is appended; past that the
//      bitmap is made for this user alone and destroyed when it is released.
// The chosen slot is in use until the TOutputBitmap is destroyed; its bitmap may be larger than asked for.
// The name only labels the use (debugging); it plays no part in the choice. A private request skips the
// pool. Pool bitmaps are 32-bit DIB sections, whatever the DC holds, so a monochrome memory DC never makes
// a monochrome pool bitmap. The pool belongs to the thread and is destroyed with it.

#include "graphics/bitmap.h"

#include <memory>

class TDC;

class TOutputBitmap {
public:
    static constexpr int PoolCapacity = 4;

    TOutputBitmap(const TDC& dc, const TSize& size, const char* name = nullptr, bool makePrivate = false);
    ~TOutputBitmap();
    TOutputBitmap(const TOutputBitmap&) = delete;
    TOutputBitmap& operator=(const TOutputBitmap&) = delete;

    TBitmap& GetBitmap() const { return *bitmap_; }
    operator TBitmap&() const { return *bitmap_; }
    operator HBITMAP() const { return bitmap_->GetHandle(); }
    // The bitmap's size: at least the size asked for.
    TSize GetSize() const { return bitmap_->Size(); }
    bool IsPrivate() const { return slot_ < 0; }
    const char* GetName() const { return name_; }

    // The calling thread's pool, for tests and diagnostics: the number of slots, how many are in use.
    static int PoolSlotCount();
    static int PoolSlotsInUse();
    // Deletes the bitmaps of the free slots (the slots stay, empty) of the calling thread's pool.
    static void TrimPool();

private:
    int slot_ = -1;                      // -1: private
    TBitmap* bitmap_ = nullptr;          // the slot's bitmap, or private_
    std::unique_ptr<TBitmap> private_;
    const char* name_;
};
