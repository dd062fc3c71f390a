// The registry across processes: values persist from one run to the next, and two processes writing at the
// same time lose nothing.

#include "platform/win32.h"

#include "tests/platform/test_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
// environ is handed to posix_spawn so the helper inherits this process's environment.
extern char** environ;

namespace {

// GetModuleFileNameA returns the length of the path it wrote, which sizes the string built from
// the buffer; the helper is expected beside the test executable.
std::string Helper()
{
    char path[4096];
    return (fs::path(std::string(path, GetModuleFileNameA(nullptr, path, sizeof path))).parent_path() / "registry_helper")
        .string();
}

// Each test gets its own emptied folder, so values left by an earlier run cannot make a read or
// the temporary-file check pass or fail.
std::string FreshRoot(const char* name)
{
    const fs::path root = TestOutput() / "registry" / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return root.string();
}

// Starts the helper; stdout goes to `output` when given.
pid_t Start(const std::vector<std::string>& args, const std::string& output = "")
{
    std::vector<std::string> all = {Helper()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be the full path from Helper(); a failure
    // is reported through EXPECT_EQ.
    const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(r, 0);
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    // A helper ended by a signal gives -1, which differs from every exit status the helper can
    // return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RegistryProcesses, AValueWrittenByOneRunIsReadByTheNext)
{
    const std::string root = FreshRoot("persistence");
    EXPECT_EQ(Wait(Start({root, "set", "Software\\Kx\\Test", "Greeting", "hello from run 1"})), 0);
    const std::string out = root + "/out.txt";
    // The value name is asked for in a different case than it was written in, so this also checks
    // that the helper's lookup ignores case.
    EXPECT_EQ(Wait(Start({root, "get", "Software\\Kx\\Test", "greeting"}, out)), 0);
    std::FILE* f = std::fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[256] = {};
    EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(line), "hello from run 1\n");
    // And this process reads it too.
    kxp::SetRegistryRoot(root);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kx\\Test", 0, KEY_READ, &key), 0);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, nullptr, nullptr, &size), 0);
    // 17 is the 16 characters of "hello from run 1" plus the terminating zero the helper writes
    // with it.
    EXPECT_EQ(size, 17u);
    RegCloseKey(key);
}

TEST(RegistryProcesses, ConcurrentWritersLoseNothing)
{
    const std::string root = FreshRoot("concurrent");
    constexpr int PerWriter = 40;
    // Both helpers are started before this process writes, so three writers add values to
    // Software\Shared at once; each has its own prefix, so all 120 names must be present
    // afterwards, each holding its index.
    const pid_t a = Start({root, "fill", "Software\\Shared", "a", std::to_string(PerWriter)});
    const pid_t b = Start({root, "fill", "Software\\Shared", "b", std::to_string(PerWriter)});
    // This process writes into the same key meanwhile.
    kxp::SetRegistryRoot(root);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              0);
    for (int i = 0; i < PerWriter; ++i) {
        const DWORD v = DWORD(i);
        ASSERT_EQ(RegSetValueExA(key, ("c" + std::to_string(i)).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), 0);
    }
    EXPECT_EQ(Wait(a), 0);
    EXPECT_EQ(Wait(b), 0);
    for (const char* prefix : {"a", "b", "c"}) {
        for (int i = 0; i < PerWriter; ++i) {
            // The sentinel 0xFFFFFFFF makes a read that left the buffer untouched fail the value
            // check.
            DWORD v = 0xFFFFFFFF, size = 4;
            EXPECT_EQ(RegQueryValueExA(key, (prefix + std::to_string(i)).c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&v), &size),
                      0)
                << prefix << i;
            EXPECT_EQ(v, DWORD(i));
        }
    }
    RegCloseKey(key);
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
