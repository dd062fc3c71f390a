#pragma once
// TImageList: owns an image list handle, with one method per image list call of the platform, and the
// process's one image drag as static members. Colours are COLORREFs so that the lists' own CLR_NONE and
// CLR_DEFAULT pass unchanged (a TColor's "none" has the value of CLR_DEFAULT).

#include "base/geometry.h"
#include "graphics/bitmap.h"
#include "graphics/icon.h"

class TImageList {
public:
    // An empty list of images of `size`; TXGdi (CreationFailure) when the list cannot be made.
    TImageList(const TSize& size, UINT flags, int initCount = 4, int growBy = 4);
    // The images of bitmap resource `resId`, each `imageWidth` wide, `mask` transparent (CLR_NONE: none);
    // TXGdi (ResourceLoadFailure) when it cannot be loaded.
    TImageList(HINSTANCE module, int resId, int imageWidth, int growBy, COLORREF mask);
    explicit TImageList(HIMAGELIST handle, TAutoDelete autoDelete = AutoDelete);
    TImageList(const TImageList& other);  // ImageList_Duplicate
    TImageList(TImageList&& other) noexcept;
    TImageList& operator=(TImageList&& other) noexcept;
    TImageList& operator=(const TImageList&) = delete;
    ~TImageList();

    HIMAGELIST GetHandle() const { return handle_; }
    operator HIMAGELIST() const { return handle_; }
    // Gives the handle up: the caller owns it from now on.
    HIMAGELIST Release();

    int GetImageCount() const { return ImageList_GetImageCount(handle_); }
    bool SetImageCount(UINT count) { return ImageList_SetImageCount(handle_, count) != FALSE; }
    TSize GetImageSize() const;
    bool SetImageSize(const TSize& size) { return ImageList_SetIconSize(handle_, size.cx, size.cy) != FALSE; }

    // The index of the first image added, -1 on failure.
    int Add(const TBitmap& image) { return ImageList_Add(handle_, image, nullptr); }
    int Add(const TBitmap& image, const TBitmap& mask) { return ImageList_Add(handle_, image, mask); }
    int Add(const TBitmap& image, COLORREF mask) { return ImageList_AddMasked(handle_, image, mask); }
    int Add(const TIcon& icon) { return ImageList_AddIcon(handle_, icon); }
    bool Replace(int index, const TBitmap& image) { return ImageList_Replace(handle_, index, image, nullptr) != FALSE; }
    bool Replace(int index, const TBitmap& image, const TBitmap& mask)
    {
        return ImageList_Replace(handle_, index, image, mask) != FALSE;
    }
    bool Replace(int index, const TIcon& icon) { return ImageList_ReplaceIcon(handle_, index, icon) == index; }
    bool Remove(int index) { return ImageList_Remove(handle_, index) != FALSE; }
    bool RemoveAll() { return ImageList_RemoveAll(handle_) != FALSE; }

    bool Draw(int index, HDC dc, const TPoint& at, UINT style = ILD_NORMAL) const
    {
        return ImageList_Draw(handle_, index, dc, at.x, at.y, style) != FALSE;
    }
    // Draws the top-left `size` of the image (0 for the whole), with explicit background and blend colours.
    bool Draw(int index, HDC dc, const TPoint& at, const TSize& size, COLORREF background, COLORREF foreground,
              UINT style) const
    {
        return ImageList_DrawEx(handle_, index, dc, at.x, at.y, size.cx, size.cy, background, foreground, style) != FALSE;
    }

    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(handle_, color); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(handle_); }
    bool SetOverlayImage(int index, int overlay) { return ImageList_SetOverlayImage(handle_, index, overlay) != FALSE; }
    bool GetImageInfo(int index, IMAGEINFO& info) const { return ImageList_GetImageInfo(handle_, index, &info) != FALSE; }
    // A new icon of image `index`; TXGdi (CreationFailure) when there is none.
    TIcon GetIcon(int index, UINT style = ILD_NORMAL) const;
    // A new list of one image: image i1 of the first list with image i2 of the second over it at `offset`.
    static TImageList Merge(const TImageList& first, int i1, const TImageList& second, int i2, const TPoint& offset);

    // The drag of one image of this list, and the calls that follow it (one drag per process).
    bool BeginDrag(int index, const TPoint& hotSpot) const
    {
        return ImageList_BeginDrag(handle_, index, hotSpot.x, hotSpot.y) != FALSE;
    }
    static bool DragEnter(HWND lock, const TPoint& at) { return ImageList_DragEnter(lock, at.x, at.y) != FALSE; }
    static bool DragMove(const TPoint& at) { return ImageList_DragMove(at.x, at.y) != FALSE; }
    static bool DragShowNolock(bool show) { return ImageList_DragShowNolock(show) != FALSE; }
    static bool DragLeave(HWND lock) { return ImageList_DragLeave(lock) != FALSE; }
    static void EndDrag() { ImageList_EndDrag(); }

private:
    void Destroy();

    HIMAGELIST handle_ = nullptr;
    bool owned_ = false;
};
