/*
 * Draws the six system icons from code and caches one shared handle for each. SystemIcon maps the
 * id to a cache slot under a mutex. On first use, or after the cached icon was destroyed, Draw
 * picks a Design, tests each pixel centre against its shape, stamps the glyph, and turns the
 * buffer into an icon through a DIB section and a mask bitmap.
 */
#include "platform/graphics/system_icons.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/resources/resources.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace kxp::res {
namespace {

constexpr int Size = 32;
// SystemIcon indexes its cache by id - FirstId, so this range gives six slots.
constexpr WORD FirstId = 32512, LastId = 32517;

// 5 x 7 glyphs drawn at twice their size in the middle of the icon.
using Glyph = std::array<const char*, 7>;
constexpr Glyph Cross = {"X...X", ".X.X.", "..X..", "..X..", "..X..", ".X.X.", "X...X"};
constexpr Glyph Question = {".XXX.", "X...X", "....X", "..XX.", "..X..", ".....", "..X.."};
constexpr Glyph Exclamation = {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."};
constexpr Glyph Info = {"..X..", ".....", ".XX..", "..X..", "..X..", "..X..", ".XXX."};

enum class Shape { Window, Circle, Triangle };

struct Design {
    Shape shape;
    std::uint32_t fill;   // 0xAARRGGBB
    std::uint32_t ink;
    const Glyph* glyph;
};

// Ids 32512 and 32517 fall to the default, the window picture.
Design DesignFor(WORD id)
{
    switch (id) {
    case 32513: return {Shape::Circle, 0xFFD01010, 0xFFFFFFFF, &Cross};        // hand / error
    case 32514: return {Shape::Circle, 0xFF1050D0, 0xFFFFFFFF, &Question};     // question
    case 32515: return {Shape::Triangle, 0xFFF0D000, 0xFF000000, &Exclamation};  // exclamation / warning
    case 32516: return {Shape::Circle, 0xFF1050D0, 0xFFFFFFFF, &Info};         // asterisk / information
    default: return {Shape::Window, 0xFFFFFFFF, 0xFF000080, nullptr};         // application, logo
    }
}

bool Inside(Shape shape, int x, int y)
{
    // The pixel centre relative to the icon's centre at (16, 16): pixel (0, 0) gives (-15.5,
    // -15.5).
    const double cx = x + 0.5 - Size / 2.0, cy = y + 0.5 - Size / 2.0;
    switch (shape) {
    case Shape::Circle: return cx * cx + cy * cy <= 15.0 * 15.0;
    // The half-width grows by 0.55 a row: row 2 allows |cx| up to 0.55, row 29 up to 15.4.
    case Shape::Triangle: return y >= 2 && y <= 29 && std::abs(cx) <= (y - 1) * 0.55;
    default: return x >= 2 && x < 30 && y >= 4 && y < 28;
    }
}

HICON Draw(WORD id)
{
    const Design d = DesignFor(id);
    std::vector<std::uint32_t> pixels(Size * Size, 0);  // top-down, transparent
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            if (!Inside(d.shape, x, y))
                continue;
            std::uint32_t c = d.fill;
            // The shape test starts at row 4, so rows 4 to 8 form the title bar, and columns 2 and
            // 29 and row 27 the frame.
            if (d.shape == Shape::Window && (y < 9 || x == 2 || x == 29 || y == 27))
                c = d.ink;  // title bar and frame
            pixels[std::size_t(y) * Size + std::size_t(x)] = c;
        }
    if (d.glyph)
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if ((*d.glyph)[std::size_t(gy)][gx] == 'X')
                    for (int k = 0; k < 4; ++k) {
                        // Each glyph cell becomes a 2 x 2 block, bit 0 of k picking the column and
                        // bit 1 the row; the result spans x 11 to 20 and y 9 to 22, centred in the
                        // icon.
                        const int x = 11 + gx * 2 + (k & 1), y = 9 + gy * 2 + (k >> 1);
                        pixels[std::size_t(y) * Size + std::size_t(x)] = d.ink;
                    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = Size;
    // A negative height gives top-down rows, matching the buffer for the memcpy.
    header.biHeight = -Size;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP mask = CreateBitmap(Size, Size, 1, 1, nullptr);
    HICON icon = nullptr;
    if (color && mask && bits) {
        std::memcpy(bits, pixels.data(), pixels.size() * 4);
        ICONINFO info{TRUE, 0, 0, mask, color};
        icon = CreateIconIndirect(&info);
    }
    // Both bitmaps are freed on every path, whether or not the icon was made.
    if (color)
        DeleteObject(color);
    if (mask)
        DeleteObject(mask);
    return icon;
}

}  // namespace

HICON SystemIcon(LPCSTR name)
{
    const ULONG_PTR id = reinterpret_cast<ULONG_PTR>(name);
    // A string name, or an id outside the six, is not found.
    if (!IS_INTRESOURCE(name) || id < FirstId || id > LastId) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    static std::mutex mutex;
    // A slot left null because Draw failed is drawn again on the next call.
    static std::array<HICON, LastId - FirstId + 1> icons{};
    std::lock_guard lock(mutex);
    HICON& icon = icons[id - FirstId];
    if (!icon || !kxp::gdi::Get<kxp::gdi::Icon>(icon))  // drawn again if a caller destroyed the shared one
        icon = Draw(WORD(id));
    return icon;
}

}  // namespace kxp::res
