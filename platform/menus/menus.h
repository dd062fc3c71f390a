#pragma once
// Menus and accelerator tables with their Win32 names: menu objects and their items, menus loaded from
// MENU/MENUEX resources, the window's system menu, and keyboard accelerators.
//
// Handles are a slot index and a generation, like windows: a destroyed menu's handle finds nothing and every
// call on it fails with ERROR_INVALID_MENU_HANDLE. A menu may not become its own descendant (the insertion
// is refused), so destroying and searching always end. Menus belong to the UI thread.
//
// Item text is narrow in the system code page. "&" marks the mnemonic letter; "\t" separates the
// accelerator's label.

#include "platform/windows/user_types.h"

// Flags of AppendMenu, InsertMenu, ModifyMenu, GetMenuState and friends.
#define MF_INSERT 0x0000u
#define MF_CHANGE 0x0080u
#define MF_APPEND 0x0100u
#define MF_DELETE 0x0200u
#define MF_REMOVE 0x1000u
#define MF_BYCOMMAND 0x0000u
#define MF_BYPOSITION 0x0400u
#define MF_SEPARATOR 0x0800u
#define MF_ENABLED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_UNCHECKED 0x0000u
#define MF_CHECKED 0x0008u
#define MF_USECHECKBITMAPS 0x0200u
#define MF_STRING 0x0000u
#define MF_BITMAP 0x0004u
#define MF_OWNERDRAW 0x0100u
#define MF_POPUP 0x0010u
#define MF_MENUBARBREAK 0x0020u
#define MF_MENUBREAK 0x0040u
#define MF_UNHILITE 0x0000u
#define MF_HILITE 0x0080u
#define MF_DEFAULT 0x1000u
#define MF_SYSMENU 0x2000u
#define MF_HELP 0x4000u
#define MF_RIGHTJUSTIFY 0x4000u
#define MF_MOUSESELECT 0x8000u
#define MF_END 0x0080u

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x0200u
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x2000u
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY

#define MFS_GRAYED 0x0003u
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x0001u
#define MIIM_ID 0x0002u
#define MIIM_SUBMENU 0x0004u
#define MIIM_CHECKMARKS 0x0008u
#define MIIM_TYPE 0x0010u
#define MIIM_DATA 0x0020u
#define MIIM_STRING 0x0040u
#define MIIM_BITMAP 0x0080u
#define MIIM_FTYPE 0x0100u

typedef struct tagMENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
} MENUITEMINFOA, *PMENUITEMINFOA, *LPMENUITEMINFOA;
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef MENUITEMINFOA MENUITEMINFO;

#define MIM_MAXHEIGHT 0x00000001u
#define MIM_BACKGROUND 0x00000002u
#define MIM_HELPID 0x00000004u
#define MIM_MENUDATA 0x00000008u
#define MIM_STYLE 0x00000010u
#define MIM_APPLYTOSUBMENUS 0x80000000u

#define MNS_NOCHECK 0x80000000u
#define MNS_MODELESS 0x40000000u
#define MNS_DRAGDROP 0x20000000u
#define MNS_AUTODISMISS 0x10000000u
#define MNS_NOTIFYBYPOS 0x08000000u
#define MNS_CHECKORBMP 0x04000000u

typedef struct tagMENUINFO {
    DWORD cbSize;
    DWORD fMask;
    DWORD dwStyle;
    UINT cyMax;
    HBRUSH hbrBack;
    DWORD dwContextHelpID;
    ULONG_PTR dwMenuData;
} MENUINFO, *PMENUINFO, *LPMENUINFO;
typedef MENUINFO* LPMENUINFO;
typedef const MENUINFO* LPCMENUINFO;

// GetMenuDefaultItem
#define GMDI_USEDISABLED 0x0001u
#define GMDI_GOINTOPOPUPS 0x0002u

// Accelerators
#define FVIRTKEY ((BYTE)0x01)
#define FNOINVERT ((BYTE)0x02)
#define FSHIFT ((BYTE)0x04)
#define FCONTROL ((BYTE)0x08)
#define FALT ((BYTE)0x10)

