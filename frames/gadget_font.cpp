/*
 * Returns one of two fonts kept for the process: the default interface font, or a bold copy built
 * once from its description.
 */
#include "frames/gadget_font.h"

#include "graphics/gdi_object.h"

const TFont& GadgetFont(bool bold)
{
    static const TDefaultGUIFont normal;
    static const TFont heavy = [] {
        LOGFONTA description = normal.GetObject();
        description.lfWeight = FW_BOLD;
        return TFont(description);
    }();
    return bold ? heavy : normal;
}
