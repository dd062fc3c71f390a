#pragma once
// Gadgets that only shape a bar: the separator between groups, the flat handle by which a bar is dragged,
// and the size grip in a status bar's corner. None of them sends a command.

#include "frames/gadget.h"

class TSeparatorGadget : public TGadget {
public:
    // A negative size fixes the separator's length along the window's direction to -size; 0 gives an
    // initial rectangle of twice the frame width by 100; a positive size a square of that size.
    explicit TSeparatorGadget(bool blank = false, int size = 0, int id = 0);

    void Inserted() override;
    void GetDesiredSize(TSize& size, bool horizontal) override;
    void Paint(TDC& dc) override;

private:
    bool blank_;
    int fixedLength_;  // 0: none
};

class TFlatHandleGadget : public TGadget {
public:
    static constexpr int HandleId = 30008;
    static constexpr int Side = 9;

    TFlatHandleGadget();
    void Paint(TDC& dc) override;
};

class TSizeGripGadget : public TGadget {
public:
    explicit TSizeGripGadget(int id = 30007);
    void Paint(TDC& dc) override;
};
