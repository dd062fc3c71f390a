// The second-instance channel delivering: across threads of one process and across two processes, with
// activation of a minimized window, and what the sender learns when there is no instance, no window, or
// the listener goes away while a request waits.

#include "tests/platform/instance/instance_channel_fixture.h"

#include "platform/instance/instance_folder.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

extern char** environ;

namespace kxtest {
namespace {

using kxp::ForwardResult;
using kxp::InstanceListener;
namespace fs = std::filesystem;

TEST_F(InstanceChannelTest, DeliversTheBytesAsCopyDataOnTheWindowsThread)
{
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    ASSERT_NE(MainWindow(), nullptr);

    // A command line with its terminating zero, then bytes of every value: passed on, never interpreted.
    const std::string line("C:\\Songs\\a b.wav|/REGION:10 5", 29);
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += char(i);
    EXPECT_EQ(Forward(line + '\0'), ForwardResult::Delivered);
    EXPECT_EQ(Forward(binary), ForwardResult::Delivered);

    ASSERT_EQ(Inbox().size(), 2u);
    EXPECT_EQ(Inbox()[0].bytes, line + '\0');
    EXPECT_EQ(Inbox()[1].bytes, binary);
    for (const CopyData& d : Inbox()) {
        EXPECT_EQ(d.dwData, 0u);
        EXPECT_EQ(d.wParam, 0u);  // no window of the sender exists here
        EXPECT_TRUE(d.zeroAfter);
    }
}

TEST_F(InstanceChannelTest, TheLargestPayloadPassesAndOneByteMoreIsRefusedUnsent)
{
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    const std::string largest(64 * 1024, 'x');
    EXPECT_EQ(Forward(largest), ForwardResult::Delivered);
    EXPECT_EQ(kxp::ForwardToRunningInstance(MainClass, largest.data(), largest.size() + 1, true, options_),
              ForwardResult::Refused);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].bytes.size(), largest.size());
}

TEST_F(InstanceChannelTest, ClassNamesMatchWithoutCase)
{
    InstanceListener listener("kxtestmain", options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    EXPECT_EQ(Forward("a"), ForwardResult::Delivered);
    EXPECT_EQ(Inbox().size(), 1u);
}

// Activation is asked for separately from the data; an empty request only activates.
TEST_F(InstanceChannelTest, ActivationRestoresAMinimizedWindowAndBringsItForward)
{
    struct Case {
        bool activate;
        std::string bytes;
        bool restored;
        std::size_t copies;
    };
    const Case cases[] = {
        {true, "open", true, 1},
        {false, "open", false, 1},
        {true, "", true, 0},
    };
    WNDCLASSEXA other{};
    other.cbSize = sizeof other;
    other.lpfnWndProc = DefWindowProcA;
    other.lpszClassName = "KxTestOther";
    ASSERT_NE(RegisterClassExA(&other), 0);
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("activate ") + (c.activate ? "yes" : "no") + ", " + std::to_string(c.bytes.size()) +
                     " bytes");
        Inbox().clear();
        const HWND main = MainWindow();
        const HWND elsewhere =
            CreateWindowExA(0, "KxTestOther", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
        ShowWindow(main, SW_MINIMIZE);
        SetForegroundWindow(elsewhere);
        ASSERT_TRUE(IsIconic(main));

        EXPECT_EQ(Forward(c.bytes, c.activate), ForwardResult::Delivered);
        EXPECT_EQ(IsIconic(main) == FALSE, c.restored);
        EXPECT_EQ(GetForegroundWindow(), c.restored ? main : elsewhere);
        EXPECT_EQ(Inbox().size(), c.copies);
        DestroyWindow(main);
        DestroyWindow(elsewhere);
    }
}

TEST_F(InstanceChannelTest, TheSenderLearnsWhenNoInstanceOrNoWindowIsThere)
{
    // Nothing was ever listening: the folder does not even exist.
    EXPECT_EQ(kxp::ForwardToRunningInstance(MainClass, "a", 1, true, options_), ForwardResult::NoInstance);
    {
        InstanceListener listener(MainClass, options_);
        ASSERT_TRUE(listener.IsListening()) << listener.Error();
        // Listening, but the application's window is not there (yet or any more).
        EXPECT_EQ(Forward("a"), ForwardResult::NoWindow);
        // A window of the class on another thread is not this thread's to activate or call.
        std::promise<void> made;
        std::promise<void> done;
        std::thread other([&] {
            const HWND w = MainWindow();
            EXPECT_NE(w, nullptr);
            made.set_value();
            done.get_future().wait();
            DestroyWindow(w);
        });
        made.get_future().wait();
        EXPECT_EQ(Forward("a"), ForwardResult::NoWindow);
        done.set_value();
        other.join();
    }
    // The listener removed its socket when it went.
    EXPECT_EQ(kxp::ForwardToRunningInstance(MainClass, "a", 1, true, options_), ForwardResult::NoInstance);
    EXPECT_TRUE(Inbox().empty());
}

