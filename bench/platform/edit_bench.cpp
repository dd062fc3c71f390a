// The EDIT control's hot paths: one keystroke typed at the end of a long multi-line text, from the
// message to the repainted line (the same cost at 100 and at 10,000 lines above), and EM_LINEFROMCHAR in
// a text of 10,000 lines.

#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\nLine " : "Line ") + std::to_string(i) + " of the benchmark text";
    return text;
}

// A focused multi-line edit with a vertical scroll bar in a shown window, holding `lines` lines, with the
// caret at the end and the view there.
HWND MakeEdit(HWND& top, int lines) {
    kxp::ResetWindowManager();
    top = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 10,
                                10, 600, 400, top, nullptr, nullptr, nullptr);
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    SetWindowTextA(edit, Lines(lines).c_str());
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, WPARAM(GetWindowTextLengthA(edit)), GetWindowTextLengthA(edit));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    UpdateWindow(top);
    kxp::input::PumpMessages();
    return edit;
}

void TypeAtTheEndAndRepaint(benchmark::State& state) {
    HWND top = nullptr;
    HWND edit = MakeEdit(top, int(state.range(0)));
    for (auto _ : state) {
        // The control draws the changed line before it answers (EN_UPDATE, paint, EN_CHANGE).
        SendMessageA(edit, WM_CHAR, 'x', 1);
        UpdateWindow(edit);
        state.PauseTiming();
        SendMessageA(edit, WM_CHAR, '\b', 1);  // keeps the line from growing without end
        UpdateWindow(edit);
        state.ResumeTiming();
    }
    DestroyWindow(top);
}
BENCHMARK(TypeAtTheEndAndRepaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LineFromCharInTenThousandLines(benchmark::State& state) {
    HWND top = nullptr;
    HWND edit = MakeEdit(top, 10000);
    const int length = GetWindowTextLengthA(edit);
    unsigned pos = 12345;
    for (auto _ : state) {
        pos = (pos * 1103515245u + 12345u) % unsigned(length);
        benchmark::DoNotOptimize(SendMessageA(edit, EM_LINEFROMCHAR, pos, 0));
    }
    DestroyWindow(top);
}
BENCHMARK(LineFromCharInTenThousandLines);

}  // namespace
