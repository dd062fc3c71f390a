// The thread's popup text: anchored positions and the screen's edges, delays, bound regions and idle
// closing, window tool tips, the texts of mouse actions and the colours.

#include "base/system.h"
#include "controls/popup_text.h"
#include "controls/tip_look.h"
#include "tests/core/core_fixture.h"

#include <string>

namespace {

using kxtest::CoreTest;
namespace input = kxp::input;

// Each test gets a fresh top-level owner window. TearDown hides the thread's popup first, then
// deletes the owner, then lets the core fixture tear down.
class PopupTextTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        owner = MakeTop<TWindow>(nullptr, "owner");
    }
    void TearDown() override
    {
        TPopupText::Hide();
        delete owner;
        CoreTest::TearDown();
    }
    // The simulated clock moves first, and then messages are pumped until none remain, so every
    // timer due within `ms` has fired before the test checks.
    void Wait(DWORD ms)
    {
        kxp::AdvanceTime(ms);
        while (input::PumpMessages() > 0) {}
    }
    // The point is in the owner's client coordinates and is turned into screen coordinates, which
    // is what MoveMouse takes.
    void MoveTo(int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(owner->Handle, &p);
        input::MoveMouse(p.x, p.y);
        input::PumpMessages();
    }
    // With no current popup, `r` stays zero-initialised, so the result is an empty rectangle at
    // the origin.
    static TRect PopupRect()
    {
        TPopupText* popup = TPopupText::GetCurrent();
        RECT r{};
        if (popup) ::GetWindowRect(popup->Handle, &r);
        return TRect(r);
    }

    TWindow* owner = nullptr;
};

