#pragma once
/* The file choosers: GetOpenFileNameA and GetSaveFileNameA with their OPENFILENAMEA record, and
 * CommDlgExtendedError, with their Win32 names and values.
 *
 * Each call runs a modal dialog of the dialog manager, built from the platform's own template: the
 * current folder and, when the folder asked for could not be opened, a line that says which one is shown
 * instead; a list of the folder's subfolders (".." first) and one of its files that match the current
 * type; the name edit; the type selector; OK and Cancel (and a read-only box without OFN_HIDEREADONLY).
 * The file system is only listed and asked about: nothing is opened, created or run.
 *
 * Typing in the name edit and pressing OK (or Enter): an absolute name, or one relative to the folder
 * shown, each element matching an existing one without regard to case and written with "\" or "/"; a
 * folder's name opens that folder; a name with "*" or "?" lists the files that match it; several names
 * in double quotes choose several files with OFN_ALLOWMULTISELECT. Double-clicking a folder opens it, a
 * file chooses it. Names the code page cannot hold are shown but are never returned.
 *
 * The answer: TRUE with the chosen file in lpstrFile ("folder/name"; with OFN_ALLOWMULTISELECT and more
 * than one file, "folder\0name\0name\0\0"), nFileOffset and nFileExtension, the title in lpstrFileTitle,
 * the type in nFilterIndex. FALSE when the user cancelled (CommDlgExtendedError answers 0) or the call
 * failed (it answers the reason; with FNERR_BUFFERTOOSMALL the first two bytes of lpstrFile hold the size
 * the name needs, in bytes, its end included). Names are returned with "/" between elements. */

#include "platform/kernel/win32_types.h"

/* Flags. */
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLEINCLUDENOTIFY 0x00400000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

/* CommDlgExtendedError's answers. */
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

/* The controls of the file dialog, by identifier (tests and hooks find them with GetDlgItem). */
#define chx1 0x0410 /* the read-only box */
#define stc1 0x0440 /* the folder shown */
#define stc4 0x0443 /* the line that says a folder could not be opened */
#define lst1 0x0460 /* the files */
#define lst2 0x0461 /* the folders */
#define cmb1 0x0470 /* the type selector */
#define edt1 0x0480 /* the name */

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagOFNA {
    DWORD lStructSize;          /* sizeof(OPENFILENAMEA) */
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;         /* pairs "description\0patterns\0", ending with a second zero */
    LPSTR lpstrCustomFilter;    /* not used */
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;         /* 1 for the first pair; 0 is taken as 1 */
    LPSTR lpstrFile;            /* in: a proposed name (its folder opens when lpstrInitialDir is null); out: the answer */
    DWORD nMaxFile;             /* the size of lpstrFile, in bytes */
    LPSTR lpstrFileTitle;       /* out: the chosen file's name without its folder; may be null */
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;          /* the caption; null: "Open" or "Save As" */
    DWORD Flags;
    WORD nFileOffset;           /* out: where the (first) name begins in lpstrFile */
    WORD nFileExtension;        /* out: where its extension begins, after the dot */
    LPCSTR lpstrDefExt;         /* added, after a dot, to a typed name without an extension */
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;     /* not used */
    LPCSTR lpTemplateName;      /* not used */
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
} OPENFILENAMEA, *LPOPENFILENAMEA;

typedef OPENFILENAMEA OPENFILENAME;
typedef LPOPENFILENAMEA LPOPENFILENAME;

#ifdef __cplusplus
extern "C" {
#endif

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
/* Why the last call on this thread answered FALSE: 0 when the user cancelled. */
DWORD CommDlgExtendedError(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
inline BOOL GetOpenFileName(LPOPENFILENAMEA ofn) { return GetOpenFileNameA(ofn); }
inline BOOL GetSaveFileName(LPOPENFILENAMEA ofn) { return GetSaveFileNameA(ofn); }
#endif
