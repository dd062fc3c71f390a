/*
 * Owns an image list handle. The creating constructors, the duplicate and Merge raise TXGdi when
 * the platform returns null, and each list they make is owned. Destroy, Release and the move
 * operations change handle_ and owned_ together, so a handle is destroyed at most once, by the
 * wrapper that owns it at the time.
 */
#include "graphics/image_list.h"

#include "graphics/gdi_exception.h"

#include <utility>

TImageList::TImageList(const TSize& size, UINT flags, int initCount, int growBy)
    : handle_(ImageList_Create(size.cx, size.cy, flags, initCount, growBy)), owned_(true)
{
    if (!handle_) TXGdi::Raise(TXGdi::CreationFailure);
}

TImageList::TImageList(HINSTANCE module, int resId, int imageWidth, int growBy, COLORREF mask)
    : handle_(ImageList_LoadBitmap(module, MAKEINTRESOURCEA(WORD(resId)), imageWidth, growBy, mask)), owned_(true)
{
    if (!handle_) TXGdi::Raise(TXGdi::ResourceLoadFailure);
}

// Ownership follows the flag alone; Destroy skips a null handle anyway.
TImageList::TImageList(HIMAGELIST handle, TAutoDelete autoDelete) : handle_(handle), owned_(autoDelete == AutoDelete) {}

TImageList::TImageList(const TImageList& other) : handle_(ImageList_Duplicate(other.handle_)), owned_(true)
{
    if (!handle_) TXGdi::Raise(TXGdi::CreationFailure, other.handle_);
}

TImageList::TImageList(TImageList&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), owned_(std::exchange(other.owned_, false))
{
}

TImageList& TImageList::operator=(TImageList&& other) noexcept
{
    if (this != &other) {
        Destroy();
        handle_ = std::exchange(other.handle_, nullptr);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

TImageList::~TImageList() { Destroy(); }

void TImageList::Destroy()
{
    if (owned_ && handle_) ImageList_Destroy(handle_);
    handle_ = nullptr;
    owned_ = false;
}

HIMAGELIST TImageList::Release()
{
    owned_ = false;
    return std::exchange(handle_, nullptr);
}

TSize TImageList::GetImageSize() const
{
    int cx = 0, cy = 0;
    // A failed call leaves both at 0, giving an empty size.
    ImageList_GetIconSize(handle_, &cx, &cy);
    return {cx, cy};
}

TIcon TImageList::GetIcon(int index, UINT style) const
{
    HICON icon = ImageList_GetIcon(handle_, index, style);
    if (!icon) TXGdi::Raise(TXGdi::CreationFailure, handle_);
    // The icon is new, so the returned TIcon owns and destroys it.
    return TIcon(icon, AutoDelete);
}

TImageList TImageList::Merge(const TImageList& first, int i1, const TImageList& second, int i2, const TPoint& offset)
{
    HIMAGELIST merged = ImageList_Merge(first.handle_, i1, second.handle_, i2, offset.x, offset.y);
    if (!merged) TXGdi::Raise(TXGdi::CreationFailure, first.handle_);
    // The merged list is new, so the result owns it.
    return TImageList(merged, AutoDelete);
}
