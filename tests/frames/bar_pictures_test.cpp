// Golden pictures of a tool bar (glyph buttons up, down, pressed and disabled, a separator, a text
// drop-down) and of a status bar with its text, indicators and grip, in the classic and the flat look.

#include "frames/button_gadget.h"
#include "frames/control_bar.h"
#include "frames/decoration_gadgets.h"
#include "frames/menu_button_gadget.h"
#include "frames/status_bar.h"
#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"
#include "tests/frames/gadget_fixture.h"
#include "tests/platform/golden.h"

namespace kxtest {
namespace {

// A button whose 16 x 16 glyph is drawn here: a shape in the face colour's surroundings (left out).
class TDrawnButton : public TButtonGadget {
public:
    TDrawnButton(int shape, int id, TType type = Command) : TButtonGadget(0, id, type), shape_(shape) {}
    std::unique_ptr<TBitmap> GetGlyphDib() override
    {
        TScreenDC screen;
        auto glyph = std::make_unique<TBitmap>(screen, 16, 16);
        TMemoryDC dc(*glyph);
        const TBrush face(TColor::Sys3dFace), ink(TColor(0, 0, 128));
        dc.FillRect(TRect(0, 0, 16, 16), face);
        switch (shape_) {
        case 0: {  // play: a triangle
            const POINT points[] = {{4, 2}, {12, 8}, {4, 14}};
            dc.SelectObject(ink);
            dc.SelectStockObject(NULL_PEN);
            dc.Polygon(points, 3);
            dc.RestoreObjects();
            break;
        }
        case 1:  // stop: a square
            dc.FillRect(TRect(3, 3, 13, 13), ink);
            break;
        default:  // record: a disc
            dc.SelectObject(TBrush(TColor(192, 0, 0)));
            dc.SelectStockObject(NULL_PEN);
            dc.Ellipse(TRect(2, 2, 14, 14));
            dc.RestoreObjects();
            break;
        }
        return glyph;
    }

private:
    int shape_;
};

const TSpeedMenuGerm recent[] = {{1301, nullptr, "Take 1"}, {0}};

class BarPictureTest : public GadgetTest {
protected:
    TControlBar* MakeToolBar()
    {
        auto* bar = new TControlBar(parent);
        bar->Attr.W = 220;
        bar->InsertGadget(*new TDrawnButton(0, 1300, TButtonGadget::Exclusive));
        bar->InsertGadget(*new TDrawnButton(1, 1301, TButtonGadget::Exclusive));
        auto* record = new TDrawnButton(2, 1302);
        record->SetEnabled(false);
        bar->InsertGadget(*record);
        bar->InsertGadget(*new TSeparatorGadget());
        bar->InsertGadget(*new TMenuButtonGadget("Takes", nullptr, recent, "recent", 0, 1303));
        bar->Create();
        static_cast<TButtonGadget*>(bar->GadgetWithId(1300))->SetButtonState(TButtonGadget::Down);
        return bar;
    }
};

TEST_F(BarPictureTest, ToolBarInBothLooks)
{
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat);
        TGadgetWindow::EnableFlatStyle(flat);
        TControlBar* bar = MakeToolBar();
        // The stop button held pressed (the pointer stays over it).
        const TGadget& stop = *bar->GadgetWithId(1301);
        Press(bar->Handle, Centre(stop).x, Centre(stop).y);
        Repaint(bar->Handle);
        EXPECT_TRUE(MatchesGolden(AreaOf(bar->Handle), flat ? "toolbar_flat" : "toolbar_classic"));
        Release();
        delete bar;
    }
}

TEST_F(BarPictureTest, StatusBarWithIndicatorsAndGrip)
{
    auto* bar = new TStatusBar(parent, TGadget::Recessed,
                               TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::Overtype | TStatusBar::SizeGrip);
    bar->Attr.Y = 80, bar->Attr.W = 280;
    bar->Create();
    bar->SetText("Ready");
    bar->SetModeIndicator(TStatusBar::Overtype, true);
    Repaint(bar->Handle);
    EXPECT_TRUE(MatchesGolden(AreaOf(bar->Handle), "statusbar"));
    bar->SetHintText("Plays the take from the cursor");
    Repaint(bar->Handle);
    EXPECT_TRUE(MatchesGolden(AreaOf(bar->Handle), "statusbar_hint"));
}

}  // namespace
}  // namespace kxtest
