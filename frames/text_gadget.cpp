/*
 * Text gadgets measure and paint a string in a font chosen per gadget. TTextGadget sizes itself
 * from the text or from a character count. It paints the text aligned and vertically centred, over
 * the window's background bitmap or a solid back colour. TModeGadget enables itself on idle from a
 * key's state. TextGadget uses the window's font, lays out again only on large length changes,
 * paints its left margin and posts its commands to the main window on mouse-up.
 */
#include "frames/text_gadget.h"

#include "core/application.h"
#include "core/frame_window.h"
#include "frames/gadget_font.h"
#include "frames/gadget_window.h"
#include "graphics/background_bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"

#include <cstdlib>

// TTextGadget

TTextGadget::TTextGadget(int id, int borderStyle, int align, int numChars, const char* text, TFont* font)
    : TGadget(id, borderStyle), text_(text ? text : ""), align_(align), numChars_(numChars), font_(font)
{
    const int frame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    // The fixed-frame width is taken as layout units, not pixels, so the side margins scale with
    // the window's font height.
    Margins = TGadgetMargins(TGadgetMargins::LayoutUnits, frame, frame, 0, 0);
}

TTextGadget::~TTextGadget() = default;

// A gadget without its own font uses the shared gadget font, bold or not.
const TFont& TTextGadget::TextFont() const { return font_ ? *font_ : GadgetFont(bold_); }

TSize TTextGadget::TextExtent() const
{
    // A screen DC lets the gadget be measured without a window of its own; the font is put back
    // before the DC goes.
    TScreenDC dc;
    dc.SelectObject(TextFont());
    const TSize extent = dc.GetTextExtent(text_.c_str(), int(text_.size()));
    dc.RestoreFont();
    return extent;
}

TEXTMETRICA TTextGadget::FontMetrics() const
{
    TScreenDC dc;
    dc.SelectObject(TextFont());
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    dc.RestoreFont();
    return metrics;
}

void TTextGadget::SetText(const char* text)
{
    const std::string next = text ? text : "";
    if (next == text_) return;
    text_ = next;
    if (Window) Window->GadgetChangedSize(*this);
    Invalidate(true);
}

void TTextGadget::GetDesiredSize(TSize& size, bool horizontal)
{
    TGadget::GetDesiredSize(size, horizontal);
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // With shrink-wrap and a text, the width follows the text; otherwise it is numChars_
    // characters. E.g. 10 characters of width 7 with outer sizes 4 and 4 gives 78.
    if (ShrinkWrapWidth && !text_.empty())
        size.cx = left + right + TextExtent().cx;
    else
        size.cx = left + right + numChars_ * CharWidth();
    // Two pixels are added to the font's height.
    if (ShrinkWrapHeight) size.cy += FontMetrics().tmHeight + 2;
}

void TTextGadget::PaintText(TDC& dc, const TRect& inner)
{
    dc.SelectObject(TextFont());
    const TSize extent = dc.GetTextExtent(text_.c_str(), int(text_.size()));
    int x = inner.left;
    // Alignment applies only when the text fits; a text as wide as the inner rectangle or wider
    // starts at the left and is clipped. E.g. inner width 100, text 60, centred: x = left + 20.
    if (extent.cx < inner.Width()) {
        if (align_ == Center)
            x = inner.left + (inner.Width() - extent.cx) / 2;
        else if (align_ != Left)
            x = inner.right - extent.cx;
    }
    const int y = inner.top + (inner.Height() - extent.cy) / 2;
    dc.SetTextColor(GetEnabled() ? textColor_ : TColor::SysGrayText);
    // A background bitmap of the window shows behind the text; otherwise the face colour does.
    const int slot = Window ? Window->GetBackgroundIndex() : -1;
    // When the bitmap cannot be painted, the opaque path below fills the background.
    if (slot >= 0 && PaintBitmapBackground(dc, slot, inner)) {
        const int mode = dc.SetBkMode(TRANSPARENT);
        dc.ExtTextOut(TPoint(x, y), ETO_CLIPPED, &inner, text_.c_str(), int(text_.size()));
        dc.SetBkMode(mode);
    } else {
        dc.SetBkColor(backColor_);
        // ETO_OPAQUE fills the whole inner rectangle with the back colour, which wipes out the
        // previous text.
        dc.ExtTextOut(TPoint(x, y), ETO_OPAQUE | ETO_CLIPPED, &inner, text_.c_str(), int(text_.size()));
    }
    dc.RestoreFont();
}

