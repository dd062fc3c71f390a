#include "graphics/dc.h"
#include "graphics/vertical_shading.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using kxtest::Canvas;

namespace {

std::vector<COLORREF> Pixels(const Canvas& c)
{
    std::vector<COLORREF> out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.push_back(c.At(x, y));
    return out;
}

// Paints ShadeRectV with a forced method on a fresh grey canvas.
std::vector<COLORREF> ShadeWith(EShadeMethod method, const TRect& rect, const TRect& clip, int w = 20, int h = 30)
{
    SetShadeRectVMethod(method);
    Canvas c(w, h, RGB(1, 1, 1));
    TDC dc(c.dc());
    dc.ShadeRectV(TColor(250, 10, 0), TColor(0, 100, 200), rect, clip);
    return Pixels(c);
}

class Shading : public ::testing::Test {
protected:
    void TearDown() override { SetShadeRectVMethod(EShadeMethod::Measure); }
};

}  // namespace

TEST_F(Shading, BothMethodsPaintTheClippedPartWithTheSameGradient)
{
    // The two methods round differently (the DIB method's top row stops a step short of c1), but they
    // paint the same pixels, top to bottom from c1 toward c2, within one row's step of each other.
    const TRect rect(2, 3, 18, 27);
    const int step = 250 / rect.Height() + 1;  // the largest channel difference, 250, over the rows
    const TRect clips[] = {TRect(0, 0, 20, 30), TRect(5, 10, 12, 20), TRect(0, 26, 20, 30), TRect(0, 0, 20, 4)};
    for (const TRect& clip : clips) {
        const auto dib = ShadeWith(EShadeMethod::DibSection, rect, clip);
        const auto gradient = ShadeWith(EShadeMethod::GradientFill, rect, clip);
        const TRect painted = rect & clip;
        for (std::size_t i = 0; i < dib.size(); ++i) {
            const TPoint p(int(i % 20), int(i / 20));
            if (!painted.Contains(p)) {
                ASSERT_EQ(dib[i], RGB(1, 1, 1)) << p.x << "," << p.y;
                ASSERT_EQ(gradient[i], RGB(1, 1, 1)) << p.x << "," << p.y;
                continue;
            }
            for (const int shift : {0, 8, 16})
                ASSERT_LE(std::abs(int((dib[i] >> shift) & 0xFF) - int((gradient[i] >> shift) & 0xFF)), step)
                    << p.x << "," << p.y;
        }
    }
}

TEST_F(Shading, DibRowsStepFromTheBottomColourUpward)
{
    SetShadeRectVMethod(EShadeMethod::DibSection);
    // 100 rows from (0, 0, 0) to (200, 100, 50): each row upward takes (-2, -1, -0.5), truncated.
    Canvas tall(2, 100, RGB(1, 1, 1));
    TDC tdc(tall.dc());
    tdc.ShadeRectV(TColor(0, 0, 0), TColor(200, 100, 50), TRect(0, 0, 2, 100), TRect(0, 0, 2, 100));
    EXPECT_EQ(tall.At(0, 99), RGB(200, 100, 50));  // the bottom row is c2
    EXPECT_EQ(tall.At(1, 98), RGB(198, 99, 49));    // 49.5 truncated
    EXPECT_EQ(tall.At(0, 0), RGB(2, 1, 0));         // the top row, 99 steps up
    EXPECT_EQ(ShadeRowColor(RGB(0, 0, 0), RGB(200, 100, 50), 0, 100), RGB(2, 1, 0));

    Canvas c(10, 12, RGB(1, 1, 1));
    TDC dc(c.dc());
    const TRect rect(1, 1, 9, 11);
    dc.ShadeRectV(TColor(200, 0, 100), TColor(0, 200, 100), rect, TRect(0, 0, 10, 12));
    EXPECT_EQ(c.At(8, 10), RGB(0, 200, 100));  // the bottom row is c2
    EXPECT_EQ(c.At(1, 1), RGB(180, 20, 100));  // nine steps of (20, -20, 0) up
    EXPECT_EQ(c.At(0, 5), RGB(1, 1, 1));       // outside the rectangle
    EXPECT_EQ(c.At(9, 5), RGB(1, 1, 1));
    EXPECT_EQ(c.At(5, 11), RGB(1, 1, 1));
    // Every row is one colour, and the colours move monotonically toward c2.
    for (int y = 1; y < 11; ++y) {
        EXPECT_EQ(c.At(1, y), c.At(8, y));
        if (y > 1) {
            EXPECT_GE(GetGValue(c.At(1, y)), GetGValue(c.At(1, y - 1)));
        }
    }
    // A clip that shows only the middle rows paints them with the colours of their heights.
    Canvas part(10, 12, RGB(1, 1, 1));
    TDC pdc(part.dc());
    pdc.ShadeRectV(TColor(200, 0, 100), TColor(0, 200, 100), rect, TRect(0, 4, 10, 7));
    for (int y = 4; y < 7; ++y) EXPECT_EQ(part.At(3, y), c.At(3, y)) << y;
    EXPECT_EQ(part.At(3, 3), RGB(1, 1, 1));
    EXPECT_EQ(part.At(3, 7), RGB(1, 1, 1));
}

