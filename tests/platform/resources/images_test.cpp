// Bitmaps, icons and cursors made from the test script's resources, and the system icons.

#include "platform/resources/images.h"
#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pixels of a bitmap as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> Pixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), int(sizeof info));
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for a top-down layout, so element 0 of the vector is the
    // top-left pixel.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    HDC dc = CreateCompatibleDC(nullptr);
    // GetDIBits returns the number of rows it copied, which must equal the height.
    EXPECT_EQ(GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &bmi, DIB_RGB_COLORS), height);
    DeleteDC(dc);
    // The top byte is cleared so that comparisons ignore whatever GetDIBits leaves there.
    for (auto& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Reorders a COLORREF into the 0x00RRGGBB form Pixels returns, so system colours compare directly
// with pixels.
std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

HMODULE Exe() { return GetModuleHandleA(nullptr); }

TEST(ImageResources, BitmapsInBothFormats)
{
    // Flag 0 makes a device-dependent bitmap and LR_CREATEDIBSECTION a DIB section; both must give
    // the same 3 by 2 pixels, and only the DIB section fills a whole DIBSECTION from GetObject.
    for (UINT flags : {0u, LR_CREATEDIBSECTION}) {
        HBITMAP b = static_cast<HBITMAP>(LoadImageA(Exe(), MAKEINTRESOURCEA(IDB_SMALL), IMAGE_BITMAP, 0, 0, flags));
        ASSERT_NE(b, nullptr) << flags;
        int w = 0, h = 0;
        EXPECT_EQ(Pixels(b, w, h), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}));
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        DIBSECTION ds{};
        EXPECT_EQ(GetObjectA(b, sizeof ds, &ds) == int(sizeof ds), flags == LR_CREATEDIBSECTION) << flags;
        DeleteObject(b);
    }
    // LoadBitmapA is checked on a second resource; only its pixel sequence from the top row is
    // asserted, not its size.
    HBITMAP b = LoadBitmapA(Exe(), MAKEINTRESOURCEA(IDB_GAP));
    ASSERT_NE(b, nullptr);
    int w = 0, h = 0;
    EXPECT_EQ(Pixels(b, w, h), (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0}));
    DeleteObject(b);
}

TEST(ImageResources, ThreeDimensionalAndTransparentColours)
{
    // System colours are read at run time, so the expected pixels follow the current colour
    // scheme.
    const std::uint32_t face = Rgb(GetSysColor(COLOR_3DFACE)), shadow = Rgb(GetSysColor(COLOR_3DSHADOW)),
                        light = Rgb(GetSysColor(COLOR_3DLIGHT)), window = Rgb(GetSysColor(COLOR_WINDOW));
    // Without flags the greys stay as stored; LR_LOADMAP3DCOLORS swaps them for the 3D system
    // colours and LR_LOADTRANSPARENT turns the first pixel's colour into the window colour;
    // 0x112233 matches no mapping and stays in every case.
    const struct {
        WORD id;
        UINT flags;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {IDB_MAP3D, 0, {0xC0C0C0, 0x808080, 0xDFDFDF, 0x112233}},
        {IDB_MAP3D, LR_LOADMAP3DCOLORS, {face, shadow, light, 0x112233}},
        {IDB_MAP3D, LR_LOADTRANSPARENT, {window, 0x808080, 0xDFDFDF, 0x112233}},
        {IDB_SMALL, LR_LOADMAP3DCOLORS, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, shadow}},  // 24 bits
    };
    for (const auto& c : cases) {
        HBITMAP b = static_cast<HBITMAP>(LoadImageA(Exe(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, c.flags));
        ASSERT_NE(b, nullptr);
        int w = 0, h = 0;
        EXPECT_EQ(Pixels(b, w, h), c.expected) << c.id << " " << c.flags;
        DeleteObject(b);
    }
}

