// The layout window: constraints solved into exact rectangles, the order of the plan, its failures, and
// what happens to relations when a child goes.

#include "core/layout_window.h"
#include "core/window_exception.h"
#include "core_fixture.h"
#include "events/framework_strings.h"

#include <vector>

namespace {

using kxtest::CoreTest;

class LayoutTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        layout = new TLayoutWindow(nullptr, "Layout");
        // A borderless popup: its client area is 400 x 300 and its edges are not pushed out.
        layout->Attr.Style = WS_POPUP | WS_VISIBLE;
        layout->Attr.X = 0, layout->Attr.Y = 0, layout->Attr.W = 400, layout->Attr.H = 300;
    }
    void TearDown() override
    {
        delete layout;
        CoreTest::TearDown();
    }

    TWindow* Child(int x, int y, int w, int h)
    {
        auto* child = new TWindow(layout, "Child");
        child->Attr.Style = WS_CHILD | WS_VISIBLE;
        child->Attr.X = x, child->Attr.Y = y, child->Attr.W = w, child->Attr.H = h;
        return child;
    }
    // Inclusive edges, as the constraints speak of them.
    std::vector<long> EdgesOf(const TWindow* child) const
    {
        RECT r{};
        ::GetWindowRect(child->Handle, &r);
        ::MapWindowPoints(nullptr, layout->Handle, reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right - 1, r.bottom - 1};
    }
    void Resize(int w, int h) { ::SetWindowPos(layout->Handle, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }
    static unsigned FailureOf(TLayoutWindow& window)
    {
        try {
            window.Layout();
        } catch (const TXWindow& x) {
            return x.GetResId();
        }
        return 0;
    }

    TLayoutWindow* layout = nullptr;
};

TEST_F(LayoutTest, DefaultMetricsKeepChildrenWhereTheyWereMade)
{
    TWindow* child = Child(10, 20, 50, 30);
    layout->SetChildLayoutMetrics(*child, TLayoutMetrics());
    ASSERT_TRUE(layout->Create());
    Resize(500, 400);
    EXPECT_EQ(EdgesOf(child), (std::vector<long>{10, 20, 59, 49}));
}

// A: 10 from the left, top 5, half the width, 20 high. B: 4 pixels right of A, level with A, its right
// edge 10 inside the window's, as high as A. C: ends one pixel before B.
TEST_F(LayoutTest, RelationsGiveHandComputedRectangles)
{
    TWindow* a = Child(0, 0, 1, 1);
    TWindow* b = Child(0, 0, 1, 1);
    TWindow* c = Child(0, 100, 1, 10);
    TLayoutMetrics ma;
    ma.X.SameAs(nullptr, EdgeLeft, 10);
    ma.Y.Absolute(EdgeTop, 5);
    ma.Width.Set(EdgeWidth, RelPercentOf, nullptr, EdgeWidth, 50);
    ma.Height.Absolute(EdgeHeight, 20);
    TLayoutMetrics mb;
    mb.X.Set(EdgeLeft, RelRightOf, a, EdgeRight, 4);
    mb.Y.SameAs(a, EdgeTop);
    mb.Width.Set(EdgeRight, RelSameAs, nullptr, EdgeRight, -10);
    mb.Height.SameAs(a, EdgeHeight);
    TLayoutMetrics mc;
    mc.X.Absolute(EdgeLeft, 0);
    mc.Width.Set(EdgeRight, RelLeftOf, b, EdgeLeft, 0);
    layout->SetChildLayoutMetrics(*c, mc);
    layout->SetChildLayoutMetrics(*b, mb);
    layout->SetChildLayoutMetrics(*a, ma);
    ASSERT_TRUE(layout->Create());
    EXPECT_EQ(EdgesOf(a), (std::vector<long>{10, 5, 209, 24}));   // right = 400 / 2 + 10 - 1
    EXPECT_EQ(EdgesOf(b), (std::vector<long>{214, 5, 389, 24}));
    EXPECT_EQ(EdgesOf(c), (std::vector<long>{0, 100, 213, 109}));
    Resize(601, 300);  // half of 601 is 300.5: the shift rounds down
    EXPECT_EQ(EdgesOf(a), (std::vector<long>{10, 5, 309, 24}));
    EXPECT_EQ(EdgesOf(b), (std::vector<long>{314, 5, 590, 24}));
    EXPECT_EQ(EdgesOf(c), (std::vector<long>{0, 100, 313, 109}));
}

