#pragma once
// The framework's state of one user-interface thread: the window whose creation is running, the thread's
// application and modules, the capture window of the mouse action in progress, the current event, the
// modal frames, the dispatch cache that keeps table searches out of the message path and the classes'
// dispatch indexes that make the searches that remain short.

#include "events/dispatch_index.h"
#include "events/event_handler.h"
#include "platform/win32.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TApplication;
class TModule;
class TWindow;

// The message being handled, as the window manager delivered it.
struct TCurrentEvent {
    TWindow* Win = nullptr;
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

// One slot of the dispatch cache: the answer of a table search for (window, message).
struct TDispatchCacheSlot {
    UINT UniqueId = 0;                          // 0: empty (no window has id 0)
    const TResponseTableEntry* Entry = nullptr;  // null: the window has no handler for the message
    UINT Message = 0;
    std::ptrdiff_t Offset = 0;                  // of the object the handler is called on, from the window
    TDispatcher Dispatcher = nullptr;           // the entry's, kept here to spare a load on the hot path
};

inline constexpr std::size_t DispatchCacheSlots = 31;

// The slot of (window, message): (unique id XOR message) modulo 31. The remainder of a 32-bit value comes
// from two multiplications (the 64-bit fraction of value / 31, times 31), exact for every 32-bit value and
// half the instructions of the compiler's divide-by-constant sequence.
inline std::size_t DispatchCacheSlotOf(UINT uniqueId, UINT message)
{
    constexpr std::uint64_t InverseOf31 = ~std::uint64_t(0) / DispatchCacheSlots + 1;
    const std::uint64_t fraction = InverseOf31 * std::uint64_t(uniqueId ^ message);
    return std::size_t((static_cast<unsigned __int128>(fraction) * DispatchCacheSlots) >> 64);
}

// A modal loop running on the thread and the windows it disabled.
struct TModalFrame {
    TWindow* Window = nullptr;
    HWND WindowHandle = nullptr;
    std::vector<HWND> Disabled;
};

// The start parameters of the process (SetWinMainParams).
struct TWinMainParams {
    HINSTANCE Instance = nullptr;
    HINSTANCE PrevInstance = nullptr;
    std::string CmdLine;
    int CmdShow = SW_SHOWNORMAL;
};

class TThreadState {
public:
    // The calling thread's state, made on first use. Read on every message: a plain thread-local pointer
    // of the library's static block, without a dynamic initializer to check.
    static TThreadState& Current()
    {
        TThreadState* state = current_;
        return state ? *state : Create();
    }
    // The calling thread's state when it has one (null on a thread that never used the framework).
    static TThreadState* Existing() { return current_; }

    UINT GetWindowPtrMsg = 0;
    TWindow* CreationWindow = nullptr;
    TApplication* Application = nullptr;
    TWindow* CaptureWindow = nullptr;
    std::array<TDispatchCacheSlot, DispatchCacheSlots> Cache{};
    bool CacheOn = true;
    TDispatchIndexes DispatchIndexes;  // what a miss of the cache searches instead of the tables
    TCurrentEvent CurrentEvent;
    std::vector<TModalFrame*> ModalFrames;
    unsigned long TableSearches = 0;

    TModule* CommonRsc = nullptr;
    bool CommonRscOwned = false;
    TModule* LocalizedRsc = nullptr;
    bool LocalizedRscOwned = false;

    bool SpareThreadSwitch = false;
    bool FloatingCloseBox = false;
    bool HintsEnabled = true;
    // True while a speed menu built from germs is tracked: its items are enabled by the speed menu itself,
    // so pop-up initialisation leaves command enabling out.
    bool GermMenuTracking = false;

    // Whether the cache may be used: on for this thread, and not switched off for the whole process by
    // a wrap of the unique-id counter.
    bool IsCacheUsable() const { return CacheOn && !cacheOffEverywhere_.load(std::memory_order_relaxed); }
    static void SwitchCachesOffEverywhere() { cacheOffEverywhere_.store(true); }
    static bool CachesOffEverywhere() { return cacheOffEverywhere_.load(); }
    static void SwitchCachesOnEverywhere() { cacheOffEverywhere_.store(false); }
    // Forgets every cached answer for a window that is going away.
    void PurgeCache(UINT uniqueId);

    ~TThreadState();

private:
    TThreadState();
    static TThreadState& Create();

    static constinit thread_local TThreadState* current_ __attribute__((tls_model("initial-exec")));
    static std::atomic<bool> cacheOffEverywhere_;
};

// The process start parameters recorded by TApplication::SetWinMainParams.
TWinMainParams& WinMainParams();