TEST(ImageResources, IconsArePickedBySizeAndSharedOnRequest)
{
    // A requested size of 20 falls back to the 16-pixel image and 0 to the 32-pixel default; the
    // centre pixel's colour shows which image was chosen.
    const struct {
        int size;
        int width;
        std::uint32_t centre;
    } cases[] = {{16, 16, 0x336699}, {32, 32, 0x0080FF}, {0, 32, 0x0080FF}, {20, 16, 0x336699}};
    for (const auto& c : cases) {
        HICON icon = static_cast<HICON>(LoadImageA(Exe(), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, c.size, c.size, 0));
        ASSERT_NE(icon, nullptr) << c.size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_TRUE(info.fIcon);
        int w = 0, h = 0;
        const auto pixels = Pixels(info.hbmColor, w, h);
        EXPECT_EQ(w, c.width) << c.size;
        // The centre is row h / 2 times the width plus column w / 2; for 32 by 32 that is 16 * 32
        // + 16 = 528.
        EXPECT_EQ(pixels[std::size_t(h / 2) * std::size_t(w) + std::size_t(w / 2)], c.centre) << c.size;
        // GetIconInfo hands back new bitmaps, which the caller deletes.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // LoadIconA returns a shared icon, so a second load gives the same handle.
    HICON a = LoadIconA(Exe(), MAKEINTRESOURCEA(IDI_APP));
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(LoadIconA(Exe(), MAKEINTRESOURCEA(IDI_APP)), a);
}

TEST(ImageResources, CursorsKeepTheirHotSpot)
{
    HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(Exe(), MAKEINTRESOURCEA(IDC_TEST_HAND), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // fIcon is false for a cursor, and the hot spot read from the resource is 3, 5.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 5u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);

    // LoadCursor takes module cursors too, shared: the same handle each time.
    const HCURSOR shared = LoadCursorA(Exe(), MAKEINTRESOURCEA(IDC_TEST_HAND));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(LoadCursorA(Exe(), MAKEINTRESOURCEA(IDC_TEST_HAND)), shared);
    EXPECT_EQ(LoadCursorA(Exe(), "NO_SUCH_CURSOR"), nullptr);
}

TEST(ImageResources, SystemIcons)
{
    // Each system icon is shared too: loading it twice gives the same handle.
    for (LPCSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO}) {
        HICON icon = LoadIconA(nullptr, id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(LoadIconA(nullptr, id), icon);
    }
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(LoadIconA(nullptr, IDI_ERROR), &info));
    int w = 0, h = 0;
    const auto pixels = Pixels(info.hbmColor, w, h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(pixels[4 * 32 + 16], 0xD01010u);   // the red disc
    EXPECT_EQ(pixels[9 * 32 + 11], 0xFFFFFFu);   // the white cross
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The last error is cleared first so the check below sees only what the failed load of
    // resource 1 sets.
    SetLastError(0);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(ImageResources, MalformedImagesAndUnsupportedFlagsFailCleanly)
{
    std::vector<BYTE> garbage(64, 0xAB);
    // 64 bytes of a repeated filler value must be refused with a null handle.
    EXPECT_EQ(CreateIconFromResourceEx(garbage.data(), DWORD(garbage.size()), TRUE, 0x30000, 0, 0, 0), nullptr);
    // A DIB header claiming more pixels than the data holds.
    HRSRC r = FindResourceA(Exe(), MAKEINTRESOURCEA(1), RT_ICON);
    ASSERT_NE(r, nullptr);
    const BYTE* icon = static_cast<const BYTE*>(LockResource(LoadResource(Exe(), r)));
    // The first 60 bytes of icon resource 1 keep the header but cut the pixels short; the whole
    // copy below must then load, so the failure comes from the truncation alone.
    std::vector<BYTE> truncated(icon, icon + 60);
    EXPECT_EQ(CreateIconFromResource(truncated.data(), DWORD(truncated.size()), TRUE, 0x30000), nullptr);
    std::vector<BYTE> whole(icon, icon + SizeofResource(Exe(), r));
    HICON ok = CreateIconFromResource(whole.data(), DWORD(whole.size()), TRUE, 0x30000);
    EXPECT_NE(ok, nullptr);
    DestroyIcon(ok);
    SetLastError(0);
    // LR_LOADFROMFILE is refused with ERROR_INVALID_FLAGS instead of reading a file.
    EXPECT_EQ(LoadImageA(Exe(), "x.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(LoadBitmapA(Exe(), MAKEINTRESOURCEA(999)), nullptr);
    // Group directories: the entry for each size.
    HRSRC g = FindResourceA(Exe(), MAKEINTRESOURCEA(IDI_APP), RT_GROUP_ICON);
    BYTE* group = static_cast<BYTE*>(LockResource(LoadResource(Exe(), g)));
    // The group directory maps the requested sizes to icon ids 1 and 2; reading it as a cursor
    // directory (FALSE) gives 0.
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 16, 16, 0), 1);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, TRUE, 32, 32, 0), 2);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group, FALSE, 32, 32, 0), 0);  // not a cursor directory
}

TEST(ImageResources, PngHeadersClaimingMorePixelsThanPossibleAreRefused)
{
    // 45 bytes: a PNG header for 32767 x 32768 pixels and an empty IDAT chunk. Decoding it once reserved
    // 4 GB before reading a pixel.
    std::vector<BYTE> huge = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x7F, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x08, 0x06, 0x00, 0x00, 0x00, 0x3F,
        0x00, 0xE7, 0xC1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x35, 0xAF, 0x06, 0x1E};
    // The size the header declares must be refused before any pixel buffer is reserved, so the
    // call returns null.
    EXPECT_EQ(CreateIconFromResourceEx(huge.data(), DWORD(huge.size()), TRUE, 0x30000, 0, 0, 0), nullptr);
    // As a cursor: the hot spot comes first.
    huge.insert(huge.begin(), {0, 0, 0, 0});
    EXPECT_EQ(CreateIconFromResourceEx(huge.data(), DWORD(huge.size()), FALSE, 0x30000, 0, 0, 0), nullptr);
}

}  // namespace
