#pragma once
// Scope objects that change a window state for the length of a block and put it back at its end.

#include "platform/win32.h"

class TWindow;

// Stops a window's redrawing; when the last open scope of the window ends, drawing resumes and the whole
// window is invalidated (without erasing).
class TStopRedraw {
public:
    explicit TStopRedraw(TWindow& window);
    ~TStopRedraw();
    TStopRedraw(const TStopRedraw&) = delete;
    TStopRedraw& operator=(const TStopRedraw&) = delete;

private:
    TWindow& window_;
};

// Shows the busy cursor.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    HCURSOR previous_;
};

// Gives the focus back to the window that had it, when that window still exists.
class TFocusSaver {
public:
    TFocusSaver();
    ~TFocusSaver();
    TFocusSaver(const TFocusSaver&) = delete;
    TFocusSaver& operator=(const TFocusSaver&) = delete;

private:
    HWND focus_;
};
