#pragma once
// Both ends of the second-instance channel in one test: a private instance folder, an application window
// class that records the WM_COPYDATA it receives, and a forwarder run on another thread while the test
// thread reads its queue, as the first instance's message loop would.

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kxtest {

inline constexpr char MainClass[] = "KxTestMain";

// One WM_COPYDATA as the application's window saw it.
struct CopyData {
    std::string bytes;
    ULONG_PTR dwData = 0;
    WPARAM wParam = 0;
    bool zeroAfter = false;  // the byte after the data, not counted in cbData, is zero
};

// Every WM_COPYDATA the windows of MainClass received, in order.
std::vector<CopyData>& Inbox();

// A folder of its own under /tmp (short enough for socket paths), removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void RegisterMainClass();
    static HWND MainWindow(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Runs `forward` on another thread while this thread gets and dispatches its messages; returns once the
    // other thread has finished.
    static kxp::ForwardResult WhilePumping(const std::function<kxp::ForwardResult()>& forward);
    kxp::ForwardResult Forward(const std::string& bytes, bool activate = true) const;
    std::string Folder() const { return options_.folder; }

    TempFolder temp_;
    kxp::InstanceChannelOptions options_;
};

// A client that writes raw bytes to a listener's socket, for requests the forwarder never makes.
class RawClient {
public:
    explicit RawClient(const std::string& socketPath);
    bool Connected() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    bool Send(const std::vector<std::uint8_t>& bytes);  // all sent
    void EndWriting();
    // The listener's status byte; 0 when it closed the connection without one; -1 when nothing came within
    // a generous guard time (a hung listener fails the test instead of hanging it).
    int Answer();
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

private:
    int fd_ = -1;
};

}  // namespace kxtest
