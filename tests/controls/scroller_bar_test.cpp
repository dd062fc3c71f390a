// The scroller bar as a window: its metrics and their invariants, the buttons and the corridor with the
// repeat on the clock, thumb and zoom drags, the icon's menu, the right-button jump, the owner's
// notifications, the tracking text, automatic scrolling and its pictures.

#include "controls/popup_text.h"
#include "controls/scroller_bar.h"
#include "tests/controls/control_fixture.h"

namespace {

using kxtest::ControlTest;

constexpr int BarId = 7;
constexpr UINT PositionCode = 0x87D9;
constexpr long long Tera = 1000000000000LL;

// A bar that records its virtual operations.
class TTracedBar : public TScrollerBar {
public:
    using TScrollerBar::TScrollerBar;
    std::string trace;

protected:
    void OnLeftButtonDown(ERegion region) override { trace += "down " + std::to_string(region) + "; "; }
    void OnLeftButtonUp(ERegion region) override { trace += "up " + std::to_string(region) + "; "; }
    void OnStartThumbTracking() override { trace += "start; "; }
    void OnEndThumbTracking() override { trace += "end; "; }
};

// A parent that reads the position (and offset) the bar's WM_COMMAND points to.
class TPositionParent : public TWindow {
public:
    TPositionParent() : TWindow(nullptr, "parent") {}
    std::string trace;
    LRESULT EvCommand(UINT id, HWND datum, UINT code) override
    {
        if (code == PositionCode) {
            const auto* data = reinterpret_cast<const long long*>(datum);
            trace += std::to_string(id) + ":" + std::to_string(*data) + "; ";
        }
        return 0;
    }
};

class ScrollerBarTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        button = ::GetSystemMetrics(SM_CXHSCROLL);
    }
    // A horizontal bar of 260 x 16 at (10, 20) of the parent.
    TTracedBar* Make(long long position, long long scope, long long page, long long line, int mode = 0)
    {
        auto* bar = new TTracedBar(parent, BarId, TRect(10, 20, 270, 36), true);
        bar->SetButtonMode(mode);
        bar->Create();
        bar->SetMetrics(position, scope, page, line, false);
        bar->SetNewPositionCallback([this](TScrollerBar& b) { positions += std::to_string(b.GetPosition()) + " "; });
        Paint(bar->Handle);
        return bar;
    }
    static TPoint Middle(const TRect& r) { return r.Center(); }
    static void PressAt(HWND bar, const TPoint& p) { Press(bar, p.x, p.y); }
    static void RightClick(HWND bar, const TPoint& p)
    {
        MoveTo(bar, p.x, p.y);
        kxp::input::PressButton(VK_RBUTTON);
        Pump();
        kxp::input::ReleaseButton(VK_RBUTTON);
        Pump();
    }

    int button = 0;
    std::string positions;  // what the new-position callback saw
};

TEST_F(ScrollerBarTest, MetricsKeepTheirInvariantsAndANegativePositionKeepsTheRelativePlace)
{
    const struct {
        const char* name;
        long long before[4];  // position, scope, page, line set first
        long long after[4];   // then these
        long long position, scope, page, line;
    } cases[] = {
        {"a doubled scope moves 400 to 800", {400, 1000, 10, 1}, {-1, 2000, 10, 1}, 800, 2000, 10, 1},
        {"a shrunk scope keeps the place", {900, 1000, 10, 1}, {-1, 100, 10, 1}, 90, 100, 10, 1},
        {"64 bits scale exactly", {3 * Tera, 4 * Tera, 10, 1}, {-1, 8 * Tera, 10, 1}, 6 * Tera, 8 * Tera, 10, 1},
        {"beyond the scope is its end", {0, 1000, 10, 1}, {5000, 1000, 10, 1}, 990, 1000, 10, 1},
        {"a page above the scope is the scope", {0, 0, 0, 0}, {50, 100, 400, 5}, 0, 100, 100, 5},
        {"without a scope page and line are 0", {10, 1000, 10, 1}, {5, 0, 10, 3}, 0, 0, 0, 0},
        {"from no scope a relative place is 0", {0, 0, 0, 0}, {-1, 1000, 10, 1}, 0, 1000, 10, 1},
        {"a negative scope is none", {10, 1000, 10, 1}, {0, -5, 10, 1}, 0, 0, 0, 0},
    };
    for (const bool withWindow : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withWindow ? " (window)" : " (no window)"));
            auto* bar = new TScrollerBar(parent, BarId, TRect(10, 20, 270, 36), true);
            if (withWindow) bar->Create();
            bar->SetMetrics(c.before[0], c.before[1], c.before[2], c.before[3], false);
            bar->SetMetrics(c.after[0], c.after[1], c.after[2], c.after[3], false);
            EXPECT_EQ(bar->GetPosition(), c.position);
            EXPECT_EQ(bar->GetScope(), c.scope);
            EXPECT_EQ(bar->GetPageSize(), c.page);
            EXPECT_EQ(bar->GetLineSize(), c.line);
            bar->Destroy();
            delete bar;
        }
    }
}

