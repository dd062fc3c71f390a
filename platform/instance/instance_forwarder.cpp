// The sending end of the second-instance channel: connect to the listener of a class, hand it the
// request, read its answer.

#include "platform/instance/instance_channel.h"

#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_protocol.h"
#include "platform/kernel/unique_fd.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kxp {

using namespace instance_protocol;

namespace {

bool SetTimeouts(int fd, DWORD ms) {
    timeval tv{};
    tv.tv_sec = time_t(ms / 1000);
    tv.tv_usec = suseconds_t((ms % 1000) * 1000);
    if (ms == 0) tv.tv_usec = 1000;  // a zero timeout would mean "wait for ever"
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

bool SendAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // closed, refused or timed out
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

ForwardResult ResultOf(std::uint8_t status) {
    switch (Status(status)) {
    case Status::Delivered: return ForwardResult::Delivered;
    case Status::NoWindow: return ForwardResult::NoWindow;
    case Status::Refused: return ForwardResult::Refused;
    }
    return ForwardResult::Failed;
}

}  // namespace

const char* ForwardResultName(ForwardResult result) {
    switch (result) {
    case ForwardResult::Delivered: return "delivered";
    case ForwardResult::NoInstance: return "no instance";
    case ForwardResult::NoWindow: return "no window";
    case ForwardResult::Refused: return "refused";
    case ForwardResult::Failed: return "failed";
    }
    return "?";
}

ForwardResult ForwardToRunningInstance(const char* className, const void* data, std::size_t size, bool activate,
                                       const InstanceChannelOptions& options) {
    if (!className || !*className || (size > 0 && !data)) return ForwardResult::Failed;
    if (size > MaxPayload) return ForwardResult::Refused;

    // 1. The folder: missing means no instance ever listened; a folder that is not safely ours gets
    //    nothing, as whoever controls it could read the command line.
    const std::string folder = options.folder.empty() ? DefaultInstanceFolder() : options.folder;
    bool missing = false;
    if (CheckInstanceFolder(folder, false, &missing)) return missing ? ForwardResult::NoInstance : ForwardResult::Failed;
    const std::string path = folder + "/" + InstanceSocketName(className);
    if (path.size() > MaxSocketPathLength()) return ForwardResult::Failed;

    // 2. Connect. No socket file, or one nobody listens on, is no instance.
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || !SetTimeouts(fd.Get(), options.answerTimeoutMs)) return ForwardResult::Failed;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    while (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOENT || errno == ECONNREFUSED ? ForwardResult::NoInstance : ForwardResult::Failed;
    }

    // 3. The listener must run as this user too.
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd.Get(), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != ::geteuid())
        return ForwardResult::Refused;

    // 4. The request, then the answer.
    const HeaderBytes header = EncodeHeader({activate, std::uint32_t(size)});
    if (!SendAll(fd.Get(), header.data(), header.size()) || !SendAll(fd.Get(), data, size))
        return ForwardResult::Failed;
    std::uint8_t status = 0;
    for (;;) {
        const ssize_t n = ::recv(fd.Get(), &status, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return ForwardResult::Failed;  // closed unanswered, or no answer in time
        return ResultOf(status);
    }
}

}  // namespace kxp
