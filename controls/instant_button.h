#pragma once
// InstantButton: a platform push button that acts when it is pressed rather than when it is released:
// the command is posted to the parent right after the press.

#include "core/control.h"

class InstantButton : public TControl {
public:
    InstantButton(TWindow* parent, int resId, TModule* module = nullptr);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvLButtonDown(UINT keys, TPoint point);

protected:
    const char* GetClassName() override { return "BUTTON"; }
};
