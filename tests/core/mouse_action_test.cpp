// Mouse actions driven by simulated input on the virtual clock: presses, the drag threshold, double and
// triple clicks with parking, capture loss, actions that end themselves, the repeating timer, modifier
// keys and sub actions.

#include "core/drag_image_action.h"
#include "core/image_list_drag.h"
#include "core/mouse_action.h"
#include "core_fixture.h"

#include <string>

namespace {

using kxtest::CoreTest;
namespace input = kxp::input;

// What the test window's actions do, and the trace they write.
struct TGesturePlan {
    int Threshold = 5;
    bool Park = false;                 // OnButtonUp answers false
    bool CancelInButtonDown = false;   // the action ends its own press in OnButtonDown
    bool CancelInMove = false;         // ... in OnMouseMove
    bool OnlyY = false;                // NotifyMove(false, true)
    unsigned TimerMs = 0;              // SetTimer in OnButtonDown
    TRect Clip;                        // ClipCursor in OnButtonDown when not empty
    TMouseSubAction* Sub = nullptr;    // handed over at the start of a drag
    std::string Trace;
    int Made = 0;
};

class TRecordingAction : public TMouseAction {
public:
    TRecordingAction(const TPoint& p, TGesturePlan& plan) : TMouseAction(p, plan.Threshold), plan_(plan), serial_(++plan.Made)
    {
        if (plan.OnlyY) NotifyMove(false, true);
    }
    ~TRecordingAction() override { Note("gone" + std::to_string(serial_)); }

protected:
    void OnButtonDown() override
    {
        Note("down" + std::to_string(serial_) + "/" + std::to_string(GetClickCount()));
        if (plan_.TimerMs) SetTimer(plan_.TimerMs);
        if (!plan_.Clip.IsEmpty()) ClipCursor(plan_.Clip);
        if (plan_.CancelInButtonDown) CancelAction();
    }
    void OnMouseMove() override
    {
        Note("move" + Where());
        if (plan_.CancelInMove) CancelAction();
    }
    void OnStartDrag(int) override
    {
        Note("drag" + Where());
        if (plan_.Sub) SetSubAction(std::exchange(plan_.Sub, nullptr));
    }
    bool OnButtonUp() override
    {
        Note(std::string("up") + (HasDraggingOccured() ? "+dragged" : ""));
        return !plan_.Park;
    }
    void OnTimer() override { Note("tick" + std::to_string(GetTimerCount())); }
    int OnModifierKey(bool down, int key) override
    {
        Note(std::string(down ? "keydown" : "keyup") + std::to_string(key) + "/mods" + std::to_string(GetModifierKey() & (MK_SHIFT | MK_CONTROL)));
        return 0;
    }

private:
    std::string Where() const { return "(" + std::to_string(GetCurrentPoint().x) + "," + std::to_string(GetCurrentPoint().y) + ")"; }
    void Note(const std::string& what) { plan_.Trace += what + " "; }

    TGesturePlan& plan_;
    int serial_;
};

class TGestureWindow : public TWindow {
public:
    explicit TGestureWindow(TGesturePlan& plan) : TWindow(nullptr, "gestures"), plan_(plan) { DoMouseAction(); }
    TMouseAction* OnStartMouseAction(EMouseButton button, unsigned, const TPoint& p) override
    {
        plan_.Trace += "start" + std::to_string(int(button)) + " ";
        return new TRecordingAction(p, plan_);
    }
    void OnPreDeleteMouseAction(TMouseAction&) override { plan_.Trace += "delete "; }

private:
    TGesturePlan& plan_;
};

class MouseActionTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        window = MakeTop<TGestureWindow>(plan);
    }
    void TearDown() override
    {
        delete window;
        CoreTest::TearDown();
    }
    // A client point in screen coordinates.
    POINT Screen(int x, int y) const
    {
        POINT p{x, y};
        ::ClientToScreen(window->Handle, &p);
        return p;
    }
    void MoveTo(int x, int y)
    {
        const POINT p = Screen(x, y);
        input::MoveMouse(p.x, p.y);
        input::PumpMessages();
    }
    void Press(int x, int y, int button = VK_LBUTTON)
    {
        MoveTo(x, y);
        input::PressButton(button);
        input::PumpMessages();
    }
    void Release(int button = VK_LBUTTON)
    {
        input::ReleaseButton(button);
        input::PumpMessages();
    }
    void Click(int x, int y, int button = VK_LBUTTON)
    {
        Press(x, y, button);
        Release(button);
    }
    // Lets the virtual clock run `ms` and delivers what fell due (timers one at a time).
    void Wait(DWORD ms)
    {
        kxp::AdvanceTime(ms);
        while (input::PumpMessages() > 0) {}
    }

    TGesturePlan plan;
    TGestureWindow* window = nullptr;
};

