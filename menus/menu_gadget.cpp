/*
 * Builds a menu gadget. The constructor copies the menu and shows its first item's text with
 * mnemonic marks and the accelerator column removed. A left press pops up a further copy of the
 * menu just below the gadget's bottom-left corner.
 */
#include "menus/menu_gadget.h"

#include "core/window.h"
#include "frames/gadget_window.h"

namespace {

// The first item's text as shown: without mnemonic marks and without its accelerator column.
std::string FirstItemText(const TMenu& menu, const char* fallback)
{
    std::string text = menu.GetMenuItemCount() > 0 ? menu.GetMenuString(0, MF_BYPOSITION) : std::string();
    if (text.empty()) return fallback ? fallback : "";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        // A single '&' is dropped as a mnemonic mark. Of a doubled "&&" the first is kept and the
        // second is dropped on the next step, so "Save && Quit" shows "Save & Quit".
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        shown += text[i];
    }
    return shown;
}

}  // namespace

TMenuGadget::TMenuGadget(const TMenu& menu, TWindow* receiver, int id, int borderStyle, const char* text, TFont* font)
    : TTextGadget(id, borderStyle, Left, NumChars, nullptr, font), menu_(menu), receiver_(receiver)
{
    SetShrinkWrap(true, true);
    text_ = FirstItemText(menu_, text);
}

void TMenuGadget::LButtonDown(UINT modKeys, const TPoint& point)
{
    TTextGadget::LButtonDown(modKeys, point);
    if (!Window || !Window->Handle) return;
    POINT below{Bounds.left, Bounds.bottom};
    ::ClientToScreen(Window->Handle, &below);
    // Commands go to the receiver when it has a window, otherwise to the gadget's own window.
    const HWND owner = receiver_ && receiver_->Handle ? receiver_->Handle : Window->Handle;
    TPopupMenu copy(menu_);
    copy.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NOANIMATION, TPoint(below), owner);
}
