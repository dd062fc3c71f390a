// The X11 presenter on an Xvfb server the benchmark starts itself: pushing a full 1920 x 1080 frame (shared
// memory and plain transfer, until the server has taken the pixels), and the presenter's own work from an X
// input event to the message in the queue (the server's delivery is not counted: the event is handed over
// as the connection would).

#include "tests/platform/presenters/xvfb_server.h"

#include "platform/presenters/x11/x11_presenter.h"
#include "platform/win32.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

kxtest::XvfbServer& Server() {
    static kxtest::XvfbServer server(Width, Height);
    return server;
}

// A presenter on the benchmark's server with a focused window to receive input; null (and the benchmark
// skipped) when Xvfb cannot run.
std::unique_ptr<kxp::X11Presenter> OpenPresenter(benchmark::State& state, bool sharedMemory, HWND* focus = nullptr) {
    if (!Server().Running()) {
        state.SkipWithError(Server().Error().c_str());
        return nullptr;
    }
    kxp::ResetWindowManager();
    kxp::SetMonitors({RECT{0, 0, Width, Height}});
    kxp::X11Presenter::Options options;
    options.display = Server().Display();
    options.scale = 1;
    options.sharedMemory = sharedMemory;
    std::string error;
    auto presenter = kxp::X11Presenter::Open(options, error);
    if (!presenter) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    if (focus) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "BenchTarget";
        RegisterClassExA(&wc);
        *focus = CreateWindowExA(0, "BenchTarget", "target", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        SetForegroundWindow(*focus);
        SetFocus(*focus);
        kxp::input::PumpMessages();
    }
    return presenter;
}

void PushFullFrame(benchmark::State& state) {
    const bool sharedMemory = state.range(0) != 0;
    auto presenter = OpenPresenter(state, sharedMemory);
    if (!presenter) return;
    if (presenter->UsesSharedMemory() != sharedMemory) {
        state.SkipWithError("the server refused shared memory");
        return;
    }
    const RECT all{0, 0, Width, Height};
    for (auto _ : state) {
        presenter->Invalidated(all);
        presenter->Flush();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Width) * Height * 4);
    presenter.reset();
    kxp::ResetWindowManager();
}
BENCHMARK(PushFullFrame)->ArgName("shm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Drains the queue until `message` comes.
bool TakeMessage(UINT message) {
    MSG msg;
    for (int i = 0; i < 16 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        if (msg.message == message) return true;
    return false;
}

void KeyEventToMessage(benchmark::State& state) {
    HWND target = nullptr;
    auto presenter = OpenPresenter(state, true, &target);
    if (!presenter) return;
    Display* display = XOpenDisplay(Server().Display().c_str());
    XEvent press{};
    press.xkey.type = KeyPress;
    press.xkey.display = display;
    press.xkey.window = Window(presenter->WindowId());
    press.xkey.keycode = XKeysymToKeycode(display, XK_a);
    press.xkey.same_screen = True;
    XEvent release = press;
    release.xkey.type = KeyRelease;
    for (auto _ : state) {
        presenter->HandleEvent(press);
        if (!TakeMessage(WM_KEYDOWN)) state.SkipWithError("no WM_KEYDOWN");
        presenter->HandleEvent(release);
        if (!TakeMessage(WM_KEYUP)) state.SkipWithError("no WM_KEYUP");
    }
    state.SetItemsProcessed(state.iterations() * 2);
    XCloseDisplay(display);
    presenter.reset();
    kxp::ResetWindowManager();
}
BENCHMARK(KeyEventToMessage)->Unit(benchmark::kMicrosecond);

void MotionEventToMessage(benchmark::State& state) {
    HWND target = nullptr;
    auto presenter = OpenPresenter(state, true, &target);
    if (!presenter) return;
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.window = Window(presenter->WindowId());
    motion.xmotion.same_screen = True;
    int x = 0;
    for (auto _ : state) {
        motion.xmotion.x = 10 + (x++ & 63);
        motion.xmotion.y = 20;
        presenter->HandleEvent(motion);
        if (!TakeMessage(WM_MOUSEMOVE)) state.SkipWithError("no WM_MOUSEMOVE");
    }
    state.SetItemsProcessed(state.iterations());
    presenter.reset();
    kxp::ResetWindowManager();
}
BENCHMARK(MotionEventToMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
