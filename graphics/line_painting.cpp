// TLinePainting: layout, drawing through the pooled bitmap, the bar, the caret and the hit test.

#include "graphics/line_painting.h"

#include "graphics/background_bitmap.h"
#include "graphics/dc.h"
#include "graphics/output_bitmap.h"

#include <algorithm>
#include <cmath>

// The device context's text state

void TLinePainting::TDcState::Font(TDC& dc, HFONT font)
{
    // The GDI call is skipped when the value is already set. This holds only while the cache
    // matches the DC, which is why DrawLine resets it for each new memory DC.
    if (font == font_) return;
    ::SelectObject(dc.GetHandle(), font);
    font_ = font;
}

void TLinePainting::TDcState::BkMode(TDC& dc, int mode)
{
    if (mode == bkMode_) return;
    ::SetBkMode(dc.GetHandle(), mode);
    bkMode_ = mode;
}

void TLinePainting::TDcState::BkColor(TDC& dc, COLORREF colour)
{
    if (colour == bkColour_) return;
    ::SetBkColor(dc.GetHandle(), colour);
    bkColour_ = colour;
}

void TLinePainting::TDcState::TextColor(TDC& dc, COLORREF colour)
{
    if (colour == textColour_) return;
    ::SetTextColor(dc.GetHandle(), colour);
    textColour_ = colour;
}

// The elements

TLineElement* TLinePainting::Add(TLineElement* element)
{
    // Ties the element to this painting, so SetText can invalidate the painting and
    // SetCaretPosition accepts the element.
    element->painting = this;
    elements_.Append(element);
    dirty_ = true;
    return element;
}

TLineElement* TLinePainting::Prepend(TLineElement* element)
{
    element->painting = this;
    elements_.Prepend(element);
    dirty_ = true;
    return element;
}

TSpaceElement* TLinePainting::AddSpace(int width)
{
    auto* space = TSpaceElement::Create(width);
    Add(space);
    return space;
}

void TLinePainting::Clear()
{
    elements_.Flush();
    // The caret pointer pointed into the deleted elements, so it is cleared with them.
    caretElement_ = nullptr;
    caretIndex_ = caretX_ = 0;
    dirty_ = true;
}

void TLinePainting::ForEachElement(bool (*callback)(TLineElement&, void*), void* data)
{
    // Next is read after the callback returns, so a callback must not delete its element.
    for (TLineElement* e = elements_.GetFirst(); e; e = TDoubleList<TLineElement>::Next(e))
        if (!callback(*e, data)) return;
}

void TLinePainting::SetCaretPosition(TLineElement* element, int index)
{
    // Only a text element of this line holds a caret; its index stays within the text.
    if (element && (element->painting != this || !element->IsText())) element = nullptr;
    caretElement_ = element;
    // Clamped to 0..Length: index 9 in a 5-character run becomes 5, after the last character.
    caretIndex_ = element ? std::clamp(index, 0, static_cast<TTextElement*>(element)->Length()) : 0;
    dirty_ = true;
}

// Layout

void TLinePainting::UpdateSizeData(TDC& dc, int height, int xOrigin)
{
    // 1. Sizes, and the largest ascent and descent of the text runs.
    int maxAscent = 0, maxDescent = 0, total = 0;
    for (TLineElement* e = elements_.GetFirst(); e; e = TDoubleList<TLineElement>::Next(e)) {
        const TSize size = e->ComputeSize(dc);
        e->rect = TRect(0, 0, size.cx, size.cy);
        total += size.cx;
        // Only text runs set the line's ascent and descent; other elements add width only. A line
        // without text has height 0, and a centred element then gets y = top + (0 - h) / 2.
        if (e->IsText()) {
            maxDescent = std::max(maxDescent, e->descent);
            maxAscent = std::max(maxAscent, int(size.cy) - e->descent);
        }
    }
    totalWidth_ = total;
    lineHeight_ = maxAscent + maxDescent;
    // 2., 3. The line centred in the height; each element on the baseline, centred, or at the top.
    const int top = (height - lineHeight_) / 2;
    int x = xOrigin;
    for (TLineElement* e = elements_.GetFirst(); e; e = TDoubleList<TLineElement>::Next(e)) {
        const int h = e->rect.Height();
        int y = top;
        if (h != lineHeight_) {
            // A run with descent 3 and height 16, in a line with lineHeight 20 and maxDescent 5,
            // gets y = top + 3 + 20 - 16 - 5 = top + 2. Its baseline at top + 15 then matches the
            // line's baseline.
            if (e->flags & TLineElement::OnBaseline) y += e->descent + lineHeight_ - h - maxDescent;
            else if (e->flags & TLineElement::CentredVertically) y += (lineHeight_ - h) / 2;
        }
        // Rectangles follow each other from xOrigin in list order, each as wide as its measured
        // width.
        e->rect = TRect(x, y, x + e->rect.Width(), y + h);
        x += e->rect.Width();
    }
    // 4.
    caretX_ = caretElement_ ? caretElement_->ComputeCaretPosition(dc, caretIndex_) : 0;
    // The height and origin are remembered so that DrawLine and FindAt lay out again only when
    // they differ.
    laidOutHeight_ = height;
    laidOutOrigin_ = xOrigin;
    dirty_ = false;
}

