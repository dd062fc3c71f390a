// The second-instance channel: one forward's round trip (connect, request, delivery as WM_COPYDATA on the
// interface thread, answer), for a command line and for the largest payload.

#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace {

inline constexpr char BenchClass[] = "KxBenchMain";

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) return 1;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Forwards once per request of the interface thread and tells it the result by a thread message, so the
// interface thread measures from its request to the delivered answer while reading its queue.
class Sender {
public:
    Sender(std::string folder, std::size_t size, DWORD target)
        : folder_(std::move(folder)), payload_(size, 'x'), target_(target), thread_([this] { Run(); }) {}
    ~Sender() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void Request() {
        {
            std::lock_guard lock(mutex_);
            ++requests_;
        }
        wake_.notify_one();
    }

private:
    void Run() {
        kxp::InstanceChannelOptions options;
        options.folder = folder_;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return quit_ || requests_ > 0; });
                if (quit_) return;
                --requests_;
            }
            const kxp::ForwardResult r =
                kxp::ForwardToRunningInstance(BenchClass, payload_.data(), payload_.size(), false, options);
            PostThreadMessageA(target_, WM_APP, WPARAM(r), 0);
        }
    }

    const std::string folder_;
    const std::string payload_;
    const DWORD target_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int requests_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

void BM_ForwardRoundTrip(benchmark::State& state) {
    kxp::ResetWindowManager();
    kxp::UseRealClock();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = BenchClass;
    RegisterClassExA(&wc);
    CreateWindowExA(0, BenchClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    char pattern[] = "/tmp/kxbench-XXXXXX";
    const std::string folder = std::string(::mkdtemp(pattern)) + "/channels";
    {
        kxp::InstanceListener listener(BenchClass, {folder});
        Sender sender(folder, std::size_t(state.range(0)), GetCurrentThreadId());
        for (auto _ : state) {
            sender.Request();
            MSG msg{};
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                if (!msg.hwnd && msg.message == WM_APP) break;
                DispatchMessageA(&msg);
            }
            if (kxp::ForwardResult(msg.wParam) != kxp::ForwardResult::Delivered) state.SkipWithError("not delivered");
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path());
    kxp::ResetWindowManager();
}
BENCHMARK(BM_ForwardRoundTrip)->Arg(64)->Arg(64 * 1024)->UseRealTime();

}  // namespace
