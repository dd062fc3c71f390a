// The window manager's hot paths: SendMessage against a direct call, a posted message's round trip,
// creating and destroying child windows, and repainting a large window with children.

#include "platform/win32.h"

#include <benchmark/benchmark.h>

namespace {

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Returns wParam + 1, and the callers feed each result back as the next wParam (0, 1, 2, ...),
    // so every call depends on the one before it.
    if (msg == WM_USER) return LRESULT(wParam + 1);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterBenchClass() {
    static bool done = false;
    // The static flag lets each benchmark call this freely; the class goes through the platform
    // only on the first call.
    if (done) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &CountingProc;
    // The Win32 convention: a system colour index plus one stands for that colour's brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Bench";
    kxp::RegisterSystemClass(wc);
    done = true;
}

HWND MakeWindow(DWORD style, int w, int h, HWND parent = nullptr) {
    RegisterBenchClass();
    return CreateWindowExA(0, "Bench", "", style, 0, 0, w, h, parent, nullptr, nullptr, nullptr);
}

void DirectCall(benchmark::State& state) {
    kxp::ResetWindowManager();
    HWND w = MakeWindow(WS_POPUP, 10, 10);
    WNDPROC volatile proc = &CountingProc;  // keeps the call from being folded away
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(i = WPARAM(proc(w, WM_USER, i, 0)));
    DestroyWindow(w);
}
BENCHMARK(DirectCall);

void SendMessageToProcedure(benchmark::State& state) {
    kxp::ResetWindowManager();
    HWND w = MakeWindow(WS_POPUP, 10, 10);
    WPARAM i = 0;
    // The same chained call as DirectCall but through SendMessageA, so the difference between the
    // two is the dispatch cost.
    for (auto _ : state) benchmark::DoNotOptimize(i = WPARAM(SendMessageA(w, WM_USER, i, 0)));
    DestroyWindow(w);
}
BENCHMARK(SendMessageToProcedure);

void PostGetDispatch(benchmark::State& state) {
    kxp::ResetWindowManager();
    HWND w = MakeWindow(WS_POPUP, 10, 10);
    MSG msg;
    for (auto _ : state) {
        PostMessageA(w, WM_USER, 1, 0);
        // The message posted just before is waiting, so GetMessageA has one to return in each
        // iteration.
        GetMessageA(&msg, nullptr, 0, 0);
        benchmark::DoNotOptimize(DispatchMessageA(&msg));
    }
    DestroyWindow(w);
}
BENCHMARK(PostGetDispatch);

void CreateDestroyTenThousandChildren(benchmark::State& state) {
    kxp::ResetWindowManager();
    HWND parent = MakeWindow(WS_POPUP, 800, 600);
    std::vector<HWND> children(10000);
    for (auto _ : state) {
        // The vector is reused; each iteration creates 10000 children of one parent, then destroys
        // them in creation order.
        for (HWND& c : children) c = MakeWindow(WS_CHILD, 10, 10, parent);
        for (HWND c : children) DestroyWindow(c);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    DestroyWindow(parent);
}
BENCHMARK(CreateDestroyTenThousandChildren)->Unit(benchmark::kMillisecond);

void InvalidateAndPaintLargeWindow(benchmark::State& state) {
    kxp::ResetWindowManager();
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 1280, 800);
    for (int i = 0; i < 100; ++i) {
        HWND c = MakeWindow(WS_CHILD | WS_VISIBLE, 100, 60, top);
        // A 10 by 10 grid of 100 by 60 children at a 125 by 78 pitch; the last ends at 1225, 762
        // inside the 1280 by 800 window.
        SetWindowPos(c, nullptr, (i % 10) * 125, (i / 10) * 78, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Drains what creation queued before timing starts, so each timed iteration handles only its
    // own repaint.
    kxp::input::PumpMessages();
    for (auto _ : state) {
        // Invalidates and erases the parent and all children; PumpMessages then runs the paints.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        benchmark::DoNotOptimize(kxp::input::PumpMessages());
    }
    DestroyWindow(top);
}
BENCHMARK(InvalidateAndPaintLargeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
