/*
 * Checks that the colour and LPARAM packing helpers return each part in place, with -5 keeping its
 * sign through a WORD.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

TEST(Win32Types, PackingHelpersKeepSignAndByteOrder)
{
    EXPECT_EQ(GetRValue(RGB(10, 20, 30)), 10);
    EXPECT_EQ(GetBValue(RGB(10, 20, 30)), 30);
    const LPARAM lp = MAKELPARAM(WORD(-5), 7);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 7);
}
