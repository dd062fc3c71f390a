// The images of an image list and their drawing: each picture is composed over the destination's own
// pixels in a scratch bitmap, then put back in one blit, so that the DC's clip and origin hold as for any
// blit.

#include "platform/controls/image_list_images.h"

#include "platform/controls/image_list.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"

#include <algorithm>

namespace kxp {
namespace {

// The three colour bytes of a Pixel, without the coverage byte.
inline constexpr Pixel RgbBits = 0x00FFFFFF;

// `b` over `a` by `weight` (0 all a, 255 all b), channel by channel.
Pixel Mix(Pixel a, Pixel b, unsigned weight) {
    // Each of the three colour channels is mixed separately, and the result's top byte is always 0
    // because each channel stays within 0..255.
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned ca = (a >> shift) & 0xFF;
        const unsigned cb = (b >> shift) & 0xFF;
        // Adding 127 before dividing by 255 rounds to nearest: with ca 0, cb 255 and weight 128,
        // (0 + 32640 + 127) / 255 gives 128.
        out |= Pixel((ca * (255 - weight) + cb * weight + 127) / 255) << shift;
    }
    return out;
}

// A memory DC with a top-down 32-bit DIB section selected, released on every path.
class Scratch {
public:
    Scratch(HDC like, int width, int height) {
        BITMAPINFO info{};
        // A negative height makes the DIB top-down, so row yy starts at Bits() + yy * width;
        // 32-bit rows need no padding.
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_ = CreateCompatibleDC(like);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<Pixel*>(bits);
        // The bitmap is selected only when both the DC and the DIB exist, and Ok() relies on old_
        // being set.
        if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Scratch() {
        // The bitmap is deselected before it is deleted, because GDI will not delete a bitmap that
        // is still selected into a DC.
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool Ok() const { return bits_ != nullptr && old_ != nullptr; }
    HDC Dc() const { return dc_; }
    Pixel* Bits() const { return bits_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    Pixel* bits_ = nullptr;
};

}  // namespace

bool DrawPicture(const Picture& picture, HDC dc, int x, int y, int cx, int cy, const DrawLook& look) {
    // A size of zero or less means the whole picture, and larger sizes are cut to it, so cx 20 on
    // a 16-wide picture draws 16.
    cx = cx <= 0 ? picture.width : std::min(cx, picture.width);
    cy = cy <= 0 ? picture.height : std::min(cy, picture.height);
    if (cx <= 0 || cy <= 0) return true;
    Scratch scratch(dc, cx, cy);
    if (!scratch.Ok()) return false;
    // The destination's current pixels are copied in first so that each pixel can be composed over
    // what lies under it. If this read fails, the DC is left untouched.
    if (!BitBlt(scratch.Dc(), 0, 0, cx, cy, dc, x, y, SRCCOPY)) return false;
    const UINT style = look.style;
    const bool maskOnly = (style & ILD_MASK) != 0;
    // ILD_BLEND50 takes precedence over ILD_BLEND25, giving a weight of 128 or 64 out of 255
    // towards the blend colour.
    const unsigned blend = (style & ILD_BLEND50) ? 128 : (style & ILD_BLEND25) ? 64 : 0;
    const bool clearBack = (style & ILD_TRANSPARENT) || look.background == CLR_NONE;
    const Pixel back = clearBack ? 0 : ToPixel(look.background & RgbBits);
    const bool blendUnder = look.foreground == CLR_NONE;
    const Pixel fore = blendUnder ? 0 : ToPixel(look.foreground & RgbBits);
    const Picture* overlay = look.overlay;
    for (int yy = 0; yy < cy; ++yy) {
        Pixel* row = scratch.Bits() + std::size_t(yy) * std::size_t(cx);
        for (int xx = 0; xx < cx; ++xx) {
            const Pixel under = row[xx] & RgbBits;
            const Pixel source = picture.At(xx, yy);
            unsigned coverage = source >> 24;
            Pixel out;
            // ILD_MASK draws black wherever the picture or its overlay has any coverage, and white
            // elsewhere.
            if (maskOnly) {
                if (overlay && xx < overlay->width && yy < overlay->height) coverage |= overlay->At(xx, yy) >> 24;
                out = coverage ? 0 : RgbBits;
            } else {
                Pixel color = source & RgbBits;
                // Only covered pixels are blended, and the blend is applied before coverage.
                if (blend && coverage) color = Mix(color, blendUnder ? under : fore, blend);
                // Coverage is the mixing weight: 0 keeps the background or the destination pixel,
                // 255 keeps the colour, and 128 lands about halfway.
                out = Mix(clearBack ? under : back, color, coverage);
                // The overlay covers only its own size from the top-left corner. It is composed by
                // its coverage and is never blended.
                if (overlay && xx < overlay->width && yy < overlay->height) {
                    const Pixel o = overlay->At(xx, yy);
                    out = Mix(out, o & RgbBits, o >> 24);
                }
            }
            row[xx] = out;
        }
    }
    // A single blit back sends the result through the DC's clip and mapping.
    return BitBlt(dc, x, y, cx, cy, scratch.Dc(), 0, 0, SRCCOPY) != FALSE;
}

bool ImageSet::HasRoom(long long more) const {
    // The product is computed in long long. With 256x256 images, 1024 images exactly reach
    // 67,108,864 pixels; 1025 are refused.
    return more >= 0 && (static_cast<long long>(Count()) + more) * cx_ * cy_ <= MaxListPixels;
}

Picture ImageSet::Fit(const Picture& source, int left) const {
    // Pixels beyond the source's right or bottom edge stay 0, which is black and fully
    // transparent.
    Picture image(cx_, cy_);
    // A list without a mask whose colour-depth bits are not ILC_COLOR32 forces every pixel opaque.
    const bool opaque = !Masked() && (flags_ & ILC_COLORDDB) != ILC_COLOR32;
    for (int y = 0; y < std::min(cy_, source.height); ++y)
        for (int x = 0; x < cx_ && left + x < source.width; ++x) {
            const Pixel p = source.At(left + x, y);
            image.At(x, y) = opaque ? (p | 0xFF000000u) : p;
        }
    return image;
}

int ImageSet::Append(const Picture& strip) {
    // The strip is cut into whole images: a strip 40 wide with cx 16 gives 2 images and drops the
    // last 8 columns. A strip narrower than cx is refused.
    const int n = strip.width / cx_;
    if (n <= 0 || !HasRoom(n)) return -1;
    const int first = Count();
    images_.reserve(std::size_t(first + n));
    for (int i = 0; i < n; ++i) images_.push_back(Fit(strip, i * cx_));
    // The answer is the index of the first image added.
    return first;
}

bool ImageSet::Replace(int index, const Picture& image) {
    if (!Valid(index)) return false;
    // The image is fitted from its left edge, so anything wider or taller is cropped.
    images_[std::size_t(index)] = Fit(image, 0);
    return true;
}

bool ImageSet::Remove(int index) {
    if (index == -1) {
        images_.clear();
        return true;
    }
    if (!Valid(index)) return false;
    images_.erase(images_.begin() + index);
    return true;
}

bool ImageSet::SetCount(int count) {
    // Shrinking always succeeds and drops images from the end; only growth is checked against the
    // limits.
    if (count < 0 || (count > Count() && !HasRoom(count - Count()))) return false;
    images_.resize(std::size_t(count), Fit(Picture(cx_, cy_), 0));  // blank: black, transparent where masks count
    return true;
}

void ImageSet::Resize(int cx, int cy) {
    cx_ = cx;
    cy_ = cy;
    images_.clear();
    // The overlay slots are cleared because they indexed the images just removed.
    overlays.fill(-1);
}

bool ImageSet::Swap(int a, int b) {
    if (!Valid(a) || !Valid(b)) return false;
    std::swap(images_[std::size_t(a)], images_[std::size_t(b)]);
    return true;
}

const Picture* ImageSet::OverlayFor(UINT style) const {
    // The overlay number sits in bits 8 to 11 of the style. Numbers 1 to 15 map to overlays[0] to
    // overlays[14].
    const UINT n = (style & ILD_OVERLAYMASK) >> 8;
    if (n == 0) return nullptr;
    const int index = overlays[n - 1];
    // A slot still holding -1, or one past the end, gives null. The pointer points into images_
    // and holds only until images are added or removed.
    return Valid(index) ? &images_[std::size_t(index)] : nullptr;
}

}  // namespace kxp
