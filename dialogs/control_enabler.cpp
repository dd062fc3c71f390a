/*
 * Two enablers drive one control each, through Win32 calls on its handle: TControlEnabler holds a
 * bare handle and its id, while ControlEnabler takes the id from a control object's attributes and
 * reads the handle from that object at each call.
 */
#include "dialogs/control_enabler.h"

#include "core/window.h"

#include <string>

TControlEnabler::TControlEnabler(UINT id, HWND control) : TCommandEnabler(id, nullptr), control_(control)
{
    Flags |= NonSender;
}

void TControlEnabler::Enable(bool enable)
{
    ::EnableWindow(control_, enable);
    SetHandled();
}

void TControlEnabler::SetText(const char* text) { ::SetWindowTextA(control_, text ? text : ""); }

void TControlEnabler::SetCheck(bool check) { ::SendMessageA(control_, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0); }

ControlEnabler::ControlEnabler(TWindow& control) : TCommandEnabler(UINT(control.Attr.Id), nullptr), control_(control)
{
    Flags |= NonSender;
}

void ControlEnabler::Enable(bool enable)
{
    SetHandled();
    control_.EnableWindow(enable);
    // A control that loses its enabling may have held the focus: the dialog takes it, so keys still work.
    if (!enable && !::GetFocus())
        if (HWND parent = control_.Handle ? ::GetParent(control_.Handle) : nullptr) ::SetFocus(parent);
}

void ControlEnabler::SetText(const char* text) { ChangeText(control_.Handle, text); }

void ControlEnabler::SetCheck(bool check)
{
    // A control object not yet created has no handle, so the check is dropped rather than kept for
    // later.
    if (control_.Handle) ::SendMessageA(control_.Handle, BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ControlEnabler::ChangeText(HWND control, const char* text)
{
    if (!control) return;
    if (!text) text = "";
    const int length = ::GetWindowTextLengthA(control);
    // The buffer holds one more byte than the reported length; comparing its c_str() drops the
    // trailing zeros, so "hello" read into "hello\0" equals "hello".
    std::string current(std::size_t(length) + 1, '\0');
    ::GetWindowTextA(control, current.data(), length + 1);
    if (std::string(current.c_str()) == text) return;
    const bool visible = ::IsWindowVisible(control);
    if (visible) ::ShowWindow(control, SW_HIDE);
    ::SetWindowTextA(control, text);
    // SW_SHOWNA shows the control again without activating it, and the erasing invalidation
    // repaints it with the new text.
    if (visible) {
        ::ShowWindow(control, SW_SHOWNA);
        ::InvalidateRect(control, nullptr, TRUE);
    }
}
