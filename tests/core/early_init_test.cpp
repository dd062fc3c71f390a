// Library start-up: a second process hands its command line to the first and ends; "_MI_" lets it run.

#include "core_fixture.h"

#include "core/early_init.h"
#include "events/response_table.h"
#include "base/static_strings.h"
#include "graphics/background_bitmap.h"
#include "graphics/bitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

// Lets posix_spawn hand this process's whole environment to the child, so the XDG_RUNTIME_DIR set
// in the test reaches the second instance.
extern char** environ;

using kxtest::CoreTest;

namespace {

namespace fs = std::filesystem;

class TMainWindow : public TWindow {
public:
    TMainWindow() : TWindow(static_cast<TWindow*>(nullptr), "Main") {}
    // The same class name is given as MainWindowClassName in the start-up info of the hand-over
    // test.
    const char* GetClassName() override { return "KxCoreTestMain"; }
    void EvCopyData(HWND, const COPYDATASTRUCT& data)
    {
        // Keeps exactly cbData bytes rather than stopping at the first zero, so a terminating zero
        // sent with the text stays part of the string.
        received.emplace_back(static_cast<const char*>(data.lpData), data.cbData);
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMainWindow>(
            Message<WM_COPYDATA, Crack::CopyData, &TMainWindow::EvCopyData>);
        return SearchTables<TMainWindow, TWindow>(this, table, info, match);
    }
    std::vector<std::string> received;
};

// Runs the second instance while this thread reads its queue; its exit code.
int RunSecondInstance(std::vector<std::string> args)
{
    char path[4096];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // The helper program is looked up next to this test executable, and its path becomes argv[0].
    args.insert(args.begin(), (fs::path(std::string(path, n)).parent_path() / "core_second_instance").string());
    std::vector<char*> argv;
    // The pointers point into args, which lives until the function returns, past the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // A failed spawn gives -1, the same code as a child that did not exit normally.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int code = -1;
    const DWORD self = GetCurrentThreadId();
    // Waits for the child on another thread, because this thread must keep reading its queue:
    // anything the child sends to the main window is only handled while this thread pumps
    // messages.
    std::thread waiter([&] {
        int status = 0;
        ::waitpid(pid, &status, 0);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A thread message with no window wakes GetMessageA once the exit code has been stored.
        PostThreadMessageA(self, WM_APP, 0, 0);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Only that wake-up ends the wait; a WM_QUIT or a GetMessageA error also leaves the loop.
        if (!msg.hwnd && msg.message == WM_APP) break;
        DispatchMessageA(&msg);
    }
    // After the join, the waiter's write to code is visible here.
    waiter.join();
    return code;
}

TEST_F(CoreTest, ASecondProcessHandsItsCommandLineToTheFirstAndEnds)
{
    // A private runtime folder, shared with the child through the environment.
    const fs::path runtime = fs::temp_directory_path() / ("kx-core-test-" + std::to_string(::getpid()));
    // One folder per process id, so runs side by side do not share it; mode 0700 keeps it to this
    // user.
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    char program[] = "first";
    char* argv[] = {program, nullptr};
    TEarlyInitInfo info;
    info.ArgCount = 1;
    info.ArgVector = argv;
    info.MainWindowClassName = "KxCoreTestMain";
    // True means this process goes on starting; the start-up info names the main window class the
    // later instance looks for.
    ASSERT_TRUE(VeryFirstInit(&info));  // nobody runs yet: this process is the first

    auto* main = new TMainWindow();
    main->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    main->Attr.W = 200, main->Attr.H = 100;
    main->Create();
    // Minimised so the test can see that the hand-over restores it.
    ShowWindow(main->Handle, SW_MINIMIZE);

    // Exit code 0: the second instance handed over and ended. Its arguments reach the first joined
    // by a space.
    EXPECT_EQ(RunSecondInstance({"song.wav", "|SL=5"}), 0);
    ASSERT_EQ(main->received.size(), 1u);
    // 15 is the 14 characters of the joined line plus the terminating zero.
    EXPECT_EQ(main->received[0], std::string("song.wav |SL=5", 15));  // with its terminating zero
    EXPECT_FALSE(IsIconic(main->Handle));  // brought back for the user

    EXPECT_EQ(RunSecondInstance({"other.wav|_MI_"}), 1);  // several instances allowed: it runs
    // Still one: the instance allowed to run handed nothing over.
    EXPECT_EQ(main->received.size(), 1u);
    delete main;
    fs::remove_all(runtime);
}

// Start-up with resource modules and a string table from files; every test puts the process-wide
// modules back as it found them.
class StartupModulesTest : public CoreTest {
protected:
    // The modules, the background bitmaps and the bitmap loader are process-wide and outlive the
    // application, so they are put back before the base fixture drops its application.
    void TearDown() override
    {
        TApplication::SetGlobalRsc(nullptr, nullptr);
        TApplication::SetCommonRsc(nullptr, false);
        TApplication::SetLocalizedRsc(nullptr, false);
        SetBackgroundResourceModule(nullptr);
        ClearBackgroundBitmaps();
        SetResourceBitmapLoader({});
        CoreTest::TearDown();
    }
    // A file that sits next to the test executable.
    static std::string BinFile(const char* name)
    {
        char path[4096];
        const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
        return (fs::path(std::string(path, n)).parent_path() / name).string();
    }
};

TEST_F(StartupModulesTest, ModulesLoadedAtStartUpOutliveTheApplicationsThatUseThem)
{
    const std::string module = BinFile("core_test_common.kxr");
    // Language 0 maps to the same file, so the common and localized modules load the same strings.
    const TLanguageModule localized[] = {{0, module.c_str()}};
    TEarlyInitInfo info;
    info.CommonResourceModule = module.c_str();
    info.LocalizedModules = localized;
    ASSERT_TRUE(VeryFirstInit(&info));
    TModule* common = TApplication::GetGlobalCommonRsc();
    TModule* local = TApplication::GetGlobalLocalizedRsc();
    ASSERT_NE(common, nullptr);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(TApplication::GetCommonRsc(), common);

    // The application of the thread ends; the next one, and its windows, still load from the same modules.
    app.reset();
    app = std::make_unique<TApplication>("Second");
    EXPECT_EQ(TApplication::GetCommonRsc(), common);
    EXPECT_EQ(TApplication::GetLocalizedRsc(), local);
    EXPECT_STREQ(common->LoadString(7001).c_str(), "From the common module");
    EXPECT_STREQ(local->LoadString(7001).c_str(), "From the common module");

    // A second start-up in the process finds the modules it loaded before.
    app.reset();
    // Runs a second time in the same process; the check below shows the common module is the one
    // loaded before.
    ASSERT_TRUE(VeryFirstInit(&info));
    app = std::make_unique<TApplication>("Third");
    EXPECT_EQ(TApplication::GetGlobalCommonRsc(), common);
    EXPECT_STREQ(TApplication::GetCommonRsc()->LoadString(7001).c_str(), "From the common module");
}

TEST_F(StartupModulesTest, BackgroundBitmapsLoadFromTheCommonModule)
{
    std::vector<HINSTANCE> asked;
    // Records which module each bitmap load asks and returns no bitmap, so only the request is
    // checked.
    SetResourceBitmapLoader([&](HINSTANCE module, int) -> HBITMAP {
        asked.push_back(module);
        return nullptr;
    });
    const std::string module = BinFile("core_test_common.kxr");
    TEarlyInitInfo info;
    info.CommonResourceModule = module.c_str();
    ASSERT_TRUE(VeryFirstInit(&info));
    SetBackgroundBitmap(300, 4, 0, true);
    // Exactly one load, made through the common module's handle.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], TApplication::GetGlobalCommonRsc()->GetHandle());
    EXPECT_NE(asked[0], nullptr);
}

// A global, because the string-table function is a lambda without captures.
const char* receivedTable = nullptr;

TEST_F(StartupModulesTest, TheStringTableFunctionReceivesTheLoadedTable)
{
    const fs::path file = fs::temp_directory_path() / ("kx-strings-" + std::to_string(::getpid()) + ".txt");
    const std::string contents = "# test texts\n19990\tFrom the table\n";
    // Binary mode writes the text byte for byte, so the table received can be compared with
    // contents exactly.
    std::ofstream(file, std::ios::binary) << contents;
    const std::string path = file.string();
    const TLanguageModule tables[] = {{0, path.c_str()}};
    TEarlyInitInfo info;
    info.StringTables = tables;
    info.StringTableFunction = [](const char* table) { receivedTable = table; };
    receivedTable = nullptr;
    ASSERT_TRUE(VeryFirstInit(&info));
    // Removed before the checks: what follows must come from the table kept in memory.
    fs::remove(file);
    ASSERT_NE(receivedTable, nullptr);
    EXPECT_EQ(std::string(receivedTable), contents);  // the table itself, kept in memory, not its file name
    // The line "19990<tab>From the table" gives the text for that identifier; the line starting
    // with # adds none.
    EXPECT_STREQ(GetStaticString(19990), "From the table");
}

}  // namespace
