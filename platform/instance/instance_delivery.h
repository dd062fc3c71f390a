#pragma once
// The interface-thread half of the instance listener: requests read by the listener's thread wait in a
// queue until the hidden channel window, on the thread that made it, delivers them to the application's
// window (see platform/instance/instance_channel.h for what delivery does).
//
// Ownership: the queue is shared by the listener and the hidden window, so whichever goes last frees it;
// a request is owned by the queue until delivered, and every request taken out of play unanswered (the
// window destroyed, the listener stopped, the queue full) is answered "no window" or "refused" first.

#include "platform/instance/instance_protocol.h"
#include "platform/kernel/unique_fd.h"
#include "platform/kernel/win32_types.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kxp {

// One complete request: the connection to answer on and the payload.
class PendingDelivery {
public:
    // Keeps `data` followed by one zero byte that is not part of it.
    PendingDelivery(UniqueFd connection, bool activate, std::vector<char> data);

    bool Activate() const { return activate_; }
    DWORD Size() const { return DWORD(bytes_.size() - 1); }
    void* Data() { return bytes_.data(); }
    // Sends the status byte without blocking (the socket buffer of a fresh connection always has room for
    // it) and closes the connection. Later calls do nothing.
    void Answer(instance_protocol::Status status);

private:
    UniqueFd connection_;
    bool activate_;
    std::vector<char> bytes_;
};

class DeliveryQueue {
public:
    // Requests waiting at once beyond this are refused: a flood cannot grow the queue or use up descriptors.
    static constexpr std::size_t Capacity = 16;

    explicit DeliveryQueue(std::string className) : className_(std::move(className)) {}
    const std::string& ClassName() const { return className_; }

    enum class PushResult { Queued, Full, Closed };
    // Takes the request (moving from it) unless the queue is full or closed (its window is gone); then the
    // request stays with the caller.
    PushResult Push(PendingDelivery& delivery);
    std::optional<PendingDelivery> Pop();
    bool Empty() const;
    // Answers and drops every waiting request; with `close`, refuses every later one too.
    void AnswerAll(instance_protocol::Status status, bool close = false);

private:
    const std::string className_;
    mutable std::mutex mutex_;
    std::deque<PendingDelivery> pending_;
    bool closed_ = false;
};

// Creates the hidden channel window on the calling thread; it holds a share of the queue until destroyed.
// Null on failure.
HWND CreateDeliveryWindow(std::shared_ptr<DeliveryQueue> queue);
// Tells the channel window that requests wait; callable from any thread. False when the window is gone.
bool NotifyDeliveryWindow(HWND window);

}  // namespace kxp
