/*
 * Builds a recessed tip status bar with caps, num, overtype indicators and size grip.
 */
#include "studio_status_bar.h"

TStudioStatusBar::TStudioStatusBar(TWindow* parent, TModule* module)
    : TWindow(parent, nullptr, module),
      TTipStatusBar(parent, TGadget::Recessed, CapsLock | NumLock | Overtype | SizeGrip, nullptr, module)
{
}
