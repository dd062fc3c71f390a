// A scene drawn with the graphics classes and written as a PNG, for people to look at and for the test to
// read back.
#include "graphics/background_bitmap.h"
#include "graphics/inclusive_dc.h"
#include "graphics/output_bitmap.h"
#include "graphics/color_scale.h"
#include "graphics/ui_border.h"
#include "graphics/ui_face.h"
#include "graphics/ui_handle.h"
#include "graphics/vertical_shading.h"

#include "platform/graphics/snapshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string OutputFile(const char* name)
{
    const char* dir = std::getenv("KX_TEST_OUTPUT");
    std::filesystem::path path = dir && *dir ? dir : ".";
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return (path / name).string();
}

}  // namespace

TEST(GraphicsScene, DrawnAndWrittenAsPng)
{
    ResetSystemColors();
    SetShadeRectVMethod(EShadeMethod::DibSection);
    TDib target(240, 160, 32);
    {
        TDibDC dc(target);
        const TRect all(0, 0, 240, 160);
        dc.FillSolidRect(all, TColor::Sys3dFace);
        // Title band: vertical shading.
        dc.ShadeRectV(TColor(0, 40, 120), TColor(90, 160, 230), TRect(0, 0, 240, 30), all);
        // A spectral bar.
        for (int x = 0; x < 240; ++x) {
            const TBrush brush(GetSpectralColor(x * 1200 / 240));
            dc.FillRect(TRect(x, 30, x + 1, 40), brush);
        }
        // A raised button with a shaded face and an etched caption.
        TUIBorder button(TRect(10, 50, 110, 80), TUIBorder::ButtonUp);
        button.Paint(dc);
        const TRect face = button.GetInnerRect();
        dc.ShadeRectTL(TColor::Sys3dFace.Enlight(1.15), TColor::Sys3dFace, face);
        TUIFace::DrawTextEtched(dc, face, "Disabled", DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        // Inclusive frames and a hole.
        TPen pen(TColor::Black);
        dc.SelectObject(pen);
        DC kx(dc);
        kx.DrawFrame(TRect(130, 50, 229, 99));
        const TBrush hatch(TColor::LtRed, HS_DIAGCROSS);
        kx.DrawRectHole(TRect(131, 51, 228, 98), TRect(160, 65, 200, 85), hatch);
        TRect edge(10, 90, 110, 150);
        kx.DrawFrame(edge, DC::FramePen | DC::FrameSunken);
        // A sizing handle inside the sunken frame.
        TUIHandle(TRect(30, 105, 90, 135), TUIHandle::Grapples | TUIHandle::DashFramed, 4).Paint(dc);
        dc.RestorePen();
        // A transparent copy of a small off-screen picture.
        TOutputBitmap picture(dc, TSize(20, 20), "scene");
        TMemoryDC pdc;
        pdc.SelectObject(picture.GetBitmap());
        pdc.FillSolidRect(TRect(0, 0, 20, 20), TColor::LtMagenta);
        pdc.FillSolidRect(TRect(5, 5, 15, 15), TColor::LtGreen);
        dc.TransparentBlt(TRect(150, 110, 190, 150), pdc, TRect(0, 0, 20, 20), TColor::LtMagenta);
    }
    const std::string path = OutputFile("graphics_scene.png");
    ASSERT_TRUE(kxp::SavePng(target.GetHandle(), path));
    const auto image = kxp::ReadPng(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 240);
    ASSERT_EQ(image->height, 160);
    auto at = [&](int x, int y) { return image->pixels[std::size_t(y * 240 + x)] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 29), 0x5AA0E6u);     // shading ends at c2 on the bottom row
    EXPECT_EQ(at(5, 0), 0x032C7Bu);      // and is 29 steps toward c1 on the top row
    EXPECT_EQ(at(0, 35), 0xFF0000u);     // spectral red
    EXPECT_EQ(at(130, 50), 0x000000u);   // frame corner
    EXPECT_EQ(at(229, 99), 0x000000u);   // inclusive corner
    EXPECT_EQ(at(170, 120), 0x00FF00u);  // transparent copy: the green square
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const std::uint32_t facePixel = std::uint32_t(GetRValue(face)) << 16 | std::uint32_t(GetGValue(face)) << 8 | GetBValue(face);
    EXPECT_EQ(at(151, 111), facePixel);  // its magenta border left the face colour
    SetShadeRectVMethod(EShadeMethod::Measure);
}
