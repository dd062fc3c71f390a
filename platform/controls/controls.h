#pragma once
// The platform's built-in controls and the message box, with their Win32 names and values: the BUTTON
// class (push buttons, check boxes, radio buttons, group boxes, owner-drawn buttons), the STATIC class
// (text, icons, frames, etched lines), the dialog-item helpers, the dialog manager (templates, DefDlgProc,
// modeless and modal dialogs) and the modal MessageBox family.
//
// Both classes are system classes: CreateWindowEx finds "Button" and "Static" (any case) for every
// instance without registration. The controls notify their parent: WM_COMMAND with BN_CLICKED, and they
// ask it for their colours (WM_CTLCOLORBTN for push and owner-drawn buttons, WM_CTLCOLORSTATIC for check
// boxes, radio buttons, group boxes and statics) and, owner-drawn, for their drawing (WM_DRAWITEM).
//
// The message box is a "#32770" popup whose buttons are BUTTON controls with their answer as control
// identifier (IDOK, IDCANCEL, ... and IDHELP) and whose text is a STATIC with identifier 0xFFFF, its icon
// one with identifier 0x0014; a test finds an open box with FindWindow("#32770", caption) and presses
// exactly one button through GetDlgItem.

#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/menus/menus.h"
#include "platform/windows/user_types.h"

// ---- BUTTON ---------------------------------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_CHECKBOX 0x00000002u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_RADIOBUTTON 0x00000004u
#define BS_3STATE 0x00000005u
#define BS_AUTO3STATE 0x00000006u
#define BS_GROUPBOX 0x00000007u
#define BS_USERBUTTON 0x00000008u  // drawn as a push button
#define BS_AUTORADIOBUTTON 0x00000009u
#define BS_PUSHBOX 0x0000000Au  // drawn as a push button
#define BS_OWNERDRAW 0x0000000Bu
#define BS_TYPEMASK 0x0000000Fu
#define BS_LEFTTEXT 0x00000020u  // check box or radio button with its box on the right
#define BS_RIGHTBUTTON BS_LEFTTEXT
#define BS_TEXT 0x00000000u
#define BS_LEFT 0x00000100u
#define BS_RIGHT 0x00000200u
#define BS_CENTER 0x00000300u
#define BS_TOP 0x00000400u
#define BS_BOTTOM 0x00000800u
#define BS_VCENTER 0x00000C00u
#define BS_PUSHLIKE 0x00001000u  // a check box or radio button that looks like a push button
#define BS_MULTILINE 0x00002000u
#define BS_NOTIFY 0x00004000u  // BN_SETFOCUS, BN_KILLFOCUS and BN_DOUBLECLICKED too
#define BS_FLAT 0x00008000u

#define BM_GETCHECK 0x00F0u
#define BM_SETCHECK 0x00F1u
#define BM_GETSTATE 0x00F2u
#define BM_SETSTATE 0x00F3u
#define BM_SETSTYLE 0x00F4u
#define BM_CLICK 0x00F5u

#define BST_UNCHECKED 0x0000u
#define BST_CHECKED 0x0001u
#define BST_INDETERMINATE 0x0002u
#define BST_PUSHED 0x0004u
#define BST_FOCUS 0x0008u

// Notifications (the high word of WM_COMMAND's wParam).
#define BN_CLICKED ((WORD)0)
#define BN_DOUBLECLICKED ((WORD)5)
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS ((WORD)6)
#define BN_KILLFOCUS ((WORD)7)

