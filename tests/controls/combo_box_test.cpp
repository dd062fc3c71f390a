// The combo box wrapper against the system's combo box: entries, searches, item data, the selection, the
// drop-down list and the edit field's bound; the transfer record filling the control and reading it back
// for each kind of combo box; and the answers of a wrapper without a window.

#include "controls/combo_box.h"
#include "tests/controls/control_fixture.h"

#include <string>
#include <vector>

namespace {

using kxtest::ControlTest;

class ComboBoxTest : public ControlTest {
protected:
    TComboBox* MakeCombo(DWORD style, int id = 70, int textLimit = 0)
    {
        auto* combo = new TComboBox(parent, id, 10, 10, 120, 100, style, textLimit);
        combo->Create();
        return combo;
    }
    static std::string ShownText(const TComboBox& combo)
    {
        char text[64] = {};
        ::GetWindowTextA(combo.Handle, text, sizeof text);
        return text;
    }
};

TEST_F(ComboBoxTest, EntriesSearchesAndItemDataGoThroughTheControl)
{
    TComboBox* combo = MakeCombo(CBS_DROPDOWN);
    for (const char* text : {"Apple", "apricot", "Banana", "banana split"}) combo->AddString(text);
    EXPECT_EQ(combo->InsertString("Avocado", 2), 2);
    EXPECT_EQ(combo->InsertString("Zucchini", -1), 5);
    EXPECT_EQ(combo->GetCount(), 6);
    EXPECT_EQ(combo->GetString(2), "Avocado");
    EXPECT_EQ(combo->GetStringLen(5), 8);
    char buffer[16] = {};
    EXPECT_EQ(combo->GetString(buffer, 0), 5);
    EXPECT_STREQ(buffer, "Apple");

    // Entries now: Apple, apricot, Avocado, Banana, banana split, Zucchini.
    const struct {
        const char* text;
        int start;
        int prefix;  // FindString
        int exact;   // FindStringExact
    } searches[] = {
        {"ap", -1, 0, -1},     // a prefix, any case
        {"ap", 0, 1, -1},      // starts after the given entry
        {"banana", -1, 3, 3},  // the whole text equals only the first banana
        {"banana", 3, 4, 3},   // the prefix finds the split next; the exact search wraps back
        {"kiwi", -1, -1, -1},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(std::string(s.text) + " from " + std::to_string(s.start));
        EXPECT_EQ(combo->FindString(s.text, s.start), s.prefix);
        EXPECT_EQ(combo->FindStringExact(s.text, s.start), s.exact);
    }
    // SelectString selects the first entry beginning with the text and shows it.
    EXPECT_EQ(combo->SelectString("ban"), 3);
    EXPECT_EQ(combo->GetSelIndex(), 3);
    EXPECT_EQ(ShownText(*combo), "Banana");
    EXPECT_EQ(combo->SelectString("kiwi"), CB_ERR);
    EXPECT_EQ(combo->GetSelIndex(), 3);  // a failed search leaves the selection

    EXPECT_NE(combo->SetItemData(3, 0x1234), CB_ERR);
    EXPECT_EQ(combo->GetItemData(3), 0x1234);
    EXPECT_EQ(combo->SetItemData(40, 1), CB_ERR);
    EXPECT_EQ(combo->DeleteString(0), 5);
    EXPECT_EQ(combo->GetString(0), "apricot");
    EXPECT_EQ(combo->GetItemData(2), 0x1234);  // the data moved up with its entry
    EXPECT_EQ(combo->DeleteString(17), CB_ERR);
    EXPECT_EQ(combo->GetString(17), "");
    EXPECT_EQ(combo->GetStringLen(17), CB_ERR);
    combo->ClearList();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(combo->FindString("a"), CB_ERR);
}

TEST_F(ComboBoxTest, SelectionAndTheDropDownList)
{
    TComboBox* combo = MakeCombo(CBS_DROPDOWNLIST);
    for (const char* text : {"one", "two", "three"}) combo->AddString(text);
    EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
    EXPECT_EQ(combo->SetSelIndex(1), 1);
    EXPECT_EQ(combo->GetSelIndex(), 1);
    EXPECT_EQ(ShownText(*combo), "two");
    EXPECT_EQ(combo->SetSelIndex(9), CB_ERR);  // no such entry: nothing selected
    EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
    combo->SetSelIndex(2);
    combo->SetSelIndex(-1);
    EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
    EXPECT_EQ(ShownText(*combo), "");

    EXPECT_FALSE(combo->GetDroppedState());
    combo->ShowList();
    Pump();
    EXPECT_TRUE(combo->GetDroppedState());
    combo->HideList();
    Pump();
    EXPECT_FALSE(combo->GetDroppedState());
}

TEST_F(ComboBoxTest, TextLimitBoundsWhatTheUserTypes)
{
    // Given at construction, the bound applies once the control exists; changed later, at once.
    TComboBox* combo = MakeCombo(CBS_DROPDOWN, 71, 4);
    EXPECT_EQ(combo->GetTextLimit(), 4);
    ::SetFocus(combo->Handle);
    kxp::input::TypeText("abcdefg");
    Pump();
    EXPECT_EQ(ShownText(*combo), "abcd");
    combo->SetTextLimit(6);
    kxp::input::TypeText("xyz");
    Pump();
    EXPECT_EQ(ShownText(*combo), "abcdxy");
}

TEST_F(ComboBoxTest, TransferFillsTheControlFromTheRecordAndReadsItBack)
{
    const struct {
        DWORD style;
        std::vector<std::string> shown;  // the entries in the control's order
        int selected;                    // where "fig" lands
    } kinds[] = {
        {CBS_DROPDOWNLIST, {"pear", "fig", "apple", "plum"}, 1},
        {CBS_DROPDOWN, {"pear", "fig", "apple", "plum"}, 1},
        // Sorted: "apple", added after "fig", moves it down, and the selection follows it.
        {CBS_DROPDOWN | CBS_SORT, {"apple", "fig", "pear", "plum"}, 1},
    };
    int id = 80;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.style);
        TComboBox* combo = MakeCombo(kind.style, id++);
        combo->AddString("stale");  // entries from before are replaced

