/*
 * Builds the studio's horizontal gadget bar and answers lookups on it. The constructor draws each
 * transport or zoom shape into a 16 x 16 bitmap with Glyph. It wraps the bitmap in a button gadget
 * whose command function is BarCommands and whose table is the transport table. It then adds a
 * separator and a drop-down built from the recent-takes table. Button and RecentTakes find gadgets
 * again by command id. HintOf reads the transport table's text for the status bar.
 */
#include "studio_tool_bar.h"

#include "studio_ids.h"

#include "frames/button_gadget.h"
#include "frames/decoration_gadgets.h"
#include "frames/menu_button_gadget.h"
#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"

namespace {

// Ends with a zero-id entry, on which HintOf's scan stops. The tab in the Play text is turned into
// a space by HintOf.
const TSpeedMenuGerm transportGerms[] = {
    {CM_GADGET_PLAY, nullptr, "Play\tfrom the cursor"},
    {CM_GADGET_STOP, nullptr, "Stop"},
    {CM_GADGET_RECORD, nullptr, "Record"},
    {CM_ZOOMIN, nullptr, "Zoom In"},
    {CM_ZOOMOUT, nullptr, "Zoom Out"},
    {0},
};

// The ids run on from CM_RECENT_TAKE_FIRST, so an entry's position is its offset: the third entry
// is CM_RECENT_TAKE_FIRST + 2.
const TSpeedMenuGerm recentGerms[] = {
    {CM_RECENT_TAKE_FIRST, nullptr, "Drum loop.wav"},
    {CM_RECENT_TAKE_FIRST + 1, nullptr, "Voice memo.wav"},
    {CM_RECENT_TAKE_FIRST + 2, nullptr, "String pad.wav"},
    {0},
};

// The bar's buttons leave execution to the window (their commands go to the frame); the function is
// there for the tips and for the recent takes' drop-down.
bool BarCommands(long, int, EMenuOpcode, void*, TSpeedMenuEnabler*, TSpeedMenu*) { return false; }

// Chooses which figure Glyph draws; a separator row carries Stop only to fill the field.
enum class TShape { Play, Stop, Record, Plus, Minus };

// A 16 x 16 glyph on the face colour, which the button leaves out.
TBitmap Glyph(TShape shape)
{
    // The bitmap is made from a screen DC, then selected into a memory DC for drawing.
    TScreenDC screen;
    TBitmap glyph(screen, 16, 16);
    TMemoryDC dc(glyph);
    // The whole square is painted the 3D face colour first, so every pixel outside the shape
    // matches the button's face.
    dc.FillRect(TRect(0, 0, 16, 16), TBrush(TColor::Sys3dFace));
    // Record is inked red and every other shape navy; the same brush also fills the rectangles of
    // Stop, Plus and Minus.
    const TBrush ink(shape == TShape::Record ? TColor(192, 0, 0) : TColor(0, 0, 128));
    dc.SelectObject(ink);
    // With the null pen, Polygon and Ellipse fill with the brush and draw no outline.
    dc.SelectStockObject(NULL_PEN);
    switch (shape) {
    case TShape::Play: {
        const POINT points[] = {{4, 2}, {12, 8}, {4, 14}};
        dc.Polygon(points, 3);
        break;
    }
    case TShape::Stop: dc.FillRect(TRect(3, 3, 13, 13), ink); break;
    case TShape::Record: dc.Ellipse(TRect(2, 2, 14, 14)); break;
    case TShape::Plus:
        dc.FillRect(TRect(2, 7, 14, 9), ink);
        dc.FillRect(TRect(7, 2, 9, 14), ink);
        break;
    case TShape::Minus: dc.FillRect(TRect(2, 7, 14, 9), ink); break;
    }
    // Puts back the objects that the selections replaced before the local brush goes out of scope
    // with the DC.
    dc.RestoreObjects();
    return glyph;
}

}  // namespace

TStudioToolBar::TStudioToolBar(TWindow* parent, TModule* module)
    : TWindow(parent, nullptr, module), TControlBar(parent, Horizontal, nullptr, module)
{
    Attr.Id = IDC_GADGET_BAR;
    // EnterHints: a hint is reported when the pointer enters a gadget, which the tips and the
    // status bar's hint rely on.
    SetHintMode(EnterHints);
    const struct {
        int Id;
        TShape Shape;
        TButtonGadget::TType Type;
    } buttons[] = {
        {CM_GADGET_PLAY, TShape::Play, TButtonGadget::Exclusive},
        {CM_GADGET_STOP, TShape::Stop, TButtonGadget::Exclusive},
        {CM_GADGET_RECORD, TShape::Record, TButtonGadget::Exclusive},
        {0, TShape::Stop, TButtonGadget::Command},  // a separator
        {CM_ZOOMIN, TShape::Plus, TButtonGadget::Command},
        {CM_ZOOMOUT, TShape::Minus, TButtonGadget::Command},
    };
    for (const auto& b : buttons) {
        // A zero id marks a separator row; its shape and type are not read.
        if (!b.Id) {
            InsertGadget(*new TSeparatorGadget());
            continue;
        }
        auto* button = new TButtonGadgetEx(Glyph(b.Shape), b.Id, b.Type);
        // Every button, the zoom ones included, shares the transport table; that table is where
        // its tip text is found.
        button->SetCommandFunction(&BarCommands, transportGerms, 0);
        InsertGadget(*button);
    }
    // Stop starts down; the three transport buttons are Exclusive, so pressing Play or Record
    // later releases it.
    static_cast<TButtonGadget*>(GadgetWithId(CM_GADGET_STOP))->SetButtonState(TButtonGadget::Down);
    InsertGadget(*new TSeparatorGadget());
    // The drop-down gets the recent-takes table and CM_RECENT_TAKES as its id, which RecentTakes
    // and HintOf look for.
    InsertGadget(*new TMenuButtonGadget("Recent Takes", &BarCommands, recentGerms, "recent", 0, CM_RECENT_TAKES));
}

// id must name a button gadget on this bar, since the result is cast and dereferenced without a
// check.
TButtonGadget& TStudioToolBar::Button(int id) const { return *static_cast<TButtonGadget*>(GadgetWithId(id)); }

TMenuButtonGadget& TStudioToolBar::RecentTakes() const
{
    return *static_cast<TMenuButtonGadget*>(GadgetWithId(CM_RECENT_TAKES));
}

std::string TStudioToolBar::HintOf(int id)
{
    // Walks the transport table up to its zero-id terminator.
    for (const TSpeedMenuGerm* germ = transportGerms; germ->Id; ++germ)
        if (germ->Id == id) {
            std::string text = germ->Text;
            // Only the first tab is replaced: "Play\tfrom the cursor" becomes "Play from the
            // cursor".
            if (const auto tab = text.find('\t'); tab != std::string::npos) text.replace(tab, 1, " ");
            return text;
        }
    // Ids outside the table give the drop-down's fixed hint for CM_RECENT_TAKES, otherwise "".
    return id == CM_RECENT_TAKES ? "Opens one of the recent takes" : "";
}
