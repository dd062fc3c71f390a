// Line painting as a value control repaints it: a line of 200 characters in three runs of different fonts
// and colours with a bitmap, laid out afresh and painted through the pooled bitmap; and one hit test of a
// laid-out line.
#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/line_painting.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

TString<unsigned short> Run(char first, int count)
{
    std::basic_string<unsigned short> text;
    for (int i = 0; i < count; ++i) text.push_back(static_cast<unsigned short>(first + i % 26));
    return TString<unsigned short>(text);
}

// A line of 67 + 67 + 66 characters and a 16 x 16 bitmap, and the fonts and bitmap it points at.
struct TBenchLine {
    TFont regular, bold, small;
    TBitmap bitmap{16, 16, 1, 32};
    TLinePainting line{true};
    TLineElement* first;

    explicit TBenchLine(const char* face)
        : regular(face, -12), bold(face, -12, 0, 0, 0, FW_BOLD), small(face, -9)
    {
        first = line.Add(TTextElement::Create(Run('a', 67), regular, TColor::Transparent, TColor::Black));
        line.Add(TBitmapElement::Create(bitmap, 2, 2));
        line.Add(TTextElement::Create(Run('A', 67), bold, TColor(255, 255, 200), TColor(0, 0, 128)));
        line.Add(TTextElement::Create(Run('k', 66), small, TColor::Transparent, TColor(128, 0, 0), -1,
                                      TLineElement::OnBaseline));
        line.SetCaretPosition(first, 10);
    }
};

// With a real font the platform's anti-aliased glyph drawing takes most of the time; the test font's glyphs
// are plain boxes, which leaves the line painting's own share.
void LayOutAndPaint200Characters(benchmark::State& state, const char* face)
{
    TBenchLine bench(face);
    TDib target(1400, 24, 32);
    TDibDC dc(target);
    const TRect rect(0, 0, 1400, 24);
    for (auto _ : state) {
        bench.line.Invalidate();  // every paint lays out again, as after a value change
        benchmark::DoNotOptimize(bench.line.DrawLine(dc, rect, 2, TColor::White, -1, 0.4));
    }
}
BENCHMARK_CAPTURE(LayOutAndPaint200Characters, arial, "Arial")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutAndPaint200Characters, test_font, "KxTestFont")->Unit(benchmark::kMicrosecond);

void HitTestOnePoint(benchmark::State& state)
{
    TBenchLine bench("Arial");
    TDib target(1400, 24, 32);
    TDibDC dc(target);
    const TRect rect(0, 0, 1400, 24);
    bench.line.DrawLine(dc, rect, 2, TColor::White, -1, 0.4);
    int x = 0;
    for (auto _ : state) {
        int index = 0;
        benchmark::DoNotOptimize(bench.line.FindAt(dc, TPoint(200 + (x++ & 511), 12), rect, 2, &index, true));
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(HitTestOnePoint)->Unit(benchmark::kNanosecond);

}  // namespace
