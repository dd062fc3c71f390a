// The COMBOBOX's messages: items added, sorted, inserted, found, selected and deleted through the list;
// the field's text for each style; the edit field's selection and limit; heights and the closed and
// dropped geometry; CB_DIR on a temporary folder tree; a list of 100,000 items.

#include "tests/platform/controls/combo_box_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

using kxtest::ComboBoxTest;
namespace fs = std::filesystem;

TEST_F(ComboBoxTest, ItemsAreAddedFoundSelectedAndDeletedThroughTheList) {
    for (const DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN), DWORD(CBS_SIMPLE)}) {
        SCOPED_TRACE(style);
        HWND combo = Make(style | CBS_SORT);
        Add(combo, {"pear", "Apple", "fig", "apricot"});
        EXPECT_EQ(Items(combo), "Apple apricot fig pear");
        EXPECT_EQ(SendText(combo, CB_INSERTSTRING, 1, "kiwi"), 1);  // inserting ignores the order
        EXPECT_EQ(SendText(combo, CB_INSERTSTRING, 9, "x"), CB_ERR);
        EXPECT_EQ(Send(combo, CB_GETCOUNT), 5);
        EXPECT_EQ(SendText(combo, CB_FINDSTRING, WPARAM(-1), "AP"), 0);
        EXPECT_EQ(SendText(combo, CB_FINDSTRING, 0, "ap"), 2);  // from the item after the start
        EXPECT_EQ(SendText(combo, CB_FINDSTRINGEXACT, WPARAM(-1), "FIG"), 3);
        EXPECT_EQ(SendText(combo, CB_FINDSTRINGEXACT, WPARAM(-1), "fi"), CB_ERR);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), CB_ERR);
        EXPECT_EQ(Text(combo), "");
        EXPECT_EQ(SendText(combo, CB_SELECTSTRING, WPARAM(-1), "pe"), 4);
        EXPECT_EQ(Text(combo), "pear");
        EXPECT_EQ(SendText(combo, CB_SELECTSTRING, WPARAM(-1), "zz"), CB_ERR);  // the selection stays
        EXPECT_EQ(Send(combo, CB_GETCURSEL), 4);
        EXPECT_EQ(Send(combo, CB_SETCURSEL, 7), CB_ERR);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), -1);
        EXPECT_EQ(Send(combo, CB_SETCURSEL, 3), 3);
        EXPECT_EQ(Send(combo, CB_SETITEMDATA, 3, 77), TRUE);
        EXPECT_EQ(Send(combo, CB_GETITEMDATA, 3), 77);
        EXPECT_EQ(Send(combo, CB_GETITEMDATA, 8), CB_ERR);
        EXPECT_EQ(Send(combo, CB_GETLBTEXTLEN, 8), CB_ERR);
        // Deleting the shown item empties the field.
        EXPECT_EQ(Send(combo, CB_DELETESTRING, 3), 4);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), CB_ERR);
        EXPECT_EQ(Text(combo), "");
        EXPECT_EQ(Send(combo, CB_DELETESTRING, 4), CB_ERR);
        Send(combo, CB_SETCURSEL, 0);
        EXPECT_EQ(Send(combo, CB_RESETCONTENT), CB_OKAY);
        EXPECT_EQ(Send(combo, CB_GETCOUNT), 0);
        EXPECT_EQ(Text(combo), "");
        EXPECT_EQ(TakeNotes(), "");  // what the program does is not notified
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, TheTextOfASelectionFieldIsAnItemAndOfAnEditFieldAnything) {
    HWND list = Make(CBS_DROPDOWNLIST);
    Add(list, {"one", "two"});
    EXPECT_EQ(SetWindowTextA(list, "TWO"), TRUE);  // selects the item it names
    EXPECT_EQ(Send(list, CB_GETCURSEL), 1);
    EXPECT_EQ(Text(list), "two");
    EXPECT_EQ(Send(list, WM_GETTEXTLENGTH), 3);
    EXPECT_EQ(SendText(list, WM_SETTEXT, 0, "three"), CB_ERR);
    EXPECT_EQ(Send(list, CB_GETCURSEL), 1);
    // The edit-field messages need an edit field.
    EXPECT_EQ(Send(list, CB_LIMITTEXT, 3), CB_ERR);
    EXPECT_EQ(Send(list, CB_SETEDITSEL, 0, MAKELPARAM(0, 1)), CB_ERR);
    EXPECT_EQ(Send(list, CB_GETEDITSEL), CB_ERR);

    HWND edit = Make(CBS_DROPDOWN, {200, 10, 300, 110});
    Add(edit, {"one", "two"});
    SetWindowTextA(edit, "anything");
    EXPECT_EQ(Text(edit), "anything");
    EXPECT_EQ(Send(edit, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Send(edit, CB_SETEDITSEL, 0, MAKELPARAM(2, 5)), TRUE);
    EXPECT_EQ(Send(edit, CB_GETEDITSEL), MAKELRESULT(2, 5));
    EXPECT_EQ(Send(edit, CB_SETEDITSEL, 0, MAKELPARAM(0, WORD(-1))), TRUE);  // -1: to the end
    EXPECT_EQ(Send(edit, CB_GETEDITSEL), MAKELRESULT(0, 8));
    EXPECT_EQ(Send(edit, CB_LIMITTEXT, 4), TRUE);
    SetFocus(edit);
    Send(edit, CB_SETEDITSEL, 0, MAKELPARAM(0, WORD(-1)));
    kxp::input::TypeText("abcdef");
    kxp::input::PumpMessages();
    EXPECT_EQ(Text(edit), "abcd");
}

TEST_F(ComboBoxTest, TheClosedHeightFollowsTheFieldAndTheHeightAskedForIsTheDroppedHeight) {
    HWND combo = Make(CBS_DROPDOWNLIST, {10, 10, 110, 110});
    RECT r{};
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, RowHeight + 6);
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, WPARAM(-1)), RowHeight);
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 0), RowHeight);
    RECT dropped{};
    Send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 100);
    EXPECT_EQ(dropped.top, r.top);
    // A taller field makes a taller combo; a new height is the dropped height again.
    EXPECT_EQ(Send(combo, CB_SETITEMHEIGHT, WPARAM(-1), 20), CB_OKAY);
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 26);
    SetWindowPos(combo, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 26);
    Send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 60);
    EXPECT_EQ(Send(combo, CB_SETITEMHEIGHT, WPARAM(-1), 0), CB_ERR);
    EXPECT_EQ(Send(combo, CB_SETITEMHEIGHT, WPARAM(-1), 256), CB_ERR);
    // The dropped list holds whole rows up to that height, and no more than the items need.
    Add(combo, {"a", "b"});
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    RECT list{};
    GetWindowRect(Info(combo).hwndList, &list);
    EXPECT_EQ(list.bottom - list.top, 2 * RowHeight + 2);
    Send(combo, CB_SHOWDROPDOWN, FALSE);
    for (int i = 0; i < 10; ++i) Add(combo, {"more"});
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    GetWindowRect(Info(combo).hwndList, &list);
    EXPECT_EQ(list.bottom - list.top, 3 * RowHeight + 2);  // 60 - 26 = 34: three rows and the border
    // CB_SETDROPPEDWIDTH widens the list, never narrows it below the combo.
    Send(combo, CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(Send(combo, CB_SETDROPPEDWIDTH, 150), 150);
    EXPECT_EQ(Send(combo, CB_SETDROPPEDWIDTH, 20), 100);
    Send(combo, CB_SETDROPPEDWIDTH, 150);
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    GetWindowRect(Info(combo).hwndList, &list);
    EXPECT_EQ(list.right - list.left, 150);
}

