#pragma once
// A clean window manager on virtual time and a fresh application for each test of the window core.

#include "core/application.h"
#include "core/frame_window.h"
#include "core/window.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kxtest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        TWindowTesting::SetDispatchCacheOn(true);
        app = std::make_unique<TApplication>("Core test");
    }
    void TearDown() override
    {
        app.reset();
        kxp::ResetWindowManager();
    }

    // A point of `window`'s client area in screen coordinates, where the input simulator clicks.
    static TPoint OnScreen(HWND window, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(window, &p);
        return TPoint(p);
    }

    // A visible top-level window object, created.
    template <class W, class... Args>
    W* MakeTop(Args&&... args)
    {
        auto* w = new W(std::forward<Args>(args)...);
        w->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        w->Attr.X = 10, w->Attr.Y = 10, w->Attr.W = 300, w->Attr.H = 200;
        w->Create();
        return w;
    }

    std::unique_ptr<TApplication> app;
};

}  // namespace kxtest
