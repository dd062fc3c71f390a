#pragma once
// The second-instance channel: an application that runs once per user listens under the class name of its
// main window; a second start of the program finds it, hands it its command line and ends.
//
// Concept: the listener owns a Unix-domain stream socket in the user's private instance folder
// (platform/instance/instance_folder.h), named after a hash of the class name, and a lock file beside it that it
// holds while it lives, so that exactly one process listens for a class and a socket left behind by a
// crashed instance is known to be stale and replaced. A thread of the listener accepts connections and
// reads requests (platform/instance/instance_protocol.h); it touches the window manager only through PostMessage.
// Each complete request is handed to a hidden window of the platform's class "KxInstanceChannel", made on
// the thread that constructed the listener, and delivered there while that thread reads its queue
// (GetMessage or PeekMessage with DispatchMessage, or any modal loop): the first top-level window of the
// class that belongs to that thread is, when asked, brought to the foreground and restored when minimized,
// then receives WM_COPYDATA (wParam 0, as no window of the sender exists in this process; dwData 0;
// cbData and lpData the payload, followed in memory by one zero byte that cbData does not count, so a
// reader that takes the data for a C string stops inside the buffer). The data is only passed on, never
// interpreted. The sender learns the outcome in one status byte after the window procedure returned.
//
// Hazards and the choices made against them:
//  - Other users: the folder must be the user's own (0700, not a link); every accepted peer's user id
//    (SO_PEERCRED) must equal ours, else it is closed unread; the forwarder checks the listener's in turn.
//  - Hostile or broken peers: a wrong magic, version or flag and a length above 64 KiB are refused before
//    anything is allocated; up to eight connections are read at once and a peer that stalls is dropped
//    after the request timeout, so silent peers delay the next client at most until their timeout.
//  - Lifetime: requests waiting for delivery are owned by a queue that the hidden window and the listener
//    share; when either goes, the waiting senders are answered "no window" and nothing leaks.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/kernel/win32_types.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kxp {

struct InstanceChannelOptions {
    std::string folder;               // the instance folder; empty: DefaultInstanceFolder()
    DWORD requestTimeoutMs = 2000;    // listener: a client must send its whole request within this time
    DWORD answerTimeoutMs = 5000;     // forwarder: the longest wait for each of connect, send and answer
};

// Listens for the given main window class from construction to destruction. Construct and destroy it on
// the interface thread that owns the main window: deliveries run there. Real time (not the platform's
// virtual clock) paces the socket, so tests on virtual time are not disturbed by the listener's thread.
class InstanceListener {
public:
    explicit InstanceListener(const char* className, const InstanceChannelOptions& options = {});
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // False when the listener could not start (another instance listens for this class, an unsafe or
    // unusable folder, a foreign file where the socket goes, ...); Error() says why.
    bool IsListening() const { return listening_; }
    const std::string& Error() const { return error_; }
    const std::string& SocketPath() const { return socketPath_; }

private:
    struct Resources;
    bool Start(const std::string& className, const InstanceChannelOptions& options);
    void Stop();

    bool listening_ = false;
    std::string error_;
    std::string socketPath_;
    std::unique_ptr<Resources> resources_;  // descriptors, queue, window and the listener's thread
};

enum class ForwardResult {
    Delivered,   // the running instance's window received the data
    NoInstance,  // nothing listens for the class: this process is the first instance
    NoWindow,    // an instance listens but has no window of the class (it is starting or closing)
    Refused,     // the listener refused the request, or the listener is not of this user
    Failed,      // no answer in time, an unsafe folder, or a system error
};
const char* ForwardResultName(ForwardResult result);

// Hands `size` bytes to the instance listening for `className`; with `activate` its window also comes to
// the foreground and is restored when minimized. A size of 0 only activates (no WM_COPYDATA is sent).
// Blocks the calling thread until the answer (each step bounded by options.answerTimeoutMs); it never
// touches the window manager, so any thread may call it, except the interface thread of a listener in this
// same process: the answer needs that thread's message loop, so the call would end as Failed after the
// timeout (a window of this process is reached with SendMessage instead). Sizes above 64 KiB are refused
// unsent.
ForwardResult ForwardToRunningInstance(const char* className, const void* data, std::size_t size, bool activate,
                                       const InstanceChannelOptions& options = {});

}  // namespace kxp

#endif  // __cplusplus
