#pragma once
/* What a C translation unit sees of the platform headers, for tests/platform/kernel/c_view_test.cpp: the
   sizes of the structures and the results of the packing macros, to compare with what C++ sees. A
   structure whose size differed between the languages would be read wrongly by one of them. */

#include "platform/win32.h"

/* The structures of the public headers: the one list both languages measure. */
#define KX_PUBLIC_STRUCTURES(X)                                                                                \
    X(POINT) X(SIZE) X(RECT) X(POINTS) X(NMHDR) X(IMAGEINFO) X(LOGPEN) X(LOGBRUSH) X(BITMAP) X(RGBQUAD)      \
    X(BITMAPINFOHEADER) X(BITMAPINFO) X(DIBSECTION) X(PALETTEENTRY) X(LOGPALETTE) X(TRIVERTEX)               \
    X(GRADIENT_RECT) X(GRADIENT_TRIANGLE) X(BLENDFUNCTION) X(ICONINFO) X(LOGFONTA) X(LOGFONTW) X(SCROLLINFO)  \
    X(SCROLLBARINFO) X(LARGE_INTEGER) X(SYSTEMTIME) X(NONCLIENTMETRICSA) X(PAINTSTRUCT) X(POINTL)            \
    X(DEVMODEA) X(MSG) X(WNDCLASSA) X(WNDCLASSW) X(WNDCLASSEXA) X(WNDCLASSEXW) X(CREATESTRUCTA)              \
    X(CREATESTRUCTW) X(WINDOWPOS) X(NCCALCSIZE_PARAMS) X(MINMAXINFO) X(STYLESTRUCT) X(WINDOWPLACEMENT)       \
    X(TRACKMOUSEEVENT) X(MOUSEHOOKSTRUCT) X(CWPSTRUCT) X(MONITORINFO) X(COPYDATASTRUCT) X(HELPINFO)          \
    X(DLGTEMPLATE) X(DLGITEMTEMPLATE) X(DLGTEMPLATEEX) X(DLGITEMTEMPLATEEX) X(MSGBOXPARAMSA)                 \
    X(MENUITEMINFOA) X(MENUINFO) X(ACCEL) X(TPMPARAMS) X(MEASUREITEMSTRUCT) X(DRAWITEMSTRUCT)                \
    X(COMPAREITEMSTRUCT) X(DELETEITEMSTRUCT) X(TEXTMETRICA) X(TEXTMETRICW) X(DRAWTEXTPARAMS)                 \
    X(VS_FIXEDFILEINFO) X(FILETIME) X(OSVERSIONINFOA) X(OSVERSIONINFOEXA)

/* The packing macros that C gets in place of C++'s constexpr functions. */
enum KxCPacking {
    KX_RGB, KX_GETRVALUE, KX_GETGVALUE, KX_GETBVALUE, KX_LOWORD, KX_HIWORD, KX_LOBYTE, KX_HIBYTE, KX_MAKELONG,
    KX_MAKEWPARAM, KX_MAKELPARAM, KX_MAKELRESULT, KX_GET_X_LPARAM, KX_GET_Y_LPARAM, KX_MAKEINTRESOURCEA,
    KX_IS_INTRESOURCE, KX_PALETTEINDEX, KX_PALETTERGB, KX_MAKEROP4, KX_INDEXTOOVERLAYMASK, KX_MAKEINTATOM,
    KX_GET_WHEEL_DELTA_WPARAM, KX_GET_KEYSTATE_WPARAM, KX_MAKELANGID, KX_PRIMARYLANGID, KX_SUBLANGID,
    KX_PACKING_COUNT
};

#ifdef __cplusplus
extern "C" {
#endif

/* The size C gives the structure named `name`, 0 for a name it does not know. */
size_t kx_c_structure_size(const char* name);
/* The packing macro `which` applied in C to a, b, c (as many as it takes), widened to 64 bits. */
long long kx_c_pack(enum KxCPacking which, unsigned long long a, unsigned long long b, unsigned long long c);

#ifdef __cplusplus
}
#endif
