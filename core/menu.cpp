/*
 * Wraps menu handles. A TMenu holds an HMENU and destroys it on destruction only while
 * ShouldDelete is set; Release hands the handle over. Most methods forward to the matching API
 * call on Handle. DeepCopy rebuilds items, pop-ups included, into another menu through CopyItems,
 * so each copy has pop-ups of its own. TPopupMenu can take one pop-up out of a loaded menu and,
 * when help in menus is allowed, appends a help item before tracking; TSystemMenu refers to a
 * window's system menu without owning it.
 */
#include "core/menu.h"

#include "base/static_strings.h"
#include "events/exceptions.h"

#include <algorithm>
#include <vector>

namespace {

// Help items in pop-ups are a process-wide choice of the application, written on the interface thread.
bool helpInMenus = false;

}  // namespace

// A process-wide switch, read by TrackPopupMenu when it is given a help context.
void AllowHelpInMenus(bool allow) { helpInMenus = allow; }
bool HelpInMenusAllowed() { return helpInMenus; }

// TMenuItemInfo

TMenuItemInfo::TMenuItemInfo(UINT mask) : MENUITEMINFOA{}
{
    // The API reads cbSize to know the structure's layout, and fMask selects which fields it reads
    // or fills.
    cbSize = sizeof(MENUITEMINFOA);
    fMask = mask;
}

// Asks for every field that menu copying needs, with the text written into the caller's buffer of
// `size` chars.
TMenuItemInfo::TMenuItemInfo(char* text, UINT size) : TMenuItemInfo(MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU |
                                                                    MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING)
{
    dwTypeData = text;
    cch = size;
}

TMenuItemInfo::TMenuItemInfo(UINT id, const char* text) : TMenuItemInfo(MIIM_FTYPE | MIIM_ID | MIIM_STRING)
{
    fType = MFT_STRING;
    wID = id;
    dwTypeData = const_cast<char*>(text);  // read only by the insertion calls
}

// TMenu

TMenu::TMenu() : Handle(::CreateMenu())
{
    // A failure to create the menu raises TXMenu.
    if (!Handle) TXMenu::Raise();
}

TMenu::TMenu(const TMenu& other) : Handle(::CreateMenu())
{
    if (!Handle) TXMenu::Raise();
    // A copy gets its own handle and newly built items, so destroying one menu leaves the other
    // intact.
    DeepCopy(*this, other);
}

TMenu::TMenu(HMENU handle, bool owned) : Handle(handle), ShouldDelete(owned)
{
    if (!Handle) TXMenu::Raise();
}

TMenu::TMenu(HINSTANCE module, LPCSTR name) : Handle(::LoadMenuA(module, name))
{
    if (!Handle) TXMenu::Raise();
}

TMenu::~TMenu()
{
    // Borrowed handles, such as one passed with owned false, are left alive.
    if (ShouldDelete && Handle) ::DestroyMenu(Handle);
}

HMENU TMenu::Release()
{
    // The caller takes over the handle and must destroy it.
    ShouldDelete = false;
    return Handle;
}

bool TMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) { return ::AppendMenuA(Handle, flags, id, text); }

bool TMenu::AppendMenu(UINT flags, UINT_PTR id, HBITMAP bitmap)
{
    // With MF_BITMAP, the API reads the text parameter as the bitmap handle.
    return ::AppendMenuA(Handle, flags | MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

bool TMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return ::InsertMenuA(Handle, position, flags, id, text);
}

bool TMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, HBITMAP bitmap)
{
    return ::InsertMenuA(Handle, position, flags | MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

bool TMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return ::ModifyMenuA(Handle, position, flags, id, text);
}

bool TMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, HBITMAP bitmap)
{
    return ::ModifyMenuA(Handle, position, flags | MF_BITMAP, id, reinterpret_cast<LPCSTR>(bitmap));
}

bool TMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(Handle, position, flags); }
bool TMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(Handle, position, flags); }
UINT TMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(Handle, item, flags); }
UINT TMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(Handle, item, flags); }
int TMenu::GetMenuItemCount() const { return ::GetMenuItemCount(Handle); }
UINT TMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(Handle, item, flags); }

int TMenu::GetMenuString(UINT item, char* text, int size, UINT flags) const
{
    return ::GetMenuStringA(Handle, item, text, size, flags);
}

std::string TMenu::GetMenuString(UINT item, UINT flags) const
{
    // A null buffer returns the length without terminator. For the text Open that is 4, so the
    // buffer gets 5 and is resized to the 4 chars copied.
    const int length = ::GetMenuStringA(Handle, item, nullptr, 0, flags);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(::GetMenuStringA(Handle, item, text.data(), length + 1, flags)));
    return text;
}

