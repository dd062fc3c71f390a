#pragma once
// Kills a process that saves one file over and over (SIGKILL, at seeded moments) and checks after each
// kill that the file holds exactly the last version saved or exactly the one being saved, never a mix, and
// that a fresh reader (the next start) reads it. Shared by the configuration's and the registry's tests.
//
// The moment of each kill is seeded: the save during which it comes (the first or the second after the
// child starts) and a delay after that save began, spent spinning on the steady clock: a seeded fraction
// (0 to 1.5) of the time one save takes on this machine, measured first, so that kills fall in every phase
// of a save (reading, writing, flushing, renaming) and after it. Which phase a kill hits depends on the
// machine, but every outcome must pass: the test is deterministic in outcome.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>

namespace save_crash {

// The bytes of version `n` (n >= 0): 0.5 to 8.5 KB, different in size and content for every version.
inline std::string VersionData(int n)
{
    std::mt19937 rng(std::uint32_t(n) * 2654435761u + 1);
    std::string data(512 + rng() % 8192, '\0');
    for (char& c : data)
        c = char(rng());
    return data;
}

inline std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TStore {
    std::filesystem::path file;
    // Saves version n to `file` (in the writer process); false when the save failed.
    std::function<bool(int n)> save;
    // The exact bytes `file` holds after version n was saved.
    std::function<std::string(int n)> expectedBytes;
    // Reads `file` afresh, as the next start would, and answers whether it read version n without fault.
    std::function<bool(int n)> readsBack;
};

struct TOutcome {
    int kills = 0;
    int duringSave = 0;     // kills that interrupted a save, of which
    int afterRename = 0;    // the save's new file was already in place
    int betweenSaves = 0;   // kills after one save was done and before the next began
};

namespace detail {

inline bool ReadInt(int fd, int& value)
{
    char* p = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, p + got, sizeof value - got);
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

// The writer: announces +n before saving version n and -n after; stops only when killed (or after 64
// saves, in case the parent is gone).
[[noreturn]] inline void Writer(const TStore& store, int first, int fd)
{
    for (int n = first; n < first + 64; ++n) {
        const int started = n, done = -n;
        if (::write(fd, &started, sizeof started) != sizeof started || !store.save(n))
            ::_exit(2);
        if (::write(fd, &done, sizeof done) != sizeof done)
            ::_exit(3);
    }
    ::_exit(4);
}

}  // namespace detail

inline TOutcome KillDuringSaves(const TStore& store, int kills, std::uint32_t seed)
{
    TOutcome outcome;
    std::mt19937 rng(seed);
    int current = 0;
    // The second save of version 0 replaces an existing file, as the writer's saves do: it gives the time
    // a save takes.
    const auto before = std::chrono::steady_clock::now();
    if (!store.save(0) || !store.save(0)) {
        ADD_FAILURE() << "the first saves failed";
        return outcome;
    }
    const auto saveTime = (std::chrono::steady_clock::now() - before) / 2;
    for (int k = 0; k < kills; ++k) {
        const int target = current + 1 + int(rng() % 2);
        const auto delay = saveTime * int(rng() % 1500) / 1000;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            ADD_FAILURE() << "pipe";
            return outcome;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork";
            return outcome;
        }
        if (pid == 0) {
            ::close(pipeFds[0]);
            detail::Writer(store, current + 1, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        int started = current, done = current, message = 0;
        while (started < target && detail::ReadInt(pipeFds[0], message))
            (message > 0 ? started : done) = message > 0 ? message : -message;
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (detail::ReadInt(pipeFds[0], message))
            (message > 0 ? started : done) = message > 0 ? message : -message;
        ::close(pipeFds[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ADD_FAILURE() << "kill " << k << ": the writer stopped by itself (status " << status << ")";
            return outcome;
        }
        // The save in progress is `started` (unless it had finished: then done == started).
        const std::string bytes = FileBytes(store.file);
        ++(started == done ? outcome.betweenSaves : outcome.duringSave);
        if (bytes == store.expectedBytes(started)) {
            outcome.afterRename += started != done;
            current = started;
        } else if (bytes == store.expectedBytes(done)) {
            current = done;
        } else {
            ADD_FAILURE() << "kill " << k << " during the save of version " << started << ": the file is torn ("
                          << bytes.size() << " bytes, neither version " << done << " nor " << started << ")";
            return outcome;
        }
        if (!store.readsBack(current)) {
            ADD_FAILURE() << "kill " << k << ": version " << current << " does not read back";
            return outcome;
        }
        ++outcome.kills;
    }
    return outcome;
}

// A fresh folder for the kill test, removed afterwards: in memory (/dev/shm) where there is one. What a
// killed process leaves depends on the order of its writes and its rename, which a memory file system
// keeps as a disk does; there, the flushes of hundreds of saves do not dominate the test's time.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
                ? memory
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kx-save-crash-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Kills a writer of `store` 200 times at moments drawn from a fixed seed (KillDuringSaves checks each
// kill), and records in the test's report where the kills landed.
inline void ExpectSavesSurviveKills(const TStore& store)
{
    const TOutcome outcome = KillDuringSaves(store, 200, 20261213);
    EXPECT_EQ(outcome.kills, 200);
    ::testing::Test::RecordProperty("during_save", outcome.duringSave);
    ::testing::Test::RecordProperty("after_rename", outcome.afterRename);
    ::testing::Test::RecordProperty("between_saves", outcome.betweenSaves);
}

// Limits the size of the files this process writes (an injected "disk full") while it lives; writes past
// the limit fail with EFBIG instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace save_crash
