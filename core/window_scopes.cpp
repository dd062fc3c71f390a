/*
 * Implements the scope objects: each constructor saves or changes a state, and its destructor
 * restores it.
 */
#include "core/window_scopes.h"

#include "core/window.h"

TStopRedraw::TStopRedraw(TWindow& window) : window_(window)
{
    // RedrawStops counts the open scopes on one window, so only the outermost scope turns drawing
    // off and back on.
    if (window_.RedrawStops++ == 0 && window_.Handle) ::SendMessageA(window_.Handle, WM_SETREDRAW, FALSE, 0);
}

TStopRedraw::~TStopRedraw()
{
    if (--window_.RedrawStops != 0 || !window_.Handle) return;
    ::SendMessageA(window_.Handle, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(window_.Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

TWaitCursor::TWaitCursor() : previous_(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
TWaitCursor::~TWaitCursor() { ::SetCursor(previous_); }

TFocusSaver::TFocusSaver() : focus_(::GetFocus()) {}

TFocusSaver::~TFocusSaver()
{
    if (!focus_ || !::IsWindow(focus_)) return;
    // A window of this library gets its own SetFocus; any other handle gets the plain call.
    if (TWindow* window = GetWindowPtr(focus_)) window->SetFocus();
    else ::SetFocus(focus_);
}
