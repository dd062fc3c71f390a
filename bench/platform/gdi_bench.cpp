// The graphics layer at full-screen sizes: fills and copies measured against memset and memcpy of the same
// bytes in the same loop (the "vs_*" counter is the ratio of the two times), a generic ternary raster
// operation, gradients, transparent blits, region algebra and the DC text calls.
#include "platform/graphics/region.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// At 4 bytes a pixel, one 1920 x 1080 frame is 8,294,400 bytes, which is the byte count each
// full-screen benchmark reports per iteration.
constexpr int Width = 1920;
constexpr int Height = 1080;

// A memory DC with a top-down 32-bpp DIB section of the given size.
class Target {
public:
    Target(int w, int h) : width(w), height(h)
    {
        BITMAPINFO info{};
        // The negative height makes the DIB top-down, so row y starts at bits + y * width * 4,
        // which the row-by-row reference below relies on; 32 bpp with BI_RGB needs no palette and
        // no row padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = CreateCompatibleDC(nullptr);
        // CreateDIBSection stores the pixel pointer in bits, so the reference loops and the
        // pattern fill in TransparentBlt512 write the same memory the DC draws into.
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The previous object is kept so the destructor can select it back before deleting the
        // bitmap and then the DC, in that order.
        old = SelectObject(dc, bitmap);
    }
    ~Target()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Only pixel bytes, w * h * 4; 32-bpp rows are whole DWORDs, so there is no stride padding to
    // add.
    std::size_t Bytes() const { return std::size_t(width) * std::size_t(height) * 4; }

    int width;
    int height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Runs `gdi` and `reference` once per iteration; the reported time is the graphics call's, and the
// counter the ratio of the two totals.
template <class G, class R>
void Versus(benchmark::State& state, const char* counter, std::size_t bytes, G&& gdi, R&& reference)
{
    double gdiTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        // Both calls are timed back to back within one iteration, so a slowdown of the machine
        // during the run tends to land on both totals alike.
        const auto t0 = Clock::now();
        gdi();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        gdiTotal += Seconds(t0, t1);
        referenceTotal += Seconds(t1, t2);
        // Only the graphics call's time is reported, so every benchmark that uses Versus must be
        // registered with UseManualTime, or the reference's time would be counted too.
        state.SetIterationTime(Seconds(t0, t1));
    }
    // Above 1 means the graphics call is slower: a 3 ms fill against a 1.5 ms memset gives 2.0; a
    // zero reference total gives 0 instead of a division by zero.
    state.counters[counter] = referenceTotal > 0 ? gdiTotal / referenceTotal : 0;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void FillRect1080p(benchmark::State& state)
{
    Target t(Width, Height);
    std::vector<std::uint32_t> plain(std::size_t(Width) * Height);
    HBRUSH brush = CreateSolidBrush(RGB(12, 34, 56));
    const RECT all{0, 0, Width, Height};
    int value = 0;
    Versus(state, "vs_memset", t.Bytes(), [&] { FillRect(t.dc, &all, brush); },
           [&] {
               // The byte changes each iteration (masked to 0..255) and ClobberMemory follows, so
               // the compiler can neither drop the store as a repeat nor sink it out of the timed
               // span.
               std::memset(plain.data(), ++value & 0xFF, plain.size() * 4);
               benchmark::ClobberMemory();
           });
    DeleteObject(brush);
}
BENCHMARK(FillRect1080p)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BitBltSrcCopy1080p(benchmark::State& state)
{
    Target src(Width, Height);
    Target dst(Width, Height);
    // Plain vectors rather than DIB bits: this counter compares against one flat memcpy of the
    // whole frame, and the next benchmark against row copies.
    std::vector<std::uint32_t> a(std::size_t(Width) * Height, 1), b(std::size_t(Width) * Height);
    Versus(state, "vs_memcpy", dst.Bytes(), [&] { BitBlt(dst.dc, 0, 0, Width, Height, src.dc, 0, 0, SRCCOPY); },
           [&] {
               std::memcpy(b.data(), a.data(), a.size() * 4);
               benchmark::ClobberMemory();
           });
}
BENCHMARK(BitBltSrcCopy1080p)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same copy against memcpy of the same rows between the same two bitmaps, one call per row: the floor
// of a copy that cannot treat the rows as one block.
void BitBltSrcCopy1080pVsRows(benchmark::State& state)
{
    Target src(Width, Height);
    Target dst(Width, Height);
    Target a(Width, Height);
    Target b(Width, Height);
    // One top-down row is 1920 * 4 = 7680 bytes, so row y starts at row * y in both bitmaps.
    const std::size_t row = std::size_t(Width) * 4;
    Versus(state, "vs_row_memcpy", dst.Bytes(), [&] { BitBlt(dst.dc, 0, 0, Width, Height, src.dc, 0, 0, SRCCOPY); },
           [&] {
               // 1080 calls of 7680 bytes copy the same 8,294,400 bytes as the single block.
               for (int y = 0; y < Height; ++y)
                   std::memcpy(static_cast<char*>(b.bits) + row * y, static_cast<const char*>(a.bits) + row * y, row);
               benchmark::ClobberMemory();
           });
}
BENCHMARK(BitBltSrcCopy1080pVsRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

void GenericRop1080p(benchmark::State& state)
{
    // 0xE20746 (DSPDxax): the recolouring operation, through the per-code row function.
    Target src(Width, Height);
    Target dst(Width, Height);
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    // The brush selected into the destination supplies the pattern operand of the raster
    // operation; a stock brush is selected back before the created one is deleted.
    SelectObject(dst.dc, brush);
    for (auto _ : state) BitBlt(dst.dc, 0, 0, Width, Height, src.dc, 0, 0, 0x00E20746);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.Bytes()));
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}
BENCHMARK(GenericRop1080p)->Unit(benchmark::kMicrosecond);

