// The button bitmap: its background pixels follow the button face colour through the mask; the rest stays.

#include "controls/btn_bitmap.h"
#include "graphics/dc.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Red = RGB(200, 0, 0);
constexpr int ResId = 900;

// 8 x 6: a magenta background with a red block in the middle and one pixel of a colour next to magenta.
HBITMAP MakePicture()
{
    TDib dib(8, 6, 32);
    {
        TDibDC dc(dib);
        dc.FillSolidRect(TRect(0, 0, 8, 6), TColor(Magenta));
        dc.FillSolidRect(TRect(2, 2, 6, 4), TColor(Red));
        dc.SetPixel(TPoint(7, 5), TColor(RGB(255, 0, 254)));
    }
    return HBITMAP(dib.Release());
}

std::string Picture(const TBitmap& bitmap)
{
    TMemoryDC dc(bitmap);
    std::string rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const COLORREF c = dc.GetPixel(TPoint(x, y)).GetValue();
            rows += c == TColor::Sys3dFace.GetValue() ? 'f' : c == TColor::Sys3dLight.GetValue() ? 'l'
                  : c == Magenta ? 'm' : c == Red ? 'r' : '?';
        }
        rows += '/';
    }
    return rows;
}

class BtnBitmapTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSystemColors(); }
    void TearDown() override { SetResourceBitmapLoader(nullptr); }
};

TEST_F(BtnBitmapTest, BackgroundPixelsTakeTheFaceColourAndOthersStay)
{
    ASSERT_NE(TColor::Sys3dFace.GetValue(), TColor::Sys3dLight.GetValue());
    TBtnBitmap bitmap(MakePicture(), TColor(Magenta), AutoDelete);
    EXPECT_EQ(Picture(bitmap), "ffffffff/ffffffff/ffrrrrff/ffrrrrff/ffffffff/fffffff?/");
    EXPECT_EQ(bitmap.GetFaceColor().GetValue(), TColor::Sys3dFace.GetValue());
    // Already in the face colour: nothing changes.
    bitmap.UpdateFaceColor();
    EXPECT_EQ(Picture(bitmap), "ffffffff/ffffffff/ffrrrrff/ffrrrrff/ffffffff/fffffff?/");
}

TEST_F(BtnBitmapTest, TheLightFaceTakesThe3dLightColour)
{
    SetResourceBitmapLoader([](HINSTANCE, int id) { return id == ResId ? MakePicture() : HBITMAP(nullptr); });
    TBtnBitmap bitmap(nullptr, ResId, TColor(Magenta), true);
    EXPECT_EQ(Picture(bitmap), "llllllll/llllllll/llrrrrll/llrrrrll/llllllll/lllllll?/");
    const TBtnBitmap copy(bitmap);
    EXPECT_EQ(Picture(copy), Picture(bitmap));
    EXPECT_TRUE(copy.IsLightFace());
}

}  // namespace
