#include "wave_selection.h"

#include "wave_view.h"

#include <cstdio>

TWaveSelectAction::TWaveSelectAction(TWaveView& view, const TPoint& point, unsigned modKeys)
    : TMouseAction(point, DefaultDragThreshold), view_(view)
{
    // Shift keeps the end of the selection farther from the press and moves the other one.
    const double at = view.TimeAt(point.x);
    if ((modKeys & MK_SHIFT) && view.HasSelection()) {
        const auto [from, to] = view.Selection();
        anchor_ = at - from < to - at ? to : from;
    } else {
        anchor_ = at;
    }
}

void TWaveSelectAction::OnButtonDown()
{
    if (IsDoubleClick()) view_.SelectAll();
    else if (GetModifierKey() & MK_SHIFT) view_.Select(anchor_, view_.TimeAt(GetCurrentPoint().x), "extended");
}

void TWaveSelectAction::OnStartDrag(int) { view_.Select(anchor_, view_.TimeAt(GetCurrentPoint().x), nullptr); }

void TWaveSelectAction::OnMouseMove()
{
    if (IsNowDragging()) view_.Select(anchor_, view_.TimeAt(GetCurrentPoint().x), nullptr);
}

bool TWaveSelectAction::OnButtonUp()
{
    if (HasDraggingOccured()) {
        view_.Select(anchor_, view_.TimeAt(GetCurrentPoint().x), "selected");
        return true;
    }
    // A first plain click waits for a second one; a double click is complete.
    if (IsFirstClick() && !(GetModifierKey() & MK_SHIFT)) return false;
    return true;
}

void TWaveSelectAction::OnPopupText(TString<char>& text, ERelativePosition* position, int*, int*, TPoint*)
{
    if (!IsNowDragging() || !view_.HasSelection()) return;
    const auto [from, to] = view_.Selection();
    char label[48];
    std::snprintf(label, sizeof label, "%.2f s selected", to - from);
    text = label;
    *position = Above;
}
