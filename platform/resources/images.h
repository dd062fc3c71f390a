#pragma once
// Images from resources, with their Win32 functions: LoadImage, LoadBitmap, LoadIcon, CreateIconFromResource
// and LookupIconIdFromDirectory. Bitmaps come from RT_BITMAP (packed DIBs, uncompressed or bit-field); icons
// and cursors from RT_GROUP_ICON / RT_GROUP_CURSOR and their images (DIB or PNG).
//
// LR_LOADMAP3DCOLORS maps 0x808080, 0xC0C0C0 and 0xDFDFDF to the 3-D shadow, face and light colours, and
// LR_LOADTRANSPARENT the colour of the first pixel (the first in memory, as on Win32) to the window colour:
// in the colour table of a bitmap of 8 bits or fewer, in the pixels of deeper ones. LR_CREATEDIBSECTION
// gives a DIB section of the resource's format, otherwise a bitmap of the display's format. Icons are
// picked from their group by size: the size asked, or 32 x 32 when it is 0 (the system icon size);
// an image is used at its own size. LR_SHARED returns the same handle for the same resource and size.
// LoadIconA with no module gives the system icons (IDI_...), drawn by the platform.

#include "platform/kernel/win32_types.h"

#define IMAGE_BITMAP 0u
#define IMAGE_ICON 1u
#define IMAGE_CURSOR 2u

#define LR_DEFAULTCOLOR 0x0000u
#define LR_MONOCHROME 0x0001u
#define LR_LOADFROMFILE 0x0010u
#define LR_LOADTRANSPARENT 0x0020u
#define LR_DEFAULTSIZE 0x0040u
#define LR_VGACOLOR 0x0080u
#define LR_LOADMAP3DCOLORS 0x1000u
#define LR_CREATEDIBSECTION 0x2000u
#define LR_SHARED 0x8000u

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

#ifdef __cplusplus
extern "C" {
#endif

// LR_LOADFROMFILE, LR_MONOCHROME and LR_VGACOLOR are not supported: the call fails with
// ERROR_INVALID_FLAGS rather than return something else than asked.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// `data` is an RT_ICON or RT_CURSOR resource (a cursor's starts with its hot spot); `version` 0x00030000.
HICON CreateIconFromResource(BYTE* data, DWORD size, BOOL icon, DWORD version);
HICON CreateIconFromResourceEx(BYTE* data, DWORD size, BOOL icon, DWORD version, int width, int height, UINT flags);
// The id of the entry of an RT_GROUP_ICON / RT_GROUP_CURSOR directory that fits the size best; 0 on failure.
int LookupIconIdFromDirectory(BYTE* directory, BOOL icon);
int LookupIconIdFromDirectoryEx(BYTE* directory, BOOL icon, int width, int height, UINT flags);

#ifdef __cplusplus
}  // extern "C"
#endif
