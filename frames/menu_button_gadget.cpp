/*
 * Gives the two drop-down buttons their shared menu behaviour. Each button owns a TDropDownMenu,
 * and its BeginPressed first asks the menu whether to ignore the press, then does the ordinary
 * press and calls Open. Open turns the button's bounds into a screen anchor and runs a speed menu
 * below it. Once ExecuteCommand returns, Open records the closing tick and cancels the pressed
 * state. The open_ flag and closedAt_ carry the state from one press to the next.
 */
#include "frames/menu_button_gadget.h"

#include "frames/gadget_window.h"
#include "menus/speed_menu.h"

TDropDownMenu::TDropDownMenu(const char* menuName, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                             long data)
    : menuName_(menuName ? menuName : ""), function_(function), germs_(germs), data_(data)
{
}

bool TDropDownMenu::IgnoresPress() const
{
    // closedAt_ is empty until the first close, so the first press is never ignored. Closed at
    // tick 1000 and pressed at 1150 gives 150 < 200, so the press is ignored; pressed at 1250
    // gives 250 and the menu opens again.
    return closedAt_ && ::GetTickCount() - *closedAt_ < ReopenGuardMs;
}

void TDropDownMenu::Open(TButtonGadget& button)
{
    TGadgetWindow* window = button.GetGadgetWindow();
    // Without a gadget window or its handle there is nothing to convert coordinates against, so no
    // menu opens and open_ stays false.
    if (!window || !window->Handle) return;
    const TRect bounds = button.GetBounds();
    // The bounds are in the gadget window's client coordinates; both corners go to screen
    // coordinates for the anchor rectangle.
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    ::ClientToScreen(window->Handle, &corners[0]);
    ::ClientToScreen(window->Handle, &corners[1]);
    const TRect anchor(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    // A speed menu of the table: owner-drawn items with the commands' glyphs, texts and states from the
    // function, which fills it further with the button's identifier and executes the choice.
    TSpeedMenu menu(function_, germs_, menuName_.c_str(), data_, window->Handle,
                    TSpeedMenu::PlaceBelow | TSpeedMenu::AnchorLeft, &anchor);
    menu.SetButtonId(button.GetId());

    // The button looks down while the menu is open; the capture goes, the menu loop has the mouse.
    window->GadgetReleaseCapture(button);
    open_ = true;
    button.Invalidate(true);
    button.Update();
    menu.ExecuteCommand();
    open_ = false;
    // The closing time is taken after ExecuteCommand returns, so the reopen guard counts from the
    // menu's close, not from the press.
    closedAt_ = ::GetTickCount();
    TPoint at(0, 0);
    // Ends the pressed state that TButtonGadget::BeginPressed began, now that the menu is gone.
    button.CancelPressed(at, false);
}

TMenuButtonGadget::TMenuButtonGadget(const char* text, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                                     const char* menuName, long data, int id)
    : TButtonGadget(0, id, DropDown), menu_(menuName, function, germs, data)
{
    // The button gets the same function, table and data that its menu uses.
    SetCommandFunction(function, germs, data);
    SetText(text);
}

void TMenuButtonGadget::BeginPressed(TPoint& point)
{
    // A press while the menu is open, or within the guard after it closed, is dropped whole: the
    // base press is not started either, so the button does not go down again.
    if (menu_.IgnoresPress() || menu_.IsOpen()) return;
    TButtonGadget::BeginPressed(point);
    menu_.Open(*this);
}

TBitmapButtonGadgetForMenu::TBitmapButtonGadgetForMenu(int glyph, int id, const char* menuName,
                                                       TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                                                       long data)
    : TButtonGadget(glyph, id, DropDown), menu_(menuName, function, germs, data)
{
    SetCommandFunction(function, germs, data);
}

void TBitmapButtonGadgetForMenu::BeginPressed(TPoint& point)
{
    if (menu_.IgnoresPress() || menu_.IsOpen()) return;
    TButtonGadget::BeginPressed(point);
    menu_.Open(*this);
}
