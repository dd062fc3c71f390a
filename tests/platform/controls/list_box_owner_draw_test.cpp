// Owner-drawn LISTBOX controls: the measure, draw, compare and delete requests to the owner in order,
// heights of variable rows, and an owner whose handler throws, which leaves the list usable.

#include "tests/platform/controls/list_box_fixture.h"

#include <stdexcept>

namespace {

// Adds handlers for the four owner requests to the parent "A". Each one records into notes, and
// each one throws when throwOn names its request.
class ListBoxOwnerDrawTest : public kxtest::ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        Rec().On("A", WM_MEASUREITEM, [this](HWND, WPARAM, LPARAM l) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            EXPECT_EQ(mis->CtlType, ODT_LISTBOX);
            Note("measure:" + std::to_string(int(mis->itemID)));
            if (throwOn == "measure") throw std::runtime_error("measure");
            // Row heights are 12 for item 0, 14 for item 1 and 16 for item 2.
            mis->itemHeight = UINT(12 + 2 * int(mis->itemID));
            return LRESULT(TRUE);
        });
        Rec().On("A", WM_DRAWITEM, [this](HWND, WPARAM, LPARAM l) {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            std::string state;
            if (dis->itemState & ODS_SELECTED) state += "s";
            if (dis->itemState & ODS_FOCUS) state += "f";
            Note("draw:" + std::to_string(int(dis->itemID)) + (state.empty() ? "" : ":" + state) + "@" +
                 std::to_string(dis->rcItem.top) + "-" + std::to_string(dis->rcItem.bottom));
            // Only item 1 throws, so item 0 is drawn before the paint stops.
            if (throwOn == "draw" && dis->itemID == 1) throw std::runtime_error("draw");
            return LRESULT(TRUE);
        });
        Rec().On("A", WM_COMPAREITEM, [this](HWND, WPARAM, LPARAM l) {
            const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
            if (throwOn == "compare") throw std::runtime_error("compare");
            // Items are ordered by their data, answering -1, 0 or 1.
            return LRESULT(cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0);
        });
        Rec().On("A", WM_DELETEITEM, [this](HWND, WPARAM, LPARAM l) {
            const auto* dis = reinterpret_cast<const DELETEITEMSTRUCT*>(l);
            Note("delete:" + std::to_string(dis->itemID) + "=" + std::to_string(dis->itemData));
            if (throwOn == "delete") throw std::runtime_error("delete");
            return LRESULT(TRUE);
        });
    }
    // Empty, so no handler throws.
    std::string throwOn;
};

TEST_F(ListBoxOwnerDrawTest, TheOwnerMeasuresDrawsAndHearsOfDeletedItemsInOrder) {
    HWND list = Make(LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, {10, 10, 110, 110});
    // The paint from creation happens before the clear, so it is kept out of the trace.
    UpdateWindow(list);
    notes.clear();
    // Without LBS_HASSTRINGS, the lParam is stored as the item's data.
    for (LPARAM data : {10, 20, 30}) Send(list, LB_ADDSTRING, 0, data);
    EXPECT_EQ(notes, "measure:0 measure:1 measure:2");
    notes.clear();
    UpdateWindow(list);
    // The tops add up the heights: 0, 12, 12+14=26, with a bottom at 26+16=42.
    EXPECT_EQ(notes, "draw:0@0-12 draw:1@12-26 draw:2@26-42");  // heights 12, 14, 16
    EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 2), 16);
    // A change draws only the rows it touched.
    SetFocus(list);
    notes.clear();
    Send(list, LB_SETCURSEL, 1);
    UpdateWindow(list);
    // Nothing was selected before, so only row 1 is redrawn, selected and focused.
    EXPECT_EQ(notes, "draw:1:sf@12-26");
    notes.clear();
    Send(list, LB_DELETESTRING, 0);
    UpdateWindow(list);
    // Deleting item 0 reports its data, 10. The other rows keep the heights measured at insertion,
    // 14 and 16, giving 0-14 and 14-30, and the selection follows to index 0.
    EXPECT_EQ(notes, "delete:0=10 draw:0:sf@0-14 draw:1@14-30");
    notes.clear();
    Send(list, LB_RESETCONTENT);
    UpdateWindow(list);
    // An empty list still shows its focus.
    EXPECT_EQ(notes, "delete:0=20 delete:1=30 draw:-1:f@0-10");
    // Items without strings: the text is the data.
    Send(list, LB_ADDSTRING, 0, 0x55);
    ULONG_PTR data = 0;
    // With no strings, LB_GETTEXT copies the item data and answers its size.
    EXPECT_EQ(Send(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof data));
    EXPECT_EQ(data, 0x55u);
    // FINDSTRING then compares the data itself.
    EXPECT_EQ(Send(list, LB_FINDSTRING, WPARAM(-1), 0x55), 0);
}

