#pragma once
// Drawing the EDIT control's lines: only those that meet the area to repaint, with the selection in the
// highlight colours and a password shown as its character.

#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_text_buffer.h"
#include "platform/graphics/gdi.h"

namespace kxp::controls {

// What the control shows, as the painter needs it.
struct EditPaintView {
    const EditTextBuffer& text;
    const EditLayout& layout;
    RECT format;            // the formatting rectangle
    int firstLine;
    int xOffset;
    DWORD align;            // ES_LEFT, ES_CENTER or ES_RIGHT
    int selStart;
    int selEnd;             // equal to selStart when no selection shows
    bool enabled;
};

// Fills `update` with `background`, then draws the lines that meet it in the DC's text colour (grey text
// when disabled), clipped to the formatting rectangle.
void PaintEditLines(HDC dc, const RECT& update, HBRUSH background, const EditPaintView& view);

}  // namespace kxp::controls
