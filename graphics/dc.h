#pragma once
// TDC: a device context, one method per graphics call of the platform layer, plus the framework's
// additions (solid and 3-D rectangles, gradient shading, transparent copies).
//
// A TDC given a handle borrows it; the kinds below make and free their own. Every object selected through
// a TDC is remembered with the DC's original of that kind, and the destructor (or RestoreObjects) puts
// the originals back, so the objects can be deleted afterwards. Rectangles here are the graphics layer's
// exclusive ones (right and bottom not included); DC (inclusive_dc.h) offers the inclusive convention.

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/gdi_object.h"
#include "graphics/icon.h"
#include "graphics/region.h"
#include "base/tstring.h"

class TDC {
public:
    explicit TDC(HDC handle) : Handle(handle) {}
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;
    virtual ~TDC();

    HDC GetHandle() const { return Handle; }
    operator HDC() const { return Handle; }

    // ---- Objects -------------------------------------------------------------------------------------
    void SelectObject(const TPen& pen);
    void SelectObject(const TBrush& brush);
    void SelectObject(const TFont& font);
    void SelectObject(const TBitmap& bitmap);
    void SelectObject(const TPalette& palette, bool forceBackground = false);
    void SelectStockObject(int index);
    void RestorePen();
    void RestoreBrush();
    void RestoreFont();
    void RestoreBitmap();
    void RestorePalette();
    void RestoreObjects();
    HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(Handle, type); }
    UINT RealizePalette() { return ::RealizePalette(Handle); }

    int SaveDC() const { return ::SaveDC(Handle); }
    bool RestoreDC(int saved = -1) { return ::RestoreDC(Handle, saved) != FALSE; }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(Handle, index); }

    // ---- Attributes ----------------------------------------------------------------------------------
    TColor SetBkColor(const TColor& color) { return ::SetBkColor(Handle, color.GetValue()); }
    TColor GetBkColor() const { return ::GetBkColor(Handle); }
    int SetBkMode(int mode) { return ::SetBkMode(Handle, mode); }
    int GetBkMode() const { return ::GetBkMode(Handle); }
    TColor SetTextColor(const TColor& color) { return ::SetTextColor(Handle, color.GetValue()); }
    TColor GetTextColor() const { return ::GetTextColor(Handle); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(Handle, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(Handle); }
    int SetROP2(int mode) { return ::SetROP2(Handle, mode); }
    int GetROP2() const { return ::GetROP2(Handle); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(Handle, mode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(Handle); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(Handle, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(Handle); }
    int SetMapMode(int mode) { return ::SetMapMode(Handle, mode); }
    int GetMapMode() const { return ::GetMapMode(Handle); }
    TColor SetDCBrushColor(const TColor& color) { return ::SetDCBrushColor(Handle, color.GetValue()); }
    TColor SetDCPenColor(const TColor& color) { return ::SetDCPenColor(Handle, color.GetValue()); }
    TColor GetNearestColor(const TColor& color) const { return ::GetNearestColor(Handle, color.GetValue()); }

    TPoint SetBrushOrg(const TPoint& origin);
    TPoint GetBrushOrg() const;
    TPoint SetViewportOrg(const TPoint& origin);
    TPoint GetViewportOrg() const;
    TPoint OffsetViewportOrg(const TPoint& delta);
    TPoint SetWindowOrg(const TPoint& origin);
    TPoint GetWindowOrg() const;
    TPoint OffsetWindowOrg(const TPoint& delta);
    bool LPtoDP(POINT* points, int count = 1) const { return ::LPtoDP(Handle, points, count) != FALSE; }
    bool DPtoLP(POINT* points, int count = 1) const { return ::DPtoLP(Handle, points, count) != FALSE; }

    // ---- Clipping and regions ------------------------------------------------------------------------
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(Handle, region); }
    int ExtSelectClipRgn(HRGN region, int mode) { return ::ExtSelectClipRgn(Handle, region, mode); }
    int IntersectClipRect(const TRect& r) { return ::IntersectClipRect(Handle, r.left, r.top, r.right, r.bottom); }
    int ExcludeClipRect(const TRect& r) { return ::ExcludeClipRect(Handle, r.left, r.top, r.right, r.bottom); }
    int OffsetClipRgn(const TPoint& delta) { return ::OffsetClipRgn(Handle, delta.x, delta.y); }
    int GetClipBox(TRect& box) const { return ::GetClipBox(Handle, &box); }
    TRect GetClipBox() const;
    int GetClipRgn(TRegion& region) const { return ::GetClipRgn(Handle, region); }
    bool PtVisible(const TPoint& p) const { return ::PtVisible(Handle, p.x, p.y) != FALSE; }
    bool RectVisible(const TRect& r) const { return ::RectVisible(Handle, &r) != FALSE; }
    bool FillRgn(HRGN region, HBRUSH brush) { return ::FillRgn(Handle, region, brush) != FALSE; }
    bool FrameRgn(HRGN region, HBRUSH brush, const TSize& size)
    {
        return ::FrameRgn(Handle, region, brush, size.cx, size.cy) != FALSE;
    }
    bool PaintRgn(HRGN region) { return ::PaintRgn(Handle, region) != FALSE; }
    bool InvertRgn(HRGN region) { return ::InvertRgn(Handle, region) != FALSE; }

    // ---- Pixels, lines and shapes --------------------------------------------------------------------
    TColor SetPixel(const TPoint& p, const TColor& color) { return ::SetPixel(Handle, p.x, p.y, color.GetValue()); }
    TColor GetPixel(const TPoint& p) const { return ::GetPixel(Handle, p.x, p.y); }
    bool FillRect(const TRect& r, HBRUSH brush) { return ::FillRect(Handle, &r, brush) != 0; }
    bool FrameRect(const TRect& r, HBRUSH brush) { return ::FrameRect(Handle, &r, brush) != 0; }
    bool InvertRect(const TRect& r) { return ::InvertRect(Handle, &r) != FALSE; }
    bool DrawFocusRect(const TRect& r) { return ::DrawFocusRect(Handle, &r) != FALSE; }
    bool MoveTo(int x, int y) { return ::MoveToEx(Handle, x, y, nullptr) != FALSE; }
    bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
    TPoint GetCurrentPosition() const;
    bool LineTo(int x, int y) { return ::LineTo(Handle, x, y) != FALSE; }
    bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
    bool Polyline(const POINT* points, int count) { return ::Polyline(Handle, points, count) != FALSE; }
    bool PolylineTo(const POINT* points, int count) { return ::PolylineTo(Handle, points, DWORD(count)) != FALSE; }
    bool Polygon(const POINT* points, int count) { return ::Polygon(Handle, points, count) != FALSE; }
    bool PolyPolygon(const POINT* points, const INT* counts, int polygons)
    {
        return ::PolyPolygon(Handle, points, counts, polygons) != FALSE;
    }
    bool Rectangle(const TRect& r) { return ::Rectangle(Handle, r.left, r.top, r.right, r.bottom) != FALSE; }
    bool RoundRect(const TRect& r, const TSize& corner)
    {
        return ::RoundRect(Handle, r.left, r.top, r.right, r.bottom, corner.cx, corner.cy) != FALSE;
    }
    bool Ellipse(const TRect& r) { return ::Ellipse(Handle, r.left, r.top, r.right, r.bottom) != FALSE; }
    bool DrawEdge(TRect& r, UINT edge, UINT flags) { return ::DrawEdge(Handle, &r, edge, flags) != FALSE; }
    bool DrawFrameControl(TRect& r, UINT type, UINT state) { return ::DrawFrameControl(Handle, &r, type, state) != FALSE; }
    bool DrawIcon(const TPoint& p, const TIcon& icon) { return ::DrawIcon(Handle, p.x, p.y, icon) != FALSE; }
    bool DrawIcon(const TPoint& p, const TIcon& icon, const TSize& size, UINT flags = DI_NORMAL)
    {
        return ::DrawIconEx(Handle, p.x, p.y, icon, size.cx, size.cy, 0, nullptr, flags) != FALSE;
    }

    // ---- Bitmaps and blits ---------------------------------------------------------------------------
    bool BitBlt(const TRect& dst, HDC src, const TPoint& srcOrigin, DWORD rop = SRCCOPY)
    {
        return ::BitBlt(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src, srcOrigin.x, srcOrigin.y, rop) != FALSE;
    }
    bool PatBlt(const TRect& r, DWORD rop = PATCOPY)
    {
        return ::PatBlt(Handle, r.left, r.top, r.Width(), r.Height(), rop) != FALSE;
    }
    bool StretchBlt(const TRect& dst, HDC src, const TRect& srcRect, DWORD rop = SRCCOPY)
    {
        return ::StretchBlt(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src, srcRect.left, srcRect.top,
                            srcRect.Width(), srcRect.Height(), rop) != FALSE;
    }
    bool MaskBlt(const TRect& dst, HDC src, const TPoint& srcOrigin, HBITMAP mask, const TPoint& maskOrigin, DWORD rop4)
    {
        return ::MaskBlt(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src, srcOrigin.x, srcOrigin.y, mask,
                         maskOrigin.x, maskOrigin.y, rop4) != FALSE;
    }
    bool AlphaBlend(const TRect& dst, HDC src, const TRect& srcRect, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src, srcRect.left, srcRect.top,
                            srcRect.Width(), srcRect.Height(), blend) != FALSE;
    }
    bool GradientFill(TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, ULONG mode)
    {
        return ::GradientFill(Handle, vertices, count, mesh, meshCount, mode) != FALSE;
    }
    int SetDIBitsToDevice(const TRect& dst, const TPoint& srcOrigin, UINT startLine, UINT lines, const void* bits,
                          const BITMAPINFO* info, UINT usage = DIB_RGB_COLORS)
    {
        return ::SetDIBitsToDevice(Handle, dst.left, dst.top, DWORD(dst.Width()), DWORD(dst.Height()), srcOrigin.x,
                                   srcOrigin.y, startLine, lines, bits, info, usage);
    }
    int StretchDIBits(const TRect& dst, const TRect& src, const void* bits, const BITMAPINFO* info,
                      UINT usage = DIB_RGB_COLORS, DWORD rop = SRCCOPY)
    {
        return ::StretchDIBits(Handle, dst.left, dst.top, dst.Width(), dst.Height(), src.left, src.top, src.Width(),
                               src.Height(), bits, info, usage, rop);
    }

    // ---- Text ----------------------------------------------------------------------------------------
    bool TextOut(const TPoint& p, const char* text, int count = -1);
    bool TextOut(const TPoint& p, const TString<char>& text) { return TextOut(p, text.c_str(), text.Length()); }
    bool TextOut(const TPoint& p, const TString<unsigned short>& text);
    bool ExtTextOut(const TPoint& p, UINT options, const TRect* rect, const char* text, int count = -1,
                    const INT* dx = nullptr);
    int DrawText(const char* text, int count, TRect& rect, UINT format)
    {
        return ::DrawTextA(Handle, text, count, &rect, format);
    }
    int DrawText(const TString<char>& text, TRect& rect, UINT format) { return DrawText(text.c_str(), text.Length(), rect, format); }
    int DrawText(const TString<unsigned short>& text, TRect& rect, UINT format)
    {
        return ::DrawTextW(Handle, text.c_str(), text.Length(), &rect, format);
    }
    int DrawTextEx(char* text, int count, TRect& rect, UINT format, DRAWTEXTPARAMS* params = nullptr)
    {
        return ::DrawTextExA(Handle, text, count, &rect, format, params);
    }
    TSize GetTextExtent(const char* text, int count = -1) const;
    // How many characters of `text` fit in `maxExtent`, with the extent of each prefix in `dx` when given.
    int GetTextExtentEx(const char* text, int count, int maxExtent, int* dx = nullptr) const;
    TSize GetTextExtent(const TString<char>& text) const { return GetTextExtent(text.c_str(), text.Length()); }
    TSize GetTextExtent(const TString<unsigned short>& text) const;
    bool GetTextMetrics(TEXTMETRICA& metrics) const { return ::GetTextMetricsA(Handle, &metrics) != FALSE; }
    bool GetCharWidth(UINT first, UINT last, int* widths) const
    {
        return ::GetCharWidth32A(Handle, first, last, widths) != FALSE;
    }
    TString<char> GetTextFace() const;

    // ---- Additions -----------------------------------------------------------------------------------
    // Fills the rectangle in the colour by an opaque empty text output. Like every opaque text output it
    // leaves the colour as the DC's background colour. None and Transparent paint nothing.
    void FillSolidRect(const TRect& r, const TColor& color);
    // One-pixel bands: top and left in `topLeft`, right and bottom (their shared corners included) in
    // `bottomRight`.
    void Draw3dRect(int x, int y, int width, int height, const TColor& topLeft, const TColor& bottomRight);
    void Draw3dRect(const TRect& r, const TColor& topLeft, const TColor& bottomRight)
    {
        Draw3dRect(r.left, r.top, r.Width(), r.Height(), topLeft, bottomRight);
    }
    // Equal colours: a solid fill. Otherwise a gradient from c1 at (left, top) to c2 at (right, bottom),
    // across (mode 0) or down (mode 1).
    void ShadeRect(const TColor& c1, const TColor& c2, const TRect& r, int mode);
    void ShadeRectH(const TColor& c1, const TColor& c2, const TRect& r) { ShadeRect(c1, c2, r, 0); }
    // c1 at the top-left corner, c2 at the other three, as two triangles.
    void ShadeRectTL(const TColor& c1, const TColor& c2, const TRect& r);
    // c1 at the top, c2 at the bottom, painted only where `r` meets `clip` (see vertical_shading.h).
    void ShadeRectV(const TColor& c1, const TColor& c2, const TRect& r, const TRect& clip, bool flat = false);
    // Copies `src` of `srcDC` to `dst` (stretching when sizes differ) with `transparent` left out.
    bool TransparentBlt(const TRect& dst, const TDC& srcDC, const TRect& src, const TColor& transparent);

protected:
    // For kinds that make their handle after construction.
    TDC() = default;
    // Puts the originals back; kinds that own the handle call this before they free it.
    void ReleaseSelections();

    HDC Handle = nullptr;

private:
    HGDIOBJ Select(HGDIOBJ object, HGDIOBJ& original);
    void Restore(HGDIOBJ& original);

    HGDIOBJ OrgPen = nullptr;
    HGDIOBJ OrgBrush = nullptr;
    HGDIOBJ OrgFont = nullptr;
    HGDIOBJ OrgBitmap = nullptr;
    HPALETTE OrgPalette = nullptr;
};

// Selects an object into a DC for a scope and puts back whatever was selected before. Painting helpers that
// draw on a caller's DC use it, so the caller's own selections survive (TDC::Restore* puts back the DC's
// originals instead, which would also undo the caller's).
class TObjectSelection {
public:
    TObjectSelection(const TDC& dc, const TGdiObject& object) : TObjectSelection(dc, object.GetGdiHandle()) {}
    TObjectSelection(const TDC& dc, HGDIOBJ object) : dc_(dc.GetHandle()), previous_(::SelectObject(dc_, object)) {}
    ~TObjectSelection()
    {
        if (previous_) ::SelectObject(dc_, previous_);
    }
    TObjectSelection(const TObjectSelection&) = delete;
    TObjectSelection& operator=(const TObjectSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A memory DC of its own, compatible with another DC (or with the display); freed on destruction.
class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(const TDC& compatibleWith);
    // A memory DC with the bitmap selected.
    explicit TMemoryDC(const TBitmap& bitmap);
    ~TMemoryDC() override;
};

// A memory DC drawing into a DIB section.
class TDibDC : public TMemoryDC {
public:
    explicit TDibDC(const TDib& dib) : TMemoryDC(dib) {}
};
