/*
 * Implements the enabler a speed menu hands its command function: each answer sets or clears a bit
 * of the caller's item-flags value, or replaces the text, and marks the enabler handled.
 */
#include "menus/speed_menu_enabler.h"

#include "menus/speed_menu.h"
#include "menus/speed_menu_germ.h"

TSpeedMenuEnabler::TSpeedMenuEnabler(UINT id, const TSpeedMenuGerm* germ, unsigned* flags)
    : TCommandEnabler(id), flags_(flags)
{
    if (!germ) return;
    // A literal text wins over the reference; a null reference, or one pointing at null, leaves
    // the text empty.
    if (germ->Text) text_ = germ->Text;
    else if (germ->TextRef && *germ->TextRef) text_ = *germ->TextRef;
}

void TSpeedMenuEnabler::SetFlag(unsigned flag, bool on)
{
    *flags_ = on ? (*flags_ | flag) : (*flags_ & ~flag);
    SetHandled();
}

void TSpeedMenuEnabler::Enable(bool enable) { SetFlag(TSpeedMenu::ItemDisabled, !enable); }
void TSpeedMenuEnabler::SetCheck(bool check) { SetFlag(TSpeedMenu::ItemChecked, check); }
void TSpeedMenuEnabler::SetRadioCheck(bool check) { SetFlag(TSpeedMenu::ItemRadioChecked, check); }

void TSpeedMenuEnabler::SetText(const char* text)
{
    // A null text becomes empty, since a std::string cannot be built from null.
    text_ = text ? text : "";
    SetHandled();
}
