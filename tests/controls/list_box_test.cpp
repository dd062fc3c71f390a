// The list box wrapper against the system's list box: items, searches, item data, the single and the
// multiple selection, the top index, and the answers of a wrapper without a window.

#include "controls/list_box.h"
#include "tests/controls/control_fixture.h"

#include <vector>

namespace {

using kxtest::ControlTest;

class ListBoxTest : public ControlTest {
protected:
    TListBox* MakeList(DWORD extraStyle, int id = 50)
    {
        auto* list = new TListBox(parent, id, 10, 10, 120, 60);
        list->Attr.Style |= extraStyle;
        list->Create();
        for (const char* text : {"Apple", "apricot", "Banana", "Cherry", "banana split"}) list->AddString(text);
        return list;
    }
};

TEST_F(ListBoxTest, ItemsAndSearchesGoThroughTheControl)
{
    TListBox* list = MakeList(0);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->InsertString("Avocado", 2), 2);
    EXPECT_EQ(list->InsertString("Zucchini", -1), 6);
    EXPECT_EQ(list->GetString(2), "Avocado");
    EXPECT_EQ(list->GetStringLen(6), 8);
    char buffer[16] = {};
    EXPECT_EQ(list->GetString(buffer, 0), 5);
    EXPECT_STREQ(buffer, "Apple");

    // Items now: Apple, apricot, Avocado, Banana, Cherry, banana split, Zucchini.
    const struct {
        const char* text;
        int start;
        int prefix;  // FindString
        int exact;   // FindExactString
    } searches[] = {
        {"ap", -1, 0, -1},        // a prefix, any case
        {"ap", 0, 1, -1},         // starts after the given item
        {"ap", 1, 0, -1},         // and wraps round to the top
        {"banana", -1, 3, 3},     // the whole text equals only the first banana
        {"banana", 3, 5, 3},      // the prefix finds the split next; the exact search wraps back
        {"BANANA SPLIT", -1, 5, 5},
        {"kiwi", -1, -1, -1},
        {"Cherry", 99, 4, 4},     // a start beyond the list searches from the top
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(std::string(s.text) + " from " + std::to_string(s.start));
        EXPECT_EQ(list->FindString(s.text, s.start), s.prefix);
        EXPECT_EQ(list->FindExactString(s.text, s.start), s.exact);
    }

    EXPECT_NE(list->SetItemData(3, 0x1234), LB_ERR);
    EXPECT_EQ(list->GetItemData(3), 0x1234);
    EXPECT_EQ(list->SetItemData(40, 1), LB_ERR);

    EXPECT_EQ(list->DeleteString(0), 6);
    EXPECT_EQ(list->GetString(0), "apricot");
    EXPECT_EQ(list->GetItemData(2), 0x1234);  // the data moved up with its item
    EXPECT_EQ(list->DeleteString(17), LB_ERR);
    EXPECT_EQ(list->GetString(17), "");
    EXPECT_EQ(list->GetStringLen(17), LB_ERR);
    list->ClearList();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->FindString("a"), LB_ERR);
}

TEST_F(ListBoxTest, SortedListAddsInOrder)
{
    TListBox* list = MakeList(LBS_SORT | LBS_HASSTRINGS);
    // Apple, apricot, Banana, banana split, Blueberry, Cherry: compared without case.
    EXPECT_EQ(list->AddString("Blueberry"), 4);
    EXPECT_EQ(list->GetString(3), "banana split");
    EXPECT_EQ(list->GetString(5), "Cherry");
}

TEST_F(ListBoxTest, SelectionInSingleAndMultipleLists)
{
    // A single-selection list: one item, replaced by the next; -1 clears it.
    TListBox* single = MakeList(0, 51);
    EXPECT_FALSE(single->IsMultipleSelection());
    EXPECT_EQ(single->GetSelIndex(), LB_ERR);
    EXPECT_EQ(single->SetSelIndex(2), 2);
    EXPECT_EQ(single->SetSelIndex(3), 3);
    EXPECT_EQ(single->GetSelIndex(), 3);
    EXPECT_TRUE(single->GetSel(3));
    EXPECT_FALSE(single->GetSel(2));
    EXPECT_EQ(single->GetSelCount(), LB_ERR);   // a count of a multiple selection only
    EXPECT_TRUE(single->GetSelIndexes().empty());
    single->SetSelIndex(-1);
    EXPECT_EQ(single->GetSelIndex(), LB_ERR);

    for (const DWORD style : {DWORD(LBS_MULTIPLESEL), DWORD(LBS_EXTENDEDSEL)}) {
        SCOPED_TRACE(style);
        TListBox* multiple = MakeList(style, 52 + int(style & 0xFF));
        EXPECT_TRUE(multiple->IsMultipleSelection());
        EXPECT_EQ(multiple->GetSelIndex(), LB_ERR);
        EXPECT_EQ(multiple->SetSelIndex(3), 0);
        EXPECT_EQ(multiple->SetSel(1, true), 0);
        EXPECT_EQ(multiple->SetSel(4, true), 0);
        EXPECT_EQ(multiple->SetSel(4, false), 0);
        EXPECT_EQ(multiple->SetSel(9, true), LB_ERR);
        EXPECT_EQ(multiple->GetSelCount(), 2);
        EXPECT_EQ(multiple->GetSelIndexes(), (std::vector<int>{1, 3}));
        EXPECT_EQ(multiple->GetSelIndex(), 1);  // the first selected, wherever the caret is
        multiple->SetSelIndex(-1);
        EXPECT_EQ(multiple->GetSelCount(), 0);
        EXPECT_TRUE(multiple->GetSelIndexes().empty());
    }
}

TEST_F(ListBoxTest, TopIndexScrollsTheList)
{
    TListBox* list = MakeList(0);
    for (int i = 0; i < 20; ++i) list->AddString(("Item " + std::to_string(i)).c_str());
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->SetTopIndex(7), 0);
    EXPECT_EQ(list->GetTopIndex(), 7);
    EXPECT_EQ(list->SetTopIndex(400), LB_ERR);
    EXPECT_EQ(list->GetTopIndex(), 7);
}

TEST_F(ListBoxTest, WrapperWithoutWindowAnswersErrors)
{
    TListBox list(parent, 60, 0, 0, 10, 10);
    EXPECT_EQ(list.AddString("x"), LB_ERR);
    EXPECT_EQ(list.GetCount(), LB_ERR);
    EXPECT_EQ(list.GetSelIndex(), LB_ERR);
    EXPECT_TRUE(list.GetSelIndexes().empty());
    EXPECT_EQ(list.GetString(0), "");
    EXPECT_FALSE(list.GetSel(0));
}

}  // namespace
