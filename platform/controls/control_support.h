#pragma once
// What the built-in controls (button_control.cpp, static_control.cpp) and the message box share: their
// registration as system classes, the font and colours a control draws with, and its text.

#include "platform/windows/user.h"
#include "platform/windows/user_types.h"

#include <string>

namespace kxp::controls {

// System-class registration of each family; RegisterSystemClasses (window.h) calls them once.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterScrollBarClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterDialogClass();  // "#32770", whose procedure is DefDlgProcA

// Registers a control's class as a system class: double clicks, the parent's DC, redrawn when sized, one
// pointer of window data, the arrow cursor.
void RegisterControlClass(const char* name, WNDPROC proc);

// The procedure of a control whose state is an object kept in its first window-extra slot: the object is
// made at WM_NCCREATE and held while any message to it runs, since a parent may destroy the control from a
// notification; it is deleted when the outermost message ends after WM_NCDESTROY. Control offers a
// constructor from the handle, Enter(), Leave() (true: delete it now) and Handle(msg, wParam, lParam).
template <class Control>
LRESULT StatefulControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrA(hwnd, 0));
    if (!control) {
        if (msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
        control = new Control(hwnd);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
    }
    struct Hold {
        Control* held;
        explicit Hold(Control* c) : held(c) { held->Enter(); }
        ~Hold() {
            if (held->Leave()) delete held;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    } const hold(control);
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, 0, 0);
    return control->Handle(msg, wParam, lParam);
}

// WM_PAINT and WM_PRINTCLIENT of a control that draws its whole client area with `paint`: a paint cycle,
// or the DC the caller gives. Answers the message's result (0).
LRESULT PaintMessage(HWND hwnd, UINT msg, WPARAM wParam, void (*paint)(HWND, HDC));

std::string WindowText(HWND hwnd);

// The control's font (WM_SETFONT), or the default interface font.
HFONT ControlFont(HWND hwnd);

// Asks the parent for the control's colours (WM_CTLCOLORBTN, WM_CTLCOLORSTATIC): the parent sets the DC's
// text and background colours and answers a brush. A parent that answers no brush gets the default
// answer, as DefWindowProc gives it.
HBRUSH ParentColors(HWND hwnd, UINT ctlColor, HDC dc);

// Draws text through DrawText; disabled text is embossed grey (a highlight copy one pixel down-right
// under the grey text), as disabled controls look in the classic style.
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled);

// Selects a font into a DC for a scope.
class FontSelection {
public:
    FontSelection(HDC dc, HFONT font);
    ~FontSelection();
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint and EndPaint for a scope: EndPaint runs however the paint ends, an owner's WM_DRAWITEM that
// throws included.
struct PaintCycle {
    explicit PaintCycle(HWND window) : hwnd(window), dc(BeginPaint(window, &ps)) {}
    ~PaintCycle() { EndPaint(hwnd, &ps); }
    PaintCycle(const PaintCycle&) = delete;
    PaintCycle& operator=(const PaintCycle&) = delete;

    HWND hwnd;
    PAINTSTRUCT ps{};
    HDC dc;
};

}  // namespace kxp::controls
