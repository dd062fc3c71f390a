#pragma once
// System information with Win32 names: the system version (the NT family, 6.1), languages and locale
// data (English (United States) unless a test sets another), the code page, the error mode, system
// error messages and local memory for FormatMessage's allocated buffers.

#include "platform/kernel/win32_types.h"

#include <stdarg.h>
#include <stddef.h>

typedef WORD LANGID;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef HANDLE HLOCAL;
typedef size_t SIZE_T;

typedef struct tagOSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;
typedef struct tagOSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
} OSVERSIONINFOEXA, *POSVERSIONINFOEXA, *LPOSVERSIONINFOEXA;
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

#define VER_PLATFORM_WIN32s 0u
#define VER_PLATFORM_WIN32_WINDOWS 1u
#define VER_PLATFORM_WIN32_NT 2u

#ifdef __cplusplus
extern "C" {
#endif

BOOL GetVersionExA(LPOSVERSIONINFOA info);
DWORD GetVersion(void);

#define LOCALE_NEUTRAL 0x0000u
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_ILANGUAGE 0x0001u
#define LOCALE_SLANGUAGE 0x0002u
#define LOCALE_SABBREVLANGNAME 0x0003u
#define LOCALE_SNATIVELANGNAME 0x0004u
#define LOCALE_ICOUNTRY 0x0005u
#define LOCALE_SCOUNTRY 0x0006u
#define LOCALE_IDEFAULTCODEPAGE 0x000Bu
#define LOCALE_SLIST 0x000Cu
#define LOCALE_IMEASURE 0x000Du
#define LOCALE_SDECIMAL 0x000Eu
#define LOCALE_STHOUSAND 0x000Fu
#define LOCALE_SGROUPING 0x0010u
#define LOCALE_IDIGITS 0x0011u
#define LOCALE_ILZERO 0x0012u
#define LOCALE_SCURRENCY 0x0014u
#define LOCALE_SDATE 0x001Du
#define LOCALE_STIME 0x001Eu
#define LOCALE_SSHORTDATE 0x001Fu
#define LOCALE_SLONGDATE 0x0020u
#define LOCALE_IDATE 0x0021u
#define LOCALE_ILDATE 0x0022u
#define LOCALE_ITIME 0x0023u
#define LOCALE_S1159 0x0028u
#define LOCALE_S2359 0x0029u
#define LOCALE_SDAYNAME1 0x002Au  // Monday; 2..7 follow
#define LOCALE_SABBREVDAYNAME1 0x0031u
#define LOCALE_SMONTHNAME1 0x0038u  // January; 2..12 follow
#define LOCALE_SABBREVMONTHNAME1 0x0044u
#define LOCALE_SPOSITIVESIGN 0x0050u
#define LOCALE_SNEGATIVESIGN 0x0051u
#define LOCALE_SENGLANGUAGE 0x1001u
#define LOCALE_SENGCOUNTRY 0x1002u
#define LOCALE_STIMEFORMAT 0x1003u
#define LOCALE_IDEFAULTANSICODEPAGE 0x1004u

LANGID GetSystemDefaultLangID(void);
LANGID GetUserDefaultLangID(void);
LCID GetSystemDefaultLCID(void);
LCID GetUserDefaultLCID(void);
LCID GetThreadLocale(void);
UINT GetACP(void);
UINT GetOEMCP(void);
// Locale data of English (United States and United Kingdom), German and French; text in the system code
// page. Size 0 returns the size needed (with the terminating zero); too small a buffer fails with
// ERROR_INSUFFICIENT_BUFFER. An unknown locale or item fails with ERROR_INVALID_PARAMETER / _FLAGS.
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);

#define SEM_FAILCRITICALERRORS 0x0001u
#define SEM_NOGPFAULTERRORBOX 0x0002u
#define SEM_NOALIGNMENTFAULTEXCEPT 0x0004u
#define SEM_NOOPENFILEERRORBOX 0x8000u
// Recorded and returned, with no other effect: no system box is ever shown.
UINT SetErrorMode(UINT mode);
UINT GetErrorMode(void);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu
#define ERROR_MR_MID_NOT_FOUND 317u

// FROM_SYSTEM knows the error codes the platform reports; FROM_STRING formats the caller's text. Inserts
// (%1 .. %99, with an optional !printf-type! of s, c, d, i, u, x, X, optionally with l or h) take values
// from an ARGUMENT_ARRAY of DWORD_PTRs (passed, as on Win32, cast to va_list*); without one they need IGNORE_INSERTS, else the call fails with
// ERROR_INVALID_PARAMETER (a variable argument list is not read). %n is a line break, %0 ends the text
// without one, %% %. %! and %t are a percent, point, exclamation mark and tab. With ALLOCATE_BUFFER,
// `buffer` is really an LPSTR* that receives a LocalAlloc block the caller frees with LocalFree.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     va_list* arguments);

#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR ((UINT)(LMEM_FIXED | LMEM_ZEROINIT))
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalFree(HLOCAL memory);  // null on success

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
namespace kxp {
// The language that the default-language functions report (English (United States), 0x0409, at start).
void SetDefaultLanguage(LANGID language);
}  // namespace kxp
#endif  // __cplusplus