TEST_F(LayoutTest, CentreAndSizePlaceAChildSymmetrically)
{
    TWindow* child = Child(0, 0, 1, 1);
    TLayoutMetrics m;
    m.X.Set(EdgeCenter, RelSameAs, nullptr, EdgeCenter);
    m.Y.Set(EdgeCenter, RelSameAs, nullptr, EdgeCenter);
    m.Width.Absolute(EdgeWidth, 100);
    m.Height.Absolute(EdgeHeight, 50);
    layout->SetChildLayoutMetrics(*child, m);
    ASSERT_TRUE(layout->Create());
    EXPECT_EQ(EdgesOf(child), (std::vector<long>{150, 125, 249, 174}));  // 150 on each side, 125 above and below
    Resize(600, 200);
    EXPECT_EQ(EdgesOf(child), (std::vector<long>{250, 75, 349, 124}));
}

TEST_F(LayoutTest, RelationsThatCannotBeOrderedReportIncomplete)
{
    ASSERT_TRUE(layout->Create());
    TWindow* a = Child(0, 0, 10, 10);
    TWindow* b = Child(0, 0, 10, 10);
    a->Create();
    b->Create();
    TLayoutMetrics ma, mb;
    ma.X.Set(EdgeLeft, RelRightOf, b, EdgeRight, 0);
    mb.X.Set(EdgeLeft, RelRightOf, a, EdgeRight, 0);
    layout->SetChildLayoutMetrics(*a, ma);
    layout->SetChildLayoutMetrics(*b, mb);
    EXPECT_EQ(FailureOf(*layout), CoreString::LayoutIncomplete);

    // Broken the cycle, the next layout succeeds.
    layout->SetChildLayoutMetrics(*b, TLayoutMetrics());
    EXPECT_EQ(FailureOf(*layout), 0u);
    EXPECT_EQ(EdgesOf(a)[0], 10);
}

TEST_F(LayoutTest, RelationToAWindowWithoutMetricsReportsInvalidRelative)
{
    ASSERT_TRUE(layout->Create());
    TWindow* a = Child(0, 0, 10, 10);
    TWindow* stranger = Child(0, 0, 10, 10);
    a->Create();
    TLayoutMetrics m;
    m.X.Set(EdgeLeft, RelBelow, stranger, EdgeBottom, 2);
    layout->SetChildLayoutMetrics(*a, m);
    EXPECT_EQ(FailureOf(*layout), CoreString::LayoutInvalidRelative);
}

// A right edge computed from the child's own left edge while the width puts the left edge after the
// right one: substituting would divide by zero. The pair is reported as circular instead.
TEST_F(LayoutTest, SubstitutionWithoutSolutionIsReportedCircular)
{
    ASSERT_TRUE(layout->Create());
    TWindow* a = Child(0, 0, 10, 10);
    a->Create();
    TLayoutMetrics m;
    m.X.Set(EdgeRight, RelSameAs, a, EdgeLeft, 0);
    m.Width.Absolute(EdgeWidth, 10);
    layout->SetChildLayoutMetrics(*a, m);
    EXPECT_EQ(FailureOf(*layout), CoreString::LayoutIncomplete);
}

TEST_F(LayoutTest, LargePercentagesAreComputedIn64Bits)
{
    ASSERT_TRUE(layout->Create());
    TWindow* unmade = Child(0, 0, 10, 10);
    unmade->DisableAutoCreate();
    TLayoutMetrics m;
    m.X.Absolute(EdgeLeft, 0);
    m.Width.Set(EdgeWidth, RelPercentOf, nullptr, EdgeWidth, 40000);  // 400 times the client width
    layout->SetChildLayoutMetrics(*unmade, m);
    layout->Layout();
    // A child without handle takes the result as its creation attributes.
    EXPECT_EQ(unmade->Attr.X, 0);
    EXPECT_EQ(unmade->Attr.W, 160000);
    EXPECT_EQ(unmade->Attr.H, 10);
}

