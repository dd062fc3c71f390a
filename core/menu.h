#pragma once
// The menu wrappers: TMenu holds a menu handle (owned or borrowed) and forwards to the system's menu calls;
// TPopupMenu makes pop-up menus and tracks them; TSystemMenu borrows a window's system menu; TMenuItemInfo
// is the item record with constructors for the usual fields. The window core needs them (a window owns its
// context menu), so they sit here; descriptors, merging and the menu bar build on them in menus/.

#include "base/geometry.h"
#include "platform/win32.h"

#include <string>

class TModule;

// The system's item record, zeroed and sized, with constructors for the common requests.
struct TMenuItemInfo : MENUITEMINFOA {
    explicit TMenuItemInfo(UINT mask = 0);
    // Everything of an item, its text copied into `text` (of `size` characters).
    TMenuItemInfo(char* text, UINT size);
    // A command item with a text.
    TMenuItemInfo(UINT id, const char* text);
};

class TMenu {
public:
    // A new empty menu bar (owned).
    TMenu();
    // A new menu filled with a deep copy of `other` (owned).
    TMenu(const TMenu& other);
    // Wraps `handle`; with `owned` the menu is destroyed with the object.
    explicit TMenu(HMENU handle, bool owned = false);
    // Loads the menu resource `name` of `module` (owned).
    TMenu(HINSTANCE module, LPCSTR name);
    virtual ~TMenu();
    TMenu& operator=(const TMenu&) = delete;

    HMENU GetHandle() const { return Handle; }
    operator HMENU() const { return Handle; }
    bool IsOK() const { return Handle != nullptr; }
    // Gives up ownership: the caller destroys the answered handle.
    HMENU Release();

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool AppendMenu(UINT flags, UINT_PTR id, HBITMAP bitmap);
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id, HBITMAP bitmap);
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR id, HBITMAP bitmap);
    bool DeleteMenu(UINT position, UINT flags);
    bool RemoveMenu(UINT position, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    int GetMenuItemCount() const;
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, char* text, int size, UINT flags) const;
    std::string GetMenuString(UINT item, UINT flags) const;
    HMENU GetSubMenu(int position) const;
    bool SetMenuItemBitmaps(UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);
    static TSize GetMenuCheckMarkDimensions();
    bool GetMenuItemInfo(UINT item, bool byPosition, MENUITEMINFOA& info) const;
    bool SetMenuItemInfo(UINT item, bool byPosition, const MENUITEMINFOA& info);
    bool InsertMenuItem(UINT item, bool byPosition, const MENUITEMINFOA& info);
    bool GetMenuInfo(MENUINFO& info) const;
    bool SetMenuInfo(const MENUINFO& info);
    UINT GetDefaultItem(bool byPosition, UINT flags = 0) const;
    bool SetDefaultItem(UINT item, bool byPosition);

    // The item's identifier; for a pop-up item the identifier of the pop-up's first item minus 1 (nested
    // pop-ups followed down), so that a pop-up has an identifier for its hint; 0 when there is none.
    UINT GetMenuItemID(int position) const;
    static UINT GetMenuItemID(HMENU menu, int position);
    // Makes the item a radio item, checked or not; its text stays.
    bool CheckRadioItem(UINT id, bool checked);

    // Appends `count` items of `source` from position `first` (all remaining when negative) to `destination`:
    // pop-ups are re-created as deep copies, other items keep type, state, identifier and text. The source's
    // default item becomes the destination's. The second form inserts at `insertAt` (appends when negative).
    static bool DeepCopy(TMenu& destination, const TMenu& source, int first = 0, int count = -1);
    static bool DeepCopy(TMenu& destination, int insertAt, const TMenu& source, int first = 0, int count = -1);

protected:
    HMENU Handle = nullptr;
    bool ShouldDelete = true;
};

class TPopupMenu : public TMenu {
public:
    // A new empty pop-up (owned).
    TPopupMenu();
    explicit TPopupMenu(HMENU handle, bool owned = true);
    // A new pop-up filled with a deep copy of `menu` (owned).
    explicit TPopupMenu(const TMenu& menu);
    // Pop-up `index` of the menu resource `name`: the object owns the whole loaded menu.
    TPopupMenu(HINSTANCE module, LPCSTR name, int index);
    ~TPopupMenu() override;

    // Shows the menu at a screen point for `owner`; answers what the system's TrackPopupMenu answers.
    int TrackPopupMenu(UINT flags, const TPoint& screen, HWND owner) const;
    // The same with a help item: when help in menus is allowed and `helpContext` is given, the context is
    // kept as the help target of the help command and a separator and the help item are appended first.
    int TrackPopupMenu(const char* helpContext, UINT flags, int x, int y, int reserved, HWND owner,
                       const RECT* rect = nullptr);
    int TrackPopupMenu(const char* helpContext, UINT flags, const TPoint& point, int reserved, HWND owner,
                       const RECT* rect = nullptr);

    // The help context the last help item was added for (empty without one). The help system reads it when
    // the help command arrives.
    const std::string& GetHelpContext() const { return helpContext_; }

    static constexpr UINT HelpCommand = 21501;
    static constexpr UINT HelpItemString = 19058;

private:
    HMENU loaded_ = nullptr;  // the whole menu a pop-up was taken from, when loaded from a resource
    std::string helpContext_;
};

// A window's system menu, borrowed: the window keeps it.
class TSystemMenu : public TMenu {
public:
    explicit TSystemMenu(HWND window, bool revert = false);
};

// Whether pop-ups may carry the help item (process-wide; the main frame reads it too).
void AllowHelpInMenus(bool allow);
bool HelpInMenusAllowed();
