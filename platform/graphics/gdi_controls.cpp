// Classic 3-D drawing: DrawEdge and DrawFrameControl (push buttons, check boxes, radio buttons, scroll
// arrows, size grips, caption buttons and menu glyphs), all in the system colours.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"

#include <algorithm>
#include <cmath>

using namespace kxp;
using namespace kxp::gdi;

namespace {

// Drawing helpers in logical coordinates.
class Painter {
public:
    explicit Painter(Dc& dc) : dc_(dc) {}
    Dc& dc() const { return dc_; }

    void Fill(const RECT& r, COLORREF color) const
    {
        ::kxp::gdi::FillRect(dc_, dc_.ToSurface(r), PatternSource::Solid(dc_.Realize(color)), 0xF0);
    }
    void Fill(const RECT& r, int sysColor) const { Fill(r, COLORREF(GetSysColor(sysColor))); }
    void Pixel(LONG x, LONG y, COLORREF color) const
    {
        const POINT p = dc_.ToSurface(POINT{x, y});
        PlotPixel(dc_, p.x, p.y, dc_.Realize(color), 0xF0);
    }
    void Region(kxp::Region r, COLORREF color) const
    {
        r.Offset(dc_.OffsetX(), dc_.OffsetY());
        FillRegion(dc_, r, PatternSource::Solid(dc_.Realize(color)), 0xF0);
    }
    // Draws a glyph given as rows of characters ('#' painted) with its top-left at (x, y).
    void Glyph(std::initializer_list<const char*> rows, LONG x, LONG y, COLORREF color) const
    {
        LONG row = 0;
        for (const char* r : rows) {
            for (LONG i = 0; r[i]; ++i)
                if (r[i] == '#') Pixel(x + i, y + row, color);
            ++row;
        }
    }

private:
    Dc& dc_;
};

// The colours of one border: top-left and bottom-right.
struct BorderColors {
    COLORREF topLeft;
    COLORREF bottomRight;
};

BorderColors OuterColors(UINT edge, UINT flags)
{
    const bool raised = edge & BDR_RAISEDOUTER;
    if (flags & BF_MONO) return {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
    if (flags & BF_FLAT) return {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
    if (raised)
        return {GetSysColor((flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
    return {GetSysColor((flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

BorderColors InnerColors(UINT edge, UINT flags)
{
    const bool raised = edge & BDR_RAISEDINNER;
    if (flags & BF_MONO) return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    if (flags & BF_FLAT) return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    if (raised)
        return {GetSysColor((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    return {GetSysColor((flags & BF_SOFT) ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

// One-pixel border on the flagged sides: top and left in the first colour, then bottom and right in the
// second, which therefore own the top-right and bottom-left corners. Shrinks `r` on the flagged sides.
void Border(const Painter& p, RECT& r, UINT flags, BorderColors colors)
{
    if (RectEmpty(r)) return;
    if (flags & BF_TOP) p.Fill(RECT{r.left, r.top, r.right, r.top + 1}, colors.topLeft);
    if (flags & BF_LEFT) p.Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, colors.topLeft);
    if (flags & BF_BOTTOM) p.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, colors.bottomRight);
    if (flags & BF_RIGHT) p.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, colors.bottomRight);
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
}

// A diagonal edge across the rectangle, ending in the corner the flags name; the inner border runs one
// pixel inside the outer one.
void DiagonalEdge(const Painter& p, RECT& r, UINT edge, UINT flags)
{
    const LONG size = std::min(r.right - r.left, r.bottom - r.top);
    if (size <= 0) return;
    const bool endTop = flags & BF_TOP;
    const bool endRight = flags & BF_RIGHT;
    // A diagonal rising to the top right (or falling to the bottom right) is lit from the top left.
    const bool shadowSide = endTop == endRight;
    // The inner line runs one pixel further along x, inside the outer one.
    auto line = [&](LONG inset, COLORREF color) {
        for (LONG i = 0; i + inset < size; ++i) {
            const LONG x = endRight ? r.left + i + inset : r.right - 1 - i - inset;
            const LONG y = endTop ? r.bottom - 1 - i : r.top + i;
            p.Pixel(x, y, color);
        }
    };
    if (edge & BDR_OUTER) {
        const BorderColors c = OuterColors(edge, flags);
        line(0, shadowSide ? c.bottomRight : c.topLeft);
    }
    if (edge & BDR_INNER) {
        const BorderColors c = InnerColors(edge, flags);
        line(1, shadowSide ? c.bottomRight : c.topLeft);
    }
    if (flags & BF_MIDDLE) {
        for (LONG i = 0; i < size; ++i) {
            const LONG y = endTop ? r.bottom - 1 - i : r.top + i;
            const LONG from = endRight ? r.left + i + 2 : r.left;
            const LONG to = endRight ? r.right : r.right - i - 2;
            if (from < to) p.Fill(RECT{from, y, to, y + 1}, GetSysColor(COLOR_BTNFACE));
        }
    }
}

bool DrawEdgeImpl(Dc& dc, RECT& r, UINT edge, UINT flags)
{
    const Painter p(dc);
    if (flags & BF_DIAGONAL) {
        DiagonalEdge(p, r, edge, flags);
        return true;
    }
    if (edge & BDR_OUTER) Border(p, r, flags, OuterColors(edge, flags));
    if (edge & BDR_INNER) Border(p, r, flags, InnerColors(edge, flags));
    if ((flags & BF_MIDDLE) && !RectEmpty(r)) p.Fill(r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    return true;
}

// ---- Frame controls -----------------------------------------------------------------------------------------

RECT CenteredSquare(const RECT& r)
{
    const LONG side = std::min(r.right - r.left, r.bottom - r.top);
    const LONG left = r.left + (r.right - r.left - side) / 2;
    const LONG top = r.top + (r.bottom - r.top - side) / 2;
    return RECT{left, top, left + side, top + side};
}

void CheckMark(const Painter& p, const RECT& box, COLORREF color)
{
    // The classic 7 x 7 check mark, centred.
    const LONG x = box.left + (box.right - box.left - 7) / 2;
    const LONG y = box.top + (box.bottom - box.top - 7) / 2;
    p.Glyph({"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}, x, y, color);
}

// A square box with a sunken 3-D frame, a window-coloured interior and the check mark when checked.
void CheckBox(const Painter& p, const RECT& rect, UINT state)
{
    RECT box = CenteredSquare(rect);
    const bool flat = state & (DFCS_FLAT | DFCS_MONO);
    if (flat) {
        Border(p, box, BF_RECT, {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)});
    } else {
        DrawEdgeImpl(p.dc(), box, EDGE_SUNKEN, BF_RECT);
    }
    const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
    p.Fill(box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        const bool indeterminate = (state & 0xFF) == DFCS_BUTTON3STATE;
        CheckMark(p, box, GetSysColor((state & DFCS_INACTIVE) || indeterminate ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
}

// The pixels of the circle inscribed in a square box, sampled at pixel centres.
kxp::Region Disc(const RECT& box)
{
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double radius = (box.right - box.left) / 2.0;
    Region::Builder builder;
    for (LONG y = box.top; y < box.bottom; ++y) {
        const double dy = y + 0.5 - cy;
        if (std::fabs(dy) >= radius) continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const LONG l = LONG(std::ceil(cx - half - 0.5));
        const LONG r = LONG(std::floor(cx + half - 0.5)) + 1;
        if (l < r) {
            const std::pair<LONG, LONG> span[] = {{l, r}};
            builder.AddBand(y, y + 1, span);
        }
    }
    return builder.Finish();
}

// A ring split along the anti-diagonal: the top-left half in one colour, the bottom-right in another.
void Ring(const Painter& p, const RECT& box, BorderColors colors)
{
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    const kxp::Region ring = kxp::Region::Combine(Disc(box), Disc(inner), kxp::Region::Op::Diff);
    const LONG sum = box.left + box.right - 1 + box.top + box.bottom - 1;  // 2 * (cx + cy) in pixel units
    for (const RECT& r : ring.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) p.Pixel(x, y, 2 * (x + y) < sum ? colors.topLeft : colors.bottomRight);
}

void RadioButton(const Painter& p, const RECT& rect, UINT state)
{
    const RECT box = CenteredSquare(rect);
    if (RectEmpty(box)) return;
    if ((state & 0xFF) == DFCS_BUTTONRADIOMASK) {
        // The mask: black where the button is, white around it.
        p.Fill(box, RGB(255, 255, 255));
        p.Region(Disc(box), RGB(0, 0, 0));
        return;
    }
    const bool flat = state & (DFCS_FLAT | DFCS_MONO);
    if (flat) {
        p.Region(kxp::Region::Combine(Disc(box), Disc(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}),
                                      kxp::Region::Op::Diff),
                 GetSysColor(COLOR_BTNSHADOW));
    } else {
        Ring(p, box, {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)});
        Ring(p, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
             {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)});
    }
    const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
    p.Region(Disc(RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}), GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        // The dot: a third of the box, centred.
        const LONG side = std::max<LONG>(2, (box.right - box.left) / 3);
        const LONG left = box.left + (box.right - box.left - side) / 2;
        const LONG top = box.top + (box.bottom - box.top - side) / 2;
        p.Region(Disc(RECT{left, top, left + side, top + side}),
                 GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
}

// A raised button face (sunken or flat when pushed) whose content the caller draws; returns the interior
// and the offset of the content (one pixel down and right when pushed).
RECT ButtonFace(const Painter& p, RECT r, UINT state, POINT& shift)
{
    shift = POINT{0, 0};
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        if (state & DFCS_FLAT) {
            DrawEdgeImpl(p.dc(), r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_FLAT);
        } else {
            // The pressed classic button: a dark frame and a shadow line inside it.
            Border(p, r, BF_RECT, {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW)});
            Border(p, r, BF_RECT, {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)});
            if (!RectEmpty(r)) p.Fill(r, GetSysColor(COLOR_BTNFACE));
        }
        shift = POINT{1, 1};
    } else {
        DrawEdgeImpl(p.dc(), r, EDGE_RAISED, BF_RECT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0));
    }
    return r;
}

// Draws a glyph in the face colour scheme: grey with a white shadow when inactive.
template <class F>
void FaceGlyph(UINT state, POINT shift, F&& draw)
{
    if (state & DFCS_INACTIVE) {
        draw(POINT{shift.x + 1, shift.y + 1}, COLORREF(GetSysColor(COLOR_BTNHIGHLIGHT)));
        draw(shift, COLORREF(GetSysColor(COLOR_BTNSHADOW)));
    } else {
        draw(shift, COLORREF(GetSysColor(COLOR_BTNTEXT)));
    }
}

// A filled triangle pointing in one of four directions, `size` pixels from base to tip, centred.
void Arrow(const Painter& p, const RECT& box, int direction, POINT shift, COLORREF color)
{
    const LONG extent = std::min(box.right - box.left, box.bottom - box.top);
    const LONG size = std::max<LONG>(2, (extent + 4) / 4);  // tip to base; the base is 2 * size - 1 long
    const LONG cx = (box.left + box.right) / 2 + shift.x;
    const LONG cy = (box.top + box.bottom) / 2 + shift.y;
    for (LONG i = 0; i < size; ++i) {
        const LONG half = size - 1 - i;  // row i counts from the base
        switch (direction) {
        case 0: p.Fill(RECT{cx - half, cy - size / 2 + (size - 1 - i), cx + half + 1, cy - size / 2 + (size - i)}, color); break;  // up
        case 1: p.Fill(RECT{cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, color); break;  // down
        case 2: p.Fill(RECT{cx - size / 2 + (size - 1 - i), cy - half, cx - size / 2 + (size - i), cy + half + 1}, color); break;  // left
        default: p.Fill(RECT{cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, color); break;  // right
        }
    }
}

void ScrollControl(const Painter& p, const RECT& rect, UINT state)
{
    const UINT kind = state & 0xFF;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        p.Fill(rect, GetSysColor(COLOR_BTNFACE));
        // Three ridges of a highlight line and two shadow lines, rising to the bottom-right corner.
        const LONG size = std::min(rect.right - rect.left, rect.bottom - rect.top);
        for (LONG d = 1; d < size; ++d) {
            const int phase = int(d % 4);
            if (phase == 0) continue;
            const COLORREF c = GetSysColor(phase == 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
            for (LONG i = 0; i < d; ++i) p.Pixel(rect.right - d + i, rect.bottom - 1 - i, c);
        }
        return;
    }
    POINT shift{};
    const RECT face = ButtonFace(p, rect, state & DFCS_PUSHED ? (state | DFCS_FLAT) : state, shift);
    const int direction = kind == DFCS_SCROLLUP ? 0 : kind == DFCS_SCROLLLEFT ? 2 : kind == DFCS_SCROLLRIGHT ? 3 : 1;
    FaceGlyph(state, shift, [&](POINT s, COLORREF c) { Arrow(p, face, direction, s, c); });
}

void CaptionControl(const Painter& p, const RECT& rect, UINT state)
{
    POINT shift{};
    const RECT face = ButtonFace(p, rect, state, shift);
    const LONG w = face.right - face.left;
    const LONG h = face.bottom - face.top;
    // Glyphs scale with the button: a square of four fifths of the face.
    const LONG g = std::max<LONG>(4, std::min(w, h) * 4 / 5);
    const LONG gx = face.left + (w - g) / 2;
    const LONG gy = face.top + (h - g) / 2;
    FaceGlyph(state, shift, [&](POINT s, COLORREF c) {
        const LONG x = gx + s.x, y = gy + s.y;
        switch (state & 0xFF) {
        case DFCS_CAPTIONCLOSE:
            // A cross two pixels thick.
            for (LONG i = 0; i < g; ++i) {
                p.Fill(RECT{x + i, y + i, x + std::min(i + 2, g), y + i + 1}, c);
                p.Fill(RECT{x + std::max<LONG>(g - 2 - i, 0), y + i, x + g - i, y + i + 1}, c);
            }
            break;
        case DFCS_CAPTIONMIN: p.Fill(RECT{x + 1, y + g - 2, x + g - 2, y + g}, c); break;
        case DFCS_CAPTIONMAX:
            p.Fill(RECT{x, y, x + g, y + 2}, c);
            p.Fill(RECT{x, y, x + 1, y + g}, c);
            p.Fill(RECT{x + g - 1, y, x + g, y + g}, c);
            p.Fill(RECT{x, y + g - 1, x + g, y + g}, c);
            break;
        case DFCS_CAPTIONRESTORE: {
            const LONG small = g * 2 / 3;
            auto frame = [&](LONG fx, LONG fy) {
                p.Fill(RECT{fx, fy, fx + small, fy + 2}, c);
                p.Fill(RECT{fx, fy, fx + 1, fy + small}, c);
                p.Fill(RECT{fx + small - 1, fy, fx + small, fy + small}, c);
                p.Fill(RECT{fx, fy + small - 1, fx + small, fy + small}, c);
            };
            frame(x + g - small, y);
            p.Fill(RECT{x, y + g - small, x + small, y + g}, GetSysColor(COLOR_BTNFACE));
            frame(x, y + g - small);
            break;
        }
        default:  // DFCS_CAPTIONHELP: a question mark
            p.Glyph({".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, x + (g - 5) / 2, y + (g - 7) / 2, c);
            break;
        }
    });
}

void MenuControl(const Painter& p, const RECT& rect, UINT state)
{
    // Menu glyphs are masks: black on white, for the caller to blit in its colours.
    p.Fill(rect, RGB(255, 255, 255));
    const COLORREF black = RGB(0, 0, 0);
    switch (state & 0xFF) {
    case DFCS_MENUCHECK: CheckMark(p, rect, black); break;
    case DFCS_MENUBULLET: {
        const LONG side = std::max<LONG>(2, std::min(rect.right - rect.left, rect.bottom - rect.top) / 3);
        const LONG left = rect.left + (rect.right - rect.left - side) / 2;
        const LONG top = rect.top + (rect.bottom - rect.top - side) / 2;
        p.Region(Disc(RECT{left, top, left + side, top + side}), black);
        break;
    }
    case DFCS_MENUARROWRIGHT: Arrow(p, rect, 2, POINT{0, 0}, black); break;
    default: Arrow(p, rect, 3, POINT{0, 0}, black); break;  // DFCS_MENUARROW
    }
}

}  // namespace

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return FALSE;
    RECT r = *rect;
    DrawEdgeImpl(*dc, r, edge, flags);
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFrameControl(HDC handle, RECT* rect, UINT type, UINT state)
{
    DrawAccess dc(handle);
    if (!dc || !rect) return FALSE;
    const Painter p(*dc);
    switch (type) {
    case DFC_BUTTON: {
        const UINT kind = state & 0xFF;
        if (kind & DFCS_BUTTONPUSH) {
            POINT shift{};
            const RECT face = ButtonFace(p, *rect, state, shift);
            if (state & DFCS_ADJUSTRECT) *rect = face;
        } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
            RadioButton(p, *rect, kind == DFCS_BUTTONRADIOMASK ? state : (state & ~0xFFu) | DFCS_BUTTONRADIO);
        } else {
            CheckBox(p, *rect, state);
        }
        return TRUE;
    }
    case DFC_SCROLL: ScrollControl(p, *rect, state); return TRUE;
    case DFC_CAPTION: CaptionControl(p, *rect, state); return TRUE;
    case DFC_MENU:
    case DFC_POPUPMENU: MenuControl(p, *rect, state); return TRUE;
    default: return FALSE;
    }
}
