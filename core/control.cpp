/*
 * Builds a control in one of three forms: a new visible tab-stop child at a given position, a
 * control of a dialog template that is found by resource id and takes part in data transfer, or a
 * wrapper around an existing handle. Owner-draw messages reach the virtual item operations through
 * the response table, and DrawItem picks the operation from the item's action.
 */
#include "core/control.h"

#include "events/response_table.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module)
{
    Init(parent, title, module);
    Attr.Id = UINT_PTR(id);
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module)
{
    Init(parent, nullptr, module);
    Attr.Style = 0;
    Attr.Id = UINT_PTR(resourceId);
    SetFlag(wfFromResource | wfTransfer);
}

TControl::TControl(HWND handle, TModule* module) : TWindow(handle, module)
{
    Init(handle, module);
    // An existing control keeps the colours its class paints with.
    TextColor = TColor(0x0100FFFF);
    BkgndColor = TColor(0x0100FFFF);
}

// Only a check state of exactly 1 counts, so an indeterminate box (2) reads as unchecked.
bool TControl::IsChecked() { return Handle && ::SendMessageA(Handle, BM_GETCHECK, 0, 0) == 1; }
void TControl::SetCheck(bool check)
{
    if (Handle) ::SendMessageA(Handle, BM_SETCHECK, check ? 1 : 0, 0);
}

// Any action other than these three answers false.
bool TControl::DrawItem(DRAWITEMSTRUCT& item)
{
    switch (item.itemAction) {
    case ODA_DRAWENTIRE: return ODADrawEntire(item);
    case ODA_SELECT: return ODASelect(item);
    case ODA_FOCUS: return ODAFocus(item);
    default: return false;
    }
}

void TControl::EvPaint()
{
    // A subclassed predefined control paints itself.
    if (IsFlagSet(wfPredefinedClass)) DefaultProcessing();
    else TWindow::EvPaint();
}

bool TControl::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TControl;
    // The table is built once as a constant, and SearchTables falls back to TWindow's tables for
    // messages not listed here.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_PAINT, Crack::None, &T::EvPaint>,
        Message<WM_COMPAREITEM, Crack::WParamLParam, &T::EvCompareItem>,
        Message<WM_DELETEITEM, Crack::WParamLParam, &T::EvDeleteItem>,
        Message<WM_DRAWITEM, Crack::WParamLParam, &T::EvDrawItem>,
        Message<WM_MEASUREITEM, Crack::WParamLParam, &T::EvMeasureItem>);
    return SearchTables<T, TWindow>(this, table, info, match);
}
