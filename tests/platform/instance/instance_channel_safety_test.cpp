// The second-instance channel against hostile and broken input: malformed requests, peers that stall,
// unsafe folders, foreign files where the socket goes, and class names that look like paths.

#include "tests/platform/instance/instance_channel_fixture.h"

#include "platform/instance/instance_delivery.h"
#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_protocol.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <thread>

namespace kxtest {
namespace {

using kxp::ForwardResult;
using kxp::InstanceListener;
namespace fs = std::filesystem;
namespace proto = kxp::instance_protocol;

std::vector<std::uint8_t> Header(const char* magic, std::uint16_t version, std::uint16_t flags, std::uint32_t length)
{
    std::vector<std::uint8_t> h(magic, magic + 4);
    h.push_back(std::uint8_t(version));
    h.push_back(std::uint8_t(version >> 8));
    h.push_back(std::uint8_t(flags));
    h.push_back(std::uint8_t(flags >> 8));
    for (int i = 0; i < 4; ++i) h.push_back(std::uint8_t(length >> (8 * i)));
    return h;
}

TEST(InstanceProtocol, HeadersRoundTripAndEveryBadFieldIsNamed)
{
    for (const proto::RequestHeader h : {proto::RequestHeader{true, 0}, proto::RequestHeader{false, proto::MaxPayload}}) {
        proto::RequestHeader back;
        const proto::HeaderBytes bytes = proto::EncodeHeader(h);
        ASSERT_EQ(proto::DecodeHeader(bytes, back), proto::HeaderCheck::Ok);
        EXPECT_EQ(back.activate, h.activate);
        EXPECT_EQ(back.length, h.length);
    }
    struct Case {
        std::vector<std::uint8_t> bytes;
        proto::HeaderCheck expected;
    };
    const Case cases[] = {
        {Header("KXIC", 1, 1, 5), proto::HeaderCheck::Ok},
        {Header("KXIc", 1, 1, 5), proto::HeaderCheck::BadMagic},
        {Header("KXIC", 2, 1, 5), proto::HeaderCheck::BadVersion},
        {Header("KXIC", 1, 0x8001, 5), proto::HeaderCheck::BadFlags},
        {Header("KXIC", 1, 0, proto::MaxPayload + 1), proto::HeaderCheck::TooLong},
        {Header("KXIC", 1, 0, 0xFFFFFFFF), proto::HeaderCheck::TooLong},
    };
    for (const Case& c : cases) {
        proto::RequestHeader h;
        EXPECT_EQ(proto::DecodeHeader(std::span<const std::uint8_t, proto::HeaderSize>(c.bytes.data(), proto::HeaderSize), h),
                  c.expected);
    }
}

// Every malformed request is answered "refused" or closed unanswered, delivers nothing, and leaves the
// listener serving the next client.
TEST_F(InstanceChannelTest, MalformedRequestsDeliverNothing)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int answer;  // status byte, or 0: closed without one
    };
    std::vector<std::uint8_t> truncated = Header("KXIC", 1, 1, 100);
    truncated.insert(truncated.end(), 10, 'x');
    const Case cases[] = {
        {"wrong magic", Header("HTTP", 1, 1, 0), int(proto::Status::Refused)},
        {"newer version", Header("KXIC", 7, 1, 0), int(proto::Status::Refused)},
        {"unknown flag", Header("KXIC", 1, 0x0100, 0), int(proto::Status::Refused)},
        {"one byte too long", Header("KXIC", 1, 1, proto::MaxPayload + 1), int(proto::Status::Refused)},
        {"4 GiB announced", Header("KXIC", 1, 1, 0xFFFFFFFF), int(proto::Status::Refused)},
        {"truncated payload", truncated, 0},
        {"truncated header", {'K', 'X', 'I'}, 0},
        {"nothing at all", {}, 0},
    };
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(listener.SocketPath());
        ASSERT_TRUE(client.Connected());
        if (!c.bytes.empty()) {
            EXPECT_TRUE(client.Send(c.bytes));
        }
        client.EndWriting();
        EXPECT_EQ(client.Answer(), c.answer);
    }
    EXPECT_EQ(Forward("after them"), ForwardResult::Delivered);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].bytes, "after them");
}

// Peers that connect and send nothing occupy every reading slot; they are dropped after the request timeout
// and the client waiting behind them is served.
TEST_F(InstanceChannelTest, SilentPeersAreDroppedAndTheNextClientIsServed)
{
    options_.requestTimeoutMs = 100;
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 12; ++i) silent.push_back(std::make_unique<RawClient>(listener.SocketPath()));

    EXPECT_EQ(Forward("behind the silent ones"), ForwardResult::Delivered);
    for (auto& peer : silent) {
        ASSERT_TRUE(peer->Connected());
        EXPECT_EQ(peer->Answer(), 0);  // closed, unanswered
    }
    EXPECT_EQ(Forward("and after them"), ForwardResult::Delivered);
    EXPECT_EQ(Inbox().size(), 2u);
}