TEST_F(PopupTextTest, EachAnchoredPositionPlacesThePopupFromItsAnchor)
{
    const TSize size = MeasureTip("Anchored");
    const int w = size.cx, h = size.cy, d = 10;
    const TPoint a(400, 300);
    input::MoveMouse(200, 100);
    // The position is the top-left of the popup. For example, with a size of 80 x 20 and d = 10,
    // Above gives (400 - 40, 300 - 10 - 20) = (360, 270). RelativeToCursor ignores `a` and uses
    // the mouse at (200, 100), giving (198, 125). The value 3 is expected at (0, 0).
    const struct {
        ERelativePosition position;
        TPoint topLeft;
    } cases[] = {
        {RelativeToCursor, {200 - 2, 100 + 25}},
        {Above, {a.x - w / 2, a.y - d - h}},
        {Below, {a.x - w / 2, a.y + d}},
        {RightOf, {a.x + d, a.y - h / 2}},
        {LeftOf, {a.x - d - w, a.y - h / 2}},
        {ERelativePosition(3), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        TPopupText::Show("Anchored", owner, a, c.position, d, nullptr, -1, 0);
        ASSERT_NE(TPopupText::GetCurrent(), nullptr);
        EXPECT_TRUE(TPopupText::GetCurrent()->IsShowing());
        EXPECT_EQ(PopupRect(), TRect(c.topLeft, size));
    }
}

TEST_F(PopupTextTest, NearTheScreensEdgesThePopupKeepsItsWidthAndMovesIn)
{
    const TRect screen = TSystem::GetVirtualScreenRect();
    const TSize size = MeasureTip("Edge text");
    TPopupText::Show("Edge text", owner, TPoint(screen.right - 5, 300), RightOf, 10, nullptr, -1, 0);
    // RightOf would put the left edge at screen.right + 5, so the popup is shifted left until its
    // right edge is 2 pixels inside the screen. Its width and vertical centring stay as they were.
    EXPECT_EQ(PopupRect(), TRect(TPoint(screen.right - 2 - size.cx, 300 - size.cy / 2), size));
    TPopupText::Show("Edge text", owner, TPoint(3, 300), LeftOf, 10, nullptr, -1, 0);
    // LeftOf from x 3 would start at 3 - 10 - width. The left edge is clamped to 2 instead, and
    // the width is unchanged.
    EXPECT_EQ(PopupRect().left, 2);
    EXPECT_EQ(PopupRect().Width(), size.cx);
    TPopupText::Show("Edge text", owner, TPoint(300, screen.bottom - 5), Below, 10, nullptr, -1, 0);
    // Below would put the top at screen.bottom + 5. The expected top lies 42 pixels above that
    // point.
    EXPECT_EQ(PopupRect().top, screen.bottom - 5 + 10 - 42);
}

TEST_F(PopupTextTest, ANegativeDelayShowsAtOnceZeroWaits600AndOthersTheirTime)
{
    const struct {
        int delay;
        DWORD shownAfter;
    } cases[] = {{-1, 0}, {0, 600}, {250, 250}};
    MoveTo(20, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // Hiding first makes each case start a new popup, because an unchanged Show keeps the
        // current one, already shown by the previous case.
        TPopupText::Hide();
        TPopupText::Show("Delayed", owner, nullptr, c.delay, 0);
        TPopupText* popup = TPopupText::GetCurrent();
        ASSERT_NE(popup, nullptr);
        if (c.shownAfter) {
            // One millisecond short of the delay, the popup exists but is not yet showing; the
            // last millisecond shows it.
            Wait(c.shownAfter - 1);
            EXPECT_FALSE(popup->IsShowing());
            Wait(1);
        }
        EXPECT_TRUE(popup->IsShowing());
    }
}

TEST_F(PopupTextTest, AnUnchangedShowKeepsThePopupAndAChangedTextUpdatesItInPlace)
{
    TPopupText* first = TPopupText::Show("One", owner, TPoint(300, 300), Above, 10, nullptr, -1, 0);
    EXPECT_EQ(TPopupText::Show("One", owner, TPoint(300, 300), Above, 10, nullptr, -1, 0), first);
    // A changed text keeps the same object and resizes it to the new measured size.
    EXPECT_EQ(TPopupText::Show("Longer text", owner, TPoint(300, 300), Above, 10, nullptr, -1, 0), first);
    EXPECT_EQ(first->GetText(), "Longer text");
    EXPECT_EQ(PopupRect().Size(), MeasureTip("Longer text"));
    // Other flags make a new popup.
    TPopupText* second = TPopupText::Show("Longer text", owner, TPoint(300, 300), Above, 10, nullptr, -1, 4);
    EXPECT_EQ(TPopupText::GetCurrent(), second);
    EXPECT_EQ(second->GetFlags(), 4u);
}

TEST_F(PopupTextTest, ABoundPopupShowsOnlyInsideItsRegionAndIdleClosesItOutside)
{
    const TRect bound(10, 10, 60, 60);
    MoveTo(100, 100);
    TPopupText::Show("Bound", owner, &bound, -1, 0);
    // The cursor at (100, 100) is outside the bound (10..60), so the popup is created but not
    // shown.
    EXPECT_FALSE(TPopupText::GetCurrent()->IsShowing());
    EXPECT_TRUE(TPopupText::IsCurrentPopupTextAttachedToBoundRegion());
    MoveTo(20, 20);
    TPopupText::Show("Bound", owner, &bound, -1, 0);
    EXPECT_TRUE(TPopupText::GetCurrent()->IsShowing());
    // Idle keeps the popup while the cursor is inside the bound, and closes it once the cursor is
    // at (80, 80), outside.
    app->OnIdle();
    EXPECT_NE(TPopupText::GetCurrent(), nullptr);
    MoveTo(80, 80);
    app->OnIdle();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
}

TEST_F(PopupTextTest, IdleKeepsABoundPopupWhileAButtonIsDownOnlyWithFlagOne)
{
    const TRect bound(10, 10, 60, 60);
    MoveTo(20, 20);
    input::PressButton(VK_LBUTTON);
    // KeepWhilePressed, together with the held left button, lets the popup survive idle outside
    // the bound.
    TPopupText::Show("Held", owner, &bound, -1, TPopupText::KeepWhilePressed);
    MoveTo(80, 80);
    app->OnIdle();
    EXPECT_NE(TPopupText::GetCurrent(), nullptr);
    // Flags 0 differ from the current flags, so this makes a new popup, and idle closes that one
    // despite the held button.
    TPopupText::Show("Pressed", owner, &bound, -1, 0);
    app->OnIdle();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
    // The button is released so that later tests do not begin with it down.
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
}

TEST_F(PopupTextTest, ABoundPopupWhoseOwnerIsGoneClosesOnIdle)
{
    auto* other = MakeTop<TWindow>(nullptr, "other");
    const TRect bound(0, 0, 300, 200);
    TPopupText::Show("Orphan", other, &bound, -1, 0);
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    // The owner's handle goes while its object stays: the popup has nothing left to describe.
    ::DestroyWindow(other->Handle);
    app->OnIdle();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
    // Only the object is left to free, since its handle was destroyed above.
    delete other;
}

TEST_F(PopupTextTest, AMenuLoopClosesThePopup)
{
    const TRect bound(0, 0, 300, 200);
    MoveTo(20, 20);
    TPopupText::Show("Before the menu", owner, &bound, -1, 0);
    ASSERT_TRUE(TPopupText::GetCurrent()->IsShowing());
    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "Item");
    // Escape is queued before the modal menu loop starts, so the loop ends at once. TPM_RETURNCMD
    // keeps the chosen command from being sent to the owner.
    input::TapKey(VK_ESCAPE);
    ::TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner->Handle, nullptr);
    ::DestroyMenu(menu);
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
}

