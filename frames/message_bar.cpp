/*
 * Builds the message bar's one wide text gadget and lets an optional hint take over painting.
 * While hint_ holds a value, PaintGadgets draws the face colour and the hint instead of the
 * gadgets, and SetHintText repaints the client only when the hint really changes. An optional
 * highlight line, as tall as the system border, is painted at the top. GetInnerRect and
 * GetDesiredSize both add its height, so the gadgets are laid out below it.
 */
#include "frames/message_bar.h"

#include "frames/text_gadget.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"

TMessageBar::TMessageBar(TWindow* parent, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), TGadgetWindow(parent, Horizontal, font, module)
{
    Attr.Id = BarId;
    auto* text = new TTextGadget(TextGadgetId, TGadget::Recessed, TTextGadget::Left, 10);
    // WideAsPossible lets the layout stretch this gadget across whatever width the bar has left.
    text->WideAsPossible = true;
    InsertGadget(*text);
}

void TMessageBar::SetMessageText(int gadgetId, const char* text)
{
    if (auto* gadget = dynamic_cast<TTextGadget*>(GadgetWithId(gadgetId))) gadget->SetText(text);
}

void TMessageBar::SetHintText(const char* text)
{
    std::optional<std::string> next;
    if (text) next = text;
    // The optionals tell null from empty text, so an empty hint still hides the gadgets.
    if (next == hint_) return;
    hint_ = std::move(next);
    if (Handle) ::InvalidateRect(Handle, nullptr, TRUE);
}

void TMessageBar::PaintGadgets(TDC& dc, bool erase, TRect& rect)
{
    RECT client{};
    ::GetClientRect(Handle, &client);
    const int line = LineHeight();
    if (line) {
        const TBrush highlight(TColor::Sys3dHilight);
        dc.FillRect(TRect(0, 0, client.right, line), highlight);
    }
    if (!hint_) {
        // With no hint the gadgets paint normally, below the line drawn above.
        TGadgetWindow::PaintGadgets(dc, erase, rect);
        return;
    }
    // The hint covers the gadgets: face colour below the line, the text at x = 5, vertically centred.
    const TRect area(0, line, client.right, client.bottom);
    const TBrush face(TColor::Sys3dFace);
    dc.FillRect(area, face);
    const TSize extent = dc.GetTextExtent(hint_->c_str(), int(hint_->size()));
    const int mode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::SysBtnText);
    dc.ExtTextOut(TPoint(HintX, area.top + (area.Height() - extent.cy) / 2), ETO_CLIPPED, &area, hint_->c_str(),
                  int(hint_->size()));
    dc.SetBkMode(mode);
}

void TMessageBar::GetInnerRect(TRect& rect)
{
    TGadgetWindow::GetInnerRect(rect);
    rect.top += LineHeight();
}

void TMessageBar::GetDesiredSize(TSize& size)
{
    TGadgetWindow::GetDesiredSize(size);
    // The line is added only when the height follows the content.
    if (ShrinkWrapHeight) size.cy += LineHeight();
}
