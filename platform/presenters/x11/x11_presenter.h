#pragma once
// Shows the virtual screen in one X window and turns that window's events into the platform's input, so
// that a person uses the application on a Linux desktop. Attached, it is the screen's presenter, the
// calling thread's message wait source and the clipboard's listener; the window manager knows it only
// through those interfaces. Detached (destroyed), the platform is headless as before.
//
// - Damage: the areas the screen reports changed are collected and pushed together when the thread goes
//   idle (before its message wait blocks), or at once when a busy thread has held them for a frame.
// - Input goes through the input simulator: buttons, wheel, motion, keys (keysym to virtual key), text
//   from the X input method (or XLookupString) in the code page, focus in and out as activation.
// - The window's size is the virtual monitor's size times the scale; resizing it changes the monitor
//   (WM_DISPLAYCHANGE), closing it sends WM_CLOSE to the main window (the topmost visible unowned one), and
//   its title follows the main window's.
// - The clock is the real one while presenting.
// - A lost connection detaches the presenter, says so on stderr and posts WM_QUIT (exit code 1).
// It serves the thread that opened it: that thread's waits, and the drawing of that thread's windows.

#include "platform/windows/message_wait.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_manager.h"

#include <memory>
#include <string>

union _XEvent;

namespace kxp {

class X11Presenter final : public ScreenPresenter, public MessageWaitSource, public ClipboardListener {
public:
    struct Options {
        std::string display;     // empty: $DISPLAY
        int scale = 0;           // 1 to 3; 0: KX_SCALE, else from the display's resolution
        bool sharedMemory = true;  // false: always plain image transfer
    };

    // Connects, fits the virtual monitor to the display (at most the display's size over the scale) and
    // shows the window. Null with `error` set when the display cannot be used.
    static std::unique_ptr<X11Presenter> Open(const Options& options, std::string& error);
    ~X11Presenter() override;
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    int Scale() const;
    bool UsesSharedMemory() const;
    bool ConnectionLost() const;
    unsigned long WindowId() const;  // the X window

    // Pushes the collected damage now and sends it to the server.
    void Flush();
    // Handles one event of the window as Dispatch does (the benchmarks feed events through here).
    void HandleEvent(const _XEvent& event);

    // ScreenPresenter
    void Invalidated(const RECT& area) override;
    void CursorChanged(HCURSOR cursor) override;
    // MessageWaitSource
    int Descriptor() const override;
    void Dispatch() override;
    // ClipboardListener
    void ClipboardChanged() override;

private:
    struct State;
    explicit X11Presenter(std::unique_ptr<State> state);
    void Detach();
    std::unique_ptr<State> s_;
};

}  // namespace kxp
