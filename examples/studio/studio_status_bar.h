#pragma once
// TStudioStatusBar: the studio's status bar: the journal's latest entry as its text, the caps lock, num
// lock and overtype indicators, a size grip, and the hints of the tool bar's buttons while the pointer
// rests on them.

#include "frames/status_bar.h"

class TStudioStatusBar : public TTipStatusBar {
public:
    explicit TStudioStatusBar(TWindow* parent, TModule* module = nullptr);
};
