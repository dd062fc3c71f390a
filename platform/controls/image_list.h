#pragma once
// Image lists: numbered images of one size, each with its transparency, drawn plain, masked, blended with
// a colour or with an overlay image on top; and the drag image, one picture at a time dragged over the
// screen. Win32 names, values and signatures.
//
// What differs from Windows:
//   - every list keeps 32-bit pixels whatever its ILC_COLORx depth, and a coverage per pixel (0 or 255 from
//     a mask; any value from the alpha of a 32-bit image added to an ILC_COLOR32 list);
//   - ImageList_AddMasked leaves the caller's bitmap as it was (Windows blacks out its mask colour);
//   - blending mixes colours (25 or 50 percent of the blend colour) rather than dithering;
//   - the drag image is laid over the screen without locking a window: the window manager lifts it around
//     every drawing under it, so that windows may go on painting while it shows;
//   - a list refuses sizes above 8192 pixels a side, images above 16 M pixels and lists above 64 M pixels.

#include "platform/kernel/win32_types.h"

struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define CLR_HILIGHT CLR_DEFAULT

// ImageList_Create flags.
#define ILC_MASK 0x0001u
#define ILC_COLOR 0x0000u
#define ILC_COLORDDB 0x00FEu
#define ILC_COLOR4 0x0004u
#define ILC_COLOR8 0x0008u
#define ILC_COLOR16 0x0010u
#define ILC_COLOR24 0x0018u
#define ILC_COLOR32 0x0020u
#define ILC_PALETTE 0x0800u
#define ILC_MIRROR 0x2000u

// Drawing styles.
#define ILD_NORMAL 0x0000u
#define ILD_TRANSPARENT 0x0001u
#define ILD_BLEND25 0x0002u
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x0004u
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x0010u
#define ILD_IMAGE 0x0020u
#define ILD_OVERLAYMASK 0x0F00u

// ImageList_Copy.
#define ILCF_MOVE 0x0000u
#define ILCF_SWAP 0x0001u

typedef struct tagIMAGEINFO {
    HBITMAP hbmImage;  // owned by the list, valid until the list changes
    HBITMAP hbmMask;   // null for a list without ILC_MASK
    int Unused1;
    int Unused2;
    RECT rcImage;      // the image's place in both bitmaps
} IMAGEINFO, *PIMAGEINFO, *LPIMAGEINFO;

#ifdef __cplusplus
extern "C" {
#endif

// A list of images of cx x cy; cInitial and cGrow are hints. Null for sizes out of range.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
// Grows with black images (transparent in a masked list) or drops images from the end.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the size of the images and removes them all.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);

// Adds the images of a bitmap (its width divided by the list's; the rest ignored); the mask's 1 bits are
// transparent. The index of the first image added, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As Add, with the pixels of colour `mask` transparent (CLR_DEFAULT: the colour of the top-left pixel).
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
// Replaces image `index` with the icon, stretched to the list's size; -1 appends. The index, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes image `index`; -1 removes them all.
BOOL ImageList_Remove(HIMAGELIST list, int index);
// ILCF_MOVE copies image iSrc over iDst, ILCF_SWAP exchanges them; both within one list, as on Windows.
BOOL ImageList_Copy(HIMAGELIST dest, int iDest, HIMAGELIST src, int iSrc, UINT flags);

// Draws image `index` at x, y. DrawEx: dx, dy (0 for the whole image) crop it; `background` fills the
// transparent pixels (CLR_DEFAULT the list's colour, CLR_NONE none) unless ILD_TRANSPARENT; `foreground`
// is the blend colour (CLR_DEFAULT the highlight colour, CLR_NONE the pixels under the image).
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);

// The colour of transparent pixels in ILD_NORMAL drawing; CLR_NONE (the default) draws them transparent.
// Both return the previous or current colour, CLR_NONE on a bad list.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// Makes image `image` overlay number `overlay` (1 to 15), drawn over an image with INDEXTOOVERLAYMASK.
BOOL ImageList_SetOverlayImage(HIMAGELIST list, int image, int overlay);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// A new icon of the image (the caller destroys it); `flags` are drawing styles (blend, overlay).
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// A new list of one image: image i1 of list1 with image i2 of list2 drawn over it at dx, dy, sized to hold
// both.
HIMAGELIST ImageList_Merge(HIMAGELIST list1, int i1, HIMAGELIST list2, int i2, int dx, int dy);
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);

// A list of the images of a bitmap resource (IMAGE_BITMAP) or of one icon (IMAGE_ICON), each cx wide
// (0 for an icon: its own size); crMask as in AddMasked, CLR_NONE for no mask. `flags` are LoadImage's.
HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int cGrow, COLORREF crMask, UINT type,
                                UINT flags);
HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR name, int cx, int cGrow, COLORREF crMask);

// ---- Drag images ---------------------------------------------------------------------------------------
// One drag at a time per process. BeginDrag copies the image; DragEnter shows it over a window (null: the
// desktop) at x, y from the window's top-left corner (its frame's), less the hot spot; DragMove moves it in
// the same coordinates; DragShowNolock hides or shows it; DragLeave hides it; EndDrag ends the drag.
BOOL ImageList_BeginDrag(HIMAGELIST track, int index, int dxHotspot, int dyHotspot);
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragShowNolock(BOOL show);
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag(void);
// The drag's image list (owned by the drag), its position (from the window's corner) and hot spot.
HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot);

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
namespace kxp {

// The drag image as the screen shows it, for tests.
struct DragImageState {
    bool dragging = false;   // between BeginDrag and EndDrag
    bool entered = false;    // between DragEnter and DragLeave
    bool visible = false;    // drawn over the screen now
    HWND window = nullptr;   // the window entered (null for the desktop)
    RECT screen{};           // where the image lies, in screen coordinates
};
DragImageState GetDragImageState();

}  // namespace kxp
#endif  // __cplusplus

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }
inline HIMAGELIST ImageList_LoadImage(HINSTANCE instance, LPCSTR name, int cx, int cGrow, COLORREF crMask, UINT type,
                                      UINT flags)
{
    return ImageList_LoadImageA(instance, name, cx, cGrow, crMask, type, flags);
}
#else
#define INDEXTOOVERLAYMASK(i) ((UINT)(i) << 8)
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
#define ImageList_LoadImage ImageList_LoadImageA
#endif  // __cplusplus
