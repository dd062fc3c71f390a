// The elements of a line painting.

#include "graphics/line_elements.h"

#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/icon.h"
#include "graphics/line_painting.h"

#include <algorithm>

namespace {

// One code-page byte per 16-bit unit, '?' for what the code page cannot show.
std::string ToCodePage(const TString<unsigned short>& text)
{
    // Every unit starts as '?' so the string keeps one byte per unit.
    std::string out(std::size_t(text.Length()), '?');
    for (int i = 0; i < text.Length(); ++i) {
        const WCHAR unit = text.c_str()[i];
        char c = '?';
        BOOL lost = FALSE;
        // Each unit is converted on its own, which keeps character indexes the same in text_ and
        // shown_. A unit that needs the default character is left as '?'.
        if (::WideCharToMultiByte(CP_ACP, 0, &unit, 1, &c, 1, "?", &lost) == 1 && !lost) out[std::size_t(i)] = c;
    }
    return out;
}

}  // namespace

// The base

int TLineElement::FindAtomA(TDC&, const TPoint&, bool) { return -1; }
// Elements without characters put the caret at their left edge, whatever the index.
int TLineElement::ComputeCaretPosition(TDC&, int) { return rect.left; }

int TLineElement::AdjustLeftPosition(int left) const
{
    if (minWidth == -1) return left;
    // With minWidth 80 and contentWidth 50, right alignment starts the content 30 past left and
    // centring starts it 15 past.
    if (flags & RightInMinWidth) return left + minWidth - contentWidth;
    if (flags & CentredInMinWidth) return left + (minWidth - contentWidth) / 2;
    return left;
}

// Text

TTextElement::TTextElement(const TString<unsigned short>& text, HFONT font, const TColor& background,
                           const TColor& textColour)
    : text_(text), shown_(ToCodePage(text)), font_(font), background_(background), textColour_(textColour)
{
}

TTextElement* TTextElement::Create(const TString<unsigned short>& text, const TFont& font, const TColor& background,
                                   const TColor& textColour, int minWidth, unsigned flags)
{
    // The element stores only the font's handle, taken from the TFont here.
    auto* element = new TTextElement(text, font.GetHandle(), background, textColour);
    element->minWidth = minWidth;
    element->flags = flags;
    return element;
}

void TTextElement::SetText(const TString<unsigned short>& text)
{
    text_ = text;
    shown_ = ToCodePage(text);
    // New text changes the measurements, so the owning painting is marked for a new layout; before
    // the element is added there is no painting to mark.
    if (painting) painting->Invalidate();
}

void TTextElement::SetColors(const TColor& background, const TColor& textColour)
{
    background_ = background;
    // Colours affect only drawing, so the layout is not invalidated; the new colours appear on the
    // next draw.
    textColour_ = textColour;
}

TSize TTextElement::ComputeSize(TDC& dc)
{
    const HDC hdc = dc.GetHandle();
    const HGDIOBJ old = ::SelectObject(hdc, font_);
    // The right edge of every character in one call: the hit test and the caret read them afterwards.
    rights_.assign(shown_.size(), 0);
    SIZE extent{};
    int fit = 0;
    ::GetTextExtentExPointA(hdc, shown_.c_str(), int(shown_.size()), 0, &fit, rights_.data(), &extent);
    if (shown_.empty()) ::GetTextExtentPoint32A(hdc, "", 0, &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hdc, &metrics);
    ::SelectObject(hdc, old);
    // UpdateSizeData uses this descent to put every text run on the common baseline.
    descent = metrics.tmDescent;
    contentWidth = extent.cx;
    // The width is at least minWidth, while contentWidth keeps the measured width for alignment.
    // An empty run takes the font's full height, so it still holds a line.
    return TSize(std::max(int(extent.cx), minWidth), shown_.empty() ? metrics.tmHeight : extent.cy);
}

void TTextElement::Draw(TDC& dc)
{
    // A transparent background selects TRANSPARENT mode and skips the fill. Otherwise ETO_OPAQUE
    // fills the whole rect with the background colour behind the text.
    const bool transparent = background_.GetRawValue() == TColor::TransparentValue;
    // Settings go through the painting's shared TDcState, so consecutive runs with the same font
    // or colours skip the GDI calls.
    TLinePainting::TDcState& state = painting->DcState();
    state.Font(dc, font_);
    state.BkMode(dc, transparent ? TRANSPARENT : OPAQUE);
    if (!transparent) state.BkColor(dc, background_.GetValue());
    state.TextColor(dc, textColour_.GetValue());
    // DrawLine sets TA_BASELINE, so the text's y is the rectangle's bottom minus the descent;
    // ETO_CLIPPED keeps the glyphs inside rect.
    const int x = AdjustLeftPosition(rect.left);
    ::ExtTextOutA(dc.GetHandle(), x, rect.bottom - descent, transparent ? ETO_CLIPPED : ETO_OPAQUE | ETO_CLIPPED,
                  &rect, shown_.c_str(), UINT(shown_.size()), nullptr);
    // The caret is one inverted pixel column at the painting's caret x. It is drawn after the text
    // so it inverts the text's pixels.
    if (painting->GetElementWithCaret() == this && painting->CaretVisibility()) {
        const int caretX = painting->GetCaretX();
        const RECT column{caretX, rect.top, caretX + 1, rect.bottom};
        ::InvertRect(dc.GetHandle(), &column);
    }
}