void GradientFill1080p(benchmark::State& state)
{
    Target t(Width, Height);
    // The vertices span the whole target from (0, 0) to (Width, Height); TRIVERTEX colour channels
    // are 16-bit values.
    TRIVERTEX v[2] = {{0, 0, 0, 0, 0x8000, 0}, {Width, Height, 0xFF00, 0x8000, 0, 0}};
    // v[0] is the upper-left corner and v[1] the lower-right one.
    GRADIENT_RECT r{0, 1};
    // The argument selects horizontal or vertical shading, one run for each.
    const ULONG mode = ULONG(state.range(0));
    for (auto _ : state) GradientFill(t.dc, v, 2, &r, 1, mode);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.Bytes()));
}
BENCHMARK(GradientFill1080p)->Arg(GRADIENT_FILL_RECT_H)->Arg(GRADIENT_FILL_RECT_V)->Unit(benchmark::kMicrosecond);

void TransparentBlt512(benchmark::State& state)
{
    Target src(512, 512);
    Target dst(512, 512);
    auto* p = static_cast<std::uint32_t*>(src.bits);
    // Two pixels in three match the key colour RGB(255, 0, 255) and are skipped; the pattern
    // changes on every pixel, so each copied or skipped run lasts at most two pixels.
    for (int i = 0; i < 512 * 512; ++i) p[i] = (i % 3) ? 0xFF00FF : 0x123456;
    for (auto _ : state) TransparentBlt(dst.dc, 0, 0, 512, 512, src.dc, 0, 0, 512, 512, RGB(255, 0, 255));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.Bytes()));
}
BENCHMARK(TransparentBlt512)->Unit(benchmark::kMicrosecond);

void RegionCombine1000(benchmark::State& state)
{
    // Two regions of 1000 scattered rectangles each, combined with every operation.
    std::mt19937 random(1);
    auto scattered = [&] {
        // The region starts empty and each rectangle is OR-ed in, reusing the one piece region
        // through SetRectRgn instead of creating 1000 regions.
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        HRGN piece = CreateRectRgn(0, 0, 0, 0);
        for (int i = 0; i < 1000; ++i) {
            // Corners up to (1799, 999) and sizes of 5 to 64 by 5 to 44 pixels; overlapping
            // rectangles merge, so a region may hold fewer than 1000 rectangles.
            const int x = int(random() % 1800), y = int(random() % 1000);
            SetRectRgn(piece, x, y, x + 5 + int(random() % 60), y + 5 + int(random() % 40));
            CombineRgn(r, r, piece, RGN_OR);
        }
        DeleteObject(piece);
        return r;
    };
    HRGN a = scattered();
    HRGN b = scattered();
    // One output region receives all four results in turn, so no region is allocated inside the
    // loop; hence four items per iteration.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state)
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) benchmark::DoNotOptimize(CombineRgn(out, a, b, mode));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 4);
    for (HRGN r : {a, b, out}) DeleteObject(r);
}
BENCHMARK(RegionCombine1000)->Unit(benchmark::kMicrosecond);

void RegionFromThousandRects(benchmark::State& state)
{
    // The union of 1000 scattered rectangles built in one sweep (the window manager's bulk operation).
    std::mt19937 random(2);
    std::vector<RECT> rects;
    for (int i = 0; i < 1000; ++i) {
        // Seed 2 gives a different set of rectangles from RegionCombine1000's, with the same
        // bounds on position and size.
        const LONG x = LONG(random() % 1800), y = LONG(random() % 1000);
        rects.push_back(RECT{x, y, x + 5 + LONG(random() % 60), y + 5 + LONG(random() % 40)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(kxp::Region::FromRects(rects));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 1000);
}
BENCHMARK(RegionFromThousandRects)->Unit(benchmark::kMicrosecond);

const std::string Hundred =
    "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs, 0123456789!!";

void TextExtent100(benchmark::State& state)
{
    // An 8 x 8 target is enough because measuring draws nothing.
    Target t(8, 8);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    SelectObject(t.dc, font);
    SIZE size{};
    for (auto _ : state) {
        GetTextExtentPoint32A(t.dc, Hundred.data(), int(Hundred.size()), &size);
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations());
    // The stock font is selected back so the created font is no longer selected when it is
    // deleted.
    SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
// A fixed count of iterations replaces the library's own choice.
BENCHMARK(TextExtent100)->Iterations(100000);

void TextOut10kShortStrings(benchmark::State& state)
{
    Target t(Width, Height);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    SelectObject(t.dc, font);
    // TRANSPARENT keeps each TextOutA from filling the box behind its text.
    SetBkMode(t.dc, TRANSPARENT);
    const char* words[] = {"File", "Edit", "View", "Level -6.0 dB", "00:01:23.456", "OK", "Cancel", "Apply"};
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            const char* w = words[i % 8];
            // The steps of 37 and 13 pixels wrap at 1820 and 1060, scattering the strings while
            // keeping each start point 100 pixels from the right edge and 20 from the bottom; for
            // example, i = 100 gives x = 3700 % 1820 = 60 and y = 1300 % 1060 = 240.
            TextOutA(t.dc, (i * 37) % (Width - 100), (i * 13) % (Height - 20), w, int(std::strlen(w)));
        }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 10000);
    SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(TextOut10kShortStrings)->Unit(benchmark::kMillisecond);

}  // namespace