typedef struct tagACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *PACCEL, *LPACCEL;
typedef ACCEL* LPACCEL;

// TrackPopupMenu
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_HORIZONTAL 0x0000u
#define TPM_VERTICAL 0x0040u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u
#define TPM_RECURSE 0x0001u
#define TPM_NOANIMATION 0x4000u

typedef struct tagTPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
} TPMPARAMS, *PTPMPARAMS, *LPTPMPARAMS;
typedef TPMPARAMS* LPTPMPARAMS;

// Owner-drawn items (WM_MEASUREITEM, WM_DRAWITEM).
#define ODT_MENU 1u
#define ODA_DRAWENTIRE 0x0001u
#define ODA_SELECT 0x0002u
#define ODA_FOCUS 0x0004u
#define ODS_SELECTED 0x0001u
#define ODS_GRAYED 0x0002u
#define ODS_DISABLED 0x0004u
#define ODS_CHECKED 0x0008u
#define ODS_FOCUS 0x0010u
#define ODS_DEFAULT 0x0020u

typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *PMEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;
typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;  // the menu's handle for ODT_MENU
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
} DRAWITEMSTRUCT, *PDRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
// Owner-drawn list items of controls (WM_COMPAREITEM, WM_DELETEITEM).
typedef struct tagCOMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
} COMPAREITEMSTRUCT, *PCOMPAREITEMSTRUCT, *LPCOMPAREITEMSTRUCT;
typedef struct tagDELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
} DELETEITEMSTRUCT, *PDELETEITEMSTRUCT, *LPDELETEITEMSTRUCT;

// WM_MENUCHAR answers (in the high word).
#define MNC_IGNORE ((LRESULT)0)
#define MNC_CLOSE ((LRESULT)1)
#define MNC_EXECUTE ((LRESULT)2)
#define MNC_SELECT ((LRESULT)3)

#ifdef __cplusplus
extern "C" {
#endif

// Menu objects
HMENU CreateMenu(void);
HMENU CreatePopupMenu(void);
BOOL DestroyMenu(HMENU menu);  // destroys its sub-menus too
BOOL IsMenu(HMENU menu);

// `item` is a string (MF_STRING), a bitmap (MF_BITMAP), the item data (MF_OWNERDRAW) or ignored (MF_SEPARATOR);
// `id` is the sub-menu's handle with MF_POPUP.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item);
// With MF_STRING `item` is UTF-16 text; other kinds pass it on unchanged.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR item);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys the item's sub-menu
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps the item's sub-menu alive
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
int GetMenuItemCount(HMENU menu);                   // -1 for an invalid menu
UINT GetMenuItemID(HMENU menu, int position);      // -1 for a pop-up item or no item
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // -1 for no item
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);   // previous MF_CHECKED state, or -1
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);   // previous MF_GRAYED|MF_DISABLED state, or -1
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);
LONG GetMenuCheckMarkDimensions(void);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);  // -1 when there is none
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);    // item -1 clears the default
BOOL GetMenuInfo(HMENU menu, LPMENUINFO info);
BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info);

// The window's own copy of the system menu (Restore, Move, Size, Minimize, Maximize, Close), made on first
// use; `revert` destroys the copy and returns null.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// The menu bar of a top-level window (its GWLP_ID). SetMenu fails for a child window; it does not destroy
// the previous menu. GetMenu gives null when the id is not a live menu.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

// Menus from MENU and MENUEX resources (the layouts in docs/resource-bundle.md). Malformed data fails with
// ERROR_INVALID_DATA and leaks nothing.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
HMENU LoadMenuIndirectA(const void* menuTemplate);
// The same, for data of a known size (LoadMenuIndirectA trusts its caller's template as Win32 does).
HMENU LoadMenuFromData(const void* data, DWORD size);

