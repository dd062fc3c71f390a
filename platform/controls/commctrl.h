#pragma once
// Common-control notification records shared by every control that reports through WM_NOTIFY.

#include "platform/kernel/win32_types.h"

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

#include "platform/controls/image_list.h"
