// Menu objects and their items: the Win32 functions over the menu store.

#include "platform/kernel/kernel.h"
#include "platform/kernel/wide_text.h"
#include "platform/menus/menu_store.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cstring>

using kxp::menu::FindItem;
using kxp::menu::ItemRef;
using kxp::menu::Menu;
using kxp::menu::MenuItem;

namespace {

// These are the fType bits that the MENUITEMINFO path stores; any other bits are dropped.
inline constexpr UINT TypeBits = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                                 MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
// These are the fState bits that the MENUITEMINFO path stores.
inline constexpr UINT StateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// An item described by the MF_ flags of AppendMenu/InsertMenu/ModifyMenu. Returns false for a pop-up whose
// handle is not a menu.
bool ItemFromFlags(UINT flags, UINT_PTR id, LPCSTR newItem, MenuItem& item)
{
    // Type and state are both masked out of the single MF_ flags word.
    item.type = flags & (MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_RIGHTJUSTIFY);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    item.subMenu = nullptr;
    // With MF_POPUP, the id argument carries the sub-menu handle, which must already exist in the
    // store.
    if (flags & MF_POPUP) {
        item.subMenu = reinterpret_cast<HMENU>(id);
        if (kxp::menu::Find(item.subMenu) == nullptr) return false;
    }
    item.id = UINT(id);
    if (item.type & MF_SEPARATOR) {
        item.text.clear();
    } else if (item.type & MF_OWNERDRAW) {
        item.data = reinterpret_cast<ULONG_PTR>(newItem);  // the text, if any, stays for mnemonics
    } else if (item.type & MF_BITMAP) {
        // A bitmap item receives its handle through the string argument.
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(newItem));
        item.text.clear();
    } else {
        // A null string is stored as empty text.
        item.text = newItem != nullptr ? newItem : "";
    }
    return true;
}

