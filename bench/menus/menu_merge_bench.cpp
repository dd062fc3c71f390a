// Merging a child's menu descriptor into a frame's, both with eight groups: the frame's bar has twelve
// pop-ups of six commands, the child replaces three groups, removes one and adds to an empty one. Measured
// both ways: into a new bar (what the frame shows) and in place.
#include "core/application.h"
#include "menus/menu_descr.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A bar with the counts' number of pop-ups per group, each pop-up holding six commands.
HMENU BarFor(const TMenuDescr::TGroupCounts& counts, UINT firstId)
{
    HMENU bar = ::CreateMenu();
    UINT id = firstId;
    for (int group = 0; group < TMenuDescr::NumGroups; ++group) {
        for (int n = 0; n < counts[size_t(group)]; ++n) {
            HMENU popup = ::CreatePopupMenu();
            for (int item = 0; item < 6; ++item, ++id)
                ::AppendMenuA(popup, MF_STRING, id, ("Command &" + std::to_string(id) + "\tCtrl+F" + std::to_string(item)).c_str());
            ::AppendMenuA(bar, MF_POPUP, UINT_PTR(popup), ("Menu &" + std::to_string(group) + std::to_string(n)).c_str());
        }
    }
    return bar;
}

const TMenuDescr::TGroupCounts frameCounts{2, 2, 1, 2, 1, 2, 1, 1};
const TMenuDescr::TGroupCounts childCounts{0, 2, 1, -1, 0, 0, 1, 0};

void MergeIntoNewBar(benchmark::State& state)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Menu merge bench");
        const TMenuDescr frame(BarFor(frameCounts, 100), frameCounts, true);
        const TMenuDescr child(BarFor(childCounts, 1000), childCounts, true);
        for (auto _ : state) {
            TMenu merged;
            frame.Merge(child, merged);
            benchmark::DoNotOptimize(merged.GetHandle());
        }
    }
    kxp::ResetWindowManager();
}
BENCHMARK(MergeIntoNewBar)->Unit(benchmark::kMicrosecond);

void MergeInPlace(benchmark::State& state)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Menu merge bench");
        const TMenuDescr frame(BarFor(frameCounts, 100), frameCounts, true);
        const TMenuDescr child(BarFor(childCounts, 1000), childCounts, true);
        for (auto _ : state) {
            state.PauseTiming();
            TMenuDescr target(frame);
            state.ResumeTiming();
            target.Merge(child);
            benchmark::DoNotOptimize(target.GetHandle());
        }
    }
    kxp::ResetWindowManager();
}
BENCHMARK(MergeInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
