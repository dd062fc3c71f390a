/*
 * Checks device contexts bound to windows and the screen against the test window manager. Each
 * test gets an 80 x 60 borderless window at (100,50) whose paint handler fills the update area
 * with PaintColor. The tests confirm that a paint DC covers and validates that area, and that a
 * client DC draws at client offsets and deselects its objects. They also check metrics and
 * failures, and that a named display DC reaches the screen while an information context draws
 * nothing.
 */
#include "graphics/gdi_exception.h"
#include "graphics/ui_metric.h"
#include "graphics/window_dc.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF PaintColor = RGB(200, 30, 40);

// Filling rcPaint means an UpdateWindow covers the whole client area with PaintColor.
LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        TPaintDC dc(hwnd);
        dc.FillSolidRect(TRect(dc.Ps.rcPaint), TColor(PaintColor));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first lets each test register the same class name and start with no windows
        // left over.
        kxp::ResetWindowManager();
        WNDCLASSA wc{};
        wc.lpfnWndProc = PaintingProc;
        wc.lpszClassName = "WindowDCTest";
        ASSERT_NE(RegisterClassA(&wc), 0);
        // A popup window has no frame, so its client area covers screen pixels 100..179 by
        // 50..109; the corner checks below rely on this.
        window = CreateWindowExA(0, "WindowDCTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 80, 60, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { kxp::ResetWindowManager(); }

    static COLORREF ScreenPixel(int x, int y) { return TScreenDC().GetPixel(TPoint(x, y)); }

    HWND window = nullptr;
};

}  // namespace

TEST_F(WindowDCTest, PaintDCPaintsTheUpdateAreaAndValidatesIt)
{
    UpdateWindow(window);
    EXPECT_EQ(ScreenPixel(100, 50), PaintColor);
    EXPECT_EQ(ScreenPixel(179, 109), PaintColor);
    RECT update;
    // FALSE means the update region is empty, so the paint DC validated what it painted.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(WindowDCTest, ClientDCDrawsInClientCoordinatesAndGivesItsObjectsBack)
{
    UpdateWindow(window);
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    {
        TClientDC dc(window);
        dc.SelectObject(TBrush(blue));
        dc.PatBlt(TRect(10, 10, 20, 20), PATCOPY);
    }
    // Client (10,10) maps to screen (110,60); the pixel just left of it keeps the paint colour.
    EXPECT_EQ(ScreenPixel(110, 60), RGB(0, 0, 255));
    EXPECT_EQ(ScreenPixel(109, 60), PaintColor);
    // The DC put the brush back before it was released: a selected brush could not be deleted.
    EXPECT_TRUE(DeleteObject(blue));
}

TEST_F(WindowDCTest, MetricsAndFailures)
{
    EXPECT_EQ(int(TUIMetric::CxBorder), GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(int(TUIMetric::CyCaption), GetSystemMetrics(SM_CYCAPTION));
    DestroyWindow(window);
    EXPECT_THROW(TClientDC{window}, TXGdi);  // a destroyed window has no DC
}

TEST_F(WindowDCTest, NamedDisplayDCsDrawOnTheScreenAndInformationContextsDoNot)
{
    UpdateWindow(window);
    {
        TCreatedDC display("DISPLAY", nullptr);
        EXPECT_EQ(display.GetDeviceCaps(BITSPIXEL), 32);
        display.FillSolidRect(TRect(100, 50, 110, 60), TColor(RGB(0, 255, 0)));
    }
    EXPECT_EQ(ScreenPixel(105, 55), RGB(0, 255, 0));
    {
        TIC info("DISPLAY", nullptr);
        EXPECT_EQ(info.GetDeviceCaps(HORZRES), GetSystemMetrics(SM_CXSCREEN));
        info.FillSolidRect(TRect(100, 50, 110, 60), TColor(RGB(0, 0, 255)));
    }
    EXPECT_EQ(ScreenPixel(105, 55), RGB(0, 255, 0));  // an information context draws nothing
    // A printer DC that cannot be created raises TXGdi instead of handing back a bad handle.
    EXPECT_THROW(TCreatedDC("PRINTER", "Office"), TXGdi);
}