// ---- STATIC ---------------------------------------------------------------------------------------------------
#define SS_LEFT 0x00000000u
#define SS_CENTER 0x00000001u
#define SS_RIGHT 0x00000002u
#define SS_ICON 0x00000003u
#define SS_BLACKRECT 0x00000004u
#define SS_GRAYRECT 0x00000005u
#define SS_WHITERECT 0x00000006u
#define SS_BLACKFRAME 0x00000007u
#define SS_GRAYFRAME 0x00000008u
#define SS_WHITEFRAME 0x00000009u
#define SS_SIMPLE 0x0000000Bu
#define SS_LEFTNOWORDWRAP 0x0000000Cu
#define SS_OWNERDRAW 0x0000000Du
#define SS_ETCHEDHORZ 0x00000010u
#define SS_ETCHEDVERT 0x00000011u
#define SS_ETCHEDFRAME 0x00000012u
#define SS_TYPEMASK 0x0000001Fu
#define SS_NOPREFIX 0x00000080u
#define SS_NOTIFY 0x00000100u  // hit-tested and clickable: STN_CLICKED to the parent
#define SS_CENTERIMAGE 0x00000200u  // text: one line, centred vertically
#define SS_ENDELLIPSIS 0x00004000u
#define SS_PATHELLIPSIS 0x00008000u
#define SS_WORDELLIPSIS 0x0000C000u
#define SS_ELLIPSISMASK 0x0000C000u

#define STM_SETICON 0x0170u
#define STM_GETICON 0x0171u
#define STN_CLICKED ((WORD)0)
#define STN_DBLCLK ((WORD)1)

// ---- SCROLLBAR ------------------------------------------------------------------------------------------------
// A system class too ("ScrollBar", atom 0x84). Its values are set and read with the SBM_ messages or the
// scroll bar calls with SB_CTL (user.h); it tells its parent WM_HSCROLL or WM_VSCROLL with lParam = the
// control, and asks it for the track's brush with WM_CTLCOLORSCROLLBAR. The alignment styles give it the
// system's thickness at one edge of the rectangle it is created with. A size box sizes its top-level
// window.
#define SBS_HORZ 0x0000u
#define SBS_VERT 0x0001u
#define SBS_TOPALIGN 0x0002u
#define SBS_LEFTALIGN 0x0002u
#define SBS_BOTTOMALIGN 0x0004u
#define SBS_RIGHTALIGN 0x0004u
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002u
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004u
#define SBS_SIZEBOX 0x0008u
#define SBS_SIZEGRIP 0x0010u

// Owner-drawn control types (DRAWITEMSTRUCT.CtlType); ODT_MENU is declared with the menus.
#define ODT_LISTBOX 2u
#define ODT_COMBOBOX 3u
#define ODT_BUTTON 4u
#define ODT_STATIC 5u

// ---- WM_GETDLGCODE answers ------------------------------------------------------------------------------------
#define DLGC_WANTARROWS ((LRESULT)0x0001)
#define DLGC_WANTTAB ((LRESULT)0x0002)
#define DLGC_WANTALLKEYS ((LRESULT)0x0004)
#define DLGC_WANTMESSAGE ((LRESULT)0x0004)
#define DLGC_HASSETSEL ((LRESULT)0x0008)
#define DLGC_DEFPUSHBUTTON ((LRESULT)0x0010)
#define DLGC_UNDEFPUSHBUTTON ((LRESULT)0x0020)
#define DLGC_RADIOBUTTON ((LRESULT)0x0040)
#define DLGC_WANTCHARS ((LRESULT)0x0080)
#define DLGC_STATIC ((LRESULT)0x0100)
#define DLGC_BUTTON ((LRESULT)0x2000)

// ---- Dialog items ---------------------------------------------------------------------------------------------
// Control identifiers with a meaning of their own: a message box's buttons carry their answer.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#define IDC_STATIC (-1)
#define DLGWINDOWEXTRA (DWLP_USER + ((int)(sizeof(void*))))

