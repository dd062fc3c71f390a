#include "frames/menu_button_gadget.h"

#include "core/application.h"
#include "core/frame_window.h"
#include "core/thread_state.h"
#include "frames/gadget_window.h"

#include <utility>

namespace {

// A pop-up with the table's items: -1 separators, -2 sub-menus from their own tables. The speed menus
// build richer menus (images, enablers) from the same tables; this is their plain form.
HMENU BuildPopup(const TSpeedMenuGerm* germs)
{
    HMENU popup = ::CreatePopupMenu();
    for (const TSpeedMenuGerm* germ = germs; germ && germ->Id != TSpeedMenuGerm::End; ++germ) {
        const char* text = germ->Text ? germ->Text : (germ->TextRef ? *germ->TextRef : "");
        if (germ->Id == TSpeedMenuGerm::Separator)
            ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        else if (germ->Id == TSpeedMenuGerm::SubMenu)
            ::AppendMenuA(popup, MF_POPUP, UINT_PTR(BuildPopup(germ->SubGerms)), text);
        else
            ::AppendMenuA(popup, MF_STRING | germ->Flags, UINT_PTR(germ->Id), text);
    }
    return popup;
}

}  // namespace

TDropDownMenu::TDropDownMenu(const char* menuName, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                             long data)
    : menuName_(menuName ? menuName : ""), function_(function), germs_(germs), data_(data)
{
}

bool TDropDownMenu::IgnoresPress() const
{
    return closedAt_ && ::GetTickCount() - *closedAt_ < ReopenGuardMs;
}

void TDropDownMenu::Open(TButtonGadget& button)
{
    TGadgetWindow* window = button.GetGadgetWindow();
    if (!window || !window->Handle) return;
    HMENU popup = BuildPopup(germs_);
    if (function_) function_(data_, button.GetId(), EMenuOpcode(TButtonGadget::OpFillMenu), popup, nullptr, nullptr);

    const TRect bounds = button.GetBounds();
    POINT below{bounds.left, bounds.bottom};
    ::ClientToScreen(window->Handle, &below);
    // The button looks down while the menu is open; the capture goes, the menu loop has the mouse.
    window->GadgetReleaseCapture(button);
    open_ = true;
    button.Invalidate(true);
    button.Update();
    // The items are enabled from the table, not by the windows' command-enable handlers.
    TThreadState& state = TThreadState::Current();
    const bool wasTracking = std::exchange(state.GermMenuTracking, true);
    const int chosen = int(::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NOANIMATION,
                                            below.x, below.y, 0, window->Handle, nullptr));
    state.GermMenuTracking = wasTracking;
    ::DestroyMenu(popup);
    open_ = false;
    closedAt_ = ::GetTickCount();
    TPoint at(0, 0);
    button.CancelPressed(at, false);
    if (chosen <= 0) return;
    if (function_ && function_(data_, chosen, EMenuOpcode(TButtonGadget::OpExecute), nullptr, nullptr, nullptr)) return;
    TApplication* application = window->GetApplication();
    TFrameWindow* main = application ? application->GetMainWindow() : nullptr;
    if (main && main->Handle) ::PostMessageA(main->Handle, WM_COMMAND, WPARAM(chosen), 0);
}

TMenuButtonGadget::TMenuButtonGadget(const char* text, TSpeedMenuFunction function, const TSpeedMenuGerm* germs,
                                     const char* menuName, long data, int id)
    : TButtonGadget(0, id, DropDown), menu_(menuName, function, germs, data)
{
    SetCommandFunction(function, germs, data);
    SetText(text);
}

void TMenuButtonGadget::BeginPressed(TPoint& point)
{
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
