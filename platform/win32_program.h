#pragma once
// The header for ordinary Win32 programs built against the layer: everything of platform/win32.h plus the
// everyday names of the Win32 headers that such programs use without thinking: calling conventions, the
// source annotations, the TCHAR family, the unsuffixed names of the A/W pairs, string and memory helpers,
// the message crackers and the min/max macros (unless NOMINMAX). The framework never includes it: these
// names are macros and would reach into every header included after them.
//
// Programs define WinMain (or _tWinMain) and link KxWinMain, whose main() calls it. C and C++ programs both
// include it; a C program built with UNICODE defined gets the W forms of the A/W pairs that have one.

#include "platform/win32.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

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
// TCHAR follows UNICODE as in Win32. With UNICODE, TEXT("x") is the UTF-16 literal u"x": in C its type is
// char16_t, an unsigned 16-bit integer type like WCHAR, so it fits every LPCWSTR parameter. C++ keeps the A
// forms under the unsuffixed names (see docs/platform-windows.md).
#if defined(UNICODE) && !defined(__cplusplus)
typedef WCHAR TCHAR;
#define TEXT(quote) u##quote
#define _tcslen lstrlenW
#else
typedef char TCHAR;
#define TEXT(quote) quote
#define _tcslen strlen
#define _tcscpy strcpy
#define _tcscmp strcmp
#define _stprintf sprintf
#endif
typedef TCHAR* PTSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* PCTSTR;
typedef const TCHAR* LPCTSTR;
typedef char* PSTR;
typedef const char* PCSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* PCWSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef int* LPINT;
typedef LONG* LPLONG;
typedef CREATESTRUCT* LPCREATESTRUCT;
typedef WINDOWPOS* LPWINDOWPOS;
typedef MINMAXINFO* LPMINMAXINFO;
typedef COPYDATASTRUCT* PCOPYDATASTRUCT;
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;
#define _T(quote) TEXT(quote)
#if defined(UNICODE) && !defined(__cplusplus)
#define _tWinMain wWinMain
#else
#define _tWinMain WinMain
#endif

// ---- Memory -----------------------------------------------------------------------------------------------------
#define ZeroMemory(destination, length) memset((destination), 0, (length))
#define FillMemory(destination, length, fill) memset((destination), (fill), (length))
#define CopyMemory(destination, source, length) memcpy((destination), (source), (length))
#define MoveMemory(destination, source, length) memmove((destination), (source), (length))

#ifndef NOMINMAX
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

// ---- The unsuffixed names of A/W pairs that the platform headers do not already give --------------------------
#if defined(UNICODE) && !defined(__cplusplus)
#define LoadIcon LoadIconW
#else
#define LoadIcon LoadIconA
#endif
#define LoadImage LoadImageA
#define LoadBitmap LoadBitmapA
#if defined(UNICODE) && !defined(__cplusplus)
#define LoadString LoadStringW
#else
#define LoadString LoadStringA
#endif
#if defined(UNICODE) && !defined(__cplusplus)
#define CreateFont CreateFontW
#else
#define CreateFont CreateFontA
#endif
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
// Defined by the program (one of the two); KxWinMain's main() calls it with the program's module, no previous
// instance, the command line after the program's name (in UTF-16 for wWinMain), and SW_SHOWDEFAULT.
#ifdef __cplusplus
extern "C" {
#endif
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
int wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
#ifdef __cplusplus
}
#endif
