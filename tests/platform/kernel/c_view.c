/* The C side of tests/platform/kernel/c_view_test.cpp, compiled as C11. */
#include "tests/platform/kernel/c_view.h"

#include <string.h>

/* The shared list expands into one strcmp-and-return per structure, tried in list order; a name
   that none of them matches falls through to 0, which the test counts as a failure. */
size_t kx_c_structure_size(const char* name) {
#define KX_SIZE_OF(type) if (strcmp(name, #type) == 0) return sizeof(type);
    KX_PUBLIC_STRUCTURES(KX_SIZE_OF)
#undef KX_SIZE_OF
    return 0;
}

/* The raw 64-bit arguments reach each macro unnarrowed, so each macro has to mask or sign-extend
   to its field width itself to agree with CxxPack, which narrows every argument first. */
long long kx_c_pack(enum KxCPacking which, unsigned long long a, unsigned long long b, unsigned long long c) {
    switch (which) {
    case KX_RGB: return RGB(a, b, c);
    case KX_GETRVALUE: return GetRValue(a);
    case KX_GETGVALUE: return GetGValue(a);
    case KX_GETBVALUE: return GetBValue(a);
    case KX_LOWORD: return LOWORD(a);
    case KX_HIWORD: return HIWORD(a);
    case KX_LOBYTE: return LOBYTE(a);
    case KX_HIBYTE: return HIBYTE(a);
    case KX_MAKELONG: return MAKELONG(a, b);
    case KX_MAKEWPARAM: return (long long)MAKEWPARAM(a, b);
    case KX_MAKELPARAM: return MAKELPARAM(a, b);
    case KX_MAKELRESULT: return MAKELRESULT(a, b);
    case KX_GET_X_LPARAM: return GET_X_LPARAM((LPARAM)a);
    case KX_GET_Y_LPARAM: return GET_Y_LPARAM((LPARAM)a);
    /* Macros that yield pointers go through ULONG_PTR, so the pointer comes back as its integer
       value and can be compared as a number. */
    case KX_MAKEINTRESOURCEA: return (long long)(ULONG_PTR)MAKEINTRESOURCEA(a);
    case KX_IS_INTRESOURCE: return IS_INTRESOURCE((const void*)(ULONG_PTR)a);
    case KX_PALETTEINDEX: return PALETTEINDEX(a);
    case KX_PALETTERGB: return PALETTERGB(a, b, c);
    case KX_MAKEROP4: return MAKEROP4((DWORD)a, (DWORD)b);
    case KX_INDEXTOOVERLAYMASK: return INDEXTOOVERLAYMASK(a);
    case KX_MAKEINTATOM: return (long long)(ULONG_PTR)MAKEINTATOM(a);
    case KX_GET_WHEEL_DELTA_WPARAM: return GET_WHEEL_DELTA_WPARAM(a);
    case KX_GET_KEYSTATE_WPARAM: return GET_KEYSTATE_WPARAM(a);
    case KX_MAKELANGID: return MAKELANGID(a, b);
    case KX_PRIMARYLANGID: return PRIMARYLANGID(a);
    case KX_SUBLANGID: return SUBLANGID(a);
    /* KX_PACKING_COUNT only marks the end of the enum; it, and any value outside the enum, give
       -1. */
    case KX_PACKING_COUNT: break;
    }
    return -1;
}