TEST_F(ListBoxOwnerDrawTest, AFixedListMeasuresOnceAndASortedOneAsksTheOwnerToCompare) {
    // Created directly, not through Make, so the single measure sent during creation stays in
    // notes.
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, 10, 10, 100,
                                100, parent, reinterpret_cast<HMENU>(INT_PTR(7)), nullptr, nullptr);
    EXPECT_EQ(notes, "measure:0");
    // A fixed list asks for item 0's height once and uses 12 for every row.
    EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 0), 12);
    for (LPARAM data : {30, 10, 20, 40}) Send(list, LB_ADDSTRING, 0, data);
    std::string order;
    for (int i = 0; i < 4; ++i) order += std::to_string(Send(list, LB_GETITEMDATA, WPARAM(i))) + " ";
    // The owner's compare orders the data, and no further measuring happens.
    EXPECT_EQ(order, "10 20 30 40 ");
    EXPECT_EQ(notes, "measure:0");
}

TEST_F(ListBoxOwnerDrawTest, AnOwnerThatThrowsLeavesTheListUsable) {
    HWND list = Make(LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOINTEGRALHEIGHT, {10, 10, 110, 110});
    for (LPARAM data : {10, 20, 30}) Send(list, LB_ADDSTRING, 0, data);
    Send(list, LB_SETCURSEL, 2);
    // Every request that throws leaves the items as they were.
    for (const char* request : {"measure", "compare", "delete"}) {
        throwOn = request;
        // LB_DELETESTRING sends the delete request, and adding 25 sends measure and compare. The
        // exception comes out of SendMessage into the test.
        EXPECT_THROW(request == std::string("delete") ? Send(list, LB_DELETESTRING, 0) : Send(list, LB_ADDSTRING, 0, 25),
                     std::runtime_error)
            << request;
        EXPECT_EQ(Send(list, LB_GETCOUNT), 3) << request;
        EXPECT_EQ(Send(list, LB_GETCURSEL), 2) << request;
    }
    // A drawing that throws: the paint ends, and the next one draws every row.
    throwOn = "draw";
    InvalidateRect(list, nullptr, TRUE);
    EXPECT_THROW(UpdateWindow(list), std::runtime_error);
    RECT pending{};
    // No update region is left, so the paint was ended despite the throw.
    EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));
    throwOn.clear();
    notes.clear();
    // 25 sorts between 20 and 30 at index 2, and the selection moves from 2 to 3.
    EXPECT_EQ(Send(list, LB_ADDSTRING, 0, 25), 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    // Only the new item is measured, getting 16 as index 2. Data 30 kept the 16 it got at index 2,
    // so it spans 42-58. It is drawn selected but not focused, since the list has no focus.
    EXPECT_EQ(notes, "measure:2 draw:0@0-12 draw:1@12-26 draw:2@26-42 draw:3:s@42-58");
}

}  // namespace

namespace {

TEST_F(ListBoxOwnerDrawTest, ItemsWithoutStringsLeaveCharactersToTheOwner) {
    // No strings plus LBS_WANTKEYBOARDINPUT send each character to the owner as WM_CHARTOITEM.
    HWND list = Make(LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT, {10, 10, 110, 110});
    for (LPARAM data : {1, 2, 3, 4}) Send(list, LB_ADDSTRING, 0, data);
    SetFocus(list);
    // An answer of 2 names the item to select; -2 tells the list the owner handled the character.
    LRESULT answer = 2;
    Rec().On("A", WM_CHARTOITEM, [&](HWND, WPARAM w, LPARAM) {
        // The high word is the caret index, read as signed: -1 before any caret.
        Note(std::string("char:") + char(LOWORD(w)) + "@" + std::to_string(SHORT(HIWORD(w))));
        return answer;
    });
    // Answering -1 lets the list do its default handling of the key.
    Rec().On("A", WM_VKEYTOITEM, [](HWND, WPARAM, LPARAM) { return LRESULT(-1); });
    UpdateWindow(list);
    notes.clear();
    kxp::input::TypeText("x");
    kxp::input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);  // the item the owner named
    answer = -2;
    kxp::input::TypeText("y");
    kxp::input::PumpMessages();
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
    // Fixed rows of 12 put item 2 at 24-36. The answer -2 causes no selection change and no
    // redraw.
    EXPECT_EQ(notes, "char:x@-1 draw:2:sf@24-36 char:y@2");
}

}  // namespace
