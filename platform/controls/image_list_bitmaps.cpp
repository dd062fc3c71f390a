// Pictures of an image list to and from GDI bitmaps and icons, through the bitmaps' 32-bit surfaces.

#include "platform/controls/image_list_bitmaps.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/gdi_paint.h"

#include <algorithm>
#include <vector>

namespace kxp {
namespace {

inline constexpr Pixel RgbBits = 0x00FFFFFF;
inline constexpr Pixel Opaque = 0xFF000000;

bool ReadSurface(HBITMAP bitmap, Picture& out) {
    Surface s;
    if (!bitmap || !GetBitmapSurface(bitmap, s) || s.IsEmpty()) return false;
    out = Picture(s.width, s.height);
    for (int y = 0; y < s.height; ++y) std::copy_n(s.Row(y), s.width, &out.At(0, y));
    return true;
}

// Coverage from the alpha bytes when asked and present, else opaque everywhere.
void SetCoverage(Picture& p, bool useAlpha) {
    const bool alpha = useAlpha && std::any_of(p.pixels.begin(), p.pixels.end(), [](Pixel q) { return (q >> 24) != 0; });
    if (!alpha)
        for (Pixel& q : p.pixels) q = (q & RgbBits) | Opaque;
}

// Clears the coverage where the mask's pixel is white (a 1 bit); rows and columns past the mask stay.
void ApplyMask(Picture& p, const Picture& mask, int maskTop) {
    for (int y = 0; y < p.height && y + maskTop < mask.height; ++y)
        for (int x = 0; x < std::min(p.width, mask.width); ++x)
            if (mask.At(x, y + maskTop) & RgbBits) p.At(x, y) &= RgbBits;
}

Picture Stretch(const Picture& source, int cx, int cy) {
    if (source.width == cx && source.height == cy) return source;
    Picture out(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) out.At(x, y) = source.At(x * source.width / cx, y * source.height / cy);
    return out;
}

// A top-down 32-bit DIB section filled by `fill(bits)`.
template <class Fill>
HBITMAP MakeDib(int width, int height, Fill fill) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (b) fill(static_cast<Pixel*>(bits));
    return b;
}

// A monochrome bitmap, 1 bits where `transparent(x, y)`; rows padded to 16 bits as CreateBitmap takes them.
template <class Transparent>
HBITMAP MakeMono(int width, int height, Transparent transparent) {
    const std::size_t stride = std::size_t((width + 15) / 16 * 2);
    std::vector<BYTE> bits(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (transparent(x, y)) bits[std::size_t(y) * stride + std::size_t(x / 8)] |= BYTE(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}

}  // namespace

bool ReadImageStrip(HBITMAP image, HBITMAP mask, bool useAlpha, Picture& out) {
    if (!ReadSurface(image, out)) return false;
    SetCoverage(out, useAlpha);
    if (!mask) return true;
    Picture m;
    if (!ReadSurface(mask, m)) return false;
    ApplyMask(out, m, 0);
    return true;
}

bool ReadMaskedStrip(HBITMAP image, COLORREF transparent, bool useAlpha, Picture& out) {
    if (!ReadSurface(image, out)) return false;
    SetCoverage(out, useAlpha);
    if (transparent == 0xFF000000) transparent = ToColorRef(out.At(0, 0) & RgbBits);  // CLR_DEFAULT
    if (transparent == 0xFFFFFFFF) return true;                                    // CLR_NONE
    const Pixel key = ToPixel(transparent & RgbBits);
    for (Pixel& q : out.pixels)
        if ((q & RgbBits) == key) q = key;  // transparent, its colour kept
    return true;
}

bool ReadIcon(HICON icon, int cx, int cy, Picture& out) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    Picture picture, mask;
    bool ok = ReadSurface(info.hbmMask, mask);
    if (ok && info.hbmColor) {
        ok = ReadSurface(info.hbmColor, picture);
        if (ok) {
            SetCoverage(picture, true);
            ApplyMask(picture, mask, 0);
        }
    } else if (ok) {
        // A monochrome icon: the mask's upper half says where it is transparent, the lower half is the image.
        picture = Picture(mask.width, mask.height / 2);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) picture.At(x, y) = (mask.At(x, y + picture.height) & RgbBits) | Opaque;
        ApplyMask(picture, mask, 0);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (!ok || picture.width <= 0 || picture.height <= 0) return false;
    out = Stretch(picture, cx, cy);
    return true;
}

HBITMAP MakeImageBitmap(const ImageSet& set, bool withAlpha) {
    const int cx = set.Cx(), cy = set.Cy();
    return MakeDib(std::max(1, cx * set.Count()), cy, [&](Pixel* bits) {
        const std::size_t stride = std::size_t(std::max(1, cx * set.Count()));
        for (int i = 0; i < set.Count(); ++i)
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x) {
                    const Pixel p = set.Image(i).At(x, y);
                    bits[std::size_t(y) * stride + std::size_t(i * cx + x)] = withAlpha ? p : (p & RgbBits);
                }
    });
}

HBITMAP MakeMaskBitmap(const ImageSet& set) {
    const int cx = set.Cx();
    return MakeMono(std::max(1, cx * set.Count()), set.Cy(), [&](int x, int y) {
        return set.Count() > 0 && (set.Image(x / cx).At(x % cx, y) >> 24) == 0;
    });
}

HICON MakeIcon(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    // The colour image carries the coverage as alpha and is black where transparent, so that both the
    // blended and the mask-then-xor drawing show the picture.
    HBITMAP color = MakeDib(picture.width, picture.height, [&](Pixel* bits) {
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) bits[i] = (picture.pixels[i] >> 24) ? picture.pixels[i] : 0;
    });
    HBITMAP mask = MakeMono(picture.width, picture.height, [&](int x, int y) { return (picture.At(x, y) >> 24) == 0; });
    HICON icon = nullptr;
    if (color && mask) {
        ICONINFO info{TRUE, 0, 0, mask, color};
        icon = CreateIconIndirect(&info);
    }
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

}  // namespace kxp
