// C and C++ see the same platform: every public structure has one size in both languages, and the packing
// macros that C gets give what C++'s constexpr functions give, edge values included.

#include "tests/platform/kernel/c_view.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The same X-macro expansion as kx_c_structure_size, but compiled as C++, so the two functions
// differ only in the language that measures the sizes.
std::size_t CxxStructureSize(const char* name) {
#define KX_SIZE_OF(type) \
    if (std::strcmp(name, #type) == 0) return sizeof(type);
    KX_PUBLIC_STRUCTURES(KX_SIZE_OF)
#undef KX_SIZE_OF
    return 0;
}

// Each argument is first narrowed to the parameter type of the constexpr function. For example,
// BYTE(0x1FF) becomes 0xFF for RGB, so the C macro given 0x1FF has to drop the same high bits.
long long CxxPack(KxCPacking which, unsigned long long a, unsigned long long b, unsigned long long c) {
    switch (which) {
    case KX_RGB: return RGB(BYTE(a), BYTE(b), BYTE(c));
    case KX_GETRVALUE: return GetRValue(COLORREF(a));
    case KX_GETGVALUE: return GetGValue(COLORREF(a));
    case KX_GETBVALUE: return GetBValue(COLORREF(a));
    case KX_LOWORD: return LOWORD(DWORD_PTR(a));
    case KX_HIWORD: return HIWORD(DWORD_PTR(a));
    case KX_LOBYTE: return LOBYTE(DWORD_PTR(a));
    case KX_HIBYTE: return HIBYTE(DWORD_PTR(a));
    case KX_MAKELONG: return MAKELONG(WORD(a), WORD(b));
    case KX_MAKEWPARAM: return (long long)MAKEWPARAM(WORD(a), WORD(b));
    case KX_MAKELPARAM: return MAKELPARAM(WORD(a), WORD(b));
    case KX_MAKELRESULT: return MAKELRESULT(WORD(a), WORD(b));
    case KX_GET_X_LPARAM: return GET_X_LPARAM(LPARAM(a));
    case KX_GET_Y_LPARAM: return GET_Y_LPARAM(LPARAM(a));
    case KX_MAKEINTRESOURCEA: return (long long)reinterpret_cast<ULONG_PTR>(MAKEINTRESOURCEA(WORD(a)));
    case KX_IS_INTRESOURCE: return IS_INTRESOURCE(reinterpret_cast<const void*>(ULONG_PTR(a)));
    case KX_PALETTEINDEX: return PALETTEINDEX(WORD(a));
    case KX_PALETTERGB: return PALETTERGB(BYTE(a), BYTE(b), BYTE(c));
    case KX_MAKEROP4: return MAKEROP4(DWORD(a), DWORD(b));
    case KX_INDEXTOOVERLAYMASK: return INDEXTOOVERLAYMASK(UINT(a));
    case KX_MAKEINTATOM: return (long long)reinterpret_cast<ULONG_PTR>(MAKEINTATOM(ATOM(a)));
    case KX_GET_WHEEL_DELTA_WPARAM: return GET_WHEEL_DELTA_WPARAM(WPARAM(a));
    case KX_GET_KEYSTATE_WPARAM: return GET_KEYSTATE_WPARAM(WPARAM(a));
    case KX_MAKELANGID: return MAKELANGID(WORD(a), WORD(b));
    case KX_PRIMARYLANGID: return PRIMARYLANGID(LANGID(a));
    case KX_SUBLANGID: return SUBLANGID(LANGID(a));
    case KX_PACKING_COUNT: break;
    }
    return -1;
}

// The names come from KX_PUBLIC_STRUCTURES itself, so a structure added to that list is checked
// here without any change to this test.
TEST(CView, EveryPublicStructureHasTheSameSizeInCAndCxx) {
    const char* names[] = {
#define KX_NAME(type) #type,
        KX_PUBLIC_STRUCTURES(KX_NAME)
#undef KX_NAME
    };
    for (const char* name : names) {
        // If neither function matches a name, both return 0 and the equality below would still
        // pass; this check catches that case.
        EXPECT_NE(kx_c_structure_size(name), 0u) << name;
        EXPECT_EQ(kx_c_structure_size(name), CxxStructureSize(name)) << name;
    }
}

TEST(CView, PackingMacrosGiveWhatTheCxxFunctionsGive) {
    // Small, signed-looking, wide and out-of-range values: the macros mask and sign-extend as the functions do.
    const unsigned long long values[] = {0,           1,          0x7F,        0x80,       0xFF,
                                         0x1FF,       0x7FFF,     0x8000,      0xFFFF,     0x12345,
                                         0xFFFF8000u, 0x80007FFF, 0xFFFFFFFFu, 0x123456789ABCull, ~0ull};
    // The loop takes every enumerator below KX_PACKING_COUNT, giving 15 values of a times 4 of b
    // for each packing. c stays at 0x3C and only the three-argument RGB and PALETTERGB read it.
    for (int which = 0; which < KX_PACKING_COUNT; ++which) {
        for (const unsigned long long a : values) {
            // 0xFFFF and 0x1A5A5 exceed a WORD, so the two-argument macros must drop the high bits
            // of b as WORD(b) does. For 0x1A5A5 that leaves 0xA5A5.
            for (const unsigned long long b : {0ull, 0x5Aull, 0xFFFFull, 0x1A5A5ull}) {
                const auto w = KxCPacking(which);
                EXPECT_EQ(kx_c_pack(w, a, b, 0x3C), CxxPack(w, a, b, 0x3C))
                    << "packing " << which << " of " << std::hex << a << ", " << b;
            }
        }
    }
}

}  // namespace
