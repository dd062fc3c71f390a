// The LISTBOX control's costs: LB_ADDSTRING of 100,000 strings into an unsorted and a sorted list (the
// sorted one from shuffled strings, so each insert lands somewhere in the middle), and one repaint of a
// list of 100,000 items beside one of 100 (the same rows show, so the same cost).

#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

inline constexpr int ManyItems = 100000;

std::vector<std::string> ShuffledStrings(int count) {
    std::vector<std::string> strings;
    strings.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) strings.push_back("Item " + std::to_string(1000000 + i));
    std::shuffle(strings.begin(), strings.end(), std::mt19937(42));
    return strings;
}

HWND MakeTop() {
    kxp::ResetWindowManager();
    return CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeList(HWND top, DWORD style) {
    return CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 300, 400, top,
                           nullptr, nullptr, nullptr);
}

void AddStrings(benchmark::State& state) {
    const DWORD style = state.range(0) ? LBS_SORT : 0;
    const std::vector<std::string> strings = ShuffledStrings(ManyItems);
    HWND top = MakeTop();
    for (auto _ : state) {
        state.PauseTiming();
        HWND list = MakeList(top, style);
        state.ResumeTiming();
        for (const std::string& s : strings) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        state.PauseTiming();
        DestroyWindow(list);
        state.ResumeTiming();
    }
    DestroyWindow(top);
}
BENCHMARK(AddStrings)->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RepaintOnce(benchmark::State& state) {
    HWND top = MakeTop();
    HWND list = MakeList(top, 0);
    const std::vector<std::string> strings = ShuffledStrings(int(state.range(0)));
    for (const std::string& s : strings) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    SendMessageA(list, LB_SETTOPINDEX, WPARAM(state.range(0) / 2), 0);
    SendMessageA(list, LB_SETCURSEL, WPARAM(state.range(0) / 2 + 3), 0);
    UpdateWindow(top);
    for (auto _ : state) {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
    }
    DestroyWindow(top);
}
BENCHMARK(RepaintOnce)->ArgName("items")->Arg(100)->Arg(ManyItems)->Unit(benchmark::kMicrosecond);

}  // namespace
