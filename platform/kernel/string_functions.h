#pragma once
// The string functions of the Win32 API (lstrlen, lstrcpy, lstrcat, lstrcmp, lstrcmpi, wsprintf) in their
// narrow (A) and UTF-16 (W) forms. lstrcmpi compares without case in the ASCII range only. wsprintf writes
// at most 1024 characters including the terminator, as Win32 does; the W form's %s and %c take UTF-16
// text, %hs and %hc narrow text.

#include "platform/kernel/win32_types.h"

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

int lstrlenA(LPCSTR text);
int lstrlenW(LPCWSTR text);
LPSTR lstrcpyA(LPSTR to, LPCSTR from);
LPWSTR lstrcpyW(LPWSTR to, LPCWSTR from);
LPSTR lstrcatA(LPSTR to, LPCSTR from);
LPWSTR lstrcatW(LPWSTR to, LPCWSTR from);
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);

#ifdef __cplusplus
}  // extern "C"
#endif

#if defined(UNICODE) && !defined(__cplusplus)
#define lstrlen lstrlenW
#define lstrcpy lstrcpyW
#define lstrcat lstrcatW
#define lstrcmp lstrcmpW
#define lstrcmpi lstrcmpiW
#define wsprintf wsprintfW
#define wvsprintf wvsprintfW
#else
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcat lstrcatA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA
#endif
