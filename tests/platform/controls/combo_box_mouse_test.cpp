// The COMBOBOX and the mouse: the notifications of dropping and choosing for each style, the pointer
// moving the dropped list's highlight, clicks queued before the combo reads them, and the list closing on
// a click outside, on the button, on focus loss and on WM_CANCELMODE.

#include "tests/platform/controls/combo_box_fixture.h"

namespace {

using kxtest::ComboBoxTest;

TEST_F(ComboBoxTest, ClickingTheButtonDropsTheListAndClickingAnItemChoosesItInEveryDropDownStyle) {
    for (const DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN | CBS_AUTOHSCROLL)}) {
        SCOPED_TRACE(style);
        HWND combo = Make(style);
        Add(combo, {"apple", "banana", "cherry"});
        Send(combo, CB_SETCURSEL, 0);
        ClickAt(ButtonPoint(combo));
        EXPECT_EQ(TakeNotes(), "SETFOCUS DROPDOWN");
        EXPECT_TRUE(Dropped(combo));
        const HWND list = Info(combo).hwndList;
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_EQ(GetCapture(), combo);
        // The list shows below the combo, above every other window.
        RECT c{}, l{};
        GetWindowRect(combo, &c);
        GetWindowRect(list, &l);
        EXPECT_EQ(l.top, c.bottom);
        EXPECT_EQ(l.left, c.left);
        EXPECT_TRUE(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_TOPMOST);
        ClickAt(RowPoint(combo, 2));
        EXPECT_EQ(TakeNotes(), "SELENDOK CLOSEUP SELCHANGE");
        EXPECT_FALSE(Dropped(combo));
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
        EXPECT_EQ(Text(combo), "cherry");
        // The focus stays with the combo: its edit field when it has one.
        EXPECT_EQ(GetFocus(), Info(combo).hwndItem);
        DestroyWindow(combo);
        EXPECT_FALSE(IsWindow(list));
    }
}

TEST_F(ComboBoxTest, ASelectionFieldDropsOnAClickAnywhereButAnEditFieldOnlyTakesTheFocus) {
    HWND list = Make(CBS_DROPDOWNLIST);
    Add(list, {"apple"});
    ClickAt(FieldPoint(list));
    EXPECT_TRUE(Dropped(list));
    ClickAt(FieldPoint(list));  // a click on the field closes it again, keeping the selection
    EXPECT_FALSE(Dropped(list));
    EXPECT_EQ(TakeNotes(), "SETFOCUS DROPDOWN SELENDOK CLOSEUP");
    HWND edit = Make(CBS_DROPDOWN, {200, 10, 300, 110});
    Add(edit, {"apple"});
    ClickAt(FieldPoint(edit));
    EXPECT_FALSE(Dropped(edit));
    EXPECT_EQ(GetFocus(), Info(edit).hwndItem);
    // The first combo (the same identifier) lost the focus to the second.
    EXPECT_EQ(TakeNotes(), "SELENDCANCEL KILLFOCUS SETFOCUS");
}

TEST_F(ComboBoxTest, PressingOnTheButtonAndReleasingOverAnItemChoosesItInOneGesture) {
    HWND combo = Make(CBS_DROPDOWNLIST);
    Add(combo, {"apple", "banana", "cherry"});
    const POINT button = ButtonPoint(combo);
    kxp::input::MoveMouse(button.x, button.y);
    kxp::input::PressButton(VK_LBUTTON);
    kxp::input::PumpMessages();
    EXPECT_TRUE(Dropped(combo));
    EXPECT_EQ(Info(combo).stateButton, DWORD(STATE_SYSTEM_PRESSED));
    // The highlight follows the pointer without choosing.
    const POINT row = RowPoint(combo, 1);
    kxp::input::MoveMouse(row.x, row.y);
    kxp::input::PumpMessages();
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(Info(combo).stateButton, 0u);
    EXPECT_EQ(TakeNotes(), "SETFOCUS DROPDOWN");
    kxp::input::ReleaseButton(VK_LBUTTON);
    kxp::input::PumpMessages();
    EXPECT_EQ(TakeNotes(), "SELENDOK CLOSEUP SELCHANGE");
    EXPECT_EQ(Text(combo), "banana");
}

TEST_F(ComboBoxTest, ReleasingOnTheButtonLeavesTheListDownForTheNextClick) {
    HWND combo = Make(CBS_DROPDOWNLIST);
    Add(combo, {"apple", "banana"});
    ClickAt(ButtonPoint(combo));
    EXPECT_TRUE(Dropped(combo));
    EXPECT_EQ(Info(combo).stateButton, 0u);  // no longer drawn pushed
    ClickAt(ButtonPoint(combo));
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(TakeNotes(), "SETFOCUS DROPDOWN SELENDOK CLOSEUP");
}

