#pragma once
// The LISTBOX control's styles, messages, answers and notifications, and the attributes of LB_DIR, with
// their Win32 names and values. The class "ListBox" is a system class (atom 0x83 for dialog templates,
// platform/controls/list_box_control.cpp); docs/platform-listbox.md describes it. The owner-draw records
// (MEASUREITEMSTRUCT, DRAWITEMSTRUCT, COMPAREITEMSTRUCT, DELETEITEMSTRUCT) are declared with the menus.

#include "platform/windows/user_types.h"

// ---- Styles ---------------------------------------------------------------------------------------------------
#define LBS_NOTIFY 0x0001u  // LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCANCEL to the parent
#define LBS_SORT 0x0002u
#define LBS_NOREDRAW 0x0004u
#define LBS_MULTIPLESEL 0x0008u
#define LBS_OWNERDRAWFIXED 0x0010u
#define LBS_OWNERDRAWVARIABLE 0x0020u
#define LBS_HASSTRINGS 0x0040u  // owner-drawn items that keep strings as well
#define LBS_USETABSTOPS 0x0080u
#define LBS_NOINTEGRALHEIGHT 0x0100u
#define LBS_MULTICOLUMN 0x0200u
#define LBS_WANTKEYBOARDINPUT 0x0400u  // WM_VKEYTOITEM and WM_CHARTOITEM to the parent
#define LBS_EXTENDEDSEL 0x0800u
#define LBS_DISABLENOSCROLL 0x1000u
#define LBS_NODATA 0x2000u
#define LBS_NOSEL 0x4000u
#define LBS_COMBOBOX 0x8000u
#define LBS_STANDARD ((DWORD)(LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER))

// ---- Messages -------------------------------------------------------------------------------------------------
#define LB_ADDSTRING 0x0180u
#define LB_INSERTSTRING 0x0181u
#define LB_DELETESTRING 0x0182u
#define LB_SELITEMRANGEEX 0x0183u
#define LB_RESETCONTENT 0x0184u
#define LB_SETSEL 0x0185u
#define LB_SETCURSEL 0x0186u
#define LB_GETSEL 0x0187u
#define LB_GETCURSEL 0x0188u
#define LB_GETTEXT 0x0189u
#define LB_GETTEXTLEN 0x018Au
#define LB_GETCOUNT 0x018Bu
#define LB_SELECTSTRING 0x018Cu
#define LB_DIR 0x018Du
#define LB_GETTOPINDEX 0x018Eu
#define LB_FINDSTRING 0x018Fu
#define LB_GETSELCOUNT 0x0190u
#define LB_GETSELITEMS 0x0191u
#define LB_SETTABSTOPS 0x0192u
#define LB_GETHORIZONTALEXTENT 0x0193u
#define LB_SETHORIZONTALEXTENT 0x0194u
#define LB_SETCOLUMNWIDTH 0x0195u
#define LB_ADDFILE 0x0196u
#define LB_SETTOPINDEX 0x0197u
#define LB_GETITEMRECT 0x0198u
#define LB_GETITEMDATA 0x0199u
#define LB_SETITEMDATA 0x019Au
#define LB_SELITEMRANGE 0x019Bu
#define LB_SETANCHORINDEX 0x019Cu
#define LB_GETANCHORINDEX 0x019Du
#define LB_SETCARETINDEX 0x019Eu
#define LB_GETCARETINDEX 0x019Fu
#define LB_SETITEMHEIGHT 0x01A0u
#define LB_GETITEMHEIGHT 0x01A1u
#define LB_FINDSTRINGEXACT 0x01A2u
#define LB_SETLOCALE 0x01A5u
#define LB_GETLOCALE 0x01A6u
#define LB_SETCOUNT 0x01A7u
#define LB_INITSTORAGE 0x01A8u
#define LB_ITEMFROMPOINT 0x01A9u

// Answers.
#define LB_OKAY ((LRESULT)0)
#define LB_ERR ((LRESULT)-1)
#define LB_ERRSPACE ((LRESULT)-2)

// ---- Notifications (the high word of WM_COMMAND's wParam) -----------------------------------------------------
#define LBN_ERRSPACE ((WORD)(-2))
#define LBN_SELCHANGE ((WORD)1)
#define LBN_DBLCLK ((WORD)2)
#define LBN_SELCANCEL ((WORD)3)
#define LBN_SETFOCUS ((WORD)4)
#define LBN_KILLFOCUS ((WORD)5)

// ---- LB_DIR attributes (wParam) -------------------------------------------------------------------------------
#define DDL_READWRITE 0x0000u  // files without further attributes (always, unless DDL_EXCLUSIVE)
#define DDL_READONLY 0x0001u
#define DDL_HIDDEN 0x0002u  // names that begin with a dot
#define DDL_SYSTEM 0x0004u
#define DDL_DIRECTORY 0x0010u  // sub-folders, as "[name]"
#define DDL_ARCHIVE 0x0020u
#define DDL_POSTMSGS 0x2000u
#define DDL_DRIVES 0x4000u
#define DDL_EXCLUSIVE 0x8000u  // only the attributes asked for
