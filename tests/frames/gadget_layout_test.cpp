// The three layout passes against rectangles worked out by hand, how a layout is applied, the list's
// insertion rules and the margins' units.

#include "frames/decoration_gadgets.h"
#include "frames/gadget_list.h"
#include "frames/gadget_margins.h"
#include "tests/frames/gadget_fixture.h"

#include <vector>

namespace kxtest {
namespace {

struct TGadgetShape {
    int w, h;
    bool wide = false;
    bool fills = false;
    bool hidden = false;
    int border = TGadget::None;
};

class GadgetLayoutTest : public GadgetTest {
protected:
    // A bar with pixel margins (left, right, top, bottom) and the gadgets, not yet created.
    TGadgetWindow* MakeBar(TTileDirection direction, const std::vector<TGadgetShape>& shapes, int l, int r, int t, int b)
    {
        auto* bar = new TGadgetWindow(parent, direction);
        bar->SetMargins(TGadgetMargins(TGadgetMargins::Pixels, l, r, t, b));
        for (const TGadgetShape& s : shapes) {
            auto* g = new TFixedGadget(s.w, s.h, 0, s.border);
            g->WideAsPossible = s.wide;
            g->FillsRow = s.fills;
            g->SetVisible(!s.hidden);
            bar->InsertGadget(*g);
        }
        return bar;
    }
    static std::vector<TRect> Bounds(const TLayoutInfo& layout)
    {
        std::vector<TRect> out;
        for (const TLayoutRecord& r : layout.GadgetBounds) out.push_back(r.Bounds);
        return out;
    }
    static std::vector<int> Extents(const TLayoutInfo& layout)
    {
        std::vector<int> out;
        for (const TLayoutRecord& r : layout.GadgetBounds) out.push_back(r.Extent);
        return out;
    }
};

TEST_F(GadgetLayoutTest, RowCentresGadgetsSharesFreeWidthAmongWideOnesAndStretchesFillRowOnes)
{
    // Two wide gadgets share what the 95 inner pixels leave after 10 + 20 + 6: 29 each, except that the
    // second wants 30. The row is 12 high (the fill-row gadget does not count).
    struct TCase {
        int windowWidth;
        std::vector<TRect> expected;
        TSize desired;
    } cases[] = {
        {100,
         {{2, 3, 12, 11}, {12, 1, 32, 13}, {32, 1, 38, 13}, {38, 4, 67, 10}, {67, 4, 97, 10}},
         {100, 14}},
        // Fixed gadgets wider than the window: the share is 0 and the wide ones keep their own widths.
        {30, {{2, 3, 12, 11}, {12, 1, 32, 13}, {32, 1, 38, 13}, {38, 4, 43, 10}, {43, 4, 73, 10}}, {76, 14}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.windowWidth);
        TGadgetWindow* bar = MakeBar(Horizontal, {{10, 8}, {20, 12}, {6, 4, false, true}, {5, 6, true}, {30, 6, true}}, 2, 3, 1, 1);
        bar->Attr.W = c.windowWidth;
        TLayoutInfo layout;
        bar->LayoutGadgets(Horizontal, layout);
        EXPECT_EQ(Bounds(layout), c.expected);
        EXPECT_EQ(layout.DesiredSize, c.desired);
        delete bar;
    }
}

TEST_F(GadgetLayoutTest, NeighboursWithPlainBordersShareOneBorderLine)
{
    const int border = ::GetSystemMetrics(SM_CXBORDER);
    TGadgetWindow* bar = MakeBar(Horizontal, {{10, 8, false, false, false, TGadget::Plain},
                                              {10, 8, false, false, false, TGadget::Plain},
                                              {10, 8}},
                                 0, 0, 0, 0);
    TLayoutInfo layout;
    bar->LayoutGadgets(Horizontal, layout);
    const int first = 10 + 2 * border;  // the plain border adds one border width on each side
    EXPECT_EQ(layout.GadgetBounds[1].Bounds.left, first - border);
    // Only between two plain-bordered gadgets.
    EXPECT_EQ(layout.GadgetBounds[2].Bounds.left, layout.GadgetBounds[1].Bounds.right);
    delete bar;
}

TEST_F(GadgetLayoutTest, ColumnCentresGadgetsHorizontallyAndStretchesFillRowOnesToTheColumn)
{
    TGadgetWindow* bar = MakeBar(Vertical, {{10, 8}, {20, 12}, {6, 4, false, true}}, 2, 3, 1, 1);
    TLayoutInfo layout;
    bar->LayoutGadgets(Vertical, layout);
    EXPECT_EQ(Bounds(layout), (std::vector<TRect>{{7, 1, 17, 9}, {2, 9, 22, 21}, {2, 21, 22, 25}}));
    EXPECT_EQ(layout.DesiredSize, TSize(25, 26));
    delete bar;
}

TEST_F(GadgetLayoutTest, WrappedRowsBreakAtTheHiddenGroupBoundaryWithTheRowMargin)
{
    // Row width 60, margins 2/2/1/1: the first group and the hidden boundary fit, the next group does not:
    // the row breaks at the hidden gadget and the next row starts 4 pixels lower than the row height
    // alone gives. The second group then wraps at a visible gadget, without the margin.
    TGadgetWindow* bar = MakeBar(Rectangular, {{20, 10}, {20, 10}, {4, 10, false, false, true}, {20, 8}, {20, 10}, {20, 10}},
                                 2, 2, 1, 1);
    bar->SetRectangularDimensions(60, 0);
    TLayoutInfo layout;
    bar->LayoutGadgets(Rectangular, layout);
    EXPECT_EQ(Bounds(layout), (std::vector<TRect>{{2, 1, 22, 11}, {22, 1, 42, 11}, {42, 1, 46, 11},
                                                  {2, 16, 22, 24}, {22, 15, 42, 25}, {2, 25, 22, 35}}));
    EXPECT_EQ(Extents(layout), (std::vector<int>{10, 10, 0, 10, 10, -22}));
    EXPECT_EQ(layout.DesiredSize, TSize(44, 36));
    std::vector<bool> ends;
    for (TGadget* g = bar->FirstGadget(); g; g = g->NextGadget()) ends.push_back(g->IsEndOfRow());
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, false, true, false}));
    delete bar;
}

