#pragma once
// Process services of the platform layer: the thread's last error and code-page conversions.
//
// The system code page (CP_ACP) is Windows-1252: "µ", "é" and "ß" survive a round trip between narrow and
// wide text; a wide character that 1252 cannot hold becomes the default character "?". CP_UTF8 converts
// to and from UTF-8, the encoding of file names on Linux.

#include "platform/kernel/win32_types.h"

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_1252 1252u
#define CP_UTF8 65001u

#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DATA 13u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_INVALID_WINDOW_HANDLE 1400u
#define ERROR_INVALID_FLAGS 1004u

#ifdef __cplusplus
extern "C" {
#endif

DWORD GetLastError(void);
void SetLastError(DWORD error);

// Win32 semantics: a count of -1 converts up to and including the terminating zero; an output size of 0
// returns the size needed; too small an output fails with ERROR_INSUFFICIENT_BUFFER and returns 0.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int count, LPWSTR out, int outCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count, LPSTR out, int outCount,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

#ifdef __cplusplus
}  // extern "C"
#endif
