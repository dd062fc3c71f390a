// The drag image over windows: shown, moved, hidden and ended without leaving a trace on the screen; what
// windows paint under it while it shows lands under it; a golden picture of it over a window.

#include "platform/win32.h"

#include "tests/platform/golden.h"
#include "tests/platform/wm_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kxtest::WmTest;

// Screen pixels of a rectangle, row by row.
std::vector<COLORREF> Pixels(const RECT& r)
{
    std::vector<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(kxp::ScreenPixel(x, y));
    return out;
}

class DragImage : public WmTest {
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        // Window "A" paints a grey field with a dark diagonal band, in the colour `ground` says.
        Rec().On("A", WM_PAINT, [this](HWND hwnd, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HBRUSH brush = CreateSolidBrush(ground);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            for (int i = 0; i < 60; ++i) {
                RECT band{i, i, i + 8, i + 1};
                FillRect(dc, &band, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            EndPaint(hwnd, &ps);
            return LRESULT(0);
        });
        window = Top("A", RECT{40, 30, 160, 130}, WS_POPUP | WS_VISIBLE);
        UpdateWindow(window);
        // A 12 x 12 image: a blue square with a white cross, its corners transparent.
        list = ImageList_Create(12, 12, ILC_COLOR24 | ILC_MASK, 1, 1);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 12, -12, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool corner = (x < 3 || x > 8) && (y < 3 || y > 8);
                const bool cross = x == 5 || x == 6 || y == 5 || y == 6;
                static_cast<DWORD*>(bits)[y * 12 + x] = corner ? 0xFF00FF : cross ? 0xFFFFFF : 0x2040C0;
            }
        ImageList_AddMasked(list, b, RGB(255, 0, 255));
        DeleteObject(b);
    }
    void TearDown() override
    {
        ImageList_EndDrag();
        ImageList_Destroy(list);
        WmTest::TearDown();
    }
    // Where the window's client point lies on the screen.
    POINT OnScreen(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(window, &p);
        return p;
    }

    COLORREF ground = RGB(200, 200, 200);
    HWND window = nullptr;
    HIMAGELIST list = nullptr;
};

TEST_F(DragImage, ShowsMovesAndLeavesTheScreenAsItWas)
{
    const RECT area{20, 10, 200, 160};
    const std::vector<COLORREF> before = Pixels(area);
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 6, 6));
    EXPECT_FALSE(kxp::GetDragImageState().visible);
    // Entered on the window at 30, 20 from its corner, less the hot spot.
    ASSERT_TRUE(ImageList_DragEnter(window, 30, 20));
    kxp::DragImageState s = kxp::GetDragImageState();
    EXPECT_TRUE(s.dragging && s.entered && s.visible);
    EXPECT_EQ(s.window, window);
    EXPECT_EQ(s.screen.left, 40 + 30 - 6);
    EXPECT_EQ(s.screen.top, 30 + 20 - 6);
    EXPECT_EQ(kxp::ScreenPixel(s.screen.left + 4, s.screen.top + 1), RGB(0x20, 0x40, 0xC0));   // the blue
    EXPECT_EQ(kxp::ScreenPixel(s.screen.left + 5, s.screen.top + 1), RGB(255, 255, 255));       // the cross
    EXPECT_EQ(kxp::ScreenPixel(s.screen.left, s.screen.top), RGB(200, 200, 200));              // a corner
    // Moving, partly off the window and onto the desktop.
    ASSERT_TRUE(ImageList_DragMove(-10, 50));
    s = kxp::GetDragImageState();
    EXPECT_EQ(s.screen.left, 40 - 10 - 6);
    EXPECT_EQ(kxp::ScreenPixel(s.screen.left + 4, s.screen.top + 1), RGB(0x20, 0x40, 0xC0));
    POINT position{}, hotspot{};
    EXPECT_NE(ImageList_GetDragImage(&position, &hotspot), nullptr);
    EXPECT_EQ(position.x, -10);
    EXPECT_EQ(hotspot.y, 6);
    // Hidden and shown again without locking anything.
    EXPECT_TRUE(ImageList_DragShowNolock(FALSE));
    EXPECT_FALSE(kxp::GetDragImageState().visible);
    EXPECT_EQ(Pixels(area), before);
    EXPECT_TRUE(ImageList_DragShowNolock(TRUE));
    EXPECT_TRUE(kxp::GetDragImageState().visible);
    EXPECT_TRUE(ImageList_DragLeave(window));
    EXPECT_EQ(Pixels(area), before);
    // Entered again on the desktop, in screen coordinates, then ended while showing.
    ASSERT_TRUE(ImageList_DragEnter(nullptr, 100, 100));
    EXPECT_EQ(kxp::GetDragImageState().screen.left, 94);
    ImageList_EndDrag();
    EXPECT_EQ(Pixels(area), before);
    EXPECT_FALSE(kxp::GetDragImageState().dragging);
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(ImageList_DragMove(1, 1));
    EXPECT_FALSE(ImageList_DragShowNolock(TRUE));
}

