// The list box with check squares: its measures, the clicks and keys that toggle through the parent, the
// repaint that asks the parent's data again, and its picture.

#include "controls/check_box_list.h"
#include "tests/controls/control_fixture.h"

#include <vector>

namespace {

using kxtest::ControlTest;

// The parent flips its flags only for commands that carry this identifier.
constexpr int ListId = 40;

// The parent's data: one flag per item, flipped by the list's command.
class TChecklistParent : public TWindow {
public:
    TChecklistParent() : TWindow(nullptr, "parent") {}
    // Item 1 starts checked and the others unchecked; the click cases below depend on this.
    std::vector<bool> checked = {false, true, false, false};
    std::string trace;
    LRESULT EvCommand(UINT id, HWND datum, UINT code) override
    {
        if (code != 0) return 0;  // the list box's own notifications (focus, selection)
        // The list passes the toggled item's index in the window-handle argument, so it is cast
        // back through an integer.
        const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(datum));
        trace += "cmd " + std::to_string(id) + "/" + std::to_string(code) + " item " + std::to_string(index) + "; ";
        // An index beyond the flags is still traced but changes nothing.
        if (id == ListId && index < checked.size()) checked[index] = !checked[index];
        return 0;
    }
};

bool IsItemChecked(CheckBoxList* list, unsigned index)
{
    // Called by the list for each square it draws. The cast holds because SetUp makes a
    // TChecklistParent the list's parent, and an index past the flags reads as unchecked.
    const auto* owner = static_cast<TChecklistParent*>(list->GetParentObject());
    return index < owner->checked.size() && owner->checked[index];
}

class CheckBoxListTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        owner = MakeTop<TChecklistParent>();
        // The list is a child of this owner rather than the fixture's tracing parent, so its
        // commands reach the flags.
        list = new CheckBoxList(owner, ListId, 10, 10, 160, 90, &IsItemChecked);
        list->Create();
        for (const char* text : {"Left", "Right", "Centre", "Surround"}) list->AddString(text);
        Paint(list->Handle);
    }
    void TearDown() override
    {
        // The owner is made here and not by the base fixture, so it is deleted here.
        delete owner;
        ControlTest::TearDown();
    }
    TRect Row(int index) const
    {
        RECT r{};
        ::SendMessageA(list->Handle, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        return TRect(r);
    }
    // The middle of an item's check square is dark when checked (the mark), light when not.
    bool ShowsCheck(int index)
    {
        // Repainting makes the list ask the parent's data again, so the square shows the current
        // flag.
        Paint(list->Handle);
        const TRect row = Row(index);
        // The square spans the item height, so half of that height from the row's left edge is its
        // centre; with a 16-pixel font that is x = 8.
        const COLORREF c = PixelOf(list->Handle, row.left + list->GetItemHeight() / 2, row.top + row.Height() / 2);
        // Dark means a channel sum below 384: a black mark sums to 0 and passes, while white sums
        // to 765 and fails.
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    }
    int Selected() const { return int(::SendMessageA(list->Handle, LB_GETCURSEL, 0, 0)); }

    TChecklistParent* owner = nullptr;
    CheckBoxList* list = nullptr;
};

TEST_F(CheckBoxListTest, RowsAreAsHighAsTheFontAndTheCheckZoneOnePixelWider)
{
    const HDC dc = ::GetDC(nullptr);
    // Measures with the list's own font, or with DEFAULT_GUI_FONT when the list reports none.
    const HGDIOBJ old = ::SelectObject(dc, HGDIOBJ(::SendMessageA(list->Handle, WM_GETFONT, 0, 0))
                                               ? HGDIOBJ(::SendMessageA(list->Handle, WM_GETFONT, 0, 0))
                                               : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_EQ(list->GetItemHeight(), metrics.tmHeight);
    EXPECT_EQ(Row(1).Height(), metrics.tmHeight);
    EXPECT_EQ(list->GetCheckZoneWidth(), metrics.tmHeight + 1);
}

TEST_F(CheckBoxListTest, AClickOnTheSquareTogglesThroughTheParentAndOneOnTheTextOnlySelects)
{
    const struct {
        const char* name;
        int item;
        bool onSquare;
        const char* trace;
        bool checkedAfter;
    } cases[] = {
        {"square of an unchecked item", 0, true, "cmd 40/0 item 0; ", true},
        {"square of a checked item", 1, true, "cmd 40/0 item 1; ", false},
        {"text of an item", 2, false, "", false},
        {"the last pixel of the zone", 3, true, "cmd 40/0 item 3; ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRect row = Row(c.item);
        // Item 3 is clicked on the zone's last pixel, the other squares at x = 5, and text 10
        // pixels past the zone; with a zone 17 pixels wide that gives 16 and 27.
        const int x = c.item == 3 ? list->GetCheckZoneWidth() - 1 : c.onSquare ? 5 : list->GetCheckZoneWidth() + 10;
        Press(list->Handle, x, row.top + 3);
        Release();
        // Every click selects its item, whether or not it toggles.
        EXPECT_EQ(Selected(), c.item);
        EXPECT_EQ(owner->trace, c.trace);
        owner->trace.clear();
        // The painted square must agree with the parent's flag after the click.
        EXPECT_EQ(ShowsCheck(c.item), c.checkedAfter);
    }
    // Clicking the text just beyond the zone does not toggle either.
    Press(list->Handle, list->GetCheckZoneWidth(), Row(0).top + 3);
    // The zone covers x from 0 to its width minus one, so x equal to the width is the first pixel
    // of the text.
    Release();
    EXPECT_EQ(owner->trace, "");
}

TEST_F(CheckBoxListTest, TheSpaceBarTogglesTheSelectedItem)
{
    // Clicking the text selects item 2 and gives the list focus without toggling it.
    Press(list->Handle, list->GetCheckZoneWidth() + 10, Row(2).top + 3);
    Release();
    ASSERT_EQ(::GetFocus(), list->Handle);
    EXPECT_FALSE(ShowsCheck(2));
    kxp::input::TapKey(VK_SPACE);
    Pump();
    EXPECT_EQ(owner->trace, "cmd 40/0 item 2; ");
    EXPECT_TRUE(ShowsCheck(2));
    // Other keys move the selection without toggling.
    kxp::input::TapKey(VK_DOWN);
    Pump();
    EXPECT_EQ(Selected(), 3);
    // The trace still holds only the space bar's toggle.
    EXPECT_EQ(owner->trace, "cmd 40/0 item 2; ");
}

TEST_F(CheckBoxListTest, Picture)
{
    // Selecting item 1 first puts the selection highlight and a checked square into the golden
    // picture together.
    Press(list->Handle, list->GetCheckZoneWidth() + 10, Row(1).top + 3);
    Release();
    Paint(list->Handle);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(list->Handle), "checkbox_list"));
}

}  // namespace
