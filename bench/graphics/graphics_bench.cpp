// The graphics subsystem's paints that run on every frame: vertical shading of a full-HD rectangle by each
// method, tiling a full-HD background with 32 x 32 tiles, and borrowing an off-screen bitmap of a steady
// size (no reallocation after the first).
#include "graphics/background_bitmap.h"
#include "graphics/dc.h"
#include "graphics/output_bitmap.h"
#include "graphics/vertical_shading.h"

#include <benchmark/benchmark.h>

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

void TileFullHd(benchmark::State& state)
{
    TDib target(Width, Height, 32);
    TDibDC dc(target);
    TDib tile(32, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) reinterpret_cast<DWORD*>(tile.ScanLine(y))[x] = DWORD(x * 8) << 16 | DWORD(y * 8);
    const TRect rect(5, 7, Width, Height);  // starts mid-tile
    for (auto _ : state) CopyBitmapOverRect(dc, tile, TSize(32, 32), rect);
    state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}
BENCHMARK(TileFullHd)->Unit(benchmark::kMillisecond);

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
