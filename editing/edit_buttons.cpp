/*
 * Implements the button strip in the edit control's non-client border. Widths come from each
 * record's bitmap or from fixed minimums. Layout carves the outer buttons and the spin column out
 * of the window rectangle, stores each button's rect and returns what is left. HitTest and
 * PaintButton then read those stored rects, so Layout must run before either gives current
 * results. pressed_ decides which face is drawn pushed.
 */
#include "editing/edit_buttons.h"

#include "graphics/dc.h"

#include <utility>

#include <algorithm>

void TEditButtons::SetBitmap(EButton button, std::unique_ptr<TBitmap> bitmap)
{
    TRecord& r = records_[button];
    // The width is read before the move empties `bitmap`. A null bitmap resets the width to 0, so
    // WidthOf falls back to the plain widths.
    r.bitmapWidth = bitmap ? bitmap->Width() : 0;
    r.bitmap = std::move(bitmap);
}

int TEditButtons::WidthOf(EButton button) const
{
    const TRecord& r = records_[button];
    if (r.bitmapWidth > 0)
        return std::max(r.bitmapWidth + 8, MinWidth);
    // Without a bitmap, History takes the system scroll-arrow width, matching the combo-box arrow
    // glyph it is drawn with.
    return button == History ? ::GetSystemMetrics(SM_CXHSCROLL) : MinWidth;
}

TRect TEditButtons::Layout(const TRect& window, int border, bool nonDialogMode)
{
    TRect inside(window.left + border, window.top + border, window.right - border, window.bottom - border);
    // Order matters: UnitMenu is placed first and so sits outermost at the right. Each placed
    // button moves inside.right left by its width.
    for (EButton b : {UnitMenu, History, Browse}) {
        TRecord& r = records_[b];
        // Hidden buttons get an empty rect, which PaintButton skips.
        r.rect = TRect();
        if (!r.visible)
            continue;
        const int w = WidthOf(b);
        r.rect = TRect(inside.right - w, inside.top, inside.right, inside.bottom);
        inside.right -= w;
    }
    TRecord& up = records_[SpinUp];
    TRecord& down = records_[SpinDown];
    up.rect = down.rect = TRect();
    if (up.visible || down.visible) {
        TRect column = nonDialogMode ? TRect(inside.left, inside.top, inside.left + SpinWidth, inside.bottom)
                                     : TRect(inside.right - SpinWidth, inside.top, inside.right, inside.bottom);
        // Example: a column from top 2 to bottom 20 splits at 11, so up covers 2..11 and down
        // covers 11..20.
        const int middle = column.top + column.Height() / 2;
        if (up.visible)
            up.rect = TRect(column.left, column.top, column.right, middle);
        if (down.visible)
            down.rect = TRect(column.left, middle, column.right, column.bottom);
        if (nonDialogMode)
            inside.left += SpinWidth;
        else
            inside.right -= SpinWidth;
    }
    // When the buttons are wider or taller than the window, the rectangle left for the text is
    // clamped to zero size rather than inverted.
    if (inside.right < inside.left)
        inside.right = inside.left;
    if (inside.bottom < inside.top)
        inside.bottom = inside.top;
    return inside;
}

TEditButtons::EButton TEditButtons::HitTest(const TPoint& point) const
{
    // Buttons are tested in enum order, which decides the winner where rects meet.
    for (int b = 0; b < Count; ++b)
        if (records_[b].visible && records_[b].rect.Contains(point))
            return EButton(b);
    return None;
}

void TEditButtons::PaintButton(TDC& dc, EButton button, bool enabled) const
{
    // Both tables are indexed by EButton, so their order must follow the enum: Browse is a push
    // button and the others use scroll-bar glyphs.
    static constexpr UINT Types[Count] = {DFC_BUTTON, DFC_SCROLL, DFC_SCROLL, DFC_SCROLL, DFC_SCROLL};
    static constexpr UINT Glyphs[Count] = {DFCS_BUTTONPUSH, DFCS_SCROLLCOMBOBOX, DFCS_SCROLLRIGHT, DFCS_SCROLLUP,
                                           DFCS_SCROLLDOWN};
    TRect rect = records_[button].rect;
    if (rect.IsEmpty())
        return;
    UINT state = Glyphs[button];
    if (pressed_ == button)
        state |= DFCS_PUSHED;
    if (!enabled)
        state |= DFCS_INACTIVE;
    dc.DrawFrameControl(rect, Types[button], state);
    const TBitmap* bitmap = records_[button].bitmap.get();
    if (!bitmap)
        return;
    // Centred on the face, one pixel lower right while pushed; its white parts let the face show through.
    const TSize size = bitmap->Size();
    const int shift = pressed_ == button ? 1 : 0;
    // Example: a 12-pixel bitmap on an 18-pixel face starts 3 pixels in, or 4 while pushed.
    const int x = rect.left + (rect.Width() - size.cx) / 2 + shift;
    const int y = rect.top + (rect.Height() - size.cy) / 2 + shift;
    TMemoryDC source(dc);
    const TObjectSelection selected(source, *bitmap);
    dc.BitBlt(TRect(x, y, x + size.cx, y + size.cy), source.GetHandle(), TPoint(0, 0), SRCAND);
}
