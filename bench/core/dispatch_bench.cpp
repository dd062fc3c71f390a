// The whole message path to a handler that sits in a base class three levels below the window's class:
// SendMessage, the window's thunk, the object's procedure, the dispatch cache (or the table walk through
// four tables without it) and the handler's dispatcher, against a plain virtual call of the same depth.

#include "core/application.h"
#include "events/response_table.h"
#include "core/window.h"
#include "platform/kernel/clock.h"
#include "platform/windows/window_manager.h"
#include "bench/core/virtual_call.h"

#include <benchmark/benchmark.h>

namespace {

constexpr UINT WM_PING = WM_USER + 10;

class TLevel0 : public TWindow {
public:
    TLevel0() : TWindow(static_cast<TWindow*>(nullptr), "Bench") {}
    LRESULT EvPing(WPARAM w) { return LRESULT(w + 1); }
    void EvOther() {}
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TLevel0>(Message<WM_USER + 1, Crack::None, &TLevel0::EvOther>,
                                                             Message<WM_PING, Crack::WParam, &TLevel0::EvPing>);
        return SearchTables<TLevel0, TWindow>(this, table, info, match);
    }
};

// Each level has rows of its own, so a search without the cache walks them all first.
template <class Base, UINT First>
class TLevel : public Base {
public:
    void EvA() {}
    void EvB() {}
    void EvC() {}
    bool Find(TEventHandler::TEventInfo& info, TEventHandler::TEqualOperator match = nullptr) override
    {
        using T = TLevel;
        static constexpr auto table = ResponseTable<T>(Message<First, Crack::None, &T::EvA>,
                                                       Message<First + 1, Crack::None, &T::EvB>,
                                                       Message<First + 2, Crack::None, &T::EvC>);
        return TEventHandler::SearchTables<T, Base>(this, table, info, match);
    }
};

using TLevel3 = TLevel<TLevel<TLevel<TLevel0, WM_USER + 100>, WM_USER + 200>, WM_USER + 300>;

class Fixture {
public:
    Fixture()
    {
        kxp::ResetWindowManager();
        app_ = std::make_unique<TApplication>("Bench");
        window_ = std::make_unique<TLevel3>();
        window_->Attr.Style = WS_POPUP;
        window_->Create();
    }
    ~Fixture()
    {
        window_.reset();
        app_.reset();
        kxp::ResetWindowManager();
    }
    HWND Handle() const { return window_->Handle; }

private:
    std::unique_ptr<TApplication> app_;
    std::unique_ptr<TLevel3> window_;
};

void SendPings(benchmark::State& state, bool cache)
{
    Fixture fixture;
    TWindowTesting::SetDispatchCacheOn(cache);
    WPARAM w = 0;
    for (auto _ : state) w = WPARAM(SendMessageA(fixture.Handle(), WM_PING, w, 0));
    benchmark::DoNotOptimize(w);
    TWindowTesting::SetDispatchCacheOn(true);
}

void BM_MessageToHandlerThreeLevelsDown(benchmark::State& state) { SendPings(state, true); }
BENCHMARK(BM_MessageToHandlerThreeLevelsDown);

void BM_MessageToHandlerThreeLevelsDownWithoutCache(benchmark::State& state) { SendPings(state, false); }
BENCHMARK(BM_MessageToHandlerThreeLevelsDownWithoutCache);

// The platform's share: the same send to a plain window procedure that answers at once.
LRESULT PlainPing(HWND, UINT, WPARAM w, LPARAM) { return LRESULT(w + 1); }

void BM_PlatformSendToPlainProcedure(benchmark::State& state)
{
    kxp::ResetWindowManager();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PlainPing;
    wc.lpszClassName = "BenchPlain";
    RegisterClassA(&wc);
    const HWND hwnd = CreateWindowExA(0, "BenchPlain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    WPARAM w = 0;
    for (auto _ : state) w = WPARAM(SendMessageA(hwnd, WM_PING, w, 0));
    benchmark::DoNotOptimize(w);
    DestroyWindow(hwnd);
    kxp::ResetWindowManager();
}
BENCHMARK(BM_PlatformSendToPlainProcedure);

void BM_DirectVirtualCall(benchmark::State& state)
{
    const std::unique_ptr<TVirtualBase> object = MakeVirtualThreeLevelsDown();
    WPARAM w = 0;
    for (auto _ : state) w = WPARAM(object->Ping(w));
    benchmark::DoNotOptimize(w);
}
BENCHMARK(BM_DirectVirtualCall);

}  // namespace

BENCHMARK_MAIN();
