#pragma once
// The images of an image list and how one is drawn: pictures of 32-bit pixels whose top byte is the
// pixel's coverage (0 transparent, 255 opaque), composed over a DC's pixels by the ILD_ styles.

#include "platform/graphics/surface.h"
#include "platform/kernel/win32_types.h"

#include <array>
#include <vector>

namespace kxp {

// One image: width x height pixels, row by row, coverage in the top byte.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}
    Pixel& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// How a picture is drawn: the ILD_ style with the colours resolved.
struct DrawLook {
    UINT style = 0;
    COLORREF background = 0xFFFFFFFF;  // CLR_NONE: transparent pixels show what is under them
    COLORREF foreground = 0xFFFFFFFF;  // blend colour; CLR_NONE blends with what is under the image
    const Picture* overlay = nullptr;  // drawn over the image, transparent, unblended
};

// Draws the top-left cx x cy of a picture at x, y of a DC (logical coordinates; the DC's clip holds).
bool DrawPicture(const Picture& picture, HDC dc, int x, int y, int cx, int cy, const DrawLook& look);

// The limits a list keeps to: a side, one image, all the images of a list.
inline constexpr int MaxImageSide = 8192;
inline constexpr long long MaxImagePixels = 16LL * 1024 * 1024;
inline constexpr long long MaxListPixels = 64LL * 1024 * 1024;

// The images of one list and its settings.
class ImageSet {
public:
    ImageSet(int cx, int cy, UINT flags) : cx_(cx), cy_(cy), flags_(flags) {}

    int Cx() const { return cx_; }
    int Cy() const { return cy_; }
    UINT Flags() const { return flags_; }
    bool Masked() const { return (flags_ & 0x0001) != 0; }
    int Count() const { return int(images_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Picture& Image(int index) const { return images_[std::size_t(index)]; }
    // Room for `more` images within the limits.
    bool HasRoom(long long more) const;

    // Images from a strip of pictures cx wide; a list without ILC_MASK makes them opaque.
    int Append(const Picture& strip);
    bool Replace(int index, const Picture& image);
    bool Remove(int index);  // -1: all
    bool SetCount(int count);
    void Resize(int cx, int cy);  // and removes every image
    bool Swap(int a, int b);

    COLORREF background = 0xFFFFFFFF;
    std::array<int, 15> overlays{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The overlay picture for an ILD_ style's overlay number, or null.
    const Picture* OverlayFor(UINT style) const;

private:
    Picture Fit(const Picture& source, int left) const;

    int cx_;
    int cy_;
    UINT flags_;
    std::vector<Picture> images_;
};

}  // namespace kxp
