#include "xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {
namespace {

bool Exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// The Xvfb program on the PATH, or empty.
std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    if (FindXvfb().empty()) {
        error_ = "Xvfb is not installed (run scripts/setup, which installs it with the X11 packages)";
        return;
    }
    // Display numbers whose lock file or socket exists belong to another server; one taken between the look
    // and the start makes that Xvfb exit, and the next number is tried.
    for (int number = 20 + int(::getpid() % 200); number < 1000; number += 7) {
        if (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
            Exists("/tmp/.X11-unix/X" + std::to_string(number)))
            continue;
        if (Start(number, width, height)) return;
        if (!error_.empty() && error_.find("did not start") == std::string::npos) return;
    }
}

bool XvfbServer::Start(int number, int width, int height) {
    const std::string display = ":" + std::to_string(number);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error_ = "cannot start Xvfb";
        return false;
    }
    if (pid == 0) {
        // The server ends with the test even when the test is killed and never runs its destructors.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    // Ready when its socket exists; gone when it exited (the display was taken after all). Five seconds at
    // most, in steps of 5 ms.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            error_ = "Xvfb did not start on " + display;
            return false;
        }
        if (Exists(socket)) {
            pid_ = pid;
            display_ = display;
            error_.clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    error_ = "Xvfb did not start on " + display + " within 5 seconds";
    return false;
}

void XvfbServer::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

XvfbServer::~XvfbServer() { Stop(); }

}  // namespace kxtest
