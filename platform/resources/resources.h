#pragma once
// Resources of modules, with their Win32 functions: FindResource(Ex), LoadResource, LockResource,
// SizeofResource, EnumResourceNames and LoadString.
//
// Names and types are numbers (MAKEINTRESOURCE, the RT_ values) or strings; a string "#123" means the
// number 123, other strings compare without regard to case. FindResourceA picks the language in this
// order: neutral, the user's default language, another variant of its primary language, English (United
// States), then the first one present. FindResourceExA takes the language asked, then its primary language
// with the neutral sub-language, then another variant of its primary language, then neutral; otherwise it
// fails with ERROR_RESOURCE_LANG_NOT_FOUND. Strings come in blocks of 16 per language, as on Win32: a
// block present in the chosen language hides the same block in other languages.
//
// The data of MENU/MENUEX, DIALOG/DIALOGEX, ACCELERATORS, ICON/CURSOR and VERSIONINFO resources is in the
// Windows layouts that tools/rc documents; RT_BITMAP is a packed DIB. LockResource gives read-only data
// that stays valid until the module is freed.

#include "platform/kernel/win32_types.h"

struct HRSRC__;
typedef struct HRSRC__* HRSRC;
typedef WORD LANGID;
typedef DWORD LCID;

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_HTML MAKEINTRESOURCEA(23)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

#define LANG_NEUTRAL ((WORD)0x00)
#define LANG_GERMAN ((WORD)0x07)
#define LANG_ENGLISH ((WORD)0x09)
#define LANG_FRENCH ((WORD)0x0C)
#define LANG_JAPANESE ((WORD)0x11)
#define SUBLANG_NEUTRAL ((WORD)0x00)
#define SUBLANG_DEFAULT ((WORD)0x01)
#define SUBLANG_SYS_DEFAULT ((WORD)0x02)
#define SUBLANG_ENGLISH_US ((WORD)0x01)

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812u
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815u

#ifdef __cplusplus
extern "C" {
#endif

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resourceData);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resourceData);  // obsolete on Win32: does nothing and returns FALSE

// The name passed to the callback is a MAKEINTRESOURCE value or a string valid during the call.
typedef BOOL (*ENUMRESNAMEPROCA)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param);

// String `id` of the module's string table. Returns the characters copied (the text is cut to size - 1 and
// terminated), or 0 when there is no such string (the buffer then holds ""). LoadStringW with size 0 stores
// a read-only pointer to the text (not terminated) in *buffer and returns its length.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return LANGID((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID lang) { return WORD(lang & 0x3FF); }
constexpr WORD SUBLANGID(LANGID lang) { return WORD(lang >> 10); }
#else
#define MAKELANGID(primary, sub) ((LANGID)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(lang) ((WORD)((lang) & 0x3FF))
#define SUBLANGID(lang) ((WORD)((WORD)(lang) >> 10))
#endif  // __cplusplus
