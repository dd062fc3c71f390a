/*
 * Keeps equal cels side by side in one strip bitmap, whose width is always the cel count times the
 * cel width. Add and Remove never change the strip in place. Each builds a new 32-bit TDib, copies
 * the kept cels into it and then replaces the old strip. BitBlt and StretchBlt draw one cel from
 * the strip through a memory DC.
 */
#include "graphics/cel_array.h"

#include "graphics/dc.h"
#include "graphics/gdi_exception.h"

#include <algorithm>

TCelArray::TCelArray(std::unique_ptr<TBitmap> strip, int numCels) : strip_(std::move(strip))
{
    if (!strip_ || !*strip_) TXGdi::Raise(TXGdi::GdiFailure);
    // The cel width comes from integer division, so leftover columns are ignored: a 100-wide strip
    // of 3 cels gives cels 33 wide.
    numCels_ = std::max(numCels, 1);
    celSize_ = TSize(strip_->Width() / numCels_, strip_->Height());
}

// No strip and no cels yet; the first Add creates the strip.
TCelArray::TCelArray(const TSize& celSize) : celSize_(celSize) {}

void TCelArray::Resize(int numCels)
{
    // A new strip of the new length with the kept cels copied over; the old one goes afterwards.
    auto grown = std::make_unique<TDib>(std::max(1, numCels * int(celSize_.cx)), std::max<int>(1, celSize_.cy), 32);
    if (strip_ && numCels_ > 0) {
        TMemoryDC from(*strip_);
        TMemoryDC to(*grown);
        const int kept = std::min(numCels, numCels_);
        to.BitBlt(TRect(0, 0, kept * celSize_.cx, celSize_.cy), from, TPoint(0, 0), SRCCOPY);
    }
    strip_ = std::move(grown);
    numCels_ = numCels;
}

int TCelArray::Add(const TBitmap& image)
{
    if (celSize_.cx <= 0 || celSize_.cy <= 0 || image.Height() != celSize_.cy) return -1;
    // A 40-wide image with 16-wide cels adds 2 cels and drops the last 8 columns; an image
    // narrower than one cel still adds 1 cel.
    const int added = std::max(1, image.Width() / int(celSize_.cx));
    const int first = numCels_;
    Resize(numCels_ + added);
    TMemoryDC from(image);
    TMemoryDC to(*strip_);
    to.BitBlt(TRect(CelOffset(first), TSize(added * celSize_.cx, celSize_.cy)), from, TPoint(0, 0), SRCCOPY);
    return first;
}

bool TCelArray::Remove(int index)
{
    if (index < 0 || index >= numCels_) return false;
    // The cels before and after the removed one go to a new strip; no copy overlaps its own source.
    auto shrunk = std::make_unique<TDib>(std::max(1, (numCels_ - 1) * int(celSize_.cx)), std::max<int>(1, celSize_.cy), 32);
    {
        TMemoryDC from(*strip_);
        TMemoryDC to(*shrunk);
        const int after = numCels_ - index - 1;
        if (index > 0) to.BitBlt(TRect(0, 0, index * celSize_.cx, celSize_.cy), from, TPoint(0, 0), SRCCOPY);
        // Removing cel 1 of 4 copies cel 0 to offset 0, then cels 2 and 3 to the offset of cel 1.
        if (after > 0)
            to.BitBlt(TRect(CelOffset(index), TSize(after * celSize_.cx, celSize_.cy)), from, CelOffset(index + 1), SRCCOPY);
    }
    strip_ = std::move(shrunk);
    // Removing the only cel leaves a 1-by-1 strip with a count of 0.
    --numCels_;
    return true;
}

bool TCelArray::BitBlt(int index, TDC& dc, const TPoint& at, DWORD rop) const
{
    if (index < 0 || index >= numCels_ || !strip_) return false;
    TMemoryDC from(*strip_);
    return dc.BitBlt(TRect(at, celSize_), from, CelOffset(index), rop);
}

bool TCelArray::StretchBlt(int index, TDC& dc, const TRect& dst, DWORD rop) const
{
    if (index < 0 || index >= numCels_ || !strip_) return false;
    TMemoryDC from(*strip_);
    return dc.StretchBlt(dst, from, CelRect(index), rop);
}
