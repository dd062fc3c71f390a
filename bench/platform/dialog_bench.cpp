// The dialog manager: a dialog of 50 controls created from a template in memory, shown (painted) and
// destroyed; the template read alone for comparison. Target: at most 1 ms for the whole round.

#include "platform/controls/dialog_manager.h"
#include "platform/win32.h"
#include "tests/platform/controls/dialog_template_builder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Ten rows of a label, an edit-sized static, a check box, two automatic radio buttons, and push buttons.
std::vector<std::uint8_t> FiftyControls() {
    kxtest::DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 10, 10, 320, 230);
    b.Caption("Fifty controls").Font(8, "MS Shell Dlg");
    DWORD id = 100;
    for (short row = 0; row < 10; ++row) {
        const short y = short(4 + row * 22);
        const std::string n = std::to_string(row + 1);
        b.Control("#0x82", ("&Label " + n + ":").c_str(), DWORD(-1), SS_LEFT, 4, y, 50, 8)
            .Control("#0x82", ("Value " + n).c_str(), id++, SS_LEFT, 58, y, 60, 10)
            .Control("#0x80", ("Check " + n).c_str(), id++, BS_AUTOCHECKBOX | WS_TABSTOP, 124, y, 50, 10)
            .Control("#0x80", "One", id++, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 180, y, 40, 10)
            .Control("#0x80", row == 0 ? "OK" : "Apply", row == 0 ? IDOK : id++,
                     (row == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 230, y, 50, 14);
    }
    return b.Bytes();
}

void CreateShowDestroyFiftyControls(benchmark::State& state) {
    kxp::ResetWindowManager();
    const kxtest::ExactBlock block(FiftyControls());
    for (auto _ : state) {
        HWND dialog = CreateDialogIndirectParamA(nullptr, block.Template(), nullptr, nullptr, 0);
        if (!dialog) {
            state.SkipWithError("the dialog was not created");
            break;
        }
        DestroyWindow(dialog);
    }
}
BENCHMARK(CreateShowDestroyFiftyControls)->Unit(benchmark::kMicrosecond);

void ReadTemplateOfFiftyControls(benchmark::State& state) {
    const kxtest::ExactBlock block(FiftyControls());
    for (auto _ : state) benchmark::DoNotOptimize(kxp::controls::ReadDialogTemplate(block.Data(), block.Size()));
}
BENCHMARK(ReadTemplateOfFiftyControls)->Unit(benchmark::kMicrosecond);

}  // namespace
