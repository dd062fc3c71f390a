// The EDIT control and the mouse: a click places the caret and takes the focus, a drag selects (and
// scrolls on the clock while outside), Shift+click extends, a double click selects a word.

#include "tests/platform/controls/edit_fixture.h"

namespace {

using kxtest::EditTest;
namespace input = kxp::input;

TEST_F(EditTest, AClickPlacesTheCaretAndTakesTheFocus) {
    HWND e = Make(ES_AUTOHSCROLL, "one two three");
    SetFocus(parent);
    notes.clear();
    const POINT p = ScreenPointOf(e, 3);
    input::Click(p.x, p.y);
    input::PumpMessages();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
    EXPECT_EQ(notes, "EN_SETFOCUS");
    EXPECT_EQ(GetCapture(), nullptr);
    // Shift+click extends from the caret.
    const POINT q = ScreenPointOf(e, 9);
    input::PressKey(VK_SHIFT);
    input::Click(q.x, q.y);
    input::ReleaseKey(VK_SHIFT);
    input::PumpMessages();
    EXPECT_EQ(Sel(e), std::make_pair(3, 9));
}

TEST_F(EditTest, ADragSelectsAndADoubleClickSelectsAWord) {
    HWND e = Make(ES_AUTOHSCROLL, "one two three");
    const POINT from = ScreenPointOf(e, 1), to = ScreenPointOf(e, 6);
    input::MoveMouse(from.x, from.y);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(to.x, to.y);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    EXPECT_EQ(Sel(e), std::make_pair(1, 6));
    EXPECT_EQ(GetCapture(), nullptr);
    const POINT word = ScreenPointOf(e, 9);
    input::DoubleClick(word.x, word.y);
    input::PumpMessages();
    EXPECT_EQ(Sel(e), std::make_pair(8, 13));
}

TEST_F(EditTest, ADragBelowTheTextScrollsOnTheClock) {
    // Three of ten lines show.
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", {10, 10, 110, 40});
    const POINT start = ScreenPointOf(e, 0);
    input::MoveMouse(start.x, start.y);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(start.x, start.y + 60);  // below the edit
    input::PumpMessages();
    const auto first = SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    for (int tick = 0; tick < 4; ++tick) {
        kxp::AdvanceTime(100);
        input::PumpMessages();
    }
    const auto scrolled = SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_EQ(scrolled, first + 4);
    EXPECT_EQ(notes, "EN_VSCROLL EN_VSCROLL EN_VSCROLL EN_VSCROLL");  // the parent hears of each step
    // The selection follows to the last line that shows.
    EXPECT_EQ(Sel(e).first, 0);
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(Sel(e).second), 0), scrolled + 2);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    kxp::AdvanceTime(500);
    input::PumpMessages();
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), scrolled);
}

}  // namespace
