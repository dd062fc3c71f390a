// The W forms of the window manager's A/W pairs: each converts its text between UTF-16 and the system code
// page and hands over to the A form; messages are converted where the receiving procedure expects the
// other character set (platform/windows/wide_messages.h).
#include "platform/windows/user.h"

#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/windows/wide_messages.h"

using namespace kxp;

namespace {

// The narrow class points into className and menuName, so both must stay alive until
// RegisterClassExA returns. The procedure is marked as a W one only when registration succeeds.
// The mark is kept per procedure, not per class, so every window using that procedure gets UTF-16
// messages.
ATOM RegisterWide(const WNDCLASSEXW& wc)
{
    const NarrowName className(wc.lpszClassName);
    const NarrowName menuName(wc.lpszMenuName);
    const WNDCLASSEXA narrow{sizeof(WNDCLASSEXA), wc.style,    wc.lpfnWndProc,   wc.cbClsExtra,
                             wc.cbWndExtra,       wc.hInstance, wc.hIcon,         wc.hCursor,
                             wc.hbrBackground,    menuName.Get(), className.Get(), wc.hIconSm};
    const ATOM atom = RegisterClassExA(&narrow);
    if (atom) MarkWideProcedure(wc.lpfnWndProc);
    return atom;
}

}  // namespace

// Copies the WNDCLASSW fields into a WNDCLASSEXW with no small icon, so that both W registrations
// go through RegisterWide.
ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return RegisterWide(WNDCLASSEXW{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                                    wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                                    wc->lpszClassName, nullptr});
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    // cbSize must match exactly; a null class or any other size fails with ERROR_INVALID_PARAMETER
    // before anything is converted.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return RegisterWide(*wc);
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
    // The class name is read in narrow form into a fixed 256-byte buffer, then widened into the
    // caller's buffer by CopyWide. On failure the caller's buffer is emptied if it has room, and 0
    // is returned.
    char name[256];
    if (!GetClassNameA(hwnd, name, int(sizeof name))) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return CopyWide(name, buffer, size);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    const NarrowName narrowClass(className);
    const std::string title = ToNarrow(windowName);
    // The explicit null check passes nullptr for a missing title rather than a pointer to the
    // converted string.
    return CreateWindowExA(exStyle, narrowClass.Get(), windowName ? title.c_str() : nullptr, style, x, y, width,
                           height, parent, menu, instance, param);
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The UTF-16 message is narrowed, handled by DefWindowProcA, and any text it writes back is
    // widened again.
    return CallWithWideMessage(&DefWindowProcA, hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc) return 0;
    // A W procedure already expects this UTF-16 message, so it is called unchanged. A null
    // procedure returns 0.
    if (IsWideProcedure(proc)) return proc(hwnd, msg, wParam, lParam);
    return CallWithWideMessage(proc, hwnd, msg, wParam, lParam);
}

BOOL IsWindowUnicode(HWND hwnd)
{
    if (!IsWindow(hwnd)) return FALSE;
    // A window counts as Unicode exactly when its current procedure is in the W set. For example,
    // after a SetWindowLongPtrW subclass this returns TRUE.
    return IsWideProcedure(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return GetWindowLongPtrA(hwnd, index); }

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    // A procedure set through the W call is a W one, as on the original platform.
    if (index == GWLP_WNDPROC && IsWindow(hwnd)) MarkWideProcedure(reinterpret_cast<WNDPROC>(value));
    // The mark is made before the procedure is installed, and it is never removed by a later A
    // call.
    return SetWindowLongPtrA(hwnd, index, value);
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd)) return FALSE;
    // Going through SendMessageW lets an A procedure receive the text narrowed. Any nonzero result
    // becomes TRUE.
    return BOOL(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0);
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
    // The buffer is emptied first, so an invalid window still leaves the caller a terminated empty
    // string.
    if (buffer && size > 0) buffer[0] = 0;
    if (!IsWindow(hwnd) || !buffer || size <= 0) return 0;
    return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (!IsWindow(hwnd)) return 0;
    return int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWithWideMessage(&SendMessageA, hwnd, msg, wParam, lParam);
}

// The queue holds the narrow character; GetMessageW and PeekMessageW widen it again on retrieval.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only the character messages carry text by value; a posted pointer cannot be converted.
    return PostMessageA(hwnd, msg, IsCharacterMessage(msg) ? NarrowCharacter(wParam) : wParam, lParam);
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    const BOOL r = GetMessageA(msg, hwnd, filterMin, filterMax);
    // GetMessageA returns 0 for WM_QUIT and -1 on error, so only a real message has its character
    // widened.
    if (r > 0 && IsCharacterMessage(msg->message)) msg->wParam = WideCharacter(msg->wParam);
    return r;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    const BOOL r = PeekMessageA(msg, hwnd, filterMin, filterMax, removeFlags);
    if (r && IsCharacterMessage(msg->message)) msg->wParam = WideCharacter(msg->wParam);
    return r;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg || !IsCharacterMessage(msg->message)) return DispatchMessageA(msg);
    // The caller's MSG is copied so that it is left unchanged while the narrowed character is
    // dispatched.
    MSG narrow = *msg;
    narrow.wParam = NarrowCharacter(msg->wParam);
    return DispatchMessageA(&narrow);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    const NarrowName narrowClass(className);
    const std::string title = ToNarrow(windowName);
    return FindWindowA(narrowClass.Get(), windowName ? title.c_str() : nullptr);
}

// The temporary NarrowName lives until the end of the full expression, so its pointer stays valid
// through LoadCursorA.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) { return LoadCursorA(instance, NarrowName(name).Get()); }
