#pragma once
// The connection to the X server: opened and closed with its owner, and told apart from a broken one.
// Xlib reports a broken connection through a process-wide handler that exits by default; here the handler
// only marks the connection lost, so that the application can end on its own terms.

#include <X11/Xlib.h>

#include <functional>

namespace kxp::x11 {

class XConnection {
public:
    explicit XConnection(const char* name);  // null: $DISPLAY
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }
    // The server went away or the connection broke; no request reaches the server any more.
    bool Lost() const { return lost_; }
    // Runs `requests` and waits for the server to handle them: the X error code the first failing one
    // raised, or Success. Errors outside such a call are ignored (a window already gone, a late reply).
    int Trapped(const std::function<void()>& requests);

private:
    static void OnLost(Display*, void* self);

    Display* display_ = nullptr;
    bool lost_ = false;
};

}  // namespace kxp::x11