TEST_F(ComboBoxTest, ScrollBarStylesGoToTheListNotToTheField) {
    // Templates give combos WS_VSCROLL for their list: the field itself has no scroll bar, its client area
    // is the whole window, and the dropped list scrolls.
    for (const DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN), DWORD(CBS_SIMPLE)}) {
        SCOPED_TRACE(style);
        HWND combo = Make(style | WS_VSCROLL | WS_HSCROLL, {10, 10, 110, 110});
        RECT window{}, client{};
        GetWindowRect(combo, &window);
        GetClientRect(combo, &client);
        EXPECT_EQ(client.right, window.right - window.left);
        EXPECT_EQ(client.bottom, window.bottom - window.top);
        EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
        // More items than the list shows: the list, dropped where it drops, has the scroll bar.
        for (int i = 0; i < 30; ++i) Add(combo, {"item " + std::to_string(i)});
        if (style != DWORD(CBS_SIMPLE)) Send(combo, CB_SHOWDROPDOWN, TRUE);
        EXPECT_NE(GetWindowLongA(Info(combo).hwndList, GWL_STYLE) & WS_VSCROLL, 0);
        EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
        if (style != DWORD(CBS_SIMPLE)) Send(combo, CB_SHOWDROPDOWN, FALSE);
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, TheInformationNamesTheFieldTheButtonAndTheTwoChildWindows) {
    HWND combo = Make(CBS_DROPDOWN, {10, 10, 110, 110});
    const COMBOBOXINFO info = Info(combo);
    EXPECT_EQ(info.hwndCombo, combo);
    EXPECT_EQ(GetParent(info.hwndItem), combo);
    EXPECT_EQ(info.rcButton.right, 100 - 2);
    EXPECT_EQ(info.rcButton.left, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(info.rcItem.right, info.rcButton.left);
    EXPECT_EQ(info.rcItem.bottom - info.rcItem.top, RowHeight + 2);
    EXPECT_EQ(info.stateButton, 0u);
    COMBOBOXINFO bad{};
    bad.cbSize = 3;
    EXPECT_FALSE(GetComboBoxInfo(combo, &bad));
    EXPECT_FALSE(GetComboBoxInfo(parent, nullptr));
    COMBOBOXINFO notCombo{};
    notCombo.cbSize = sizeof notCombo;
    EXPECT_FALSE(GetComboBoxInfo(parent, &notCombo));
    // A selection field is its own item.
    HWND list = Make(CBS_DROPDOWNLIST, {200, 10, 300, 110});
    EXPECT_EQ(Info(list).hwndItem, list);
}

TEST_F(ComboBoxTest, DirListsATemporaryFolderTreeIntoTheList) {
    const std::string seed = std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    const fs::path root = fs::temp_directory_path() / ("kx_combo_dir_" + seed);
    fs::remove_all(root);
    fs::create_directories(root / "Sub");
    for (const char* name : {"b.txt", "A.TXT", "c.dat"}) std::ofstream(root / name) << "x";
    HWND combo = Make(CBS_DROPDOWNLIST);
    const std::string pattern = (root / "*.txt").string();
    EXPECT_EQ(SendText(combo, CB_DIR, DDL_READWRITE, pattern.c_str()), 1);
    EXPECT_EQ(Items(combo), "A.TXT b.txt");
    Send(combo, CB_RESETCONTENT);
    EXPECT_EQ(SendText(combo, CB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, root.string().c_str()), 1);
    EXPECT_EQ(Items(combo), "[..] [Sub]");
    EXPECT_EQ(SendText(combo, CB_DIR, DDL_READWRITE, (root / "missing" / "*.*").string().c_str()), CB_ERR);
    EXPECT_EQ(Send(combo, CB_GETCOUNT), 2);
    fs::remove_all(root);
}

TEST_F(ComboBoxTest, AHundredThousandItemsStayResponsive) {
    HWND combo = Make(CBS_DROPDOWNLIST);
    for (int i = 0; i < 100000; ++i) {
        const std::string text = "item " + std::to_string(i);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    EXPECT_EQ(Send(combo, CB_GETCOUNT), 100000);
    Send(combo, CB_SETCURSEL, 99998);
    SetFocus(combo);
    Tap(VK_DOWN);
    EXPECT_EQ(Text(combo), "item 99999");
    ClickAt(ButtonPoint(combo));
    ASSERT_TRUE(Dropped(combo));
    ClickAt(RowPoint(combo, Send(combo, CB_GETTOPINDEX)));
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(SendText(combo, CB_FINDSTRINGEXACT, WPARAM(-1), "item 54321"), 54321);
}

}  // namespace
