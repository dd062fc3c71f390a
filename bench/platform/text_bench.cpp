// Text measuring and drawing of the font engine: the extent of 100 characters (target well under 1 µs,
// a loop over cached advances) and 10k short strings drawn into a full-screen surface.
#include "platform/text/font_engine.h"
#include "platform/text/text_layout.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kxp::text::Font;
using kxp::text::FontRequest;

// Builds a request from the face name and height only and returns the engine's shared font, so
// each benchmark fetches it once outside its timed loop.
std::shared_ptr<const Font> Face(const char* name, int height)
{
    FontRequest r;
    r.face = name;
    r.height = height;
    return Font::Get(r);
}

// Widens one char to one WCHAR by value, which keeps the ASCII literals of this file as they are.
std::vector<WCHAR> Wide(const std::string& s) { return std::vector<WCHAR>(s.begin(), s.end()); }

// Built once and shared by the engine's Extent and by GetTextExtentPoint32W, so both paths measure
// the same characters.
const std::vector<WCHAR> kHundred =
    Wide("The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs, 0123456789!!");

void ExtentOfHundred(benchmark::State& state, const char* face)
{
    const auto font = Face(face, -11);
    for (auto _ : state)
        benchmark::DoNotOptimize(font->Extent(kHundred));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(ExtentOfHundred, dejavu_sans, "Tahoma")->Iterations(100000)->Repetitions(3);
BENCHMARK_CAPTURE(ExtentOfHundred, test_face, "KxTestFont")->Iterations(100000);

void DrawTenThousandShortStrings(benchmark::State& state)
{
    const auto font = Face("Tahoma", -11);
    std::vector<kxp::Pixel> pixels(1920 * 1080, 0xFFFFFF);
    const kxp::Surface surface{pixels.data(), 1920, 1080, 1920};
    const RECT clip{0, 0, 1920, 1080};
    std::vector<std::vector<WCHAR>> strings;
    for (int i = 0; i < 10000; ++i)
        strings.push_back(Wide("Item " + std::to_string(i)));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const int x = (i % 20) * 96, y = (i / 20) % 80 * 13 + 11;
            // Strings go in 20 columns 96 pixels apart and 80 rows 13 pixels apart, then wrap to
            // the top: i = 1234 lands at x = 14 * 96 = 1344, y = 61 * 13 + 11 = 804.
            font->Draw(surface, {&clip, 1}, x, y, strings[i], nullptr, RGB(0, 0, 0));
        }
        // Makes the pixel writes count as observed, so the drawing is not optimized away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(DrawTenThousandShortStrings)->Unit(benchmark::kMillisecond);

void LayOutWrappedParagraph(benchmark::State& state)
{
    const auto font = Face("Tahoma", -11);
    const kxp::text::FontMeasurer measurer(*font);
    const std::vector<WCHAR> text = Wide("A &paragraph of text that wraps over several lines of a dialog box, "
                                         "as a message box or a static control shows it to the user.");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kxp::text::LayOutText(text, RECT{0, 0, 200, 100}, DT_WORDBREAK | DT_CENTER, measurer));
}
BENCHMARK(LayOutWrappedParagraph);

// The same through a device context: handle lookup, the DC's font, then the engine.
class ScreenDc {
public:
    // A memory DC with a 1920 by 1080, 32-bit DIB section and the Tahoma font selected, with a
    // transparent background, so the GDI-path benchmarks below draw with the same font and surface
    // size as the engine ones.
    ScreenDc()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 1920;
        // A negative height makes the DIB top-down, its first row at the top.
        info.bmiHeader.biHeight = -1080;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        oldFont_ = SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
    }
    // The saved objects are selected back before the font and bitmap are deleted, because a GDI
    // object still selected into a DC should not be deleted.
    ~ScreenDc()
    {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Not copyable: a copy would delete the same handles twice.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

void GetTextExtentPoint32OfHundred(benchmark::State& state)
{
    const ScreenDc screen;
    SIZE size{};
    for (auto _ : state) {
        // Same text as ExtentOfHundred, here through the DC's font, to compare with the direct
        // engine call.
        GetTextExtentPoint32W(screen.dc(), kHundred.data(), int(kHundred.size()), &size);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(GetTextExtentPoint32OfHundred)->Iterations(100000);

void TextOutTenThousandShortStrings(benchmark::State& state)
{
    const ScreenDc screen;
    std::vector<std::vector<WCHAR>> strings;
    for (int i = 0; i < 10000; ++i)
        strings.push_back(Wide("Item " + std::to_string(i)));
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            TextOutW(screen.dc(), (i % 20) * 96, (i / 20) % 80 * 13, strings[i].data(), int(strings[i].size()));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(TextOutTenThousandShortStrings)->Unit(benchmark::kMillisecond);

void DrawTextWrappedCaption(benchmark::State& state)
{
    const ScreenDc screen;
    const std::vector<WCHAR> text = Wide("A &caption long enough to wrap over a few lines of a button");
    for (auto _ : state) {
        // Rebuilt each iteration so every call gets the same rectangle.
        RECT r{10, 10, 130, 200};
        benchmark::DoNotOptimize(DrawTextW(screen.dc(), text.data(), int(text.size()), &r, DT_WORDBREAK));
    }
}
BENCHMARK(DrawTextWrappedCaption);

}  // namespace