TEST_F(Shading, MissedClipPaintsNothingWhateverTheColours)
{
    struct Case {
        EShadeMethod method;
        TColor c1, c2;
        bool flat;
    };
    const Case cases[] = {
        {EShadeMethod::DibSection, TColor::LtRed, TColor::LtBlue, false},
        {EShadeMethod::GradientFill, TColor::LtRed, TColor::LtBlue, false},
        {EShadeMethod::Measure, TColor::LtRed, TColor::LtBlue, false},
        {EShadeMethod::DibSection, TColor::LtRed, TColor::LtRed, false},  // solid
        {EShadeMethod::DibSection, TColor::LtRed, TColor::LtBlue, true},  // flat
    };
    for (const Case& k : cases) {
        SetShadeRectVMethod(k.method);
        Canvas c(10, 10, RGB(1, 1, 1));
        TDC dc(c.dc());
        dc.ShadeRectV(k.c1, k.c2, TRect(0, 0, 5, 5), TRect(5, 5, 10, 10), k.flat);
        for (COLORREF p : Pixels(c)) ASSERT_EQ(p, RGB(1, 1, 1));
        EXPECT_EQ(GetShadeRectVMethod(), k.method);  // nothing measured either
    }
}

TEST_F(Shading, FlatAndSolidFillsStayInTheClip)
{
    SetShadeRectVMethod(EShadeMethod::DibSection);
    Canvas c(6, 6, RGB(1, 1, 1));
    TDC dc(c.dc());
    // Flat: a third of the way from the brighter colour (c2 here) toward the darker.
    dc.ShadeRectV(TColor(0, 0, 0), TColor(90, 150, 30), TRect(0, 0, 6, 6), TRect(0, 0, 3, 6), true);
    EXPECT_EQ(c.At(0, 0), RGB(60, 100, 20));
    EXPECT_EQ(c.At(3, 0), RGB(1, 1, 1));
    EXPECT_EQ(ShadeFlatColor(RGB(90, 150, 30), RGB(0, 0, 0)), RGB(60, 100, 20));
    dc.ShadeRectV(TColor::LtGreen, TColor::LtGreen, TRect(0, 0, 6, 6), TRect(3, 0, 6, 2));
    EXPECT_EQ(c.At(4, 1), RGB(0, 255, 0));
    EXPECT_EQ(c.At(4, 2), RGB(1, 1, 1));
}

