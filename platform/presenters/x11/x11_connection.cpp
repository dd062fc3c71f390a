#include "platform/presenters/x11/x11_connection.h"

namespace kxp::x11 {
namespace {

// The error a trapped request raised. Xlib reports errors to one process-wide handler, so the trap is
// process-wide too; the presenter uses it from its one thread.
int g_trappedError = Success;

int RecordError(Display*, XErrorEvent* error) {
    if (g_trappedError == Success) g_trappedError = error->error_code;
    return 0;
}

// Xlib calls the connection's exit handler right after this one; returning lets that handler decide.
int IgnoreIoError(Display*) { return 0; }

void InstallHandlers() {
    static const bool installed = [] {
        XSetErrorHandler(RecordError);
        XSetIOErrorHandler(IgnoreIoError);
        return true;
    }();
    (void)installed;
}

}  // namespace

XConnection::XConnection(const char* name) {
    InstallHandlers();
    display_ = XOpenDisplay(name);
    if (display_) XSetIOErrorExitHandler(display_, &XConnection::OnLost, this);
}

XConnection::~XConnection() {
    // A lost connection is closed too: Xlib then frees its memory without talking to the server.
    if (display_) XCloseDisplay(display_);
}

void XConnection::OnLost(Display*, void* self) { static_cast<XConnection*>(self)->lost_ = true; }

int XConnection::Trapped(const std::function<void()>& requests) {
    if (lost_) return BadImplementation;
    XSync(display_, False);
    g_trappedError = Success;
    requests();
    XSync(display_, False);
    const int error = g_trappedError;
    g_trappedError = Success;
    return lost_ ? BadImplementation : error;
}

}  // namespace kxp::x11
