#pragma once
// TMenuGadget: a gadget that stands for a menu: it shows the text of the menu's first item, and a press
// opens a copy of the whole menu below it, owned by the receiver window, which gets the chosen command.

#include "core/menu.h"
#include "frames/text_gadget.h"

class TWindow;

class TMenuGadget : public TTextGadget {
public:
    static constexpr int NumChars = 15;

    // The menu is copied; `text` is shown when the menu has no first item to name.
    TMenuGadget(const TMenu& menu, TWindow* receiver, int id = 0, int borderStyle = Recessed,
                const char* text = nullptr, TFont* font = nullptr);

    const TMenu& GetMenu() const { return menu_; }
    void LButtonDown(UINT modKeys, const TPoint& point) override;

private:
    TMenu menu_;
    TWindow* receiver_;
};
