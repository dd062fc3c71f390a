// Delivery of the requests of the second-instance channel on the interface thread.

#include "platform/instance/instance_delivery.h"

#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"

#include <sys/socket.h>

#include <map>
#include <mutex>

namespace kxp {

using instance_protocol::Status;

namespace {

inline constexpr char ChannelClass[] = "KxInstanceChannel";
inline constexpr UINT DeliverMessage = WM_USER + 1;  // private to the channel class: requests are waiting

// The queue each channel window shares with its listener. It is kept here, not in the window's own data:
// a window whose thread ends goes without WM_NCDESTROY, and the share must not be lost with it (an entry
// left so is released with this table when the process ends).
class QueueShares {
public:
    void Add(HWND hwnd, std::shared_ptr<DeliveryQueue> queue) {
        std::lock_guard lock(mutex_);
        shares_[hwnd] = std::move(queue);
    }
    std::shared_ptr<DeliveryQueue> Find(HWND hwnd) const {
        std::lock_guard lock(mutex_);
        const auto it = shares_.find(hwnd);
        return it == shares_.end() ? nullptr : it->second;
    }
    std::shared_ptr<DeliveryQueue> Take(HWND hwnd) {
        std::lock_guard lock(mutex_);
        const auto it = shares_.find(hwnd);
        if (it == shares_.end()) return nullptr;
        std::shared_ptr<DeliveryQueue> queue = std::move(it->second);
        shares_.erase(it);
        return queue;
    }

private:
    mutable std::mutex mutex_;
    std::map<HWND, std::shared_ptr<DeliveryQueue>> shares_;
};

QueueShares& Shares() {
    static QueueShares shares;
    return shares;
}

// The first top-level window of the class that belongs to this thread, other than the channel window:
// every call made on it below is one that belongs on the window's own thread.
HWND FindTarget(const std::string& className, HWND self) {
    const DWORD thread = GetCurrentThreadId();
    for (HWND w = FindWindowExA(nullptr, nullptr, className.c_str(), nullptr); w;
         w = FindWindowExA(nullptr, w, className.c_str(), nullptr))
        if (w != self && GetWindowThreadProcessId(w, nullptr) == thread) return w;
    return nullptr;
}

void Deliver(PendingDelivery& d, HWND target) {
    // 1. Foreground first, then out of the minimized state, as a user switching to it would.
    if (d.Activate()) {
        SetForegroundWindow(target);
        if (IsIconic(target)) ShowWindow(target, SW_RESTORE);
    }
    // 2. The data, unless the request only activates.
    if (d.Size() > 0) {
        COPYDATASTRUCT cds{0, d.Size(), d.Data()};
        SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
}

// Delivers every waiting request. Each is taken out of the queue before its window procedure runs, so a
// procedure that enters a modal loop (which dispatches the next DeliverMessage) or throws never sees a
// request twice; a throwing procedure leaves its sender unanswered (it reads the closed connection as a
// failure) and the requests still waiting are announced again.
void DeliverPending(HWND self, DeliveryQueue& queue) {
    struct Reannounce {
        HWND self;
        DeliveryQueue& queue;
        ~Reannounce() {
            if (!queue.Empty()) PostMessageA(self, DeliverMessage, 0, 0);
        }
    } reannounce{self, queue};
    while (std::optional<PendingDelivery> d = queue.Pop()) {
        const HWND target = FindTarget(queue.ClassName(), self);
        if (!target) {
            d->Answer(Status::NoWindow);
            continue;
        }
        Deliver(*d, target);
        d->Answer(Status::Delivered);
    }
}

LRESULT ChannelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        Shares().Add(hwnd, *static_cast<const std::shared_ptr<DeliveryQueue>*>(cs->lpCreateParams));
        break;
    }
    case DeliverMessage:
        if (const std::shared_ptr<DeliveryQueue> queue = Shares().Find(hwnd)) DeliverPending(hwnd, *queue);
        return 0;
    case WM_NCDESTROY:
        if (const std::shared_ptr<DeliveryQueue> queue = Shares().Take(hwnd)) queue->AnswerAll(Status::NoWindow, true);
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterChannelClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ChannelProc;
        wc.lpszClassName = ChannelClass;
        RegisterSystemClass(wc);
    });
}

}  // namespace

PendingDelivery::PendingDelivery(UniqueFd connection, bool activate, std::vector<char> data)
    : connection_(std::move(connection)), activate_(activate), bytes_(std::move(data)) {
    bytes_.push_back(0);
}

void PendingDelivery::Answer(Status status) {
    if (!connection_) return;
    const auto byte = static_cast<std::uint8_t>(status);
    // The peer may have gone: a failed send changes nothing for us.
    [[maybe_unused]] const ssize_t sent = ::send(connection_.Get(), &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    connection_.Reset();
}

DeliveryQueue::PushResult DeliveryQueue::Push(PendingDelivery& delivery) {
    std::lock_guard lock(mutex_);
    if (closed_) return PushResult::Closed;
    if (pending_.size() >= Capacity) return PushResult::Full;
    pending_.push_back(std::move(delivery));
    return PushResult::Queued;
}

std::optional<PendingDelivery> DeliveryQueue::Pop() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    std::optional<PendingDelivery> d(std::move(pending_.front()));
    pending_.pop_front();
    return d;
}

bool DeliveryQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

void DeliveryQueue::AnswerAll(Status status, bool close) {
    std::deque<PendingDelivery> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
        closed_ = closed_ || close;
    }
    for (PendingDelivery& d : dropped) d.Answer(status);
}

HWND CreateDeliveryWindow(std::shared_ptr<DeliveryQueue> queue) {
    RegisterChannelClass();
    // A hidden pop-up without size: never shown, never activated, never painted.
    return CreateWindowExA(0, ChannelClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, &queue);
}

bool NotifyDeliveryWindow(HWND window) { return PostMessageA(window, DeliverMessage, 0, 0) != FALSE; }

}  // namespace kxp