TEST_F(PopupTextTest, AWindowsToolTipShowsAfterTheMouseRestsAndGoesWhenItLeaves)
{
    owner->SetToolTip("Owner's tip");
    // Moving onto the owner creates the tool tip popup at once, but it shows only after 500 ms of
    // rest.
    MoveTo(50, 50);
    TPopupText* popup = TPopupText::GetCurrent();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetText(), "Owner's tip");
    Wait(499);
    EXPECT_FALSE(popup->IsShowing());
    Wait(1);
    EXPECT_TRUE(popup->IsShowing());
    // The cursor leaves the owner; the next idle closes the popup.
    input::MoveMouse(1000, 700);
    input::PumpMessages();
    app->OnIdle();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
}

TEST_F(PopupTextTest, ChildToolTipsShowOnTheParentsCursorRequest)
{
    auto* child = new TWindow(owner, "child");
    child->Attr.Style = WS_CHILD | WS_VISIBLE;
    child->Attr.X = child->Attr.Y = 20;
    child->Attr.W = child->Attr.H = 40;
    child->Create();
    child->SetToolTip("Child's tip");
    // This flag makes the owner look for a child tool tip under the cursor.
    owner->SetStateFlag(wsShowChildToolTips);
    POINT p{30, 30};
    ::ClientToScreen(owner->Handle, &p);
    input::MoveMouse(p.x, p.y);
    ::SendMessageA(owner->Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(owner->Handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    EXPECT_EQ(TPopupText::GetCurrent()->GetText(), "Child's tip");
    // The popup goes with the window it describes.
    child->Destroy();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
}

// An action that labels the pointer's x above it, and nothing once past x 100.
class TLabelAction : public TMouseAction {
public:
    explicit TLabelAction(const TPoint& p) : TMouseAction(p, 0) {}

protected:
    bool OnButtonUp() override { return true; }
    // The text is set only while x is at most 100, so further right it is left empty. The colour
    // is 1 every time, and the other outputs are left untouched.
    void OnPopupText(TString<char>& text, ERelativePosition*, int*, int* colour, TPoint*) override
    {
        if (GetCurrentPoint().x <= 100) text = ("x " + std::to_string(GetCurrentPoint().x)).c_str();
        *colour = 1;
    }
};

class TLabelWindow : public TWindow {
public:
    TLabelWindow() : TWindow(nullptr, "labels") { DoMouseAction(); }
    TMouseAction* OnStartMouseAction(EMouseButton, unsigned, const TPoint& p) override { return new TLabelAction(p); }
};

TEST_F(PopupTextTest, AMouseActionsTextFollowsThePointerAndGoesWithThePress)
{
    auto* window = MakeTop<TLabelWindow>();
    auto move = [&](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(window->Handle, &p);
        input::MoveMouse(p.x, p.y);
        input::PumpMessages();
        return p;
    };
    move(50, 50);
    input::PressButton(VK_LBUTTON);
    input::PumpMessages();
    // `move` returns the screen point, which the expected rectangle is built from.
    const POINT p = move(60, 50);
    TPopupText* popup = TPopupText::GetCurrent();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetText(), "x 60");
    EXPECT_EQ(popup->GetFlags(), 3u);  // colour 1
    const TSize size = MeasureTip("x 60");
    // The popup is centred horizontally on the pointer, with its bottom 10 pixels above it.
    EXPECT_EQ(PopupRect(), TRect(TPoint(p.x - size.cx / 2, p.y - 10 - size.cy), size));
    move(150, 50);  // an empty text leaves the popup as it was
    EXPECT_EQ(TPopupText::GetCurrent(), popup);
    EXPECT_EQ(popup->GetText(), "x 60");
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    // Releasing the button ends the action, and the popup goes with it.
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
    delete window;
}

TEST_F(PopupTextTest, FlagColoursPaintTheBackgroundAndADrawingCallbackPaintsItself)
{
    const struct {
        unsigned flags;
        COLORREF background;
    } cases[] = {{2, RGB(255, 0, 0)}, {4, 0x00FF80}, {8, 0xFFFF80}, {0x10, 0x00FFFF}, {0, TColor::SysInfoBk.GetValue()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TPopupText* popup = TPopupText::Show("Colours", owner, TPoint(300, 300), Below, 10, nullptr, -1, c.flags);
        const HDC dc = ::GetDC(popup->Handle);
        // The pixel at (2, 2) is read from the popup's own DC.
        EXPECT_EQ(::GetPixel(dc, 2, 2), c.background);
        ::ReleaseDC(popup->Handle, dc);
    }
    // Every call counts itself through `data`. opGetSize reports 30 x 12; any other opcode fills
    // the given rectangle blue.
    static constexpr auto Draw = [](TPopupText::EOpcode op, void* data, void* arg) {
        ++*static_cast<int*>(data);
        if (op == TPopupText::opGetSize) {
            *static_cast<TSize*>(arg) = TSize(30, 12);
        } else {
            auto* drawing = static_cast<TPopupText::TPopupTextDrawing*>(arg);
            const HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, 255));
            ::FillRect(drawing->Dc, &drawing->Rect, brush);
            ::DeleteObject(brush);
        }
    };
    int calls = 0;
    input::MoveMouse(200, 200);
    // The unary plus turns the captureless lambda into a plain function pointer.
    TPopupText* popup = TPopupText::Show(+Draw, &calls, owner, nullptr, -1, 0);
    // The size comes from the callback. The position is 2 pixels left of and 25 below the cursor
    // at (200, 200).
    EXPECT_EQ(PopupRect(), TRect(TPoint(198, 225), TSize(30, 12)));
    const HDC dc = ::GetDC(popup->Handle);
    EXPECT_EQ(::GetPixel(dc, 15, 6), RGB(0, 0, 255));
    ::ReleaseDC(popup->Handle, dc);
    // At least one sizing call and one drawing call must have happened.
    EXPECT_GE(calls, 2);
}

}  // namespace
