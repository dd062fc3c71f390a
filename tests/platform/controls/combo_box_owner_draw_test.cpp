// Owner-drawn COMBOBOX controls: the owner measures the list's rows and the selection field (item -1),
// draws the field (ODS_COMBOBOXEDIT) and the dropped rows, orders and hears of deleted items, always as
// ODT_COMBOBOX requests naming the combo; an owner whose drawing throws leaves the combo usable.

#include "tests/platform/controls/combo_box_fixture.h"

#include <stdexcept>

namespace {

class ComboBoxOwnerDrawTest : public kxtest::ComboBoxTest {
protected:
    void SetUp() override {
        ComboBoxTest::SetUp();
        // Every request names the combo, whichever window asks.
        const auto check = [this](UINT type, UINT id) {
            EXPECT_EQ(type, UINT(ODT_COMBOBOX));
            EXPECT_EQ(id, UINT(ComboId));
        };
        Rec().On("A", WM_MEASUREITEM, [this, check](HWND, WPARAM, LPARAM l) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            check(mis->CtlType, mis->CtlID);
            Note("measure:" + std::to_string(int(mis->itemID)));
            mis->itemHeight = int(mis->itemID) == -1 ? 14 : UINT(12 + int(mis->itemID));
            return LRESULT(TRUE);
        });
        Rec().On("A", WM_DRAWITEM, [this, check](HWND, WPARAM, LPARAM l) {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            check(dis->CtlType, dis->CtlID);
            EXPECT_EQ(dis->hwndItem, combo);
            std::string state;
            if (dis->itemState & ODS_SELECTED) state += "s";
            if (dis->itemState & ODS_FOCUS) state += "f";
            if (dis->itemState & ODS_COMBOBOXEDIT) state += "e";
            Note("draw:" + std::to_string(int(dis->itemID)) + (state.empty() ? "" : ":" + state) + "=" +
                 std::to_string(dis->itemData) + "@" + std::to_string(dis->rcItem.bottom - dis->rcItem.top));
            if (throwOnDraw) throw std::runtime_error("draw");
            return LRESULT(TRUE);
        });
        Rec().On("A", WM_COMPAREITEM, [check](HWND, WPARAM, LPARAM l) {
            const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
            check(cis->CtlType, cis->CtlID);
            return LRESULT(cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0);
        });
        Rec().On("A", WM_DELETEITEM, [this, check](HWND, WPARAM, LPARAM l) {
            const auto* dis = reinterpret_cast<const DELETEITEMSTRUCT*>(l);
            check(dis->CtlType, dis->CtlID);
            Note("delete:" + std::to_string(dis->itemID) + "=" + std::to_string(dis->itemData));
            return LRESULT(TRUE);
        });
    }
    // Made here rather than by Make, to see the measuring at creation.
    HWND MakeOwnerDrawn(DWORD style) {
        combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | style, 10, 10, 100, 100, parent,
                                reinterpret_cast<HMENU>(INT_PTR(ComboId)), nullptr, nullptr);
        return combo;
    }
    HWND combo = nullptr;
    bool throwOnDraw = false;
};

TEST_F(ComboBoxOwnerDrawTest, TheOwnerMeasuresDrawsOrdersAndHearsOfDeletionsAsTheCombos) {
    MakeOwnerDrawn(CBS_OWNERDRAWFIXED | CBS_SORT);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(TakeNotes(), "measure:0 measure:-1");  // the list's rows, then the selection field
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 0), 12);
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, WPARAM(-1)), 14);
    RECT r{};
    GetWindowRect(combo, &r);
    EXPECT_EQ(r.bottom - r.top, 14 + 6);
    for (LPARAM data : {30, 10, 20}) Send(combo, CB_ADDSTRING, 0, data);
    EXPECT_EQ(Send(combo, CB_GETITEMDATA, 0), 10);  // ordered by the owner's comparisons
    kxp::input::PumpMessages();
    TakeNotes();
    // The field: item -1 while nothing is selected, then the selection's data; highlighted with the focus.
    InvalidateRect(combo, nullptr, FALSE);
    UpdateWindow(combo);
    EXPECT_EQ(TakeNotes(), "draw:-1:e=0@14");
    Send(combo, CB_SETCURSEL, 1);
    SetFocus(combo);
    UpdateWindow(combo);
    EXPECT_EQ(TakeNotes(), "SETFOCUS draw:1:sfe=20@14");
    // The dropped rows, the selection marked; the field drops its highlight while the list is down.
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    UpdateWindow(Info(combo).hwndList);
    UpdateWindow(combo);
    EXPECT_EQ(TakeNotes(), "DROPDOWN draw:0=10@12 draw:1:s=20@12 draw:2=30@12 draw:1:e=20@14");
    Send(combo, CB_SHOWDROPDOWN, FALSE);
    TakeNotes();
    EXPECT_EQ(Send(combo, CB_DELETESTRING, 2), 2);
    EXPECT_EQ(TakeNotes(), "delete:2=30");
    DestroyWindow(combo);
    EXPECT_EQ(TakeNotes(), "SELENDCANCEL KILLFOCUS delete:0=10 delete:1=20");
}

TEST_F(ComboBoxOwnerDrawTest, AVariableListMeasuresEachItemAsItIsAdded) {
    MakeOwnerDrawn(CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
    EXPECT_EQ(TakeNotes(), "measure:-1");
    Add(combo, {"a", "b", "c"});
    EXPECT_EQ(TakeNotes(), "measure:0 measure:1 measure:2");
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 2), 14);
    EXPECT_EQ(ItemText(combo, 1), "b");
    EXPECT_EQ(Send(combo, CB_SETITEMHEIGHT, 1, 30), CB_OKAY);
    EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 1), 30);
    EXPECT_EQ(Send(combo, CB_SETITEMHEIGHT, 5, 30), CB_ERR);
}

TEST_F(ComboBoxOwnerDrawTest, AnOwnerWhoseDrawingThrowsLeavesTheComboUsable) {
    MakeOwnerDrawn(CBS_OWNERDRAWFIXED);
    for (LPARAM data : {1, 2, 3}) Send(combo, CB_ADDSTRING, 0, data);
    Send(combo, CB_SETCURSEL, 0);
    kxp::input::PumpMessages();
    throwOnDraw = true;
    InvalidateRect(combo, nullptr, FALSE);
    EXPECT_THROW(UpdateWindow(combo), std::runtime_error);
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(combo, &pending, FALSE));  // the paint cycle ended
    Send(combo, CB_SHOWDROPDOWN, TRUE);
    EXPECT_THROW(UpdateWindow(Info(combo).hwndList), std::runtime_error);
    throwOnDraw = false;
    // Still choosing by keys and mouse, and drawing all of it again.
    SetFocus(combo);
    TakeNotes();
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
    EXPECT_FALSE(Dropped(combo));
    ClickAt(ButtonPoint(combo));
    ClickAt(RowPoint(combo, 2));
    EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
    InvalidateRect(combo, nullptr, FALSE);
    TakeNotes();
    UpdateWindow(combo);
    EXPECT_EQ(TakeNotes(), "draw:2:sfe=3@14");
}

}  // namespace