TEST_F(MouseActionTest, ThePressMovesAndReleaseReachOneActionThatEndsWithThePress)
{
    Press(50, 50);
    EXPECT_TRUE(window->ExistMouseAction());
    EXPECT_EQ(::GetCapture(), window->Handle);
    MoveTo(51, 50);
    MoveTo(51, 50);  // no change: not passed
    Release();
    EXPECT_EQ(plan.Trace, "start0 down1/0 move(51,50) up delete gone1 ");
    EXPECT_FALSE(window->ExistMouseAction());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MouseActionTest, TheDragStartsWhenThePointerLeavesTheThresholdSquare)
{
    // threshold given -> the offset at which the drag starts (the side is made odd and centred)
    const struct {
        int threshold;
        int startsAt;
    } cases[] = {{5, 3}, {0, 1}, {1, 1}, {-1, 3}, {4, 3}, {6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        plan.Threshold = c.threshold;
        plan.Trace.clear();
        Press(100, 100);
        MoveTo(100 + c.startsAt - 1, 100);
        MoveTo(100, 100 - (c.startsAt - 1));
        EXPECT_EQ(plan.Trace.find("drag"), std::string::npos) << plan.Trace;
        MoveTo(100, 100 - c.startsAt);
        EXPECT_NE(plan.Trace.find("drag(100," + std::to_string(100 - c.startsAt) + ") move"), std::string::npos)
            << plan.Trace;
        Release();
        EXPECT_NE(plan.Trace.find("up+dragged"), std::string::npos) << plan.Trace;
    }
}

TEST_F(MouseActionTest, WithOnlyYNotifiedMovesAlongXAreDroppedAndTheThresholdWaitsForY)
{
    plan.OnlyY = true;
    Press(100, 100);
    MoveTo(110, 100);  // far outside the square, but only x changed
    MoveTo(110, 101);  // y changed: passed, and the threshold square is left
    Release();
    EXPECT_EQ(plan.Trace, "start0 down1/0 drag(110,101) move(110,101) up+dragged delete gone1 ");
}

TEST_F(MouseActionTest, ParkedActionTakesDoubleAndTripleClicksAndAnotherButtonReplacesIt)
{
    plan.Park = true;
    Click(60, 60);
    Click(61, 60);
    Click(60, 61);
    EXPECT_EQ(plan.Trace, "start0 down1/0 up down1/1 up down1/2 up ");
    // A right press ends the parked left action and starts a right one.
    Click(60, 60, VK_RBUTTON);
    EXPECT_EQ(plan.Trace.substr(plan.Trace.find("down1/2 up ") + 11), "delete gone1 start1 down2/0 up ");
}

TEST_F(MouseActionTest, WithTheBaseReleaseEveryPressStartsANewAction)
{
    Click(60, 60);
    Click(60, 60);
    EXPECT_EQ(plan.Trace, "start0 down1/0 up delete gone1 start0 down2/0 up delete gone2 ");
}

TEST_F(MouseActionTest, ParkedActionIsDeletedOneDoubleClickTimeAfterTheRelease)
{
    plan.Park = true;
    Click(60, 60);
    Wait(::GetDoubleClickTime() - 1);
    EXPECT_TRUE(window->ExistMouseAction());
    Wait(1);
    EXPECT_FALSE(window->ExistMouseAction());
    EXPECT_EQ(plan.Trace, "start0 down1/0 up delete gone1 ");
}

TEST_F(MouseActionTest, ALatePressOrOneOutsideTheDoubleClickRectangleStartsAfresh)
{
    plan.Park = true;
    // Held for 400 ms, then parked: the deletion timer is due 500 ms after the release, but the next press
    // comes 600 ms after the first one and finds the action late.
    Press(60, 60);
    kxp::AdvanceTime(400);
    Release();
    kxp::AdvanceTime(200);
    input::PumpMessages();
    plan.Trace.clear();
    Click(60, 60);
    EXPECT_EQ(plan.Trace, "delete gone1 start0 down2/0 up ");
    plan.Trace.clear();
    Click(60 + ::GetSystemMetrics(SM_CXDOUBLECLK), 60);
    EXPECT_EQ(plan.Trace, "delete gone2 start0 down3/0 up ");
}

TEST_F(MouseActionTest, TheDoubleClickTestHoldsAcrossTheTickCounterWrap)
{
    // Ticks 0xFFFFFF38 and 0xFFFFFF9C: press time + double-click time wraps past zero, the difference does not.
    kxp::UseVirtualClock(0x1'0000'0000ull - 200);
    plan.Park = true;
    Click(60, 60);
    kxp::AdvanceTime(100);
    Click(60, 60);
    EXPECT_EQ(plan.Trace, "start0 down1/0 up down1/1 up ");
}

TEST_F(MouseActionTest, CaptureLossEndsThePress)
{
    Press(50, 50);
    TWindow other(nullptr, "other");
    other.Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    other.Attr.W = other.Attr.H = 50;
    other.Create();
    ::SetCapture(other.Handle);
    EXPECT_EQ(plan.Trace, "start0 down1/0 up delete gone1 ");
    ::ReleaseCapture();
    Release();
}

TEST_F(MouseActionTest, AnActionThatEndsItsOwnPressIsNotTouchedAfterwards)
{
    // Cancelling releases the capture, whose end of press deletes the action inside its own callback; the
    // sanitizer build catches any later use.
    plan.CancelInButtonDown = true;
    Press(50, 50);
    EXPECT_FALSE(window->ExistMouseAction());
    Release();
    plan.CancelInButtonDown = false;
    plan.CancelInMove = true;
    Press(50, 50);
    MoveTo(60, 50);
    EXPECT_FALSE(window->ExistMouseAction());
    Release();
    EXPECT_EQ(plan.Trace, "start0 down1/0 up delete gone1 start0 down2/0 drag(60,50) move(60,50) up+dragged delete gone2 ");
}

TEST_F(MouseActionTest, TheRepeatingTimerTicksUntilTheActionGoes)
{
    plan.TimerMs = 50;
    plan.Park = true;
    Press(50, 50);
    Wait(50);
    Wait(50);
    Release();  // the timer outlives the press while the action is parked
    Wait(50);
    EXPECT_EQ(plan.Trace, "start0 down1/0 tick1 tick2 up tick3 ");
    Wait(::GetDoubleClickTime());
    const std::string afterDeletion = plan.Trace;
    Wait(200);
    EXPECT_EQ(plan.Trace, afterDeletion);
}

TEST_F(MouseActionTest, TheCursorClipOfAPressIsUndoneWhenThePressEnds)
{
    RECT before;
    ::GetClipCursor(&before);
    const POINT corner = Screen(40, 40);
    plan.Clip = TRect(corner.x, corner.y, corner.x + 30, corner.y + 30);
    Press(50, 50);
    input::MoveMouse(corner.x + 200, corner.y + 200);  // held inside the clip
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, corner.x + 29);
    Release();
    RECT after;
    ::GetClipCursor(&after);
    EXPECT_EQ(TRect(after), TRect(before));
}

