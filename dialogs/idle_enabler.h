#pragma once
// IdleEnabler: puts a window on the list of windows that the frame windows' idle pass reaches, for as long
// as the enabler lives. A dialog that no frame window owns keeps one, so its enabling rules run on idle.
//
// The window's application runs RunIdleEnablers on each idle pass (the enabler adds it to the
// application's idle procedures).

class TWindow;

class IdleEnabler {
public:
    explicit IdleEnabler(TWindow* window);
    ~IdleEnabler();
    IdleEnabler(const IdleEnabler&) = delete;
    IdleEnabler& operator=(const IdleEnabler&) = delete;

    TWindow* GetWindow() const { return window_; }

    // Calls OnIdle of every listed window that has a handle. A window may remove its enabler meanwhile.
    static void RunIdleEnablers();
    static int Count();

private:
    TWindow* window_;
};
