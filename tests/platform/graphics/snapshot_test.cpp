/*
 * Tests the PNG snapshot helpers: a canvas is saved to PNG, loaded back as a top-down DIB and
 * compared pixel by pixel, and saving through a bitmap handle must decode to the same pixels as
 * saving through its DC. Broken files, bad handles and unwritable paths must fail without leaving
 * files behind. A scene drawn with classic GDI primitives is compared against a golden picture.
 */
#include "platform/graphics/snapshot.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"
#include "tests/platform/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using kxtest::Canvas;

TEST(Snapshot, PngRoundTripKeepsEveryPixel)
{
    Canvas c(17, 9);
    // Each channel stays within 0..255 (red up to 16*15=240, green up to 8*28=224, blue up to
    // 16*8=128), so every pixel is distinct enough to catch swapped rows or channels.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x) SetPixel(c.dc(), x, y, RGB(x * 15, y * 28, (x * y) & 0xFF));
    const std::string path = kxtest::OutputPath("roundtrip.png");
    ASSERT_TRUE(kxp::SavePng(c.dc(), path));
    HBITMAP loaded = kxp::LoadPngAsDib(path);
    ASSERT_NE(loaded, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(loaded, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmWidth, 17);
    EXPECT_EQ(ds.dsBmih.biHeight, -9);  // top-down
    HDC mem = CreateCompatibleDC(nullptr);
    // GetPixel needs a DC, so the loaded bitmap is selected into a memory DC to be read.
    HGDIOBJ old = SelectObject(mem, loaded);
    // ASSERT stops at the first mismatch and streams its coordinates.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x) ASSERT_EQ(GetPixel(mem, x, y), c.At(x, y)) << x << "," << y;
    // The bitmap must be deselected before DeleteObject, because GDI does not delete an object
    // still selected into a DC.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(loaded);
    // Saving a bitmap handle gives the same file content as saving its DC.
    const std::string second = kxtest::OutputPath("roundtrip-bitmap.png");
    ASSERT_TRUE(kxp::SavePng(c.bitmap(), second));
    // The comparison is on decoded pixels, not raw file bytes.
    const auto a = kxp::ReadPng(path);
    const auto b = kxp::ReadPng(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels, b->pixels);
}

TEST(Snapshot, BadFilesAndHandlesFailCleanly)
{
    const std::string garbage = kxtest::OutputPath("garbage.png");
    {
        std::ofstream out(garbage, std::ios::binary);
        // The file starts like a PNG but continues with 40 filler bytes, so only full decoding can
        // reject it.
        out << "\x89PNG\r\n\x1a\n" << std::string(40, '\x7f');
    }
    EXPECT_EQ(kxp::LoadPngAsDib(garbage), nullptr);
    EXPECT_FALSE(kxp::ReadPng(kxtest::OutputPath("does-not-exist.png")).has_value());
    // An integer cast to HBITMAP, not obtained from GDI, must make the save fail.
    EXPECT_FALSE(kxp::SavePng(reinterpret_cast<HBITMAP>(std::uintptr_t(77)), kxtest::OutputPath("never.png")));
    Canvas c(2, 2);
    EXPECT_FALSE(kxp::SavePng(c.dc(), kxtest::OutputPath("no-such-dir/x.png")));
    // A failed save leaves no temporary file behind.
    EXPECT_FALSE(std::ifstream(kxtest::OutputPath("no-such-dir/x.png.tmp")).good());
}

TEST(Snapshot, DrawnSceneMatchesItsGoldenPicture)
{
    // A small scene of the classic primitives; the picture is also left in the test output folder.
    Canvas c(64, 40, GetSysColor(COLOR_3DFACE));
    RECT button{2, 2, 30, 18};
    DrawEdge(c.dc(), &button, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    RECT check{34, 2, 47, 15};
    DrawFrameControl(c.dc(), &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    RECT radio{49, 2, 61, 14};
    DrawFrameControl(c.dc(), &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    // TRIVERTEX colours are 16 bits per channel; the horizontal fill spans x 2..62 and y 22..30.
    TRIVERTEX v[2] = {{2, 22, 0, 0, 0x8000, 0}, {62, 30, 0x1000, 0x8400, 0xD000, 0}};
    // Vertex 0 is the upper-left corner and vertex 1 the lower-right.
    GRADIENT_RECT gr{0, 1};
    GradientFill(c.dc(), v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    MoveToEx(c.dc(), 2, 34, nullptr);
    LineTo(c.dc(), 62, 38);
    // A negative height asks for a character height of 8 pixels rather than a cell height.
    HFONT font = CreateFontA(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont");
    HGDIOBJ old = SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOutA(c.dc(), 6, 6, "Ok", 2);
    SelectObject(c.dc(), old);
    DeleteObject(font);
    // The result is ignored: this file is only left for inspection, and the golden check below
    // uses the surface.
    kxp::SavePng(c.dc(), kxtest::OutputPath("scene.png"));
    kxp::Surface surface;
    ASSERT_TRUE(kxp::GetBitmapSurface(c.bitmap(), surface));
    EXPECT_TRUE(kxtest::MatchesGolden(surface, "scene"));
}