TEST_F(MouseActionTest, ModifierKeysDuringADragReachTheActionWithTheirState)
{
    Press(50, 50);
    MoveTo(60, 50);
    input::PressKey(VK_SHIFT);
    input::PumpMessages();
    EXPECT_EQ(TWindow::SendModifierKey(true, VK_SHIFT), 0);
    input::ReleaseKey(VK_SHIFT);
    input::PressKey(VK_CONTROL);
    input::PumpMessages();
    EXPECT_EQ(TWindow::SendModifierKey(true, VK_CONTROL), 0);
    input::ReleaseKey(VK_CONTROL);
    input::PumpMessages();
    Release();
    EXPECT_NE(plan.Trace.find("keydown16/mods4 keydown17/mods8 "), std::string::npos) << plan.Trace;
    // Without an action the window asks for the cursor.
    EXPECT_EQ(window->OnModifierKey(true, VK_SHIFT), 2);
}

// A sub action that records what it is told.
class TRecordingSub : public TMouseSubAction {
public:
    explicit TRecordingSub(std::string& trace) : trace_(trace) {}
    ~TRecordingSub() override { trace_ += "sub-gone "; }
    void OnMouseMove(const TPoint& screen, HWND under) override
    {
        trace_ += "sub-move(" + std::to_string(screen.x) + "," + std::to_string(screen.y) + (under ? ")" : ",none)") + " ";
    }
    void Show(bool show) override { trace_ += show ? "sub-show " : "sub-hide "; }
    void End() override { trace_ += "sub-end "; }

private:
    std::string& trace_;
};

