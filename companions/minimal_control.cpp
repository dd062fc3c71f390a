/*
 * Shared window procedure of the companion controls: it answers WM_GETDLGCODE with the traits'
 * code, fills the client area with the traits' system colour on erase, validates on paint, and
 * passes every other message to DefWindowProcA.
 */
#include "companions/minimal_control.h"

namespace kxc {

LRESULT MinimalControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const MinimalControlTraits& traits) {
    switch (msg) {
    case WM_GETDLGCODE: return traits.dialogCode;
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(traits.backgroundColor));
        return 1;
    }
    case WM_PAINT: {
        // Nothing is drawn over the background yet; validating stops the WM_PAINT.
        PAINTSTRUCT ps{};
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace kxc
