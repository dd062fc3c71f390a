/*
 * Checks TRect's intersection, union and containment, and TSystem's screen handling. The monitor
 * list is set through kxp::SetMonitors and read back through GetScreens, GetVirtualScreenRect and
 * MakeVisible. That list is shared process state, so the fixture restores a single 1280x1024
 * monitor after each test.
 */
#include "base/geometry.h"
#include "base/system.h"
#include "platform/windows/window_manager.h"

#include <gtest/gtest.h>

TEST(TRect, IntersectionAndUnionTreatEmptyRectanglesAsNothing)
{
    struct Case {
        TRect a, b, intersection, unionRect;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},      // touching edges share no pixel
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {}, {0, 0, 10, 10}},        // empty operand adds nothing
        {{5, 5, 0, 0}, {1, 1, 2, 2}, {}, {1, 1, 2, 2}},            // inverted counts as empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
        // Touches must agree with the intersection: two rectangles touch exactly when they share
        // at least one pixel.
        EXPECT_EQ(c.a.Touches(c.b), !c.intersection.IsEmpty());
    }
}

TEST(TRect, ContainmentIsExclusiveAtRightAndBottom)
{
    const TRect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(TPoint(9, 4)));
    EXPECT_FALSE(r.Contains(TPoint(10, 4)));
    EXPECT_FALSE(r.Contains(TPoint(9, 5)));
    EXPECT_TRUE(r.Contains(TRect(0, 0, 10, 5)));
    // A zero-size rectangle is empty, so it counts as not contained even though its corner lies
    // inside.
    EXPECT_FALSE(r.Contains(TRect(2, 2, 2, 2)));
    // The point and size form adds the size to the corner: 2 + 4 = 6 and 3 + 5 = 8.
    EXPECT_EQ(TRect(TPoint(2, 3), TSize(4, 5)), TRect(2, 3, 6, 8));
    // The left and top move out by the amounts given, and the right and bottom move out by the
    // same amounts.
    EXPECT_EQ(r.InflatedBy(1, 2), TRect(-1, -2, 11, 7));
}

class MakeVisibleTest : public ::testing::Test {
protected:
    void TearDown() override { kxp::SetMonitors({RECT{0, 0, 1280, 1024}}); }
};

TEST_F(MakeVisibleTest, MovesRectanglesOntoTheBestScreenWithTheirMargin)
{
    kxp::SetMonitors({RECT{0, 0, 1280, 1024}, RECT{1280, 0, 2560, 1024}});
    EXPECT_EQ(TSystem::GetVirtualScreenRect(), TRect(0, 0, 2560, 1024));
    struct Case {
        TRect in;
        int margin;
        TRect out;
    };
    // A rectangle that is partly off a screen is moved to the screen it overlaps most and is kept
    // the margin away from that screen's edges. At 2600 the right edge goes to 2560 - 20 = 2540,
    // so the left becomes 2520. From 1270 to 1300 it overlaps the first screen by 10 and the
    // second by 20, so it moves onto the second. The 3000-wide rectangle overlaps the second
    // screen by 1280 and the first by 1180, so its left edge moves to 1280.
    const Case cases[] = {
        {{100, 100, 120, 120}, 20, {100, 100, 120, 120}},      // already inside
        {{-50, -50, -30, -30}, 20, {20, 20, 40, 40}},          // off the top-left
        {{2600, 500, 2620, 520}, 20, {2520, 500, 2540, 520}},  // right of the second screen
        {{1270, 10, 1300, 40}, 0, {1280, 10, 1310, 40}},       // overlaps the second screen more
        {{100, 0, 3100, 50}, 0, {1280, 0, 4280, 50}},          // wider than any screen: left edge kept inside
    };
    for (const Case& c : cases) {
        TRect r = c.in;
        const bool moved = TSystem::MakeVisible(r, c.margin);
        EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top;
        // MakeVisible reports true exactly when it changed the rectangle.
        EXPECT_EQ(moved, !(c.in == c.out));
    }
}

TEST_F(MakeVisibleTest, FollowsThePlatformsMonitorsAsTheyChange)
{
    kxp::SetMonitors({RECT{0, 0, 800, 600}, RECT{800, 0, 1824, 768}});
    EXPECT_EQ(TSystem::GetScreens(), (std::vector<TRect>{TRect(0, 0, 800, 600), TRect(800, 0, 1824, 768)}));
    TRect onSecond(1700, 700, 1750, 750);
    // The rectangle lies wholly inside the second monitor, from 800 to 1824 across and 0 to 768
    // down, so it stays where it is.
    EXPECT_FALSE(TSystem::MakeVisible(onSecond));

    // The second monitor goes away: the pop-up comes back onto the one that is left.
    kxp::SetMonitors({RECT{0, 0, 800, 600}});
    EXPECT_EQ(TSystem::GetVirtualScreenRect(), TRect(0, 0, 800, 600));
    EXPECT_TRUE(TSystem::MakeVisible(onSecond));
    // With the default margin the rectangle ends flush with the remaining screen's bottom-right
    // corner and keeps its 50x50 size.
    EXPECT_EQ(onSecond, TRect(750, 550, 800, 600));
}
