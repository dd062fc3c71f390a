#pragma once
// An Xvfb server of the test's own on a free display number, started with the object and stopped with it.
// Waiting for it is the one bounded poll of the tests: its socket appears when it is ready.

#include <string>
#include <sys/types.h>

namespace kxtest {

class XvfbServer {
public:
    // Starts Xvfb with one screen of the size; Running() tells whether it came up, Error() why not.
    XvfbServer(int width = 1280, int height = 1024);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    const std::string& Display() const { return display_; }  // ":N"
    // Stops the server now (a test of the lost connection).
    void Stop();

private:
    bool Start(int number, int width, int height);

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace kxtest
