/*
 * Declares the platform's Win32-compatible graphics interface: the numeric constants callers pass,
 * the structures that calls fill or read, and the extern "C" functions for objects, device
 * contexts, regions and clipping. Objects are created as typed handles, selected into a DC with
 * SelectObject and released with DeleteObject. GetObject reads an object's description back into
 * the structures declared here. In C++, each distinct handle type is funnelled to the HGDIOBJ
 * functions through ToGdiObject overloads and constrained templates. C instead gets macro versions
 * of the colour and raster-operation helpers and of the GetObject name.
 */
#pragma once
// The graphics device interface of the platform layer: device contexts, pens, brushes, fonts, bitmaps,
// regions, blits, shapes and text, with Win32 names, values and semantics. Everything renders in process
// into 32-bit pixel buffers. Narrow text is in the system code page (Windows-1252).

#include "platform/kernel/win32_types.h"

// ---- Handle conversions -------------------------------------------------------------------------------
// Every graphics handle kind is a distinct pointer type; calls that take any object accept each kind.

// ---- Constants ----------------------------------------------------------------------------------------
#define CLR_INVALID 0xFFFFFFFFu
// This has the same all-ones pattern as CLR_INVALID, so compare it against unsigned DWORD results
// without a sign conversion.
#define GDI_ERROR 0xFFFFFFFFu

// Object types (GetObjectType).
#define OBJ_PEN 1u
#define OBJ_BRUSH 2u
#define OBJ_DC 3u
#define OBJ_PAL 5u
#define OBJ_FONT 6u
#define OBJ_BITMAP 7u
#define OBJ_REGION 8u
// The values skip 4 and 9. A memory DC has its own code, distinct from OBJ_DC, and the HDC
// overload of GetObjectType below lets a DC be asked too.
#define OBJ_MEMDC 10u

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// This is an alias, so GetStockObject(HOLLOW_BRUSH) and GetStockObject(NULL_BRUSH) name the same
// stock object.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
// The DC brush and DC pen take their colour from SetDCBrushColor and SetDCPenColor.
#define DC_PEN 19

// Pens and brushes.
#define PS_SOLID 0u
#define PS_DASH 1u
#define PS_DOT 2u
#define PS_DASHDOT 3u
#define PS_DASHDOTDOT 4u
#define PS_NULL 5u
#define PS_INSIDEFRAME 6u
// The low four bits select the PS_ style and higher bits may carry other flags. For example, 0x12
// masked gives 2, which is PS_DOT.
#define PS_STYLE_MASK 0x0000000Fu

#define BS_SOLID 0u
#define BS_NULL 1u
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2u
#define BS_PATTERN 3u
// For this style, LOGBRUSH::lbHatch carries a pointer to a packed DIB rather than an HS_ index.
#define BS_DIBPATTERNPT 6u

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Background modes, mix modes, fill modes, stretch modes, mapping modes.
#define TRANSPARENT 1
// These are the modes SetBkMode accepts and GetBkMode reports.
#define OPAQUE 2

#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
// Each value minus one is a four-bit truth table over pen and destination. R2_COPYPEN 13 gives 12,
// binary 1100, which follows the pen; R2_NOT 6 gives 0101, the inverted destination.
#define R2_WHITE 16

#define ALTERNATE 1
// These are the fill modes of SetPolyFillMode and of the fillMode argument of the polygon region
// calls.
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
// The STRETCH_ names are aliases for the same four SetStretchBltMode values.
#define STRETCH_HALFTONE HALFTONE

// MM_TEXT is the only mapping mode defined here, so logical and device units are both pixels.
#define MM_TEXT 1

// Raster operations: the ternary code sits in bits 16-23.
#define SRCCOPY 0x00CC0020u
// The ternary byte is the result table over pattern 0xF0, source 0xCC and destination 0xAA.
// SRCCOPY's 0xCC copies the source, SRCPAINT's 0xEE is 0xCC | 0xAA, and SRCAND's 0x88 is 0xCC &
// 0xAA.
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
// Ternary codes 0x00 and 0xFF ignore every input and give constant black or white.
#define WHITENESS 0x00FF0062u

