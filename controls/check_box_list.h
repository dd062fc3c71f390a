#pragma once
// CheckBoxList: an owner-drawn list box whose items carry a check square. The list keeps no check state
// of its own: a callback answers whether an item is checked, from the owner's data. A click in an item's
// check zone (the item height + 1 pixels at its left), or the space bar on the selected item, selects it
// and passes WM_COMMAND synchronously to the parent object, with the list's identifier as the first
// parameter and the item's index as the second; the parent changes its data, and the list repaints the
// item, asking the callback again. A click on the text only selects.

#include "controls/list_box.h"

class CheckBoxList : public TListBox {
public:
    using TCheckQuery = bool (*)(CheckBoxList* list, unsigned index);

    // On an owner-drawn list box (LBS_OWNERDRAWFIXED with LBS_HASSTRINGS) of a dialog template.
    CheckBoxList(TWindow* parent, int resId, TCheckQuery isChecked);
    // A new list box of that kind.
    CheckBoxList(TWindow* parent, int id, int x, int y, int w, int h, TCheckQuery isChecked);

    int GetItemHeight() const { return itemHeight_; }
    int GetCheckZoneWidth() const { return checkZone_; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvLButtonDown(UINT keys, TPoint point);
    void EvKeyDown(UINT key);

protected:
    void SetupWindow() override;
    bool MeasureItem(MEASUREITEMSTRUCT& item) override;
    bool ODADrawEntire(DRAWITEMSTRUCT& item) override;
    bool ODASelect(DRAWITEMSTRUCT& item) override { return ODADrawEntire(item); }
    bool ODAFocus(DRAWITEMSTRUCT& item) override;

private:
    int MeasureHeight(HFONT font) const;
    void Toggle(int index);
    void PaintText(const DRAWITEMSTRUCT& item, const TRect& area) const;

    TCheckQuery isChecked_;
    int itemHeight_ = 0;
    int checkZone_ = 0;
};
