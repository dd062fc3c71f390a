#pragma once
// The graphics objects behind the handles and the table that hands the handles out.
//
// A handle packs a table index, the object's kind and the slot's generation; freeing a slot bumps its
// generation, so a stale handle (or one of the wrong kind, or a forged value) is rejected by `Lookup`
// instead of reaching freed memory. Stock objects live in the table like any other and are marked so that
// DeleteObject leaves them alone. An object selected into a DC (or remembered by SaveDC) carries a use count
// and cannot be deleted until it is released.
//
// The table is guarded by a mutex so that handles may be created and deleted from any thread; the objects
// themselves are used by the thread that draws with them (the interface thread), as with Win32.

#include "platform/text/font_engine.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/graphics/region.h"
#include "platform/graphics/surface.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace kxp::gdi {

enum class Kind : std::uint8_t { None, Pen, Brush, Font, Bitmap, Region, Palette, DC, Icon };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    bool stock = false;  // never deleted
    std::atomic<int> uses{0};  // selections into DCs and saved DC states (stock objects: by every thread)
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false;  // the DC_PEN stock pen draws in the DC's pen colour
};

// A pattern copied from a bitmap when the brush was made. A monochrome pattern draws its 0 bits in the text
// colour and its 1 bits in the background colour of the DC it is used in.
struct Pattern {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<Pixel> pixels;
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<const Pattern> pattern;
    bool dcBrush = false;   // the DC_BRUSH stock brush fills with the DC's brush colour
    int sysColor = -1;      // a system-colour brush follows SetSysColors
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTW log{};
    // The engine's face for this LOGFONT, looked up on first use and kept: text calls then skip the
    // engine's registry.
    mutable std::shared_ptr<const text::Font> face;
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}

    int width = 0;
    int height = 0;
    int bitsPixel = 32;   // 1 for a monochrome bitmap; the DIB's depth for a DIB section
    bool mono = false;    // pixels hold only black or white
    bool dib = false;
    bool topDown = false; // DIB section with a negative height
    // Every bitmap draws through a 32-bit surface: its own pixels, or a 32-bpp DIB section's bits.
    std::vector<Pixel> pixels;
    Surface surface;
    // DIB section: the caller-visible bits in the section's format, its colour table and row size.
    std::unique_ptr<BYTE[]> bits;
    std::size_t bitsSize = 0;
    int dibStride = 0;
    std::vector<RGBQUAD> colors;
    bool selected = false;  // a bitmap can be selected into one DC at a time

    // A DIB section of fewer than 32 bits draws through a 32-bit copy of its bits: `Pull` refreshes the
    // copy before drawing, `Push` writes it back after.
    bool NeedsSync() const { return dib && bitsPixel != 32; }
    void Pull();
    void Push();
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    Region region;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

// An icon or cursor: an AND mask and an optional colour image, both private copies owned by the icon.
// Without a colour image the mask is twice as high: the AND mask above, the XOR image below.
struct Icon : Object {
    Icon() : Object(Kind::Icon) {}
    ~Icon() override;
    bool isIcon = true;
    POINT hotspot{0, 0};
    int width = 0;
    int height = 0;
    HBITMAP mask = nullptr;
    HBITMAP color = nullptr;
};

class Dc;

// The handle table. Handles are never zero.
class HandleTable {
public:
    static HandleTable& Instance();

    std::uintptr_t Add(std::unique_ptr<Object> object);
    Object* Lookup(std::uintptr_t handle, Kind kind) const;
    // Any kind; reports the kind through the object.
    Object* LookupAny(std::uintptr_t handle) const;
    // Removes and destroys the object; false for stale handles.
    bool Remove(std::uintptr_t handle);
    std::size_t LiveCount() const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Object> object;
    };
    Object* Find(std::uintptr_t handle) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

template <class T>
constexpr Kind KindOf();
template <> constexpr Kind KindOf<Pen>() { return Kind::Pen; }
template <> constexpr Kind KindOf<Brush>() { return Kind::Brush; }
template <> constexpr Kind KindOf<Font>() { return Kind::Font; }
template <> constexpr Kind KindOf<Bitmap>() { return Kind::Bitmap; }
template <> constexpr Kind KindOf<RegionObject>() { return Kind::Region; }
template <> constexpr Kind KindOf<Palette>() { return Kind::Palette; }
template <> constexpr Kind KindOf<Dc>() { return Kind::DC; }
template <> constexpr Kind KindOf<Icon>() { return Kind::Icon; }

// Typed lookup: null (and ERROR_INVALID_HANDLE) for a null, stale, forged or wrong-kind handle.
template <class T, class H>
T* Get(H handle)
{
    Object* o = HandleTable::Instance().Lookup(reinterpret_cast<std::uintptr_t>(handle), KindOf<T>());
    if (!o) SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<T*>(o);
}

template <class H, class T>
H Add(std::unique_ptr<T> object)
{
    return reinterpret_cast<H>(HandleTable::Instance().Add(std::move(object)));
}

// Stock objects, made on first use.
HGDIOBJ Stock(int index);
HBITMAP DefaultBitmap();  // the 1 x 1 monochrome bitmap of a fresh memory DC

// Resolves PALETTEINDEX and PALETTERGB references to plain RGB through a palette (empty: the default one).
COLORREF ResolveColor(COLORREF color, std::span<const PALETTEENTRY> palette = {});
const std::array<PALETTEENTRY, 20>& DefaultPalette();
COLORREF NearestInDefaultPalette(COLORREF color);
int GetDisplayDepth();

// Row conversions between DIB formats (1, 4, 8, 16, 24, 32 bpp) and 32-bit pixels.
void ReadDibRow(const BYTE* row, int width, int bpp, const std::vector<RGBQUAD>& colors, Pixel* out);
void WriteDibRow(BYTE* row, int width, int bpp, const std::vector<RGBQUAD>& colors, const Pixel* in);

// Limits of a bitmap: each side and the pixel count (512 MiB of 32-bit pixels), so that sizes from
// files or callers can neither overflow a computation nor exhaust memory.
inline constexpr int MaxBitmapSide = 1 << 15;
inline constexpr long long MaxBitmapPixels = 1LL << 27;
constexpr bool BitmapSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           width * height <= MaxBitmapPixels;
}

// A new 32-bit or monochrome bitmap object (not yet in the table); pixels are zero (black). Null when
// the memory cannot be had.
std::unique_ptr<Bitmap> MakeBitmap(int width, int height, bool mono);

// The description of a DIB header: validated size, depth and row layout.
struct DibLayout {
    int width = 0;
    int height = 0;      // absolute
    bool topDown = false;
    int bitsPixel = 0;
    int stride = 0;      // bytes per row, padded to 4
    int colorCount = 0;  // entries of the colour table
    bool bitfields = false;
    std::size_t imageSize = 0;
};
// False for malformed headers (unsupported depth or compression, absurd sizes).
bool ParseDibHeader(const BITMAPINFOHEADER& header, DibLayout& layout);
// The header and, for BI_BITFIELDS, its colour masks: only the standard layouts are drawn (5-5-5 at 16 bits,
// 8-8-8 at 32 bits); others are refused rather than shown in wrong colours.
bool ParseDibInfo(const BITMAPINFO& info, DibLayout& layout);
// Where the colour masks of a BI_BITFIELDS DIB sit: right after the 40-byte core of the header.
inline const DWORD* DibMasks(const BITMAPINFO& info)
{
    return reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(&info) + 40);
}

}  // namespace kxp::gdi