int TTextElement::FindAtomA(TDC&, const TPoint& point, bool upperHalf)
{
    // The characters' right edges from the layout: the first that reaches past the point holds it.
    const int start = AdjustLeftPosition(rect.left);
    const int offset = point.x - start;
    // A point left of the content maps to the first character, or to -1 for an empty run.
    if (offset < 0) return rights_.empty() ? -1 : 0;
    // upper_bound finds the first right edge greater than the offset. With rights_ {7, 14, 20},
    // offset 10 gives index 1, and with upperHalf the midpoint 7 + 7/2 = 10 makes it 2. An offset
    // of 20 or more gives -1.
    const auto it = std::upper_bound(rights_.begin(), rights_.end(), offset);
    if (it == rights_.end()) return -1;
    const int index = int(it - rights_.begin());
    if (!upperHalf) return index;
    const int left = index ? rights_[std::size_t(index - 1)] : 0;
    return offset >= left + (*it - left) / 2 ? index + 1 : index;
}

int TTextElement::ComputeCaretPosition(TDC&, int index)
{
    // The index is clamped to 0..length, and the caret sits at the right edge of the character
    // before it: with rights_ {7, 14, 20}, index 2 gives content start + 14.
    const int clamped = std::clamp(index, 0, int(rights_.size()));
    return AdjustLeftPosition(rect.left) + (clamped ? rights_[std::size_t(clamped - 1)] : 0);
}

// Bitmaps and icons

TBitmapElement::TBitmapElement(HBITMAP bitmap, int leftMargin, int rightMargin)
    : bitmap_(bitmap), leftMargin_(leftMargin), rightMargin_(rightMargin)
{
    BITMAP info{};
    // The height is taken as an absolute value because a DIB's bmHeight can be negative; if
    // GetObjectA fails, size_ keeps its default.
    if (::GetObjectA(bitmap, sizeof info, &info)) size_ = TSize(info.bmWidth, std::abs(int(info.bmHeight)));
}

TBitmapElement* TBitmapElement::Create(const TBitmap& bitmap, int leftMargin, int rightMargin, unsigned flags)
{
    auto* element = new TBitmapElement(bitmap.GetHandle(), leftMargin, rightMargin);
    element->flags = flags;
    return element;
}

TSize TBitmapElement::ComputeSize(TDC&)
{
    // The margins count in the width: a 16-pixel bitmap with margins 2 and 4 takes 22 pixels.
    contentWidth = leftMargin_ + size_.cx + rightMargin_;
    return TSize(contentWidth, size_.cy);
}

void TBitmapElement::Draw(TDC& dc)
{
    // A temporary memory DC holds the bitmap for this draw; the old object is selected back before
    // the DC is deleted.
    const HDC source = ::CreateCompatibleDC(dc.GetHandle());
    const HGDIOBJ old = ::SelectObject(source, bitmap_);
    ::BitBlt(dc.GetHandle(), AdjustLeftPosition(rect.left) + leftMargin_, rect.top, size_.cx, size_.cy, source, 0, 0,
             SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

TIconElement::TIconElement(HICON icon, TSize size, int leftMargin, int rightMargin)
    : icon_(icon), size_(size), leftMargin_(leftMargin), rightMargin_(rightMargin)
{
}

TIconElement* TIconElement::Create(const TIcon& icon, int leftMargin, int rightMargin, unsigned flags)
{
    // The icon's size is read once, when the element is created.
    auto* element = new TIconElement(icon.GetHandle(), icon.Size(), leftMargin, rightMargin);
    element->flags = flags;
    return element;
}

TSize TIconElement::ComputeSize(TDC&)
{
    contentWidth = leftMargin_ + size_.cx + rightMargin_;
    return TSize(contentWidth, size_.cy);
}

void TIconElement::Draw(TDC& dc)
{
    ::DrawIconEx(dc.GetHandle(), AdjustLeftPosition(rect.left) + leftMargin_, rect.top, icon_, size_.cx, size_.cy, 0,
                 nullptr, DI_NORMAL);
}

// Spaces

TSpaceElement* TSpaceElement::Create(int width) { return new TSpaceElement(width); }
