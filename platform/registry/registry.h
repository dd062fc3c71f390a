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


typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

typedef struct tagFILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))
#define HKEY_CURRENT_CONFIG ((HKEY)(ULONG_PTR)((LONG)0x80000005))

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_EXECUTE 0x00020019u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u  // accepted; such keys are kept like the others
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

#define ERROR_BAD_PATHNAME 161u
#define ERROR_MORE_DATA 234u
#define ERROR_NO_MORE_ITEMS 259u
#define ERROR_BADKEY 1010u
#define ERROR_CANTREAD 1012u
#define ERROR_CANTWRITE 1013u
#define ERROR_REGISTRY_CORRUPT 1015u
#define ERROR_KEY_DELETED 1018u

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
#include <string>

namespace kxp {
// The folder that holds the registry files; tests point it at a folder of their own.
void SetRegistryRoot(const std::string& folder);
std::string RegistryRoot();
}  // namespace kxp
#endif  // __cplusplus
