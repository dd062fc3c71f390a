// The client-area scrollers (TScroller, WindowScroller) and the system-bar wrapper ScrollBar: units and
// pages, the window's own bars and their 32767 limit, the view origin while painting, auto scroll, half a
// window of overscroll with begin/end callbacks, and a bar that scrolls up to five windows.

#include "controls/scroll_bar.h"
#include "controls/scroller.h"
#include "controls/window_scroller.h"
#include "graphics/dc.h"
#include "tests/controls/control_fixture.h"

namespace {

using kxtest::ControlTest;

// A window that records the paint rectangle and the viewport origin its Paint sees.
class TViewWindow : public TWindow {
public:
    explicit TViewWindow(TWindow* parent) : TWindow(parent, "view") {}
    TRect painted;
    TPoint origin;
    void Paint(TDC& dc, bool, TRect& rect, void*) override
    {
        painted = rect;
        origin = dc.GetViewportOrg();
    }
};

class ScrollerTest : public ControlTest {
protected:
    // A child of 200 x 120 with both scroll bars, scrolled by `scroller`.
    TViewWindow* MakeView(DWORD bars = WS_HSCROLL | WS_VSCROLL)
    {
        auto* view = new TViewWindow(parent);
        view->Attr.Style = WS_CHILD | WS_VISIBLE | bars;
        view->Attr.X = 10, view->Attr.Y = 10, view->Attr.W = 200, view->Attr.H = 120;
        return view;
    }
    static TSize Client(HWND w)
    {
        RECT r{};
        ::GetClientRect(w, &r);
        return TSize(r.right, r.bottom);
    }
    static SCROLLINFO BarInfo(HWND w, int bar)
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(w, bar, &info);
        return info;
    }
};

TEST_F(ScrollerTest, PagesFollowTheClientAndBarsHoldAtMost32767)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<TScroller>(view, 10, 20, 1000, 40000);
    TScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    const TSize client = Client(view->Handle);
    EXPECT_TRUE(scroller->HasHSBar && scroller->HasVSBar);
    EXPECT_EQ(scroller->XPage, (client.cx + 1) / 10 - 1);
    EXPECT_EQ(scroller->YPage, (client.cy + 1) / 20 - 1);
    EXPECT_EQ(BarInfo(view->Handle, SB_HORZ).nMax, 1000);
    EXPECT_EQ(BarInfo(view->Handle, SB_VERT).nMax, 32767);
    // Units below 1 are one pixel: no division by zero in the page.
    scroller->SetUnits(0, -3);
    EXPECT_EQ(scroller->XUnit, 1);
    EXPECT_EQ(scroller->XPage, client.cx);
    // The conversions of the system bar's values.
    EXPECT_EQ(scroller->YScrollValue(20000), 16383);
    EXPECT_EQ(scroller->YRangeValue(16384), 20000);
    EXPECT_TRUE(scroller->IsVisibleRect(0, 0, 1, 1));
    scroller->SetUnits(10, 20);
    scroller->ScrollTo(100, 0);
    EXPECT_FALSE(scroller->IsVisibleRect(0, 0, 100, 1));   // ends where the view begins
    EXPECT_TRUE(scroller->IsVisibleRect(0, 0, 101, 1));
    EXPECT_FALSE(scroller->IsVisibleRect(100 + scroller->XPage + 2, 0, 5, 5));
}

TEST_F(ScrollerTest, ScrollCodesMoveByLinesPagesAndTheScaledThumb)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<TScroller>(view, 10, 20, 1000, 40000);
    TScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    const long xPage = scroller->XPage;
    const struct {
        bool vertical;
        UINT code;
        int thumb;
        long x, y;
    } steps[] = {
        {false, SB_LINEDOWN, 0, 1, 0},
        {false, SB_PAGEDOWN, 0, 1 + xPage, 0},
        {false, SB_LINEUP, 0, xPage, 0},
        {false, SB_THUMBPOSITION, 700, 700, 0},
        {false, SB_BOTTOM, 0, 1000, 0},
        {false, SB_PAGEDOWN, 0, 1000, 0},     // at the end it stays
        {false, SB_TOP, 0, 0, 0},
        {false, SB_LINEUP, 0, 0, 0},
        {true, SB_THUMBTRACK, 16384, 0, 20000},  // a range past 32767: scaled
        {true, SB_BOTTOM, 0, 0, 40000},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.code) + (s.vertical ? " vertical" : " horizontal"));
        ::SendMessageA(view->Handle, s.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(s.code, s.thumb), 0);
        EXPECT_EQ(scroller->XPos, s.x);
        EXPECT_EQ(scroller->YPos, s.y);
    }
    // After a paint the bars' thumbs show the position, scaled on the long axis.
    ::InvalidateRect(view->Handle, nullptr, FALSE);
    ::UpdateWindow(view->Handle);
    EXPECT_EQ(::GetScrollPos(view->Handle, SB_VERT), 32767);
    EXPECT_EQ(::GetScrollPos(view->Handle, SB_HORZ), 0);
    // Without track mode a thumb track does not move the view.
    scroller->SetTrackMode(false);
    ::SendMessageA(view->Handle, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    EXPECT_EQ(scroller->XPos, 0);
}