TEST_F(ScrollerBarTest, ScopeZeroHasNothingToScrollAndTheButtonsFollowThePosition)
{
    TScrollerBar* bar = Make(0, 0, 0, 0);
    EXPECT_TRUE(bar->NothingToScroll());
    EXPECT_FALSE(bar->IsPrevEnabled());
    EXPECT_FALSE(bar->IsNextEnabled());
    EXPECT_EQ(bar->GetLogicalPosition(), 0.0);
    bar->SetMetrics(0, 1000, 100, 10, false);
    EXPECT_FALSE(bar->IsPrevEnabled());
    EXPECT_TRUE(bar->IsNextEnabled());
    EXPECT_TRUE(bar->ScrollToEnd());
    EXPECT_EQ(bar->GetPosition(), 900);
    EXPECT_TRUE(bar->IsPrevEnabled());
    EXPECT_FALSE(bar->IsNextEnabled());
    EXPECT_FALSE(bar->ScrollTo(5000, true));  // already at the end
    EXPECT_DOUBLE_EQ(bar->GetLogicalPosition(), 0.95);
    EXPECT_TRUE(bar->ScrollToLogicalPosition(0.5, true));
    EXPECT_EQ(bar->GetPosition(), 450);
    EXPECT_TRUE(bar->ScrollToPrevPage());
    EXPECT_EQ(bar->GetPosition(), 350);
    EXPECT_EQ(positions, "900 450 350 ");
}

TEST_F(ScrollerBarTest, AHeldButtonStepsAtOnceThenAfter400AndEvery75Milliseconds)
{
    TTracedBar* bar = Make(0, 1000, 100, 10);
    const TRect next = bar->GetRegionRect(TScrollerBar::rgNextButton);
    EXPECT_EQ(next, TRect(260 - button, 0, 260, 16));
    PressAt(bar->Handle, Middle(next));
    EXPECT_EQ(positions, "10 ");
    EXPECT_EQ(bar->GetPressedRegion(), TScrollerBar::rgNextButton);
    Wait(399);
    EXPECT_EQ(positions, "10 ");
    Wait(1);
    EXPECT_EQ(positions, "10 20 ");
    Wait(74);
    EXPECT_EQ(positions, "10 20 ");
    Wait(1);
    EXPECT_EQ(positions, "10 20 30 ");
    // Off the button the repeat pauses; back on it goes on.
    MoveTo(bar->Handle, 100, 8);
    Wait(150);
    EXPECT_EQ(positions, "10 20 30 ");
    MoveTo(bar->Handle, Middle(next).x, Middle(next).y);
    Wait(75);
    EXPECT_EQ(positions, "10 20 30 40 ");
    Release();
    Wait(300);
    EXPECT_EQ(positions, "10 20 30 40 ");
    EXPECT_EQ(bar->trace, "down 2; up 2; ");
}

