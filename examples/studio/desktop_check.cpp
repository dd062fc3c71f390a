// The studio on a desktop, end to end: an Xvfb server of the check's own, the studio started on it without
// arguments, and a person's input injected with XTest. It answers 0 when
//  1. a click on File and the key E (the Exit item's mnemonic, which only an open File menu takes) end the
//     studio with exit code 0, and
//  2. closing the studio's X window (WM_DELETE_WINDOW, as a window manager's close button) ends it with 0.
//
// Usage: studio_desktop_check <studio program>

#include "tests/platform/presenters/xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr auto Patience = std::chrono::seconds(30);  // start-up under the sanitizers included

pid_t StartStudio(const char* program, const std::string& display) {
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("KX_SCALE", "1", 1);
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
}

// Waits for the next event of the kind on a top-level window (the root's substructure), reading the
// connection as events come; None when none came in time.
Window WaitFor(Display* display, int type) {
    const auto limit = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == type) return type == MapNotify ? e.xmap.window : e.xdestroywindow.window;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        if (left.count() <= 0) return None;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, int(left.count()));
    }
}

int Finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the studio, lets `act` work its window, and answers the studio's exit code (-1: no window came,
// -2: the window stayed).
template <class Act>
int Session(Display* display, const char* program, const std::string& name, Act act) {
    const pid_t pid = StartStudio(program, name);
    const Window window = WaitFor(display, MapNotify);
    if (window == None) {
        ::kill(pid, SIGKILL);
        Finish(pid);
        return -1;
    }
    act(window);
    XSync(display, False);
    if (WaitFor(display, DestroyNotify) == None) {
        ::kill(pid, SIGKILL);
        Finish(pid);
        return -2;
    }
    return Finish(pid);
}

void Tap(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: studio_desktop_check <studio program>\n");
        return 2;
    }
    kxtest::XvfbServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "studio desktop check: %s\n", server.Error().c_str());
        return 1;
    }
    Display* display = XOpenDisplay(server.Display().c_str());
    if (!display) {
        std::fprintf(stderr, "studio desktop check: cannot open %s\n", server.Display().c_str());
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    int failures = 0;
    const int byMenu = Session(display, argv[1], server.Display(), [&](Window) {
        // File sits at the left of the menu bar, under the maximised frame's caption.
        XTestFakeMotionEvent(display, 0, 15, 27, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        Tap(display, XK_e);
    });
    std::printf("click File, key E: studio ended with %d (want 0)\n", byMenu);
    failures += byMenu != 0;

    const int byClose = Session(display, argv[1], server.Display(), [&](Window window) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
    });
    std::printf("close the X window: studio ended with %d (want 0)\n", byClose);
    failures += byClose != 0;

    XCloseDisplay(display);
    std::printf("studio desktop check: %s\n", failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}