TEST_F(ComboBoxTest, TheDroppedStateFollowsClicksQueuedBeforeTheComboReadsThem) {
    HWND combo = Make(CBS_DROPDOWNLIST);
    Add(combo, {"apple", "banana", "cherry"});
    // Each click is cooked when it is read, against the capture the one before it left.
    ClickAt(ButtonPoint(combo), false);
    ClickAt(ButtonPoint(combo), false);
    kxp::input::PumpMessages();
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(TakeNotes(), "SETFOCUS DROPDOWN SELENDOK CLOSEUP");
    // Dropping, then a click on where the rows will show: the second click chooses.
    ClickAt(ButtonPoint(combo));
    const POINT row = RowPoint(combo, 2);
    Send(combo, CB_SHOWDROPDOWN, FALSE);
    TakeNotes();
    ClickAt(ButtonPoint(combo), false);
    ClickAt(row, false);
    kxp::input::PumpMessages();
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(TakeNotes(), "DROPDOWN SELENDOK CLOSEUP SELCHANGE");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
}

TEST_F(ComboBoxTest, TheListClosesWithoutChoosingOnAClickOutsideFocusLossCaptureLossAndCancelMode) {
    HWND other = Child("B", parent, {300, 200, 400, 250}, 7);
    const struct {
        const char* what;
        void (*close)(HWND combo, HWND other);
        const char* trace;
    } cases[] = {
        {"click outside",
         [](HWND, HWND o) { kxtest::ComboBoxTest::ClickAt(kxtest::ComboBoxTest::ScreenPoint(o, {5, 5})); },
         "SELENDCANCEL CLOSEUP"},
        {"focus elsewhere", [](HWND, HWND o) { SetFocus(o); }, "SELENDCANCEL CLOSEUP KILLFOCUS"},
        {"capture taken", [](HWND, HWND o) { SetCapture(o), ReleaseCapture(); }, "SELENDCANCEL CLOSEUP"},
        {"cancel mode", [](HWND c, HWND) { SendMessageA(c, WM_CANCELMODE, 0, 0); }, "SELENDCANCEL CLOSEUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND combo = Make(CBS_DROPDOWNLIST);
        Add(combo, {"apple", "banana", "cherry"});
        Send(combo, CB_SETCURSEL, 0);
        SetFocus(combo);
        ClickAt(ButtonPoint(combo));
        // The pointer over a row highlights it; closing without a choice puts back the selection.
        const POINT row = RowPoint(combo, 2);
        kxp::input::MoveMouse(row.x, row.y);
        kxp::input::PumpMessages();
        EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
        TakeNotes();
        Rec().Watch({WM_LBUTTONDOWN});
        c.close(combo, other);
        kxp::input::PumpMessages();
        EXPECT_EQ(TakeNotes(), c.trace);
        EXPECT_FALSE(Dropped(combo));
        EXPECT_FALSE(IsWindowVisible(Info(combo).hwndList));
        EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
        EXPECT_EQ(Text(combo), "apple");
        EXPECT_EQ(Rec().Take(), "");  // the closing click goes no further
        Rec().Watch({});
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, ASimpleCombosListAlwaysShowsAndAClickOnItChoosesWhileTheEditKeepsTheFocus) {
    HWND combo = Make(CBS_SIMPLE, {10, 10, 110, 80});
    Add(combo, {"apple", "banana", "cherry"});
    const COMBOBOXINFO info = Info(combo);
    EXPECT_TRUE(IsWindowVisible(info.hwndList));
    EXPECT_EQ(GetParent(info.hwndList), combo);
    EXPECT_EQ(info.stateButton, DWORD(STATE_SYSTEM_INVISIBLE));
    ClickAt(RowPoint(combo, 1));
    EXPECT_EQ(TakeNotes(), "SETFOCUS SELENDOK SELCHANGE");
    EXPECT_EQ(GetFocus(), info.hwndItem);
    EXPECT_EQ(Text(combo), "banana");
    kxp::AdvanceTime(GetDoubleClickTime() + 1);
    const POINT row = RowPoint(combo, 2);
    kxp::input::DoubleClick(row.x, row.y);
    kxp::input::PumpMessages();
    EXPECT_EQ(TakeNotes(), "SELENDOK SELCHANGE DBLCLK");
    EXPECT_EQ(Text(combo), "cherry");
    Send(combo, CB_SHOWDROPDOWN, TRUE);  // nothing to drop
    EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, TheWheelStepsAClosedSelectionFieldAndScrollsADroppedList) {
    HWND combo = Make(CBS_DROPDOWNLIST, {10, 10, 110, 60});
    for (int i = 0; i < 20; ++i) Add(combo, {"item " + std::to_string(i)});
    Send(combo, CB_SETCURSEL, 0);
    SetFocus(combo);
    const POINT field = FieldPoint(combo);
    kxp::input::MoveMouse(field.x, field.y);
    TakeNotes();
    kxp::input::TurnWheel(-WHEEL_DELTA);
    kxp::input::PumpMessages();
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(TakeNotes(), "SELENDOK SELCHANGE");
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    EXPECT_EQ(Send(combo, CB_GETTOPINDEX), 0);
    kxp::input::TurnWheel(-WHEEL_DELTA);
    kxp::input::PumpMessages();
    EXPECT_GT(Send(combo, CB_GETTOPINDEX), 0);
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
    EXPECT_TRUE(Dropped(combo));
}

}  // namespace