TEST_F(ScrollerBarTest, TheCorridorStepsByPagesAndCtrlGoesToTheEnds)
{
    const struct {
        const char* name;
        long long start;
        bool ctrl;
        bool after;  // the corridor after the thumb, else before it
        const char* positions;
    } cases[] = {
        {"after the thumb", 100, false, true, "200 "},
        {"before the thumb", 500, false, false, "400 "},
        {"Ctrl before the thumb", 500, true, false, "0 "},
        {"Ctrl after the thumb", 100, true, true, "900 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTracedBar* bar = Make(c.start, 1000, 100, 10);
        positions.clear();
        const TRect part = bar->GetRegionRect(c.after ? TScrollerBar::rgAfter : TScrollerBar::rgBefore);
        if (c.ctrl) kxp::input::PressKey(VK_CONTROL);
        PressAt(bar->Handle, TPoint(c.after ? part.right - 3 : part.left + 3, 8));
        Release();
        if (c.ctrl) kxp::input::ReleaseKey(VK_CONTROL);
        Pump();
        EXPECT_EQ(positions, c.positions);
        bar->Destroy();
        delete bar;
    }
}

TEST_F(ScrollerBarTest, DraggingTheThumbFollowsTheMouseOrSnapsWithDirectDrag)
{
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct" : "following");
        TTracedBar* bar = Make(0, 1000, 100, 10);
        bar->SetDirectDrag(direct);
        positions.clear();
        const TScrollerGeometry& g = bar->Geometry();
        const int start = g.ThumbStart(), span = g.CorridorLength() - g.ThumbLength();
        PressAt(bar->Handle, TPoint(start + 5, 8));
        EXPECT_EQ(bar->trace, "down 4; ");
        MoveTo(bar->Handle, start + 5 + 7, 8);
        // 7 pixels of `span` over 900 positions.
        const long long expected = (7 * 900 * 2 + span) / (2 * span);
        EXPECT_EQ(bar->GetPosition(), expected);
        const int laidOut = start + int((expected * span * 2 + 900) / 1800);
        EXPECT_EQ(g.ThumbStart(), direct ? laidOut : start + 7);
        MoveTo(bar->Handle, 500, 30);  // far beyond the end, and off the bar
        EXPECT_EQ(bar->GetPosition(), 900);
        Release();
        EXPECT_EQ(positions, std::to_string(expected) + " 900 ");
        EXPECT_EQ(bar->trace, "down 4; start; end; up 4; ");
        EXPECT_EQ(g.ThumbStart(), g.CorridorStart() + span);
        bar->Destroy();
        delete bar;
    }
}

TEST_F(ScrollerBarTest, LosingTheMouseEndsAPressWithoutFurtherSteps)
{
    TTracedBar* bar = Make(0, 1000, 100, 10);
    const TScrollerGeometry& g = bar->Geometry();
    // A thumb drag: tracking ends, and the thumb settles where the position puts it.
    PressAt(bar->Handle, TPoint(g.ThumbStart() + 3, 8));
    MoveTo(bar->Handle, g.ThumbStart() + 3 + 41, 8);
    const long long reached = bar->GetPosition();
    ::SetCapture(parent->Handle);
    Pump();
    EXPECT_EQ(bar->GetPressedRegion(), TScrollerBar::rgNone);
    EXPECT_EQ(bar->trace, "down 4; start; end; ");
    EXPECT_EQ(g.ThumbStart(), g.CorridorStart() + int(MulDivRound(reached, g.CorridorLength() - g.ThumbLength(), 900)));
    ::ReleaseCapture();
    Release();
    // A held button: the repeat stops.
    bar->trace.clear();
    positions.clear();
    PressAt(bar->Handle, Middle(bar->GetRegionRect(TScrollerBar::rgNextButton)));
    ::SetCapture(parent->Handle);
    Wait(600);
    EXPECT_EQ(positions, std::to_string(reached + 10) + " ");
    ::ReleaseCapture();
    Release();
    EXPECT_EQ(bar->trace, "down 2; ");
}

