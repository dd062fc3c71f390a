// The kxrc program as the build runs it: outputs, dependency list and exit status.

#include "platform/resources/resource_bundle.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
// Passed to posix_spawn so that kxrc inherits this process's environment, including its KX_TEST_
// variables.
extern char** environ;

namespace {

// kxrc is expected in the same folder as the test executable, found through the Linux
// /proc/self/exe link.
fs::path Kxrc() { return fs::canonical("/proc/self/exe").parent_path() / "kxrc"; }

// A folder per test: ctest runs the tests of this file in parallel.
fs::path Scratch()
{
    // KX_TEST_OUTPUT is used when it is set and non-empty, else ./test-output. Both then get
    // kxrc/<test name> appended, so parallel tests never share files.
    const char* out = std::getenv("KX_TEST_OUTPUT");
    const fs::path dir = (out && *out ? fs::path(out) : fs::current_path() / "test-output") / "kxrc" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
}

// Runs kxrc; stderr goes to `errors`.
int RunKxrc(std::vector<std::string> args, const fs::path& errors)
{
    // posix_spawn does not search PATH, so argv[0] must be the full path to kxrc.
    args.insert(args.begin(), Kxrc().string());
    std::vector<char*> argv;
    // Non-const pointers into args, which stay alive until the spawn returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened as descriptor 2 in the child and truncated, so the file holds only this run's stderr.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 when kxrc did not exit normally (e.g. it was killed), which keeps it apart from the
    // statuses 0, 1 and 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(KxrcCommand, WritesABundleAndItsDependencies)
{
    const fs::path dir = Scratch();
    std::ofstream(dir / "ids.h") << "#define IDS_X 5\n";
    std::ofstream(dir / "ok.rc") << "#include \"ids.h\"\nSTRINGTABLE { IDS_X \"five\" }\n";
    const fs::path bundle = dir / "ok.kxr", deps = dir / "ok.d";
    ASSERT_EQ(RunKxrc({"--depfile", deps.string(), "-o", bundle.string(), (dir / "ok.rc").string()}, dir / "err.txt"), 0)
        << Read(dir / "err.txt");
    const std::string bytes = Read(bundle);
    EXPECT_TRUE(kxp::res::ResourceBundle::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    const std::string d = Read(deps);
    // rfind from position 0 tests for a prefix: the depfile must start with the bundle path
    // followed by ':'.
    EXPECT_EQ(d.rfind(bundle.string() + ":", 0), 0u) << d;
    EXPECT_NE(d.find("ids.h"), std::string::npos) << d;
    // A finished run leaves no temporary output beside the bundle.
    EXPECT_FALSE(fs::exists(dir / "ok.kxr.tmp"));
}

TEST(KxrcCommand, EmbeddingSourceRegistersTheBundle)
{
    const fs::path dir = Scratch();
    std::ofstream(dir / "embed.rc") << "1 RCDATA { 1 }\n";
    ASSERT_EQ(RunKxrc({"--embed", (dir / "embed.cpp").string(), (dir / "embed.rc").string()}, dir / "err.txt"), 0);
    const std::string source = Read(dir / "embed.cpp");
    EXPECT_NE(source.find("alignas(16) const unsigned char bundle[]"), std::string::npos);
    EXPECT_NE(source.find("kxp::ModuleResourceRegistration registration(bundle, sizeof bundle)"), std::string::npos);
}

TEST(KxrcCommand, FailsWithTheMessageAndWritesNothing)
{
    const fs::path dir = Scratch();
    std::ofstream(dir / "bad.rc") << "STRINGTABLE\nBEGIN\n  1 \"unterminated\nEND\n";
    // Removed first, so the check below reflects this run and not an earlier one.
    fs::remove(dir / "bad.kxr");
    EXPECT_EQ(RunKxrc({"-o", (dir / "bad.kxr").string(), (dir / "bad.rc").string()}, dir / "err.txt"), 1);
    EXPECT_NE(Read(dir / "err.txt").find("bad.rc:3: error: unterminated string"), std::string::npos)
        << Read(dir / "err.txt");
    EXPECT_FALSE(fs::exists(dir / "bad.kxr"));
    // Usage errors exit with 2, while script errors exit with 1.
    EXPECT_EQ(RunKxrc({"--no-such-option"}, dir / "err.txt"), 2);
    EXPECT_EQ(RunKxrc({"-o", "x", "--embed", "y", "z.rc"}, dir / "err.txt"), 2);  // one output only
}

}  // namespace
