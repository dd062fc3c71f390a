/*
 * Compile-time checks that widths and RGB byte order match Win32.
 */
#include "platform/kernel/win32_types.h"

static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(UINT) == 4);
static_assert(RGB(1, 2, 3) == 0x030201);
