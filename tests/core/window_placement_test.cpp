/*
 * Checks that TWindowPlacement writes itself under a named, numbered node of a tagged stream and
 * reads the same fields back. Writing and reading leave the stream at the level where they began.
 * A missing node makes the read fail, and missing tags either reset a field to a default or keep
 * the value it had.
 */
#include "core/window_placement.h"

#include "base/geometry.h"

#include <gtest/gtest.h>

namespace {

TWindowPlacement Sample()
{
    TWindowPlacement p;
    p.flags = WPF_RESTORETOMAXIMIZED;
    p.showCmd = SW_SHOWMAXIMIZED;
    p.ptMinPosition = {-32000, -32000};
    p.ptMaxPosition = {-4, -4};
    p.rcNormalPosition = {10, 20, 650, 500};
    return p;
}

bool Same(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b)
{
    return a.length == b.length && a.flags == b.flags && a.showCmd == b.showCmd &&
           TPoint(a.ptMinPosition) == TPoint(b.ptMinPosition) && TPoint(a.ptMaxPosition) == TPoint(b.ptMaxPosition) &&
           TRect(a.rcNormalPosition) == TRect(b.rcNormalPosition);
}

}  // namespace

TEST(TWindowPlacement, RoundTripsUnderItsNodeAndLeavesTheStreamWhereItWas)
{
    // The constructor fills length with the size of the platform structure: three UINTs (12
    // bytes), two POINTs (16) and a RECT (16) make 44.
    EXPECT_EQ(TWindowPlacement().length, 44u);
    TTaggedOutputStream out("Layout");
    Sample().WriteState(out, 1, "Frame", 2);
    out.SetValue("after", 7);  // still at the top: the placement did not move the stream

    TTaggedInputStream in(out);
    TWindowPlacement back;
    ASSERT_TRUE(back.RestoreState(in, 1, "Frame", 2));
    EXPECT_TRUE(Same(back, Sample()));
    EXPECT_EQ(in.GetValue("after", 0), 7);

    TWindowPlacement untouched = Sample();
    // Only index 2 was written under "Frame", so index 3 finds nothing, and the failed read leaves
    // every field as it was.
    EXPECT_FALSE(untouched.RestoreState(in, 1, "Frame", 3));  // no such node
    EXPECT_TRUE(Same(untouched, Sample()));
}

TEST(TWindowPlacement, MissingTagsGiveDefaultsOrKeepTheFields)
{
    TTaggedOutputStream out;
    out.MoveDown("Tool", 0);
    out.SetValue("rc", TRect(1, 2, 3, 4));
    out.MoveUp();
    TTaggedInputStream in(out);

    TWindowPlacement p = Sample();
    ASSERT_TRUE(p.RestoreState(in, 1, "Tool"));
    EXPECT_EQ(p.flags, 0u);
    EXPECT_EQ(p.showCmd, UINT(SW_SHOW));  // no "sho": shown normally
    EXPECT_EQ(TPoint(p.ptMaxPosition), TPoint(-4, -4));  // no "max": kept
    EXPECT_EQ(TRect(p.rcNormalPosition), TRect(1, 2, 3, 4));
}
