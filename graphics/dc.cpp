/*
 * Keeps TDC's selection bookkeeping and wraps the graphics layer's calls. Each SelectObject goes
 * through Select, which records the DC's own object of that kind on the first selection only;
 * Restore* and the destructor put those originals back, so selected objects can be deleted
 * afterwards. Origin, clip and position queries return the graphics layer's previous or current
 * value. Text wrappers read a null string as empty and a negative count as "up to the terminator".
 * TMemoryDC creates its own compatible DC, raises when that fails, and restores selections before
 * deleting it.
 */
#include "graphics/dc.h"

#include "graphics/gdi_exception.h"

#include <cstring>
#include <vector>

// ---- Object selection ----------------------------------------------------------------------------------

TDC::~TDC() { ReleaseSelections(); }

void TDC::ReleaseSelections()
{
    // A TMemoryDC whose handle is already deleted has set Handle to null, so this skips it.
    if (Handle) RestoreObjects();
}

HGDIOBJ TDC::Select(HGDIOBJ object, HGDIOBJ& original)
{
    // The result is null when the selection fails, and then nothing is recorded.
    HGDIOBJ previous = ::SelectObject(Handle, object);
    // Only the first selection of a kind holds the DC's own object; later ones return ours.
    if (previous && !original) original = previous;
    // Callers can test this for null to detect a failed selection.
    return previous;
}

void TDC::Restore(HGDIOBJ& original)
{
    if (original) ::SelectObject(Handle, original);
    // Clearing the slot makes a second restore do nothing and lets the next selection record the
    // original again.
    original = nullptr;
}

void TDC::SelectObject(const TPen& pen) { Select(pen.GetGdiHandle(), OrgPen); }
void TDC::SelectObject(const TBrush& brush) { Select(brush.GetGdiHandle(), OrgBrush); }
void TDC::SelectObject(const TFont& font) { Select(font.GetGdiHandle(), OrgFont); }

void TDC::SelectObject(const TBitmap& bitmap)
{
    // Bitmap selection raises on failure; pen, brush and font selections return without checking.
    if (!Select(bitmap.GetGdiHandle(), OrgBitmap)) TXGdi::Raise(TXGdi::GdiFailure, bitmap.GetGdiHandle());
}

void TDC::SelectObject(const TPalette& palette, bool forceBackground)
{
    // Palettes go through SelectPalette and keep their own slot, with the same
    // first-selection-only rule as Select.
    HPALETTE previous = ::SelectPalette(Handle, palette.GetHandle(), forceBackground ? TRUE : FALSE);
    if (previous && !OrgPalette) OrgPalette = previous;
}

void TDC::SelectStockObject(int index)
{
    HGDIOBJ stock = ::GetStockObject(index);
    // The stock object's type picks the slot it is recorded in; any other type is left unselected.
    switch (::GetObjectType(stock)) {
    case OBJ_PEN: Select(stock, OrgPen); break;
    case OBJ_BRUSH: Select(stock, OrgBrush); break;
    case OBJ_FONT: Select(stock, OrgFont); break;
    case OBJ_PAL: {
        HPALETTE previous = ::SelectPalette(Handle, reinterpret_cast<HPALETTE>(stock), FALSE);
        if (previous && !OrgPalette) OrgPalette = previous;
        break;
    }
    default: break;
    }
}

void TDC::RestorePen() { Restore(OrgPen); }
void TDC::RestoreBrush() { Restore(OrgBrush); }
void TDC::RestoreFont() { Restore(OrgFont); }
void TDC::RestoreBitmap() { Restore(OrgBitmap); }

void TDC::RestorePalette()
{
    if (OrgPalette) ::SelectPalette(Handle, OrgPalette, FALSE);
    OrgPalette = nullptr;
}

void TDC::RestoreObjects()
{
    RestorePen();
    RestoreBrush();
    RestoreFont();
    RestoreBitmap();
    RestorePalette();
}

// ---- Origins -------------------------------------------------------------------------------------------

TPoint TDC::SetBrushOrg(const TPoint& origin)
{
    // Zero-initialised, so a failed call reports (0, 0).
    POINT previous{};
    ::SetBrushOrgEx(Handle, origin.x, origin.y, &previous);
    return previous;
}

TPoint TDC::GetBrushOrg() const
{
    POINT p{};
    ::GetBrushOrgEx(Handle, &p);
    return p;
}

