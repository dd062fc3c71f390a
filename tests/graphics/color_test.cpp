/*
 * These tests check how TColor packs its kinds of colour (system, palette, special and plain RGB),
 * its per-channel arithmetic and weighted averages, and the system-colour override table with its
 * limits on bad indices and self-reference. They also check the spectral colour scale in its
 * direct and palette-index forms, the swap of odd cursor ids to their colour twins, and the texts
 * of the GDI exception. The override table and the colour-cursor switch are global state, so the
 * tests that change them reset them afterwards.
 */
#include "graphics/color.h"
#include "graphics/cursor_id.h"
#include "graphics/gdi_exception.h"
#include "graphics/color_scale.h"

#include <gtest/gtest.h>

namespace {

class SystemColors : public ::testing::Test {
protected:
    // Resetting both before and after keeps an override set by one test from leaking into another
    // that reads system colours.
    void SetUp() override { ResetSystemColors(); }
    void TearDown() override { ResetSystemColors(); }
};

}  // namespace

TEST(Color, EncodingOfTheSpecialKinds)
{
    EXPECT_TRUE(TColor::Sys3dFace.IsSysColor());
    // The top byte 0x80 marks a system colour and the low bits hold the index, which is why
    // Flags() reads 0x80 and Index() reads COLOR_3DFACE.
    EXPECT_EQ(TColor::Sys3dFace.GetRawValue(), 0x8000000Fu);
    EXPECT_EQ(TColor::Sys3dFace.Index(), COLOR_3DFACE);
    EXPECT_EQ(TColor::Sys3dFace.Flags(), 0x80);
    EXPECT_FALSE(TColor::LtRed.IsSysColor());
    EXPECT_TRUE(TColor::None.IsSpecialColor());
    EXPECT_TRUE(TColor::Transparent.IsSpecialColor());
    EXPECT_FALSE(TColor::Black.IsSpecialColor());
    EXPECT_NE(TColor::None, TColor::Transparent);
    const TColor c(0x12, 0x34, 0x56);
    // COLORREF keeps red in the low byte, so red 0x12, green 0x34 and blue 0x56 read as 0x563412;
    // PalRelative adds the 0x02 top byte and PalIndex the 0x01 one.
    EXPECT_EQ(c.GetValue(), 0x563412u);
    EXPECT_EQ(c.PalRelative(), 0x02563412u);
    EXPECT_EQ(TColor::FromPalIndex(7).PalIndex(), 0x01000007u);
    EXPECT_EQ(TColor::FromPalIndex(0x12345).Index(), 0x2345);  // palette indices are 16 bits
    // Special values are handed on as they stand; inverting them keeps them special.
    EXPECT_EQ(TColor::None.GetValue(), TColor::NoneValue);
    EXPECT_EQ(TColor::Transparent.GetInverse(), TColor::Transparent);
}

TEST(Color, ChannelArithmetic)
{
    const TColor c(200, 100, 50);
    EXPECT_EQ(c.Red(), 200);
    EXPECT_EQ(c.Green(), 100);
    EXPECT_EQ(c.Blue(), 50);
    // Each channel is inverted as 255 minus itself: 255-200=55, 255-100=155, 255-50=205.
    EXPECT_EQ(c.GetInverse(), TColor(55, 155, 205));
    // Integer weights of 30, 59 and 11 per cent: (5900+6000+550)/100 = 12450/100 = 124 after
    // truncation.
    EXPECT_EQ(c.GetGreyValue(), (59 * 100 + 30 * 200 + 11 * 50) / 100);
    EXPECT_EQ(TColor::White.GetGreyValue(), 255);

    struct Case {
        double factor;
        TColor expected;
    };
    // At 2.0 red would be 400, so it is capped at 255, while green and blue double to 200 and 100.
    const Case cases[] = {
        {1.15, TColor(229, 114, 57)},  // 230 * 0.999..: truncated toward zero
        {2.0, TColor(255, 200, 100)},  // limited to 255
        {0.0, TColor(0, 0, 0)},
        {-1.0, TColor(0, 0, 0)},       // never below 0
    };
    for (const Case& k : cases) EXPECT_EQ(c.Enlight(k.factor), k.expected) << k.factor;
}

