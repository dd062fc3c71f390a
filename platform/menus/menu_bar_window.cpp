// The menu bar's place in a window: the top-level window's identifier holds the menu handle, and the window
// manager's non-client code measures and draws it through the installed menu bar provider.

#include "platform/kernel/kernel.h"
#include "platform/menus/menu_store.h"
#include "platform/windows/user.h"

namespace {

inline constexpr UINT FrameOnly = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

bool TakesMenu(HWND hwnd)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // A child window's identifier is its control id, never a menu.
    if (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

}  // namespace

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!TakesMenu(hwnd)) return FALSE;
    if (menu != nullptr && !IsMenu(menu)) return FALSE;
    SetWindowLongPtrA(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, FrameOnly);
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    if (!IsWindow(hwnd) || (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
    HMENU menu = reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, GWLP_ID));
    return kxp::menu::Find(menu) != nullptr ? menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd)
{
    if (!TakesMenu(hwnd)) return FALSE;
    // The bar may have changed height (wrapping): measure the frame again, which repaints it.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, FrameOnly);
    return TRUE;
}