TPoint TDC::SetViewportOrg(const TPoint& origin)
{
    POINT previous{};
    ::SetViewportOrgEx(Handle, origin.x, origin.y, &previous);
    return previous;
}

TPoint TDC::GetViewportOrg() const
{
    POINT p{};
    ::GetViewportOrgEx(Handle, &p);
    return p;
}

TPoint TDC::OffsetViewportOrg(const TPoint& delta)
{
    POINT previous{};
    ::OffsetViewportOrgEx(Handle, delta.x, delta.y, &previous);
    return previous;
}

TPoint TDC::SetWindowOrg(const TPoint& origin)
{
    POINT previous{};
    ::SetWindowOrgEx(Handle, origin.x, origin.y, &previous);
    return previous;
}

TPoint TDC::GetWindowOrg() const
{
    POINT p{};
    ::GetWindowOrgEx(Handle, &p);
    return p;
}

TPoint TDC::OffsetWindowOrg(const TPoint& delta)
{
    POINT previous{};
    ::OffsetWindowOrgEx(Handle, delta.x, delta.y, &previous);
    return previous;
}

TRect TDC::GetClipBox() const
{
    TRect box;
    ::GetClipBox(Handle, &box);
    return box;
}

TPoint TDC::GetCurrentPosition() const
{
    POINT p{};
    ::GetCurrentPositionEx(Handle, &p);
    return p;
}

// ---- Text ----------------------------------------------------------------------------------------------

namespace {
int LengthOf(const char* text, int count)
{
    if (!text) return 0;
    // For example, "abc" with count -1 gives 3, and a null text gives 0 whatever the count.
    return count < 0 ? int(std::strlen(text)) : count;
}
}  // namespace

bool TDC::TextOut(const TPoint& p, const char* text, int count)
{
    // A null text is passed as an empty string with length 0.
    return ::TextOutA(Handle, p.x, p.y, text ? text : "", LengthOf(text, count)) != FALSE;
}

bool TDC::TextOut(const TPoint& p, const TString<unsigned short>& text)
{
    return ::TextOutW(Handle, p.x, p.y, text.c_str(), text.Length()) != FALSE;
}

bool TDC::ExtTextOut(const TPoint& p, UINT options, const TRect* rect, const char* text, int count, const INT* dx)
{
    return ::ExtTextOutA(Handle, p.x, p.y, options, rect, text ? text : "", UINT(LengthOf(text, count)), dx) != FALSE;
}

TSize TDC::GetTextExtent(const char* text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32A(Handle, text ? text : "", LengthOf(text, count), &size);
    return size;
}

int TDC::GetTextExtentEx(const char* text, int count, int maxExtent, int* dx) const
{
    int fit = 0;
    SIZE size{};
    // A failed call returns 0, the same as when no character fits.
    if (!::GetTextExtentExPointA(Handle, text ? text : "", LengthOf(text, count), maxExtent, &fit, dx, &size)) return 0;
    return fit;
}

TSize TDC::GetTextExtent(const TString<unsigned short>& text) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(Handle, text.c_str(), text.Length(), &size);
    return size;
}

TString<char> TDC::GetTextFace() const
{
    // With no buffer, the call returns the size needed; one more char is allocated and zeroed so
    // the copy always ends in a terminator.
    const int needed = ::GetTextFaceA(Handle, 0, nullptr);
    if (needed <= 0) return {};
    std::vector<char> face(std::size_t(needed) + 1, '\0');
    ::GetTextFaceA(Handle, needed + 1, face.data());
    return TString<char>(face.data());
}

// ---- Memory DCs ----------------------------------------------------------------------------------------

TMemoryDC::TMemoryDC() : TDC(::CreateCompatibleDC(nullptr))
{
    // A null argument makes the DC compatible with the screen.
    if (!Handle) TXGdi::Raise(TXGdi::CreationFailure);
}

TMemoryDC::TMemoryDC(const TDC& compatibleWith) : TDC(::CreateCompatibleDC(compatibleWith.GetHandle()))
{
    if (!Handle) TXGdi::Raise(TXGdi::CreationFailure);
}

// The delegated constructor has finished, so a failed selection still runs the destructor, which frees
// the DC.
TMemoryDC::TMemoryDC(const TBitmap& bitmap) : TMemoryDC() { SelectObject(bitmap); }

TMemoryDC::~TMemoryDC()
{
    ReleaseSelections();
    if (Handle) ::DeleteDC(Handle);
    // Nulling the handle makes the base destructor's ReleaseSelections skip the deleted DC.
    Handle = nullptr;
}