HMENU TMenu::GetSubMenu(int position) const { return ::GetSubMenu(Handle, position); }

bool TMenu::SetMenuItemBitmaps(UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    return ::SetMenuItemBitmaps(Handle, item, flags, unchecked, checked);
}

TSize TMenu::GetMenuCheckMarkDimensions()
{
    const LONG both = ::GetMenuCheckMarkDimensions();
    // The width is in the low word and the height in the high word.
    return TSize(LOWORD(both), HIWORD(both));
}

bool TMenu::GetMenuItemInfo(UINT item, bool byPosition, MENUITEMINFOA& info) const
{
    return ::GetMenuItemInfoA(Handle, item, byPosition, &info);
}

bool TMenu::SetMenuItemInfo(UINT item, bool byPosition, const MENUITEMINFOA& info)
{
    return ::SetMenuItemInfoA(Handle, item, byPosition, &info);
}

bool TMenu::InsertMenuItem(UINT item, bool byPosition, const MENUITEMINFOA& info)
{
    return ::InsertMenuItemA(Handle, item, byPosition, &info);
}

bool TMenu::GetMenuInfo(MENUINFO& info) const { return ::GetMenuInfo(Handle, &info); }
bool TMenu::SetMenuInfo(const MENUINFO& info) { return ::SetMenuInfo(Handle, &info); }

UINT TMenu::GetDefaultItem(bool byPosition, UINT flags) const
{
    return ::GetMenuDefaultItem(Handle, byPosition, flags);
}

bool TMenu::SetDefaultItem(UINT item, bool byPosition) { return ::SetMenuDefaultItem(Handle, item, byPosition); }

UINT TMenu::GetMenuItemID(int position) const { return GetMenuItemID(Handle, position); }

UINT TMenu::GetMenuItemID(HMENU menu, int position)
{
    // A pop-up answers its first item's id less one, nested pop-ups followed down. The recursion is bounded
    // by the nesting depth, which the menu store keeps finite (a menu can never contain itself).
    const UINT id = ::GetMenuItemID(menu, position);
    // UINT(-1) means the item opens a pop-up or does not exist.
    if (id != UINT(-1)) return id;
    HMENU sub = ::GetSubMenu(menu, position);
    if (!sub || ::GetMenuItemCount(sub) <= 0) return 0;
    const UINT first = GetMenuItemID(sub, 0);
    // If the pop-up's first item is 101, the answer is 100. A first id of 0 answers 0 instead of
    // wrapping.
    return first == 0 ? 0 : first - 1;
}

bool TMenu::CheckRadioItem(UINT id, bool checked)
{
    TMenuItemInfo info(MIIM_FTYPE | MIIM_STATE);
    // FALSE means the item is found by its command id, not by position.
    if (!::GetMenuItemInfoA(Handle, id, FALSE, &info)) return false;
    // MFT_RADIOCHECK draws the check as a bullet, and the other state bits are kept.
    info.fType |= MFT_RADIOCHECK;
    info.fState = checked ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    return ::SetMenuItemInfoA(Handle, id, FALSE, &info);
}

bool TMenu::DeepCopy(TMenu& destination, const TMenu& source, int first, int count)
{
    // The insertion point -1 appends the copied items at the end.
    return DeepCopy(destination, -1, source, first, count);
}

