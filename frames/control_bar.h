#pragma once
// TControlBar: a tool bar: a gadget window with the margins of a bar (in border units) and tool tips.

#include "frames/gadget_window.h"

class TControlBar : public TGadgetWindow {
public:
    explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                         TModule* module = nullptr);
};
