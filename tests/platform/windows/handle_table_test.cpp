// The handle table behind window, menu and accelerator handles: stale handles stay stale.

#include "platform/windows/handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kxtest {
namespace {

TEST(HandleTable, StaleHandlesStayStaleAcrossManyReuses) {
    kxp::HandleTable<int> table;
    int object = 0;
    const std::uintptr_t first = table.Add(&object);
    ASSERT_NE(first, 0u);
    table.Remove(first);
    EXPECT_EQ(table.Get(first), nullptr);
    // More add and remove cycles than there are generations: with reuse confined to one slot the stale
    // handle would address the newest object again after 32,767 cycles.
    int live = 0;
    for (int cycle = 0; cycle < 40000; ++cycle) {
        const std::uintptr_t h = table.Add(&live);
        ASSERT_NE(h, first);
        ASSERT_EQ(table.Get(h), &live);
        table.Remove(h);
    }
    EXPECT_EQ(table.Get(first), nullptr);
    // Once the table has grown to its capacity, freed slots are reused, the longest free first.
    std::uintptr_t last = 0;
    while (const std::uintptr_t h = table.Add(&live)) last = h;
    EXPECT_EQ(table.Count(), kxp::HandleTable<int>::Capacity - 1);
    table.Remove(last);
    const std::uintptr_t again = table.Add(&object);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, last);
    EXPECT_EQ(table.Get(last), nullptr);
    EXPECT_EQ(table.Get(again), &object);
}

}  // namespace
}  // namespace kxtest