TEST_F(ScrollerTest, ClicksOnTheWindowsOwnBarReachTheScroller)
{
    TViewWindow* view = MakeView(WS_VSCROLL);
    auto owned = std::make_unique<TScroller>(view, 1, 1, 0, 500);
    TScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    RECT window{};
    ::GetWindowRect(view->Handle, &window);
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    // The down arrow at the bottom of the vertical bar.
    kxp::input::Click(window.right - 3, window.bottom - arrow / 2);
    Pump();
    EXPECT_EQ(scroller->YPos, 1);
}

TEST_F(ScrollerTest, PaintingSeesDocumentCoordinatesWhileTheOriginFits)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<TScroller>(view, 10, 20, 5000, 100);
    TScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    const TSize client = Client(view->Handle);
    scroller->ScrollTo(30, 2);
    ::InvalidateRect(view->Handle, nullptr, FALSE);
    ::UpdateWindow(view->Handle);
    EXPECT_EQ(view->origin, TPoint(-300, -40));
    EXPECT_EQ(view->painted, TRect(300, 40, 300 + client.cx, 40 + client.cy));
    // Past 32767 pixels the origin cannot move: the window paints in client coordinates.
    scroller->ScrollTo(4000, 2);
    ::InvalidateRect(view->Handle, nullptr, FALSE);
    ::UpdateWindow(view->Handle);
    EXPECT_EQ(view->origin, TPoint(0, 0));
    EXPECT_EQ(view->painted, TRect(0, 0, client.cx, client.cy));
}

TEST_F(ScrollerTest, AutoScrollMovesALinePerTenPixelsUpToAPage)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<TScroller>(view, 1, 2, 1000, 1000);
    TScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    const TSize client = Client(view->Handle);
    const struct {
        int y;
        long line;
        long move;
    } cases[] = {
        {50, 3, 0},                  // inside: nothing
        {-5, 3, -3},                 // less than 10 pixels above: a line
        {-25, 3, -6},                // two lines
        {client.cy + 31, 3, 9},      // below: three lines
        {-25, 50, -scroller->YPage}, // two lines of 50 are more than a page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        scroller->YLine = c.line;
        scroller->ScrollTo(0, 500);
        MoveTo(view->Handle, 50, c.y);
        scroller->AutoScroll();
        EXPECT_EQ(scroller->YPos - 500, c.move);
    }
    scroller->SetAutoMode(false);
    scroller->ScrollTo(0, 500);
    MoveTo(view->Handle, 50, -25);
    scroller->AutoScroll();
    EXPECT_EQ(scroller->YPos, 500);
}

// The window scroller.

struct TSeriesLog {
    std::string trace;
};
void BeginSeries(WindowScroller*, void* data) { static_cast<TSeriesLog*>(data)->trace += "begin; "; }
void EndSeries(WindowScroller*, void* data) { static_cast<TSeriesLog*>(data)->trace += "end; "; }

TEST_F(ScrollerTest, AWindowScrollerGoesHalfAWindowPastTheEndAndNeverBelowZero)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<WindowScroller>(view, 1000, 50);
    WindowScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    const TSize client = Client(view->Handle);
    scroller->ScrollTo(5000, 5000);
    EXPECT_EQ(scroller->XPos, 1000 - client.cx / 2);
    // A range of 50 under a client of more than 100 pixels: the limit is 0, not negative.
    ASSERT_GT(client.cy / 2, 50);
    EXPECT_EQ(scroller->YPos, 0);
    scroller->ScrollTo(-10, -10);
    EXPECT_EQ(scroller->XPos, 0);
    EXPECT_EQ(scroller->YPos, 0);
}

TEST_F(ScrollerTest, AWindowScrollerTellsWhereASeriesOfStepsBeginsAndEnds)
{
    TViewWindow* view = MakeView();
    auto owned = std::make_unique<WindowScroller>(view, 100000, 1000);
    WindowScroller* scroller = owned.get();
    view->SetScroller(std::move(owned));
    view->Create();
    TSeriesLog log;
    scroller->SetProc(&BeginSeries, &EndSeries, &log);
    for (const UINT code : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_ENDSCROLL, SB_THUMBTRACK, SB_ENDSCROLL})
        ::SendMessageA(view->Handle, WM_HSCROLL, MAKEWPARAM(code, 16384), 0);
    EXPECT_EQ(log.trace, "begin; end; begin; end; ");
    // The thumb of a long range: 16384 × 100000 × 32769 ÷ 2^30.
    EXPECT_EQ(scroller->XPos, 50001);
    // A bar's thumb is set only when it differs.
    scroller->SetScrollPos(SB_HORZ, 1234, true);
    EXPECT_EQ(::GetScrollPos(view->Handle, SB_HORZ), 1234);
}

