// The graphics subsystem's paints that run on every frame: vertical shading of a full-HD rectangle by each
// method, tiling a full-HD background with 32 x 32 tiles, and borrowing an off-screen bitmap of a steady
// size (no reallocation after the first).
#include "graphics/background_bitmap.h"
#include "graphics/dc.h"
#include "graphics/output_bitmap.h"
#include "graphics/vertical_shading.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

void ShadeRectV(benchmark::State& state, EShadeMethod method)
{
    TDib target(Width, Height, 32);
    TDibDC dc(target);
    const TRect rect(0, 0, Width, Height);
    SetShadeRectVMethod(method);
    for (auto _ : state) dc.ShadeRectV(TColor(10, 40, 120), TColor(200, 220, 250), rect, rect);
    state.SetItemsProcessed(state.iterations() * Width * Height);  // pixels
    SetShadeRectVMethod(EShadeMethod::Measure);
}
BENCHMARK_CAPTURE(ShadeRectV, dib_section, EShadeMethod::DibSection)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShadeRectV, gradient_fill, EShadeMethod::GradientFill)->Unit(benchmark::kMillisecond);

// The tiling is timed against a memset of the same bytes in the same loop: the "vs_memset" counter is the
// ratio of the two totals, which the machine's load affects far less than either time; "vs_row_copies"
// compares it with copying one row onto every row of the area.
void TileFullHd(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    TDib target(Width, Height, 32);
    TDibDC dc(target);
    TDib tile(32, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) reinterpret_cast<DWORD*>(tile.ScanLine(y))[x] = DWORD(x * 8) << 16 | DWORD(y * 8);
    const TRect rect(5, 7, Width, Height);  // starts mid-tile
    std::vector<std::uint32_t> plain(std::size_t(rect.Width()) * std::size_t(rect.Height()));
    // The second floor: one cache-resident row copied onto every row of an area of the same size, the
    // least a tiling by row copies can cost.
    std::vector<std::uint32_t> rows(std::size_t(Width) * std::size_t(Height));
    std::vector<std::uint32_t> row(std::size_t(rect.Width()), 7);
    double tiling = 0, floor = 0, rowFloor = 0;
    int value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CopyBitmapOverRect(dc, tile, TSize(32, 32), rect);
        const auto t1 = Clock::now();
        std::memset(plain.data(), ++value & 0xFF, plain.size() * 4);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        for (int y = rect.top; y < rect.bottom; ++y)
            std::memcpy(rows.data() + std::size_t(y) * Width + rect.left, row.data(), row.size() * 4);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        tiling += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        rowFloor += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["vs_memset"] = floor > 0 ? tiling / floor : 0;
    state.counters["vs_row_copies"] = rowFloor > 0 ? tiling / rowFloor : 0;
    state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}
BENCHMARK(TileFullHd)->UseManualTime()->Unit(benchmark::kMicrosecond);

void OutputBitmapSteadySize(benchmark::State& state)
{
    TMemoryDC dc;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            TOutputBitmap bitmap(dc, TSize(200, 24), "bench");
            benchmark::DoNotOptimize(bitmap.GetBitmap().GetHandle());
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(OutputBitmapSteadySize)->Unit(benchmark::kMillisecond);

}  // namespace
