// A gadget window's mouse routing (hover, capture, disabled gadgets), its painting origin, the shared
// tooltip with its tools, and command enabling on idle.

#include "controls/tool_info.h"
#include "controls/tooltip.h"
#include "events/response_table.h"
#include "frames/button_gadget.h"
#include "frames/control_bar.h"
#include "graphics/dc.h"
#include "tests/frames/gadget_fixture.h"

#include <algorithm>
#include <iterator>

namespace kxtest {
namespace {

// Fixture: a 200-pixel-wide bar holding three 20x20 probe gadgets that log what reaches them. The
// tests rely on the gadgets lying side by side with no gaps: a at x 0-19, b at 20-39 and c at
// 40-59, all from y 0.
class GadgetWindowTest : public GadgetTest {
protected:
    void SetUp() override
    {
        GadgetTest::SetUp();
        bar = new TGadgetWindow(parent);
        bar->Attr.W = 200;
        a = new TProbeGadget(20, 20, 101, log, true);
        b = new TProbeGadget(20, 20, 102, log);
        c = new TProbeGadget(20, 20, 103, log);
        // c stays disabled for every test, so button events must never reach it, though hover
        // still does.
        c->SetEnabled(false);
        // Insertion order is layout order, which fixes the x ranges the tests click and move in.
        for (TGadget* g : {static_cast<TGadget*>(a), static_cast<TGadget*>(b), static_cast<TGadget*>(c)}) bar->InsertGadget(*g);
        bar->Create();
        // Pump lets the creation and layout messages be handled before any test moves the mouse.
        Pump();
    }
    // Hands back everything logged since the last call and empties the log, so each expectation
    // sees only the events of its own step.
    std::string Take() { return std::exchange(log, std::string()); }