namespace {

// Copies items [first, first + count) of `source` into `destination` at `insertAt` (-1 appends).
bool CopyItems(HMENU destination, int insertAt, HMENU source, int first, int count)
{
    const int available = ::GetMenuItemCount(source);
    if (available < 0 || first < 0) return false;
    // Count is clamped to the items left. With 5 items and first 2, a count of -1 or 10 copies 3;
    // a first beyond the end copies none.
    if (count < 0 || first + count > available) count = std::max(0, available - first);
    // The default item is looked up by position, disabled items included, so it can be set again
    // on the copy.
    const UINT defaultItem = ::GetMenuDefaultItem(source, TRUE, GMDI_USEDISABLED);
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const int from = first + i;
        std::vector<char> text(256, '\0');
        TMenuItemInfo info(text.data(), UINT(text.size()));
        if (!::GetMenuItemInfoA(source, UINT(from), TRUE, &info)) return false;
        // After the call, cch holds the text's length. A text longer than 255 chars gets a buffer
        // of its length plus the terminator and is read again.
        if (info.cch + 1 > text.size()) {  // a longer text: ask again with room for it
            text.assign(info.cch + 1, '\0');
            info.dwTypeData = text.data();
            info.cch = UINT(text.size());
            if (!::GetMenuItemInfoA(source, UINT(from), TRUE, &info)) return false;
        }
        // The source's pop-up handle is never reused; a new pop-up is filled by a recursive copy.
        // Check-mark bitmaps and item data carry over as the same values.
        info.hSubMenu = nullptr;
        if (HMENU sub = ::GetSubMenu(source, from)) {
            info.hSubMenu = ::CreatePopupMenu();
            if (!info.hSubMenu || !CopyItems(info.hSubMenu, -1, sub, 0, -1)) {
                if (info.hSubMenu) ::DestroyMenu(info.hSubMenu);
                return false;
            }
        }
        // When appending, the count is looked up each time; otherwise item i goes to insertAt + i.
        const UINT at = insertAt < 0 ? UINT(::GetMenuItemCount(destination)) : UINT(insertAt + i);
        if (!::InsertMenuItemA(destination, at, TRUE, &info)) {
            if (info.hSubMenu) ::DestroyMenu(info.hSubMenu);
            ok = false;
            // A failed insertion frees its copied pop-up and skips the item. The other items are
            // still copied, and false is returned at the end.
            continue;
        }
        // Marks the copy's default item at its new position.
        if (UINT(from) == defaultItem) ::SetMenuDefaultItem(destination, at, TRUE);
    }
    return ok;
}

}  // namespace

bool TMenu::DeepCopy(TMenu& destination, int insertAt, const TMenu& source, int first, int count)
{
    return CopyItems(destination.Handle, insertAt, source.Handle, first, count);
}

// TPopupMenu

TPopupMenu::TPopupMenu() : TMenu(::CreatePopupMenu(), true) {}

TPopupMenu::TPopupMenu(HMENU handle, bool owned) : TMenu(handle, owned) {}

// The pop-up owns fresh copies of the menu's items.
TPopupMenu::TPopupMenu(const TMenu& menu) : TMenu(::CreatePopupMenu(), true) { DeepCopy(*this, menu); }

TPopupMenu::TPopupMenu(HINSTANCE module, LPCSTR name, int index)
    : TMenu(::LoadMenuA(module, name), false)  // the pop-up is destroyed with the loaded menu
{
    // The whole loaded menu is kept in loaded_ and destroyed with this object. Handle refers to
    // one of its sub-menus, which TMenu does not own.
    loaded_ = Handle;
    Handle = ::GetSubMenu(loaded_, index);
    // If there is no sub-menu at `index`, the loaded menu is destroyed before raising.
    if (!Handle) {
        ::DestroyMenu(loaded_);
        loaded_ = nullptr;
        TXMenu::Raise();
    }
}

TPopupMenu::~TPopupMenu()
{
    if (loaded_) ::DestroyMenu(loaded_);
}

int TPopupMenu::TrackPopupMenu(UINT flags, const TPoint& screen, HWND owner) const
{
    // Passes 0 as the reserved value and no rectangle, and answers what the API answers.
    return ::TrackPopupMenu(Handle, flags, screen.x, screen.y, 0, owner, nullptr);
}

int TPopupMenu::TrackPopupMenu(const char* helpContext, UINT flags, int x, int y, int reserved, HWND owner,
                               const RECT* rect)
{
    // Each call drops the help context of the previous one.
    helpContext_.clear();
    if (helpInMenus && helpContext && *helpContext) {
        helpContext_ = helpContext;
        // The help item is added once: a menu tracked again keeps the one it has.
        if (::GetMenuState(Handle, HelpCommand, MF_BYCOMMAND) == UINT(-1)) {
            ::AppendMenuA(Handle, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuA(Handle, MF_STRING, HelpCommand, GetStaticString(int(HelpItemString)));
        }
    }
    // A help item, once added, stays in the menu after tracking.
    return ::TrackPopupMenu(Handle, flags, x, y, reserved, owner, rect);
}

int TPopupMenu::TrackPopupMenu(const char* helpContext, UINT flags, const TPoint& point, int reserved, HWND owner,
                               const RECT* rect)
{
    // The point form of the call above.
    return TrackPopupMenu(helpContext, flags, point.x, point.y, reserved, owner, rect);
}

// TSystemMenu

TSystemMenu::TSystemMenu(HWND window, bool revert) : TMenu(::GetSystemMenu(window, revert), false) {}