TEST_F(MouseActionTest, ASubActionFollowsEveryMouseMessageUntilTheActionEnds)
{
    std::string subTrace;
    plan.Sub = new TRecordingSub(subTrace);
    Press(50, 50);
    MoveTo(60, 50);  // the drag starts: the sub action takes over from the next message
    const POINT p = Screen(70, 52);
    MoveTo(70, 52);
    EXPECT_EQ(subTrace, "sub-move(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ");
    subTrace.clear();
    Release();
    // The release hides the drag image, then the action's end ends and deletes its sub action, once.
    EXPECT_EQ(subTrace.substr(subTrace.find("sub-hide")), "sub-hide sub-end sub-gone ");
    subTrace.clear();
    MoveTo(80, 80);
    EXPECT_EQ(subTrace, "");  // the hook is gone
}

// An image-list drag that records its calls.
class TRecordingDrag : public TImageListDrag {
public:
    explicit TRecordingDrag(std::string& trace) : trace_(trace) {}
    void Move(const TPoint& p) override { trace_ += "move" + std::to_string(p.x) + " "; }
    void Show(bool show) override { trace_ += show ? "show " : "hide "; }
    void Finish() override { trace_ += "finish "; }

private:
    std::string& trace_;
};

TEST(DragImageListAction, EndsItsDragOnceWhetherEndedThenDeletedOrOnlyDeleted)
{
    std::string trace;
    {
        TDragImageListAction action(std::make_unique<TRecordingDrag>(trace));
        action.OnMouseMove(TPoint(5, 6), nullptr);
        action.Show(false);
        action.End();
        action.OnMouseMove(TPoint(7, 8), nullptr);  // nothing left to move
    }
    EXPECT_EQ(trace, "move5 hide finish ");
    trace.clear();
    { TDragImageListAction action(std::make_unique<TRecordingDrag>(trace)); }
    EXPECT_EQ(trace, "finish ");
}


// The real image-list drag under a mouse action: the image follows the pointer over the screen from the
// start of the drag and leaves no trace once the button is released.
TEST_F(MouseActionTest, AnImageListDragFollowsThePointerAndLeavesTheScreenAsItWas)
{
    auto list = std::make_unique<TImageList>(TSize(8, 8), ILC_COLOR24);
    ASSERT_TRUE(list->SetImageCount(1));  // one black square
    ::UpdateWindow(window->Handle);
    RECT area{};
    ::GetWindowRect(window->Handle, &area);
    std::vector<COLORREF> before;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) before.push_back(kxp::ScreenPixel(x, y));
    const POINT start = Screen(40, 40);
    auto drag = TImageListDragOfList::Begin(std::move(list), TPoint(4, 4), TPoint(start.x, start.y));
    ASSERT_NE(drag, nullptr);
    plan.Sub = new TDragImageListAction(std::move(drag));
    Press(40, 40);
    MoveTo(50, 40);  // the drag starts
    MoveTo(60, 45);
    const POINT p = Screen(60, 45);
    kxp::DragImageState s = kxp::GetDragImageState();
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.screen.left, p.x - 4);
    EXPECT_EQ(s.screen.top, p.y - 4);
    EXPECT_EQ(kxp::ScreenPixel(p.x, p.y), RGB(0, 0, 0));
    Release();
    EXPECT_FALSE(kxp::GetDragImageState().dragging);
    std::vector<COLORREF> after;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) after.push_back(kxp::ScreenPixel(x, y));
    EXPECT_EQ(after, before);
}

}  // namespace
