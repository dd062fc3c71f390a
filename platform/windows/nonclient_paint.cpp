// Drawing the classic non-client area: raised frames, sunken client edges, the gradient caption with its
// buttons, the menu bar's background and the scroll bars (scrollbars.cpp), in the system colours.

#include "platform/graphics/gdi.h"
#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/text/text.h"
#include "platform/menus/menu_bar.h"
#include "platform/windows/user.h"
#include "platform/windows/nonclient.h"
#include "platform/windows/scrollbars.h"
#include "platform/windows/window.h"
#include "platform/windows/window_ops.h"

namespace kxp {
namespace {

// Skips empty or inverted rectangles, so callers may pass the zero rectangles of absent layout
// parts without checking.
void Fill(HDC dc, const RECT& r, int color) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, GetSysColorBrush(color));
}

// One ring of a 3D edge: `topLeft` on the top and left lines, `bottomRight` on the others.
void Ring(HDC dc, const RECT& r, int topLeft, int bottomRight) {
    // The top and left lines stop one pixel short, so the bottomRight colour owns the two shared
    // corners. For a 10x10 rectangle the top line is 9 wide and the right line is 10 tall.
    Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The raised look takes 2 pixels on each side; the frame painting steps inward by that much after
// calling this.
void Raised(HDC dc, RECT r) {
    Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    InflateRect(&r, -1, -1);
    Ring(dc, r, COLOR_3DHILIGHT, COLOR_3DSHADOW);
}

// The reverse of Raised, with shadows on top and left, and also 2 pixels per side.
void Sunken(HDC dc, RECT r) {
    Ring(dc, r, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    InflateRect(&r, -1, -1);
    Ring(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

enum class Glyph { Close, Maximize, Restore, Minimize, Help };

// Every glyph is drawn at fixed pixel offsets from the centre of r and does not scale with the
// button size.
void DrawGlyph(HDC dc, const RECT& r, Glyph g) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const int cx = r.left + w / 2;
    const int cy = r.top + h / 2;
    switch (g) {
    case Glyph::Close:
        // Two crossing diagonals, two pixels thick.
        for (int i = -3; i <= 3; ++i) {
            // Each step draws a 2x1 block on each diagonal; i from -3 to 3 gives 7 rows per
            // stroke, crossing at the centre row.
            Fill(dc, RECT{cx + i - 1, cy + i, cx + i + 1, cy + i + 1}, COLOR_BTNTEXT);
            Fill(dc, RECT{cx + i - 1, cy - i, cx + i + 1, cy - i + 1}, COLOR_BTNTEXT);
        }
        break;
    case Glyph::Maximize:
        // A 9x9 outline with a 2-pixel-thick bar along its top.
        Fill(dc, RECT{cx - 5, cy - 5, cx + 4, cy - 3}, COLOR_BTNTEXT);
        Ring(dc, RECT{cx - 5, cy - 5, cx + 4, cy + 4}, COLOR_BTNTEXT, COLOR_BTNTEXT);
        break;
    case Glyph::Restore:
        // The back window is drawn first; the front window's face fill then hides what lies behind
        // it before its own outline is drawn.
        Fill(dc, RECT{cx - 2, cy - 5, cx + 4, cy - 3}, COLOR_BTNTEXT);
        Ring(dc, RECT{cx - 2, cy - 5, cx + 4, cy + 1}, COLOR_BTNTEXT, COLOR_BTNTEXT);
        Fill(dc, RECT{cx - 5, cy - 2, cx + 1, cy}, COLOR_BTNTEXT);
        Fill(dc, RECT{cx - 5, cy - 2, cx + 1, cy + 4}, COLOR_BTNFACE);
        Fill(dc, RECT{cx - 5, cy - 2, cx + 1, cy}, COLOR_BTNTEXT);
        Ring(dc, RECT{cx - 5, cy - 2, cx + 1, cy + 4}, COLOR_BTNTEXT, COLOR_BTNTEXT);
        break;
    case Glyph::Minimize: Fill(dc, RECT{cx - 4, cy + 2, cx + 2, cy + 4}, COLOR_BTNTEXT); break;
    case Glyph::Help: Fill(dc, RECT{cx - 1, cy + 2, cx + 1, cy + 4}, COLOR_BTNTEXT); break;
    }
}

void Button(HDC dc, const RECT& r, Glyph g) {
    // Absent buttons are zero rectangles and are skipped.
    if (r.right <= r.left) return;
    Fill(dc, r, COLOR_BTNFACE);
    Raised(dc, r);
    DrawGlyph(dc, r, g);
}

// Paints in a fixed order: the gradient, then the title, then the system menu box, then the
// buttons, so the buttons cover any title text that runs under them.
void Caption(HDC dc, const NonClientLayout& l, const Window* w, bool active) {
    const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // TRIVERTEX takes 16 bits per channel, so each 8-bit channel is shifted left by 8: red 0x80
    // becomes 0x8000. The fill runs horizontally from the left colour to the right one.
    TRIVERTEX v[2] = {
        {l.caption.left, l.caption.top, COLOR16(GetRValue(from) << 8), COLOR16(GetGValue(from) << 8),
         COLOR16(GetBValue(from) << 8), 0},
        {l.caption.right, l.caption.bottom, COLOR16(GetRValue(to) << 8), COLOR16(GetGValue(to) << 8),
         COLOR16(GetBValue(to) << 8), 0},
    };
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    // The title, in the caption font, between the system menu and the buttons.
    if (!w->text.empty()) {
        // The font is created from the current non-client metrics on every paint and deleted
        // afterwards, so a metrics change shows at the next paint.
        NONCLIENTMETRICSA m{};
        m.cbSize = sizeof m;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
        HFONT font = CreateFontIndirectA(l.small ? &m.lfSmCaptionFont : &m.lfCaptionFont);
        const HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT text = l.caption;
        // The title starts 3 pixels past the icon, or past the caption's left edge, and ends 2
        // pixels before the leftmost button present. Minimize is checked first because it lies
        // left of maximize and is always laid out together with it.
        text.left = (l.sysMenu.right > l.sysMenu.left ? l.sysMenu.right : l.caption.left) + 3;
        for (const RECT* b : {&l.minButton, &l.helpButton, &l.closeButton})
            if (b->right > b->left) {
                text.right = b->left - 2;
                break;
            }
        DrawTextA(dc, w->text.c_str(), int(w->text.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // The system menu shows as a small box.
    if (l.sysMenu.right > l.sysMenu.left) {
        // The box is inset one pixel inside the system-menu rectangle.
        RECT icon{l.sysMenu.left + 1, l.sysMenu.top + 1, l.sysMenu.right - 1, l.sysMenu.bottom - 1};
        Fill(dc, icon, COLOR_WINDOW);
        Ring(dc, icon, COLOR_3DSHADOW, COLOR_3DDKSHADOW);
    }
    Button(dc, l.closeButton, Glyph::Close);
    // A maximized window shows the restore glyph in the maximize slot.
    Button(dc, l.maxButton, (w->style & WS_MAXIMIZE) ? Glyph::Restore : Glyph::Maximize);
    Button(dc, l.minButton, Glyph::Minimize);
    Button(dc, l.helpButton, Glyph::Help);
}

// Moves a screen rectangle into window coordinates, whose origin is the window's top-left corner.
RECT Local(RECT r, const RECT& window) {
    OffsetRect(&r, -window.left, -window.top);
    return r;
}

}  // namespace

// Draws directly through a window DC. Windows that are gone or not really visible are skipped.
void PaintNonClient(HWND hwnd) {
    const Window* w = Live(hwnd);
    if (!w || !IsReallyVisible(w)) return;
    NonClientLayout l = LayoutNonClient(w);
    const RECT origin = l.window;
    // Every layout rectangle is made window-relative to match the DC. Empty ones stay empty,
    // because an offset keeps width and height.
    for (RECT* r : {&l.window, &l.inner, &l.caption, &l.menuBar, &l.client, &l.vscroll, &l.hscroll, &l.closeButton,
                    &l.maxButton, &l.minButton, &l.helpButton, &l.sysMenu})
        *r = Local(*r, origin);
    HDC dc = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
    if (!dc) return;
    // The client area is clipped out, so no frame ring or fill can overwrite client pixels.
    ExcludeClipRect(dc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    const bool active = w->paint.ncActive;
    // 1. The frame.
    if (l.frame >= 3) {
        Raised(dc, l.window);
        RECT rest = l.window;
        InflateRect(&rest, -2, -2);
        const int color = (w->style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_3DFACE;
        for (int i = 2; i < l.frame; ++i) {
            Ring(dc, rest, color, color);
            InflateRect(&rest, -1, -1);
        }
        // The sizing frame gets one more face-coloured ring, on the inner rectangle's own outline.
        if (w->style & WS_THICKFRAME) Ring(dc, rest, COLOR_3DFACE, COLOR_3DFACE);
    } else if (l.frame == 1) {
        // A thin border is a single ring in the window-frame colour.
        Ring(dc, l.window, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    }
    // 2. Caption, menu bar, scroll bars.
    if (l.caption.right > l.caption.left) Caption(dc, l, w, active);
    if (l.menuBar.bottom > l.menuBar.top) {
        // A provider paints the whole bar itself; without one the bar is only filled with the menu
        // colour.
        if (MenuBarProvider* menus = GetMenuBarProvider())
            menus->PaintBar(hwnd, reinterpret_cast<HMENU>(w->id), dc, l.menuBar);
        else
            Fill(dc, l.menuBar, COLOR_MENU);
    }
    // 3. The edges around the client area (and its scroll bars).
    RECT edge = l.client;
    // The edges wrap the scroll bars too, so the box is first extended over them.
    if (l.vscroll.right > l.vscroll.left) edge.right = l.vscroll.right;
    if (l.hscroll.bottom > l.hscroll.top) edge.bottom = l.hscroll.bottom;
    // With both edges the box grows by 3, and the 2-pixel sunken ring covers the outer two of
    // those pixels.
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        InflateRect(&edge, 2, 2);
        if (w->exStyle & WS_EX_STATICEDGE) InflateRect(&edge, 1, 1);
        Sunken(dc, edge);
        InflateRect(&edge, -2, -2);
    } else if (w->exStyle & WS_EX_STATICEDGE) {
        InflateRect(&edge, 1, 1);
        Ring(dc, edge, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    }
    // Each bar is given the window's screen origin, which is the origin of this DC's coordinates.
    PaintWindowScrollBar(dc, w, SB_VERT, POINT{origin.left, origin.top});
    PaintWindowScrollBar(dc, w, SB_HORZ, POINT{origin.left, origin.top});
    // The square where both bars meet belongs to neither bar in the layout, so it is filled here.
    if (l.vscroll.right > l.vscroll.left && l.hscroll.bottom > l.hscroll.top)
        Fill(dc, RECT{l.vscroll.left, l.hscroll.top, l.vscroll.right, l.hscroll.bottom}, COLOR_3DFACE);
    ReleaseDC(hwnd, dc);
}

// Paints the frame at once, without sending WM_NCPAINT.
void RedrawFrameNow(HWND hwnd) { PaintNonClient(hwnd); }

}  // namespace kxp