// The system-bar wrapper.

class ScrollBarTest : public ScrollerTest {
protected:
    // A horizontal bar under a view; `count` views attached.
    ScrollBar* MakeBar(int count)
    {
        for (int i = 0; i < count; ++i) {
            views.push_back(MakeView(0));
            views.back()->Attr.Y = 10 + 25 * i;
            views.back()->Attr.H = 20;
            views.back()->Create();
        }
        auto* bar = new ScrollBar(parent, count ? views[0] : nullptr, true, ScrollBar::AtBottom);
        bar->Attr.X = 10, bar->Attr.Y = 150, bar->Attr.W = 200, bar->Attr.H = 16;
        for (int i = 1; i < count; ++i) bar->AddScrollWindow(views[size_t(i)]);
        bar->Create();
        return bar;
    }
    std::vector<TViewWindow*> views;
};

TEST_F(ScrollBarTest, RangesBeyond32767AreScaledOnTheSystemBar)
{
    ScrollBar* bar = MakeBar(1);
    const struct {
        long range, page, position;
        int max;
        UINT page32;
        int pos32;
    } cases[] = {
        {100000, 1000, 50000, 32767, 328, 16383},
        {500, 50, 100, 500, 50, 100},
        {32767, 100, 32667, 32767, 100, 32667},
        {32768, 0, 32768, 32767, 1, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        bar->SetBarRange(c.range, c.page, false);
        bar->ScrollTo(c.position, false);
        const SCROLLINFO info = BarInfo(bar->Handle, SB_CTL);
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, c.max);
        EXPECT_EQ(info.nPage, c.page32);
        EXPECT_EQ(info.nPos, c.pos32);
        EXPECT_EQ(bar->GetPosition(), c.position);
    }
    // A value of the scaled system bar stands for a position of the range.
    bar->SetBarRange(100000, 1000, false);
    bar->SetPosition32(16384);
    EXPECT_EQ(bar->GetPosition(), 50001);
    bar->ScrollTo(200000, false);
    EXPECT_EQ(bar->GetPosition(), 99000);
}

TEST_F(ScrollBarTest, UpToFiveWindowsScrollTogetherAndASixthIsRefused)
{
    ScrollBar* bar = MakeBar(5);
    EXPECT_EQ(bar->WindowCount(), 5);
    auto* sixth = MakeView(0);
    sixth->Attr.H = 20;
    sixth->Create();
    EXPECT_FALSE(bar->AddScrollWindow(sixth));
    EXPECT_FALSE(bar->AddScrollWindow(views[2]));  // already there
    EXPECT_FALSE(bar->AddScrollWindow(nullptr));
    EXPECT_TRUE(bar->RemoveScrollWindow(views[4]));
    EXPECT_TRUE(bar->AddScrollWindow(sixth));
    EXPECT_FALSE(bar->RemoveScrollWindow(views[4]));
    // Scrolling by 10 units of 2 pixels: each window's contents move and a 20-pixel strip is exposed.
    bar->SetBarRange(1000, 100, false);
    bar->SetUnits(2);
    for (TWindow* w : {static_cast<TWindow*>(views[0]), static_cast<TWindow*>(sixth)}) ::ValidateRect(w->Handle, nullptr);
    bar->ScrollTo(10, false);
    for (TWindow* w : {static_cast<TWindow*>(views[0]), static_cast<TWindow*>(sixth)}) {
        RECT update{};
        ::GetUpdateRect(w->Handle, &update, FALSE);
        EXPECT_EQ(TRect(update), TRect(200 - 20, 0, 200, 20));
    }
    // Without the scroll mode each window is invalidated whole; with update they are painted at once.
    bar->SetScrollMode(false);
    bar->ScrollTo(20, false);
    RECT update{};
    ::GetUpdateRect(views[1]->Handle, &update, FALSE);
    EXPECT_EQ(TRect(update), TRect(0, 0, 200, 20));
    bar->ScrollTo(30, true);
    EXPECT_FALSE(::GetUpdateRect(views[1]->Handle, nullptr, FALSE));
}

TEST_F(ScrollBarTest, TheSystemBarsArrowsScrollThroughTheParent)
{
    ScrollBar* bar = MakeBar(1);
    bar->SetBarRange(100000, 1000, true);
    RECT r{};
    ::GetWindowRect(bar->Handle, &r);
    kxp::input::Click(r.right - 3, r.top + 8);  // the right arrow
    Pump();
    EXPECT_EQ(bar->GetPosition(), 1);
    kxp::input::Click(r.left + 100, r.top + 8);  // the page area after the thumb
    Pump();
    EXPECT_EQ(bar->GetPosition(), 1001);
}

}  // namespace
