/*
 * Wraps device contexts that are obtained from the window manager or created for a device. Each
 * constructor passes its handle through Checked before the DC is used. Each destructor puts back
 * the selected objects, then returns the DC the way it was obtained (ReleaseDC, EndPaint or
 * DeleteDC) and clears Handle.
 */
#include "graphics/window_dc.h"

#include "graphics/gdi_exception.h"

namespace {

HDC Checked(HDC dc)
{
    // A null handle raises TXGdi::CreationFailure, so a failed GetDC, BeginPaint, CreateDC or
    // CreateIC ends construction with an exception.
    if (!dc)
        TXGdi::Raise(TXGdi::CreationFailure);
    return dc;
}

}  // namespace

TWindowDC::TWindowDC(HWND window) : TWindowDC(window, ::GetWindowDC(window)) {}

TWindowDC::TWindowDC(HWND window, HDC dc) : TDC(Checked(dc)), Wnd(window) {}

TWindowDC::~TWindowDC()
{
    ReleaseSelections();
    ::ReleaseDC(Wnd, Handle);
    Handle = nullptr;
}

TClientDC::TClientDC(HWND window) : TWindowDC(window, ::GetDC(window)) {}

TScreenDC::TScreenDC() : TWindowDC(nullptr, ::GetDC(nullptr)) {}

TDesktopDC::TDesktopDC() : TWindowDC(::GetDesktopWindow(), ::GetDC(::GetDesktopWindow())) {}

TPaintDC::TPaintDC(HWND window) : TDC(nullptr), Ps{}, Wnd(window)
{
    // BeginPaint writes into the member Ps, which is not yet initialised while the TDC base is
    // built, so the handle is set here in the body.
    Handle = Checked(::BeginPaint(window, &Ps));
}

TPaintDC::~TPaintDC()
{
    ReleaseSelections();
    ::EndPaint(Wnd, &Ps);
    Handle = nullptr;
}

TCreatedDC::TCreatedDC(const char* driver, const char* device, const char* output, const DEVMODEA* initData)
    : TCreatedDC(::CreateDCA(driver, device, output, initData))
{
}

TCreatedDC::TCreatedDC(HDC dc) : TDC(Checked(dc)) {}

TCreatedDC::~TCreatedDC()
{
    ReleaseSelections();
    ::DeleteDC(Handle);
    Handle = nullptr;
}

TIC::TIC(const char* driver, const char* device, const char* output, const DEVMODEA* initData)
    : TCreatedDC(::CreateICA(driver, device, output, initData))
{
}