    // Filled by the probe gadgets with entries such as "101 enter 5,6; ". The coordinates are
    // relative to the gadget, not the window.
    std::string log;
    TGadgetWindow* bar = nullptr;
    TProbeGadget *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(GadgetWindowTest, HoverMovesFromGadgetToGadgetWithoutMoves)
{
    MoveTo(bar->Handle, 5, 6);
    EXPECT_EQ(Take(), "101 enter 5,6; ");
    EXPECT_EQ(bar->GetAtMouse(), a);
    EXPECT_TRUE(a->IsMouseOver());
    MoveTo(bar->Handle, 7, 6);  // still over a: nothing
    EXPECT_EQ(Take(), "");
    MoveTo(bar->Handle, 25, 3);
    // The leave of the old gadget comes before the enter of the new one. b starts at x 20, so
    // window point 25,3 is 5,3 in b.
    EXPECT_EQ(Take(), "101 leave; 102 enter 5,3; ");
    EXPECT_FALSE(a->IsMouseOver());
    // Leaving the window: the next idle sees the pointer elsewhere and ends the hover.
    MoveTo(parent->Handle, 250, 150);
    // Outside the bar the window gets no more mouse messages, so only the idle pass can notice
    // that the pointer has gone and end b's hover.
    bar->OnIdle();
    EXPECT_EQ(Take(), "102 leave; ");
    EXPECT_EQ(bar->GetAtMouse(), nullptr);
}

TEST_F(GadgetWindowTest, CaptureSendsMovesAndTheReleaseToTheHolderWherevrThePointerIs)
{
    Press(bar->Handle, 4, 4);
    // A press on a gadget that is not hovered yet enters it first, then delivers the button.
    EXPECT_EQ(Take(), "101 enter 4,4; 101 ldown 4,4; ");
    EXPECT_EQ(bar->GetCapture(), a);
    // The window holds the system capture for the gadget, so moves outside any gadget still reach
    // the bar.
    EXPECT_EQ(::GetCapture(), bar->Handle);
    // Another gadget cannot take the capture meanwhile.
    EXPECT_FALSE(bar->GadgetSetCapture(*b));
    MoveTo(bar->Handle, 30, 4);  // over b, but a holds the capture: a moves, b is not entered
    // a starts at x 0, so its relative point equals the window point even past a's right edge.
    EXPECT_EQ(Take(), "101 move 30,4; ");
    Release();
    EXPECT_EQ(Take(), "101 lup 30,4; ");
    EXPECT_EQ(bar->GetCapture(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    // With no holder left, any gadget can take the capture again.
    EXPECT_TRUE(bar->GadgetSetCapture(*b));
    bar->GadgetReleaseCapture(*a);  // only the holder releases
    EXPECT_EQ(bar->GetCapture(), b);
    // The capture is released here so that it does not outlive the test.
    bar->GadgetReleaseCapture(*b);
}

TEST_F(GadgetWindowTest, ButtonsReachOnlyEnabledGadgetsAndADoubleClickIsAReleaseAndAPress)
{
    // The point 45,5 lies in c (40-59). c is entered, but as it is disabled it gets no ldown or
    // lup.
    Click(bar->Handle, 45, 5);  // c is disabled
    EXPECT_EQ(Take(), "103 enter 5,5; ");
    Click(bar->Handle, 25, 5, VK_RBUTTON);
    EXPECT_EQ(Take(), "103 leave; 102 enter 5,5; 102 rdown 5,5; 102 rup 5,5; ");
    ::SendMessageA(bar->Handle, WM_LBUTTONDBLCLK, 0, MAKELPARAM(26, 7));
    // 26 - 20 = 6. A double click is logged as a release followed by a press, so a gadget sees
    // matched down/up pairs.
    EXPECT_EQ(Take(), "102 lup 6,7; 102 ldown 6,7; ");
}

TEST_F(GadgetWindowTest, RemovingTheHoveredOrCapturingGadgetClearsBothAndMovesItToTheOrigin)
{
    Press(bar->Handle, 4, 4);
    // The press events are dropped so that only the effects of Remove are examined.
    Take();
    EXPECT_EQ(bar->Remove(*a), a);
    EXPECT_EQ(bar->GetCapture(), nullptr);
    EXPECT_EQ(bar->GetAtMouse(), nullptr);
    EXPECT_EQ(a->GetGadgetWindow(), nullptr);
    // Removal moves the gadget to the origin and keeps its 20x20 size.
    EXPECT_EQ(a->GetBounds(), TRect(0, 0, 20, 20));
    EXPECT_EQ(bar->Remove(*a), nullptr);  // no longer its gadget
    // The mouse button is still down from the press. a no longer belongs to the bar, so the
    // release must not reach it.
    Release();
    // Remove gives ownership back to the caller, so the test deletes a itself.
    delete a;
}

TEST_F(GadgetWindowTest, GadgetsPaintInTheirOwnCoordinates)
{
    // Each gadget fills (0,0)-(4,4) of its own: the marks land at the gadgets' top-left corners.
    class TMarkGadget : public TFixedGadget {
    public:
        using TFixedGadget::TFixedGadget;
        // The fill is in gadget coordinates. If the painting origin were not moved per gadget,
        // both marks would land at the window's corner.
        void Paint(TDC& dc) override { dc.FillRect(TRect(0, 0, 4, 4), HBRUSH(::GetStockObject(BLACK_BRUSH))); }
    };
    auto* marks = new TGadgetWindow(parent);
    marks->Attr.Y = 40, marks->Attr.W = 100;
    marks->InsertGadget(*new TMarkGadget(10, 10));
    marks->InsertGadget(*new TMarkGadget(10, 10));
    marks->Create();
    Repaint(marks->Handle);
    auto pixel = [&](int x, int y) {
        const TPoint p = OnScreen(marks->Handle, x, y);
        return kxp::ScreenPixel(p.x, p.y);
    };
    EXPECT_EQ(pixel(0, 0), RGB(0, 0, 0));
    // The second gadget starts at x 10, after the first 10-pixel gadget, so its mark covers pixels
    // 10-13. Point 13,3 is inside it and 15,5 is outside.
    EXPECT_EQ(pixel(13, 3), RGB(0, 0, 0));
    EXPECT_NE(pixel(5, 5), RGB(0, 0, 0));
    EXPECT_NE(pixel(15, 5), RGB(0, 0, 0));
}

// Command enabling: the parent decides for 201 (greyed) and 202 (checked); nobody answers for 203.
class TEnablingParent : public TCommandSink {
public:
    // Answers command enabling for 201, 202 and 204 only. Lookups for 203 fall through to
    // TWindow's table, which has nothing for it.
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TEnablingParent;
        static constexpr auto table = ResponseTable<T>(
            CommandEnable<201, &T::CeGrey>,
            CommandEnable<202, &T::CeCheck>,
            CommandEnable<204, &T::CeTip>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
    // grey starts true, so the first idle pass disables 201 until a test clears the flag.
    void CeGrey(TCommandEnabler& e) { e.Enable(!grey); }
    void CeCheck(TCommandEnabler& e) { e.SetCheck(true); }
    void CeTip(TCommandEnabler& e) { e.SetText("Tip from the parent"); }
    bool grey = true;
};

class GadgetCommandTest : public GadgetTest {
protected:
    void SetUp() override
    {
        GadgetTest::SetUp();
        // The bar's parent is a top-level window that handles command enabling. Deleting it also
        // destroys the bar and, as the last test shows, the shared tooltip.
        owner = MakeTop<TEnablingParent>();
        bar = new TControlBar(owner);
        bar->Attr.W = 200;
        for (int id : {201, 202, 203, 204}) {
            // Every button is a command button with text "B", so each one gets a tooltip tool.
            auto* button = new TButtonGadget(0, id, TButtonGadget::Command);
            button->SetText("B");
            bar->InsertGadget(*button);
        }
        bar->Create();
        Pump();
    }
    void TearDown() override
    {
        // owner may already be null when a test has deleted it itself, which is harmless for
        // delete.
        delete owner;
        GadgetTest::TearDown();
    }
    // The cast holds only because every gadget the fixture inserts is a TButtonGadget.
    TButtonGadget* Button(int id) const { return static_cast<TButtonGadget*>(bar->GadgetWithId(id)); }

    TEnablingParent* owner = nullptr;
    TControlBar* bar = nullptr;
};

TEST_F(GadgetCommandTest, IdleAsksTheParentThroughTheBarAndAppliesTheAnswers)
{
    // One idle pass sends a command-enable query for each button through the bar to its parent.
    bar->OnIdle();
    EXPECT_FALSE(Button(201)->GetEnabled());
    EXPECT_EQ(Button(202)->GetButtonState(), TButtonGadget::Down);
    // 203 gets no answer, so it keeps the default state: enabled and up.
    EXPECT_TRUE(Button(203)->GetEnabled());
    EXPECT_EQ(Button(203)->GetButtonState(), TButtonGadget::Up);
    owner->grey = false;
    bar->OnIdle();
    EXPECT_TRUE(Button(201)->GetEnabled());
}

TEST_F(GadgetCommandTest, AClickPostsTheCommandThatTheBarHandsToItsFrame)
{
    ClickGadget(*Button(203));
    EXPECT_EQ(owner->Take(), "cmd 203; ");
    // A disabled button sends nothing.
    bar->OnIdle();
    ClickGadget(*Button(201));
    EXPECT_EQ(owner->Take(), "");
    // The right button activates with the alternate command.
    Button(203)->SetAltCommand(303);
    ClickGadget(*Button(203), VK_RBUTTON);
    EXPECT_EQ(owner->Take(), "cmd 303; ");
}

TEST_F(GadgetCommandTest, TheSharedTooltipHasToolsForCommandGadgetsOnlyAndAsksForTheirText)
{
    TTooltip* tip = TGadgetWindow::GetTooltip();
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->Handle, nullptr);
    // There are four tools, one for each command button.
    EXPECT_EQ(tip->GetToolCount(), 4);
    EXPECT_EQ(::GetWindow(tip->Handle, GW_OWNER), owner->Handle);  // the bar's top-level window
    // Reserved identifiers get no tool, here or in a second bar, which shares the one tooltip.
    auto* second = new TGadgetWindow(owner);
    second->Attr.Y = 60, second->Attr.W = 200;
    // The ids 0, -1, 30000 and 30999 are reserved and get no tool. Only 205 adds one, so the count
    // goes from 4 to 5.
    for (int id : {0, -1, 30000, 30999, 205}) second->InsertGadget(*new TFixedGadget(10, 10, id));
    second->Create();
    Pump();
    EXPECT_EQ(TGadgetWindow::GetTooltip(), tip);
    EXPECT_EQ(tip->GetToolCount(), 5);
    // The tool follows its gadget.
    TToolInfo tool;
    // A tool is looked up by the bar's window handle together with the gadget's id.
    tool.hwnd = second->Handle, tool.uId = 205;
    ASSERT_TRUE(tip->GetToolInfo(tool));
    EXPECT_EQ(TRect(tool.rect), second->GadgetWithId(205)->GetBounds());
    // Destroying the second bar removes its tool but leaves the tooltip, which the first bar still
    // uses.
    delete second;
    EXPECT_EQ(tip->GetToolCount(), 4);

    // Hovering over 204 shows the text its command-enable handler gives.
    const TPoint centre = Centre(*Button(204));
    MoveTo(bar->Handle, centre.x, centre.y);
    // The tooltip shows only after its delay has passed.
    Wait(TTooltip::DelayMs);
    ASSERT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->GetText(), "Tip from the parent");
    // Leaving the gadget hides it.
    MoveTo(owner->Handle, 250, 150);
    bar->OnIdle();
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(GadgetCommandTest, AGadgetsTipTextIsCutToTheRecordAndTerminated)
{
    class TWordyGadget : public TFixedGadget {
    public:
        TWordyGadget() : TFixedGadget(10, 10, 210) {}
        bool GetToolTipText(TString<char>* text) const override
        {
            *text = TString<char>(std::string(200, 'w').c_str());
            return true;
        }
    };
    bar->InsertGadget(*new TWordyGadget());
    TTooltipText record;
    // The 'x' fill ensures that a missing terminator or an overlong copy shows up in the checks
    // below.
    std::fill(std::begin(record.szText), std::end(record.szText), 'x');
    record.hdr = NMHDR{nullptr, 210, TTN_NEEDTEXT};
    ::SendMessageA(bar->Handle, WM_NOTIFY, 210, reinterpret_cast<LPARAM>(&record));
    // The 200-character text is cut to TextCapacity - 1 characters, leaving room for the
    // terminating zero.
    EXPECT_EQ(record.ResolvedText(), std::string(TTooltipText::TextCapacity - 1, 'w'));
    EXPECT_EQ(record.szText[TTooltipText::TextCapacity - 1], '\0');
}

TEST_F(GadgetCommandTest, TheTooltipGoesWithTheLastBarThatUsesIt)
{
    ASSERT_NE(TGadgetWindow::GetTooltip(), nullptr);
    delete owner;
    owner = nullptr;
    // Deleting the owner destroys the last bar that used the tooltip, and the tooltip with it.
    EXPECT_EQ(TGadgetWindow::GetTooltip(), nullptr);
}

}  // namespace
}  // namespace kxtest
