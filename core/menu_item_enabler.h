#pragma once
// TMenuItemEnabler: the command enabler of one item of a popup menu. A window asks its chain for the state
// of each item when the popup opens; the answer greys, checks or renames the item.

#include "events/command_enabler.h"

#include <string>

class TMenuItemEnabler : public TCommandEnabler {
public:
    TMenuItemEnabler(HMENU menu, UINT id, HWND receiver, int position)
        : TCommandEnabler(id, receiver), menu_(menu), position_(position)
    {
    }

    void Enable(bool enable = true) override
    {
        TCommandEnabler::Enable(enable);
        ::EnableMenuItem(menu_, UINT(position_), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    }
    void SetText(const char* text) override
    {
        ::ModifyMenuA(menu_, UINT(position_), MF_BYPOSITION | MF_STRING, GetId(), text);
    }
    void SetCheck(bool check) override
    {
        ::CheckMenuItem(menu_, UINT(position_), MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }

private:
    HMENU menu_;
    int position_;
};
