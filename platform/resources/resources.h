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
using HRSRC = HRSRC__*;
using LANGID = WORD;
using LCID = DWORD;

inline const LPCSTR RT_CURSOR = MAKEINTRESOURCEA(1);
inline const LPCSTR RT_BITMAP = MAKEINTRESOURCEA(2);
inline const LPCSTR RT_ICON = MAKEINTRESOURCEA(3);
inline const LPCSTR RT_MENU = MAKEINTRESOURCEA(4);
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCEA(5);
inline const LPCSTR RT_STRING = MAKEINTRESOURCEA(6);
inline const LPCSTR RT_FONTDIR = MAKEINTRESOURCEA(7);
inline const LPCSTR RT_FONT = MAKEINTRESOURCEA(8);
inline const LPCSTR RT_ACCELERATOR = MAKEINTRESOURCEA(9);
inline const LPCSTR RT_RCDATA = MAKEINTRESOURCEA(10);
inline const LPCSTR RT_MESSAGETABLE = MAKEINTRESOURCEA(11);
inline const LPCSTR RT_GROUP_CURSOR = MAKEINTRESOURCEA(12);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline const LPCSTR RT_VERSION = MAKEINTRESOURCEA(16);
inline const LPCSTR RT_HTML = MAKEINTRESOURCEA(23);
inline const LPCSTR RT_MANIFEST = MAKEINTRESOURCEA(24);

inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD LANG_GERMAN = 0x07;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD LANG_FRENCH = 0x0C;
inline constexpr WORD LANG_JAPANESE = 0x11;
inline constexpr WORD SUBLANG_NEUTRAL = 0x00;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
inline constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return LANGID((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID lang) { return WORD(lang & 0x3FF); }
constexpr WORD SUBLANGID(LANGID lang) { return WORD(lang >> 10); }

inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
inline constexpr DWORD ERROR_RESOURCE_LANG_NOT_FOUND = 1815;

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resourceData);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resourceData);  // obsolete on Win32: does nothing and returns FALSE

// The name passed to the callback is a MAKEINTRESOURCE value or a string valid during the call.
using ENUMRESNAMEPROCA = BOOL (*)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);
BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param);

// String `id` of the module's string table. Returns the characters copied (the text is cut to size - 1 and
// terminated), or 0 when there is no such string (the buffer then holds ""). LoadStringW with size 0 stores
// a read-only pointer to the text (not terminated) in *buffer and returns its length.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
