#pragma once
// Device contexts of windows and of the screen. Each gets its DC from the window manager when built and
// gives it back (ReleaseDC, EndPaint) when destroyed, after putting back the objects selected through it.
//   TClientDC   the client area of a window            TWindowDC   the whole window, frame included
//   TScreenDC   the whole virtual screen               TDesktopDC  the desktop window's client area
//   TPaintDC    the DC of BeginPaint for WM_PAINT; its PAINTSTRUCT says what to repaint
//   TCreatedDC  a DC made for a named device ("DISPLAY"), deleted with it
//   TIC         an information context: the device's capabilities, no drawing

#include "graphics/dc.h"

class TWindowDC : public TDC {
public:
    explicit TWindowDC(HWND window);
    ~TWindowDC() override;

    HWND GetWindow() const { return Wnd; }

protected:
    // For the kinds that get their DC another way.
    TWindowDC(HWND window, HDC dc);

    HWND Wnd;
};

class TClientDC : public TWindowDC {
public:
    explicit TClientDC(HWND window);
};

class TScreenDC : public TWindowDC {
public:
    TScreenDC();
};

class TDesktopDC : public TWindowDC {
public:
    TDesktopDC();
};

class TPaintDC : public TDC {
public:
    explicit TPaintDC(HWND window);
    ~TPaintDC() override;

    PAINTSTRUCT Ps;

private:
    HWND Wnd;
};

class TCreatedDC : public TDC {
public:
    TCreatedDC(const char* driver, const char* device, const char* output = nullptr,
               const DEVMODEA* initData = nullptr);
    ~TCreatedDC() override;

protected:
    explicit TCreatedDC(HDC dc);
};

class TIC : public TCreatedDC {
public:
    TIC(const char* driver, const char* device, const char* output = nullptr, const DEVMODEA* initData = nullptr);
};