TEST_F(InstanceChannelTest, ARequestWaitingWhenTheListenerGoesIsAnsweredNoWindow)
{
    auto listener = std::make_unique<InstanceListener>(MainClass, options_);
    ASSERT_TRUE(listener->IsListening()) << listener->Error();
    MainWindow();
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    ForwardResult result = ForwardResult::Failed;
    const kxp::InstanceChannelOptions options = options_;
    std::thread sender([&] { result = kxp::ForwardToRunningInstance(MainClass, "late", 4, true, options); });
    // The request has been read once the listener tells its window; this thread does not dispatch it.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_POSTMESSAGE);
    listener.reset();
    sender.join();
    EXPECT_EQ(result, ForwardResult::NoWindow);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_TRUE(Inbox().empty());
}

TEST_F(InstanceChannelTest, AChannelWindowDestroyedUnderTheListenerAnswersNoWindow)
{
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    kxp::ResetWindowManager();  // destroys every window of this thread, the channel's too
    RegisterMainClass();
    MainWindow();
    EXPECT_EQ(Forward("a"), ForwardResult::NoWindow);
}

TEST_F(InstanceChannelTest, OnlyOneListenerPerClassAndAStaleSocketIsReplaced)
{
    // A socket left behind by a listener that died: bound, never unlinked, nobody listening.
    ASSERT_TRUE(fs::create_directory(Folder()));
    fs::permissions(Folder(), fs::perms::owner_all);
    const std::string path = Folder() + "/" + kxp::InstanceSocketName(MainClass);
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(fs::is_socket(path));

    InstanceListener first(MainClass, options_);
    ASSERT_TRUE(first.IsListening()) << first.Error();
    EXPECT_EQ(first.SocketPath(), path);
    InstanceListener second(MainClass, options_);
    EXPECT_FALSE(second.IsListening());
    EXPECT_NE(second.Error().find("already listens"), std::string::npos) << second.Error();
    MainWindow();
    EXPECT_EQ(Forward("still the first"), ForwardResult::Delivered);
    EXPECT_EQ(Inbox().size(), 1u);
}

// Two processes: the test is the first instance, the helper executable the second.
class InstanceProcessTest : public InstanceChannelTest {
protected:
    static std::string Helper()
    {
        char path[4096];
        const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
        return (fs::path(std::string(path, n)).parent_path() / "instance_forwarder").string();
    }
    // Runs the helper while this thread reads its queue; its exit code.
    static int RunForwarder(std::vector<std::string> args)
    {
        args.insert(args.begin(), Helper());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        if (pid < 0) return -1;
        int code = -1;
        WhilePumping([&] {
            int status = 0;
            ::waitpid(pid, &status, 0);
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return ForwardResult::Failed;
        });
        return code;
    }
};

TEST_F(InstanceProcessTest, ASecondProcessHandsItsCommandLineToTheFirst)
{
    // Both processes find the channel through the default folder under XDG_RUNTIME_DIR.
    ScopedEnv runtime("XDG_RUNTIME_DIR", temp_.Path().c_str());
    InstanceListener listener(MainClass);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    EXPECT_EQ(fs::path(listener.SocketPath()).parent_path(), fs::path(temp_.Path()) / "kx-instances");
    const HWND main = MainWindow();
    ShowWindow(main, SW_MINIMIZE);

    EXPECT_EQ(RunForwarder({MainClass, "song.wav|_NR_"}), 0);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].bytes, std::string("song.wav|_NR_", 14));  // with its terminating zero
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(RunForwarder({"KxNobodyListens", "x"}), 1);
    EXPECT_EQ(RunForwarder({MainClass}), 64);
    EXPECT_EQ(Inbox().size(), 1u);
}

}  // namespace
}  // namespace kxtest
