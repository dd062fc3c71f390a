/*
 * Writes surfaces, bitmaps and DC targets as opaque RGB PNG files, and reads PNG files back as
 * straight-alpha BGRA pictures, through libpng's simplified API. The handle overloads turn their
 * handle into a Surface for the surface overload. That overload packs the pixels, writes a
 * temporary file and renames it over the target. LoadPngAsDib copies ReadPng's result into a new
 * DIB section.
 */
#include "platform/graphics/snapshot.h"

#include "platform/graphics/gdi_dc.h"
#include "platform/graphics/gdi_internal.h"
#include "platform/graphics/gdi_paint.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>

namespace kxp {

namespace {


// unique_ptr never calls this for a null pointer, so a failed fopen needs no check inside it.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's simplified API keeps its state in the image structure; this frees it on every path.
struct PngImage {
    png_image image{};
    PngImage()
    {
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool SavePng(const Surface& surface, const std::string& path)
{
    if (surface.IsEmpty() || path.empty()) return false;
    // Rows top-down as B, G, R bytes (the pixels' memory order without the unused byte).
    std::vector<png_byte> rgb;
    try {
        rgb.resize(std::size_t(surface.width) * std::size_t(surface.height) * 3);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < surface.height; ++y) {
        // Row counts from the top whatever the sign of the stride, so a bottom-up DIB still comes
        // out top-down.
        const Pixel* row = surface.Row(y);
        png_byte* out = rgb.data() + std::size_t(y) * std::size_t(surface.width) * 3;
        for (int x = 0; x < surface.width; ++x) {
            // Bits 16 to 23 of a 0x00RRGGBB pixel go first, so each triple runs R, G, B, the order
            // PNG_FORMAT_RGB takes; the top byte is dropped.
            out[3 * x] = png_byte(row[x] >> 16);
            out[3 * x + 1] = png_byte(row[x] >> 8);
            out[3 * x + 2] = png_byte(row[x]);
        }
    }
    PngImage png;
    png.image.width = png_uint_32(surface.width);
    png.image.height = png_uint_32(surface.height);
    png.image.format = PNG_FORMAT_RGB;

    // 1. Write beside the target. 2. Flush to disk. 3. Rename over the target.
    const std::string temp = path + ".tmp";
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
        if (!file) return false;
        // A row stride of 0 means packed rows of width times three bytes; the flush and fsync must
        // succeed so the data is on disk before the rename makes it visible under the target's
        // name.
        const bool written = png_image_write_to_stdio(&png.image, file.get(), 0, rgb.data(), 0, nullptr) != 0 &&
                             std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
        if (!written) {
            file.reset();
            std::remove(temp.c_str());
            return false;
        }
    }
    // The stream was closed when its scope ended; a failed rename leaves the old target as it was
    // and removes the temporary.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SavePng(HBITMAP bitmap, const std::string& path)
{
    Surface surface;
    return GetBitmapSurface(bitmap, surface) && SavePng(surface, path);
}

bool SavePng(HDC handle, const std::string& path)
{
    gdi::DrawAccess dc(handle, false);
    return dc && SavePng(dc->Target(), path);
}

std::optional<Image> ReadPng(const std::string& path)
{
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str())) return std::nullopt;
    // Checked on the header alone, before any pixel buffer is allocated.
    if (!gdi::BitmapSizeAllowed(png.image.width, png.image.height)) return std::nullopt;
    // B, G, R, A bytes read as 0xAARRGGBB little-endian words.
    png.image.format = PNG_FORMAT_BGRA;
    Image image;
    image.width = int(png.image.width);
    image.height = int(png.image.height);
    try {
        image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // The stride counts components, four a pixel here, so rows are packed.
    if (!png_image_finish_read(&png.image, nullptr, image.pixels.data(), png_int_32(image.width * 4), nullptr))
        return std::nullopt;
    return image;
}

HBITMAP LoadPngAsDib(const std::string& path)
{
    const std::optional<Image> image = ReadPng(path);
    if (!image) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image->width;
    // A negative height makes the DIB top-down, so its rows line up with the picture's and one
    // memcpy copies them all.
    info.bmiHeader.biHeight = -image->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    std::memcpy(bits, image->pixels.data(), image->pixels.size() * sizeof(Pixel));
    return bitmap;
}

}  // namespace kxp
