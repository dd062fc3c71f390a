#pragma once
// TPopupMenu: an owned popup menu that a window shows as its context menu. The menu family (item
// descriptors, owner-drawn items) builds on it.

#include "base/geometry.h"
#include "platform/win32.h"

class TPopupMenu {
public:
    // A new empty popup menu.
    TPopupMenu();
    // Adopts a menu handle; with `owned` the menu is destroyed with the object.
    explicit TPopupMenu(HMENU handle, bool owned = true);
    // Popup `index` of the menu resource `name`: the object owns the whole loaded menu.
    TPopupMenu(HINSTANCE module, LPCSTR name, int index);
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    HMENU GetHandle() const { return handle_; }
    bool AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    int GetMenuItemCount() const;
    // Shows the menu at a screen point for `owner`; answers what TrackPopupMenu answers.
    int TrackPopupMenu(UINT flags, const TPoint& screen, HWND owner) const;

private:
    HMENU handle_ = nullptr;
    HMENU loaded_ = nullptr;  // the whole menu a popup was taken from, when loaded from a resource
    bool owned_ = true;
};
