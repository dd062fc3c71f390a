#pragma once
// The menu objects behind HMENU handles: a menu is a list of items, an item may own a sub-menu by handle.
// Handles come from one table (index + generation), so a stale handle finds nothing.

#include "platform/menus/menus.h"

#include <string>
#include <vector>

namespace kxp::menu {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_ bits
    UINT state = 0;          // MFS_ bits
    UINT id = 0;
    HMENU subMenu = nullptr;
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP bitmap = nullptr;  // MFT_BITMAP's picture or MIIM_BITMAP's
    ULONG_PTR data = 0;
    std::string text;  // kept for owner-drawn items too: their mnemonics come from it
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
    DWORD style = 0;
    UINT maxHeight = 0;
    HBRUSH background = nullptr;
    DWORD helpId = 0;
    ULONG_PTR data = 0;
};

// The live menu of a handle, or null (the last error is then ERROR_INVALID_MENU_HANDLE).
Menu* Find(HMENU handle);
HMENU Add(bool popup);
// Frees the menu and, depth first, the sub-menus its items own.
void Destroy(HMENU handle);
// True when `candidate` is `menu` or one of its descendants.
bool Contains(HMENU menu, HMENU candidate);

// An item found by position or by command (searching sub-menus depth first, as Win32 does).
struct ItemRef {
    HMENU owner = nullptr;  // the menu that holds the item
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem* item() const { return &menu->items[index]; }
    explicit operator bool() const { return menu != nullptr; }
};
ItemRef FindItem(HMENU menu, UINT item, bool byPosition);

// The system menu a window already has (GetSystemMenu made it), or null; never makes one.
HMENU ExistingSystemMenu(HWND hwnd);

}  // namespace kxp::menu
