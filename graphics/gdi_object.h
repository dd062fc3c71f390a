#pragma once
// The graphics objects: thin owners of the graphics layer's handles, one method per graphics call.
//
// Ownership rule of every kind: a wrapper that created its handle deletes it; a wrapper given a handle
// deletes it only when told (AutoDelete). Objects move but do not copy implicitly; the kinds whose
// description can be read back (pens, brushes, fonts) copy by making a new handle from it. A handle that
// cannot be made raises TXGdi (CreationFailure); deleting never throws (destructors run during unwinding),
// a failed delete is left to the graphics layer's handle table, which reclaims nothing twice.
//
// Hazard: the graphics layer refuses to delete an object that is still selected into a DC; destroy the
// TDC that selected it (it puts its originals back) before the object.

#include "graphics/color.h"
#include "base/geometry.h"
#include "base/tstring.h"
#include "platform/win32.h"

#include <cstdint>
#include <vector>

enum TAutoDelete { NoAutoDelete, AutoDelete };

class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    TGdiObject(TGdiObject&& other) noexcept;
    TGdiObject& operator=(TGdiObject&& other) noexcept;
    virtual ~TGdiObject();

    HGDIOBJ GetGdiHandle() const { return Handle; }
    bool IsOwner() const { return ShouldDelete; }
    explicit operator bool() const { return Handle != nullptr; }
    // Gives up ownership and returns the handle; the wrapper is empty afterwards.
    HGDIOBJ Release();

    int GetObject(int size, void* out) const { return ::GetObject(Handle, size, out); }
    DWORD GetObjectType() const { return ::GetObjectType(Handle); }

protected:
    TGdiObject() = default;
    TGdiObject(HGDIOBJ handle, TAutoDelete autoDelete);
    // Takes a handle this wrapper just asked the graphics layer for; a null one raises TXGdi.
    void TakeCreated(HGDIOBJ handle);
    void Destroy();

    HGDIOBJ Handle = nullptr;
    bool ShouldDelete = false;
};

template <class H>
inline HGDIOBJ AsGdiObject(H handle) { return reinterpret_cast<HGDIOBJ>(handle); }

class TPen : public TGdiObject {
public:
    explicit TPen(const TColor& color, int width = 1, int style = PS_SOLID);
    explicit TPen(const LOGPEN& description);
    explicit TPen(HPEN handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(AsGdiObject(handle), autoDelete) {}
    TPen(const TPen& other);
    TPen(TPen&&) noexcept = default;
    TPen& operator=(TPen&&) noexcept = default;

    HPEN GetHandle() const { return reinterpret_cast<HPEN>(Handle); }
    operator HPEN() const { return GetHandle(); }
    using TGdiObject::GetObject;
    bool GetObject(LOGPEN& description) const;
};

class TBrush : public TGdiObject {
public:
    // A solid brush of the colour (a system colour resolved through the overrides).
    explicit TBrush(const TColor& color);
    // A hatched brush (HS_HORIZONTAL ...).
    TBrush(const TColor& color, int hatchStyle);
    // A pattern brush from a bitmap; the bitmap is copied, it may go away afterwards.
    explicit TBrush(HBITMAP pattern);
    explicit TBrush(const LOGBRUSH& description);
    explicit TBrush(HBRUSH handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(AsGdiObject(handle), autoDelete) {}
    // A new brush of the same description. A pattern brush cannot be described (its bitmap is the graphics
    // layer's), so copying one raises TXGdi; THatch8x8Brush copies its pattern itself.
    TBrush(const TBrush& other);
    TBrush(TBrush&&) noexcept = default;
    TBrush& operator=(TBrush&&) noexcept = default;

    HBRUSH GetHandle() const { return reinterpret_cast<HBRUSH>(Handle); }
    operator HBRUSH() const { return GetHandle(); }
    using TGdiObject::GetObject;
    bool GetObject(LOGBRUSH& description) const;

protected:
    TBrush() = default;
};

// A brush of an 8 x 8 two-colour pattern: bit 7 of row 0 is the top-left pixel; set bits take the
// foreground colour, clear ones the background. The colours are baked in, so the DC's text and background
// colours do not change it.
class THatch8x8Brush : public TBrush {
public:
    static constexpr std::uint8_t Hatch22F1[8] = {0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC}; // diagonal
    static constexpr std::uint8_t Hatch13F1[8] = {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11}; // 1 in 4
    static constexpr std::uint8_t Hatch11F1[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}; // checker

    explicit THatch8x8Brush(const std::uint8_t (&pattern)[8], const TColor& foreground = TColor::White,
                            const TColor& background = TColor::Black);
    THatch8x8Brush(const THatch8x8Brush& other);
    THatch8x8Brush(THatch8x8Brush&&) noexcept = default;
    THatch8x8Brush& operator=(THatch8x8Brush&&) noexcept = default;
    void Reconstruct(const std::uint8_t (&pattern)[8], const TColor& foreground, const TColor& background);

private:
    static HBRUSH Create(const std::uint8_t (&pattern)[8], const TColor& foreground, const TColor& background);

    std::uint8_t pattern_[8] = {};
    TColor foreground_;
    TColor background_;
};

class TFont : public TGdiObject {
public:
    TFont(const char* face, int height, int width = 0, int escapement = 0, int orientation = 0,
          int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE, BYTE italic = 0,
          BYTE underline = 0, BYTE strikeout = 0, BYTE charSet = DEFAULT_CHARSET,
          BYTE outputPrecision = OUT_DEFAULT_PRECIS, BYTE clipPrecision = CLIP_DEFAULT_PRECIS,
          BYTE quality = DEFAULT_QUALITY);
    explicit TFont(const LOGFONTA& description);
    explicit TFont(HFONT handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(AsGdiObject(handle), autoDelete) {}
    TFont(const TFont& other);
    TFont(TFont&&) noexcept = default;
    TFont& operator=(TFont&&) noexcept = default;

    HFONT GetHandle() const { return reinterpret_cast<HFONT>(Handle); }
    operator HFONT() const { return GetHandle(); }
    using TGdiObject::GetObject;
    bool GetObject(LOGFONTA& description) const;
    LOGFONTA GetObject() const;
    int GetHeight() const { return GetObject().lfHeight; }
    TString<char> GetFaceName() const { return TString<char>(GetObject().lfFaceName); }
};

// The graphics layer's default interface font (stock, never deleted).
class TDefaultGUIFont : public TFont {
public:
    TDefaultGUIFont();
};

class TPalette : public TGdiObject {
public:
    explicit TPalette(const LOGPALETTE* description);
    TPalette(const PALETTEENTRY* entries, int count);
    explicit TPalette(HPALETTE handle, TAutoDelete autoDelete = NoAutoDelete) : TGdiObject(AsGdiObject(handle), autoDelete) {}
    TPalette(TPalette&&) noexcept = default;
    TPalette& operator=(TPalette&&) noexcept = default;

    HPALETTE GetHandle() const { return reinterpret_cast<HPALETTE>(Handle); }
    operator HPALETTE() const { return GetHandle(); }
    int GetNumEntries() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT GetNearestPaletteIndex(const TColor& color) const;
};
