// The listening end of the second-instance channel: the socket, the lock that makes one listener per
// class, and the thread that accepts and reads requests.

#include "platform/instance/instance_channel.h"

#include "platform/instance/instance_delivery.h"
#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_protocol.h"
#include "platform/kernel/unique_fd.h"
#include "platform/windows/user.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace kxp {

using namespace instance_protocol;

namespace {

using SteadyClock = std::chrono::steady_clock;

inline constexpr std::size_t MaxConnections = 8;        // clients read at the same time
inline constexpr int Backlog = 16;
// After accept fails for want of descriptors or memory, the waiting connection stays and poll would report
// it at once again: accepting pauses this long instead of spinning.
inline constexpr std::chrono::milliseconds AcceptPause{100};

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);  // length checked by the caller
    return address;
}

bool PeerIsOwnUser(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred &&
           cred.uid == ::geteuid();
}

// One accepted client whose request is being read, without ever blocking: the header first, then exactly
// the payload it announces.
class RequestReader {
public:
    enum class State { Reading, Complete, Failed };

    RequestReader(UniqueFd fd, SteadyClock::time_point deadline) : fd_(std::move(fd)), deadline_(deadline) {}

    int Fd() const { return fd_.Get(); }
    SteadyClock::time_point Deadline() const { return deadline_; }

    State ReadAvailable() {
        for (;;) {
            const std::span<std::uint8_t> target = request_.Wanted();
            if (target.empty()) return Outcome(request_.GetState());
            const ssize_t n = ::recv(fd_.Get(), target.data(), target.size(), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return State::Reading;
            if (n <= 0) return State::Failed;  // closed before the request was whole, or an error
            if (request_.Received(std::size_t(n)) == RequestAssembler::State::Refused) {
                // A bad header is refused before anything is allocated.
                const auto refused = static_cast<std::uint8_t>(Status::Refused);
                [[maybe_unused]] const ssize_t sent = ::send(fd_.Get(), &refused, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                return State::Failed;
            }
        }
    }

    PendingDelivery TakeDelivery() {
        return PendingDelivery(std::move(fd_), request_.Header().activate, request_.TakePayload());
    }

private:
    static State Outcome(RequestAssembler::State state) {
        return state == RequestAssembler::State::Complete ? State::Complete : State::Failed;
    }

    UniqueFd fd_;
    SteadyClock::time_point deadline_;
    RequestAssembler request_;
};

}  // namespace

struct InstanceListener::Resources {
    UniqueFd lock;
    UniqueFd socket;
    UniqueFd wake;  // an eventfd: written once to stop the thread
    dev_t device = 0;
    ino_t inode = 0;
    std::shared_ptr<DeliveryQueue> queue;
    HWND window = nullptr;
    std::chrono::milliseconds requestTimeout{0};
    std::thread thread;  // runs Run(); joined before anything above goes

    void Run();
    // False when accepting should pause (the system is out of descriptors or memory).
    bool Accept(std::vector<RequestReader>& readers);
    void Hand(PendingDelivery delivery);
};

// The listener's thread: one poll over the stop event, the listening socket (while fewer than
// MaxConnections clients are being read and accepting is not paused) and the clients, woken at the
// earliest client deadline or the end of the pause.
void InstanceListener::Resources::Run() {
    std::vector<RequestReader> readers;
    std::vector<pollfd> fds;
    SteadyClock::time_point pausedUntil{};
    for (;;) {
        const bool accepting = readers.size() < MaxConnections && SteadyClock::now() >= pausedUntil;
        fds.clear();
        fds.push_back({wake.Get(), POLLIN, 0});
        fds.push_back({accepting ? socket.Get() : -1, POLLIN, 0});  // poll skips a negative descriptor
        for (const RequestReader& r : readers) fds.push_back({r.Fd(), POLLIN, 0});
        int timeout = -1;  // no client: wait for a connection or the stop event only
        const auto now = SteadyClock::now();
        const auto until = [&](SteadyClock::time_point deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            const int wait = int(std::clamp<long long>(left, 0, INT32_MAX));
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        };
        for (const RequestReader& r : readers) until(r.Deadline());
        if (pausedUntil > now) until(pausedUntil);
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            return;  // cannot wait any more: the socket stays, unanswered clients see their connection close
        }
        if (fds[0].revents) return;
        // Clients: step by step, from the back so that erasing keeps the indices of those not yet seen.
        const auto later = SteadyClock::now();
        for (std::size_t i = readers.size(); i-- > 0;) {
            RequestReader::State state = RequestReader::State::Reading;
            if (fds[i + 2].revents) state = readers[i].ReadAvailable();
            if (state == RequestReader::State::Complete) Hand(readers[i].TakeDelivery());
            // A client that stalls past its deadline is dropped unanswered.
            if (state != RequestReader::State::Reading || later >= readers[i].Deadline())
                readers.erase(readers.begin() + std::ptrdiff_t(i));
        }
        if (accepting && (fds[1].revents & POLLIN) && !Accept(readers)) pausedUntil = SteadyClock::now() + AcceptPause;
    }
}