// A sub-menu may not be the menu itself or one of its ancestors: the tree would become a cycle.
bool SubMenuAllowed(HMENU menu, HMENU sub)
{
    // A null sub-menu always passes the check.
    if (sub == nullptr) return true;
    if (kxp::menu::Contains(sub, menu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// Resolves where the item goes. By position, a number past the end appends, so 10 in a 3-item menu
// gives index 3. By command, UINT(-1) and absent ids append, and a found id inserts before that
// item in whichever menu holds it.
bool Insert(HMENU handle, UINT position, bool byPosition, MenuItem item)
{
    if (!SubMenuAllowed(handle, item.subMenu)) return false;
    Menu* menu = kxp::menu::Find(handle);
    if (menu == nullptr) return false;
    HMENU target = handle;
    std::size_t index = menu->items.size();
    if (byPosition) {
        index = std::min<std::size_t>(position, menu->items.size());  // past the end appends, as on Win32
    } else if (position != UINT(-1)) {
        ItemRef ref = FindItem(handle, position, false);
        if (!ref) {  // an absent command appends to the menu itself
            index = menu->items.size();
        } else {
            target = ref.owner;
            menu = ref.menu;
            index = ref.index;
            // The found item may sit in a nested menu, so the cycle check is repeated against that
            // menu.
            if (!SubMenuAllowed(target, item.subMenu)) return false;
        }
    }
    menu->items.insert(menu->items.begin() + std::ptrdiff_t(index), std::move(item));
    return true;
}

// With no buffer or a size of 0, it only reports the text length. Otherwise it copies at most size
// - 1 characters plus a terminator. For "File" with size 3, it writes "Fi" and sets size to 2, the
// number of characters copied.
void CopyText(const std::string& text, LPSTR buffer, UINT& size)
{
    if (buffer == nullptr || size == 0) {
        size = UINT(text.size());
        return;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    size = UINT(n);
}

// Only the exact sizes of the full and the shorter structure are accepted.
bool ValidInfoSize(UINT cbSize)
{
    // The older, shorter form lacks hbmpItem.
    if (cbSize == sizeof(MENUITEMINFOA) || cbSize == offsetof(MENUITEMINFOA, hbmpItem)) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// Applies the masked fields in order, so MIIM_FTYPE and MIIM_STRING override what MIIM_TYPE set.
// The owner is null for a new item, so for that case the cycle check is left to Insert.
bool ApplyInfo(HMENU owner, MenuItem& item, const MENUITEMINFOA& info)
{
    const UINT mask = info.fMask;
    // A bad sub-menu is rejected before any field of the item is written.
    if ((mask & MIIM_SUBMENU) && info.hSubMenu != nullptr) {
        if (kxp::menu::Find(info.hSubMenu) == nullptr) return false;
        if (owner != nullptr && !SubMenuAllowed(owner, info.hSubMenu)) return false;
    }
    if (mask & MIIM_TYPE) {
        item.type = info.fType & TypeBits;
        if (info.fType & MFT_SEPARATOR) {
            item.text.clear();
        } else if (info.fType & MFT_BITMAP) {
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
            item.text.clear();
        } else if (!(info.fType & MFT_OWNERDRAW)) {
            item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
        }
    }
    if (mask & MIIM_FTYPE) item.type = info.fType & TypeBits;  // the text stays whatever the type
    if (mask & MIIM_STRING) item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
    if (mask & MIIM_STATE) item.state = info.fState & StateBits;
    if (mask & MIIM_ID) item.id = info.wID;
    if (mask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
    if (mask & MIIM_CHECKMARKS) {
        item.checked = info.hbmpChecked;
        item.unchecked = info.hbmpUnchecked;
    }
    if (mask & MIIM_DATA) item.data = info.dwItemData;
    // hbmpItem is read only from the full-size structure.
    if ((mask & MIIM_BITMAP) && info.cbSize >= sizeof(MENUITEMINFOA)) item.bitmap = info.hbmpItem;
    return true;
}

// The MF_ flags an item reports through GetMenuState.
UINT Flags(const MenuItem& item)
{
    // A pop-up keeps only the low byte of its flags and puts its sub-menu's item count from bit 8
    // up. A grayed pop-up with 5 items reports MF_POPUP | MF_GRAYED | 0x500.
    UINT flags = item.type | item.state;
    if (item.subMenu != nullptr) {
        const Menu* sub = kxp::menu::Find(item.subMenu);
        const UINT count = sub != nullptr ? UINT(sub->items.size()) : 0;
        return MF_POPUP | (flags & 0xFF) | (count << 8);
    }
    return flags;
}

}  // namespace

HMENU CreateMenu() { return kxp::menu::Add(false); }
HMENU CreatePopupMenu() { return kxp::menu::Add(true); }

BOOL DestroyMenu(HMENU menu)
{
    // An unknown handle fails without touching the store.
    if (kxp::menu::Find(menu) == nullptr) return FALSE;
    kxp::menu::Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return kxp::menu::Find(menu) != nullptr; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR newItem)
{
    MenuItem item;
    if (!ItemFromFlags(flags, id, newItem, item)) return FALSE;
    return Insert(menu, UINT(-1), true, std::move(item));
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR newItem)
{
    // Only a string item carries text; a bitmap or owner-drawn item's value passes unchanged.
    if (flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR))
        return AppendMenuA(menu, flags, id, reinterpret_cast<LPCSTR>(newItem));
    // A null string stays null, which makes the text empty.
    const std::string text = kxp::ToNarrow(newItem);
    return AppendMenuA(menu, flags, id, newItem ? text.c_str() : nullptr);
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR newItem)
{
    MenuItem item;
    if (!ItemFromFlags(flags, id, newItem, item)) return FALSE;
    return Insert(menu, position, (flags & MF_BYPOSITION) != 0, std::move(item));
}

// Works on a copy of the item, so a failed check leaves the menu unchanged.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR newItem)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    MenuItem changed = *ref.item();
    const HMENU oldSub = changed.subMenu;
    if (!ItemFromFlags(flags, id, newItem, changed)) return FALSE;
    if (!SubMenuAllowed(ref.owner, changed.subMenu)) return FALSE;
    // A replaced sub-menu is destroyed, as the item owned it.
    if (oldSub != nullptr && oldSub != changed.subMenu) kxp::menu::Destroy(oldSub);
    // The item is found again by its owner and position, and the change is stored only if it is
    // still there.
    ItemRef again = FindItem(ref.owner, UINT(ref.index), true);
    if (!again) return FALSE;
    *again.item() = std::move(changed);
    return TRUE;
}

// Unlike DeleteMenu, the sub-menu is detached but not destroyed, so the caller keeps its handle.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    ref.menu->items.erase(ref.menu->items.begin() + std::ptrdiff_t(ref.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    const HMENU sub = ref.item()->subMenu;
    ref.menu->items.erase(ref.menu->items.begin() + std::ptrdiff_t(ref.index));
    // The sub-menu is destroyed after its item has been erased.
    if (sub != nullptr) kxp::menu::Destroy(sub);
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (info == nullptr || !ValidInfoSize(info->cbSize)) return FALSE;
    if (kxp::menu::Find(menu) == nullptr) return FALSE;
    MenuItem item;
    // With a null owner, ApplyInfo skips the cycle check; Insert performs it.
    if (!ApplyInfo(nullptr, item, *info)) return FALSE;
    return Insert(menu, position, byPosition != FALSE, std::move(item));
}

BOOL GetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFOA info)
{
    if (info == nullptr || !ValidInfoSize(info->cbSize)) return FALSE;
    ItemRef ref = FindItem(menu, position, byPosition != FALSE);
    if (!ref) return FALSE;
    const MenuItem& item = *ref.item();
    const UINT mask = info->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
    if (mask & MIIM_TYPE) {
        if (item.type & MFT_BITMAP) {
            // A bitmap item returns its handle in dwTypeData, and no text is copied.
            info->dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
        } else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
            // Separators and owner-drawn items copy no text under MIIM_TYPE.
            CopyText(item.text, info->dwTypeData, info->cch);
        }
    }
    // MIIM_STRING copies the text for any type and sets cch to the length copied.
    if (mask & MIIM_STRING) CopyText(item.text, info->dwTypeData, info->cch);
    if (mask & MIIM_STATE) info->fState = item.state;
    if (mask & MIIM_ID) info->wID = item.id;
    if (mask & MIIM_SUBMENU) info->hSubMenu = item.subMenu;
    if (mask & MIIM_CHECKMARKS) {
        info->hbmpChecked = item.checked;
        info->hbmpUnchecked = item.unchecked;
    }
    if (mask & MIIM_DATA) info->dwItemData = item.data;
    if ((mask & MIIM_BITMAP) && info->cbSize >= sizeof(MENUITEMINFOA)) info->hbmpItem = item.bitmap;
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFOA info)
{
    if (info == nullptr || !ValidInfoSize(info->cbSize)) return FALSE;
    ItemRef ref = FindItem(menu, position, byPosition != FALSE);
    if (!ref) return FALSE;
    MenuItem changed = *ref.item();
    // The changes are stored only if the whole info applies.
    if (!ApplyInfo(ref.owner, changed, *info)) return FALSE;
    *ref.item() = std::move(changed);
    return TRUE;
}

