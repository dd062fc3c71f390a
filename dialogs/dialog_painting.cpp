// Dialog: the background bitmap under the transparent controls, the controls' colours, the size grip,
// the least tracking size and folding on the caption.

#include "dialogs/dialog.h"

#include "core/control.h"
#include "core/window_parts.h"
#include "dialogs/window_sizer.h"
#include "graphics/background_bitmap.h"
#include "graphics/color.h"
#include "graphics/dc.h"
#include "graphics/window_dc.h"

#include <strings.h>
#include <vector>

namespace {

bool ClassIs(const char* name, const char* what) { return ::strcasecmp(name, what) == 0; }

// The styles that make a button transparent: check boxes, radio buttons and group boxes.
bool IsTransparentButtonStyle(DWORD style)
{
    switch (style & 0xF) {
    case 2: case 3: case 4: case 7: case 9: return true;
    default: return false;
    }
}

// Text and icon statics are transparent; frames, rectangles and pictures paint themselves.
bool IsTransparentStaticStyle(DWORD style)
{
    const DWORD kind = style & 0xF;
    return kind <= 3 || kind == 11 || kind == 12;
}

}  // namespace

void Dialog::SetBackgroundBitmap(int resId, bool stretch)
{
    bitmapId_ = resId;
    stretch_ = stretch;
    ReleaseBackground();
    if (!Handle) return;  // the start loads it
    if (bitmapId_) LoadBackground();
    ::InvalidateRect(Handle, nullptr, TRUE);
}

