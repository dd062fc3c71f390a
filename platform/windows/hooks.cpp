// Hooks, per thread: the newest hook of a type is called first and passes on with CallNextHookEx.

#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_ops.h"

#include <algorithm>
#include <atomic>

namespace kxp {
namespace {

std::atomic<std::uintptr_t> g_nextHook{1};  // hooks are set from any thread

bool Supported(int type) {
    // Computer-based-training hooks are not provided: refused rather than accepted and never called.
    return type == WH_MSGFILTER || type == WH_KEYBOARD || type == WH_GETMESSAGE || type == WH_CALLWNDPROC ||
           type == WH_MOUSE;
}

// The hook after `after` of the same type (the first with a null `after`), or null.
const Hook* NextHook(const ThreadQueue& q, int type, HHOOK after) {
    bool passed = after == nullptr;
    for (const Hook& h : q.hooks) {
        if (h.type != type) continue;
        if (passed) return &h;
        if (h.handle == after) passed = true;
    }
    return nullptr;
}

}  // namespace

bool HasHooks(int type) {
    if (!AnyHooks()) return false;
    const ThreadQueue& q = CurrentQueue();
    if (q.hooks.empty()) return false;
    return std::any_of(q.hooks.begin(), q.hooks.end(), [&](const Hook& h) { return h.type == type; });
}

LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    const Hook* h = NextHook(CurrentQueue(), type, nullptr);
    return h ? h->proc(code, wParam, lParam) : 0;
}

void ResetHooks() {
    g_installedHooks -= int(CurrentQueue().hooks.size());
    CurrentQueue().hooks.clear();
}

}  // namespace kxp

using namespace kxp;

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (!proc || !Supported(idHook)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Hooks of the calling thread only: a hook for another thread or for every thread is refused.
    if (threadId != 0 && threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ThreadQueue& q = CurrentQueue();
    const HHOOK handle = reinterpret_cast<HHOOK>(g_nextHook++);
    q.hooks.insert(q.hooks.begin(), Hook{handle, idHook, proc});
    ++g_installedHooks;
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    ThreadQueue& q = CurrentQueue();
    const auto it = std::find_if(q.hooks.begin(), q.hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == q.hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    q.hooks.erase(it);
    --g_installedHooks;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const ThreadQueue& q = CurrentQueue();
    const auto it = std::find_if(q.hooks.begin(), q.hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == q.hooks.end()) return 0;
    const Hook* next = NextHook(q, it->type, hook);
    return next ? next->proc(code, wParam, lParam) : 0;
}

BOOL CallMsgFilterA(MSG* msg, int code) {
    if (!msg || !HasHooks(WH_MSGFILTER)) return FALSE;
    return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
