#pragma once
// TWaveSelectAction: the wave view's left-button gesture. A drag selects the span between the press and the
// pointer (from the far end of the old selection when Shift is down, extending it); a double click selects
// the whole take. While dragging, a popup above the pointer shows the selection's length. A plain click
// waits one double-click time for a second click before it clears the selection.

#include "core/mouse_action.h"

class TWaveView;

class TWaveSelectAction : public TMouseAction {
public:
    TWaveSelectAction(TWaveView& view, const TPoint& point, unsigned modKeys);

protected:
    void OnButtonDown() override;
    void OnStartDrag(int) override;
    void OnMouseMove() override;
    bool OnButtonUp() override;
    void OnPopupText(TString<char>& text, ERelativePosition* position, int* distance, int* colour,
                     TPoint* anchor) override;

private:
    TWaveView& view_;
    double anchor_ = 0;  // the selection's fixed end, in seconds
};
