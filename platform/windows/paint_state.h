#pragma once
// What a window remembers about painting: the area that needs repainting (its update region, in client
// coordinates), whether WM_ERASEBKGND is due, whether the frame needs WM_NCPAINT, and whether the window
// shows its caption as active.

#include "platform/graphics/region.h"

namespace kxp {

struct PaintState {
    Region update;                 // client coordinates; empty when the client area is valid
    bool erase = false;
    bool frame = false;
    bool internal = false;         // RDW_INTERNALPAINT: a WM_PAINT is due even with an empty update region
    bool ncActive = false;         // the caption is drawn active (WM_NCACTIVATE)
    Region shape;                  // the window region (SetWindowRgn), window coordinates

    bool Pending() const { return !update.IsEmpty() || internal || frame; }
};

}  // namespace kxp