// Complete requests wait for the interface thread in a bounded queue: one more than it holds is refused
// at once, and the waiting ones are delivered when the thread reads its queue.
TEST_F(InstanceChannelTest, AFloodOfRequestsWaitsInABoundedQueue)
{
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    const std::size_t flood = kxp::DeliveryQueue::Capacity + 1;
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<pollfd> answers;
    for (std::size_t i = 0; i < flood; ++i) {
        clients.push_back(std::make_unique<RawClient>(listener.SocketPath()));
        ASSERT_TRUE(clients.back()->Connected());
        const proto::HeaderBytes header = proto::EncodeHeader({false, 1});
        std::vector<std::uint8_t> request(header.begin(), header.end());
        request.push_back(std::uint8_t('a' + i));
        ASSERT_TRUE(clients.back()->Send(request));
        answers.push_back({clients.back()->Fd(), POLLIN, 0});
    }
    // The refusal comes without this thread doing anything; wait for it (bounded by a guard).
    ASSERT_EQ(::poll(answers.data(), answers.size(), 10000), 1);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::map<int, int> statuses;
    for (auto& client : clients) ++statuses[client->Answer()];
    EXPECT_EQ(statuses[int(proto::Status::Refused)], 1);
    EXPECT_EQ(statuses[int(proto::Status::Delivered)], int(kxp::DeliveryQueue::Capacity));
    EXPECT_EQ(Inbox().size(), kxp::DeliveryQueue::Capacity);
}

// Another user's process: the listener closes its connection unread, and a forwarder running as that user
// does not send to a listener of another user. Needs root to act as the other user; the other user is
// taken on by one thread only (the raw system call changes just the calling thread's credentials).
TEST_F(InstanceChannelTest, AnotherUsersProcessesAreNotServed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    InstanceListener listener(MainClass, options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    MainWindow();
    // Let the other user reach the socket, as careless permissions would.
    ASSERT_EQ(::chmod(temp_.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(Folder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(listener.SocketPath().c_str(), 0666), 0);
    // The other user's own safe folder, holding a link to the same socket, so that its forwarder gets as
    // far as connecting.
    kxp::InstanceChannelOptions strangers = options_;
    strangers.folder = temp_.Path() + "/stranger";
    ASSERT_EQ(::mkdir(strangers.folder.c_str(), 0700), 0);
    ASSERT_EQ(::link(listener.SocketPath().c_str(), (strangers.folder + "/" + kxp::InstanceSocketName(MainClass)).c_str()), 0);
    ASSERT_EQ(::chown(strangers.folder.c_str(), 65534, 65534), 0);

    int answer = -2;
    ForwardResult forwarded = ForwardResult::Delivered;
    std::thread stranger([&] {
        ASSERT_EQ(::syscall(SYS_setresgid, 65534, 65534, 65534), 0);
        ASSERT_EQ(::syscall(SYS_setresuid, 65534, 65534, 65534), 0);
        RawClient client(listener.SocketPath());
        ASSERT_TRUE(client.Connected());
        const proto::HeaderBytes header = proto::EncodeHeader({true, 3});
        std::vector<std::uint8_t> request(header.begin(), header.end());
        request.insert(request.end(), {'r', 'm', '!'});
        client.Send(request);  // may fail: the listener can close the connection before it arrives
        answer = client.Answer();
        forwarded = kxp::ForwardToRunningInstance(MainClass, "rm!", 3, true, strangers);
    });
    stranger.join();
    EXPECT_EQ(answer, 0);  // closed unanswered
    EXPECT_EQ(forwarded, ForwardResult::Refused);
    ASSERT_EQ(::chmod(Folder().c_str(), 0700), 0);
    EXPECT_EQ(Forward("own user"), ForwardResult::Delivered);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].bytes, "own user");
}

// A folder that is not safely the user's own is refused by both ends; nothing is created through it.
TEST_F(InstanceChannelTest, UnsafeFoldersAreRefused)
{
    const std::string good = temp_.Path() + "/good";
    ASSERT_TRUE(fs::create_directory(good));
    fs::permissions(good, fs::perms::owner_all);
    struct Case {
        const char* what;
        std::string folder;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"readable by the group", temp_.Path() + "/group",
         [](const std::string& f) { ::mkdir(f.c_str(), 0750); ::chmod(f.c_str(), 0750); }, "open to other users"},
        {"writable by all", temp_.Path() + "/world",
         [](const std::string& f) { ::mkdir(f.c_str(), 0700); ::chmod(f.c_str(), 0777); }, "open to other users"},
        {"a link to a good folder", temp_.Path() + "/link",
         [&](const std::string& f) { fs::create_directory_symlink(good, f); }, "symbolic link"},
        {"a file", temp_.Path() + "/file", [](const std::string& f) { std::ofstream(f) << "x"; }, "not a directory"},
        {"a relative path", "relative/channels", [](const std::string&) {}, "not an absolute path"},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's", temp_.Path() + "/foreign",
                         [](const std::string& f) {
                             ::mkdir(f.c_str(), 0700);
                             EXPECT_EQ(::chown(f.c_str(), 65534, 65534), 0);
                         },
                         "belongs to user 65534"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(c.folder);
        kxp::InstanceChannelOptions options = options_;
        options.folder = c.folder;
        InstanceListener listener(MainClass, options);
        EXPECT_FALSE(listener.IsListening());
        EXPECT_NE(listener.Error().find(c.reason), std::string::npos) << listener.Error();
        EXPECT_EQ(kxp::ForwardToRunningInstance(MainClass, "a", 1, true, options), ForwardResult::Failed);
    }
    EXPECT_TRUE(fs::is_empty(good));
}

