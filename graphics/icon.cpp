/*
 * Builds and owns icon and cursor handles. MakeIcon turns a mask and a colour bitmap into a handle
 * and raises TXGdi when that fails; TIcon keeps the handle with an ownership flag that Destroy,
 * the move operations and the destructor respect. TCursor reuses TIcon's storage but destroys with
 * DestroyCursor, clearing the handle first so the base destructor finds nothing left. Size and
 * HotSpot read the icon info and wrap its returned bitmaps so they are deleted on return.
 */
#include "graphics/icon.h"

#include "graphics/gdi_exception.h"

#include <utility>

namespace {

HICON MakeIcon(const TBitmap& mask, const TBitmap& color, bool isIcon, const TPoint& hotSpot)
{
    ICONINFO info{};
    // FALSE makes a cursor, for which the hot spot counts; icons pass an empty point.
    info.fIcon = isIcon ? TRUE : FALSE;
    info.xHotspot = DWORD(hotSpot.x);
    info.yHotspot = DWORD(hotSpot.y);
    info.hbmMask = mask.GetHandle();
    info.hbmColor = color.GetHandle();
    HICON icon = ::CreateIconIndirect(&info);
    if (!icon) TXGdi::Raise(TXGdi::CreationFailure);
    return icon;
}

}  // namespace

TIcon::TIcon(const TBitmap& mask, const TBitmap& color) : handle_(MakeIcon(mask, color, true, {})), owned_(true) {}

TIcon::TIcon(HICON handle, TAutoDelete autoDelete) : handle_(handle), owned_(handle && autoDelete == AutoDelete) {}

TIcon::TIcon(const TIcon& other) : handle_(::CopyIcon(other.handle_)), owned_(true)
{
    if (!handle_) TXGdi::Raise(TXGdi::CreationFailure);
}

TIcon::TIcon(TIcon&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), owned_(std::exchange(other.owned_, false))
{
}

TIcon& TIcon::operator=(TIcon&& other) noexcept
{
    if (this != &other) {
        Destroy();
        handle_ = std::exchange(other.handle_, nullptr);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

TIcon::~TIcon() { Destroy(); }

void TIcon::Destroy()
{
    if (handle_ && owned_) ::DestroyIcon(handle_);
    handle_ = nullptr;
    owned_ = false;
}

TSize TIcon::Size() const
{
    ICONINFO info{};
    if (!GetIconInfo(info)) return {};
    // GetIconInfo hands out copies of the bitmaps; they are ours to delete.
    TBitmap mask(info.hbmMask, AutoDelete);
    TBitmap color(info.hbmColor, AutoDelete);
    if (color) return color.Size();
    // A mask without a colour bitmap stacks two halves, so a 32 x 64 mask gives 32 x 32.
    return mask ? TSize(mask.Width(), mask.Height() / 2) : TSize();
}

TCursor::TCursor(const TBitmap& mask, const TBitmap& color, const TPoint& hotSpot)
    : TIcon(MakeIcon(mask, color, false, hotSpot), true)
{
}

TCursor::TCursor(HCURSOR handle, TAutoDelete autoDelete) : TIcon(handle, handle && autoDelete == AutoDelete) {}

TCursor::~TCursor()
{
    // Runs before ~TIcon, whose Destroy then sees a null handle and does not call DestroyIcon as
    // well.
    if (handle_ && owned_) ::DestroyCursor(handle_);
    handle_ = nullptr;
    owned_ = false;
}

TPoint TCursor::HotSpot() const
{
    ICONINFO info{};
    if (!GetIconInfo(info)) return {};
    // Wrapped only so that the bitmap copies GetIconInfo made are deleted.
    TBitmap mask(info.hbmMask, AutoDelete);
    TBitmap color(info.hbmColor, AutoDelete);
    return {int(info.xHotspot), int(info.yHotspot)};
}