TEST(Color, ComputeAverage)
{
    struct Case {
        TColor c1;
        int w1;
        TColor c2;
        int w2;
        TColor expected;
    };
    const Case cases[] = {
        {TColor(0, 0, 0), 1, TColor(255, 255, 255), 1, TColor(127, 127, 127)},
        {TColor(100, 0, 30), 3, TColor(0, 100, 90), 1, TColor(75, 25, 45)},
        {TColor(10, 20, 30), 1, TColor(200, 200, 200), 0, TColor(10, 20, 30)},
        // Weights summing to zero have no meaning: the plain average, never a division by zero.
        {TColor(10, 20, 30), 0, TColor(30, 40, 50), 0, TColor(20, 30, 40)},
        {TColor(10, 20, 30), 5, TColor(30, 40, 50), -5, TColor(20, 30, 40)},
        // A weight pulling past an end is limited to the channel range.
        {TColor(255, 0, 0), 3, TColor(0, 255, 0), -1, TColor(255, 0, 0)},
    };
    // In the second case each channel is (c1*3 + c2*1)/4, so red is (300+0)/4=75 and blue is
    // (90+90)/4=45. In the last case red is (765-0)/2=382, limited to 255, and green is (0-255)/2,
    // limited to 0.
    for (const Case& k : cases)
        EXPECT_EQ(TColor::ComputeAverage(k.c1, k.w1, k.c2, k.w2), k.expected) << k.w1 << "," << k.w2;
}

TEST_F(SystemColors, OverridesWinOverTheSystemUntilReset)
{
    // The value the window system reports, taken before any override, so it can be compared after
    // the override and after the reset.
    const COLORREF system = GetSysColor(COLOR_3DFACE);
    EXPECT_FALSE(UseAltSystemColors());
    EXPECT_EQ(GetSystemColor(COLOR_3DFACE), system);
    EXPECT_EQ(TColor::Sys3dFace.GetValue(), system);

    // A valid index is accepted, and any accepted override switches UseAltSystemColors on.
    EXPECT_TRUE(SetSystemColor(COLOR_3DFACE, TColor(1, 2, 3)));
    EXPECT_TRUE(UseAltSystemColors());
    EXPECT_EQ(GetSystemColor(COLOR_3DFACE), RGB(1, 2, 3));
    EXPECT_EQ(TColor::Sys3dFace.GetValue(), RGB(1, 2, 3));
    EXPECT_EQ(TColor::Sys3dFace.Red(), 1);
    // Passing true skips the override table and reads GetSysColor directly.
    EXPECT_EQ(TColor::Sys3dFace.GetValue(true), system);  // the flag asks the window system
    EXPECT_EQ(GetSystemColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));  // other entries untouched

    ResetSystemColors();
    EXPECT_FALSE(UseAltSystemColors());
    EXPECT_EQ(GetSystemColor(COLOR_3DFACE), system);
}

TEST_F(SystemColors, BadIndicesAndLoopsAreHarmless)
{
    // Accepted indices run from 0 to SystemColorCount-1; both rejected calls leave the table
    // unused.
    EXPECT_FALSE(SetSystemColor(-1, TColor::Black));
    EXPECT_FALSE(SetSystemColor(SystemColorCount, TColor::Black));
    EXPECT_FALSE(UseAltSystemColors());
    // An index the table cannot hold is answered by the window system instead.
    EXPECT_EQ(GetSystemColor(COLOR_MENUBAR), GetSysColor(COLOR_MENUBAR));  // 30: outside the table

    // An override naming a system colour (itself, even) resolves through the window system, not in a loop.
    ASSERT_TRUE(SetSystemColor(COLOR_3DFACE, TColor::Sys3dFace));
    EXPECT_EQ(TColor::Sys3dFace.GetValue(), GetSysColor(COLOR_3DFACE));
    // Only one level is followed: 3DFACE points at SysWindow, and although COLOR_WINDOW is
    // overridden with (9,9,9), the result is still the window system's COLOR_WINDOW.
    ASSERT_TRUE(SetSystemColor(COLOR_3DFACE, TColor::SysWindow));
    ASSERT_TRUE(SetSystemColor(COLOR_WINDOW, TColor(9, 9, 9)));
    EXPECT_EQ(TColor::Sys3dFace.GetValue(), GetSysColor(COLOR_WINDOW));
}