TEST_F(GadgetLayoutTest, WhenNoTwoNeighboursFitEveryGadgetHasARowAndALoneFillRowGadgetSpansIt)
{
    // 20 + 6 + margins exceed the limit of 28: one gadget per row. The fill-row gadget alone in its row is
    // stretched from 0 to the row width carried over from the row above (22).
    TGadgetWindow* bar = MakeBar(Rectangular, {{20, 10}, {6, 4, false, true}, {20, 10}}, 2, 2, 1, 1);
    bar->SetRectangularDimensions(30, 0);
    TLayoutInfo layout;
    bar->LayoutGadgets(Rectangular, layout);
    EXPECT_EQ(Bounds(layout), (std::vector<TRect>{{2, 1, 22, 11}, {0, 11, 22, 15}, {2, 15, 22, 25}}));
    EXPECT_EQ(Extents(layout), (std::vector<int>{-22, -22, -22}));
    EXPECT_EQ(layout.DesiredSize, TSize(24, 26));
    delete bar;
}

TEST_F(GadgetLayoutTest, AGroupTooWideForItsRowMakesTheNextGroupStartAFreshRow)
{
    // Group one (3 x 20) wraps at a visible gadget; at the hidden boundary after it the break is forced,
    // so group two starts its own row though it would fit beside the rest of group one.
    TGadgetWindow* bar = MakeBar(Rectangular, {{20, 10}, {20, 10}, {20, 10}, {4, 10, false, false, true}, {8, 10}},
                                 0, 0, 0, 0);
    bar->SetRectangularDimensions(45, 0);
    TLayoutInfo layout;
    bar->LayoutGadgets(Rectangular, layout);
    EXPECT_EQ(Bounds(layout), (std::vector<TRect>{{0, 0, 20, 10}, {20, 0, 40, 10}, {0, 10, 20, 20},
                                                  {20, 10, 24, 20}, {0, 24, 8, 34}}));
    delete bar;
}

TEST_F(GadgetLayoutTest, TilingMovesOnlyChangedGadgetsAndAnUnusableLayoutLeavesThemInPlace)
{
    // A window whose layout array cannot be had: tiling must not read records that do not exist.
    class TStarvedBar : public TGadgetWindow {
    public:
        explicit TStarvedBar(TWindow* parent) : TWindow(parent), TGadgetWindow(parent) {}
        bool starve = false;
        void LayoutGadgets(TTileDirection direction, TLayoutInfo& layout) override
        {
            TGadgetWindow::LayoutGadgets(direction, layout);
            if (starve) layout.GadgetBounds.clear();
        }
    };
    auto* bar = new TStarvedBar(parent);
    auto* a = new TFixedGadget(10, 10);
    auto* b = new TFixedGadget(10, 10);
    bar->InsertGadget(*a);
    bar->InsertGadget(*b);
    bar->Attr.W = 100;
    const TRect first = bar->TileGadgets();
    EXPECT_EQ(first, TRect(0, 0, 20, 10));
    EXPECT_EQ(bar->TileGadgets(), TRect());  // nothing moved
    a->SetSize(TSize(4, 10));                // no window handle: no layout yet
    bar->starve = true;
    EXPECT_EQ(bar->TileGadgets(), TRect());
    EXPECT_EQ(b->GetBounds(), TRect(10, 0, 20, 10));
    delete bar;
}

