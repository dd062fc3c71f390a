// Shared services of the built-in controls, and the one-time registration of the platform's control
// classes, which FindClass asks for before its first lookup so that "Button" and "Static" exist for
// every CreateWindowEx.

#include "platform/controls/control_support.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/text/text.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window.h"

#include <mutex>

namespace kxp {

// std::call_once runs the registrations a single time even when several threads ask at once; if a
// registration throws, the flag stays unset and the next call tries again.
void RegisterSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        controls::RegisterButtonClass();
        controls::RegisterStaticClass();
        controls::RegisterScrollBarClass();
        controls::RegisterEditClass();
        controls::RegisterListBoxClass();
        controls::RegisterComboBoxClass();
        controls::RegisterDialogClass();
    });
}

}  // namespace kxp

namespace kxp::controls {

// No background brush is set, so each control fills its own area when it paints; the extra bytes
// hold the single pointer that StatefulControlProc keeps at offset 0.
void RegisterControlClass(const char* name, WNDPROC proc) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = int(sizeof(LONG_PTR));
    wc.hCursor = SystemCursor(IDC_ARROW);
    wc.lpszClassName = name;
    RegisterSystemClass(wc);
}

// WM_PRINTCLIENT paints into the caller's DC without BeginPaint, so no update region is validated;
// for other messages EndPaint runs even when BeginPaint gives no DC.
LRESULT PaintMessage(HWND hwnd, UINT msg, WPARAM wParam, void (*paint)(HWND, HDC)) {
    if (msg == WM_PRINTCLIENT) {
        paint(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    PAINTSTRUCT ps{};
    if (const HDC dc = BeginPaint(hwnd, &ps)) paint(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

// The buffer holds the reported length plus the terminator and is then trimmed to the count
// GetWindowTextA copied, so a text that shrank in between leaves no trailing zeros.
std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(hwnd, text.data(), length + 1)));
    return text;
}

HFONT ControlFont(HWND hwnd) {
    if (auto* font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0))) return font;
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A control without a parent asks itself; a null brush from the send is replaced by
// DefWindowProcA's answer to the same message.
HBRUSH ParentColors(HWND hwnd, UINT ctlColor, HDC dc) {
    HWND parent = GetParent(hwnd);
    if (!parent) parent = hwnd;
    const auto wParam = reinterpret_cast<WPARAM>(dc);
    const auto lParam = reinterpret_cast<LPARAM>(hwnd);
    if (auto* brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlColor, wParam, lParam))) return brush;
    return reinterpret_cast<HBRUSH>(DefWindowProcA(parent, ctlColor, wParam, lParam));
}

// The disabled path draws the highlight copy first so the grey copy lands on top of it; both text
// colour and background mode are restored afterwards.
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled) {
    if (text.empty()) return;
    const int mode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
    } else {
        const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
        RECT shadow = rect;
        OffsetRect(&shadow, 1, 1);
        DrawTextA(dc, text.c_str(), int(text.size()), &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, text.c_str(), int(text.size()), &rect, format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, mode);
}

// If SelectObject fails, old_ is null and the destructor selects nothing back.
FontSelection::FontSelection(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, font)) {}

FontSelection::~FontSelection() {
    if (old_) SelectObject(dc_, old_);
}

}  // namespace kxp::controls
