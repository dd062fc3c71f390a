#include "graphics/background_bitmap.h"
#include "graphics/inclusive_dc.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kxtest::Canvas;
using Picture = std::vector<std::string>;

namespace {

// A white canvas with a black 1-pixel pen selected through a TDC and a DC on it.
struct Drawing {
    Canvas canvas;
    TDC tdc;
    TPen pen{TColor::Black};
    DC dc;
    Drawing(int w, int h) : canvas(w, h), tdc(canvas.dc()), dc(tdc) { tdc.SelectObject(pen); }
};

}  // namespace

TEST(InclusiveDC, RectangleConversions)
{
    EXPECT_EQ(DC::KxToWindows(TRect(1, 2, 3, 4)), TRect(1, 2, 4, 5));
    EXPECT_EQ(DC::WindowsToKx(TRect(1, 2, 4, 5)), TRect(1, 2, 3, 4));
}

TEST(InclusiveDC, LinesIncludeBothEnds)
{
    struct Case {
        int x1, y1, x2, y2;
        Picture expected;
    };
    const Case cases[] = {
        {4, 1, 2, 1, {"......", "..###.", "......"}},  // leftward: the end point is drawn
        {1, 1, 4, 1, {"......", ".####.", "......"}},
        {4, 0, 4, 2, {"....#.", "....#.", "....#."}},
        {4, 2, 4, 0, {"....#.", "....#.", "....#."}},
        {2, 1, 2, 1, {"......", "..#...", "......"}},  // a line to its own start is one point
        {0, 0, 2, 2, {"#.....", ".#....", "..#..."}},
    };
    for (const Case& k : cases) {
        Drawing d(6, 3);
        d.dc.DrawLine(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(d.canvas.Map(), k.expected) << k.x1 << "," << k.y1 << " to " << k.x2 << "," << k.y2;
    }
}

TEST(InclusiveDC, LeftwardLineReachesItsEndPoint)
{
    // DrawLine(10, 10, 5, 10): the system line runs to x = 4 exclusive, so x = 5 is drawn and x = 4 is not.
    Drawing d(16, 12);
    d.dc.DrawLine(10, 10, 5, 10);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(d.canvas.At(x, 10), x >= 5 && x <= 10 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x;
}

TEST(InclusiveDC, FramesStayInsideTheirRectangle)
{
    struct Case {
        TRect r;
        Picture expected;
    };
    const Case cases[] = {
        {TRect(1, 1, 4, 3), {"......", ".####.", ".#..#.", ".####.", "......"}},
        {TRect(1, 1, 2, 3), {"......", ".##...", ".##...", ".##...", "......"}},  // two wide
        {TRect(1, 1, 1, 3), {"......", ".#....", ".#....", ".#....", "......"}},  // one wide
        {TRect(1, 2, 4, 2), {"......", "......", ".####.", "......", "......"}},  // one high
        {TRect(3, 3, 1, 1), {"......", "......", "......", "......", "......"}},  // inverted: nothing
    };
    for (const Case& k : cases) {
        Drawing d(6, 5);
        d.dc.DrawFrame(k.r);
        EXPECT_EQ(d.canvas.Map(), k.expected) << k.r.left << "," << k.r.top << "," << k.r.right << "," << k.r.bottom;
    }
    Drawing w(6, 5);
    w.dc.DrawWFrame(1, 1, 4, 3);
    EXPECT_EQ(w.canvas.Map(), cases[0].expected);
}

TEST(InclusiveDC, FrameFlagsNestInward)
{
    ResetSystemColors();
    SetSystemColor(COLOR_BTNSHADOW, TColor(128, 128, 128));
    SetSystemColor(COLOR_BTNHIGHLIGHT, TColor(255, 255, 255));
    Drawing d(7, 7);
    d.canvas.Clear(RGB(0, 0, 255));
    TRect r(0, 0, 6, 6);
    d.dc.DrawFrame(r, DC::FramePen | DC::FrameSunken | DC::FrameRaised);
    EXPECT_EQ(r, TRect(3, 3, 3, 3));
    // Ring 1 the pen frame; ring 2 sunken (shadow top and left, highlight right and bottom with the shared
    // corners); ring 3 raised; the centre untouched.
    EXPECT_EQ(d.canvas.Map({{RGB(0, 0, 0), '#'}, {RGB(128, 128, 128), 's'}, {RGB(255, 255, 255), 'h'},
                            {RGB(0, 0, 255), 'B'}}),
              (Picture{
                  "#######",
                  "#ssssh#",
                  "#shhsh#",
                  "#shBsh#",
                  "#ssssh#",
                  "#hhhhh#",
                  "#######",
              }));
    ResetSystemColors();
}

TEST(InclusiveDC, RectHoleFillsFourBands)
{
    Drawing d(8, 7);
    const TBrush brush(TColor::Black);
    d.dc.DrawRectHole(TRect(1, 1, 6, 5), TRect(3, 2, 4, 3), brush);
    EXPECT_EQ(d.canvas.Map(), (Picture{
                                  "........",
                                  ".######.",
                                  ".##..##.",
                                  ".##..##.",
                                  ".######.",
                                  ".######.",
                                  "........",
                              }));
    // A hole reaching past the outer rectangle is limited to it; one that misses it fills everything.
    Drawing past(6, 4);
    past.dc.DrawRectHole(TRect(0, 0, 4, 2), TRect(2, -5, 9, 0), brush);
    EXPECT_EQ(past.canvas.Map(), (Picture{"##....", "#####.", "#####.", "......"}));
    Drawing miss(6, 4);
    miss.dc.DrawRectHole(TRect(0, 0, 2, 1), TRect(4, 3, 5, 3), brush);
    EXPECT_EQ(miss.canvas.Map(), (Picture{"###...", "###...", "......", "......"}));
}

TEST(InclusiveDC, DrawRectLetsTheBackgroundSlotPaintFirst)
{
    ClearBackgroundBitmaps();
    ResetSystemColors();
    SetSystemColor(COLOR_3DSHADOW, TColor(128, 128, 128));
    SetSystemColor(COLOR_3DFACE, TColor(192, 192, 192));
    const TBrush brush(TColor::LtRed);
    // Slot 0 without bitmap: the shadow fill, then the brush over it.
    Drawing d(4, 2);
    d.dc.DrawRect(TRect(0, 0, 1, 0), brush, 0);
    EXPECT_EQ(d.canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.canvas.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.canvas.At(2, 0), RGB(255, 255, 255));
    // Without a brush what the slot painted stays: shadow for slot 0, face for the others.
    d.dc.DrawWRect(0, 1, 2, 1, nullptr, 0);
    d.dc.DrawWRect(2, 1, 2, 1, nullptr, 3);
    EXPECT_EQ(d.canvas.At(1, 1), RGB(128, 128, 128));
    EXPECT_EQ(d.canvas.At(3, 1), RGB(192, 192, 192));
    ResetSystemColors();
}

TEST(InclusiveDC, DrawBitmapCopiesOneCell)
{
    TDib strip(6, 2, 32);
    {
        TDibDC s(strip);
        const TColor colors[3] = {TColor::LtRed, TColor::LtGreen, TColor::LtBlue};
        for (int i = 0; i < 3; ++i) {
            const TBrush b(colors[i]);
            s.FillRect(TRect(i * 2, 0, i * 2 + 2, 2), b);
        }
    }
    Drawing d(4, 3);
    EXPECT_TRUE(d.dc.DrawBitmap(strip, 1, 1, 3, 2));
    EXPECT_EQ(d.canvas.Map({{RGB(255, 255, 255), '.'}, {RGB(0, 0, 255), 'b'}}),
              (Picture{"....", ".bb.", ".bb."}));
    EXPECT_FALSE(d.dc.DrawBitmap(strip, 0, 0, 3, 3));  // no such cell
    EXPECT_FALSE(d.dc.DrawBitmap(strip, 0, 0, 0, 0));  // no cells at all
}
