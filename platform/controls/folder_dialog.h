#pragma once
/* The folder chooser: SHBrowseForFolderA with its BROWSEINFOA record, the item identifier list it answers,
 * SHGetPathFromIDListA/SHGetPathFromIDListEx to read the folder from it, and ILFree/CoTaskMemFree to
 * free it, with their Win32 names and values.
 *
 * SHBrowseForFolderA runs a modal dialog of the dialog manager, built from the platform's own template:
 * the text of lpszTitle, the folder shown, the line that says when a folder could not be opened, a list of
 * its subfolders (".." first), a name edit with BIF_EDITBOX, OK and Cancel. Double-clicking a folder opens
 * it; OK answers the folder selected in the list, or the one shown. The callback lpfn is told
 * BFFM_INITIALIZED (it may answer with BFFM_SETSELECTIONA to open a folder, BFFM_ENABLEOK,
 * BFFM_SETSTATUSTEXTA) and BFFM_SELCHANGED with an identifier list valid during the call.
 *
 * An identifier list of this platform holds one item, the folder's name, and the empty item that ends
 * every list; it is allocated with CoTaskMemAlloc and freed with ILFree or CoTaskMemFree. */

#include "platform/kernel/win32_types.h"

#include <stddef.h>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

/* BROWSEINFOA.ulFlags. */
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

/* Messages to and from the callback. */
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (0x0400 + 100) /* WM_USER + 100 */
#define BFFM_ENABLEOK (0x0400 + 101)
#define BFFM_SETSELECTIONA (0x0400 + 102)

/* SHGetPathFromIDListEx's flags. */
#define GPFIDL_DEFAULT 0x0000

/* The controls of the folder dialog, by identifier. */
#define IDC_BROWSE_TITLE 0x3742 /* lpszTitle */
#define IDC_BROWSE_STATUS 0x3743 /* the status text and the line that says a folder could not be opened */
#define IDC_BROWSE_FOLDER 0x3744 /* the folder shown */
#define IDC_BROWSE_LIST 0x3741 /* the folders */
#define IDC_BROWSE_EDIT 0x3745 /* the name, with BIF_EDITBOX */

typedef struct tagSHITEMID {
    USHORT cb;      /* the size of the item, this field included; 0 ends the list */
    BYTE abID[1];
} SHITEMID;

typedef struct tagITEMIDLIST {
    SHITEMID mkid;
} ITEMIDLIST;

typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

typedef int (*BFFCALLBACK)(HWND dialog, UINT msg, LPARAM lParam, LPARAM data);

typedef struct tagBROWSEINFOA {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;  /* not used: every folder can be reached */
    LPSTR pszDisplayName;        /* out: the chosen folder's name, at most MAX_PATH bytes; may be null */
    LPCSTR lpszTitle;            /* the text above the list */
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;               /* the callback's data */
    int iImage;                  /* out: -1, no image */
} BROWSEINFOA, *LPBROWSEINFOA;

typedef BROWSEINFOA BROWSEINFO;

#ifdef __cplusplus
extern "C" {
#endif

/* The chosen folder as a new identifier list, or null when the user cancelled or the dialog failed. */
PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA info);
/* Writes the folder of `list` into `path`, of MAX_PATH bytes. FALSE (and an empty text) when the list
 * names no folder or the name needs more room: SHGetPathFromIDListEx takes a size. */
BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, LPSTR path);
BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE list, LPSTR path, DWORD size, int flags);
void ILFree(PIDLIST_ABSOLUTE list);
void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(void* block);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
inline PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOA info) { return SHBrowseForFolderA(info); }
inline BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPSTR path) { return SHGetPathFromIDListA(list, path); }
#endif