TEST(SpectralColor, FollowsTheChannelCurves)
{
    struct Case {
        int v;
        TColor expected;
    };
    // The 300 case works out to 255 - 637500/10000 = 255 - 63 = 192 for red, halfway between
    // yellow and green.
    const Case cases[] = {
        {0, TColor(255, 0, 0)},      // red
        {200, TColor(255, 255, 0)},  // yellow
        {400, TColor(0, 255, 0)},    // green
        {800, TColor(0, 0, 255)},    // blue
        {300, TColor(255 - 50 * 50 * 255 / 10000, 255, 0)},
        {1199, TColor(255, 0, 6)},   // just before the period ends
        {1200, TColor(255, 0, 0)},   // the scale repeats
        {-2, TColor(255, 0, 6)},     // the curves read at negative x
    };
    for (const Case& k : cases) EXPECT_EQ(GetSpectralColor(k.v, 32), k.expected) << k.v;
    // Called with one argument, GetSpectralColor gives the same result as with 32.
    EXPECT_EQ(GetSpectralColor(400), GetSpectralColor(400, 32));
}

TEST(SpectralColor, PaletteDisplaysGetIndexReferences)
{
    // With 8 or 4 as the second argument the result is a palette index reference: top byte 0x01
    // and the index in the low 16 bits. A negative index such as -61 wraps to a 16-bit value
    // through the mask.
    EXPECT_EQ(GetSpectralColor(0, 8).GetRawValue(), 0x01000000u + 10);
    EXPECT_EQ(GetSpectralColor(1000, 8).GetRawValue(), 0x01000000u + 81);
    EXPECT_EQ(GetSpectralColor(-1000, 4).GetRawValue(), 0x01000000u + ((-71 + 10) & 0xFFFF));
    // Large values neither overflow nor leave the 16 index bits.
    EXPECT_EQ(GetSpectralColor(2000000000, 8).GetRawValue() & 0xFF000000u, 0x01000000u);
}

TEST(CursorId, OddResourceCursorsHaveColourTwins)
{
    struct Case {
        int id;
        int off;
        int on;
    };
    // With colour cursors on, odd ids such as 101 and 31999 step up by one, while even ids, 32001,
    // zero and negative ids stay as they are. With colour cursors off, every id passes unchanged.
    const Case cases[] = {{101, 101, 102}, {102, 102, 102}, {31999, 31999, 32000}, {32001, 32001, 32001},
                          {32000, 32000, 32000}, {0, 0, 0}, {-3, -3, -3}};
    for (const Case& k : cases) {
        SetUseColorCursors(false);
        EXPECT_EQ(GetCursorId(k.id), k.off) << k.id;
        SetUseColorCursors(true);
        EXPECT_EQ(GetCursorId(k.id), k.on) << k.id;
    }
    // The switch is global, so the default is restored for later tests.
    SetUseColorCursors(false);
}

TEST(GdiException, TextsNameTheHandle)
{
    const TXGdi e(TXGdi::DeleteFailure, reinterpret_cast<void*>(0xBEEF));
    // The handle appears in the text in upper-case hexadecimal, and GetResId returns the
    // identifier the exception was built with.
    EXPECT_STREQ(e.GetMessage().c_str(), "Internal error: GDI object BEEF delete failure");
    EXPECT_EQ(e.GetResId(), unsigned(TXGdi::DeleteFailure));
    EXPECT_STREQ(TXGdi(TXGdi::CreationFailure).what(), "Internal error: GDI creation failure");
    // An unknown identifier reports the general failure instead of reading past the table.
    EXPECT_STREQ(TXGdi(12345).GetMessage().c_str(), "Internal error: GDI failure");
    // A null handle is printed as 0 rather than being left out.
    EXPECT_STREQ(TXGdi(TXGdi::InvalidDib, nullptr).GetMessage().c_str(), "Internal error: Invalid DIB handle 0");
    // Clone yields a separate exception object whose Throw raises it again as a TXGdi.
    const auto copy = e.Clone();
    EXPECT_THROW(copy->Throw(), TXGdi);
}
