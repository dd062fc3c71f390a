// The LISTBOX control's selection: single, multiple and extended selection by the mouse and the keys
// (Shift ranges from the anchor, Ctrl toggles), the selection messages, the notifications in Windows'
// order, and type-ahead search.

#include "tests/platform/controls/list_box_fixture.h"

#include <functional>

namespace {

using kxtest::ListBoxTest;
namespace input = kxp::input;

TEST_F(ListBoxTest, ExtendedSelectionByMouseRangesFromTheAnchorAndCtrlToggles) {
    HWND list = Make(LBS_EXTENDEDSEL | LBS_NOTIFY, {10, 10, 110, 110});
    Add(list, {"0", "1", "2", "3", "4", "5", "6", "7"});
    struct Step {
        int row;
        int modifier;
        const char* selected;
        int anchor;
    };
    const Step steps[] = {
        {2, 0, "2", 2},
        {5, VK_SHIFT, "2 3 4 5", 2},   // a range from the anchor
        {3, VK_SHIFT, "2 3", 2},       // the range shrinks, the anchor stays
        {6, VK_CONTROL, "2 3 6", 6},   // Ctrl toggles one item and moves the anchor
        {3, VK_CONTROL, "2 6", 3},
        {0, 0, "0", 0},                // a plain click selects only its item
    };
    for (const Step& s : steps) {
        ClickRow(list, s.row, s.modifier);
        EXPECT_EQ(Selected(list), s.selected) << "row " << s.row;
        EXPECT_EQ(Send(list, LB_GETANCHORINDEX), s.anchor) << "row " << s.row;
        EXPECT_EQ(Send(list, LB_GETCARETINDEX), s.row);
    }
    // Ctrl+Shift extends from the anchor to the anchor's state and keeps what was selected elsewhere.
    ClickRow(list, 6, VK_CONTROL);
    input::PressKey(VK_CONTROL);
    ClickRow(list, 4, VK_SHIFT);
    input::ReleaseKey(VK_CONTROL);
    EXPECT_EQ(Selected(list), "0 4 5 6");
}

TEST_F(ListBoxTest, ExtendedSelectionByKeysMovesTheCaretAndShiftExtends) {
    HWND list = Make(LBS_EXTENDEDSEL, {10, 10, 110, 110});
    Add(list, {"0", "1", "2", "3", "4", "5", "6", "7"});
    SetFocus(list);
    struct Step {
        int key;
        int modifier;
        const char* selected;
        int caret;
    };
    const Step steps[] = {
        {VK_DOWN, 0, "0", 0},           // the first key starts at the top
        {VK_DOWN, 0, "1", 1},
        {VK_DOWN, VK_SHIFT, "1 2", 2},
        {VK_END, VK_SHIFT, "1 2 3 4 5 6 7", 7},
        {VK_UP, VK_CONTROL, "1 2 3 4 5 6 7", 6},  // Ctrl moves the caret alone
        {VK_UP, VK_CONTROL, "1 2 3 4 5 6 7", 5},
        {VK_SPACE, VK_CONTROL, "1 2 3 4 6 7", 5},  // Ctrl+Space toggles
        {VK_HOME, 0, "0", 0},
        {VK_SPACE, 0, "0", 0},
    };
    for (const Step& s : steps) {
        Tap(s.key, s.modifier);
        EXPECT_EQ(Selected(list), s.selected) << "key " << s.key;
        EXPECT_EQ(Send(list, LB_GETCARETINDEX), s.caret) << "key " << s.key;
    }
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithClicksAndSpace) {
    HWND list = Make(LBS_MULTIPLESEL, {10, 10, 110, 110});
    Add(list, {"0", "1", "2", "3"});
    ClickRow(list, 1);
    ClickRow(list, 3);
    EXPECT_EQ(Selected(list), "1 3");
    ClickRow(list, 1);
    EXPECT_EQ(Selected(list), "3");
    Tap(VK_UP);  // the caret moves alone
    EXPECT_EQ(Selected(list), "3");
    Tap(VK_SPACE);
    EXPECT_EQ(Selected(list), "0 3");
    EXPECT_EQ(Send(list, LB_GETSELCOUNT), 2);
}

TEST_F(ListBoxTest, SelectionMessagesKeepToTheirModes) {
    HWND single = Make(0, {10, 10, 110, 60}, 1);
    HWND multi = Make(LBS_EXTENDEDSEL, {10, 70, 110, 120}, 2);
    for (HWND list : {single, multi}) Add(list, {"0", "1", "2", "3", "4"});
    // Single selection: no LB_SETSEL, LB_GETSELCOUNT, LB_SELITEMRANGE; -1 clears and answers LB_ERR.
    EXPECT_EQ(Send(single, LB_SETSEL, TRUE, 1), LB_ERR);
    EXPECT_EQ(Send(single, LB_GETSELCOUNT), LB_ERR);
    EXPECT_EQ(Send(single, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2)), LB_ERR);
    EXPECT_EQ(Send(single, LB_SETCURSEL, 3), 3);
    EXPECT_EQ(Send(single, LB_GETSEL, 3), 1);
    EXPECT_EQ(Send(single, LB_SETCURSEL, WPARAM(-1)), LB_ERR);
    EXPECT_EQ(Send(single, LB_GETCURSEL), LB_ERR);
    // Multiple selection: no LB_SETCURSEL; ranges in both directions, -1 for every item.
    EXPECT_EQ(Send(multi, LB_SETCURSEL, 1), LB_ERR);
    Send(multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(3, 1));
    EXPECT_EQ(Selected(multi), "1 2 3");
    Send(multi, LB_SELITEMRANGEEX, 3, 2);  // first above last: deselects
    EXPECT_EQ(Selected(multi), "1");
    Send(multi, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(Selected(multi), "0 1 2 3 4");
    Send(multi, LB_SETSEL, FALSE, 4);
    EXPECT_EQ(Selected(multi), "0 1 2 3");
    EXPECT_EQ(Send(multi, LB_SETSEL, TRUE, 5), LB_ERR);
    int few[2] = {-1, -1};
    EXPECT_EQ(Send(multi, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(few)), 2);  // no more than asked
    EXPECT_EQ(few[1], 1);
    EXPECT_EQ(Send(multi, LB_SETCARETINDEX, 4), LB_OKAY);
    EXPECT_EQ(Send(multi, LB_GETCARETINDEX), 4);
    EXPECT_EQ(Send(multi, LB_SETANCHORINDEX, 9), LB_ERR);
    EXPECT_EQ(notes, "");  // what a program changes is not notified
}

TEST_F(ListBoxTest, NotificationsComeInWindowsOrder) {
    HWND list = Make(LBS_NOTIFY, {10, 10, 110, 110});
    HWND quiet = Make(0, {120, 10, 220, 110}, 2);
    for (HWND l : {list, quiet}) Add(l, {"0", "1", "2", "3"});
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* trace;
    };
    const Case cases[] = {
        {"click", [&] { ClickRow(list, 1); }, "LBN_SETFOCUS LBN_SELCHANGE"},
        {"same item", [&] { ClickRow(list, 1); }, ""},
        {"key", [&] { Tap(VK_DOWN); }, "LBN_SELCHANGE"},
        {"double click", [&] {
             const POINT p = RowPoint(list, 0);
             input::DoubleClick(p.x, p.y);
             input::PumpMessages();
         }, "LBN_SELCHANGE LBN_DBLCLK"},
        {"program", [&] { Send(list, LB_SETCURSEL, 3); }, ""},
        {"without LBS_NOTIFY", [&] { ClickRow(quiet, 2); }, "LBN_KILLFOCUS LBN_SETFOCUS"},
        {"focus leaves", [&] { SetFocus(parent); }, "LBN_KILLFOCUS"},
    };
    for (const Case& c : cases) {
        kxp::AdvanceTime(GetDoubleClickTime() + 1);
        notes.clear();
        c.act();
        input::PumpMessages();
        EXPECT_EQ(notes, c.trace) << c.what;
    }
    EXPECT_EQ(Send(quiet, LB_GETCURSEL), 2);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, TypeAheadFindsThePrefixTypedAndStartsAgainAfterAPause) {
    HWND list = Make(LBS_SORT, {10, 10, 110, 110});
    Add(list, {"apple", "apricot", "banana", "blueberry", "blackberry", "cherry"});
    SetFocus(list);
    struct Step {
        const char* typed;
        int advance;  // milliseconds before typing
        const char* selected;
    };
    const Step steps[] = {
        {"b", 0, "banana"},
        {"l", 0, "blackberry"},  // "bl"
        {"u", 0, "blueberry"},   // "blu"
        {"a", 2000, "apple"},    // after a pause: a new prefix
        {"a", 0, "apricot"},     // the same letter again steps through its items
        {"a", 0, "apple"},
        {"z", 2000, "apple"},    // nothing matches: the selection stays
        {"C", 2000, "cherry"},
    };
    for (const Step& s : steps) {
        kxp::AdvanceTime(DWORD(s.advance));
        input::TypeText(s.typed);
        input::PumpMessages();
        EXPECT_EQ(ItemText(list, int(Send(list, LB_GETCURSEL))), s.selected) << s.typed;
    }
}

