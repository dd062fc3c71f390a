#include "graphics/output_bitmap.h"

#include <algorithm>
#include <vector>

namespace {

struct TPoolSlot {
    std::unique_ptr<TBitmap> bitmap;
    TSize size;
    bool inUse = false;
};

// Slots are held by pointer so that appending never moves a slot that a TOutputBitmap is using.
std::vector<std::unique_ptr<TPoolSlot>>& Pool()
{
    thread_local std::vector<std::unique_ptr<TPoolSlot>> pool;
    return pool;
}

std::unique_ptr<TBitmap> MakeBitmap(const TSize& size) { return std::make_unique<TDib>(size.cx, size.cy, 32); }

long long Area(const TSize& s) { return static_cast<long long>(s.cx) * s.cy; }
bool Fits(const TSize& have, const TSize& want) { return have.cx >= want.cx && have.cy >= want.cy; }

int ChooseSlot(const TSize& want)
{
    auto& pool = Pool();
    int best = -1;
    // 1. The smallest free bitmap that is large enough.
    for (int i = 0; i < int(pool.size()); ++i) {
        const TPoolSlot& s = *pool[std::size_t(i)];
        if (s.inUse || !s.bitmap || !Fits(s.size, want)) continue;
        if (best < 0 || Area(s.size) < Area(pool[std::size_t(best)]->size)) best = i;
    }
    if (best >= 0) return best;
    // 2. The largest free bitmap that is too small, else a free empty slot; rebuilt at the union.
    for (int i = 0; i < int(pool.size()); ++i) {
        const TPoolSlot& s = *pool[std::size_t(i)];
        if (s.inUse || !s.bitmap) continue;
        if (best < 0 || Area(s.size) > Area(pool[std::size_t(best)]->size)) best = i;
    }
    if (best < 0) {
        for (int i = 0; i < int(pool.size()) && best < 0; ++i)
            if (!pool[std::size_t(i)]->inUse) best = i;
    }
    if (best >= 0) {
        TPoolSlot& s = *pool[std::size_t(best)];
        const TSize grown(std::max(s.size.cx, want.cx), std::max(s.size.cy, want.cy));
        s.bitmap.reset();  // the old one goes first, so both never exist at once
        s.bitmap = MakeBitmap(grown);
        s.size = grown;
        return best;
    }
    // 3. A new slot while the pool has room.
    if (int(pool.size()) < TOutputBitmap::PoolCapacity) {
        auto slot = std::make_unique<TPoolSlot>();
        slot->bitmap = MakeBitmap(want);
        slot->size = want;
        pool.push_back(std::move(slot));
        return int(pool.size()) - 1;
    }
    return -1;
}

}  // namespace

TOutputBitmap::TOutputBitmap(const TDC&, const TSize& size, const char* name, bool makePrivate) : name_(name)
{
    // A bitmap has at least one pixel each way.
    const TSize want(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1));
    if (!makePrivate) slot_ = ChooseSlot(want);
    if (slot_ >= 0) {
        TPoolSlot& s = *Pool()[std::size_t(slot_)];
        s.inUse = true;
        bitmap_ = s.bitmap.get();
    } else {
        private_ = MakeBitmap(want);
        bitmap_ = private_.get();
    }
}

TOutputBitmap::~TOutputBitmap()
{
    if (slot_ >= 0 && slot_ < int(Pool().size())) Pool()[std::size_t(slot_)]->inUse = false;
}

int TOutputBitmap::PoolSlotCount() { return int(Pool().size()); }

int TOutputBitmap::PoolSlotsInUse()
{
    return int(std::count_if(Pool().begin(), Pool().end(), [](const auto& s) { return s->inUse; }));
}

void TOutputBitmap::TrimPool()
{
    for (auto& s : Pool()) {
        if (s->inUse) continue;
        s->bitmap.reset();
        s->size = TSize();
    }
}
