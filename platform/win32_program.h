#pragma once
// The header for ordinary Win32 programs built against the layer: everything of platform/win32.h plus the
// everyday names of the Win32 headers that such programs use without thinking: calling conventions, the
// source annotations, the TCHAR family, the unsuffixed names of the A/W pairs, string and memory helpers,
// the message crackers and the min/max macros (unless NOMINMAX). The framework never includes it: these
// names are macros and would reach into every header included after them.
//
// Programs define WinMain (or _tWinMain) and link KxWinMain, whose main() calls it. Only the A forms
// exist: TCHAR is char, and defining UNICODE changes nothing.

#include "platform/win32.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// ---- Calling conventions and annotations (nothing on this platform) --------------------------------------------
#define WINAPI
#define APIENTRY
#define CALLBACK
#define PASCAL
#define FAR
#define NEAR
#define _In_
#define _In_opt_
#define _In_z_
#define _In_opt_z_
#define _In_reads_(size)
#define _In_reads_opt_(size)
#define _In_reads_bytes_(size)
#define _Out_
#define _Out_opt_
#define _Out_writes_(size)
#define _Out_writes_opt_(size)
#define _Out_writes_bytes_(size)
#define _Out_writes_z_(size)
#define _Inout_
#define _Inout_opt_
#define _Inout_z_
#define _Outptr_
#define _Outptr_opt_
#define _Ret_maybenull_
#define _Success_(expression)
#define _Check_return_
#define _Must_inspect_result_
#define _Printf_format_string_
#define _Reserved_
#define _Use_decl_annotations_
#define UNREFERENCED_PARAMETER(parameter) ((void)(parameter))

// ---- Characters and strings -----------------------------------------------------------------------------------
using TCHAR = char;
using PTSTR = char*;
using LPTSTR = char*;
using PCTSTR = const char*;
using LPCTSTR = const char*;
using PSTR = char*;
using PCSTR = const char*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPINT = int*;
using LPLONG = LONG*;
using LPCREATESTRUCT = CREATESTRUCTA*;
using LPWINDOWPOS = WINDOWPOS*;
using LPMINMAXINFO = MINMAXINFO*;
using PCOPYDATASTRUCT = COPYDATASTRUCT*;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
#define TEXT(quote) quote
#define _T(quote) quote
#define _tWinMain WinMain
#define _tcslen std::strlen
#define _tcscpy std::strcpy
#define _tcscmp std::strcmp
#define _stprintf std::sprintf

inline int lstrlenA(LPCSTR s) { return s ? int(std::strlen(s)) : 0; }
inline LPSTR lstrcpyA(LPSTR to, LPCSTR from) { return std::strcpy(to, from); }
inline LPSTR lstrcatA(LPSTR to, LPCSTR from) { return std::strcat(to, from); }
inline int lstrcmpA(LPCSTR a, LPCSTR b) { return std::strcmp(a, b); }
inline int lstrcmpiA(LPCSTR a, LPCSTR b) {
    for (;; ++a, ++b) {
        const int x = std::tolower(static_cast<unsigned char>(*a)), y = std::tolower(static_cast<unsigned char>(*b));
        if (x != y || !x) return x < y ? -1 : (x > y ? 1 : 0);
    }
}
// Formats into a buffer of at most 1024 characters, as the Win32 function does.
inline int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
    const int n = std::vsnprintf(buffer, 1024, format, args);
    return n < 0 ? 0 : (n > 1023 ? 1023 : n);
}
inline int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int n = wvsprintfA(buffer, format, args);
    va_end(args);
    return n;
}
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcat lstrcatA
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA

// ---- Memory -----------------------------------------------------------------------------------------------------
#define ZeroMemory(destination, length) std::memset((destination), 0, (length))
#define FillMemory(destination, length, fill) std::memset((destination), (fill), (length))
#define CopyMemory(destination, source, length) std::memcpy((destination), (source), (length))
#define MoveMemory(destination, source, length) std::memmove((destination), (source), (length))

#ifndef NOMINMAX
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

// ---- The unsuffixed names of A/W pairs that the platform headers do not already give --------------------------
#define LoadIcon LoadIconA
#define LoadImage LoadImageA
#define LoadBitmap LoadBitmapA
#define LoadString LoadStringA
#define CreateFont CreateFontA
#define GetModuleHandle GetModuleHandleA
#define GetModuleFileName GetModuleFileNameA

// ---- Message crackers ---------------------------------------------------------------------------------------------
#define GetStockBrush(index) ((HBRUSH)GetStockObject(index))
#define GetStockPen(index) ((HPEN)GetStockObject(index))
#define GetStockFont(index) ((HFONT)GetStockObject(index))
#define SelectBrush(dc, brush) ((HBRUSH)SelectObject((dc), (HGDIOBJ)(brush)))
#define SelectPen(dc, pen) ((HPEN)SelectObject((dc), (HGDIOBJ)(pen)))
#define SelectFont(dc, font) ((HFONT)SelectObject((dc), (HGDIOBJ)(font)))
#define SelectBitmap(dc, bitmap) ((HBITMAP)SelectObject((dc), (HGDIOBJ)(bitmap)))
#define DeleteBrush(brush) DeleteObject((HGDIOBJ)(brush))
#define DeletePen(pen) DeleteObject((HGDIOBJ)(pen))
#define DeleteFont(font) DeleteObject((HGDIOBJ)(font))
#define DeleteBitmap(bitmap) DeleteObject((HGDIOBJ)(bitmap))
#define GET_WM_COMMAND_ID(wp, lp) LOWORD(wp)
#define GET_WM_COMMAND_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_COMMAND_CMD(wp, lp) HIWORD(wp)
#define GET_WM_VSCROLL_CODE(wp, lp) LOWORD(wp)
#define GET_WM_VSCROLL_POS(wp, lp) HIWORD(wp)
#define GET_WM_VSCROLL_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_HSCROLL_CODE(wp, lp) LOWORD(wp)
#define GET_WM_HSCROLL_POS(wp, lp) HIWORD(wp)
#define GET_WM_HSCROLL_HWND(wp, lp) ((HWND)(lp))
// HANDLE_MSG, HANDLE_WM_* and FORWARD_WM_*.
#include "platform/win32_message_crackers.h"

// ---- The entry point ----------------------------------------------------------------------------------------------
// Defined by the program; KxWinMain's main() calls it with the program's module, no previous instance, the
// command line after the program's name, and SW_SHOWDEFAULT.
extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
