#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// A 4 x 2 icon: the mask keeps the background where its bits are 1; the colour image is xor-ed on top.
HICON MakeIcon()
{
    const BYTE maskBits[4] = {0x90, 0, 0x90, 0};  // rows "1001", "1001"
    HBITMAP mask = CreateBitmap(4, 2, 1, 1, maskBits);
    Canvas colour(4, 2, RGB(0, 0, 0));
    SetPixel(colour.dc(), 1, 0, RGB(255, 0, 0));
    SetPixel(colour.dc(), 2, 1, RGB(0, 0, 255));
    HBITMAP image = CreateCompatibleBitmap(colour.dc(), 4, 2);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, image);
    BitBlt(mem, 0, 0, 4, 2, colour.dc(), 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // The icon keeps copies: the caller's bitmaps can go.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

const std::map<COLORREF, char> Legend{{RGB(0, 255, 0), 'g'}, {RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'},
                                      {RGB(0, 0, 255), 'b'}, {RGB(255, 255, 255), '.'}};

}  // namespace

TEST(GdiIcon, DrawIconMasksThenXorsTheImage)
{
    HICON icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    Canvas c(6, 3, RGB(0, 255, 0));
    SetTextColor(c.dc(), RGB(1, 2, 3));  // the DC's colours do not leak into the mask
    EXPECT_TRUE(DrawIcon(c.dc(), 1, 1, icon));
    EXPECT_EQ(c.Map(Legend), (Rows{"gggggg", "ggr#gg", "gg#bgg"}));
    // Stretched to twice the size with DrawIconEx.
    Canvas big(8, 4, RGB(0, 255, 0));
    DrawIconEx(big.dc(), 0, 0, icon, 8, 4, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(big.Map(Legend), (Rows{"ggrr##gg", "ggrr##gg", "gg##bbgg", "gg##bbgg"}));
    // DI_MASK alone: the mask's 0 bits black.
    Canvas masked(4, 2, RGB(0, 255, 0));
    DrawIconEx(masked.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(masked.Map(Legend), (Rows{"g##g", "g##g"}));

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(icon)));  // icons go with DestroyIcon
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(c.dc(), 0, 0, icon));
}

TEST(GdiIcon, AlphaImagesBlend)
{
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    static_cast<DWORD*>(bits)[0] = 0xFFFF0000;  // opaque red
    static_cast<DWORD*>(bits)[1] = 0x800000FF;  // half-transparent blue
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    Canvas c(2, 1, RGB(255, 255, 255));
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(c.At(1, 0), RGB(127, 127, 255));
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(image);
}