void TTextGadget::Paint(TDC& dc)
{
    PaintBorder(dc);
    TRect inner;
    GetInnerRect(inner);
    PaintText(dc, inner);
}

// TModeGadget

TModeGadget::TModeGadget(int virtualKey, const char* text, int id, int borderStyle, int align, TFont* font)
    : TTextGadget(id, borderStyle, align, 10, text, font), virtualKey_(virtualKey)
{
    SetShrinkWrap(true, true);
}

void TModeGadget::OnIdle()
{
    const SHORT state = ::GetKeyState(virtualKey_);
    const bool lockKey = virtualKey_ == VK_CAPITAL || virtualKey_ == VK_INSERT || virtualKey_ == VK_NUMLOCK ||
                         virtualKey_ == VK_SCROLL;
    // Lock keys follow the toggle bit (low bit); other keys follow whether they are down (high
    // bit).
    SetEnabled(lockKey ? (state & 1) != 0 : (state & 0x8000) != 0);
    TTextGadget::OnIdle();
}

// TextGadget

TextGadget::TextGadget(int id, int borderStyle, int align, int numChars, const char* text)
    : TTextGadget(id, borderStyle, align, numChars, text)
{
}

void TextGadget::SetColors(const TColor& text, const TColor& background)
{
    textColor_ = text;
    backColor_ = background;
    Invalidate(true);
}

// With a window the window's font is used rather than the gadget font.
const TFont& TextGadget::TextFont() const { return Window ? Window->GetFont() : GadgetFont(false); }

void TextGadget::SetText(const char* text)
{
    const std::string next = text ? text : "";
    if (next == text_) return;
    // Small changes only repaint: going from 10 to 13 characters keeps the size, while 10 to 14
    // lays the window out again.
    const bool relayout = std::abs(int(next.size()) - int(text_.size())) > 3;
    text_ = next;
    if (relayout && Window) Window->GadgetChangedSize(*this);
    Invalidate(true);
}

void TextGadget::Paint(TDC& dc)
{
    PaintBorder(dc);
    TRect inner;
    GetInnerRect(inner);
    // The left margin is painted too, so a shorter text leaves nothing of the longer one behind.
    int left, right, top, bottom;
    GetOuterSizes(left, right, top, bottom);
    // The strip runs from the end of the left border to the inner rectangle's left edge.
    const int border = Borders.Left * ::GetSystemMetrics(SM_CXBORDER);
    TRect margin(border, inner.top, inner.left, inner.bottom);
    if (!margin.IsEmpty()) {
        TBrush face(backColor_);
        dc.FillRect(margin, face);
    }
    PaintText(dc, inner);
}

bool TextGadget::PostCommand(int command) const
{
    // A zero command or no window means the click goes on to the base handler.
    if (!command || !Window) return false;
    TApplication* application = Window->GetApplication();
    TFrameWindow* main = application ? application->GetMainWindow() : nullptr;
    if (!main || !main->Handle) return false;
    ::PostMessageA(main->Handle, WM_COMMAND, WPARAM(command), 0);
    return true;
}

void TextGadget::LButtonUp(UINT modKeys, const TPoint& point)
{
    // The base handler runs only when no command was posted.
    if (!PostCommand(leftCommand_)) TTextGadget::LButtonUp(modKeys, point);
}

void TextGadget::RButtonUp(UINT modKeys, const TPoint& point)
{
    if (!PostCommand(rightCommand_)) TTextGadget::RButtonUp(modKeys, point);
}