TEST_F(ScrollerBarTest, TheThumbIconDragsAZoomOffsetAndAQuickClickOpensTheMenu)
{
    TTracedBar* bar = Make(0, 1000, 100, 10);
    bar->UseDefaultIcons();
    bar->EnableMenu(true);
    std::string zoom;
    int menus = 0;
    bar->SetNewPositionAndOffsetCallback(
        [&](TScrollerBar& b) { zoom += std::to_string(b.GetPosition()) + "/" + std::to_string(b.GetZoomOffset()) + " "; });
    bar->SetMenuCallback([&](TScrollerBar&) { ++menus; });
    const TRect icon = bar->GetRegionRect(TScrollerBar::rgNone);
    ASSERT_FALSE(icon.IsEmpty());
    // 1. Across the bar: below it the offset is positive, above it negative, on it 0.
    PressAt(bar->Handle, icon.Center());
    EXPECT_TRUE(bar->IsZoomDragging());
    MoveTo(bar->Handle, icon.Center().x, 16 + 9);  // 10 pixels beyond the thumb's bottom row
    MoveTo(bar->Handle, icon.Center().x, -4);
    MoveTo(bar->Handle, icon.Center().x, 8);
    Release();
    EXPECT_EQ(zoom, "0/10 0/-4 0/0 ");
    EXPECT_EQ(bar->trace, "down 4; start; end; up 4; ");
    EXPECT_EQ(menus, 0);
    // 2. A click released within 500 ms opens the menu at the icon's screen rectangle.
    bar->trace.clear();
    PressAt(bar->Handle, icon.Center());
    Wait(499);
    Release();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(bar->GetMenuRect(), TRect(OnScreen(bar->Handle, icon.left, icon.top), icon.Size()));
    // 3. A slower one does not; neither does a quick one with the menu switched off.
    PressAt(bar->Handle, icon.Center());
    Wait(500);
    Release();
    bar->EnableMenu(false);
    PressAt(bar->Handle, icon.Center());
    Release();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(bar->trace, "down 4; up 4; down 4; up 4; down 4; up 4; ");
}

TEST_F(ScrollerBarTest, TheRightButtonJumpsAndGoesToTheEndsOnTheButtons)
{
    TTracedBar* bar = Make(300, 1000, 100, 10);
    const TScrollerGeometry& g = bar->Geometry();
    const int span = g.CorridorLength() - g.ThumbLength();
    positions.clear();
    // The thumb is centred on the point: the middle of the corridor is the middle position.
    RightClick(bar->Handle, TPoint(g.CorridorStart() + g.ThumbLength() / 2 + span / 2, 8));
    EXPECT_EQ(bar->GetPosition(), (span / 2 * 900 * 2 + span) / (2 * span));
    RightClick(bar->Handle, Middle(bar->GetRegionRect(TScrollerBar::rgNextButton)));
    EXPECT_EQ(bar->GetPosition(), 900);
    RightClick(bar->Handle, Middle(bar->GetRegionRect(TScrollerBar::rgPrevButton)));
    EXPECT_EQ(bar->GetPosition(), 0);
    // Holding the right button while moving keeps jumping.
    MoveTo(bar->Handle, g.CorridorStart() + 2, 8);
    kxp::input::PressButton(VK_RBUTTON);
    Pump();
    MoveTo(bar->Handle, g.CorridorStart() + g.CorridorLength() - 2, 8);
    EXPECT_EQ(bar->GetPosition(), 900);
    kxp::input::ReleaseButton(VK_RBUTTON);
    Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(bar->trace, "");  // the right button is no press of a region
}

TEST_F(ScrollerBarTest, WithoutACallbackTheParentIsToldThroughWMCommand)
{
    auto* owner = MakeTop<TPositionParent>();
    auto* bar = new TScrollerBar(owner, BarId, TRect(10, 20, 270, 36), true);
    bar->Create();
    bar->SetMetrics(0, 4 * Tera, Tera, 1, false);
    bar->ScrollTo(3 * Tera, true);
    bar->ScrollTo(5, false);
    bar->SetMetrics(-1, 8 * Tera, Tera, 1, true);  // 5 becomes 10
    EXPECT_EQ(owner->trace, "7:3000000000000; 7:10; ");
    delete owner;
}

