// The layout of a window's sizing tags: AutoSize of 100 tagged controls to a new client size and back,
// through the platform's window manager (the deferred batch included) in a visible and in a hidden
// window, and the rules' arithmetic alone.
#include "core/application.h"
#include "core/window.h"
#include "dialogs/size_hint.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTags[] = {"<<rb>>", "<<x>>", "<<X>>", "<<W>>", "<<H>>", "<<l50r50>>", "<<y>>", "<<x@>>", "<<w>>", "<<#0t@b@>>"};

class THost : public TWindow {
public:
    THost() : TWindow(nullptr, "Host") {}
    using TWindow::ParseSizingTags;
};

void AutoSize100(benchmark::State& state)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Sizing bench");
        THost host;
        // Visible, every move also invalidates what the control covered and uncovers; hidden, only the
        // moves themselves are measured.
        host.Attr.Style = WS_POPUP | (state.range(0) ? WS_VISIBLE : 0);
        host.Attr.W = 800, host.Attr.H = 600;
        host.Create();
        for (int i = 0; i < 100; ++i) {
            const std::string text = "Control " + std::to_string(i) + kTags[i % std::size(kTags)];
            ::CreateWindowExA(0, "Static", text.c_str(), WS_CHILD | WS_VISIBLE, 8 * (i % 10) * 9, 16 * (i / 10) * 3, 64, 20,
                              host.Handle, reinterpret_cast<HMENU>(INT_PTR(100 + i)), nullptr, nullptr);
        }
        host.ParseSizingTags();
        host.AutoSize();
        bool grown = false;
        for (auto _ : state) {
            grown = !grown;
            host.AutoSize(grown ? TSize(900, 700) : TSize(800, 600), -1);
        }
        state.SetItemsProcessed(state.iterations() * 100);
    }
    kxp::ResetWindowManager();
}
BENCHMARK(AutoSize100)->Arg(1)->Arg(0)->ArgName("visible")->Unit(benchmark::kMicrosecond);

void RulesArithmetic100(benchmark::State& state)
{
    std::vector<TSizeHint> hints(100);
    for (size_t i = 0; i < hints.size(); ++i) {
        std::string rules = kTags[i % std::size(kTags)];
        hints[i].ParseRules(rules.substr(2, rules.size() - 4).c_str(), 0);
        hints[i].Start = RECT{LONG(i), LONG(2 * i), LONG(i + 64), LONG(2 * i + 20)};
    }
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        const TSizeGrowth growth{800, 600, grown ? 900 : 800, grown ? 700 : 600};
        for (const TSizeHint& hint : hints) benchmark::DoNotOptimize(hint.Apply(growth));
    }
}
BENCHMARK(RulesArithmetic100)->Unit(benchmark::kMicrosecond);

}  // namespace