#ifdef __cplusplus
extern "C" {
#endif

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks every other button from `first` to `last` (identifiers).
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- Dialog keyboard navigation -------------------------------------------------------------------------------
// The keyboard rules of dialogs for any parent window (a plain frame as well as a dialog): Tab and
// Shift+Tab over the WS_TABSTOP controls, arrows inside a WS_GROUP group (checking automatic radio
// buttons), Enter for the default button (the focused push button in a window that is no dialog) or
// IDOK, Escape for IDCANCEL, mnemonics with and without Alt.
// Each control's WM_GETDLGCODE answer (asked with the message) decides which keys it keeps; Alt with a
// letter is always tried as a mnemonic first, and one that names nothing asks the top-level window for
// its menu (SC_KEYMENU). Enter asks the window for DM_GETDEFID, so WM_USER + 0 is reserved. Controls
// inside WS_EX_CONTROLPARENT children (and DS_CONTROL dialogs) take part as if they were the parent's own.
// A message for the window or its descendants is handled and answered TRUE, translating and dispatching
// whatever it does not consume; a message for any other window answers FALSE and is left to the caller.
// The WH_MSGFILTER hooks see every message first with MSGF_DIALOGBOX; a hook that answers TRUE ends it.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
// The next (or previous) visible enabled WS_TABSTOP control after `control` in tab order, wrapping round
// and descending into control parents; from the start (or the end) when `control` is null. Answers
// `control` when there is no other, null when the dialog has none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible enabled control of `control`'s group, which runs from a WS_GROUP control
// to the next one and wraps round inside itself. Answers `control` when it is alone, null when `control`
// is not in the dialog.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The item's text as a decimal number: blanks around it, a sign ("-" only when `isSigned`); anything
// else, an empty text or a value out of range (INT or UINT) answers 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);

// ---- Dialogs ------------------------------------------------------------------------------------------------
// Dialog styles.
#define DS_ABSALIGN 0x0001u
#define DS_SYSMODAL 0x0002u
#define DS_LOCALEDIT 0x0020u
#define DS_SETFONT 0x0040u
#define DS_MODALFRAME 0x0080u
#define DS_NOIDLEMSG 0x0100u
#define DS_SETFOREGROUND 0x0200u
#define DS_3DLOOK 0x0004u
#define DS_FIXEDSYS 0x0008u
#define DS_NOFAILCREATE 0x0010u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u
#define DS_CENTERMOUSE 0x1000u
#define DS_CONTEXTHELP 0x2000u
#define DS_SHELLFONT ((DWORD)(DS_SETFONT | DS_FIXEDSYS))

// Dialog messages and the answer of DM_GETDEFID.
#define DM_GETDEFID ((UINT)(WM_USER + 0))
#define DM_SETDEFID ((UINT)(WM_USER + 1))
#define DM_REPOSITION ((UINT)(WM_USER + 2))
#define DC_HASDEFID ((WORD)0x534B)

// Dialog templates in memory, as resources store them: WORD-aligned, each header followed by
// variable-length fields (menu, class, title, font for the dialog; class, title, creation data for an
// item). The extended forms are the layout of DIALOGEX resources (dlgVer 1, signature 0xFFFF).
#pragma pack(push, 2)
typedef struct tagDLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATE, *PDLGTEMPLATE, *LPDLGTEMPLATE;
typedef struct tagDLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
} DLGITEMTEMPLATE, *PDLGITEMTEMPLATE, *LPDLGITEMTEMPLATE;
typedef struct tagDLGTEMPLATEEX {
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
} DLGTEMPLATEEX, *PDLGTEMPLATEEX, *LPDLGTEMPLATEEX;
typedef struct tagDLGITEMTEMPLATEEX {
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
} DLGITEMTEMPLATEEX, *PDLGITEMTEMPLATEEX, *LPDLGITEMTEMPLATEEX;
#pragma pack(pop)
typedef DLGTEMPLATE* LPDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATEA;

