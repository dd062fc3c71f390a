/*
 * Draws lines, polylines, styled and wide pens, rectangles, ellipses, polygons and round
 * rectangles on small kxtest::Canvas surfaces and compares the pixels with expected maps. The maps
 * fix the pixel rules: a line leaves out its end point, a shape drawn without a pen loses its
 * right and bottom edge, and an ellipse covers the same pixels as the elliptic region of its box.
 * The last test checks that coordinates near 2^30 cost only as much work as the surface they are
 * clipped to.
 */
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

TEST(GdiLines, LinesExcludeTheirEndPoint)
{
    struct Case {
        POINT from, to;
        Rows expected;
    };
    // For (0, 0) to (4, 2) the line steps two pixels per row, (0,0), (1,0), (2,1), (3,1), and
    // stops before (4, 2). The zero-length case draws nothing, yet LineTo must still succeed.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {"####.", ".....", ".....", ".....", "....."}},
        {{4, 4}, {4, 0}, {".....", "....#", "....#", "....#", "....#"}},
        {{0, 0}, {4, 4}, {"#....", ".#...", "..#..", "...#.", "....."}},
        {{4, 0}, {0, 4}, {"....#", "...#.", "..#..", ".#...", "....."}},
        {{0, 0}, {4, 2}, {"##...", "..##.", ".....", ".....", "....."}},
        {{2, 2}, {2, 2}, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        Canvas canvas(5, 5);
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        EXPECT_EQ(canvas.Map(), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        POINT p{};
        GetCurrentPositionEx(canvas.dc(), &p);
        // LineTo moves the current position to the end point even though that pixel is not drawn.
        EXPECT_EQ(p.x, c.to.x);
        EXPECT_EQ(p.y, c.to.y);
    }
}

TEST(GdiLines, XorPolylineTouchesEachJointOnce)
{
    Canvas c(5, 4);
    SetROP2(c.dc(), R2_XORPEN);
    SelectObject(c.dc(), GetStockObject(WHITE_PEN));
    const POINT path[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    // Each segment leaves out its end point, so each corner is drawn by exactly one segment. The
    // closing segment stops short of (0, 0), which the first segment drew. A pixel xor-ed twice
    // would show up as a white gap.
    Polyline(c.dc(), path, 5);
    EXPECT_EQ(c.Map(), (Rows{"#####", "#...#", "#...#", "#####"}));
    // A second identical pass flips each touched pixel back, leaving the canvas as it began.
    Polyline(c.dc(), path, 5);
    EXPECT_EQ(c.Map(), (Rows{".....", ".....", ".....", "....."}));
}

TEST(GdiLines, StyledAndNullPens)
{
    Canvas c(12, 2);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(c.dc(), dot);
    // In opaque mode the gaps in the dot pattern are painted with the background colour, red here.
    // After the switch to transparent mode the gaps on row 1 stay white.
    SetBkColor(c.dc(), RGB(255, 0, 0));
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 12, 0);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 12, 1);
    const std::map<COLORREF, char> legend{{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}};
    // Both rows show the same three-on, three-off pattern, so the mode changes only the gaps.
    EXPECT_EQ(c.Map(legend), (Rows{"###rrr###rrr", "###...###..."}));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    c.Clear(RGB(255, 255, 255));
    // With the null pen, a line from the current position (12, 1) to (0, 0) must leave row 1
    // untouched.
    LineTo(c.dc(), 0, 0);
    EXPECT_EQ(c.Map()[1], "............");
    // The stock pen goes in first because a selected pen cannot be deleted.
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

TEST(GdiLines, WidePensAreRoundAndPaintedOnce)
{
    Canvas c(9, 7);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    SelectObject(c.dc(), wide);
    c.Clear(RGB(0, 0, 0));
    SetROP2(c.dc(), R2_XORPEN);
    const POINT path[] = {{2, 3}, {6, 3}, {6, 4}};
    // Stamps of the 3-wide pen along (2, 3) to (6, 3) cover x 1..7 and y 2..4. The short second
    // segment adds nothing new.
    Polyline(c.dc(), path, 3);
    // Overlapping stamps are xor-ed once: no holes where they overlap. The last segment ends before its
    // end point, so it only stamps (6, 3) again.
    EXPECT_EQ(c.Map({{RGB(0, 0, 0), '.'}, {RGB(255, 255, 255), '#'}}),
              (Rows{".........", ".........", ".#######.", ".#######.", ".#######.", ".........", "........."}));
    SelectObject(c.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

TEST(GdiShapes, RectangleOutlineAndInterior)
{
    Canvas c(7, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(c.dc(), red);
    EXPECT_TRUE(Rectangle(c.dc(), 1, 0, 6, 4));
    const std::map<COLORREF, char> legend{{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}};
    // Right and bottom are exclusive, so the outline runs on columns 1 and 5 and rows 0 and 3, and
    // the brush fills the 3 x 2 inside.
    EXPECT_EQ(c.Map(legend), (Rows{".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
    // Without a pen the fill stops one pixel short on the right and bottom.
    c.Clear(RGB(255, 255, 255));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 1, 0, 6, 4);
    EXPECT_EQ(c.Map(legend), (Rows{".rrrr..", ".rrrr..", ".rrrr..", ".......", "......."}));
    // The red brush must be deselected before DeleteObject can succeed.
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiShapes, EllipseIsSymmetricAndInsideItsBox)
{
    Canvas c(11, 9);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // The box 1..10 x 1..8, right and bottom exclusive, has its centre pixel at (5, 4). So the map
    // must be symmetric about that point: (x, y) matches (10 - x, 8 - y).
    Ellipse(c.dc(), 1, 1, 10, 8);
    const Rows map = c.Map();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool painted = map[std::size_t(y)][std::size_t(x)] == '#';
            EXPECT_EQ(painted, map[std::size_t(8 - y)][std::size_t(10 - x)] == '#') << x << "," << y;
            if (x == 0 || x == 10 || y == 0 || y == 8) {
                EXPECT_FALSE(painted) << x << "," << y;
            }
        }
    // The middle row spans the full width x 1..9, while the box corner (1, 1) lies outside the
    // curve.
    EXPECT_EQ(map[4], ".#########.");
    EXPECT_EQ(map[1][5], '#');
    EXPECT_EQ(map[1][1], '.');
}

TEST(GdiShapes, PolygonFillModes)
{
    const POINT star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(21, 21);
        SelectObject(c.dc(), GetStockObject(NULL_PEN));
        SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(c.dc(), mode);
        EXPECT_TRUE(Polygon(c.dc(), star, 5));
        // (10, 11) lies in the inner pentagon, which the edges wind round twice, so only WINDING
        // fills it. (10, 3) is in the top point and is filled in both modes.
        EXPECT_EQ(c.At(10, 11) == RGB(0, 0, 0), mode == WINDING);
        EXPECT_EQ(c.At(10, 3), RGB(0, 0, 0));
    }
    Canvas c(2, 2);
    // A single point is not a polygon, so Polygon fails.
    EXPECT_FALSE(Polygon(c.dc(), star, 1));
}

TEST(GdiShapes, RoundRectCornersAreCut)
{
    Canvas c(10, 8);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // The 6 x 6 corner ellipses take away the corner pixels but leave the edge midpoints.
    RoundRect(c.dc(), 0, 0, 10, 8, 6, 6);
    EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(c.At(9, 7), RGB(255, 255, 255));
    EXPECT_EQ(c.At(5, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.At(0, 4), RGB(0, 0, 0));
    EXPECT_EQ(c.At(9, 4), RGB(0, 0, 0));
}

TEST(GdiShapes, EllipseMatchesItsRegion)
{
    // The outline and fill of an ellipse cover exactly the pixels of the elliptic region of the same box.
    for (const RECT box : {RECT{1, 1, 12, 8}, RECT{0, 0, 7, 7}, RECT{2, 0, 4, 9}}) {
        Canvas drawn(13, 9);
        SelectObject(drawn.dc(), GetStockObject(BLACK_BRUSH));
        Ellipse(drawn.dc(), box.left, box.top, box.right, box.bottom);
        Canvas filled(13, 9);
        HRGN region = CreateEllipticRgnIndirect(&box);
        FillRgn(filled.dc(), region, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(drawn.Map(), filled.Map());
        DeleteObject(region);
    }
    HRGN round = CreateRoundRectRgn(0, 0, 10, 8, 6, 6);
    // The region form of the round rectangle has the same cut corner and kept edge points as the
    // drawing above.
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 5, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 4));
    DeleteObject(round);
}

TEST(GdiShapes, HugeCoordinatesCostNoMoreThanTheSurface)
{
    // Shapes, gradients and stretches far larger than the surface draw only what the surface shows
    // (these would take minutes and gigabytes if the whole shape were built).
    Canvas c(8, 8);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    // 2^30 keeps -Big..Big, and the stretch size 2 * (Big - 1), within a 32-bit int.
    constexpr int Big = 1 << 30;
    EXPECT_TRUE(Ellipse(c.dc(), -Big, -Big, Big, Big));
    EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
    const POINT triangle[] = {{-Big, -Big}, {Big, -Big}, {0, Big}};
    c.Clear(RGB(255, 255, 255));
    EXPECT_TRUE(Polygon(c.dc(), triangle, 3));
    EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
    // Red runs from 0 at x = -Big to the 16-bit value 0xFF00 at x = Big. Pixel 0 is halfway, which
    // is 0x7F in 8 bits.
    TRIVERTEX v[2] = {{-Big, 0, 0, 0, 0, 0}, {Big, 8, 0xFF00, 0xFF00, 0xFF00, 0}};
    GRADIENT_RECT r{0, 1};
    EXPECT_TRUE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(GetRValue(c.At(0, 0)), 0x7F);  // the middle of the gradient
    Canvas src(2, 2, RGB(0, 0, 255));
    // The destination runs from -Big to Big - 2 on both axes, so it covers the whole 8 x 8 canvas.
    EXPECT_TRUE(StretchBlt(c.dc(), -Big, -Big, 2 * (Big - 1), 2 * (Big - 1), src.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(c.At(7, 7), RGB(0, 0, 255));
    // 32768 x 32768 is 2^30 pixels, which is 4 GiB at 32 bits per pixel.
    EXPECT_EQ(CreateBitmap(1 << 15, 1 << 15, 1, 32, nullptr), nullptr);  // more pixels than a bitmap may have
}
