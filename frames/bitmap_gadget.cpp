/*
 * Draws one cel of an image strip loaded from a bitmap resource, chosen as the start offset plus
 * the current image. On the first request, Cels() splits the strip into numImages_ equal cels. It
 * tries to append them to the gadget window's shared cel array and falls back to an array of its
 * own. SelectImage only changes the index and repaints, and GetDesiredSize and Paint both go
 * through Cels().
 */
#include "frames/bitmap_gadget.h"

#include "frames/gadget_window.h"
#include "graphics/bitmap.h"
#include "graphics/cel_array.h"
#include "graphics/dc.h"

// At least one image, so the cel-width division in Cels() never divides by zero.
TBitmapGadget::TBitmapGadget(int imageResource, int id, int borderStyle, int numImages, int startImage, bool sharedCels)
    : TGadget(id, borderStyle), resource_(imageResource), numImages_(numImages < 1 ? 1 : numImages),
      offset_(startImage), shared_(sharedCels)
{
}

TBitmapGadget::~TBitmapGadget() = default;

std::unique_ptr<TBitmap> TBitmapGadget::GetImageStrip()
{
    if (!resource_ || !Window) return nullptr;
    TModule* module = Window->GetModule();
    auto strip = std::make_unique<TBitmap>(module ? module->GetHandle() : nullptr, resource_);
    if (!strip->GetHandle()) return nullptr;
    return strip;
}

const TCelArray* TBitmapGadget::Cels()
{
    if (!built_ && Window) {
        // Set before loading, so a strip that fails to load is not retried on every paint or size
        // request.
        built_ = true;
        if (std::unique_ptr<TBitmap> strip = GetImageStrip()) {
            const TSize cel(strip->Width() / numImages_, strip->Height());
            TCelArray& window = Window->GetCelArray(cel.cx, cel.cy);
            if (shared_ && window.CelSize() == cel) {
                // The strip's cels join the window's array; image 0 is where they start, plus the offset.
                offset_ += window.NumCels();
                // A failed add falls back to a private array, as does a cel size that differs from
                // the window's.
                if (window.Add(*strip) < 0) shared_ = false;
            } else {
                shared_ = false;
            }
            if (!shared_) ownCels_ = std::make_unique<TCelArray>(std::move(strip), numImages_);
        }
    }
    if (shared_) return Window ? &Window->GetCelArray() : nullptr;
    return ownCels_.get();
}

int TBitmapGadget::SelectImage(int image, bool immediate)
{
    const int previous = current_;
    if (image != current_) {
        current_ = image;
        Invalidate(false);
        if (immediate) Update();
    }
    return previous;
}

void TBitmapGadget::GetDesiredSize(TSize& size, bool horizontal)
{
    TGadget::GetDesiredSize(size, horizontal);
    // Grows the border-only size by one cel.
    if (const TCelArray* cels = Cels()) size = size + cels->CelSize();
}

void TBitmapGadget::Paint(TDC& dc)
{
    PaintBorder(dc);
    const TCelArray* cels = Cels();
    if (!cels) return;
    TRect inner;
    GetInnerRect(inner);
    cels->BitBlt(offset_ + current_, dc, inner.TopLeft());
}
