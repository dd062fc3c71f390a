#include "platform/menus/menu_store.h"

#include "platform/kernel/kernel.h"
#include "platform/menus/classic_menu_bar.h"
#include "platform/windows/handle_table.h"

#include <memory>

namespace kxp::menu {
namespace {

// Menus live as long as the process (menus outlive a window manager reset, as handles a test keeps may).
HandleTable<Menu>& Table()
{
    static HandleTable<Menu> table;
    return table;
}

std::uintptr_t Key(HMENU h) { return reinterpret_cast<std::uintptr_t>(h); }

ItemRef FindByCommand(HMENU handle, UINT id, int depth)
{
    Menu* menu = Table().Get(Key(handle));
    if (menu == nullptr || depth > 64) return {};
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        if (item.subMenu != nullptr) {
            if (ItemRef inner = FindByCommand(item.subMenu, id, depth + 1)) return inner;
        }
        if (item.id == id && (item.subMenu == nullptr || item.id != 0)) return {handle, menu, i};
    }
    return {};
}

}  // namespace

Menu* Find(HMENU handle)
{
    Menu* menu = Table().Get(Key(handle));
    if (menu == nullptr) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return menu;
}

HMENU Add(bool popup)
{
    // A window can have a bar only once a menu exists: the bar's provider comes with the menus.
    InstallDefaultMenuBar();
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    const std::uintptr_t handle = Table().Add(menu.get());
    if (handle == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    menu.release();
    return reinterpret_cast<HMENU>(handle);
}

void Destroy(HMENU handle)
{
    Menu* menu = Table().Get(Key(handle));
    if (menu == nullptr) return;
    // Unlink first: a sub-menu shared by two parents, or a parent reached again, is then already gone.
    Table().Remove(Key(handle));
    std::unique_ptr<Menu> owned(menu);
    for (const MenuItem& item : owned->items)
        if (item.subMenu != nullptr) Destroy(item.subMenu);
}

bool Contains(HMENU handle, HMENU candidate)
{
    if (handle == candidate) return true;
    const Menu* menu = Table().Get(Key(handle));
    if (menu == nullptr) return false;
    for (const MenuItem& item : menu->items)
        if (item.subMenu != nullptr && Contains(item.subMenu, candidate)) return true;
    return false;
}

ItemRef FindItem(HMENU handle, UINT item, bool byPosition)
{
    Menu* menu = Find(handle);
    if (menu == nullptr) return {};
    if (byPosition) {
        if (item >= menu->items.size()) return {};
        return {handle, menu, item};
    }
    return FindByCommand(handle, item, 0);
}

}  // namespace kxp::menu