        TComboBoxData record;
        record.AddStringItem("pear", 30);
        record.AddStringItem("fig", 20, true);
        record.AddStringItem("apple", 10);
        record.AddStringItem("plum", 40);
        ASSERT_TRUE(combo->Transfer(&record, TransferSetData));
        ASSERT_EQ(combo->GetCount(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(combo->GetString(i), kind.shown[std::size_t(i)]);
        EXPECT_EQ(combo->GetSelIndex(), kind.selected);
        EXPECT_EQ(ShownText(*combo), "fig");
        EXPECT_EQ(combo->GetItemData(kind.selected), 20);  // the data travel with their entries

        // The user picks the entry below; the record reads the control as it is now.
        ::SetFocus(combo->Handle);
        kxp::input::TapKey(VK_DOWN);
        Pump();
        TComboBoxData back;
        ASSERT_TRUE(combo->Transfer(&back, TransferGetData));
        EXPECT_EQ(back.GetStrings(), kind.shown);
        EXPECT_EQ(back.GetSelIndex(), kind.selected + 1);
        EXPECT_EQ(back.GetSelection(), kind.shown[std::size_t(kind.selected + 1)]);
        EXPECT_EQ(back.GetItemDataAt(back.GetSelIndex()), combo->GetItemData(kind.selected + 1));
        EXPECT_FALSE(combo->Transfer(&back, TransferSizeData));
    }
}

TEST_F(ComboBoxTest, TextThatIsNoEntryShowsOnlyInAnEditField)
{
    for (const DWORD style : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)}) {
        SCOPED_TRACE(style);
        const bool editable = style == CBS_DROPDOWN;
        TComboBox* combo = MakeCombo(style, 90 + int(style));
        TComboBoxData record;
        record.AddString("Pear");
        record.AddString("Apple");
        // An entry is found without minding case; a text that is no entry is kept in the record.
        record.SelectString("APPLE");
        EXPECT_EQ(record.GetSelIndex(), 1);
        EXPECT_EQ(record.GetSelection(), "Apple");
        record.SelectString("melon");
        EXPECT_EQ(record.GetSelIndex(), -1);
        EXPECT_EQ(record.GetSelection(), "melon");

        combo->Transfer(&record, TransferSetData);
        EXPECT_EQ(combo->GetSelIndex(), CB_ERR);
        EXPECT_EQ(ShownText(*combo), editable ? "melon" : "");
        TComboBoxData back;
        combo->Transfer(&back, TransferGetData);
        EXPECT_EQ(back.GetSelIndex(), -1);
        EXPECT_EQ(back.GetSelection(), editable ? "melon" : "");
        EXPECT_EQ(back.GetCount(), 2);
    }
}

TEST_F(ComboBoxTest, RecordSelectionStaysInRange)
{
    TComboBoxData record;
    record.AddString("a", true);
    record.AddStringItem("b", 7);
    EXPECT_EQ(record.GetSelIndex(), 0);
    for (const int index : {2, -1, -5}) {
        SCOPED_TRACE(index);
        record.Select(1);
        record.Select(index);
        EXPECT_EQ(record.GetSelIndex(), -1);
        EXPECT_EQ(record.GetSelection(), "");
    }
    EXPECT_EQ(record.GetItemDataAt(1), 7);
    EXPECT_EQ(record.GetItemDataAt(0), 0);
    EXPECT_EQ(record.GetItemDataAt(2), 0);
    record.Clear();
    EXPECT_EQ(record.GetCount(), 0);
    EXPECT_TRUE(record.GetItemDatas().empty());
}

TEST_F(ComboBoxTest, WrapperWithoutWindowAnswersErrors)
{
    TComboBox combo(parent, 99, 0, 0, 10, 10);
    EXPECT_EQ(combo.AddString("x"), CB_ERR);
    EXPECT_EQ(combo.GetCount(), CB_ERR);
    EXPECT_EQ(combo.GetSelIndex(), CB_ERR);
    EXPECT_EQ(combo.GetString(0), "");
    EXPECT_FALSE(combo.GetDroppedState());
    TComboBoxData record;
    record.AddString("kept", true);
    EXPECT_FALSE(combo.Transfer(&record, TransferGetData));
    EXPECT_EQ(record.GetSelection(), "kept");  // nothing read from a control that is not there
}

}  // namespace
