// Laying out a tool bar of 40 gadgets (32 glyph buttons in groups of four, 8 separators): the pass alone,
// in a row and in wrapped rows, as a resize or a docking change runs it.
#include "core/application.h"
#include "frames/button_gadget.h"
#include "frames/control_bar.h"
#include "frames/decoration_gadgets.h"
#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each call builds a new 16x16 bitmap compatible with the screen and fills it with the colour (0,
// 0, 128).
class TGlyphButton16 : public TButtonGadget {
public:
    explicit TGlyphButton16(int id) : TButtonGadget(0, id, Command) {}
    std::unique_ptr<TBitmap> GetGlyphDib() override
    {
        TScreenDC screen;
        auto glyph = std::make_unique<TBitmap>(screen, 16, 16);
        TMemoryDC dc(*glyph);
        dc.FillRect(TRect(0, 0, 16, 16), TBrush(TColor(0, 0, 128)));
        return glyph;
    }
};

// The constructor resets the window manager and the virtual clock, then builds the application, a
// 1000x300 parent and the bar; the destructor tears them down in reverse.
class TLayoutBench {
public:
    explicit TLayoutBench(TTileDirection direction)
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        app_ = std::make_unique<TApplication>("Gadget layout bench");
        parent_ = std::make_unique<TWindow>(nullptr, "parent");
        parent_->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
        parent_->Attr.W = 1000, parent_->Attr.H = 300;
        parent_->Create();
        bar_ = new TControlBar(parent_.get(), direction);
        bar_->Attr.W = 980;
        bar_->SetRectangularDimensions(300, 0);
        for (int i = 0; i < 40; ++i) {
            // Every fifth gadget is a separator: i = 4, 9, ..., 39 gives 8 separators, and the 32
            // buttons take ids 1000 + i, skipping 1004, 1009 and so on.
            if (i % 5 == 4)
                bar_->InsertGadget(*new TSeparatorGadget());
            else
                bar_->InsertGadget(*new TGlyphButton16(1000 + i));
        }
        bar_->Create();
    }
    ~TLayoutBench()
    {
        // The parent goes before the application, and the manager is reset last, the reverse of
        // construction.
        parent_.reset();
        app_.reset();
        kxp::ResetWindowManager();
    }
    TControlBar& Bar() const { return *bar_; }

private:
    std::unique_ptr<TApplication> app_;
    std::unique_ptr<TWindow> parent_;
    TControlBar* bar_ = nullptr;
};

void BM_LayoutFortyGadgetsInARow(benchmark::State& state)
{
    TLayoutBench bench(Horizontal);
    TLayoutInfo layout;
    for (auto _ : state) {
        // The same layout object is refilled each iteration; DesiredSize is kept from being
        // optimised away.
        bench.Bar().LayoutGadgets(Horizontal, layout);
        benchmark::DoNotOptimize(layout.DesiredSize);
    }
}
BENCHMARK(BM_LayoutFortyGadgetsInARow);

void BM_LayoutFortyGadgetsInWrappedRows(benchmark::State& state)
{
    // Rectangular tiling lays the gadgets out in wrapped rows within the 980-wide bar.
    TLayoutBench bench(Rectangular);
    TLayoutInfo layout;
    for (auto _ : state) {
        bench.Bar().LayoutGadgets(Rectangular, layout);
        benchmark::DoNotOptimize(layout.DesiredSize);
    }
}
BENCHMARK(BM_LayoutFortyGadgetsInWrappedRows);

}  // namespace
