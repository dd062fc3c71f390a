/*
 * Applies a command enabler's answers to one item of a popup menu, addressed by position. Each
 * setter writes straight to the menu through the system's by-position calls, and only Enable also
 * records the state in the base enabler.
 */
#include "core/menu_item_enabler.h"

void TMenuItemEnabler::Enable(bool enable)
{
    TCommandEnabler::Enable(enable);
    ::EnableMenuItem(menu_, UINT(position_), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void TMenuItemEnabler::SetText(const char* text)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text ? text : "");  // read only
    ::SetMenuItemInfoA(menu_, UINT(position_), TRUE, &info);
}

void TMenuItemEnabler::SetCheck(bool check)
{
    ::CheckMenuItem(menu_, UINT(position_), MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void TMenuItemEnabler::SetRadioCheck(bool check)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    // The item's current type and state are read first so that their other bits survive. When the
    // read fails, the item is left untouched.
    if (!::GetMenuItemInfoA(menu_, UINT(position_), TRUE, &info)) return;
    info.fType = check ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    info.fState = check ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    ::SetMenuItemInfoA(menu_, UINT(position_), TRUE, &info);
}

void TMenuItemEnabler::SetDefault() { ::SetMenuDefaultItem(menu_, UINT(position_), TRUE); }
