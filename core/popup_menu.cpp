/*
 * Wraps a popup menu handle that is either created, adopted with or without ownership, or taken
 * from a loaded menu resource. A null handle makes the constructor raise TXMenu. The destructor
 * frees the whole loaded resource, or else the handle if it is owned.
 */
#include "core/popup_menu.h"

#include "events/exceptions.h"

TPopupMenu::TPopupMenu() : handle_(::CreatePopupMenu())
{
    if (!handle_) TXMenu::Raise();
}

TPopupMenu::TPopupMenu(HMENU handle, bool owned) : handle_(handle), owned_(owned)
{
    if (!handle_) TXMenu::Raise();
}

TPopupMenu::TPopupMenu(HINSTANCE module, LPCSTR name, int index) : loaded_(::LoadMenuA(module, name)), owned_(false)
{
    handle_ = loaded_ ? ::GetSubMenu(loaded_, index) : nullptr;
    if (!handle_) {
        // The destructor does not run when a constructor throws, so the loaded menu is destroyed
        // here before raising.
        if (loaded_) ::DestroyMenu(loaded_);
        TXMenu::Raise();
    }
}

TPopupMenu::~TPopupMenu()
{
    // Destroying the loaded menu also destroys its sub-menus, handle_ among them.
    if (loaded_)
        ::DestroyMenu(loaded_);
    else if (owned_)
        ::DestroyMenu(handle_);
}

bool TPopupMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text)
{
    return ::AppendMenuA(handle_, flags, id, text) != FALSE;
}

int TPopupMenu::GetMenuItemCount() const { return ::GetMenuItemCount(handle_); }

int TPopupMenu::TrackPopupMenu(UINT flags, const TPoint& screen, HWND owner) const
{
    return ::TrackPopupMenu(handle_, flags, screen.x, screen.y, 0, owner, nullptr);
}