// Text alignment and ExtTextOut options.
#define TA_NOUPDATECP 0u
#define TA_UPDATECP 1u
#define TA_LEFT 0u
#define TA_RIGHT 2u
// TA_CENTER shares bit 2 with TA_RIGHT, so mask with TA_CENTER and compare the result instead of
// testing TA_RIGHT alone.
#define TA_CENTER 6u
#define TA_TOP 0u
#define TA_BOTTOM 8u
// TA_BASELINE 24 contains TA_BOTTOM's bit 8, so mask with TA_BASELINE before comparing vertical
// alignment.
#define TA_BASELINE 24u
#define TA_RTLREADING 256u
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u
#define ETO_GLYPH_INDEX 0x0010u

// Regions.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
// These are the CombineRgn modes; RGN_COPY takes only src1.
#define RGN_COPY 5

// Device capabilities.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
// GetDeviceCaps indexes are even offsets, and LOGPIXELSX and LOGPIXELSY report pixels per logical
// inch.
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define DT_RASDISPLAY 1
// These RC_ bits are ORed together in the value GetDeviceCaps returns for RASTERCAPS.
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// Bitmaps.
#define BI_RGB 0u
// With BI_BITFIELDS, three DWORD colour masks follow the header in place of a colour table, as in
// DIBSECTION::dsBitfields.
#define BI_BITFIELDS 3u
#define DIB_RGB_COLORS 0u
// With DIB_PAL_COLORS the colour table holds WORD indices into the palette selected in the DC, not
// RGBQUADs.
#define DIB_PAL_COLORS 1u
// This is the CreateDIBitmap flag that asks for the bitmap to be filled from the given bits.
#define CBM_INIT 4u

// Gradients and blending.
#define GRADIENT_FILL_RECT_H 0u
#define GRADIENT_FILL_RECT_V 1u
#define GRADIENT_FILL_TRIANGLE 2u
#define AC_SRC_OVER ((BYTE)0)
// This goes in BLENDFUNCTION::AlphaFormat and means the source carries its own per-pixel alpha.
#define AC_SRC_ALPHA ((BYTE)1)

// ---- Structures ---------------------------------------------------------------------------------------
typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // The field is pointer-sized because, depending on lbStyle, it holds an HS_ hatch index or the
    // address of packed DIB memory.
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *PRGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // A negative height means rows run top-down. For example, -100 describes 100 rows with row 0
    // at the top.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // the colour table runs on past the end of the structure
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // This array runs on for palNumEntries entries, so allocate sizeof(LOGPALETTE) plus (n - 1)
    // extra PALETTEENTRYs.
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

typedef USHORT COLOR16;
typedef struct tagTRIVERTEX {
    LONG x;
    LONG y;
    // Channels are 16-bit, so an 8-bit value v is stored as v << 8; 255 becomes 0xFF00.
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
} TRIVERTEX, *PTRIVERTEX, *LPTRIVERTEX;

typedef struct tagGRADIENT_RECT {
    // These are indices into the TRIVERTEX array passed alongside, not coordinates.
    ULONG UpperLeft;
    ULONG LowerRight;
} GRADIENT_RECT, *PGRADIENT_RECT, *LPGRADIENT_RECT;

typedef struct tagGRADIENT_TRIANGLE {
    ULONG Vertex1;
    ULONG Vertex2;
    ULONG Vertex3;
} GRADIENT_TRIANGLE, *PGRADIENT_TRIANGLE, *LPGRADIENT_TRIANGLE;

typedef struct tagBLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    // This alpha scales the whole source, from 0 (invisible) to 255 (source alpha used unchanged).
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
} BLENDFUNCTION, *PBLENDFUNCTION, *LPBLENDFUNCTION;

typedef struct tagICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
} ICONINFO, *PICONINFO, *LPICONINFO;

// Fonts.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET ((BYTE)0)
#define DEFAULT_CHARSET ((BYTE)1)
#define SYMBOL_CHARSET ((BYTE)2)
#define OEM_CHARSET ((BYTE)255)
#define OUT_DEFAULT_PRECIS ((BYTE)0)
#define CLIP_DEFAULT_PRECIS ((BYTE)0)
#define DEFAULT_QUALITY ((BYTE)0)
#define ANTIALIASED_QUALITY ((BYTE)4)
#define DEFAULT_PITCH ((BYTE)0)
#define FIXED_PITCH ((BYTE)1)
#define VARIABLE_PITCH ((BYTE)2)
#define FF_DONTCARE ((BYTE)0x00)
#define FF_ROMAN ((BYTE)0x10)
#define FF_SWISS ((BYTE)0x20)
#define FF_MODERN ((BYTE)0x30)
// Families sit in the high nibble and pitches in the low bits of lfPitchAndFamily. For example,
// FF_SWISS | VARIABLE_PITCH is 0x22.
#define FF_SCRIPT ((BYTE)0x40)
#define FF_DECORATIVE ((BYTE)0x50)

