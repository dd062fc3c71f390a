#pragma once
// Modules: the executable, the system's shared libraries, resource bundles loaded from files and the
// built-in rich-text libraries, with their Win32 functions.
//
// LoadLibraryA/ExA load only resource bundles (files the resource compiler wrote); nothing is ever executed
// from a file, whatever the flags. A relative name starts at the application's folder (the executable's),
// never at the working folder; '\' separators are accepted. "Riched20.dll" and "Riched32.dll" load as
// built-in modules that carry only version information (5.30.23), unless a test switches them off.
// Narrow names and paths are in the system code page (Windows-1252) and converted to UTF-8 for the file
// system. Handles are opaque; FreeLibrary on the last reference retires the handle, and every function
// refuses a stale handle with ERROR_INVALID_HANDLE.

#include "platform/kernel/win32_types.h"

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001u
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002u
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020u
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040u

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001u
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004u

#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_BAD_EXE_FORMAT 193u

#ifdef __cplusplus
extern "C" {
#endif

HMODULE LoadLibraryA(LPCSTR fileName);
HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
// Null gives the executable; a name matches a loaded module's file name, with or without its extension.
HMODULE GetModuleHandleA(LPCSTR moduleName);
BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module);
// Copies the module's real path; a path that does not fit is cut to size - 1 characters and terminated,
// and the function returns `size` with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
namespace kxp {
// Whether the rich-text libraries are present (the default). Tests switch them off to take the other path.
void SetRichTextLibrariesPresent(bool present);
bool RichTextLibrariesPresent();
}  // namespace kxp
#endif  // __cplusplus
