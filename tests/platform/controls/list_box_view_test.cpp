// The LISTBOX control's view: the top index, scrolling by the wheel, the scroll bar and the caret, item
// rectangles and hit testing, the height fitted to whole rows, and multi-column lists.

#include "tests/platform/controls/list_box_fixture.h"

namespace {

using kxtest::ListBoxTest;
namespace input = kxp::input;

std::vector<std::string> Numbers(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back(std::to_string(i));
    return items;
}

TEST_F(ListBoxTest, TheTopIndexStaysWithinTheItemsThatFillTheList) {
    HWND list = Make(0, {10, 10, 110, 60});  // five rows
    Add(list, Numbers(20));
    struct Case {
        WPARAM top;
        LRESULT answer;
        LRESULT shown;
    };
    const Case cases[] = {{3, LB_OKAY, 3}, {15, LB_OKAY, 15}, {19, LB_OKAY, 15}, {20, LB_ERR, 15}, {0, LB_OKAY, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Send(list, LB_SETTOPINDEX, c.top), c.answer) << c.top;
        EXPECT_EQ(Send(list, LB_GETTOPINDEX), c.shown) << c.top;
    }
    // Selecting an item below the view brings it in at the bottom; one above, at the top.
    Send(list, LB_SETCURSEL, 12);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 8);
    Send(list, LB_SETCURSEL, 2);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 2);
    RECT r{};
    EXPECT_EQ(Send(list, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_EQ(r.right, 100);
    // LB_ITEMFROMPOINT: the nearest item, and whether the point lies outside the items.
    EXPECT_EQ(Send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25)), MAKELRESULT(4, 0));
    Send(list, LB_SETTOPINDEX, 15);
    EXPECT_EQ(Send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45)), MAKELRESULT(19, 0));
    Send(list, LB_DELETESTRING, 19);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 14);  // the view still ends with the last item
    EXPECT_EQ(HIWORD(Send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 200))), 1);
}

TEST_F(ListBoxTest, TheWheelAndTheScrollBarMoveTheTopIndex) {
    HWND list = Make(WS_VSCROLL, {10, 10, 110, 60});
    Add(list, Numbers(30));
    SetFocus(list);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 29);
    EXPECT_EQ(si.nPage, 5u);
    // A notch away from the user scrolls three lines up; towards, three down.
    input::TurnWheel(-WHEEL_DELTA);
    input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3);
    input::TurnWheel(-2 * WHEEL_DELTA);
    input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 9);
    input::TurnWheel(WHEEL_DELTA);
    input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 6);
    // A click on the bar's down arrow scrolls one line; the bar follows.
    RECT w{};
    GetWindowRect(list, &w);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    input::Click(w.right - 3, w.bottom - arrow / 2);
    input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 7);
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nPos, 7);
    // The bar's messages: page, bottom, thumb.
    Send(list, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 12);
    Send(list, WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 25);
    // Keys move the caret and the view follows it.
    Tap(VK_HOME);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
    Tap(VK_NEXT);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 4);
    Tap(VK_NEXT);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 8);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 4);
}

TEST_F(ListBoxTest, TheHeightShrinksToWholeRowsUnlessAskedNotTo) {
    HWND fitted = Make(0, {10, 10, 110, 67}, 1);
    HWND free = Make(LBS_NOINTEGRALHEIGHT, {120, 10, 220, 67}, 2);
    RECT r{};
    GetClientRect(fitted, &r);
    EXPECT_EQ(r.bottom, 50);
    GetClientRect(free, &r);
    EXPECT_EQ(r.bottom, 57);
    SetWindowPos(fitted, nullptr, 0, 0, 100, 84, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(fitted, &r);
    EXPECT_EQ(r.bottom, 80);
}

TEST_F(ListBoxTest, AMultiColumnListFillsColumnsAndScrollsByColumn) {
    // Four rows of 40-pixel columns, two and a half columns showing, above a horizontal bar that stays.
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    HWND list = Make(LBS_MULTICOLUMN | WS_HSCROLL | LBS_DISABLENOSCROLL, {10, 10, 110, 10 + 40 + bar});
    Send(list, LB_SETCOLUMNWIDTH, 40);
    Add(list, Numbers(20));
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_EQ(client.bottom, 40);
    RECT r{};
    Send(list, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 80);
    EXPECT_EQ(Send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(45, 35)), MAKELRESULT(7, 0));
    // Right moves a column, the view follows by whole columns.
    SetFocus(list);
    Tap(VK_DOWN);
    for (int i = 0; i < 3; ++i) Tap(VK_RIGHT);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 12);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 8);
    Send(list, WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 12);
    Send(list, WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 12);  // columns 3 and 4 are the last two
    input::TurnWheel(WHEEL_DELTA);
    input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 8);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
    EXPECT_EQ(si.nMax, 4);
    EXPECT_EQ(si.nPos, 2);
}

}  // namespace