// The horizontal (low word) and vertical (high word) base units of the system font: a dialog unit is a
// quarter of the first horizontally and an eighth of the second vertically.
LONG GetDialogBaseUnits(void);
// Converts a rectangle from dialog units to pixels with the base units of the dialog's font (WM_GETFONT),
// or of the system font when it has none.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// ---- The dialog manager ---------------------------------------------------------------------------------------
// Dialogs from DIALOG and DIALOGEX templates, in a module's resources (RT_DIALOG) or in memory. A dialog
// is a window of the class "#32770" (or of the template's class, which needs DLGWINDOWEXTRA window bytes
// and a procedure that ends in DefDlgProcA), with the template's font (DS_SETFONT), its controls in
// template order, and a dialog procedure that sees its messages first: it answers TRUE for a message it
// handled, putting the message's result in DWLP_MSGRESULT (WM_INITDIALOG and the WM_CTLCOLOR family
// answer directly), and FALSE to leave it to the dialog's default processing.
//
// Creation: WM_SETFONT to the dialog, the controls (each followed by WM_SETFONT), then WM_INITDIALOG with
// the first tab stop and the caller's parameter; answering TRUE gives that control the focus. A template
// that cannot be read (cut short, counts that run past it, a class number of no predefined class), a class
// that does not exist or a control that fails its creation fail the whole dialog: null (or -1 for the
// modal functions) with the reason in GetLastError, and no window left behind. DS_NOFAILCREATE skips the
// controls that fail instead.
//
// Modal dialogs disable their owner's top-level window and run a loop of their own (IsDialogMessageA for
// the keys, WM_ENTERIDLE with MSGF_DIALOGBOX to the owner while the queue is empty) until EndDialog, whose
// code they answer. A WM_QUIT ends the loop with 0 and is posted again; a dialog destroyed from outside
// answers 0 too. The owner is enabled again on every way out, an exception leaving a handler included.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param);
// Ends a modal dialog with `result` (its loop returns it) and hides it; a modeless dialog is only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The procedure of the dialog class: the dialog procedure first, then the dialog's default processing
// (focus saved and restored with activation, WM_NEXTDLGCTL, DM_GETDEFID/DM_SETDEFID, DM_REPOSITION,
// WM_GETFONT, WM_CLOSE as an IDCANCEL command, the background of WM_CTLCOLORDLG), then DefWindowProcA.
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);


// ---- Message boxes --------------------------------------------------------------------------------------------
// MB_OK and the four icons are declared with MessageBeep (user_types.h).
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_USERICON 0x00000080u
#define MB_ICONMASK 0x000000F0u
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_MODEMASK 0x00003000u
#define MB_HELP 0x00004000u
#define MB_NOFOCUS 0x00008000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_TOPMOST 0x00040000u
#define MB_RIGHT 0x00080000u
#define MB_RTLREADING 0x00100000u

// The style is invalid (an unknown button set).
#define ERROR_INVALID_MSGBOX_STYLE 1438u

typedef void (*MSGBOXCALLBACK)(LPHELPINFO);

typedef struct tagMSGBOXPARAMSA {
    UINT cbSize;
    HWND hwndOwner;
    HINSTANCE hInstance;       // the module of lpszIcon
    LPCSTR lpszText;
    LPCSTR lpszCaption;
    DWORD dwStyle;
    LPCSTR lpszIcon;           // with MB_USERICON: an icon resource of hInstance
    DWORD_PTR dwContextHelpId;
    MSGBOXCALLBACK lpfnMsgBoxCallback;  // called for help instead of WM_HELP to the owner
    DWORD dwLanguageId;
} MSGBOXPARAMSA, *PMSGBOXPARAMSA, *LPMSGBOXPARAMSA;
typedef MSGBOXPARAMSA MSGBOXPARAMS;

