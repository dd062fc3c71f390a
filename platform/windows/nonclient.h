#pragma once
// The geometry of the classic non-client area: frame, caption, caption buttons, menu bar and scroll bars,
// in screen coordinates, consistent with AdjustWindowRectEx and WM_NCCALCSIZE. Hit-testing and painting
// both read it.

#include "platform/windows/user_types.h"
#include "platform/windows/window.h"

namespace kxp {

struct NonClientLayout {
    RECT window{};      // the whole window
    RECT inner{};       // inside the frame and edges
    RECT caption{};     // empty without a caption
    RECT menuBar{};     // empty without a menu
    RECT client{};
    RECT vscroll{};
    RECT hscroll{};
    RECT closeButton{};
    RECT maxButton{};
    RECT minButton{};
    RECT helpButton{};
    RECT sysMenu{};     // the icon at the caption's left, empty without WS_SYSMENU
    int frame = 0;      // frame thickness (sizing, dialog or thin border)
    int edge = 0;       // client and static edges inside the frame
    bool small = false; // tool window caption
};

NonClientLayout LayoutNonClient(const Window* w);
LRESULT NonClientHitTest(const Window* w, POINT screen);

}  // namespace kxp
