#pragma once
// Version information of modules and files, with the Win32 functions.
//
// The file name may name a module of the process (its real path, or the file name of a loaded module), a
// resource bundle file (an absolute path, or one relative to the application's folder), or one of the
// built-in rich-text libraries ("Riched20.dll", "Riched32.dll": version 5.30.23 while they are present).
// GetFileVersionInfoA copies the version block and leaves room after it where VerQueryValueA puts the
// system-code-page copies of texts; the buffer must be at least the size GetFileVersionInfoSizeA gave.

#include "platform/kernel/win32_types.h"

typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO, *PVS_FIXEDFILEINFO, *LPVS_FIXEDFILEINFO;

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VFT_APP 1u
#define VFT_DLL 2u

#ifdef __cplusplus
extern "C" {
#endif

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, DWORD* handle);
BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);
// "\" gives the VS_FIXEDFILEINFO (52 bytes), "\VarFileInfo\Translation" the language and code-page pairs,
// "\StringFileInfo\<language><code page>\<name>" a text (its length in characters with the zero).
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

#ifdef __cplusplus
}  // extern "C"
#endif