// Shows a modal message box and returns the identifier of the button chosen (IDOK ...), or 0 when the box
// could not be made (GetLastError tells why) or ended without an answer. A WM_QUIT read inside the box
// ends it with the answer Escape would give (IDCANCEL, IDOK for a lone OK, else 0) and is posted again
// for the caller's loop. A null caption shows "Error".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId);
int MessageBoxIndirectA(const MSGBOXPARAMSA* params);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
inline BOOL SetDlgItemText(HWND d, int i, LPCSTR t) { return SetDlgItemTextA(d, i, t); }
inline UINT GetDlgItemText(HWND d, int i, LPSTR b, int s) { return GetDlgItemTextA(d, i, b, s); }
inline LRESULT SendDlgItemMessage(HWND d, int i, UINT m, WPARAM w, LPARAM l) { return SendDlgItemMessageA(d, i, m, w, l); }
inline BOOL IsDialogMessage(HWND d, LPMSG m) { return IsDialogMessageA(d, m); }
inline HWND CreateDialogParam(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p, LPARAM l) { return CreateDialogParamA(i, t, o, p, l); }
inline HWND CreateDialogA(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p) { return CreateDialogParamA(i, t, o, p, 0); }
inline HWND CreateDialog(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p) { return CreateDialogParamA(i, t, o, p, 0); }
inline HWND CreateDialogIndirectParam(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p, LPARAM l) {
    return CreateDialogIndirectParamA(i, t, o, p, l);
}
inline HWND CreateDialogIndirectA(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p) {
    return CreateDialogIndirectParamA(i, t, o, p, 0);
}
inline HWND CreateDialogIndirect(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p) {
    return CreateDialogIndirectParamA(i, t, o, p, 0);
}
inline INT_PTR DialogBoxParam(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p, LPARAM l) { return DialogBoxParamA(i, t, o, p, l); }
inline INT_PTR DialogBoxA(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p) { return DialogBoxParamA(i, t, o, p, 0); }
inline INT_PTR DialogBox(HINSTANCE i, LPCSTR t, HWND o, DLGPROC p) { return DialogBoxParamA(i, t, o, p, 0); }
inline INT_PTR DialogBoxIndirectParam(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p, LPARAM l) {
    return DialogBoxIndirectParamA(i, t, o, p, l);
}
inline INT_PTR DialogBoxIndirectA(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p) {
    return DialogBoxIndirectParamA(i, t, o, p, 0);
}
inline INT_PTR DialogBoxIndirect(HINSTANCE i, LPCDLGTEMPLATEA t, HWND o, DLGPROC p) {
    return DialogBoxIndirectParamA(i, t, o, p, 0);
}
inline LRESULT DefDlgProc(HWND d, UINT m, WPARAM w, LPARAM l) { return DefDlgProcA(d, m, w, l); }
inline int MessageBox(HWND o, LPCSTR t, LPCSTR c, UINT type) { return MessageBoxA(o, t, c, type); }
inline int MessageBoxEx(HWND o, LPCSTR t, LPCSTR c, UINT type, WORD l) { return MessageBoxExA(o, t, c, type, l); }
inline int MessageBoxIndirect(const MSGBOXPARAMSA* p) { return MessageBoxIndirectA(p); }
#else
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
#define IsDialogMessage IsDialogMessageA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogA(i, t, o, p) CreateDialogParamA(i, t, o, p, 0)
#define CreateDialog(i, t, o, p) CreateDialogParamA(i, t, o, p, 0)
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogIndirectA(i, t, o, p) CreateDialogIndirectParamA(i, t, o, p, 0)
#define CreateDialogIndirect(i, t, o, p) CreateDialogIndirectParamA(i, t, o, p, 0)
#define DialogBoxParam DialogBoxParamA
#define DialogBoxA(i, t, o, p) DialogBoxParamA(i, t, o, p, 0)
#define DialogBox(i, t, o, p) DialogBoxParamA(i, t, o, p, 0)
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxIndirectA(i, t, o, p) DialogBoxIndirectParamA(i, t, o, p, 0)
#define DialogBoxIndirect(i, t, o, p) DialogBoxIndirectParamA(i, t, o, p, 0)
#define DefDlgProc DefDlgProcA
#ifdef UNICODE
#define MessageBox MessageBoxW
#else
#define MessageBox MessageBoxA
#endif
#define MessageBoxEx MessageBoxExA
#define MessageBoxIndirect MessageBoxIndirectA
#endif  // __cplusplus