int GetMenuItemCount(HMENU handle)
{
    const Menu* menu = kxp::menu::Find(handle);
    // An unknown menu returns -1.
    return menu != nullptr ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    if (position < 0) return UINT(-1);
    ItemRef ref = FindItem(menu, UINT(position), true);
    // A pop-up item reports -1 instead of its id.
    if (!ref || ref.item()->subMenu != nullptr) return UINT(-1);
    return ref.item()->id;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    return ref ? Flags(*ref.item()) : UINT(-1);
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR buffer, int size, UINT flags)
{
    // The buffer is emptied first, so it holds an empty string when the item is not found.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return 0;
    const std::string& text = ref.item()->text;
    if (buffer == nullptr || size <= 0) return int(text.size());
    UINT n = UINT(size);
    CopyText(text, buffer, n);
    return int(n);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    if (position < 0) return nullptr;
    ItemRef ref = FindItem(menu, UINT(position), true);
    return ref ? ref.item()->subMenu : nullptr;
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return DWORD(-1);
    MenuItem& item = *ref.item();
    // Only the checked bit changes, and flags without MF_CHECKED uncheck the item. The return
    // value is the previous checked bit.
    const DWORD previous = item.state & MF_CHECKED;
    item.state = (item.state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT flags)
{
    const bool byPosition = (flags & MF_BYPOSITION) != 0;
    ItemRef from = FindItem(handle, first, byPosition);
    ItemRef to = FindItem(handle, last, byPosition);
    ItemRef chosen = FindItem(handle, check, byPosition);
    // The range is positions within one menu; by command, the menu that holds the first item.
    if (!from || !to || !chosen || from.menu != to.menu || chosen.menu != from.menu) return FALSE;
    // The first and last items may be given in either order.
    const std::size_t lo = std::min(from.index, to.index), hi = std::max(from.index, to.index);
    if (chosen.index < lo || chosen.index > hi) return FALSE;
    for (std::size_t i = lo; i <= hi; ++i) {
        MenuItem& item = from.menu->items[i];
        // Separators inside the range are left untouched.
        if (item.type & MFT_SEPARATOR) continue;
        if (i == chosen.index) {
            item.state |= MFS_CHECKED;
            // The chosen item gets the radio mark; the other items keep their type and only lose
            // the check.
            item.type |= MFT_RADIOCHECK;
        } else {
            item.state &= ~MFS_CHECKED;
        }
    }
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT position, UINT flags)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    // Returns -1 when the item is not found, otherwise the previous grayed and disabled bits.
    if (!ref) return -1;
    MenuItem& item = *ref.item();
    const UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
    item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    ItemRef ref = FindItem(menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    // Note the parameter order: unchecked comes before checked.
    ref.item()->checked = checked;
    ref.item()->unchecked = unchecked;
    return TRUE;
}

LONG GetMenuCheckMarkDimensions()
{
    // The width goes in the low word and the height in the high word.
    return MAKELONG(WORD(GetSystemMetrics(SM_CXMENUCHECK)), WORD(GetSystemMetrics(SM_CYMENUCHECK)));
}

// Marks at most one item as the default. UINT(-1) leaves chosen equal to the item count, which no
// index matches, so every default is cleared.
BOOL SetMenuDefaultItem(HMENU handle, UINT position, UINT byPosition)
{
    Menu* menu = kxp::menu::Find(handle);
    if (menu == nullptr) return FALSE;
    std::size_t chosen = menu->items.size();
    if (position != UINT(-1)) {
        // Only an item of this menu itself can be its default.
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            if (byPosition ? i == position : menu->items[i].id == position) {
                chosen = i;
                break;
            }
        if (chosen == menu->items.size()) return FALSE;
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        if (i == chosen)
            menu->items[i].state |= MFS_DEFAULT;
        else
            menu->items[i].state &= ~MFS_DEFAULT;
    }
    return TRUE;
}

// Looks only at the first default item. If it is disabled and GMDI_USEDISABLED is absent, the
// result is -1. With GMDI_GOINTOPOPUPS, a pop-up's own default wins, and the pop-up item itself is
// the fallback.
UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT flags)
{
    const Menu* menu = kxp::menu::Find(handle);
    if (menu == nullptr) return UINT(-1);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.state & MFS_DEFAULT)) continue;
        if ((item.state & MFS_DISABLED) && !(flags & GMDI_USEDISABLED)) return UINT(-1);
        if (item.subMenu != nullptr && (flags & GMDI_GOINTOPOPUPS)) {
            const UINT inner = GetMenuDefaultItem(item.subMenu, byPosition, flags);
            if (inner != UINT(-1)) return inner;
        }
        return byPosition ? UINT(i) : item.id;
    }
    return UINT(-1);
}