TEST_F(ListBoxTest, TheOwnerMayTakeOverKeysWithVKeyToItem) {
    HWND list = Make(LBS_WANTKEYBOARDINPUT, {10, 10, 110, 110});
    Add(list, {"0", "1", "2", "3", "4"});
    SetFocus(list);
    notes.clear();
    LRESULT answer = -1;
    Rec().On("A", WM_VKEYTOITEM, [&](HWND, WPARAM w, LPARAM l) {
        Note("vkey:" + std::to_string(LOWORD(w)) + "@" + std::to_string(SHORT(HIWORD(w))));
        EXPECT_EQ(reinterpret_cast<HWND>(l), list);
        return answer;
    });
    Tap(VK_DOWN);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);  // -1: the default action
    answer = -2;
    Tap(VK_DOWN);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);  // -2: the owner handled it
    answer = 3;
    Tap(VK_DOWN);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 4);  // the default action on item 3
    EXPECT_EQ(notes, "vkey:40@-1 vkey:40@0 vkey:40@0");
}

}  // namespace

namespace {

using kxtest::ListBoxTest;

TEST_F(ListBoxTest, AParentMayDestroyTheListFromANotification) {
    struct Case {
        const char* what;
        WORD code;
        std::function<void(HWND)> act;
    };
    const Case cases[] = {
        {"key", LBN_SELCHANGE, [](HWND) { kxp::input::TapKey(VK_DOWN); }},
        {"click", LBN_SELCHANGE, [](HWND l) { ClickRow(l, 2); }},
        {"double click", LBN_DBLCLK, [](HWND l) {
             ClickRow(l, 1);
             const POINT p = RowPoint(l, 1);
             kxp::input::DoubleClick(p.x, p.y);
         }},
        {"focus", LBN_KILLFOCUS, [this](HWND) { SetFocus(parent); }},
    };
    for (const Case& c : cases) {
        HWND list = Make(LBS_NOTIFY | LBS_EXTENDEDSEL, {10, 10, 110, 110});
        Add(list, {"0", "1", "2", "3"});
        SetFocus(list);
        Rec().On("A", WM_COMMAND, [&](HWND, WPARAM w, LPARAM) {
            if (HIWORD(w) == c.code) DestroyWindow(list);
            return LRESULT(0);
        });
        c.act(list);
        kxp::input::PumpMessages();
        EXPECT_FALSE(IsWindow(list)) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
}

}  // namespace
