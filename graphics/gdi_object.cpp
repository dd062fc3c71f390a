/*
 * Implements the owning wrappers of graphics handles. TGdiObject holds the handle with an
 * ownership flag, and each constructor that asks the graphics layer for a new object passes the
 * result through TakeCreated, which raises TXGdi on null and marks the handle as owned. Destroy
 * deletes only owned handles and empties the wrapper, so the moves, the destructor and TakeCreated
 * share one release path. Copy constructors read the source's description back (LOGPEN, LOGBRUSH,
 * LOGFONTA) and make a new handle from it; THatch8x8Brush instead keeps its pattern and colours
 * and rebuilds from those.
 */
#include "graphics/gdi_object.h"

#include "graphics/gdi_exception.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// ---- TGdiObject ----------------------------------------------------------------------------------------

TGdiObject::TGdiObject(HGDIOBJ handle, TAutoDelete autoDelete)
    : Handle(handle), ShouldDelete(handle != nullptr && autoDelete == AutoDelete)
{
}

// The source is left empty and not owning, so its destructor deletes nothing.
TGdiObject::TGdiObject(TGdiObject&& other) noexcept
    : Handle(std::exchange(other.Handle, nullptr)), ShouldDelete(std::exchange(other.ShouldDelete, false))
{
}

TGdiObject& TGdiObject::operator=(TGdiObject&& other) noexcept
{
    // Without this guard a self-move would delete the handle and leave the wrapper empty.
    if (this != &other) {
        Destroy();
        Handle = std::exchange(other.Handle, nullptr);
        ShouldDelete = std::exchange(other.ShouldDelete, false);
    }
    return *this;
}

TGdiObject::~TGdiObject() { Destroy(); }

HGDIOBJ TGdiObject::Release()
{
    ShouldDelete = false;
    return std::exchange(Handle, nullptr);
}

void TGdiObject::TakeCreated(HGDIOBJ handle)
{
    // Raises before Destroy, so on failure the wrapper still holds its previous handle.
    if (!handle) TXGdi::Raise(TXGdi::CreationFailure);
    Destroy();
    Handle = handle;
    ShouldDelete = true;
}

void TGdiObject::Destroy()
{
    // Handles given with NoAutoDelete, and stock objects, are only forgotten here, never deleted.
    if (Handle && ShouldDelete) ::DeleteObject(Handle);
    Handle = nullptr;
    ShouldDelete = false;
}

// ---- TPen ----------------------------------------------------------------------------------------------

TPen::TPen(const TColor& color, int width, int style)
{
    TakeCreated(AsGdiObject(::CreatePen(style, width, color.GetValue())));
}

TPen::TPen(const LOGPEN& description) { TakeCreated(AsGdiObject(::CreatePenIndirect(&description))); }

TPen::TPen(const TPen& other) : TGdiObject()
{
    LOGPEN description{};
    // A description that cannot be read back raises GdiFailure with the source's handle in the
    // text.
    if (!other.GetObject(description)) TXGdi::Raise(TXGdi::GdiFailure, other.Handle);
    TakeCreated(AsGdiObject(::CreatePenIndirect(&description)));
}

bool TPen::GetObject(LOGPEN& description) const
{
    return TGdiObject::GetObject(sizeof description, &description) == int(sizeof description);
}

// ---- TBrush --------------------------------------------------------------------------------------------

TBrush::TBrush(const TColor& color)
{
    // "No colour" paints nothing: the stock hollow brush, which is never deleted.
    if (color.IsSpecialColor()) {
        // Set directly rather than through TakeCreated, so ShouldDelete stays false.
        Handle = ::GetStockObject(NULL_BRUSH);
        return;
    }
    TakeCreated(AsGdiObject(::CreateSolidBrush(color.GetValue())));
}

TBrush::TBrush(const TColor& color, int hatchStyle)
{
    TakeCreated(AsGdiObject(::CreateHatchBrush(hatchStyle, color.GetValue())));
}

TBrush::TBrush(HBITMAP pattern) { TakeCreated(AsGdiObject(::CreatePatternBrush(pattern))); }

TBrush::TBrush(const LOGBRUSH& description) { TakeCreated(AsGdiObject(::CreateBrushIndirect(&description))); }

TBrush::TBrush(const TBrush& other) : TGdiObject()
{
    LOGBRUSH description{};
    if (!other.GetObject(description)) TXGdi::Raise(TXGdi::GdiFailure, other.Handle);
    // The description is read before this test, so even a brush that would be shared raises when
    // it cannot be read.
    if (!other.ShouldDelete) {
        Handle = other.Handle;  // stock and borrowed brushes are shared, not recreated
        return;
    }
    TakeCreated(AsGdiObject(::CreateBrushIndirect(&description)));
}

bool TBrush::GetObject(LOGBRUSH& description) const
{
    return TGdiObject::GetObject(sizeof description, &description) == int(sizeof description);
}