TEST_F(DragImage, WhatWindowsPaintUnderItLandsUnderIt)
{
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    ASSERT_TRUE(ImageList_DragEnter(window, 70, 20));  // clear of the band
    const RECT image = kxp::GetDragImageState().screen;
    // The window repaints in another colour through BeginPaint, and draws through a window DC.
    ground = RGB(0, 160, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const POINT corner = OnScreen(0, 0);
    SetPixel(dc, image.left - corner.x + 1, image.top - corner.y, RGB(255, 0, 0));  // under a transparent corner
    SetPixel(dc, image.left - corner.x + 4, image.top - corner.y, RGB(255, 0, 0));  // under the image
    EXPECT_FALSE(kxp::GetDragImageState().visible);  // lifted while the DC is out
    ReleaseDC(window, dc);
    EXPECT_TRUE(kxp::GetDragImageState().visible);
    // The image lies over the new pixels, its transparent corners show them.
    EXPECT_EQ(kxp::ScreenPixel(image.left + 4, image.top + 1), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(kxp::ScreenPixel(image.left + 4, image.top), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(kxp::ScreenPixel(image.left + 1, image.top), RGB(255, 0, 0));
    EXPECT_EQ(kxp::ScreenPixel(image.left, image.top + 1), RGB(0, 160, 0));
    // Scrolling the window's pixels under it, and the image moving away: nothing of it stays behind.
    ScrollWindowEx(window, 0, 3, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(window);
    ImageList_DragMove(5, 5);
    EXPECT_EQ(kxp::ScreenPixel(image.left + 5, image.top + 1), RGB(0, 160, 0));
    EXPECT_EQ(kxp::ScreenPixel(image.left + 4, image.top + 3), RGB(255, 0, 0));  // the red dot scrolled down
    // A whole repaint under it, then the drag ends: the screen is what the window painted last.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    ImageList_DragLeave(window);
    ImageList_EndDrag();
    const RECT area{40, 30, 160, 130};
    const std::vector<COLORREF> after = Pixels(area);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(Pixels(area), after);
}

TEST_F(DragImage, GoldenPictureOverAWindow)
{
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 6, 6));
    ASSERT_TRUE(ImageList_DragEnter(window, 40, 36));
    RECT r{};
    GetWindowRect(window, &r);
    std::vector<kxp::Pixel> copy;
    const kxp::Surface& screen = kxp::ScreenSurface();
    for (int y = r.top; y < r.top + 80; ++y) copy.insert(copy.end(), screen.Row(y) + r.left, screen.Row(y) + r.left + 80);
    const kxp::Surface shot{copy.data(), 80, 80, 80};
    EXPECT_TRUE(kxtest::MatchesGolden(shot, "drag_image_over_window"));
}

TEST_F(DragImage, BadCallsAndAResetEndTheDrag)
{
    EXPECT_FALSE(ImageList_DragEnter(window, 0, 0));  // no drag begun
    EXPECT_FALSE(ImageList_DragLeave(window));
    EXPECT_FALSE(ImageList_BeginDrag(list, 1, 0, 0));
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    EXPECT_FALSE(ImageList_DragEnter(reinterpret_cast<HWND>(0x7777), 0, 0));
    ASSERT_TRUE(ImageList_DragEnter(window, 10, 10));
    EXPECT_FALSE(ImageList_DragEnter(window, 10, 10));  // entered already
    // The drag's list is its own: destroying the tracked list leaves the drag image whole.
    ImageList_Destroy(list);
    list = nullptr;
    ImageList_DragMove(20, 20);
    EXPECT_TRUE(kxp::GetDragImageState().visible);
    // A reset of the window manager with the image showing ends the drag.
    kxp::ResetWindowManager();
    EXPECT_FALSE(kxp::GetDragImageState().dragging);
    // The window the image is entered on goes: the image goes with it.
    kxtest::RegisterRecordingClass("A");
    window = Top("A", RECT{40, 30, 160, 130}, WS_POPUP | WS_VISIBLE);
    list = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
    ASSERT_TRUE(ImageList_SetImageCount(list, 1));
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    ASSERT_TRUE(ImageList_DragEnter(window, 10, 10));
    EXPECT_TRUE(kxp::GetDragImageState().visible);
    DestroyWindow(window);
    ImageList_DragMove(25, 25);
    EXPECT_FALSE(kxp::GetDragImageState().visible);
}

}  // namespace
