#pragma once
// Formatted text output: DrawText and DrawTextEx with their DT_ flags, Win32 values. DrawText lays the text
// out (line breaks, word wrapping, alignment, "&" prefixes, ellipses, tabs) and draws it through the DC's
// font, text colour, background mode and clip region.
//
// What these do here, where Windows leaves a choice:
//   - an empty text draws nothing and measures 0 x 0; a line break at the very end starts no further line;
//   - of several "&" prefixes only the first is underlined (the one that acts as the mnemonic); "&&" draws
//     one "&", a lone "&" at the end of the text draws nothing;
//   - DT_WORDBREAK breaks lines at spaces and tabs; a word wider than the rectangle stays whole and is
//     clipped, unless DT_EDITCONTROL is given, which breaks it between characters;
//   - DT_END_ELLIPSIS / DT_WORD_ELLIPSIS / DT_PATH_ELLIPSIS shorten every line that is wider than the
//     rectangle; DT_PATH_ELLIPSIS keeps the last path element ("C:\Program Files\...\app.exe") and, with
//     DT_END_ELLIPSIS or DT_WORD_ELLIPSIS, cuts that element too when it alone does not fit;
//   - DT_EDITCONTROL shows no partially visible last line (at least one line is always shown); with
//     DT_END_ELLIPSIS or DT_WORD_ELLIPSIS the last line shown ends in "..." when lines were left out;
//   - DT_CALCRECT keeps the rectangle's left and top and sets its right and bottom to the widest line and
//     the height of all lines;
//   - DT_MODIFYSTRING, DT_RTLREADING, DT_INTERNAL and DT_NOFULLWIDTHCHARBREAK are accepted and ignored:
//     the text is never written back.

#include "platform/kernel/win32_types.h"

#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_TABSTOP 0x00000080u  // bits 8..15 hold the tab length in characters
#define DT_NOCLIP 0x00000100u
#define DT_EXTERNALLEADING 0x00000200u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_INTERNAL 0x00001000u
#define DT_EDITCONTROL 0x00002000u
#define DT_PATH_ELLIPSIS 0x00004000u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_MODIFYSTRING 0x00010000u
#define DT_RTLREADING 0x00020000u
#define DT_WORD_ELLIPSIS 0x00040000u
#define DT_NOFULLWIDTHCHARBREAK 0x00080000u
#define DT_HIDEPREFIX 0x00100000u
#define DT_PREFIXONLY 0x00200000u

typedef struct tagDRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength;       // tab stops every this many average character widths (0: 8)
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;   // out: code units processed
} DRAWTEXTPARAMS, *PDRAWTEXTPARAMS, *LPDRAWTEXTPARAMS;
typedef DRAWTEXTPARAMS* LPDRAWTEXTPARAMS;

#ifdef __cplusplus
extern "C" {
#endif

// Returns the height of the text (with DT_VCENTER or DT_BOTTOM: from the rectangle's top to the bottom of
// the text), or 0 on failure. `count` -1 means the text ends at its terminating zero.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
int DrawTextExA(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
inline int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    return DrawTextA(hdc, text, count, rect, format);
}
inline int DrawTextEx(HDC hdc, LPSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
{
    return DrawTextExA(hdc, text, count, rect, format, params);
}
#else
#ifdef UNICODE
#define DrawText DrawTextW
#else
#define DrawText DrawTextA
#endif
#ifdef UNICODE
#define DrawTextEx DrawTextExW
#else
#define DrawTextEx DrawTextExA
#endif
#endif  // __cplusplus
