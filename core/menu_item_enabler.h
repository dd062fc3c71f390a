#pragma once
// TMenuItemEnabler: the command enabler of one item of a popup menu, addressed by position. A window asks
// its chain for the state of each item when the popup opens; the answer greys, checks or renames the item.

#include "events/command_enabler.h"

class TMenuItemEnabler : public TCommandEnabler {
public:
    // `noCommand`: the item opens a pop-up and sends no command of its own.
    TMenuItemEnabler(HMENU menu, UINT id, HWND receiver, int position, bool noCommand = false)
        : TCommandEnabler(id, receiver), menu_(menu), position_(position)
    {
        if (noCommand) Flags |= NonSender;
    }

    HMENU GetMenu() const { return menu_; }
    int GetPosition() const { return position_; }

    void Enable(bool enable = true) override;
    // Replaces the text; the identifier (and a pop-up item's sub-menu) stays.
    void SetText(const char* text) override;
    void SetCheck(bool check) override;
    // Checked: a radio item with its bullet; unchecked: neither radio nor checked.
    void SetRadioCheck(bool check) override;
    void SetDefault() override;

private:
    HMENU menu_;
    int position_;
};
