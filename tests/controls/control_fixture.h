#pragma once
// A parent window that records what its controls tell it, and helpers to drive controls with the input
// simulator on virtual time and to compare their pictures with golden ones.

#include "platform/kernel/clock.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"
#include "tests/core/core_fixture.h"
#include "tests/platform/golden.h"

#include <string>

namespace kxtest {

// Records WM_COMMAND (identifier/code) and the auto-repeat press message as "cmd 7/0", "press 1".
class TTracingParent : public TWindow {
public:
    TTracingParent() : TWindow(nullptr, "parent") {}
    std::string trace;

    LRESULT EvCommand(UINT id, HWND, UINT code) override
    {
        trace += "cmd " + std::to_string(id) + "/" + std::to_string(code) + "; ";
        return 0;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == 0x87D2) trace += "press " + std::to_string(wParam) + "; ";
        if (msg == WM_LBUTTONDOWN) trace += "parent down; ";
        return TWindow::WindowProc(msg, wParam, lParam);
    }
    std::string Take() { return std::exchange(trace, std::string()); }
};

class ControlTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        ResetSystemColors();
        parent = MakeTop<TTracingParent>();
    }
    void TearDown() override
    {
        delete parent;
        CoreTest::TearDown();
    }
    static void Pump() { while (kxp::input::PumpMessages() > 0) {} }
    static void Wait(DWORD ms)
    {
        // Step by step, so that each timer tick is seen at its own time.
        for (DWORD i = 0; i < ms; ++i) {
            kxp::AdvanceTime(1);
            Pump();
        }
    }
    static void MoveTo(HWND window, int x, int y)
    {
        const TPoint p = OnScreen(window, x, y);
        kxp::input::MoveMouse(p.x, p.y);
        Pump();
    }
    static void Press(HWND window, int x, int y)
    {
        MoveTo(window, x, y);
        kxp::input::PressButton(VK_LBUTTON);
        Pump();
    }
    static void Release()
    {
        kxp::input::ReleaseButton(VK_LBUTTON);
        Pump();
    }
    // The parent's pending paint first (it does not clip its children), then the window's own.
    static void Paint(HWND window)
    {
        if (const HWND above = ::GetParent(window)) ::UpdateWindow(above);
        Pump();
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
        Pump();
    }
    // The screen's pixels under a window.
    static kxp::Surface AreaOf(HWND window)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        const kxp::Surface& screen = kxp::ScreenSurface();
        return kxp::Surface{screen.Row(r.top) + r.left, r.right - r.left, r.bottom - r.top, screen.stride};
    }
    static COLORREF PixelOf(HWND window, int x, int y)
    {
        const TPoint p = OnScreen(window, x, y);
        return kxp::ScreenPixel(p.x, p.y);
    }

    TTracingParent* parent = nullptr;
};

}  // namespace kxtest
