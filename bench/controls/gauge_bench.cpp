// One frame of a gauge: invalidating it and having it painted through the window manager, as a value
// change does. The LED look fills one rectangle per LED; the solid look draws its title twice, clipped.
#include "controls/animated_gauge.h"
#include "controls/gauge.h"
#include "core/application.h"
#include "platform/kernel/clock.h"
#include "platform/windows/input.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TGaugeBench {
public:
    // Each bench starts from a reset window manager and a virtual clock, then makes an application
    // and a visible 400 by 200 parent window that clips its children.
    TGaugeBench()
    {
        kxp::ResetWindowManager();
        kxp::UseVirtualClock(1000);
        app_ = std::make_unique<TApplication>("Gauge bench");
        parent_ = std::make_unique<TWindow>(nullptr, "parent");
        parent_->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
        parent_->Attr.W = 400;
        parent_->Attr.H = 200;
        parent_->Create();
    }
    ~TGaugeBench()
    {
        // The parent window is destroyed before the application, and the window manager is reset
        // last.
        parent_.reset();
        app_.reset();
        kxp::ResetWindowManager();
    }
    TWindow* Parent() const { return parent_.get(); }

    // Invalidates the whole client area without erasing it, then UpdateWindow has it painted at
    // once.
    static void Frame(HWND gauge)
    {
        ::InvalidateRect(gauge, nullptr, FALSE);
        ::UpdateWindow(gauge);
    }

private:
    std::unique_ptr<TApplication> app_;
    std::unique_ptr<TWindow> parent_;
};

void BM_LedGaugeFrame(benchmark::State& state)
{
    TGaugeBench bench;
    auto* gauge = new TGauge(bench.Parent(), nullptr, 1, 10, 10, 200, 16, true, 1);
    // The LED settings are applied before Create.
    gauge->SetLed(4, 70);
    gauge->Create();
    gauge->SetValue(63);
    for (auto _ : state) TGaugeBench::Frame(gauge->Handle);
}
BENCHMARK(BM_LedGaugeFrame);

void BM_SolidGaugeFrameWithTitle(benchmark::State& state)
{
    TGaugeBench bench;
    // A title format is given here, unlike the LED gauge.
    auto* gauge = new TGauge(bench.Parent(), "%d%%", 1, 10, 10, 200, 16, true, 1);
    gauge->Create();
    gauge->SetValue(63);
    for (auto _ : state) TGaugeBench::Frame(gauge->Handle);
}
BENCHMARK(BM_SolidGaugeFrameWithTitle);

void BM_SweepGaugeTick(benchmark::State& state)
{
    TGaugeBench bench;
    auto* gauge = new Gauge(bench.Parent(), nullptr, 1, Gauge::SunkenBorder, 200, 16);
    gauge->Create();
    // The mode is set after Create.
    gauge->SetMode(Gauge::Sweep);
    gauge->SetValue(63);
    for (auto _ : state) {
        // Each pass advances the virtual clock by one animation period, then pumps until
        // PumpMessages returns zero, so the messages that step the sweep are handled within that
        // pass.
        kxp::AdvanceTime(Gauge::AnimationPeriodMs);
        while (kxp::input::PumpMessages() > 0) {}
    }
}
BENCHMARK(BM_SweepGaugeTick);

}  // namespace
