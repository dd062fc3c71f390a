#pragma once
/* The COMBOBOX control's styles, messages, answers and notifications, and the record of
 * CB_GETCOMBOBOXINFO, with their Win32 names and values. The class "ComboBox" is a system class (atom
 * 0x85 for dialog templates, platform/controls/combo_box_control.cpp); docs/platform-combobox.md
 * describes it. Usable from C: constants are macros, the record is a plain structure. */

#include "platform/windows/user_types.h"

/* ---- Styles ------------------------------------------------------------------------------------------------- */
#define CBS_SIMPLE 0x0001L        /* an edit field over a list that always shows */
#define CBS_DROPDOWN 0x0002L      /* an edit field and a list that drops down */
#define CBS_DROPDOWNLIST 0x0003L  /* a selection field (no edit) and a list that drops down */
#define CBS_TYPEMASK 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L   /* the edit field scrolls: text may be longer than the field */
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L    /* owner-drawn items that keep strings as well */
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

/* ---- Messages ----------------------------------------------------------------------------------------------- */
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETLOCALE 0x0159
#define CB_GETLOCALE 0x015A
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETHORIZONTALEXTENT 0x015D
#define CB_SETHORIZONTALEXTENT 0x015E
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_INITSTORAGE 0x0161
#define CB_GETCOMBOBOXINFO 0x0164

/* Answers. */
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

/* ---- Notifications (the high word of WM_COMMAND's wParam) --------------------------------------------------- */
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

/* The identifier of the edit field inside a combo box, and the owner-draw state of the selection field. */
#define CB_EDIT_ID 1001
#define ODS_COMBOBOXEDIT 0x1000

/* ---- CB_GETCOMBOBOXINFO ------------------------------------------------------------------------------------- */
/* stateButton holds STATE_SYSTEM_ values, declared with the scroll bars in platform/windows/user.h. */
typedef struct tagCOMBOBOXINFO {
    DWORD cbSize;       /* set by the caller to sizeof(COMBOBOXINFO) */
    RECT rcItem;        /* the selection (or edit) field, client coordinates */
    RECT rcButton;      /* the drop button, client coordinates (empty for CBS_SIMPLE) */
    DWORD stateButton;  /* STATE_SYSTEM_PRESSED while pressed, STATE_SYSTEM_INVISIBLE without a button */
    HWND hwndCombo;
    HWND hwndItem;      /* the edit field, or the combo box itself without one */
    HWND hwndList;
} COMBOBOXINFO, *PCOMBOBOXINFO, *LPCOMBOBOXINFO;

#ifdef __cplusplus
extern "C" {
#endif

/* CB_GETCOMBOBOXINFO as a function: FALSE for a window that is no combo box or a wrong cbSize. */
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);

#ifdef __cplusplus
}
#endif
