#pragma once
// Bitmaps: TBitmap owns a device-dependent bitmap handle; TDib is a bitmap made as a DIB section, whose
// pixels the program reads and writes directly. A TDib is a TBitmap, so everything that selects or tiles
// bitmaps takes either.
//
// Bitmap resources are loaded through one small loader function (LoadResourceBitmap): by default the
// platform's resource loading (LoadImage as a DIB section of the resource's format); tests and tools may
// install another.

#include "graphics/gdi_object.h"

#include <functional>
#include <vector>

// Loads bitmap resource `resId` of `module`; returns a new bitmap handle the caller owns, or null.
using TResourceBitmapLoader = std::function<HBITMAP(HINSTANCE module, int resId)>;
// Installs another loader; an empty function puts back the platform's resource loading.
void SetResourceBitmapLoader(TResourceBitmapLoader loader);
HBITMAP LoadResourceBitmap(HINSTANCE module, int resId);

class TBitmap : public TGdiObject {
public:
    TBitmap(int width, int height, UINT planes = 1, UINT bitsPixel = 1, const void* bits = nullptr);
    // A bitmap in the format of the DC's current bitmap.
    TBitmap(HDC compatibleWith, int width, int height);
    // Bitmap resource `resId` of `module`; TXGdi (ResourceLoadFailure) when it cannot be loaded.
    TBitmap(HINSTANCE module, int resId);
    explicit TBitmap(HBITMAP handle, TAutoDelete autoDelete = NoAutoDelete)
        : TGdiObject(AsGdiObject(handle), autoDelete) {}
    // A copy of the pixels in a new bitmap of the same format.
    TBitmap(const TBitmap& other);
    TBitmap(TBitmap&&) noexcept = default;
    TBitmap& operator=(TBitmap&&) noexcept = default;

    HBITMAP GetHandle() const { return reinterpret_cast<HBITMAP>(Handle); }
    operator HBITMAP() const { return GetHandle(); }

    using TGdiObject::GetObject;
    bool GetObject(BITMAP& description) const;
    int Width() const;
    int Height() const;
    TSize Size() const { return {Width(), Height()}; }
    int Planes() const;
    int BitsPixel() const;
    LONG GetBitmapBits(LONG size, void* bits) const { return ::GetBitmapBits(GetHandle(), size, bits); }
    LONG SetBitmapBits(DWORD size, const void* bits) { return ::SetBitmapBits(GetHandle(), size, bits); }

protected:
    TBitmap() = default;
    BITMAP Description() const;
};

class TDib : public TBitmap {
public:
    // A DIB section of the size and depth; `colors` fills the colour table of a depth of 8 or fewer.
    TDib(int width, int height, int bitCount = 32, const RGBQUAD* colors = nullptr, int numColors = 0,
         bool topDown = true);
    // A DIB section holding a copy of a packed DIB: its header (and colour table) and its pixels.
    TDib(const BITMAPINFO* info, const void* bits);
    // Takes a DIB section handle; anything else raises TXGdi (InvalidDib).
    explicit TDib(HBITMAP section, TAutoDelete autoDelete = NoAutoDelete);
    TDib(TDib&&) noexcept = default;
    TDib& operator=(TDib&&) noexcept = default;

    bool IsTopDown() const { return Section().dsBmih.biHeight < 0; }
    int BytesPerLine() const { return Section().dsBm.bmWidthBytes; }
    void* GetBits() const { return Section().dsBm.bmBits; }
    // Row `y` counted from the top of the picture, whichever way the rows are stored.
    std::uint8_t* ScanLine(int y) const;

    int NumColors() const;
    std::vector<RGBQUAD> GetColors() const;
    // Replaces the colour table from entry 0; returns the number of entries set.
    int SetColors(const RGBQUAD* colors, int count);

    // The header (and colour table) for the DIB-to-device calls.
    std::vector<std::uint8_t> GetInfo() const;

private:
    DIBSECTION Section() const;
};
