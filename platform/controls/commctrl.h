#pragma once
// Common-control notification records shared by every control that reports through WM_NOTIFY.

#include "platform/kernel/win32_types.h"

typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *PNMHDR, *LPNMHDR;
typedef NMHDR* LPNMHDR;

#include "platform/controls/image_list.h"
