/*
 * Sets a tool bar's margins in border units (frame metric plus 2 at the sides, fixed-frame metric
 * above and below) and turns tool tips on.
 */
#include "frames/control_bar.h"

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), TGadgetWindow(parent, direction, font, module)
{
    const int side = ::GetSystemMetrics(SM_CXFRAME) + 2, edge = ::GetSystemMetrics(SM_CYFIXEDFRAME);
    Margins = TGadgetMargins(TGadgetMargins::BorderUnits, side, side, edge, edge);
    WantTooltips = true;
}
