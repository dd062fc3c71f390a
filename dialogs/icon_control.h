#pragma once
// TIconControl: a static control of a dialog template that shows an icon resource. The object keeps the
// resource identifier, so the icon is set whenever the control's window is set up (a control object made
// before its dialog exists), and SetIcon changes it later.

#include "core/control.h"

class TIconControl : public TControl {
public:
    TIconControl(TWindow* parent, int resId, int iconResId, TModule* module = nullptr);

    // Icon resource `iconResId` of the control's module; 0 shows none.
    void SetIcon(int iconResId);
    int GetIconId() const { return iconId_; }

protected:
    void SetupWindow() override;

private:
    void Apply();

    int iconId_;
};
