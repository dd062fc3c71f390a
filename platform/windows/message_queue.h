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
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kxp {

class MessageWaitSource;
struct Window;

// A message sent from another thread, waiting for its reply. The sender's queue is set before the message
// is queued and never changes, so a reply that comes after the sender stopped waiting (a timeout) still
// finds a live queue to lock; `result` and `replied` are written under that queue's mutex, which is the one
// the sender waits with.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool replied = false;
    bool notify = false;                        // SendNotifyMessage: no one waits
    std::shared_ptr<struct ThreadQueue> sender; // woken when the reply is ready
    std::function<LRESULT()> call;              // run instead of the window procedure (CallOnOwnerThread)
};

// Windows caps a thread's posted messages; a full queue makes PostMessage fail instead of growing.
inline constexpr std::size_t PostedMessageLimit = 10000;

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
    bool ended = false;                         // the thread has ended: nothing is queued any more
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

// Adds a posted message and wakes the owner thread; false (ERROR_NOT_ENOUGH_QUOTA) when the queue is
// full or its thread has ended. Thread-safe.
bool PostToQueue(ThreadQueue& queue, const MSG& msg);
// Wakes a thread waiting in GetMessage, WaitMessage or MsgWaitForMultipleObjects.
void WakeQueue(ThreadQueue& queue);
void WakeAllQueues();
// Runs `call` on the thread that owns `hwnd` and returns its result, waiting as SendMessage waits (and
// answering sends to this thread meanwhile); on the calling thread when it owns the window. Windows does
// this for the calls that change another thread's window (SetWindowPos, ShowWindow): the owner's messages
// then arrive on the owner's thread. 0 when the window or its thread is gone.
LRESULT CallOnOwnerThread(HWND hwnd, std::function<LRESULT()> call);
// Whether the calling thread owns the window (the desktop counts as everyone's).
bool OwnedByCaller(HWND hwnd);
// Delivers every message sent to this thread by another one.
void ProcessIncomingSends(ThreadQueue& queue);
// Calls the window procedure with the thread's WH_CALLWNDPROC hooks.
LRESULT CallWindowProcedure(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// The end of a thread (called as its queue's holder goes): answers the sends waiting for it, refuses new
// ones, and removes its windows without messages, as its procedures can no longer run.
void EndThreadQueue(const std::shared_ptr<ThreadQueue>& queue);
// Drops everything queued (tests).
void ResetQueue(ThreadQueue& queue);

}  // namespace kxp
