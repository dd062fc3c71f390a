#pragma once
// TCelArray: a strip of equal images (cels) side by side in one bitmap, as tool-bar glyphs are stored.
// Cel i occupies (i x cel width, 0) to ((i + 1) x cel width, cel height).

#include "graphics/bitmap.h"

#include <memory>

class TDC;

class TCelArray {
public:
    // Takes the strip; the cel width is the bitmap width / numCels (numCels below 1 counts as 1).
    TCelArray(std::unique_ptr<TBitmap> strip, int numCels);
    // An empty array of 32-bit cels of the size.
    explicit TCelArray(const TSize& celSize);

    int NumCels() const { return numCels_; }
    TSize CelSize() const { return celSize_; }
    TPoint CelOffset(int index) const { return {index * int(celSize_.cx), 0}; }
    TRect CelRect(int index) const { return TRect(CelOffset(index), celSize_); }
    // Null for an array without cels.
    const TBitmap* GetBitmap() const { return strip_.get(); }

    // Appends the cels of `image` (its width / cel width of them, at least one; its height must be the
    // cel height). Returns the index of the first added cel, -1 when the image does not fit.
    int Add(const TBitmap& image);
    // Removes cel `index`, moving the later ones left. False for an index outside the array.
    bool Remove(int index);

    // Copies cel `index` to `at` of the DC; false for an index outside the array.
    bool BitBlt(int index, TDC& dc, const TPoint& at, DWORD rop = SRCCOPY) const;
    bool StretchBlt(int index, TDC& dc, const TRect& dst, DWORD rop = SRCCOPY) const;

private:
    void Resize(int numCels);

    std::unique_ptr<TBitmap> strip_;
    TSize celSize_;
    int numCels_ = 0;
};