typedef struct tagLOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

typedef struct tagLOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
#if defined(UNICODE) && !defined(__cplusplus)
typedef LOGFONTW LOGFONT;
#else
typedef LOGFONTA LOGFONT;
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ---- Objects ------------------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Fills the object's description (LOGPEN, LOGBRUSH, LOGFONT, BITMAP or DIBSECTION, WORD palette count);
// with a null buffer returns the size needed.
int GetObjectA(HANDLE object, int size, LPVOID out);
int GetObjectW(HANDLE object, int size, LPVOID out);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// A pattern brush from a packed DIB (header, colour table, bits in one block); DIB_RGB_COLORS only.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);

HPALETTE CreatePalette(const LOGPALETTE* palette);
// This returns the palette previously selected, which should be selected back before the DC is
// released.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);

// ---- Device contexts ----------------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// This returns the object of the same kind that was selected before. Reselecting it before
// DeleteDC or DeleteObject keeps objects from being deleted while still in a DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF GetDCBrushColor(HDC dc);
COLORREF SetDCPenColor(HDC dc, COLORREF color);
COLORREF GetDCPenColor(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC dc, POINT* origin);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
// Under MM_TEXT the conversion is a pure offset: device = logical - window origin + viewport
// origin. With a window origin of (10,0) and a viewport origin of (0,5), logical (15,3) becomes
// device (5,8).
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);
int GetDeviceCaps(HDC dc, int index);
COLORREF GetNearestColor(HDC dc, COLORREF color);
BOOL GdiFlush(void);

// ---- Regions and clipping -----------------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);

int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* box);
// 1 and a copy of the clip region in `region`, 0 when the DC has no clip region, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }
// The top byte 0x02 asks for the nearest palette match to the RGB value in the low three bytes.
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
// This moves the background's ternary code from bits 16-23 into bits 24-31. For example,
// MAKEROP4(SRCCOPY, PATCOPY) is 0xF0000000 | 0x00CC0020, which gives 0xF0CC0020.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) { return ((back << 8) & 0xFF000000u) | fore; }
inline int GetObject(HANDLE object, int size, LPVOID out) { return GetObjectA(object, size, out); }
// ---- Overloads taking each object kind ------------------------------------------------------------------
inline HGDIOBJ ToGdiObject(HPEN h) { return reinterpret_cast<HGDIOBJ>(h); }
inline HGDIOBJ ToGdiObject(HBRUSH h) { return reinterpret_cast<HGDIOBJ>(h); }
inline HGDIOBJ ToGdiObject(HFONT h) { return reinterpret_cast<HGDIOBJ>(h); }
inline HGDIOBJ ToGdiObject(HBITMAP h) { return reinterpret_cast<HGDIOBJ>(h); }
inline HGDIOBJ ToGdiObject(HRGN h) { return reinterpret_cast<HGDIOBJ>(h); }
inline HGDIOBJ ToGdiObject(HPALETTE h) { return reinterpret_cast<HGDIOBJ>(h); }
// HGDIOBJ has no ToGdiObject overload, so the call inside the template binds to the extern "C"
// SelectObject and does not recurse.
template <class H>
    requires requires(H h) { ToGdiObject(h); }
inline HGDIOBJ SelectObject(HDC dc, H object) { return SelectObject(dc, ToGdiObject(object)); }
template <class H>
    requires requires(H h) { ToGdiObject(h); }
inline BOOL DeleteObject(H object) { return DeleteObject(ToGdiObject(object)); }
template <class H>
    requires requires(H h) { ToGdiObject(h); }
inline DWORD GetObjectType(H object) { return GetObjectType(ToGdiObject(object)); }
// HDC has no ToGdiObject overload, so a DC reaches GetObjectType only through this explicit cast.
inline DWORD GetObjectType(HDC dc) { return GetObjectType(reinterpret_cast<HGDIOBJ>(dc)); }
#else
// These mirror the C++ helpers as macros, with casts so that narrower argument types give the same
// COLORREF bits.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define MAKEROP4(fore, back) ((DWORD)((((back) << 8) & 0xFF000000u) | (fore)))
#ifdef UNICODE
// Unlike C++, C picks the wide GetObjectW when UNICODE is defined, which matches LOGFONT becoming
// LOGFONTW.
#define GetObject GetObjectW
#else
#define GetObject GetObjectA
#endif
#endif  // __cplusplus