TEST_F(InstanceChannelTest, AForeignFileWhereTheSocketGoesIsLeftAlone)
{
    ASSERT_TRUE(fs::create_directory(Folder()));
    fs::permissions(Folder(), fs::perms::owner_all);
    const std::string path = Folder() + "/" + kxp::InstanceSocketName(MainClass);
    std::ofstream(path) << "precious";
    InstanceListener listener(MainClass, options_);
    EXPECT_FALSE(listener.IsListening());
    EXPECT_NE(listener.Error().find("not a socket"), std::string::npos) << listener.Error();
    std::ifstream in(path);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "precious");
}

TEST_F(InstanceChannelTest, TheListenerRemovesOnlyItsOwnSocket)
{
    std::string path;
    {
        InstanceListener listener(MainClass, options_);
        ASSERT_TRUE(listener.IsListening()) << listener.Error();
        path = listener.SocketPath();
        // Something replaced the socket meanwhile: it is not the listener's to remove.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        std::ofstream(path) << "replacement";
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    {
        InstanceListener listener(MainClass, options_);
        EXPECT_FALSE(listener.IsListening());
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    {
        InstanceListener listener(MainClass, options_);
        ASSERT_TRUE(listener.IsListening()) << listener.Error();
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(InstanceFolder, ClassNamesNeverBecomePaths)
{
    const std::string names[] = {
        "KxMain", "../../etc/passwd", "a/b/c", "..", ".", "/", std::string(5000, 'x'), "with space\tand tab",
        "\xff\xfe\x80", std::string("nul\0inside", 10),
    };
    const std::regex safe("[0-9a-f]{16}\\.sock");
    std::set<std::string> seen;
    for (const std::string& name : names) {
        const std::string file = kxp::InstanceSocketName(name);
        EXPECT_TRUE(std::regex_match(file, safe)) << file;
        EXPECT_EQ(kxp::InstanceLockName(name), file.substr(0, 16) + ".lock");
        seen.insert(file);
    }
    EXPECT_EQ(seen.size(), std::size(names));
    EXPECT_EQ(kxp::InstanceSocketName("KxMain"), kxp::InstanceSocketName("kXmAIN"));
}

TEST_F(InstanceChannelTest, APathLikeClassNameListensInsideTheFolder)
{
    InstanceListener listener("../../escape/x", options_);
    ASSERT_TRUE(listener.IsListening()) << listener.Error();
    EXPECT_EQ(fs::path(listener.SocketPath()).parent_path(), fs::path(Folder()));
    for (const auto& entry : fs::directory_iterator(temp_.Path()))
        EXPECT_EQ(entry.path(), fs::path(Folder()));  // nothing escaped next to the folder
    EXPECT_FALSE(fs::exists(temp_.Path() + "/../escape"));
}

TEST(InstanceFolder, TheDefaultIsTheRuntimeFolderWhenItIsOurs)
{
    TempFolder runtime;
    const std::string fallback = "/tmp/kx-" + std::to_string(::geteuid());
    struct Case {
        const char* value;
        std::string expected;
    };
    const std::string trailing = runtime.Path() + "/";
    const Case cases[] = {
        {runtime.Path().c_str(), runtime.Path() + "/kx-instances"},
        {trailing.c_str(), runtime.Path() + "/kx-instances"},
        {nullptr, fallback},
        {"", fallback},
        {"relative/run", fallback},
        {"/nonexistent/run/user", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnv env("XDG_RUNTIME_DIR", c.value);
        EXPECT_EQ(kxp::DefaultInstanceFolder(), c.expected);
    }
}

}  // namespace
}  // namespace kxtest
