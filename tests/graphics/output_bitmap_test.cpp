#include "graphics/dc.h"
#include "graphics/output_bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Each test runs on a thread of its own, so it starts with an empty pool of that thread.
template <class F>
void OnFreshThread(F body)
{
    std::thread(body).join();
}

}  // namespace

TEST(OutputBitmap, SmallestFittingFreeSlotIsTaken)
{
    OnFreshThread([] {
        TMemoryDC dc;
        HBITMAP big, small;
        {
            TOutputBitmap a(dc, TSize(100, 100), "a");
            TOutputBitmap b(dc, TSize(20, 20), "b");
            big = a;
            small = b;
            EXPECT_EQ(TOutputBitmap::PoolSlotCount(), 2);
            EXPECT_EQ(TOutputBitmap::PoolSlotsInUse(), 2);
        }
        EXPECT_EQ(TOutputBitmap::PoolSlotsInUse(), 0);
        {
            TOutputBitmap c(dc, TSize(10, 15), "c");
            EXPECT_EQ(HBITMAP(c), small);  // both fit: the smaller one
            EXPECT_EQ(c.GetSize(), TSize(20, 20));
            TOutputBitmap d(dc, TSize(10, 15), "d");
            EXPECT_EQ(HBITMAP(d), big);  // the small one is in use
        }
        EXPECT_EQ(TOutputBitmap::PoolSlotCount(), 2);
    });
}

TEST(OutputBitmap, TooSmallBitmapsGrowToTheUnion)
{
    OnFreshThread([] {
        TMemoryDC dc;
        { TOutputBitmap wide(dc, TSize(50, 10)); TOutputBitmap narrow(dc, TSize(10, 5)); }
        {
            TOutputBitmap tall(dc, TSize(20, 40));
            EXPECT_EQ(tall.GetSize(), TSize(50, 40));  // the largest too-small one, grown both ways it must
            EXPECT_FALSE(tall.IsPrivate());
        }
        EXPECT_EQ(TOutputBitmap::PoolSlotCount(), 2);
        // Trimmed slots have no bitmap; a request takes such a slot before appending.
        TOutputBitmap::TrimPool();
        TOutputBitmap again(dc, TSize(7, 8));
        EXPECT_EQ(again.GetSize(), TSize(7, 8));
        EXPECT_EQ(TOutputBitmap::PoolSlotCount(), 2);
    });
}

TEST(OutputBitmap, PastFourUsersBitmapsArePrivate)
{
    OnFreshThread([] {
        TMemoryDC dc;
        std::vector<std::unique_ptr<TOutputBitmap>> users;
        for (int i = 0; i < TOutputBitmap::PoolCapacity; ++i)
            users.push_back(std::make_unique<TOutputBitmap>(dc, TSize(8, 8)));
        for (const auto& u : users) EXPECT_FALSE(u->IsPrivate());
        HGDIOBJ privateHandle;
        {
            TOutputBitmap fifth(dc, TSize(8, 8), "fifth");
            EXPECT_TRUE(fifth.IsPrivate());
            EXPECT_STREQ(fifth.GetName(), "fifth");
            privateHandle = reinterpret_cast<HGDIOBJ>(HBITMAP(fifth));
            EXPECT_EQ(TOutputBitmap::PoolSlotCount(), TOutputBitmap::PoolCapacity);
        }
        EXPECT_EQ(GetObjectType(privateHandle), 0u);  // destroyed on release
        // A private request skips the pool even when a slot is free.
        users.pop_back();
        TOutputBitmap own(dc, TSize(8, 8), nullptr, true);
        EXPECT_TRUE(own.IsPrivate());
        EXPECT_EQ(TOutputBitmap::PoolSlotsInUse(), TOutputBitmap::PoolCapacity - 1);
    });
}

TEST(OutputBitmap, EmptyRequestsGetOnePixelAndColourBitmapsFromMonoDCs)
{
    OnFreshThread([] {
        TMemoryDC mono;  // a fresh memory DC holds a monochrome bitmap
        TOutputBitmap b(mono, TSize(0, -3));
        EXPECT_EQ(b.GetSize(), TSize(1, 1));
        EXPECT_EQ(b.GetBitmap().BitsPixel(), 32);
    });
}