TEST_F(GadgetLayoutTest, ShrinkWrappedBarTakesItsDesiredSizeWhenCreatedAndFollowsDirection)
{
    auto* bar = new TGadgetWindow(parent, Horizontal);
    bar->Attr.W = 120;
    bar->InsertGadget(*new TFixedGadget(30, 12));
    bar->InsertGadget(*new TFixedGadget(40, 16));
    bar->Create();
    RECT r;
    ::GetClientRect(bar->Handle, &r);
    EXPECT_EQ(r.right, 120);  // horizontal: the height follows the gadgets, the width is the caller's
    EXPECT_EQ(r.bottom, 16);
    EXPECT_EQ(bar->FirstGadget()->GetBounds(), TRect(0, 2, 30, 14));
    bar->SetDirection(Vertical);
    EXPECT_EQ(bar->Attr.W, 40);  // vertical: the width follows (the frame places the bar), the height is kept
    EXPECT_EQ(bar->Attr.H, 16);
    EXPECT_EQ(bar->FirstGadget()->NextGadget()->GetBounds(), TRect(0, 12, 40, 28));
    delete bar;
}

TEST(GadgetListTest, InsertsRelativeToSiblingsAndRemovesOnlyItsOwn)
{
    struct TRecordingList : TGadgetList {
        std::string log;
        void Inserted(TGadget& g) override { log += "+" + std::to_string(g.GetId()); }
        void Removed(TGadget& g) override { log += "-" + std::to_string(g.GetId()); }
    };
    TGadget a(1), b(2), c(3), d(4), stranger(9);
    TRecordingList list;
    list.InsertGadget(a);                          // after, no sibling: at the end
    list.InsertGadget(b, TGadgetList::Before);     // before, no sibling: at the front
    list.InsertGadget(c, TGadgetList::Before, &a); // before a
    list.InsertGadget(d, TGadgetList::After, &stranger);  // a sibling not in the list: at the end
    std::string order;
    for (TGadget* g = list.FirstGadget(); g; g = g->NextGadget()) order += std::to_string(g->GetId());
    EXPECT_EQ(order, "2314");
    EXPECT_EQ(list.GadgetCount(), 4);
    EXPECT_EQ(list[2], &a);
    EXPECT_EQ(list[4], nullptr);
    EXPECT_EQ(list.Remove(stranger), nullptr);
    EXPECT_EQ(list.Remove(c), &c);
    EXPECT_EQ(list.GadgetWithId(3), nullptr);
    EXPECT_EQ(list.log, "+1+2+3+4-3");

    TRecordingList other;
    other.InsertGadgetFrom(list, TGadgetList::After);
    order.clear();
    for (TGadget* g = other.FirstGadget(); g; g = g->NextGadget()) order += std::to_string(g->GetId());
    EXPECT_EQ(order, "214");
    EXPECT_EQ(list.GadgetCount(), 0);
    EXPECT_EQ(list.FirstGadget(), nullptr);
    EXPECT_EQ(other.log, "+2+1+4");
    while (TGadget* g = other.FirstGadget()) other.Remove(*g);
}

TEST(GadgetMarginsTest, ConvertsEachUnitWithSignedValues)
{
    int l, r, t, b;
    TGadgetMargins(TGadgetMargins::Pixels, -1, 2, 3, -4).GetPixels(l, r, t, b, 13);
    EXPECT_EQ((std::vector<int>{l, r, t, b}), (std::vector<int>{-1, 2, 3, -4}));
    // Eighths of the font height, rounded: (4 x 13 + 4) / 8 = 7, (-1 x 13 + 4) / 8 = -1 (toward zero).
    TGadgetMargins(TGadgetMargins::LayoutUnits, 4, -1, 8, 0).GetPixels(l, r, t, b, 13);
    EXPECT_EQ((std::vector<int>{l, r, t, b}), (std::vector<int>{7, -1, 13, 0}));
    const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
    TGadgetMargins(TGadgetMargins::BorderUnits, -1, 2, 3, 6).GetPixels(l, r, t, b, 13);
    EXPECT_EQ((std::vector<int>{l, r, t, b}), (std::vector<int>{-bx, 2 * bx, 3 * by, 6 * by}));
    TGadgetMargins().GetPixels(l, r, t, b, 13);
    EXPECT_EQ((std::vector<int>{l, r, t, b}), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace kxtest
