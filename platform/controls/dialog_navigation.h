#pragma once
// What the keyboard navigation of dialogs (dialog_navigation.cpp) offers the dialog manager's own
// procedure, so that WM_NEXTDLGCTL moves the focus exactly as the keys do.

#include "platform/windows/user_types.h"

namespace kxp::controls {

// Gives a dialog control the focus as keyboard navigation does: a control answering DLGC_HASSETSEL has
// its whole text selected first (EM_SETSEL 0, -1), so that typing replaces it.
void FocusDialogControl(HWND control);

}  // namespace kxp::controls
