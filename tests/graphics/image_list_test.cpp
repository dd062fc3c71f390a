// TImageList: ownership of the handle (destroyed, duplicated, moved, released or left alone), the usual
// operations through the wrapper, and failures raised as TXGdi.

#include "graphics/gdi_exception.h"
#include "graphics/image_list.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

using kxtest::Canvas;

namespace {

// A 4 x 2 strip of two 2 x 2 images: red with a magenta corner, and blue.
TBitmap Strip()
{
    Canvas art(4, 2, RGB(255, 0, 0));
    SetPixel(art.dc(), 1, 1, RGB(255, 0, 255));
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) SetPixel(art.dc(), x, y, RGB(0, 0, 255));
    HBITMAP strip = CreateCompatibleBitmap(art.dc(), 4, 2);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, strip);
    BitBlt(mem, 0, 0, 4, 2, art.dc(), 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    return TBitmap(strip, AutoDelete);
}

}  // namespace

TEST(ImageListWrapper, OwnsItsHandle)
{
    HIMAGELIST handle = nullptr;
    {
        TImageList list(TSize(2, 2), ILC_COLOR24 | ILC_MASK);
        handle = list;
        EXPECT_EQ(list.Add(Strip(), RGB(255, 0, 255)), 0);
        EXPECT_EQ(list.GetImageCount(), 2);
        EXPECT_EQ(list.GetImageSize(), TSize(2, 2));
        // A copy has images of its own; a move leaves the source empty.
        TImageList copy(list);
        EXPECT_NE(copy.GetHandle(), handle);
        copy.RemoveAll();
        EXPECT_EQ(list.GetImageCount(), 2);
        TImageList moved(std::move(copy));
        EXPECT_EQ(copy.GetHandle(), nullptr);
        EXPECT_EQ(moved.GetImageCount(), 0);
    }
    EXPECT_FALSE(ImageList_Destroy(handle));  // gone with its owner
    // Released, or taken without ownership: the list outlives the wrapper.
    HIMAGELIST kept = nullptr;
    {
        TImageList list(TSize(2, 2), ILC_COLOR24);
        list.Add(Strip());
        kept = list.Release();
        EXPECT_EQ(list.GetHandle(), nullptr);
    }
    { TImageList view(kept, NoAutoDelete); }
    EXPECT_EQ(ImageList_GetImageCount(kept), 2);
    EXPECT_TRUE(ImageList_Destroy(kept));
}

TEST(ImageListWrapper, DrawsIconsMergesAndOverlays)
{
    TImageList list(TSize(2, 2), ILC_COLOR24 | ILC_MASK);
    list.Add(Strip(), RGB(255, 0, 255));
    Canvas c(2, 2, RGB(0, 255, 0));
    EXPECT_TRUE(list.Draw(0, c.dc(), TPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(c.At(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(c.At(0, 0), RGB(255, 0, 0));
    // The background colour fills the transparent pixel; a size crops.
    EXPECT_EQ(list.SetBkColor(RGB(0, 0, 0)), CLR_NONE);
    EXPECT_TRUE(list.Draw(0, c.dc(), TPoint(0, 0), TSize(2, 2), CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL));
    EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
    // Through an icon and back.
    TIcon icon = list.GetIcon(1);
    EXPECT_EQ(list.Add(icon), 2);
    EXPECT_TRUE(list.Replace(0, icon));
    Canvas d(2, 2, RGB(0, 255, 0));
    list.Draw(0, d.dc(), TPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(d.At(1, 1), RGB(0, 0, 255));
    TImageList merged = TImageList::Merge(list, 1, list, 2, TPoint(1, 0));
    EXPECT_EQ(merged.GetImageSize(), TSize(3, 2));
    EXPECT_TRUE(list.SetOverlayImage(2, 1));
}

TEST(ImageListWrapper, FailuresRaiseGdiExceptions)
{
    EXPECT_THROW(TImageList(TSize(0, 4), ILC_COLOR24), TXGdi);
    EXPECT_THROW(TImageList(TSize(100000, 100000), ILC_COLOR24), TXGdi);
    EXPECT_THROW(TImageList(GetModuleHandleA(nullptr), 31999, 16, 4, CLR_NONE), TXGdi);
    TImageList list(TSize(2, 2), ILC_COLOR24);
    EXPECT_THROW(list.GetIcon(0), TXGdi);
    EXPECT_THROW(TImageList::Merge(list, 0, list, 0, TPoint(0, 0)), TXGdi);
    EXPECT_EQ(list.Add(Strip(), TBitmap(nullptr, NoAutoDelete)), 0);  // a null mask: all opaque
}