BOOL GetMenuInfo(HMENU handle, LPMENUINFO info)
{
    // The size must match the structure exactly, and the last error is set to
    // ERROR_INVALID_PARAMETER otherwise.
    if (info == nullptr || info->cbSize != sizeof(MENUINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Menu* menu = kxp::menu::Find(handle);
    if (menu == nullptr) return FALSE;
    if (info->fMask & MIM_STYLE) info->dwStyle = menu->style;
    if (info->fMask & MIM_MAXHEIGHT) info->cyMax = menu->maxHeight;
    if (info->fMask & MIM_BACKGROUND) info->hbrBack = menu->background;
    if (info->fMask & MIM_HELPID) info->dwContextHelpID = menu->helpId;
    if (info->fMask & MIM_MENUDATA) info->dwMenuData = menu->data;
    return TRUE;
}

BOOL SetMenuInfo(HMENU handle, LPCMENUINFO info)
{
    if (info == nullptr || info->cbSize != sizeof(MENUINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Menu* menu = kxp::menu::Find(handle);
    if (menu == nullptr) return FALSE;
    if (info->fMask & MIM_STYLE) menu->style = info->dwStyle;
    if (info->fMask & MIM_MAXHEIGHT) menu->maxHeight = info->cyMax;
    if (info->fMask & MIM_BACKGROUND) menu->background = info->hbrBack;
    if (info->fMask & MIM_HELPID) menu->helpId = info->dwContextHelpID;
    if (info->fMask & MIM_MENUDATA) menu->data = info->dwMenuData;
    if (info->fMask & MIM_APPLYTOSUBMENUS) {
        // Only the style, height, background and help id spread down; the menu data is the menu's own.
        MENUINFO down = *info;
        down.fMask &= ~MIM_MENUDATA;
        // The handles are collected first. Each recursive call still carries MIM_APPLYTOSUBMENUS,
        // so the settings reach the whole tree below.
        std::vector<HMENU> subs;
        for (const MenuItem& item : menu->items)
            if (item.subMenu != nullptr) subs.push_back(item.subMenu);
        for (HMENU sub : subs) SetMenuInfo(sub, &down);
    }
    return TRUE;
}