THatch8x8Brush::THatch8x8Brush(const std::uint8_t (&pattern)[8], const TColor& foreground, const TColor& background)
{
    Reconstruct(pattern, foreground, background);
}

THatch8x8Brush::THatch8x8Brush(const THatch8x8Brush& other) : TBrush()
{
    Reconstruct(other.pattern_, other.foreground_, other.background_);
}

void THatch8x8Brush::Reconstruct(const std::uint8_t (&pattern)[8], const TColor& foreground, const TColor& background)
{
    // The new brush is taken before the fields change; if creation raises, the previous brush,
    // pattern and colours all stay.
    TakeCreated(AsGdiObject(Create(pattern, foreground, background)));
    std::copy(std::begin(pattern), std::end(pattern), pattern_);
    foreground_ = foreground;
    background_ = background;
}

HBRUSH THatch8x8Brush::Create(const std::uint8_t (&pattern)[8], const TColor& foreground, const TColor& background)
{
    // 32-bit pixels hold 0x00RRGGBB.
    auto pixel = [](COLORREF c) { return DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c); };
    // COLORREF keeps red in the low byte, so RGB(255,0,0), stored as 0x000000FF, becomes the pixel
    // 0x00FF0000.
    const DWORD fg = pixel(foreground.GetValue()), bg = pixel(background.GetValue());
    DWORD bits[64];
    // Column x tests bit 7-x of row y; for a row of 0xAA, columns 0, 2, 4 and 6 take the
    // foreground and the rest the background.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) bits[y * 8 + x] = (pattern[y] & (0x80 >> x)) ? fg : bg;
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 32, bits);
    if (!bitmap) TXGdi::Raise(TXGdi::CreationFailure);
    // The pattern brush keeps its own copy, so the bitmap is deleted right after; a null brush
    // returned from here is raised by TakeCreated.
    HBRUSH brush = ::CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
    return brush;
}

// ---- TFont ---------------------------------------------------------------------------------------------

TFont::TFont(const char* face, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeout, BYTE charSet, BYTE outputPrecision,
             BYTE clipPrecision, BYTE quality)
{
    // CreateFontA takes pitchAndFamily just before the face name, so the arguments are reordered
    // from the constructor's list.
    TakeCreated(AsGdiObject(::CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                                          strikeout, charSet, outputPrecision, clipPrecision, quality,
                                          pitchAndFamily, face)));
}

TFont::TFont(const LOGFONTA& description) { TakeCreated(AsGdiObject(::CreateFontIndirectA(&description))); }

TFont::TFont(const TFont& other) : TGdiObject()
{
    const LOGFONTA description = other.GetObject();
    TakeCreated(AsGdiObject(::CreateFontIndirectA(&description)));
}

bool TFont::GetObject(LOGFONTA& description) const
{
    return TGdiObject::GetObject(sizeof description, &description) == int(sizeof description);
}

LOGFONTA TFont::GetObject() const
{
    LOGFONTA description{};
    if (!GetObject(description)) TXGdi::Raise(TXGdi::GdiFailure, Handle);
    return description;
}

// Goes through the HFONT constructor with its NoAutoDelete default, so the stock font is never
// deleted.
TDefaultGUIFont::TDefaultGUIFont() : TFont(reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) {}

// ---- TPalette ------------------------------------------------------------------------------------------

TPalette::TPalette(const LOGPALETTE* description) { TakeCreated(AsGdiObject(::CreatePalette(description))); }

TPalette::TPalette(const PALETTEENTRY* entries, int count)
{
    // palNumEntries is a WORD, hence the limit of 0xFFFF entries.
    if (!entries || count <= 0 || count > 0xFFFF) TXGdi::Raise(TXGdi::CreationFailure);
    // LOGPALETTE ends in a one-entry array that runs on; build it in a buffer of the full size.
    std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * std::size_t(count - 1));
    // For 16 entries the buffer is sizeof(LOGPALETTE) plus 15 more entries, as the struct already
    // holds the first.
    auto* description = reinterpret_cast<LOGPALETTE*>(buffer.data());
    description->palVersion = 0x300;
    description->palNumEntries = WORD(count);
    std::memcpy(description->palPalEntry, entries, sizeof(PALETTEENTRY) * std::size_t(count));
    TakeCreated(AsGdiObject(::CreatePalette(description)));
}

int TPalette::GetNumEntries() const
{
    WORD count = 0;
    // Reading a palette's object into a WORD yields its entry count; 0 when the call fails.
    return TGdiObject::GetObject(sizeof count, &count) ? count : 0;
}

UINT TPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return ::GetPaletteEntries(GetHandle(), start, count, entries);
}

UINT TPalette::GetNearestPaletteIndex(const TColor& color) const
{
    return ::GetNearestPaletteIndex(GetHandle(), color.GetValue());
}
