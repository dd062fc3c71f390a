#pragma once
// The window procedure every companion control has until its real one exists: it paints its background
// and tells dialogs which keys it wants. This is the extension point of the three libraries: the tab
// strip, the combo box with columns and the tree grid each replace the call to MinimalControlProc in their
// own procedure with their control (state in window extra bytes or a property, painting, input, their
// messages), keeping the registration as it is.

#include "platform/win32.h"

namespace kxc {

struct MinimalControlTraits {
    LRESULT dialogCode;   // the WM_GETDLGCODE answer
    int backgroundColor;  // system colour index of the background
};

LRESULT MinimalControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const MinimalControlTraits& traits);

}  // namespace kxc
