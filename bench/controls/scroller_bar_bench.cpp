// Painting a scroller bar: one full repaint of a 400-pixel bar with its buttons, corridor, thumb and the
// built-in icon, through the window manager (invalidate, WM_PAINT), as a scroll step causes.
#include "controls/scroller_bar.h"
#include "core/application.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TBarBench {
public:
    TBarBench()
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        app_ = std::make_unique<TApplication>("Scroller bar bench");
        parent_ = std::make_unique<TWindow>(nullptr, "parent");
        parent_->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
        parent_->Attr.W = 500;
        parent_->Attr.H = 200;
        parent_->Create();
    }
    ~TBarBench()
    {
        parent_.reset();
        app_.reset();
        kxp::ResetWindowManager();
    }
    TWindow* Parent() const { return parent_.get(); }

private:
    std::unique_ptr<TApplication> app_;
    std::unique_ptr<TWindow> parent_;
};

void BM_ScrollerBarPaint(benchmark::State& state)
{
    TBarBench bench;
    auto* bar = new TScrollerBar(bench.Parent(), 1, TRect(10, 10, 410, 27), true);
    bar->Create();
    bar->SetMetrics(3000000000000LL, 10000000000000LL, 250000000000LL, 1000000LL, false);
    bar->UseDefaultIcons();
    for (auto _ : state) {
        ::InvalidateRect(bar->Handle, nullptr, FALSE);
        ::UpdateWindow(bar->Handle);
    }
}
BENCHMARK(BM_ScrollerBarPaint);

// A step: a new position, the corridor laid out again and repainted.
void BM_ScrollerBarStep(benchmark::State& state)
{
    TBarBench bench;
    auto* bar = new TScrollerBar(bench.Parent(), 1, TRect(10, 10, 410, 27), true);
    bar->Create();
    bar->SetMetrics(0, 10000000000000LL, 250000000000LL, 1000000000LL, false);
    long long step = 1000000000LL;
    for (auto _ : state) {
        if (!bar->ScrollBy(step, false)) step = -step;
        ::UpdateWindow(bar->Handle);
    }
}
BENCHMARK(BM_ScrollerBarStep);

}  // namespace