TSize TLinePainting::ComputeSize(int xOrigin)
{
    TDC screen(::GetDC(nullptr));
    const HGDIOBJ font = ::GetCurrentObject(screen, OBJ_FONT);
    // Height 0 measures sizes only. The next DrawLine or FindAt with a real height lays out again,
    // since laidOutHeight_ differs.
    UpdateSizeData(screen, 0, xOrigin);
    ::SelectObject(screen, font);
    ::ReleaseDC(nullptr, screen.GetHandle());
    return TSize(totalWidth_, lineHeight_);
}

// Drawing

void TLinePainting::PaintBackground(TDC& dc, const TRect& rect, const TColor& background, int slot)
{
    if (rect.IsEmpty()) return;
    // A negative slot means no bitmap background; a slot that does not paint falls back to a solid
    // brush.
    if (slot >= 0 && PaintBitmapBackground(dc, slot, rect)) return;
    const HBRUSH brush = ::CreateSolidBrush(background.GetValue());
    ::FillRect(dc.GetHandle(), &rect, brush);
    ::DeleteObject(brush);
}

TSize TLinePainting::DrawLine(TDC& dc, const TRect& rect, int xOrigin, const TColor& background, int backgroundSlot,
                              double barFraction)
{
    if (rect.IsEmpty()) return TSize(0, 0);
    // 1. The pooled bitmap; without one nothing is drawn.
    std::unique_ptr<TOutputBitmap> bitmap;
    // Failing to get an off-screen bitmap is caught here, and the call then draws nothing.
    try {
        bitmap = std::make_unique<TOutputBitmap>(dc, rect.Size(), "LinePaint");
    } catch (...) {
        return TSize(0, 0);
    }
    TMemoryDC memory(dc);
    memory.SelectObject(bitmap->GetBitmap());
    // 2. The memory DC starts from the defaults: the remembered state starts afresh with it.
    dcState_.Reset();
    ::SetTextAlign(memory.GetHandle(), TA_BASELINE | TA_LEFT);
    // 3.
    if (dirty_ || laidOutHeight_ != rect.Height() || laidOutOrigin_ != xOrigin)
        UpdateSizeData(memory, rect.Height(), xOrigin);
    // 4. The background, with the bar's part first.
    const TRect area(0, 0, rect.Width(), rect.Height());
    TRect rest = area;
    if (withBar_) {
        // NaN counts as 0 and the fraction is clamped: width 101 at 0.5 gives ceil(50.5) = 51 bar
        // pixels.
        const double fraction = std::clamp(std::isnan(barFraction) ? 0.0 : barFraction, 0.0, 1.0);
        const int barRight = int(std::ceil(area.Width() * fraction));
        // Displays of 8 bits per pixel or fewer get the palette colour.
        const bool palette = ::GetDeviceCaps(dc.GetHandle(), BITSPIXEL) <= 8;
        const HBRUSH brush = ::CreateSolidBrush(palette ? PaletteBarColour : BarColour);
        const RECT bar{0, 0, barRight, area.bottom};
        ::FillRect(memory.GetHandle(), &bar, brush);
        ::DeleteObject(brush);
        // The background is painted only right of the bar; at fraction 1 the rest is empty and
        // PaintBackground returns at once.
        rest.left = barRight;
    }
    PaintBackground(memory, rest, background, backgroundSlot);
    // 5.
    for (TLineElement* e = elements_.GetFirst(); e; e = TDoubleList<TLineElement>::Next(e))
        if (e->rect.Touches(area)) e->Draw(memory);
    // 6.
    ::BitBlt(dc.GetHandle(), rect.left, rect.top, rect.Width(), rect.Height(), memory.GetHandle(), 0, 0, SRCCOPY);
    // Returns the content's size, which can exceed rect; elements outside the bitmap's area were
    // not drawn.
    return TSize(totalWidth_, lineHeight_);
}

// The hit test

TLineElement* TLinePainting::FindAt(TDC& dc, const TPoint& point, const TRect& rect, int xOrigin, int* charIndex,
                                    bool upperHalf)
{
    // -1 is set first, so every early return leaves it as the miss value.
    if (charIndex) *charIndex = -1;
    if (!rect.Contains(point)) return nullptr;
    if (dirty_ || laidOutHeight_ != rect.Height() || laidOutOrigin_ != xOrigin) {
        const HGDIOBJ font = ::GetCurrentObject(dc.GetHandle(), OBJ_FONT);
        // The layout runs on the caller's DC, and the DC's current font is selected back
        // afterwards.
        UpdateSizeData(dc, rect.Height(), xOrigin);
        ::SelectObject(dc.GetHandle(), font);
    }
    // The layout is relative to the rectangle's top-left corner.
    const TPoint local(point.x - rect.left, point.y - rect.top);
    for (TLineElement* e = elements_.GetFirst(); e; e = TDoubleList<TLineElement>::Next(e)) {
        // Only x is tested, and rects are half-open, so x == right belongs to the next element.
        if (local.x < e->rect.left || local.x >= e->rect.right) continue;
        if (charIndex) *charIndex = e->FindAtomA(dc, local, upperHalf);
        return e;
    }
    // A point past the last element, or left of xOrigin, hits nothing.
    return nullptr;
}