bool InstanceListener::Resources::Accept(std::vector<RequestReader>& readers) {
    while (readers.size() < MaxConnections) {
        UniqueFd client(::accept4(socket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client)  // nothing more waiting, the client gave up meanwhile, or no resources left
            return !(errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM);
        // Another user's process is closed unread: only the user's own instances may hand over commands.
        if (!PeerIsOwnUser(client.Get())) continue;
        readers.emplace_back(std::move(client), SteadyClock::now() + requestTimeout);
    }
    return true;
}

void InstanceListener::Resources::Hand(PendingDelivery delivery) {
    switch (queue->Push(delivery)) {
    case DeliveryQueue::PushResult::Queued:
        // The window may have been destroyed meanwhile (a reset of the window manager): then nothing will
        // take the queue's requests.
        if (!NotifyDeliveryWindow(window)) queue->AnswerAll(Status::NoWindow, true);
        return;
    case DeliveryQueue::PushResult::Full: delivery.Answer(Status::Refused); return;
    case DeliveryQueue::PushResult::Closed: delivery.Answer(Status::NoWindow); return;
    }
}

InstanceListener::InstanceListener(const char* className, const InstanceChannelOptions& options) {
    const std::string name = className ? className : "";
    listening_ = Start(name, options);
    if (!listening_) Stop();
}

InstanceListener::~InstanceListener() { Stop(); }

bool InstanceListener::Start(const std::string& className, const InstanceChannelOptions& options) {
    if (className.empty()) {
        error_ = "no class name given";
        return false;
    }
    const std::string folder = options.folder.empty() ? DefaultInstanceFolder() : options.folder;
    if (const auto problem = CheckInstanceFolder(folder, true)) {
        error_ = *problem;
        return false;
    }
    socketPath_ = folder + "/" + InstanceSocketName(className);
    if (socketPath_.size() > MaxSocketPathLength()) {
        error_ = "the socket path " + socketPath_ + " is too long for a Unix-domain socket";
        return false;
    }
    auto r = std::make_unique<Resources>();
    r->requestTimeout = std::chrono::milliseconds(options.requestTimeoutMs);

    // 1. The lock: held for the listener's life, it makes this the only listener for the class.
    const std::string lockPath = folder + "/" + InstanceLockName(className);
    r->lock.Reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!r->lock) {
        error_ = SystemError("cannot open the lock file " + lockPath);
        return false;
    }
    if (::flock(r->lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? "another instance already listens for class \"" + className + "\""
                                      : SystemError("cannot lock " + lockPath);
        return false;
    }

    // 2. A socket left by a listener that died: nothing can listen on it while we hold the lock, but only a
    //    refused connection (ECONNREFUSED) proves it dead before it is removed. Anything else there is left
    //    alone.
    const sockaddr_un address = SocketAddress(socketPath_);
    struct stat st {};
    if (::lstat(socketPath_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error_ = socketPath_ + " exists and is not a socket; left alone";
            return false;
        }
        UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!probe) {
            error_ = SystemError("cannot make a socket");
            return false;
        }
        if (::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            error_ = "another process listens on " + socketPath_;
            return false;
        }
        if (errno != ECONNREFUSED && errno != ENOENT) {
            error_ = SystemError("cannot tell whether " + socketPath_ + " is in use");
            return false;
        }
        if (::unlink(socketPath_.c_str()) != 0 && errno != ENOENT) {
            error_ = SystemError("cannot remove the stale socket " + socketPath_);
            return false;
        }
    } else if (errno != ENOENT) {
        error_ = SystemError("cannot examine " + socketPath_);
        return false;
    }

    // 3. The socket. Its own permissions do not matter: the folder admits only this user.
    r->socket.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!r->socket || ::bind(r->socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error_ = SystemError("cannot bind " + socketPath_);
        return false;
    }
    if (::listen(r->socket.Get(), Backlog) != 0) {
        error_ = SystemError("cannot listen on " + socketPath_);
        ::unlink(socketPath_.c_str());
        return false;
    }
    if (::lstat(socketPath_.c_str(), &st) == 0) {
        r->device = st.st_dev;
        r->inode = st.st_ino;
    }
    r->wake.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!r->wake) {
        error_ = SystemError("cannot make the listener's stop event");
        ::unlink(socketPath_.c_str());
        return false;
    }

    // 4. The window that delivers on this thread, then the thread that reads.
    r->queue = std::make_shared<DeliveryQueue>(className);
    r->window = CreateDeliveryWindow(r->queue);
    if (!r->window) {
        error_ = "cannot create the channel's window";
        ::unlink(socketPath_.c_str());
        return false;
    }
    resources_ = std::move(r);
    try {
        resources_->thread = std::thread([res = resources_.get()] { res->Run(); });
    } catch (const std::system_error& e) {
        error_ = std::string("cannot start the listener's thread: ") + e.what();
        return false;  // Stop destroys the window and removes the socket
    }
    return true;
}

void InstanceListener::Stop() {
    if (!resources_) return;
    Resources& r = *resources_;
    if (r.thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(r.wake.Get(), &one, sizeof one);
        r.thread.join();
    }
    r.queue->AnswerAll(Status::NoWindow, true);
    if (IsWindow(r.window)) {
        if (GetWindowThreadProcessId(r.window, nullptr) == GetCurrentThreadId()) DestroyWindow(r.window);
        else PostMessageA(r.window, WM_CLOSE, 0, 0);  // destroyed by its own thread
    }
    // Only our own socket is removed, never one that replaced it.
    struct stat st {};
    if (::lstat(socketPath_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == r.device &&
        st.st_ino == r.inode)
        ::unlink(socketPath_.c_str());
    resources_.reset();  // closes the socket, then releases the lock
}

}  // namespace kxp
