#include "core/thread_state.h"

#include "platform/resources/modules.h"

#include <cstdio>
#include <memory>

std::atomic<bool> TThreadState::cacheOffEverywhere_{false};

constinit thread_local TThreadState* TThreadState::current_ = nullptr;

namespace {

// Owns the calling thread's state, deleted when the thread ends.
thread_local std::unique_ptr<TThreadState> ownedState;

}  // namespace

UINT GetWindowPtrMessage()
{
    // One name per process: the main module's handle is part of it, so two processes' objects never
    // answer each other's request.
    static const UINT message = [] {
        char name[64];
        std::snprintf(name, sizeof name, "KxGetWindowPtr(%X)",
                      unsigned(reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr))));
        return RegisterWindowMessageA(name);
    }();
    return message;
}

TThreadState::TThreadState() : GetWindowPtrMsg(GetWindowPtrMessage()) {}

TThreadState::~TThreadState()
{
    if (current_ == this) current_ = nullptr;
}

TThreadState& TThreadState::Create()
{
    ownedState.reset(new TThreadState());
    current_ = ownedState.get();
    return *current_;
}

void TThreadState::PurgeCache(UINT uniqueId)
{
    for (TDispatchCacheSlot& slot : Cache)
        if (slot.UniqueId == uniqueId) slot.Message = 0, slot.UniqueId = 0;
}

TWinMainParams& WinMainParams()
{
    static TWinMainParams params;
    return params;
}
