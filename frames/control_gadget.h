#pragma once
// TControlGadget: a real child window (an edit field, a combo box, a slider) placed in a gadget window as
// if it were a gadget: the gadget window becomes its parent, the control is moved with the gadget's
// bounds (inset by half the outer sizes), and it gets a tool tip tool of its own.

#include "frames/gadget.h"

class TWindow;

class TControlGadget : public TGadget {
public:
    // The control becomes a child of the gadget window it is inserted into (which then owns it).
    explicit TControlGadget(TWindow& control, int borderStyle = None);

    TWindow& GetControl() const { return control_; }
    // Fixed sizes override the control's own; -1 keeps the control's.
    void SetFixedSize(int width, int height) { fixedWidth_ = width, fixedHeight_ = height; }

    void Inserted() override;
    void Created() override;
    void Removed() override;
    void GetDesiredSize(TSize& size, bool horizontal) override;
    void SetBounds(const TRect& bounds) override;

private:
    TSize ControlSize() const;

    TWindow& control_;
    int fixedWidth_ = -1;
    int fixedHeight_ = -1;
    bool hasTool_ = false;
};