TEST_F(Shading, FirstCallMeasuresWithBothMethodsAndLeavesTheGradientFillsPicture)
{
    const TRect rect(0, 0, 20, 30);
    const auto reference = ShadeWith(EShadeMethod::GradientFill, rect, rect);
    const auto measured = ShadeWith(EShadeMethod::Measure, rect, rect);
    EXPECT_EQ(measured, reference);  // the gradient fill painted last
    const EShadeMethod chosen = GetShadeRectVMethod();
    EXPECT_NE(chosen, EShadeMethod::Measure);
    if (chosen == EShadeMethod::GradientFill) {
        EXPECT_EQ(GetShadeDibSize(), TSize());  // released
    }
}

TEST_F(Shading, SharedDibIsBoundedAndTallRectanglesPaintInBands)
{
    SetShadeRectVMethod(EShadeMethod::GradientFill);  // starts without a DIB
    SetShadeRectVMethod(EShadeMethod::DibSection);
    const int height = ShadeDibMaxHeight * 2 + 37;
    Canvas c(3, height, RGB(1, 1, 1));
    TDC dc(c.dc());
    const TRect rect(0, 0, 3, height);
    dc.ShadeRectV(TColor(0, 0, 0), TColor(255, 255, 255), rect, rect);
    EXPECT_EQ(GetShadeDibSize(), TSize(3, ShadeDibMaxHeight));
    for (const int y : {0, 1, ShadeDibMaxHeight - 1, ShadeDibMaxHeight, height - 38, height - 37, height - 1})
        EXPECT_EQ(c.At(2, y), ShadeRowColor(RGB(0, 0, 0), RGB(255, 255, 255), y, height)) << y;
    // A huge request (a rectangle far larger than the visible part) only allocates the visible part.
    dc.ShadeRectV(TColor(0, 0, 0), TColor(255, 255, 255), TRect(-100000, -100000, 100000, 100000), TRect(0, 0, 3, 4));
    EXPECT_EQ(GetShadeDibSize(), TSize(3, ShadeDibMaxHeight));
}

TEST(DcAdditions, SolidThreeDAndGradientRectangles)
{
    Canvas c(6, 5);
    TDC dc(c.dc());
    dc.Draw3dRect(0, 0, 5, 4, TColor::LtRed, TColor::LtBlue);
    EXPECT_EQ(c.Map({{RGB(255, 255, 255), '.'}, {RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}}),
              (std::vector<std::string>{"rrrrb.", "r...b.", "r...b.", "bbbbb.", "......"}));

    dc.FillSolidRect(TRect(1, 1, 3, 3), TColor(5, 6, 7));
    EXPECT_EQ(c.At(2, 2), RGB(5, 6, 7));
    EXPECT_EQ(dc.GetBkColor(), TColor(5, 6, 7));
    dc.FillSolidRect(TRect(1, 1, 3, 3), TColor::None);  // "no colour" paints nothing
    dc.FillSolidRect(TRect(1, 1, 3, 3), TColor::Transparent);
    EXPECT_EQ(c.At(2, 2), RGB(5, 6, 7));

    Canvas g(8, 8);
    TDC gdc(g.dc());
    gdc.ShadeRect(TColor(0, 0, 0), TColor(255, 255, 255), TRect(0, 0, 8, 8), 0);
    EXPECT_EQ(g.At(0, 7), RGB(0, 0, 0));   // across: the first column is c1 on every row
    EXPECT_LT(GetRValue(g.At(3, 0)), GetRValue(g.At(4, 0)));
    EXPECT_EQ(g.At(4, 0), g.At(4, 7));
    gdc.ShadeRectTL(TColor(0, 0, 0), TColor(200, 200, 200), TRect(0, 0, 8, 8));
    EXPECT_LT(GetRValue(g.At(0, 0)), 40);  // c1 at the top-left corner
    EXPECT_GT(GetRValue(g.At(7, 0)), 160);  // c2 at the other three
    EXPECT_GT(GetRValue(g.At(0, 7)), 160);
    EXPECT_GT(GetRValue(g.At(7, 7)), 160);
    gdc.ShadeRect(TColor::LtCyan, TColor::LtCyan, TRect(0, 0, 8, 8), 1);
    EXPECT_EQ(g.At(7, 7), RGB(0, 255, 255));
}