// The modal menu loop for a pop-up menu at (x, y) in screen coordinates, kept on the monitor and, with
// TPMPARAMS, outside rcExclude. It reads queued input through the thread's queue, dispatches other
// messages (timers among them) and returns when an item is chosen, the menu is cancelled (Escape, a click
// outside, EndMenu, WM_CANCELMODE posted to the thread) or the owner is destroyed. With TPM_RETURNCMD it
// returns the chosen id (0 for none) and sends no WM_COMMAND; otherwise WM_COMMAND is posted to the owner
// and the result is TRUE. TPM_NONOTIFY suppresses the notifications to the owner (WM_INITMENU,
// WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_MENUCHAR, WM_COMMAND).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
BOOL EndMenu(void);
// Where an item of a pop-up menu that the menu loop shows is, in screen coordinates; FALSE when the menu
// is not open. For the window's own menu bar (`menu` is GetMenu(hwnd)), the bar item's rectangle.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect);
// The position of the item of an open pop-up menu under a screen point, or -1.
int MenuItemFromPoint(HWND hwnd, HMENU menu, POINT screen);

// Accelerator tables
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// The same, for the data of an ACCELERATORS resource (8-byte entries, the last one flagged); data cut short
// or without entries fails with ERROR_INVALID_DATA.
HACCEL LoadAcceleratorsFromData(const void* data, DWORD size);
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// With a null `entries` returns the table's size; otherwise copies up to `count` entries and returns them.
int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);
// Turns a WM_KEYDOWN/WM_SYSKEYDOWN (virtual-key entries) or WM_CHAR/WM_SYSCHAR (character entries) that
// matches an entry into WM_COMMAND (HIWORD 1, lParam 0), or WM_SYSCOMMAND for SC_ ids, sent to `hwnd`.
// When the command is an item of the window's menu, WM_INITMENU and WM_INITMENUPOPUP come first, and a
// disabled or grey item sends nothing. Returns TRUE when an entry matched.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, const MSG* msg);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
inline BOOL AppendMenu(HMENU m, UINT f, UINT_PTR id, LPCSTR s) { return AppendMenuA(m, f, id, s); }
inline BOOL InsertMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s) { return InsertMenuA(m, p, f, id, s); }
inline BOOL ModifyMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCSTR s) { return ModifyMenuA(m, p, f, id, s); }
inline BOOL InsertMenuItem(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOA info) { return InsertMenuItemA(m, i, b, info); }
inline BOOL GetMenuItemInfo(HMENU m, UINT i, BOOL b, LPMENUITEMINFOA info) { return GetMenuItemInfoA(m, i, b, info); }
inline BOOL SetMenuItemInfo(HMENU m, UINT i, BOOL b, LPCMENUITEMINFOA info) { return SetMenuItemInfoA(m, i, b, info); }
inline int GetMenuString(HMENU m, UINT i, LPSTR s, int n, UINT f) { return GetMenuStringA(m, i, s, n, f); }
inline HMENU LoadMenu(HINSTANCE i, LPCSTR n) { return LoadMenuA(i, n); }
inline HMENU LoadMenuIndirect(const void* t) { return LoadMenuIndirectA(t); }
inline HACCEL LoadAccelerators(HINSTANCE i, LPCSTR n) { return LoadAcceleratorsA(i, n); }
inline HACCEL CreateAcceleratorTable(LPACCEL e, int n) { return CreateAcceleratorTableA(e, n); }
inline int CopyAcceleratorTable(HACCEL t, LPACCEL e, int n) { return CopyAcceleratorTableA(t, e, n); }
inline int TranslateAccelerator(HWND h, HACCEL t, const MSG* m) { return TranslateAcceleratorA(h, t, m); }
#else
#ifdef UNICODE
#define AppendMenu AppendMenuW
#else
#define AppendMenu AppendMenuA
#endif
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define InsertMenuItem InsertMenuItemA
#define GetMenuItemInfo GetMenuItemInfoA
#define SetMenuItemInfo SetMenuItemInfoA
#define GetMenuString GetMenuStringA
#ifdef UNICODE
#define LoadMenu LoadMenuW
#else
#define LoadMenu LoadMenuA
#endif
#define LoadMenuIndirect LoadMenuIndirectA
#ifdef UNICODE
#define LoadAccelerators LoadAcceleratorsW
#else
#define LoadAccelerators LoadAcceleratorsA
#endif
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
#endif  // __cplusplus
