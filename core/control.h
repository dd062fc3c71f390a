#pragma once
// TControl: the base of every control object (buttons, edits, sliders ...): colours, the owner-drawn item
// operations that its parent forwards to it, and the construction forms for a new control, a control of
// a dialog template and an existing handle.

#include "core/window.h"

enum class TNativeUse { Nothing = 0, Fully = 1, Default = 2 };

class TControl : public virtual TWindow {
public:
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    TNativeUse GetNativeUse() const { return nativeUse_; }
    const TColor& GetTextColor() const { return TextColor; }
    void SetTextColor(const TColor& color) { TextColor = color; }

    virtual bool IsChecked();
    virtual void SetCheck(bool check);
    virtual int CompareItem(COMPAREITEMSTRUCT&) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT&) {}
    virtual bool MeasureItem(MEASUREITEMSTRUCT&) { return false; }
    virtual bool DrawItem(DRAWITEMSTRUCT& item);
    virtual bool ODADrawEntire(DRAWITEMSTRUCT&) { return false; }
    virtual bool ODAFocus(DRAWITEMSTRUCT&) { return false; }
    virtual bool ODASelect(DRAWITEMSTRUCT&) { return false; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvPaint();
    LRESULT EvCompareItem(UINT, COMPAREITEMSTRUCT& item) { return CompareItem(item); }
    void EvDeleteItem(UINT, DELETEITEMSTRUCT& item) { DeleteItem(item); }
    void EvDrawItem(UINT, DRAWITEMSTRUCT& item) { DrawItem(item); }
    void EvMeasureItem(UINT, MEASUREITEMSTRUCT& item) { MeasureItem(item); }

protected:
    TControl(HWND handle, TModule* module = nullptr);

    // The control's own sizing tag goes to its parent's sizer when it is set up, and its hint leaves
    // that sizer when it is cleaned up, so controls created or destroyed later take part too.
    void SetupWindow() override;
    void CleanupWindow() override;

    TColor TextColor = TColor::None;

private:
    TNativeUse nativeUse_ = TNativeUse::Default;
};
