/*
 * Creates an X font cursor for each system cursor handle at construction, plus an arrow fallback
 * and an invisible cursor, and frees them all on destruction. For looks the handle up linearly. A
 * null handle gives the invisible cursor, and a handle not in the list gives the arrow.
 */
#include "platform/presenters/x11/x11_cursors.h"

#include "platform/windows/window_manager.h"

#include <X11/cursorfont.h>

namespace kxp::x11 {

XCursorSet::XCursorSet(Display* display) : display_(display) {
    struct Shape {
        LPCSTR id;
        unsigned font;
    };
    const Shape shapes[] = {
        {IDC_ARROW, XC_left_ptr},        {IDC_IBEAM, XC_xterm},           {IDC_WAIT, XC_watch},
        {IDC_CROSS, XC_crosshair},       {IDC_UPARROW, XC_sb_up_arrow},   {IDC_SIZENWSE, XC_bottom_right_corner},
        {IDC_SIZENESW, XC_bottom_left_corner}, {IDC_SIZEWE, XC_sb_h_double_arrow}, {IDC_SIZENS, XC_sb_v_double_arrow},
        {IDC_SIZEALL, XC_fleur},         {IDC_NO, XC_X_cursor},           {IDC_HAND, XC_hand2},
        {IDC_APPSTARTING, XC_watch},     {IDC_HELP, XC_question_arrow},
    };
    for (const Shape& s : shapes)
        if (HCURSOR h = SystemCursor(s.id)) shapes_.emplace_back(h, XCreateFontCursor(display_, s.font));
    arrow_ = XCreateFontCursor(display_, XC_left_ptr);
    // An empty 1 x 1 bitmap as shape and mask: nothing shows.
    const char empty = 0;
    const Pixmap blank = XCreateBitmapFromData(display_, DefaultRootWindow(display_), &empty, 1, 1);
    XColor black{};
    // The all-zero mask makes every pixel transparent, so the colours never show. The pixmap can
    // be freed once the cursor exists.
    hidden_ = XCreatePixmapCursor(display_, blank, blank, &black, &black, 0, 0);
    XFreePixmap(display_, blank);
}

XCursorSet::~XCursorSet() {
    // IDC_WAIT and IDC_APPSTARTING share a font shape, but each entry created its own cursor, so
    // each is freed exactly once.
    for (const auto& [handle, cursor] : shapes_) XFreeCursor(display_, cursor);
    XFreeCursor(display_, arrow_);
    XFreeCursor(display_, hidden_);
}

Cursor XCursorSet::For(HCURSOR cursor) const {
    if (!cursor) return hidden_;
    for (const auto& [handle, shape] : shapes_)
        if (handle == cursor) return shape;
    return arrow_;
}

}  // namespace kxp::x11
