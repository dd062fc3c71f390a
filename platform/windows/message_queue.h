#pragma once
// A thread's message queue, created the first time the thread uses the window manager.
//
// Concept: what a thread receives, in the order GetMessage and PeekMessage take it:
//  1. messages sent from other threads (delivered inside the call, the sender blocked meanwhile);
//  2. posted messages;
//  3. WM_QUIT, once no posted message is left;
//  4. input (cooked from the global raw input when the thread reads it: hit-testing, activation, cursor);
//  5. WM_PAINT for a window with a pending update area (removing it does not validate);
//  6. WM_TIMER for a due timer, one per timer at a time.
// The posted list, the incoming sends and the quit flag are guarded by `mutex` because other threads write
// them; everything else belongs to the owner thread.

#include "platform/kernel/unique_fd.h"
#include "platform/windows/user_types.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace kxp {

class MessageWaitSource;
struct Window;

// A message sent from another thread, waiting for its reply.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool replied = false;
    bool notify = false;                        // SendNotifyMessage: no one waits
    std::shared_ptr<struct ThreadQueue> sender; // woken when the reply is ready
};

// A timer, or the hover deadline of mouse tracking (message WM_MOUSEHOVER or WM_NCMOUSEHOVER), which is due
// like a timer but becomes its own message, once.
struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    ULONGLONG due = 0;
    TIMERPROC proc = nullptr;
    UINT message = WM_TIMER;
};

struct Hook {
    HHOOK handle = nullptr;
    int type = 0;
    HOOKPROC proc = nullptr;
};

struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}

    const DWORD threadId;

    // Shared with other threads (guarded by mutex).
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> incoming;
    bool quit = false;
    int quitCode = 0;
    unsigned wakeCount = 0;                     // bumped by every post, send and reply (use Signal)
    UniqueFd wakeFd;                            // eventfd for a wait source's poll(), made with the first source
    bool polling = false;                       // the owner blocks in poll(): wake-ups write wakeFd

    // The owner thread's own state.
    std::deque<MSG> input;                      // cooked input waiting to be read
    std::vector<Timer> timers;
    std::vector<Hook> hooks;                    // newest first
    std::vector<SentMessage*> receiving;        // cross-thread sends being handled, innermost last
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    MSG current{};                              // time and position of the last message read
    std::array<BYTE, 256> keys{};               // key state as of the last input message read
    bool paintDirty = false;                    // some window of the thread may need WM_PAINT
    MessageWaitSource* source = nullptr;  // watched by the waits (platform/message_wait.h)
};

// Counts a wake-up and wakes the owner thread, whether it waits on the condition or in poll(). The caller
// holds queue.mutex.
void Signal(ThreadQueue& queue);

// The calling thread's queue, created on first use.
ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> CurrentQueuePtr();
// The queue of a thread, or null when that thread never used the window manager.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
DWORD CurrentThreadIdFast();

// Adds a posted message and wakes the owner thread. Thread-safe.
void PostToQueue(ThreadQueue& queue, const MSG& msg);
// Wakes a thread waiting in GetMessage, WaitMessage or MsgWaitForMultipleObjects.
void WakeQueue(ThreadQueue& queue);
void WakeAllQueues();
// Delivers every message sent to this thread by another one.
void ProcessIncomingSends(ThreadQueue& queue);
// Calls the window procedure with the thread's WH_CALLWNDPROC hooks.
LRESULT CallWindowProcedure(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// Drops everything queued (tests).
void ResetQueue(ThreadQueue& queue);

}  // namespace kxp
