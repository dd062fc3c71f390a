#pragma once
// The registry with its Win32 functions, for HKEY_CURRENT_USER (read and write) and HKEY_LOCAL_MACHINE
// (read only). Other predefined roots are empty and read only.
//
// Each hive lives in one human-readable text file (see platform/registry/registry_text.h) under the registry folder:
// $KX_REGISTRY_ROOT, else $XDG_CONFIG_HOME/kx-platform/registry, else ~/.config/kx-platform/registry;
// "user.reg" holds HKEY_CURRENT_USER and "machine.reg" HKEY_LOCAL_MACHINE. Every change is one
// transaction under an exclusive lock: the file is read again, the change applied, and the result written
// to a temporary file, flushed and renamed over the old one. So two processes never lose each other's
// changes: the later change to one value wins, changes to different values both survive. A file that
// cannot be read completely is copied aside ("user.reg.corrupt-<time>-<pid>") before anything is written,
// and the registry starts from what could be read.
//
// Key handles are opaque; a handle to a key deleted since it was opened fails with ERROR_KEY_DELETED.
// Names compare without regard to case. REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ data are stored with their
// terminating zero (added when the caller left it out).

#include "platform/kernel/win32_types.h"

#include <string>

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(ULONG_PTR(LONG_PTR(LONG(0x80000000))));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(ULONG_PTR(LONG_PTR(LONG(0x80000001))));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(ULONG_PTR(LONG_PTR(LONG(0x80000002))));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(ULONG_PTR(LONG_PTR(LONG(0x80000003))));
inline const HKEY HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(ULONG_PTR(LONG_PTR(LONG(0x80000005))));

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = 0x00020019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;  // accepted; such keys are kept like the others
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr DWORD ERROR_BAD_PATHNAME = 161;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_BADKEY = 1010;
inline constexpr DWORD ERROR_CANTREAD = 1012;
inline constexpr DWORD ERROR_CANTWRITE = 1013;
inline constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     void* securityAttributes, PHKEY result, LPDWORD disposition);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCloseKey(HKEY key);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValueA(HKEY key, LPCSTR valueName);
// Fails with ERROR_ACCESS_DENIED when the key has sub-keys, as on Win32.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
// Sub-keys in alphabetical order (ignoring case); values in the order they were first set.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                   LPDWORD classSize, FILETIME* lastWriteTime);
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize);
// Counts and longest lengths (names in characters without the zero, data in bytes) of the key's sub-keys
// and values; any pointer may be null. The class, security descriptor and write time are not recorded.
LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptorSize, FILETIME* lastWriteTime);
LONG RegFlushKey(HKEY key);  // every change is already on disk

namespace kxp {
// The folder that holds the registry files; tests point it at a folder of their own.
void SetRegistryRoot(const std::string& folder);
std::string RegistryRoot();
}  // namespace kxp
