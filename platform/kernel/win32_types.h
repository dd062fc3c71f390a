#pragma once
// The basic types of the Win32-style platform layer, with Win32 names, widths and values.
// Integers keep their Win32 widths (LONG, DWORD and UINT are 32 bits); the message parameters and results
// are pointer-sized. Handles are opaque pointer-sized values: the layer makes each one from a table index
// and a generation, so a stale or forged handle is recognised and the call fails instead of crashing.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using WCHAR = unsigned short; // 16-bit code units, the same type as TString<unsigned short> holds
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using HRESULT = LONG;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Opaque handles. Each kind is a distinct pointer type so that the compiler keeps them apart.
struct HWND__; using HWND = HWND__*;
struct HDC__; using HDC = HDC__*;
struct HGDIOBJ__; using HGDIOBJ = HGDIOBJ__*;
struct HBITMAP__; using HBITMAP = HBITMAP__*;
struct HBRUSH__; using HBRUSH = HBRUSH__*;
struct HPEN__; using HPEN = HPEN__*;
struct HFONT__; using HFONT = HFONT__*;
struct HRGN__; using HRGN = HRGN__*;
struct HPALETTE__; using HPALETTE = HPALETTE__*;
struct HICON__; using HICON = HICON__*;
using HCURSOR = HICON;
struct HMENU__; using HMENU = HMENU__*;
struct HACCEL__; using HACCEL = HACCEL__*;
struct HHOOK__; using HHOOK = HHOOK__*;
struct HINSTANCE__; using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HKEY__; using HKEY = HKEY__*;
struct HMONITOR__; using HMONITOR = HMONITOR__*;
struct HDWP__; using HDWP = HDWP__*;
using HANDLE = void*;
using HGLOBAL = HANDLE;

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

// Right and bottom are exclusive: {0, 0, 10, 10} covers 10 x 10 pixels.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINTS {
    SHORT x;
    SHORT y;
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD_PTR v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return WORD((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return BYTE(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return BYTE((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) { return LONG(DWORD(lo) | (DWORD(hi) << 16)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(DWORD(MAKELONG(lo, hi))); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(DWORD(MAKELONG(lo, hi))); }
constexpr LRESULT MAKELRESULT(WORD lo, WORD hi) { return LRESULT(DWORD(MAKELONG(lo, hi))); }
// Signed coordinates packed in an LPARAM (mouse messages).
constexpr int GET_X_LPARAM(LPARAM lp) { return SHORT(LOWORD(DWORD_PTR(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return SHORT(HIWORD(DWORD_PTR(lp))); }

// Resource names: a number below 0x10000 travels in the pointer itself.
inline LPSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPSTR>(ULONG_PTR(id)); }
inline LPSTR MAKEINTRESOURCE(WORD id) { return MAKEINTRESOURCEA(id); }
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }
