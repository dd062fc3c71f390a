// The tooltip on the virtual clock: its delay and re-show window, the owner's text, clicks inside a tool,
// activation and the screen's edges; the tool records and the need-text record.

#include "base/system.h"
#include "controls/tooltip.h"
#include "tests/core/core_fixture.h"

#include <cstring>
#include <string>

namespace {

using kxtest::CoreTest;
namespace input = kxp::input;

// A window with two tools that answers the tooltip's questions and counts them.
class TToolOwner : public TWindow {
public:
    // A top-level window with no parent, so the fixture can move it around the screen freely.
    TToolOwner() : TWindow(nullptr, "owner") {}
    // Answers only the need-text notification and hands every other code to the base class; each
    // answer is counted and the asking tool's id is kept for the tests to check.
    LRESULT EvNotify(UINT id, NMHDR& header) override
    {
        if (header.code != TTN_NEEDTEXT) return TWindow::EvNotify(id, header);
        ++asked;
        // The notification header is the record's hdr member, so this cast reaches the whole
        // need-text record the tip sent.
        auto& record = reinterpret_cast<TTooltipText&>(header);
        // An empty answer leaves whatever text the tip already put in the record, which the
        // no-text and tool-text tests rely on.
        if (!answer.empty()) record.CopyText(answer.c_str());
        lastId = UINT(header.idFrom);
        return 0;
    }
    std::string answer = "Tool text";
    int asked = 0;
    UINT lastId = 0;
};

class TooltipTest : public CoreTest {
protected:
    // The owner is made active before the tip exists, so the first test can check that showing the
    // tip leaves activation with the owner.
    void SetUp() override
    {
        CoreTest::SetUp();
        owner = MakeTop<TToolOwner>();
        ::SetActiveWindow(owner->Handle);
        tip = std::make_unique<TTooltip>();
        tip->Create();
        // Tools 7 and 8 sit side by side; because right edges are outside a tool, x = 40 belongs
        // only to tool 8.
        tip->AddTool(TToolInfo(owner->Handle, TRect(0, 0, 40, 40), 7));
        tip->AddTool(TToolInfo(owner->Handle, TRect(40, 0, 80, 40), 8));
    }
    // The tip is released before the owner is deleted, so it goes while the window its tools name
    // still exists.
    void TearDown() override
    {
        tip.reset();
        delete owner;
        CoreTest::TearDown();
    }
    // Reads the thread's messages the way a window with tools does: mouse messages go to the tip first.
    void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only mouse messages aimed at the owner are relayed, and they are relayed before
            // dispatch, the same order a window with tools uses.
            if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd == owner->Handle)
                tip->RelayEvent(msg);
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // Takes client coordinates of the owner and pumps at once, so the tip sees the move before the
    // clock advances.
    void MoveTo(int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(owner->Handle, &p);
        input::MoveMouse(p.x, p.y);
        Pump();
    }
    // Moves the virtual clock rather than sleeping, then pumps so any timer that came due can show
    // or hide the tip.
    void Wait(DWORD ms)
    {
        kxp::AdvanceTime(ms);
        Pump();
    }

    TToolOwner* owner = nullptr;
    std::unique_ptr<TTooltip> tip;
};

TEST_F(TooltipTest, ShowsAfterItsDelayWithTheOwnersTextWithoutTakingActivation)
{
    MoveTo(10, 10);
    // One millisecond short of the delay nothing shows and the owner is not yet asked; the next
    // millisecond crosses the boundary.
    Wait(TTooltip::DelayMs - 1);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_EQ(owner->asked, 0);
    Wait(1);
    ASSERT_TRUE(tip->IsShowing());
    EXPECT_EQ(owner->asked, 1);
    EXPECT_EQ(owner->lastId, 7u);
    EXPECT_EQ(tip->GetText(), "Tool text");
    EXPECT_EQ(::GetActiveWindow(), owner->Handle);
    EXPECT_TRUE(::GetWindowLongPtrA(tip->Handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Below the cursor by 20 pixels, at the cursor's x.
    POINT cursor;
    ::GetCursorPos(&cursor);
    RECT r;
    ::GetWindowRect(tip->Handle, &r);
    // The tip's top-left corner is at the cursor's x and 20 pixels below the cursor.
    EXPECT_EQ(r.left, cursor.x);
    EXPECT_EQ(r.top, cursor.y + 20);
    // Moving inside the tool asks nothing more.
    MoveTo(12, 12);
    EXPECT_EQ(owner->asked, 1);
}

TEST_F(TooltipTest, ComingBackWithinTheReshowWindowShowsAtOnceAndLaterWaitsAgain)
{
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    ASSERT_TRUE(tip->IsShowing());
    MoveTo(100, 100);  // no tool: hidden
    EXPECT_FALSE(tip->IsShowing());
    // The pointer returns 50 ms before the re-show window closes, so the second tool's tip appears
    // without a new delay.
    Wait(TTooltip::ReshowWindowMs - 50);
    MoveTo(50, 10);  // the other tool, soon after the hide
    EXPECT_TRUE(tip->IsShowing());
    MoveTo(100, 100);
    // After a full re-show window away from the tools, the tip waits the whole delay again.
    Wait(TTooltip::ReshowWindowMs);
    MoveTo(10, 10);
    EXPECT_FALSE(tip->IsShowing());
    Wait(TTooltip::DelayMs);
    EXPECT_TRUE(tip->IsShowing());
}

TEST_F(TooltipTest, APressInsideAToolHidesTheTipUntilTheMouseLeavesThatTool)
{
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    ASSERT_TRUE(tip->IsShowing());
    input::PressButton(VK_LBUTTON);
    input::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_FALSE(tip->IsShowing());
    MoveTo(11, 11);
    // Moving within the pressed tool, even for twice the delay, keeps the tip hidden; it returns
    // only after the pointer leaves that tool and comes back.
    Wait(TTooltip::DelayMs * 2);
    EXPECT_FALSE(tip->IsShowing());
    MoveTo(100, 100);
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    EXPECT_TRUE(tip->IsShowing());
}

TEST_F(TooltipTest, NoTextMeansNoTipAndTabsAndTheThreadCallbackMakeColumns)
{
    owner->answer.clear();
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    // The owner is asked, but an empty answer shows no tip.
    EXPECT_EQ(owner->asked, 1);
    EXPECT_FALSE(tip->IsShowing());

    MoveTo(100, 100);
    owner->answer = "Cut\tCtrl+X";
    Wait(TTooltip::DelayMs);
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    // The tab becomes a run of spaces, so the shortcut reads as a second column.
    EXPECT_EQ(tip->GetText(), "Cut        Ctrl+X");

    // The callback is static and supplies a second column by tool id; null for tool 7 means no
    // column there.
    TTooltip::SetTextCallback([](UINT_PTR id) -> const char* { return id == 8 ? "F8" : nullptr; });
    owner->answer = "Paste";
    MoveTo(50, 10);
    EXPECT_EQ(tip->GetText(), "Paste        F8");
    // Cleared so the static callback does not reach later tests.
    TTooltip::SetTextCallback(nullptr);
}

TEST_F(TooltipTest, AToolsOwnTextReachesTheTipUnlessTheOwnerReplacesIt)
{
    owner->answer.clear();  // the owner leaves the record as the tip filled it
    // Tool 7 now takes its text from string 101 of this module, and tool 8 holds a copy of its own
    // text.
    tip->SetToolInfo(TToolInfo(owner->Handle, TRect(0, 0, 40, 40), 7, 101, ::GetModuleHandleA(nullptr)));
    TToolInfo copied(owner->Handle, TRect(40, 0, 80, 40), 8);
    copied.SetText("Copied text", true);
    tip->SetToolInfo(copied);
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs);
    EXPECT_EQ(tip->GetText(), "Tip from the string table");
    MoveTo(50, 10);
    EXPECT_EQ(tip->GetText(), "Copied text");
    owner->answer = "Owner's word";
    MoveTo(10, 10);
    EXPECT_EQ(tip->GetText(), "Owner's word");
    // One ask per show: the owner is asked each time, even when it leaves the text unchanged.
    EXPECT_EQ(owner->asked, 3);
}

TEST_F(TooltipTest, StaysOnTheScreenNearItsEdges)
{
    const TRect screen = TSystem::GetScreens().front();
    RECT frame;
    ::GetWindowRect(owner->Handle, &frame);
    // Move the owner so that its tool lies in the screen's bottom-right corner.
    ::SetWindowPos(owner->Handle, nullptr, screen.right - 60 - (frame.right - frame.left - 300), screen.bottom - 60,
                   frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    POINT origin{0, 0};
    ::ClientToScreen(owner->Handle, &origin);
    // The tool stretches from the client origin to the screen's bottom-right corner, so the
    // pointer 3 pixels from that corner is inside it.
    tip->NewToolRect(TToolInfo(owner->Handle, TRect(0, 0, screen.right - origin.x, screen.bottom - origin.y), 7));
    // Forty wide characters make a tip that would run past the right edge if it were placed at the
    // cursor.
    owner->answer = std::string(40, 'W');
    input::MoveMouse(screen.right - 3, screen.bottom - 3);
    Pump();
    Wait(TTooltip::DelayMs);
    ASSERT_TRUE(tip->IsShowing());
    RECT r;
    ::GetWindowRect(tip->Handle, &r);
    EXPECT_TRUE(screen.Contains(TRect(r))) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

TEST_F(TooltipTest, StaysOnTheScreenThatHoldsThePointer)
{
    // Two screens side by side; the pointer near the first one's right edge. A tip moved onto the screen it
    // overlaps most would jump to the second one, away from the pointer.
    kxp::SetMonitors({RECT{0, 0, 1280, 1024}, RECT{1280, 0, 2560, 1024}});
    ::SetWindowPos(owner->Handle, nullptr, 1000, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tip->NewToolRect(TToolInfo(owner->Handle, TRect(0, 0, 300, 100), 7));
    owner->answer = std::string(60, 'W');
    POINT p{0, 10};
    ::ClientToScreen(owner->Handle, &p);
    // The pointer is 10 pixels from the first screen's right edge, where a 60-character tip cannot
    // fit to the right.
    p.x = 1270;
    input::MoveMouse(p.x, p.y);
    Pump();
    Wait(TTooltip::DelayMs);
    ASSERT_TRUE(tip->IsShowing());
    RECT r;
    ::GetWindowRect(tip->Handle, &r);
    EXPECT_LE(r.right, 1280);
    EXPECT_GE(r.left, 0);
    // Only x is pulled back onto the screen; the tip stays 20 pixels below the pointer.
    EXPECT_EQ(r.top, p.y + 20);
}

TEST_F(TooltipTest, SwitchedOffTipsShowNothingAndWindowsKeepNoTipText)
{
    // A static switch; the test turns it back on below so later tests still see tips.
    TTooltip::EnableToolTips(false);
    MoveTo(10, 10);
    Wait(TTooltip::DelayMs * 2);
    EXPECT_FALSE(tip->IsShowing());
    owner->SetToolTip("ignored");
    EXPECT_EQ(owner->GetToolTip(), nullptr);
    TTooltip::EnableToolTips(true);
    owner->SetToolTip("kept");
    EXPECT_STREQ(owner->GetToolTip(), "kept");
}

TEST(ToolInfo, CopiesOwnTheirTextAndPointsAreInsideOnlyLeftAndAbove)
{
    // The copy flag makes the tool keep its own text, so changing the source string afterwards
    // does not reach it.
    std::string source = "owned text";
    auto original = std::make_unique<TToolInfo>(HWND(nullptr), TRect(10, 10, 20, 20), 1);
    original->SetText(source.c_str(), true);
    source = "changed";
    TToolInfo copy(*original);
    TToolInfo assigned;
    assigned = copy;
    original.reset();
    EXPECT_STREQ(copy.lpszText, "owned text");
    EXPECT_STREQ(assigned.lpszText, "owned text");
    // Copy construction and assignment each give their own buffer, and both outlive the original.
    EXPECT_NE(copy.lpszText, assigned.lpszText);

    TToolInfo tool(reinterpret_cast<HWND>(0x10), TRect(10, 10, 20, 20), 1);
    const struct {
        TPoint p;
        bool inside;
    } cases[] = {{{10, 10}, true}, {{19, 19}, true}, {{20, 15}, false}, {{15, 20}, false}, {{9, 15}, false}};
    for (const auto& c : cases) EXPECT_EQ(tool.IsPointInTool(reinterpret_cast<HWND>(0x10), c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(tool.IsPointInTool(reinterpret_cast<HWND>(0x20), TPoint(15, 15)));
}

TEST(TooltipText, LongTextsAreCutCleanlyAtTheBufferAndTheEnablerFillsTheRecord)
{
    TTooltipText record;
    // The buffer is filled first, so a missing terminator after the cut would show up as trailing
    // 'x'.
    std::memset(record.szText, 'x', sizeof record.szText);
    const std::string longText(200, 'a');
    record.CopyText(longText.c_str());
    EXPECT_EQ(record.ResolvedText(), std::string(TTooltipText::TextCapacity - 1, 'a'));
    EXPECT_EQ(record.szText[TTooltipText::TextCapacity - 1], '\0');

    record.hdr.idFrom = 42;
    // The enabler takes its id from the record's header and writes its text back into the same
    // record.
    TTooltipEnabler enabler(record, nullptr);
    EXPECT_EQ(enabler.GetId(), 42u);
    enabler.SetText("Open");
    EXPECT_EQ(record.ResolvedText(), "Open");
    EXPECT_TRUE(enabler.GetHandled());
    EXPECT_FALSE(enabler.SendsCommand());
}

}  // namespace
