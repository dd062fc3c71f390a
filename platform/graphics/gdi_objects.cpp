/*
 * Owns every graphics object behind a table of generational handles, and builds the pens, brushes,
 * palettes, bitmaps and stock objects that the Win32 creation calls return. A handle packs a slot
 * index, the object's kind and the slot's generation. Each lookup checks all three under the
 * table's mutex, so a handle to a removed or reused slot finds nothing. Bitmaps keep a 32-bit
 * surface. DIB sections also keep raw bits, which Pull and Push convert through ReadDibPixel and
 * WriteDibPixel, with NearestIndex mapping colours back to colour-table indexes. Stock objects are
 * created together on the first Stock call and marked so that DeleteObject keeps them.
 */
#include "platform/graphics/gdi_objects.h"

#include "platform/graphics/gdi_dc.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

namespace kxp::gdi {

namespace {

// The low 24 bits hold the slot index plus one, so zero never names a slot. Bits 24 to 31 hold the
// kind, and the bits from 32 up hold the generation.
constexpr std::uintptr_t IndexMask = 0xFFFFFF;
constexpr int KindShift = 24;
constexpr int GenerationShift = 32;

std::uintptr_t Encode(std::uint32_t index, Kind kind, std::uint32_t generation)
{
    // Example: slot 0, a kind whose value is 3, and generation 1 encode as 0x103000001.
    return (std::uintptr_t(generation) << GenerationShift) | (std::uintptr_t(kind) << KindShift) |
           std::uintptr_t(index + 1);
}

}  // namespace

// ---- Handle table ---------------------------------------------------------------------------------------

HandleTable& HandleTable::Instance()
{
    // Never destroyed: objects may still be released by static destructors of other modules at exit.
    static HandleTable* table = new HandleTable;
    return *table;
}

std::uintptr_t HandleTable::Add(std::unique_ptr<Object> object)
{
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    // Freed slots are reused last-in first-out. Their generation was bumped on removal, so the new
    // handle differs from any old one.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Slot 0xFFFFFE is the last whose index plus one still fits in 24 bits. Past that, the
        // call returns the null handle and the object is destroyed along with the unique_ptr.
        if (slots_.size() >= IndexMask) return 0;
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    const Kind kind = object->kind;
    slots_[index].object = std::move(object);
    return Encode(index, kind, slots_[index].generation);
}

// Callers hold the mutex. This works without taking the lock itself, so that Remove can use it
// under its own lock.
Object* HandleTable::Find(std::uintptr_t handle) const
{
    const std::uintptr_t low = handle & IndexMask;
    if (low == 0) return nullptr;
    const std::size_t index = low - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // Catches a freed slot, and a stale handle whose slot has since been reused by a newer object.
    if (!slot.object || slot.generation != std::uint32_t(handle >> GenerationShift)) return nullptr;
    // A handle whose kind bits disagree with the object in the slot is rejected, so altered kind
    // bits find nothing.
    if (Kind((handle >> KindShift) & 0xFF) != slot.object->kind) return nullptr;
    return slot.object.get();
}

Object* HandleTable::Lookup(std::uintptr_t handle, Kind kind) const
{
    std::lock_guard lock(mutex_);
    Object* o = Find(handle);
    return o && o->kind == kind ? o : nullptr;
}

Object* HandleTable::LookupAny(std::uintptr_t handle) const
{
    std::lock_guard lock(mutex_);
    return Find(handle);
}

bool HandleTable::Remove(std::uintptr_t handle)
{
    // Freeing after the lock lets a destructor that itself removes handles, as an icon's does,
    // take the lock again.
    std::unique_ptr<Object> doomed;  // destroyed after the lock is released
    {
        std::lock_guard lock(mutex_);
        if (!Find(handle)) return false;
        Slot& slot = slots_[(handle & IndexMask) - 1];
        doomed = std::move(slot.object);
        ++slot.generation;
        // The generation wraps past zero to 1.
        if (slot.generation == 0) slot.generation = 1;
        free_.push_back(std::uint32_t((handle & IndexMask) - 1));
    }
    return true;
}

std::size_t HandleTable::LiveCount() const
{
    std::lock_guard lock(mutex_);
    // Occupied slots are all slots ever made minus those on the free list.
    return slots_.size() - free_.size();
}

// ---- Colours ----------------------------------------------------------------------------------------------

const std::array<PALETTEENTRY, 20>& DefaultPalette()
{
    static const std::array<PALETTEENTRY, 20> palette{{
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    }};
    return palette;
}

COLORREF ResolveColor(COLORREF color, std::span<const PALETTEENTRY> palette)
{
    // An empty palette falls back to the default palette.
    if (palette.empty()) palette = DefaultPalette();
    // The top byte tells a plain RGB value from a PALETTEINDEX (0x01) or a PALETTERGB (0x02)
    // reference.
    switch (color >> 24) {
    case 0x01: {
        // An index beyond the palette takes its first entry.
        const PALETTEENTRY& e = palette[(color & 0xFFFF) < palette.size() ? (color & 0xFFFF) : 0];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    case 0x02: {
        // On a display deeper than 8 bits, a PALETTERGB value only loses its tag. Otherwise it
        // becomes the nearest entry by squared RGB distance, with the first entry winning ties.
        if (GetDisplayDepth() > 8) return color & 0xFFFFFF;
        std::size_t best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const long dr = long(palette[i].peRed) - GetRValue(color);
            const long dg = long(palette[i].peGreen) - GetGValue(color);
            const long db = long(palette[i].peBlue) - GetBValue(color);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return RGB(palette[best].peRed, palette[best].peGreen, palette[best].peBlue);
    }
    default:
        // Any other top byte is dropped.
        return color & 0xFFFFFF;
    }
}

// Same search over the default palette. The top byte is ignored, because only the three low bytes
// are compared.
COLORREF NearestInDefaultPalette(COLORREF color)
{
    int best = 0;
    long bestDistance = -1;
    const auto& p = DefaultPalette();
    for (int i = 0; i < int(p.size()); ++i) {
        const long dr = long(p[i].peRed) - GetRValue(color);
        const long dg = long(p[i].peGreen) - GetGValue(color);
        const long db = long(p[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return RGB(p[best].peRed, p[best].peGreen, p[best].peBlue);
}

// ---- Bitmaps ----------------------------------------------------------------------------------------------

std::unique_ptr<Bitmap> MakeBitmap(int width, int height, bool mono)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->mono = mono;
    // A monochrome bitmap still stores one 32-bit pixel per point; only its reported depth is 1.
    bitmap->bitsPixel = mono ? 1 : 32;
    try {
        // Pixels start at zero, which is black. A failed allocation returns null with
        // ERROR_NOT_ENOUGH_MEMORY set.
        bitmap->pixels.assign(std::size_t(width) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The surface's stride equals the width, because the pixel vector holds the rows with no
    // padding.
    bitmap->surface = Surface{bitmap->pixels.data(), width, height, width};
    return bitmap;
}

bool ParseDibHeader(const BITMAPINFOHEADER& h, DibLayout& layout)
{
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return false;
    // BI_BITFIELDS is accepted only for 16- and 32-bit pixels; other compressions fail.
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)))
        return false;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // A negative height marks a top-down DIB.
    const long long height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    if (!BitmapSizeAllowed(h.biWidth, height)) return false;
    layout.width = h.biWidth;
    layout.height = int(height);
    layout.topDown = h.biHeight < 0;
    layout.bitsPixel = h.biBitCount;
    // Rows are padded to four bytes. A width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
    layout.stride = int(((long long)h.biWidth * h.biBitCount + 31) / 32 * 4);
    layout.bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biBitCount <= 8) {
        const int max = 1 << h.biBitCount;
        // A biClrUsed of 0, or one larger than the format allows, means the full 2^bpp table. At 8
        // bits, a value of 300 gives 256.
        layout.colorCount = h.biClrUsed == 0 || h.biClrUsed > DWORD(max) ? max : int(h.biClrUsed);
    } else {
        layout.colorCount = 0;
    }
    layout.imageSize = std::size_t(layout.stride) * std::size_t(layout.height);
    return true;
}

bool ParseDibInfo(const BITMAPINFO& info, DibLayout& layout)
{
    if (!ParseDibHeader(info.bmiHeader, layout)) return false;
    if (!layout.bitfields) return true;
    const DWORD* masks = DibMasks(info);
    // Only the standard 5-5-5 and 8-8-8 masks pass, because ReadDibPixel and WriteDibPixel decode
    // only those layouts.
    if (layout.bitsPixel == 16) return masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
    return masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
}

namespace {

Pixel ReadDibPixel(const BYTE* row, int x, int bpp, const std::vector<RGBQUAD>& colors)
{
    auto fromTable = [&](unsigned index) -> Pixel {
        // An index past the colour table reads as black.
        if (index >= colors.size()) return 0;
        const RGBQUAD& q = colors[index];
        return (Pixel(q.rgbRed) << 16) | (Pixel(q.rgbGreen) << 8) | q.rgbBlue;
    };
    switch (bpp) {
    // At 1 bit the most significant bit is the leftmost pixel; at 4 bits the high nibble is.
    case 1: return fromTable((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4: return fromTable((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8: return fromTable(row[x]);
    case 16: {
        const unsigned v = row[2 * x] | (unsigned(row[2 * x + 1]) << 8);
        const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        // Five-bit channels widen by repeating their high bits: 31 becomes 255 and 16 becomes 132.
        return (Pixel((r << 3) | (r >> 2)) << 16) | (Pixel((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    }
    // 24-bit pixels are stored blue, green, red.
    case 24: return Pixel(row[3 * x]) | (Pixel(row[3 * x + 1]) << 8) | (Pixel(row[3 * x + 2]) << 16);
    default: {
        Pixel p;
        // A 32-bit pixel is copied whole, top byte included, so alpha in a DIB section reaches the
        // surface.
        std::memcpy(&p, row + 4 * x, 4);
        return p;
    }
    }
}

// Maps colours to the nearest colour-table index by squared distance, caching each answer. It
// keeps a reference to the table, which must outlive it. An empty table yields index 0.
class NearestIndex {
public:
    explicit NearestIndex(const std::vector<RGBQUAD>& colors) : colors_(colors) {}
    unsigned operator()(Pixel p)
    {
        // The top byte is dropped, so pixels that differ only in alpha share one cache entry.
        p &= 0xFFFFFF;
        if (auto it = cache_.find(p); it != cache_.end()) return it->second;
        unsigned best = 0;
        long bestDistance = -1;
        for (unsigned i = 0; i < colors_.size(); ++i) {
            const long dr = long(colors_[i].rgbRed) - long((p >> 16) & 0xFF);
            const long dg = long(colors_[i].rgbGreen) - long((p >> 8) & 0xFF);
            const long db = long(colors_[i].rgbBlue) - long(p & 0xFF);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cache_.emplace(p, best);
        return best;
    }

private:
    const std::vector<RGBQUAD>& colors_;
    std::unordered_map<Pixel, unsigned> cache_;
};

void WriteDibPixel(BYTE* row, int x, int bpp, Pixel p, NearestIndex& nearest)
{
    switch (bpp) {
    case 1: {
        const BYTE bit = BYTE(0x80 >> (x & 7));
        // At 1 bit, any non-zero index sets the bit.
        if (nearest(p)) row[x >> 3] |= bit; else row[x >> 3] &= BYTE(~bit);
        break;
    }
    case 4: {
        const unsigned i = nearest(p) & 0xF;
        row[x >> 1] = (x & 1) ? BYTE((row[x >> 1] & 0xF0) | i) : BYTE((row[x >> 1] & 0x0F) | (i << 4));
        break;
    }
    case 8: row[x] = BYTE(nearest(p)); break;
    case 16: {
        // Keeps the top five bits of each channel. For 0xFF8040, r = 31, g = 16 and b = 8, which
        // gives 0x7E08.
        const unsigned v = (((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31);
        row[2 * x] = BYTE(v);
        row[2 * x + 1] = BYTE(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = BYTE(p);
        row[3 * x + 1] = BYTE(p >> 8);
        row[3 * x + 2] = BYTE(p >> 16);
        break;
    default: std::memcpy(row + 4 * x, &p, 4); break;
    }
}

}  // namespace

void Bitmap::Pull()
{
    if (!NeedsSync()) return;
    for (int y = 0; y < height; ++y) {
        // In a bottom-up DIB, surface row y comes from stored row height - 1 - y.
        const BYTE* row = bits.get() + std::size_t(topDown ? y : height - 1 - y) * dibStride;
        Pixel* out = surface.Row(y);
        for (int x = 0; x < width; ++x) out[x] = ReadDibPixel(row, x, bitsPixel, colors);
    }
}

void Bitmap::Push()
{
    if (!NeedsSync()) return;
    // One NearestIndex serves the whole bitmap, so each distinct colour is searched only once.
    NearestIndex nearest(colors);
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits.get() + std::size_t(topDown ? y : height - 1 - y) * dibStride;
        const Pixel* in = surface.Row(y);
        for (int x = 0; x < width; ++x) WriteDibPixel(row, x, bitsPixel, in[x], nearest);
    }
}

// Converts rows of a DIB in any supported format to 32-bit pixels, and back (used by the DIB calls).
void ReadDibRow(const BYTE* row, int width, int bpp, const std::vector<RGBQUAD>& colors, Pixel* out)
{
    for (int x = 0; x < width; ++x) out[x] = ReadDibPixel(row, x, bpp, colors);
}

void WriteDibRow(BYTE* row, int width, int bpp, const std::vector<RGBQUAD>& colors, const Pixel* in)
{
    NearestIndex nearest(colors);
    for (int x = 0; x < width; ++x) WriteDibPixel(row, x, bpp, in[x], nearest);
}

// ---- Stock objects ------------------------------------------------------------------------------------------

namespace {

std::unique_ptr<Pen> MakePen(UINT style, int width, COLORREF color)
{
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    // A width below 1 becomes 1.
    pen->width = width < 1 ? 1 : width;
    pen->color = color;
    return pen;
}

std::unique_ptr<Brush> MakeSolid(COLORREF color)
{
    auto brush = std::make_unique<Brush>();
    brush->color = color;
    return brush;
}

std::unique_ptr<Font> MakeFont(const char* face, LONG height, LONG weight, BYTE pitch)
{
    auto font = std::make_unique<Font>();
    font->log.lfHeight = height;
    font->log.lfWeight = weight;
    font->log.lfCharSet = ANSI_CHARSET;
    font->log.lfPitchAndFamily = pitch;
    // Each byte of the name widens to one wide character, with at most LF_FACESIZE - 1 copied.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) font->log.lfFaceName[i] = WCHAR(BYTE(face[i]));
    return font;
}

struct StockSet {
    // Indexed by the stock-object constants up to DC_PEN. An index in that range with no object
    // created below stays null.
    std::array<HGDIOBJ, DC_PEN + 1> objects{};
    HBITMAP defaultBitmap = nullptr;

    StockSet()
    {
        auto add = [](std::unique_ptr<Object> o) {
            o->stock = true;
            return reinterpret_cast<HGDIOBJ>(HandleTable::Instance().Add(std::move(o)));
        };
        objects[WHITE_BRUSH] = add(MakeSolid(RGB(255, 255, 255)));
        objects[LTGRAY_BRUSH] = add(MakeSolid(RGB(192, 192, 192)));
        objects[GRAY_BRUSH] = add(MakeSolid(RGB(128, 128, 128)));
        objects[DKGRAY_BRUSH] = add(MakeSolid(RGB(64, 64, 64)));
        objects[BLACK_BRUSH] = add(MakeSolid(RGB(0, 0, 0)));
        auto null = MakeSolid(0);
        null->style = BS_NULL;
        objects[NULL_BRUSH] = add(std::move(null));
        objects[WHITE_PEN] = add(MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
        objects[BLACK_PEN] = add(MakePen(PS_SOLID, 1, 0));
        objects[NULL_PEN] = add(MakePen(PS_NULL, 1, 0));
        objects[OEM_FIXED_FONT] = add(MakeFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
        objects[ANSI_FIXED_FONT] = add(MakeFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
        objects[ANSI_VAR_FONT] = add(MakeFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
        objects[SYSTEM_FONT] = add(MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
        objects[DEVICE_DEFAULT_FONT] = add(MakeFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
        auto palette = std::make_unique<Palette>();
        for (const PALETTEENTRY& e : DefaultPalette()) palette->entries.push_back(e);
        objects[DEFAULT_PALETTE] = add(std::move(palette));
        objects[SYSTEM_FIXED_FONT] = add(MakeFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN));
        objects[DEFAULT_GUI_FONT] = add(MakeFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
        auto dcBrush = MakeSolid(RGB(255, 255, 255));
        // This flag marks the brush that draws in the DC's own brush colour; the pen below is
        // marked the same way for the pen colour.
        dcBrush->dcBrush = true;
        objects[DC_BRUSH] = add(std::move(dcBrush));
        auto dcPen = MakePen(PS_SOLID, 1, 0);
        dcPen->dcPen = true;
        objects[DC_PEN] = add(std::move(dcPen));
        // A 1 x 1 monochrome bitmap, marked stock so that DeleteObject leaves it alive.
        auto bitmap = MakeBitmap(1, 1, true);
        bitmap->stock = true;
        defaultBitmap = reinterpret_cast<HBITMAP>(HandleTable::Instance().Add(std::move(bitmap)));
    }
};

StockSet& Stocks()
{
    // Built once, on the first call, with static-local initialisation.
    static StockSet set;
    return set;
}

}  // namespace

HGDIOBJ Stock(int index)
{
    if (index < 0 || index > DC_PEN) return nullptr;
    return Stocks().objects[index];
}

HBITMAP DefaultBitmap() { return Stocks().defaultBitmap; }

}  // namespace kxp::gdi

// ---- Public calls -------------------------------------------------------------------------------------------

using namespace kxp;
using namespace kxp::gdi;

HGDIOBJ GetStockObject(int index) { return Stock(index); }

DWORD GetObjectType(HGDIOBJ object)
{
    Object* o = HandleTable::Instance().LookupAny(reinterpret_cast<std::uintptr_t>(object));
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    // Both DC kinds share Kind::DC; the memory flag decides which type is reported.
    case Kind::DC: return static_cast<Dc*>(o)->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    const auto handle = reinterpret_cast<std::uintptr_t>(object);
    Object* o = HandleTable::Instance().LookupAny(handle);
    // DCs and icons are refused here and must go through their own release calls.
    if (!o || o->kind == Kind::DC || o->kind == Kind::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (o->stock) return TRUE;  // stock objects outlive every request to delete them
    // An object selected into a DC fails to delete, with no error code set.
    if (o->uses > 0) return FALSE;  // still selected into a DC
    return HandleTable::Instance().Remove(handle) ? TRUE : FALSE;
}

namespace {

int CopyOut(const void* data, int needed, int size, LPVOID out)
{
    // A null buffer asks for the size needed. Otherwise up to size bytes are copied, and the count
    // copied is returned.
    if (!out) return needed;
    if (size <= 0) return 0;
    const int n = size < needed ? size : needed;
    std::memcpy(out, data, std::size_t(n));
    return n;
}

int GetObjectImpl(HANDLE object, int size, LPVOID out, bool wide)
{
    Object* o = HandleTable::Instance().LookupAny(reinterpret_cast<std::uintptr_t>(object));
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case Kind::Pen: {
        const auto* pen = static_cast<Pen*>(o);
        // The pen width travels in the x member.
        const LOGPEN log{pen->style, POINT{pen->width, 0}, pen->color};
        return CopyOut(&log, sizeof log, size, out);
    }
    case Kind::Brush: {
        const auto* brush = static_cast<Brush*>(o);
        const LOGBRUSH log{brush->style, brush->color, ULONG_PTR(brush->style == BS_HATCHED ? brush->hatch : 0)};
        return CopyOut(&log, sizeof log, size, out);
    }
    case Kind::Font: {
        const auto* font = static_cast<Font*>(o);
        if (wide) return CopyOut(&font->log, sizeof font->log, size, out);
        LOGFONTA log{};
        // The fields before the face name share one layout in both structures, so they are copied
        // as raw bytes.
        std::memcpy(&log, &font->log, offsetof(LOGFONTA, lfFaceName));
        // The face name is converted to the ANSI code page, then terminated in case it was cut
        // short.
        WideCharToMultiByte(CP_ACP, 0, font->log.lfFaceName, -1, log.lfFaceName, LF_FACESIZE, nullptr, nullptr);
        log.lfFaceName[LF_FACESIZE - 1] = 0;
        return CopyOut(&log, sizeof log, size, out);
    }
    case Kind::Bitmap: {
        const auto* bitmap = static_cast<Bitmap*>(o);
        DIBSECTION ds{};
        ds.dsBm.bmWidth = bitmap->width;
        ds.dsBm.bmHeight = bitmap->height;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(bitmap->bitsPixel);
        if (bitmap->dib) {
            ds.dsBm.bmWidthBytes = bitmap->dibStride;
            ds.dsBm.bmBits = bitmap->bits.get();
            ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            ds.dsBmih.biWidth = bitmap->width;
            ds.dsBmih.biHeight = bitmap->topDown ? -bitmap->height : bitmap->height;
            ds.dsBmih.biPlanes = 1;
            ds.dsBmih.biBitCount = WORD(bitmap->bitsPixel);
            ds.dsBmih.biCompression = BI_RGB;
            ds.dsBmih.biSizeImage = DWORD(bitmap->bitsSize);
            ds.dsBmih.biClrUsed = DWORD(bitmap->colors.size());
            // A DIB section fills a whole DIBSECTION only when the buffer can hold one; otherwise
            // it reports a BITMAP, like other bitmaps.
            if (out && size >= int(sizeof(DIBSECTION))) return CopyOut(&ds, sizeof ds, size, out);
        } else {
            // Device bitmaps report word-aligned rows, as the bits GetBitmapBits returns.
            ds.dsBm.bmWidthBytes = (bitmap->width * bitmap->bitsPixel + 15) / 16 * 2;
        }
        // Example of the word-aligned width: 3 pixels at 1 bit give (3 + 15) / 16 * 2 = 2 bytes,
        // and at 32 bits give 12 bytes.
        return CopyOut(&ds.dsBm, sizeof(BITMAP), size, out);
    }
    case Kind::Palette: {
        const WORD count = WORD(static_cast<Palette*>(o)->entries.size());
        // A palette reports only its entry count, as a WORD.
        return CopyOut(&count, sizeof count, size, out);
    }
    default:
        return 0;
    }
}

}  // namespace

int GetObjectA(HANDLE object, int size, LPVOID out) { return GetObjectImpl(object, size, out, false); }
int GetObjectW(HANDLE object, int size, LPVOID out) { return GetObjectImpl(object, size, out, true); }

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Only the style bits count: end-cap, join and type bits are dropped before the range check.
    const UINT s = UINT(style) & PS_STYLE_MASK;
    if (s > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Palette references stay as given: they resolve through the palette of the DC that draws.
    auto pen = MakePen(s, width, color);
    // Styled pens are cosmetic: wider than one pixel they draw solid, as the classic device drivers did.
    if (pen->width > 1 && s != PS_NULL && s != PS_INSIDEFRAME) pen->style = PS_SOLID;
    return Add<HPEN>(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return Add<HBRUSH>(MakeSolid(color)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // Only the six hatch styles from HS_HORIZONTAL to HS_DIAGCROSS are accepted.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto brush = MakeSolid(color);
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    return Add<HBRUSH>(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    Bitmap* b = Get<Bitmap>(bitmap);
    if (!b) return nullptr;
    // Refreshes the surface from the DIB bits first, so the pattern copies current pixels.
    b->Pull();
    auto pattern = std::make_shared<Pattern>();
    pattern->width = b->width;
    pattern->height = b->height;
    pattern->mono = b->mono || (b->dib && b->bitsPixel == 1);
    pattern->pixels.resize(std::size_t(b->width) * std::size_t(b->height));
    for (int y = 0; y < b->height; ++y)
        std::copy_n(b->surface.Row(y), b->width, pattern->pixels.data() + std::size_t(y) * b->width);
    // For a 1-bit DIB, a pixel equal to colour 1 becomes white and any other becomes black. A
    // table with fewer than two entries takes white as colour 1.
    if (pattern->mono && b->dib) {
        // A 1-bpp DIB's colours come from its table; its pattern index is what the brush keeps.
        for (Pixel& p : pattern->pixels) {
            const RGBQUAD& one = b->colors.size() > 1 ? b->colors[1] : RGBQUAD{255, 255, 255, 0};
            p = p == ((Pixel(one.rgbRed) << 16) | (Pixel(one.rgbGreen) << 8) | one.rgbBlue) ? 0xFFFFFF : 0;
        }
    }
    auto brush = MakeSolid(0);
    brush->style = BS_PATTERN;
    brush->pattern = std::move(pattern);
    return Add<HBRUSH>(std::move(brush));
}

HBRUSH CreateDIBPatternBrushPt(const void* packed, UINT usage)
{
    // A packed DIB: the header, the colour table, then the bits. The brush keeps a copy of the pixels.
    const auto* info = static_cast<const BITMAPINFO*>(packed);
    DibLayout layout;
    // Only DIB_RGB_COLORS is accepted.
    if (!info || !ParseDibInfo(*info, layout) || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<RGBQUAD> colors(std::size_t(layout.colorCount));
    if (!colors.empty()) std::memcpy(colors.data(), info->bmiColors, colors.size() * sizeof(RGBQUAD));
    // Masks follow a 40-byte header; larger headers hold them inside.
    const std::size_t masks = layout.bitfields && info->bmiHeader.biSize == 40 ? 3 * sizeof(DWORD) : 0;
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize + masks +
                       colors.size() * sizeof(RGBQUAD);
    auto pattern = std::make_shared<Pattern>();
    pattern->width = layout.width;
    pattern->height = layout.height;
    pattern->pixels.resize(std::size_t(layout.width) * std::size_t(layout.height));
    for (int y = 0; y < layout.height; ++y) {
        // In a bottom-up DIB, pattern row y comes from stored row height - 1 - y.
        const int stored = layout.topDown ? y : layout.height - 1 - y;
        ReadDibRow(bits + std::size_t(stored) * std::size_t(layout.stride), layout.width, layout.bitsPixel, colors,
                   pattern->pixels.data() + std::size_t(y) * std::size_t(layout.width));
    }
    // The top byte read from 32-bit DIBs is cleared, so a pattern carries no alpha.
    for (Pixel& p : pattern->pixels) p &= 0xFFFFFF;
    auto brush = MakeSolid(0);
    brush->style = BS_DIBPATTERNPT;
    brush->pattern = std::move(pattern);
    return Add<HBRUSH>(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (log->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(log->lbColor);
    // A null brush needs no new object: the stock one is returned.
    case BS_NULL: return reinterpret_cast<HBRUSH>(Stock(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(log->lbHatch), log->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(log->lbHatch));
    // For these styles, lbHatch carries the bitmap handle or the packed DIB pointer, and for
    // BS_DIBPATTERNPT lbColor carries the usage.
    case BS_DIBPATTERNPT: return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(log->lbHatch), log->lbColor);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HPALETTE CreatePalette(const LOGPALETTE* log)
{
    if (!log || log->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto palette = std::make_unique<Palette>();
    // Copies palNumEntries entries from the caller's array.
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return Add<HPALETTE>(std::move(palette));
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    Palette* p = Get<Palette>(handle);
    if (!p) return 0;
    // A null buffer asks for the number of entries.
    if (!entries) return UINT(p->entries.size());
    if (start >= p->entries.size()) return 0;
    // The count is clamped to the entries that exist: 20 entries, start 15 and count 10 copy 5.
    const UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
    std::copy_n(p->entries.begin() + start, n, entries);
    return n;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color)
{
    Palette* p = Get<Palette>(handle);
    if (!p) return CLR_INVALID;
    // Palette references resolve through this same palette first. A PALETTEINDEX past its end
    // therefore matches entry 0's colour.
    color = ResolveColor(color, p->entries);
    UINT best = 0;
    long bestDistance = -1;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const long dr = long(p->entries[i].peRed) - GetRValue(color);
        const long dg = long(p->entries[i].peGreen) - GetGValue(color);
        const long db = long(p->entries[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // Returns the first entry at the smallest squared distance; a bad handle gives CLR_INVALID.
    return best;
}
