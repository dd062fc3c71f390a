#pragma once
// The platform's cursor shapes as X cursors: each system cursor (IDC_ARROW, IDC_IBEAM, IDC_WAIT, the size
// arrows, IDC_HAND, IDC_NO ...) becomes the X cursor of the same meaning; null hides the pointer and any
// other cursor (an application's own) shows as the arrow.

#include "platform/windows/user_types.h"

#include <X11/Xlib.h>

#include <utility>
#include <vector>

namespace kxp::x11 {

class XCursorSet {
public:
    explicit XCursorSet(Display* display);
    ~XCursorSet();
    XCursorSet(const XCursorSet&) = delete;
    XCursorSet& operator=(const XCursorSet&) = delete;

    Cursor For(HCURSOR cursor) const;

private:
    Display* display_;
    std::vector<std::pair<HCURSOR, Cursor>> shapes_;
    Cursor arrow_ = None;
    Cursor hidden_ = None;
};

}  // namespace kxp::x11