TEST_F(ScrollerBarTest, TheTrackingTextFollowsTheThumb)
{
    TTracedBar* bar = Make(0, 1000, 100, 10);
    bar->EnableTrackingText(true);
    bar->SetTrackingTextCallback([](TScrollerBar&, long long p) { return "at " + std::to_string(p); });
    const TScrollerGeometry& g = bar->Geometry();
    // A press on a button shows the text at once, below the bar.
    PressAt(bar->Handle, Middle(bar->GetRegionRect(TScrollerBar::rgNextButton)));
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    EXPECT_EQ(TPopupText::GetCurrent()->GetText(), "at 10");
    EXPECT_TRUE(TPopupText::GetCurrent()->IsShowing());
    Release();
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
    // Dragging the thumb: the text follows the position, above the thumb.
    PressAt(bar->Handle, TPoint(g.ThumbStart() + 3, 8));
    MoveTo(bar->Handle, g.ThumbStart() + 3 + 30, 8);
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    EXPECT_EQ(TPopupText::GetCurrent()->GetText(), "at " + std::to_string(bar->GetPosition()));
    RECT tip{};
    ::GetWindowRect(TPopupText::GetCurrent()->Handle, &tip);
    EXPECT_LE(tip.bottom, OnScreen(bar->Handle, 0, g.Thumb().top).y);
    Release();
    // Without tracking text nothing shows.
    bar->EnableTrackingText(false);
    PressAt(bar->Handle, Middle(bar->GetRegionRect(TScrollerBar::rgNextButton)));
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
    Release();
}

// Automatic scrolling over a target of 200 x 100 pixels.
class ScrollerBarAutoScrollTest : public ScrollerBarTest {
protected:
    void SetUp() override
    {
        ScrollerBarTest::SetUp();
        target = new TWindow(parent, "target");
        target->Attr.Style = WS_CHILD | WS_VISIBLE;
        target->Attr.X = 20, target->Attr.Y = 50, target->Attr.W = 200, target->Attr.H = 100;
        target->Create();
        bar = Make(5000, 100000, 1000, 10);
        positions.clear();
        RECT band{};
        ::GetWindowRect(target->Handle, &band);
        // The drag begins inside the target.
        MoveTo(target->Handle, 100, 50);
        kxp::input::PressButton(VK_LBUTTON);
        Pump();
        bar->EnableAutoScroll(*target, TRect(band), false);
    }
    // Moves the cursor to a point of the target's client area, slowly enough not to pause.
    void Glide(int x, int y)
    {
        for (;;) {
            POINT at{};
            ::GetCursorPos(&at);
            ::ScreenToClient(target->Handle, &at);
            const int dx = std::clamp(x - int(at.x), -5, 5), dy = std::clamp(y - int(at.y), -5, 5);
            if (!dx && !dy) return;
            MoveTo(target->Handle, at.x + dx, at.y + dy);
            Wait(TAutoScroll::IntervalMs);
        }
    }
    long long Tick()
    {
        const long long before = bar->GetPosition();
        Wait(TAutoScroll::IntervalMs);
        return bar->GetPosition() - before;
    }

    TWindow* target = nullptr;
    TTracedBar* bar = nullptr;
};

TEST_F(ScrollerBarAutoScrollTest, TheSpeedGrowsWithTheDistanceBeyondTheEdge)
{
    // Pixels: MapLinearToExp(distance, 18) × 4 + 1, limited to the page; forwards beyond the right edge
    // (client x 200 and on), backwards before the left one.
    const struct {
        int x;
        long long step;
        int cursor;
    } cases[] = {
        {201, 1, TAutoScroll::CursorRight},    // distance 0
        {209, 9, TAutoScroll::CursorRight},    // distance 8: a speed of 2
        {219, 69, TAutoScroll::CursorRight},   // distance 18: the zone's end, 17
        {260, 69, TAutoScroll::CursorRight},   // beyond the zone: as at its end
        {-1, -1, TAutoScroll::CursorLeft},
        {-18, -69, TAutoScroll::CursorLeft},
        {100, 0, 0},                           // inside: nothing, no cursor
        {200, 0, 0},                           // on the edge itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Glide(c.x, 50);
        Tick();  // the first tick at the new place
        EXPECT_EQ(Tick(), c.step);
        EXPECT_EQ(bar->GetAutoScrollCursorId(), c.cursor);
    }
    // Shift multiplies the step by 4.
    Glide(209, 50);
    kxp::input::PressKey(VK_SHIFT);
    Pump();
    EXPECT_EQ(Tick(), 36);
    kxp::input::ReleaseKey(VK_SHIFT);
    Pump();
    // Releasing the button ends it all and gives the cursor back.
    Release();
    Tick();
    EXPECT_FALSE(bar->IsAutoScrolling());
    EXPECT_EQ(bar->GetAutoScrollCursorId(), 0);
    EXPECT_EQ(Tick(), 0);
}

