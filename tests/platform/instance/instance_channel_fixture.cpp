/*
 * Shared helpers for the instance-channel tests. A window procedure appends every WM_COPYDATA to a
 * process-wide inbox. SetUp and TearDown reset the window manager and clear that inbox, so each
 * test starts with no windows. WhilePumping runs a forwarder on a second thread while the test
 * thread gets and dispatches messages, ending the loop on a thread message the sender posts.
 * TempFolder, ScopedEnv and RawClient are scoped helpers for the folder, the environment and raw
 * socket requests.
 */
#include "tests/platform/instance/instance_channel_fixture.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace kxtest {
namespace {

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const char*>(cds->lpData);
        Inbox().push_back(
            {std::string(bytes, cds->cbData), cds->dwData, wParam, bytes[cds->cbData] == 0});
        // Returning 1 tells the sender the copy was handled.
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

TempFolder::TempFolder()
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/kxic-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    // On failure the path stays empty and the destructor removes nothing.
    path_ = made ? made : "";
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    // The old value is copied before setenv can invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    // A null value means the variable is removed for the object's lifetime.
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

void InstanceChannelTest::SetUp()
{
    // The reset comes before registering the class, so the class is registered on a clean window
    // manager.
    kxp::ResetWindowManager();
    Inbox().clear();
    RegisterMainClass();
    // Only the folder's name is set here; the folder itself is not created.
    options_.folder = temp_.Path() + "/channels";
}

void InstanceChannelTest::RegisterMainClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = MainClass;
    ASSERT_NE(RegisterClassExA(&wc), 0);
}

void InstanceChannelTest::TearDown()
{
    kxp::ResetWindowManager();
    Inbox().clear();
}

std::vector<CopyData>& Inbox()
{
    // Function-local static shared by MainProc and the tests.
    static std::vector<CopyData> inbox;
    return inbox;
}

HWND InstanceChannelTest::MainWindow(DWORD style)
{
    return CreateWindowExA(0, MainClass, "main", style, 20, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
}

kxp::ForwardResult InstanceChannelTest::WhilePumping(const std::function<kxp::ForwardResult()>& forward)
{
    // Taken before the thread starts so the sender posts to this thread's queue.
    const DWORD self = GetCurrentThreadId();
    kxp::ForwardResult result = kxp::ForwardResult::Failed;
    std::thread sender([&] {
        result = forward();
        PostThreadMessageA(self, WM_APP, 0, 0);
    });
    MSG msg{};
    // GetMessageA returns 0 on WM_QUIT and -1 on error; either ends the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Only a windowless WM_APP, as the sender posts, ends the loop; window messages are
        // dispatched so MainProc runs on this thread.
        if (!msg.hwnd && msg.message == WM_APP) break;
        DispatchMessageA(&msg);
    }
    // Joining before returning makes the sender's write to result visible.
    sender.join();
    return result;
}

kxp::ForwardResult InstanceChannelTest::Forward(const std::string& bytes, bool activate) const
{
    const kxp::InstanceChannelOptions options = options_;
    return WhilePumping(
        [&] { return kxp::ForwardToRunningInstance(MainClass, bytes.data(), bytes.size(), activate, options); });
}

RawClient::RawClient(const std::string& socketPath)
{
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Receive timeout of 10 seconds bounds Answer.
    timeval guard{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most size-1 bytes keeps the last byte of the zeroed address as terminator.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient()
{
    if (fd_ >= 0) ::close(fd_);
}

bool RawClient::Send(const std::vector<std::uint8_t>& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE; a partial send
    // counts as failure.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// Half-closing lets the listener see the end of the request while the answer can still be read.
void RawClient::EndWriting() { ::shutdown(fd_, SHUT_WR); }

int RawClient::Answer()
{
    std::uint8_t byte = 0;
    const ssize_t n = ::recv(fd_, &byte, 1, 0);
    if (n == 1) return byte;
    // A connection closed with our bytes unread reports a reset rather than its end: both mean "closed".
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : 0;
}

}  // namespace kxtest
