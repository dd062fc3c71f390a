// The COMBOBOX and the keyboard: the notifications of each key for each style, closed and dropped (the
// arrows, F4, Alt+Down/Up, Enter, Escape, type-ahead, the extended interface), typing into the edit field,
// and the edit field counting as the combo for the focus.

#include "tests/platform/controls/combo_box_fixture.h"

namespace {

using kxtest::ComboBoxTest;

struct KeyCase {
    const char* what;
    DWORD style;
    std::vector<std::pair<int, int>> keys;  // key, modifier (0 for none)
    const char* trace;
    int selection;
    bool dropped;
};

TEST_F(ComboBoxTest, KeysChangeTheSelectionAndDropAndCloseTheListInWindowsOrder) {
    const KeyCase cases[] = {
        {"down when closed", CBS_DROPDOWNLIST, {{VK_DOWN, 0}}, "SELENDOK SELCHANGE", 2, false},
        {"up when closed", CBS_DROPDOWNLIST, {{VK_UP, 0}}, "SELENDOK SELCHANGE", 0, false},
        {"end and home", CBS_DROPDOWNLIST, {{VK_END, 0}, {VK_HOME, 0}}, "SELENDOK SELCHANGE SELENDOK SELCHANGE", 0, false},
        {"up at the top changes nothing", CBS_DROPDOWNLIST, {{VK_UP, 0}, {VK_UP, 0}}, "SELENDOK SELCHANGE", 0, false},
        {"F4 drops", CBS_DROPDOWNLIST, {{VK_F4, 0}}, "DROPDOWN", 1, true},
        {"F4 twice", CBS_DROPDOWNLIST, {{VK_F4, 0}, {VK_F4, 0}}, "DROPDOWN SELENDOK CLOSEUP", 1, false},
        {"alt+down, alt+up", CBS_DROPDOWNLIST, {{VK_DOWN, VK_MENU}, {VK_UP, VK_MENU}}, "DROPDOWN SELENDOK CLOSEUP", 1, false},
        {"down while dropped, enter", CBS_DROPDOWNLIST, {{VK_F4, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}},
         "DROPDOWN SELCHANGE SELENDOK CLOSEUP", 2, false},
        {"down while dropped, escape", CBS_DROPDOWNLIST, {{VK_F4, 0}, {VK_DOWN, 0}, {VK_ESCAPE, 0}},
         "DROPDOWN SELCHANGE SELENDCANCEL CLOSEUP", 2, false},
        {"edit: down when closed", CBS_DROPDOWN, {{VK_DOWN, 0}}, "SELENDOK SELCHANGE", 2, false},
        {"edit: F4, up, enter", CBS_DROPDOWN, {{VK_F4, 0}, {VK_UP, 0}, {VK_RETURN, 0}}, "DROPDOWN SELCHANGE SELENDOK CLOSEUP", 0,
         false},
        {"edit: home stays in the edit", CBS_DROPDOWN, {{VK_HOME, 0}}, "", 1, false},
        {"simple: down", CBS_SIMPLE, {{VK_DOWN, 0}}, "SELENDOK SELCHANGE", 2, false},
        {"simple: F4 drops nothing", CBS_SIMPLE, {{VK_F4, 0}}, "", 1, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND combo = Make(c.style, {10, 10, 110, 110});
        Add(combo, {"apple", "banana", "cherry"});
        Send(combo, CB_SETCURSEL, 1);
        SetFocus(combo);
        TakeNotes();
        for (const auto& [key, modifier] : c.keys) Tap(key, modifier);
        EXPECT_EQ(TakeNotes(), c.trace);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), c.selection);
        EXPECT_EQ(Dropped(combo), c.dropped);
        EXPECT_EQ(Text(combo), ItemText(combo, c.selection));
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, TheExtendedInterfaceDropsOnDownAndIgnoresF4) {
    HWND combo = Make(CBS_DROPDOWNLIST);
    Add(combo, {"apple", "banana"});
    EXPECT_EQ(Send(combo, CB_SETEXTENDEDUI, TRUE), CB_OKAY);
    EXPECT_TRUE(Send(combo, CB_GETEXTENDEDUI));
    SetFocus(combo);
    TakeNotes();
    Tap(VK_F4);
    EXPECT_FALSE(Dropped(combo));
    Tap(VK_DOWN);
    EXPECT_TRUE(Dropped(combo));
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    EXPECT_EQ(TakeNotes(), "DROPDOWN SELCHANGE SELENDOK CLOSEUP");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
}

TEST_F(ComboBoxTest, TypingInASelectionFieldFindsItemsByTheirFirstLetters) {
    HWND combo = Make(CBS_DROPDOWNLIST | CBS_SORT);
    Add(combo, {"cherry", "Banana", "blueberry", "apple"});
    EXPECT_EQ(Items(combo), "apple Banana blueberry cherry");
    SetFocus(combo);
    TakeNotes();
    kxp::input::TypeText("bl");
    kxp::input::PumpMessages();
    EXPECT_EQ(Text(combo), "blueberry");
    kxp::AdvanceTime(2000);  // a pause starts a new prefix
    kxp::input::TypeText("c");
    kxp::input::PumpMessages();
    EXPECT_EQ(Text(combo), "cherry");
    EXPECT_EQ(TakeNotes(), "SELENDOK SELCHANGE SELENDOK SELCHANGE SELENDOK SELCHANGE");
    // While dropped, the typed item is the highlight and the list stays down.
    Tap(VK_F4);
    kxp::AdvanceTime(2000);
    kxp::input::TypeText("a");
    kxp::input::PumpMessages();
    EXPECT_TRUE(Dropped(combo));
    EXPECT_EQ(TakeNotes(), "DROPDOWN SELCHANGE");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
}

TEST_F(ComboBoxTest, TypingIntoTheEditFieldTellsEditChangesAndTheListFollowsTheText) {
    HWND combo = Make(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    Add(combo, {"apple", "banana", "blueberry"});
    Send(combo, CB_SETCURSEL, 0);
    SetFocus(combo);
    const HWND edit = Info(combo).hwndItem;
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetDlgCtrlID(edit), CB_EDIT_ID);
    // Taking the focus selected the text, so typing replaces it.
    TakeNotes();
    kxp::input::TypeText("bl");
    kxp::input::PumpMessages();
    EXPECT_EQ(Text(combo), "bl");
    EXPECT_EQ(TakeNotes(), "EDITUPDATE EDITCHANGE EDITUPDATE EDITCHANGE");
    EXPECT_EQ(Send(combo, CB_GETCURSEL), CB_ERR);  // closed: typed text selects no item
    // Dropping highlights the first item the text begins; Enter takes it into the field.
    Tap(VK_F4);
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    Tap(VK_RETURN);
    EXPECT_EQ(TakeNotes(), "DROPDOWN SELENDOK CLOSEUP SELCHANGE");
    EXPECT_EQ(Text(combo), "blueberry");
    DWORD start = 0, end = 0;
    Send(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
    // Text set by the program is no edit change.
    SetWindowTextA(combo, "typed");
    Send(combo, CB_SETCURSEL, 1);
    EXPECT_EQ(TakeNotes(), "");
    EXPECT_EQ(Text(combo), "banana");
}

TEST_F(ComboBoxTest, TheEditFieldCountsAsTheComboForTheFocus) {
    HWND other = Child("B", parent, {300, 200, 400, 250}, 7);
    HWND combo = Make(CBS_DROPDOWN);
    const HWND edit = Info(combo).hwndItem;
    ASSERT_NE(edit, combo);
    // Focus given to the combo goes on to its edit field; one notification for the pair.
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(TakeNotes(), "SETFOCUS");
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(TakeNotes(), "");
    SetFocus(other);
    EXPECT_EQ(TakeNotes(), "SELENDCANCEL KILLFOCUS");
    // Straight to the edit field (a click on it) is the combo's focus as well.
    SetFocus(edit);
    EXPECT_EQ(TakeNotes(), "SETFOCUS");
    ClickAt(ButtonPoint(combo));
    EXPECT_EQ(TakeNotes(), "DROPDOWN");
    EXPECT_EQ(GetFocus(), edit);
    SetFocus(other);
    EXPECT_EQ(TakeNotes(), "SELENDCANCEL CLOSEUP KILLFOCUS");
    // The edit answers the combo's dialog codes with its own: the arrows are the combo's.
    EXPECT_TRUE(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
    EXPECT_TRUE(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL);
}

}  // namespace