TEST_F(LayoutTest, RemovingAChildRedirectsTheRelationsToIt)
{
    TWindow* a = Child(0, 0, 1, 1);
    TWindow* b = Child(0, 40, 1, 20);
    TLayoutMetrics ma;
    ma.X.SameAs(nullptr, EdgeLeft, 10);
    ma.Y.Absolute(EdgeTop, 0);
    ma.Width.Absolute(EdgeWidth, 50);
    ma.Height.Absolute(EdgeHeight, 10);
    TLayoutMetrics mb;
    mb.X.Set(EdgeLeft, RelRightOf, a, EdgeRight, 5);
    mb.Width.SameAs(a, EdgeWidth);
    layout->SetChildLayoutMetrics(*a, ma);
    layout->SetChildLayoutMetrics(*b, mb);
    ASSERT_TRUE(layout->Create());
    EXPECT_EQ(EdgesOf(b), (std::vector<long>{65, 40, 114, 59}));
    ASSERT_EQ(layout->GetNumChildMetrics(), 2);

    delete a;  // leaves the layout window through RemoveChild
    EXPECT_EQ(layout->GetNumChildMetrics(), 1);
    TLayoutMetrics now;
    ASSERT_TRUE(layout->GetChildLayoutMetrics(*b, now));
    EXPECT_EQ(now.X.RelWin, nullptr);               // took over A's relation to the window ...
    EXPECT_EQ(now.X.OtherEdge, EdgeLeft);           // ... with its edge
    EXPECT_EQ(now.Width.Relationship, RelAsIs);     // a width like A's keeps the width it has
    layout->Layout();
    EXPECT_EQ(EdgesOf(b), (std::vector<long>{6, 40, 55, 59}));
    EXPECT_TRUE(layout->RemoveChildLayoutMetrics(*b));
    EXPECT_FALSE(layout->RemoveChildLayoutMetrics(*b));
}

TEST_F(LayoutTest, MinimisedOrUnchangedSizeLaysNothingOut)
{
    TWindow* child = Child(0, 0, 1, 1);
    TLayoutMetrics m;
    m.X.Absolute(EdgeLeft, 10);
    m.Y.Absolute(EdgeTop, 10);
    m.Width.Absolute(EdgeWidth, 20);
    m.Height.Absolute(EdgeHeight, 20);
    layout->SetChildLayoutMetrics(*child, m);
    ASSERT_TRUE(layout->Create());
    ::MoveWindow(child->Handle, 100, 100, 20, 20, FALSE);
    ::SendMessageA(layout->Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    EXPECT_EQ(EdgesOf(child)[0], 100);
    ::SendMessageA(layout->Handle, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    EXPECT_EQ(EdgesOf(child)[0], 100);
    ::SendMessageA(layout->Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(410, 300));
    EXPECT_EQ(EdgesOf(child)[0], 10);
}

// A top-level window's edges lie one border outside its client area.
TEST_F(LayoutTest, TopLevelWindowEdgesArePushedOutByTheBorder)
{
    layout->Attr.Style = WS_OVERLAPPED | WS_VISIBLE;
    TWindow* child = Child(0, 0, 1, 1);
    TLayoutMetrics m;
    m.X.SameAs(nullptr, EdgeLeft);
    m.Y.SameAs(nullptr, EdgeTop);
    m.Width.SameAs(nullptr, EdgeRight);
    m.Width.MyEdge = EdgeRight;
    m.Height.Set(EdgeBottom, RelSameAs, nullptr, EdgeBottom);
    layout->SetChildLayoutMetrics(*child, m);
    ASSERT_TRUE(layout->Create());
    RECT client{};
    ::GetClientRect(layout->Handle, &client);
    const long cx = ::GetSystemMetrics(SM_CXBORDER), cy = ::GetSystemMetrics(SM_CYBORDER);
    ASSERT_GT(cx, 0);
    EXPECT_EQ(EdgesOf(child), (std::vector<long>{-cx, -cy, client.right - 1 + cx, client.bottom - 1 + cy}));
}

TEST_F(LayoutTest, LayoutUnitsFollowTheFontHeight)
{
    TWindow* child = Child(0, 0, 1, 1);
    TLayoutMetrics m(UnitsLayout);
    m.X.Absolute(EdgeLeft, 10);
    m.Y.Absolute(EdgeTop, 3);
    m.Width.Absolute(EdgeWidth, 40);
    m.Height.Absolute(EdgeHeight, 8);
    layout->SetChildLayoutMetrics(*child, m);
    ASSERT_TRUE(layout->Create());
    // The window answers no font: the system font measures 16 pixels, so 8 units are 16 pixels.
    HDC dc = ::GetDC(layout->Handle);
    ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    ::GetTextMetricsA(dc, &tm);
    ::ReleaseDC(layout->Handle, dc);
    ASSERT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(layout->LayoutUnitsToPixels(10), 20);
    EXPECT_EQ(EdgesOf(child), (std::vector<long>{20, 6, 20 + 80 - 1, 6 + 16 - 1}));
}

}  // namespace
