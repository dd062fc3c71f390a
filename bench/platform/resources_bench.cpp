// Resource loading: LoadString over 10,000 ids of an embedded string table, LoadMenu of a 200-item menu, and
// loading a 1 MB bundle file.

#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Each iteration looks up ids 1 to 10000 with a null instance into a 64-byte buffer; DoNotOptimize
// keeps the calls from being dropped, and the items count is every id looked up over all
// iterations.
void LoadStringOf10kIds(benchmark::State& state)
{
    char buffer[64];
    for (auto _ : state) {
        for (UINT id = 1; id <= 10000; ++id)
            benchmark::DoNotOptimize(LoadStringA(nullptr, id, buffer, sizeof buffer));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(LoadStringOf10kIds)->Unit(benchmark::kMillisecond);

void LoadMenuOf200Items(benchmark::State& state)
{
    // Only the load of menu 1 from the executable and its destruction are timed; a menu that fails
    // to load stops the benchmark with an error instead of timing failed loads.
    for (auto _ : state) {
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
        if (!menu) {
            state.SkipWithError("the benchmark's menu did not load");
            return;
        }
        DestroyMenu(menu);
    }
    state.SetItemsProcessed(state.iterations() * 210);
}
BENCHMARK(LoadMenuOf200Items)->Unit(benchmark::kMicrosecond);

void LoadOneMegabyteBundle(benchmark::State& state)
{
    char exe[4096];
    // The bundle is looked for beside the executable; the length GetModuleFileNameA returns bounds
    // the string built from the buffer.
    const std::string path =
        (std::filesystem::path(std::string(exe, GetModuleFileNameA(nullptr, exe, sizeof exe))).parent_path() / "resources_1mb.kxr")
            .string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        HMODULE m = LoadLibraryA(path.c_str());
        if (!m) {
            state.SkipWithError("resources_1mb.kxr did not load");
            return;
        }
        HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(1), RT_RCDATA);
        bytes += SizeofResource(m, r);
        FreeLibrary(m);
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(LoadOneMegabyteBundle)->Unit(benchmark::kMillisecond);

}  // namespace
