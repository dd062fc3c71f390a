#pragma once
// TBitmapGadget: shows one image of a strip (a light, a meter): the current image plus the start offset,
// from its own cel array or from the window's shared one.

#include "frames/gadget.h"

#include <memory>

class TBitmap;
class TCelArray;

class TBitmapGadget : public TGadget {
public:
    TBitmapGadget(int imageResource, int id, int borderStyle, int numImages, int startImage = 0,
                  bool sharedCels = false);
    ~TBitmapGadget() override;

    // Answers the previous image; a change repaints (at once with `immediate`).
    int SelectImage(int image, bool immediate);
    int GetImage() const { return current_; }

    void GetDesiredSize(TSize& size, bool horizontal) override;
    void Paint(TDC& dc) override;

    // The image strip (null when there is none); the caller owns it.
    virtual std::unique_ptr<TBitmap> GetImageStrip();

protected:
    const TCelArray* Cels();

private:
    int resource_;
    int numImages_;
    int offset_;        // the cel of image 0 (in the window's array: where the strip went)
    int current_ = 0;
    bool shared_;
    bool built_ = false;
    std::unique_ptr<TCelArray> ownCels_;
};
