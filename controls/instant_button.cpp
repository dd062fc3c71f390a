// InstantButton: the command at the press.

#include "controls/instant_button.h"

#include "events/response_table.h"

// Constructor for a button taken from a dialog template; TWindow appears in the initializer list
// because it is a virtual base of TControl.
InstantButton::InstantButton(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), TControl(parent, resId, module)
{
}

bool InstantButton::Find(TEventInfo& info, TEqualOperator match)
{
    using T = InstantButton;
    static constexpr auto table =
        ResponseTable<T>(Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void InstantButton::EvLButtonDown(UINT, TPoint)
{
    // The button's own press handling runs first, so it shows as pressed before the command goes
    // out.
    DefaultProcessing();
    if (!Handle) return;
    // The command is posted rather than sent, so the parent acts once this press is handled.
    // WPARAM holds the control id with notification code 0, and lParam is 0.
    if (const HWND parent = ::GetParent(Handle))
        ::PostMessageA(parent, WM_COMMAND, WPARAM(::GetDlgCtrlID(Handle)), 0);
}
