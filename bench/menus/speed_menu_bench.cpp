// Building a speed menu from a germ table of 100 rows: 90 commands (a third with images, the command
// function checking, greying or renaming some of them), 8 separators and 2 sub-menus of 5 commands each.
// Measured from the table to the finished pop-up, the menu destroyed outside the timing.
#include "core/application.h"
#include "menus/speed_menu.h"
#include "menus/speed_menu_enabler.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool Function(long, int, EMenuOpcode op, void*, TSpeedMenuEnabler* enabler, TSpeedMenu*)
{
    if (op != MenuInitItem) return false;
    const UINT id = enabler->GetId();
    if (id % 7 == 0) enabler->SetCheck(true);
    if (id % 11 == 0) enabler->Enable(false);
    if (id % 13 == 0) enabler->SetText("Renamed command");
    return false;
}

// The table and the texts it points to, kept for the process.
struct TTable {
    std::vector<std::string> texts;
    std::vector<TSpeedMenuGerm> inner;
    std::vector<TSpeedMenuGerm> germs;
};

const TTable& Table()
{
    static const TTable table = [] {
        TTable t;
        t.texts.reserve(100);
        for (int i = 0; i < 100; ++i) t.texts.push_back("Command " + std::to_string(i) + "\tCtrl+" + char('A' + i % 26));
        for (int i = 0; i < 5; ++i) t.inner.push_back(TSpeedMenuGerm{900 + i, nullptr, t.texts[size_t(i)].c_str()});
        t.inner.push_back(TSpeedMenuGerm{});
        for (int row = 0; row < 100; ++row) {
            if (row % 12 == 11) t.germs.push_back(TSpeedMenuGerm{TSpeedMenuGerm::Separator});
            else if (row == 40 || row == 80)
                t.germs.push_back(TSpeedMenuGerm{TSpeedMenuGerm::SubMenu, nullptr, "More", 0, 0, 0, &Function, t.inner.data()});
            else t.germs.push_back(TSpeedMenuGerm{100 + row, nullptr, t.texts[size_t(row)].c_str(), row % 3 == 0 ? 1 : 0});
        }
        t.germs.push_back(TSpeedMenuGerm{});
        return t;
    }();
    return table;
}

void BuildFromGerms(benchmark::State& state)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Speed menu bench");
        const TSpeedMenuGerm* germs = Table().germs.data();
        for (auto _ : state) {
            auto menu = std::make_unique<TSpeedMenu>(&Function, germs);
            benchmark::DoNotOptimize(menu->Handle());
            state.PauseTiming();
            menu.reset();
            state.ResumeTiming();
        }
        TSpeedMenu check(&Function, germs);
        state.counters["items"] = double(::GetMenuItemCount(check.Handle()));
    }
    kxp::ResetWindowManager();
}
BENCHMARK(BuildFromGerms)->Unit(benchmark::kMicrosecond);

}  // namespace