void Dialog::LoadBackground()
{
    ReleaseBackground();
    const HBITMAP loaded = LoadResourceBitmap(CommonRsc ? CommonRsc->GetHandle() : nullptr, bitmapId_);
    if (!loaded) return;  // a missing picture leaves the plain background
    DIBSECTION section{};
    if (::GetObjectA(loaded, sizeof section, &section) != int(sizeof section) || !section.dsBm.bmBits) {
        // A loader that gives a device bitmap: no colour table to make a palette of; it is tiled as it is.
        bitmap_ = std::make_unique<TBitmap>(loaded, AutoDelete);
        return;
    }
    try {
        dib_ = std::make_unique<TDib>(loaded, AutoDelete);
        const std::vector<RGBQUAD> colors = dib_->GetColors();
        if (!colors.empty()) {
            std::vector<PALETTEENTRY> entries;
            entries.reserve(colors.size());
            for (const RGBQUAD& c : colors) entries.push_back(PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
            palette_ = std::make_unique<TPalette>(entries.data(), int(entries.size()));
        }
        // The tiles are copied from a bitmap in the display's format, drawn once through the palette.
        const TSize size = dib_->Size();
        TScreenDC screen;
        bitmap_ = std::make_unique<TBitmap>(screen, size.cx, size.cy);
        TMemoryDC target(*bitmap_);
        if (palette_) {
            target.SelectObject(*palette_);
            target.RealizePalette();
        }
        const TDibDC source(*dib_);
        target.BitBlt(TRect(0, 0, size.cx, size.cy), source, TPoint(0, 0));
    } catch (const std::exception&) {
        ReleaseBackground();  // a picture the graphics layer cannot take leaves the plain background
    }
}

void Dialog::ReleaseBackground()
{
    bitmap_.reset();
    dib_.reset();
    palette_.reset();
}

void Dialog::MakeFaceBrush()
{
    // With overridden system colours the window system's own face brush has the wrong colour.
    faceBrush_.reset(UseAltSystemColors() ? ::CreateSolidBrush(GetSystemColor(COLOR_BTNFACE)) : nullptr);
}

// Whether the background erase leaves `child` out: what paints its own background is cut out.
bool Dialog::CutsOut(HWND child) const
{
    if (!::IsWindowVisible(child)) return false;
    if (TWindow* object = GetWindowPtr(child); object && object->IsFlagSet(wfPaintedOnBackground)) return false;
    if (::GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) return false;
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    const DWORD style = DWORD(::GetWindowLongPtrA(child, GWL_STYLE));
    if (ClassIs(name, "BUTTON") && IsTransparentButtonStyle(style)) return false;
    if (ClassIs(name, "KxTabControl32") || ClassIs(name, "KxGroupBox") || ClassIs(name, "COMBOBOX")) return false;
    if (ClassIs(name, "STATIC") && IsTransparentStaticStyle(style)) return false;
    return true;
}

bool Dialog::EvEraseBkgnd(HDC dc)
{
    std::shared_ptr<const TBitmap> slotBitmap;
    TSize tile;
    const TBitmap* picture = bitmap_.get();
    if (picture) {
        tile = picture->Size();
    } else if (BackgroundIndex != NoBackgroundBitmap) {
        slotBitmap = GetBackgroundBitmap(BackgroundIndex, tile);
        picture = slotBitmap.get();
    }
    if (!picture) return TDialog::EvEraseBkgnd(dc);

    const int saved = ::SaveDC(dc);
    for (HWND child = ::GetWindow(Handle, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!CutsOut(child)) continue;
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
        ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    RECT client;
    ::GetClientRect(Handle, &client);
    {
        TDC target(dc);  // gives the DC its own palette back when it goes
        if (palette_) {
            target.SelectObject(*palette_);
            target.RealizePalette();
        }
        if (dib_ && stretch_) {
            const TDibDC source(*dib_);
            target.SetStretchBltMode(COLORONCOLOR);
            target.StretchBlt(TRect(client), source, TRect(0, 0, tile.cx, tile.cy));
        } else {
            // Tiles in copies of the picture's size from the client's top-left corner (the DC's origin).
            CopyBitmapOverRect(target, *picture, tile, TRect(client));
        }
    }
    ::RestoreDC(dc, saved);
    return true;
}

void Dialog::RealizeBackgroundPalette(bool inBackground)
{
    TClientDC dc(Handle);  // puts the DC's own palette back and releases it when it goes
    dc.SelectObject(*palette_, inBackground);
    dc.RealizePalette();
}

// The palette messages. On a display of 8 bits or fewer the system palette may now map the picture's
// colours differently, so the picture is drawn again; on a true-colour display realising maps nothing and
// the repaint draws the same pixels.
bool Dialog::EvQueryNewPalette()
{
    if (!palette_ || !Handle) return DefaultProcessing() != 0;
    RealizeBackgroundPalette(false);
    ::InvalidateRect(Handle, nullptr, TRUE);
    return true;
}

void Dialog::EvPaletteChanged(HWND changer)
{
    // The dialog's own realisation comes back as this message too: answering it again would loop.
    if (!palette_ || !Handle || changer == Handle) {
        DefaultProcessing();
        return;
    }
    RealizeBackgroundPalette(true);
    ::InvalidateRect(Handle, nullptr, TRUE);
}

HBRUSH Dialog::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    bool custom = false, faceBackground = false;
    if (auto* control = dynamic_cast<TControl*>(GetWindowPtr(child))) {
        if (!control->GetTextColor().IsSpecialColor()) ::SetTextColor(dc, control->GetTextColor().GetValue());
        TColor background = control->GetBkgndColor();
        if (background.IsSpecialColor() && !control->GetTextColor().IsSpecialColor())
            background = TColor::FromSysIndex(COLOR_3DFACE);
        if (!background.IsSpecialColor()) {
            custom = true;
            faceBackground = background.IsSysColor() && background.Index() == COLOR_3DFACE;
            ::SetBkColor(dc, background.GetValue());
            if (!faceBackground && (!customBrush_ || customColor_ != background.GetValue())) {
                customBrush_.reset(::CreateSolidBrush(background.GetValue()));
                customColor_ = background.GetValue();
            }
        }
    }
    const bool hasBackground = bitmap_ || (BackgroundIndex != NoBackgroundBitmap && [this] {
        TSize tile;
        return GetBackgroundBitmap(BackgroundIndex, tile) != nullptr;
    }());
    if (ctlType == 6 && hasBackground) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        const DWORD style = DWORD(::GetWindowLongPtrA(child, GWL_STYLE));
        const bool iconControl = ClassIs(name, "STATIC") && (style & 0xF) == SS_ICON;
        const bool groupBox = ClassIs(name, "BUTTON") && (style & 0xF) == BS_GROUPBOX;
        if (!iconControl && !groupBox && !ClassIs(name, "EDIT") && !ClassIs(name, "msctls_trackbar32")) {
            ::SetBkMode(dc, TRANSPARENT);
            return hollowBrush_ ? hollowBrush_ : reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        }
    }
    if (!custom) return TDialog::EvCtlColor(dc, child, ctlType);
    // A face-coloured background takes the face brush: the dialog's own while the face colour is
    // overridden, else the window system's.
    if (faceBackground) return faceBrush_ ? faceBrush_.get() : ::GetSysColorBrush(COLOR_3DFACE);
    return customBrush_.get();
}

