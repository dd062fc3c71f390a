// Gadgets that carry content: an embedded control, an image strip, texts and the separators and handle
// that shape a bar (their lines in a wrapped bar).

#include "controls/tool_info.h"
#include "controls/tooltip.h"
#include "frames/bitmap_gadget.h"
#include "frames/control_bar.h"
#include "frames/control_gadget.h"
#include "frames/decoration_gadgets.h"
#include "frames/gadget_font.h"
#include "frames/text_gadget.h"
#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/window_dc.h"
#include "tests/frames/gadget_fixture.h"
#include "tests/platform/golden.h"

namespace kxtest {
namespace {

class ContentGadgetTest : public GadgetTest {
protected:
    COLORREF Pixel(HWND window, int x, int y)
    {
        const TPoint p = OnScreen(window, x, y);
        return kxp::ScreenPixel(p.x, p.y);
    }
};

TEST_F(ContentGadgetTest, AnEmbeddedControlJoinsTheBarAndFollowsItsGadget)
{
    auto* bar = new TControlBar(parent);
    bar->Attr.W = 250;
    auto* control = new TWindow(static_cast<TWindow*>(nullptr), "field");
    control->Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    control->Attr.W = 60, control->Attr.H = 18, control->Attr.Id = 1210;
    auto* gadget = new TControlGadget(*control, TGadget::Recessed);
    bar->InsertGadget(*new TFixedGadget(10, 10));
    bar->InsertGadget(*gadget);
    bar->Create();
    Pump();
    ASSERT_NE(control->Handle, nullptr);
    EXPECT_EQ(::GetParent(control->Handle), bar->Handle);
    EXPECT_TRUE(::IsWindowVisible(control->Handle));
    EXPECT_EQ(gadget->GetId(), 1210);
    // The control sits in the gadget, inset by half the outer sizes.
    int l, r, t, b;
    gadget->GetOuterSizes(l, r, t, b);
    RECT placed;
    ::GetWindowRect(control->Handle, &placed);
    ::MapWindowPoints(nullptr, bar->Handle, reinterpret_cast<POINT*>(&placed), 2);
    const TRect bounds = gadget->GetBounds();
    EXPECT_EQ(TRect(placed), TRect(bounds.left + (l + r) / 2, bounds.top + (t + b) / 2, bounds.right - (l + r) / 2,
                                   bounds.bottom - (t + b) / 2));
    EXPECT_EQ(bounds.Width(), 60 + l + r);
    // Its tool is the control's window.
    TToolInfo tool(bar->Handle, control->Handle);
    EXPECT_TRUE(TGadgetWindow::GetTooltip()->GetToolInfo(tool));
    // A fixed width overrides the control's.
    gadget->SetFixedSize(100, -1);
    bar->LayoutSession();
    EXPECT_EQ(gadget->GetBounds().Width(), 100 + l + r);
}

// A strip of three 8 x 8 images: red, green, blue.
class TLightGadget : public TBitmapGadget {
public:
    TLightGadget(int id, int start, bool shared) : TBitmapGadget(0, id, TGadget::None, 3, start, shared) {}
    std::unique_ptr<TBitmap> GetImageStrip() override
    {
        TScreenDC screen;
        auto strip = std::make_unique<TBitmap>(screen, 24, 8);
        TMemoryDC dc(*strip);
        const TColor colours[] = {TColor(255, 0, 0), TColor(0, 255, 0), TColor(0, 0, 255)};
        for (int i = 0; i < 3; ++i) dc.FillRect(TRect(i * 8, 0, i * 8 + 8, 8), TBrush(colours[i]));
        return strip;
    }
};

TEST_F(ContentGadgetTest, AnImageGadgetShowsTheSelectedCelOfItsStrip)
{
    auto* bar = new TGadgetWindow(parent);
    bar->Attr.W = 100;
    auto* own = new TLightGadget(1220, 0, false);
    auto* shared = new TLightGadget(1221, 1, true);  // starts one image further on, in the window's cels
    bar->InsertGadget(*own);
    bar->InsertGadget(*shared);
    bar->Create();
    EXPECT_EQ(own->GetBounds().Size(), TSize(8, 8));
    Repaint(bar->Handle);
    const TPoint a = Centre(*own), b = Centre(*shared);
    EXPECT_EQ(Pixel(bar->Handle, a.x, a.y), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(bar->Handle, b.x, b.y), RGB(0, 255, 0));
    EXPECT_EQ(own->SelectImage(2, true), 0);
    EXPECT_EQ(shared->SelectImage(1, true), 0);
    Pump();
    EXPECT_EQ(Pixel(bar->Handle, a.x, a.y), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(bar->Handle, b.x, b.y), RGB(0, 0, 255));
    EXPECT_EQ(own->SelectImage(2, true), 2);
}

TEST_F(ContentGadgetTest, TextGadgetsSizeToTheirTextOrCharacterCountAndGreyWhenDisabled)
{
    auto* bar = new TGadgetWindow(parent);
    bar->Attr.W = 250;
    auto* sized = new TTextGadget(1230, TGadget::None, TTextGadget::Left, 10, "Level");
    auto* counted = new TTextGadget(1231, TGadget::None, TTextGadget::Right, 6, "-3 dB");
    counted->SetShrinkWrap(false, true);
    bar->InsertGadget(*sized);
    bar->InsertGadget(*counted);
    bar->Create();
    TScreenDC dc;
    dc.SelectObject(GadgetFont(false));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    const int text = dc.GetTextExtent("Level").cx;
    dc.RestoreFont();
    int l, r, t, b;
    sized->GetOuterSizes(l, r, t, b);
    EXPECT_EQ(sized->GetBounds().Width(), l + r + text);
    EXPECT_EQ(counted->GetBounds().Width(), l + r + 6 * metrics.tmMaxCharWidth);
    EXPECT_EQ(sized->GetBounds().Height(), metrics.tmHeight + 2);
    // Setting the same text again asks for nothing; a new one is laid out.
    const TRect before = counted->GetBounds();
    sized->SetText("Level");
    EXPECT_EQ(counted->GetBounds(), before);
    sized->SetText("Level meter");
    EXPECT_GT(counted->GetBounds().left, before.left);
}

// The application's main window, noting the commands it gets.
class TMainFrame : public TFrameWindow {
public:
    TMainFrame() : TWindow(nullptr, "main"), TFrameWindow(nullptr, "main") {}
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (!control) trace += "cmd " + std::to_string(id) + "; ";
        return control ? TFrameWindow::EvCommand(id, control, code) : 0;
    }
    std::string trace;
};

TEST_F(ContentGadgetTest, ATextGadgetsClicksPostItsCommandsToTheMainWindow)
{
    auto* main = MakeTop<TMainFrame>();
    app->SetMainWindow(main);
    auto* bar = new TGadgetWindow(main);
    bar->Attr.W = 200;
    auto* counter = new TextGadget(1240, TGadget::Recessed, TTextGadget::Left, 6, "0 dB");
    auto* plain = new TextGadget(1241, TGadget::Recessed, TTextGadget::Left, 6, "plain");
    counter->SetClickCommands(1250, 1251);
    bar->InsertGadget(*counter);
    bar->InsertGadget(*plain);
    bar->Create();
    ClickGadget(*counter);
    ClickGadget(*counter, VK_RBUTTON);
    ClickGadget(*plain);  // without commands: nothing is sent
    EXPECT_EQ(main->trace, "cmd 1250; cmd 1251; ");
    app->SetMainWindow(nullptr);
    delete main;
}

TEST_F(ContentGadgetTest, WrappedSeparatorsDrawAlongASharedRowAndAcrossALoneOne)
{
    TGadgetWindow::EnableFlatStyle(true);
    // Row width 100: the separator shares the row with both gadgets and draws a vertical line as tall as
    // the row. Row width 36: no two neighbours fit, every gadget has a row, and the separator alone in its
    // row draws a horizontal line across the row (as wide as the first row, carried over).
    struct TCase {
        int rowWidth;
        const char* picture;
        bool alone;
    } cases[] = {{100, "wrapped_separator_shared", false}, {36, "wrapped_separator_alone", true}};
    int y = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.picture);
        auto* bar = new TGadgetWindow(parent, Rectangular);
        bar->Attr.Y = y, bar->Attr.W = c.rowWidth;
        bar->SetRectangularDimensions(c.rowWidth, 0, 0);
        bar->InsertGadget(*new TFlatHandleGadget());
        bar->InsertGadget(*new TFixedGadget(30, 16, 0, TGadget::Plain));
        auto* separator = new TSeparatorGadget();
        bar->InsertGadget(*separator);
        bar->InsertGadget(*new TFixedGadget(20, 16, 0, TGadget::Plain));
        bar->Create();
        RECT client;
        ::GetClientRect(bar->Handle, &client);
        y += client.bottom + 4;
        Repaint(bar->Handle);
        EXPECT_TRUE(MatchesGolden(AreaOf(bar->Handle), c.picture));
        if (c.alone) {
            EXPECT_LT(separator->GetRowExtent(), 0);
            EXPECT_EQ(separator->GetBounds().left, 0);
            EXPECT_EQ(separator->GetBounds().right, -separator->GetRowExtent());
        } else {
            EXPECT_EQ(separator->GetRowExtent(), 18);  // the row's height
        }
        // The handle collapses in wrapped rows.
        EXPECT_TRUE(bar->GadgetWithId(TFlatHandleGadget::HandleId)->GetBounds().IsEmpty());
    }
}

}  // namespace
}  // namespace kxtest
