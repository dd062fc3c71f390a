// The edit controls in a window: one keystroke (Up steps the value) through to the repainted control, and
// a full repaint of a timecode control. The window manager paints into its own surfaces, so the figures
// include the rasterising of the line.
#include "core/application.h"
#include "core/window.h"
#include "editing/value_edit_controls.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"

#include <benchmark/benchmark.h>

namespace {

class THost : public TWindow {
public:
    THost() : TWindow(nullptr, "Host") {}
};

// A window holding a timecode control (29.97 fps) focused, for `body` to measure.
template <class Body>
void WithTimecodeControl(benchmark::State& state, Body&& body)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TApplication app("Edit control bench");
        THost host;
        host.Attr.Style = WS_POPUP | WS_VISIBLE;
        host.Attr.W = 400, host.Attr.H = 100;
        host.Create();
        TTimeMetrics metrics;
        metrics.sampleRate = 48000;
        metrics.frameRate = 29.97;
        TTimeEditAttr attr;
        attr.id = 100;
        attr.unitFlags = 0x2 | 0xC0000;  // timecode at 29.97
        attr.metrics = &metrics;
        attr.value = 48000.0 * 3725.5;
        attr.max = 48000.0 * 86000;
        auto* control = new TTimeEditControl(&host, attr, TRect(10, 10, 300, 34));
        control->Create();
        ::SetFocus(control->Handle);
        ::UpdateWindow(control->Handle);
        body(*control);
        host.Destroy();
    }
    kxp::ResetWindowManager();
}

void KeystrokeToRepaint(benchmark::State& state)
{
    WithTimecodeControl(state, [&](TTimeEditControl& control) {
        bool up = false;
        for (auto _ : state) {
            up = !up;
            ::SendMessageA(control.Handle, WM_KEYDOWN, up ? VK_UP : VK_DOWN, 0);
            ::UpdateWindow(control.Handle);
        }
    });
}
BENCHMARK(KeystrokeToRepaint)->Unit(benchmark::kMicrosecond);

void TimecodeFullRepaint(benchmark::State& state)
{
    WithTimecodeControl(state, [&](TTimeEditControl& control) {
        for (auto _ : state) {
            ::InvalidateRect(control.Handle, nullptr, FALSE);
            ::UpdateWindow(control.Handle);
        }
    });
}
BENCHMARK(TimecodeFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