// The grip

void Dialog::SetGrip(bool on)
{
    grip_ = on;
    gripSetByClient_ = true;
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

TRect Dialog::GetGripRect() const
{
    RECT client{};
    if (Handle) ::GetClientRect(Handle, &client);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL), h = ::GetSystemMetrics(SM_CYHSCROLL);
    return TRect(client.right - w, client.bottom - h, client.right, client.bottom);
}

void Dialog::PaintGrip(HDC dc) const
{
    const TRect grip = GetGripRect();
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
    HGDIOBJ old = ::SelectObject(dc, shadow);
    // Diagonal lines from the bottom edge to the right edge, `offset` pixels from the corner.
    auto line = [&](int offset) {
        ::MoveToEx(dc, grip.right - offset, grip.bottom, nullptr);
        ::LineTo(dc, grip.right, grip.bottom - offset);
    };
    for (int offset : {3, 4, 7, 8, 11, 12}) line(offset);
    ::SelectObject(dc, light);
    for (int offset : {5, 9, 13}) line(offset);
    ::SelectObject(dc, old);
    ::DeleteObject(shadow);
    ::DeleteObject(light);
}

void Dialog::EvPaint()
{
    DefaultProcessing();
    if (!grip_ || !Handle || IsFolded()) return;
    HDC dc = ::GetDC(Handle);
    PaintGrip(dc);
    ::ReleaseDC(Handle, dc);
}

UINT Dialog::EvNCHitTest(TPoint screen)
{
    if (grip_ && Handle && !IsFolded()) {
        POINT p{screen.x, screen.y};
        ::ScreenToClient(Handle, &p);
        const TRect grip = GetGripRect();
        if (p.x >= grip.left && p.x < grip.right && p.y >= grip.top && p.y < grip.bottom) return HTBOTTOMRIGHT;
    }
    return TDialog::EvNCHitTest(screen);
}

void Dialog::EvSize(UINT sizeType, TSize size)
{
    // The old and the new grip squares: the grip moves with the corner.
    if (grip_ && Handle) {
        const TRect before = GetGripRect();
        ::InvalidateRect(Handle, &before, TRUE);
    }
    TDialog::EvSize(sizeType, size);
    if (grip_ && Handle) {
        const TRect after = GetGripRect();
        ::InvalidateRect(Handle, &after, TRUE);
    }
}

void Dialog::EvGetMinMaxInfo(MINMAXINFO& info)
{
    const auto* sizer = dynamic_cast<const TWindowSizer*>(GetSizer());
    if (IsFlagSet(wfNoMinTrackSize) || !sizer || IsFolded()) {
        DefaultProcessing();
        return;
    }
    // The least size that keeps every control in place: the starting window size, and the margins the
    // sizer was told about.
    info.ptMinTrackSize.x = startWindow_.cx + sizer->GetExtraMargin().cx;
    info.ptMinTrackSize.y = startWindow_.cy + sizer->GetExtraMargin().cy;
}

void Dialog::EvNCLButtonDblClk(UINT hitTest, TPoint)
{
    if (hitTest == HTCAPTION && CaptionButton) {
        Fold();
        return;
    }
    DefaultProcessing();
}
