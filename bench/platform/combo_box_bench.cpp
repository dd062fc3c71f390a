// The COMBOBOX control's costs with 100 and with 100,000 items: dropping the list and painting it (then
// closing it again), and a key that moves a closed combo's selection. The list shows the same rows
// either way, so each should cost the same whatever the number of items.

#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

HWND MakeCombo(int items) {
    kxp::ResetWindowManager();
    HWND top = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 200,
                                 300, top, nullptr, nullptr, nullptr);
    for (int i = 0; i < items; ++i) {
        const std::string text = "Item " + std::to_string(1000000 + i);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, WPARAM(items / 2), 0);
    UpdateWindow(top);
    return combo;
}

void DropAndPaint(benchmark::State& state) {
    HWND combo = MakeCombo(int(state.range(0)));
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    for (auto _ : state) {
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        UpdateWindow(info.hwndList);
        SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    DestroyWindow(GetParent(combo));
}
BENCHMARK(DropAndPaint)->ArgName("items")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void KeyOnClosedCombo(benchmark::State& state) {
    HWND combo = MakeCombo(int(state.range(0)));
    SetFocus(combo);
    int key = VK_DOWN;
    for (auto _ : state) {
        SendMessageA(combo, WM_KEYDOWN, WPARAM(key), 0);
        UpdateWindow(combo);
        key = key == VK_DOWN ? VK_UP : VK_DOWN;  // stays in the middle of the list
    }
    DestroyWindow(GetParent(combo));
}
BENCHMARK(KeyOnClosedCombo)->ArgName("items")->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
