#include "graphics/dc.h"
#include "graphics/transparent_copy.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <vector>

using kxtest::Canvas;

namespace {

// A source with a magenta background, a red square and a blue bar; a striped destination.
void PaintSource(Canvas& s)
{
    TDC dc(s.dc());
    dc.FillSolidRect(TRect(0, 0, s.width(), s.height()), TColor::LtMagenta);
    dc.FillSolidRect(TRect(1, 1, 4, 4), TColor::LtRed);
    dc.FillSolidRect(TRect(5, 0, 6, 6), TColor::LtBlue);
}

std::vector<COLORREF> CopyWith(ETransparentBltMethod method, const TRect& dst, const TRect& src)
{
    SetTransparentBltMethod(method);
    Canvas source(8, 6);
    PaintSource(source);
    Canvas target(16, 12);
    TDC dc(target.dc());
    for (int y = 0; y < 12; ++y) dc.FillSolidRect(TRect(0, y, 16, y + 1), y % 2 ? TColor::LtGreen : TColor::White);
    TDC from(source.dc());
    EXPECT_TRUE(dc.TransparentBlt(dst, from, src, TColor::LtMagenta));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(target.At(x, y));
    return pixels;
}

}  // namespace

TEST(TransparentCopy, BothMethodsGiveTheSamePixels)
{
    struct Case {
        TRect dst, src;
    };
    const Case cases[] = {
        {TRect(2, 3, 10, 9), TRect(0, 0, 8, 6)},   // same size
        {TRect(0, 0, 16, 12), TRect(0, 0, 8, 6)},  // stretched twice
        {TRect(5, 5, 8, 8), TRect(1, 1, 4, 4)},    // a part
    };
    for (const Case& k : cases) {
        const auto system = CopyWith(ETransparentBltMethod::System, k.dst, k.src);
        const auto masks = CopyWith(ETransparentBltMethod::Masks, k.dst, k.src);
        EXPECT_EQ(system, masks) << k.dst.left << "," << k.dst.top;
    }
    SetTransparentBltMethod(ETransparentBltMethod::System);
}

TEST(TransparentCopy, TransparentPixelsKeepTheDestination)
{
    for (const auto method : {ETransparentBltMethod::System, ETransparentBltMethod::Masks}) {
        const auto p = CopyWith(method, TRect(2, 3, 10, 9), TRect(0, 0, 8, 6));
        auto at = [&](int x, int y) { return p[std::size_t(y * 16 + x)]; };
        EXPECT_EQ(at(2, 3), RGB(0, 255, 0));    // magenta source over a green row: green stays
        EXPECT_EQ(at(2, 4), RGB(255, 255, 255));
        EXPECT_EQ(at(3, 4), RGB(255, 0, 0));    // the red square
        EXPECT_EQ(at(7, 3), RGB(0, 0, 255));    // the blue bar
        EXPECT_EQ(at(12, 3), RGB(0, 255, 0));   // outside the copy
    }
    SetTransparentBltMethod(ETransparentBltMethod::System);
}

TEST(TransparentCopy, StartsWithTheSystemBlitOnAnNtFiveSystem)
{
    // ctest runs each case in a process of its own, so this sees the switch as the library set it.
    EXPECT_EQ(GetTransparentBltMethod(), ETransparentBltMethod::System);
}