TEST_F(ScrollerBarAutoScrollTest, AFastMovePausesTwoTicksAndTheBandAndTheReachLimitIt)
{
    Glide(209, 50);
    Tick();
    // A jump of more than 5 pixels: this tick and the next do not scroll.
    MoveTo(target->Handle, 215, 50);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Tick(), 0);
    EXPECT_GT(Tick(), 0);
    // Outside the band (below the target) nothing scrolls and the cursor goes.
    Glide(215, 60);
    MoveTo(target->Handle, 215, 104);
    Tick();
    Tick();
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(bar->GetAutoScrollCursorId(), 0);
    // Beyond the reach of 80 pixels nothing scrolls either.
    MoveTo(target->Handle, 200 + 81, 50);
    Tick();
    Tick();
    EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(bar->IsAutoScrolling());
    // The process-wide pause holds every tick.
    Glide(209, 50);
    Tick();
    SetAutoScrollPaused(true);
    EXPECT_EQ(Tick(), 0);
    SetAutoScrollPaused(false);
    EXPECT_EQ(Tick(), 9);
    Release();
}

TEST_F(ScrollerBarAutoScrollTest, AReferencePointMeasuresOnTheScreenOverAWiderZone)
{
    bar->DisableAutoScroll();
    const TPoint ref = OnScreen(target->Handle, 100, 50);
    bar->EnableAutoScroll(*target, ref, true);
    // Zone 100, multiplier 1 (the wide mode reaches 1000 pixels): 100 pixels right of the point is the
    // zone's end, a speed of 99 and a step of 100 positions.
    MoveTo(target->Handle, 100 + 100, 50);
    Tick();
    EXPECT_EQ(Tick(), 100);
    MoveTo(target->Handle, 100 - 1, 50);
    Tick();
    EXPECT_EQ(Tick(), -1);
    Release();
}

TEST_F(ScrollerBarTest, PicturesOfTheBar)
{
    const struct {
        const char* name;
        bool horizontal;
        int mode;
        long long position;
        bool icon;
        TScrollerBar::ERegion pressed;
    } cases[] = {
        {"scroller_h_ends", true, 0, 300, false, TScrollerBar::rgNone},
        {"scroller_h_left_icon", true, 1, 900, true, TScrollerBar::rgNone},
        {"scroller_h_next_pressed", true, 2, 0, false, TScrollerBar::rgNextButton},
        {"scroller_h_corridor_pressed", true, 0, 600, false, TScrollerBar::rgBefore},
        {"scroller_v_top", false, 3, 450, true, TScrollerBar::rgNone},
        {"scroller_empty", true, 0, -1, false, TScrollerBar::rgNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = new TScrollerBar(parent, BarId, c.horizontal ? TRect(10, 20, 210, 36) : TRect(10, 20, 26, 160),
                                     c.horizontal);
        bar->SetButtonMode(c.mode);
        bar->Create();
        if (c.position >= 0) bar->SetMetrics(c.position, 1000, 100, 10, false);
        if (c.icon) bar->UseDefaultIcons();
        Paint(bar->Handle);
        if (c.pressed != TScrollerBar::rgNone) {
            const TRect r = bar->GetRegionRect(c.pressed);
            Press(bar->Handle, r.left + 2, r.top + 2);  // one step, and held
            Paint(bar->Handle);
        }
        EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(bar->Handle), c.name));
        if (c.pressed != TScrollerBar::rgNone) Release();
        bar->Destroy();
        delete bar;
    }
}

}  // namespace
