// The dialog's combo helpers on a real COMBOBOX from a template: the entries go into the control, the
// value attached to the entry the user picks comes back, and a reset selects by value. The combo box
// object and the record the item owns: the transfers go through the record both ways.

#include "dialog_fixture.h"

#include "controls/combo_box.h"

#include "platform/windows/input.h"

using namespace dlgtest;

namespace {

inline constexpr int IDD_FRUIT = 300;
inline constexpr int IDC_FRUIT = 301;
inline constexpr int IDD_DIRECT = 310;
inline constexpr int IDC_CHOICE = 315;  // an editable combo box

class TFruitDialog : public Dialog {
public:
    TFruitDialog(TWindow* parent, TModule* module)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_FRUIT, module)
    {
    }
};

std::string SelectedText(HWND combo)
{
    char text[32] = {};
    ::GetWindowTextA(combo, text, sizeof text);
    return text;
}

}  // namespace

TEST_F(DialogTest, ComboHelpersFillARealComboAndReadTheValueOfTheEntryThePicks)
{
    auto* dialog = new TFruitDialog(frame, app.get());
    dialog->Create();
    ASSERT_NE(dialog->Handle, nullptr);
    const HWND combo = ::GetDlgItem(dialog->Handle, IDC_FRUIT);
    ASSERT_NE(combo, nullptr);
    dialog->CreateCombo(IDC_FRUIT, 7, {{"five", 5}, {"seven", 7}, {"nine", 9}});
    EXPECT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SelectedText(combo), "seven");

    // The user picks the last entry with the keyboard; the transfer reads it back as its value.
    ::SetFocus(combo);
    kxp::input::TapKey(VK_DOWN);
    kxp::input::PumpMessages();
    EXPECT_EQ(SelectedText(combo), "nine");
    EXPECT_EQ(dialog->GetComboValue(IDC_FRUIT, true), 9);

    // And by the mouse: the list drops and an entry is clicked.
    ::ShowWindow(dialog->Handle, SW_SHOW);
    kxp::input::PumpMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    POINT button{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2};
    ::ClientToScreen(combo, &button);
    kxp::input::Click(button.x, button.y);
    kxp::input::PumpMessages();
    ASSERT_TRUE(::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT row{};
    ::SendMessageA(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT first{row.left + 3, row.top + 2};
    ::ClientToScreen(info.hwndList, &first);
    kxp::AdvanceTime(::GetDoubleClickTime() + 1);
    kxp::input::Click(first.x, first.y);
    kxp::input::PumpMessages();
    EXPECT_EQ(SelectedText(combo), "five");
    EXPECT_EQ(dialog->GetComboValue(IDC_FRUIT, true), 5);

    // A reset by value selects the entry in the control.
    dialog->ResetCombo(IDC_FRUIT, 9);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    dialog->ResetCombo(IDC_FRUIT, 42);  // no entry has it
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(dialog->GetComboValue(IDC_FRUIT, true), -1);
    // Filling it again replaces the entries.
    dialog->CreateCombo(IDC_FRUIT, 2, {{"one", 1}, {"two", 2}});
    EXPECT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SelectedText(combo), "two");
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, InitComboEmptiesAComboFilledBefore)
{
    auto* dialog = new TFruitDialog(frame, app.get());
    dialog->Create();
    const HWND combo = ::GetDlgItem(dialog->Handle, IDC_FRUIT);
    ASSERT_NE(combo, nullptr);
    dialog->CreateCombo(IDC_FRUIT, 7, {{"five", 5}, {"seven", 7}, {"nine", 9}});
    ASSERT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);

    // Made ready for two new entries: nothing of the old list stays in the control or the item.
    dialog->InitCombo(IDC_FRUIT, 2);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(dialog->GetComboValue(IDC_FRUIT), -1);
    EXPECT_EQ(dialog->GetComboValue(IDC_FRUIT, true), -1);
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, InitComboGivesTheComboObjectAndAnOwnedRecord)
{
    auto* dialog = new TFruitDialog(frame, app.get());
    dialog->Create();
    const HWND control = ::GetDlgItem(dialog->Handle, IDC_FRUIT);
    ASSERT_NE(control, nullptr);

    // The plain object the start attached gives way to the wrapper on the same control.
    TComboBox* combo = nullptr;
    dialog->InitCombo(IDC_FRUIT, 2, &combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Handle, control);
    EXPECT_EQ(dialog->GetControl(IDC_FRUIT), combo);
    EXPECT_EQ(dialog->CreateComboBox(IDC_FRUIT), combo);
    DialogItem& item = dialog->FindItem(IDC_FRUIT);
    TComboBoxData* record = item.GetComboData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(item.GetTransferBuffer(), record);
    EXPECT_TRUE(item.IsFlagSet(DialogItem::OwnsBuffer));
    EXPECT_EQ(item.GetAttachedCount(), 2);

    // Called again: the same object and record, emptied.
    record->AddString("left over", true);
    combo->AddString("left over");
    TComboBox* again = nullptr;
    dialog->InitCombo(IDC_FRUIT, 3, &again);
    EXPECT_EQ(again, combo);
    EXPECT_EQ(item.GetComboData(), record);
    EXPECT_EQ(record->GetCount(), 0);
    EXPECT_EQ(record->GetSelIndex(), -1);
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(item.GetAttachedCount(), 3);

    // A buffer of the dialog's code takes the record's place: the record is freed, the buffer is only
    // pointed at (the leak check of the sanitizer build sees a record left behind).
    TComboBoxData own;
    own.AddString("mine", true);
    item.SetTransferBuffer(&own);
    EXPECT_EQ(item.GetComboData(), nullptr);
    EXPECT_FALSE(item.IsFlagSet(DialogItem::OwnsBuffer));
    dialog->TransferChildData(IDC_FRUIT, TransferSetData);
    EXPECT_EQ(combo->GetString(0), "mine");
    EXPECT_EQ(combo->GetSelIndex(), 0);
    // Back to a record of its own, which goes with the dialog.
    dialog->CreateComboBox(IDC_FRUIT);
    EXPECT_NE(item.GetComboData(), nullptr);
    dialog->Destroy(IDCANCEL);
}

namespace {

// Fills its combo boxes before it has a window: the start's transfer puts the records into the controls.
class TChoiceDialog : public Dialog {
public:
    TChoiceDialog(TWindow* parent, TModule* module)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_DIRECT, module)
    {
        InitCombo(IDC_CHOICE, 0, &choice);
        TComboBoxData& record = *FindItem(IDC_CHOICE).GetComboData();
        record.AddStringItem("red", 0xFF);
        record.AddStringItem("green", 0xFF00, true);
        record.AddStringItem("blue", 0xFF0000);
    }
    TComboBox* choice = nullptr;
};

}  // namespace

TEST_F(DialogTest, ComboTransfersGoThroughTheRecordBothWays)
{
    auto* dialog = new TChoiceDialog(frame, app.get());
    ASSERT_NE(dialog->choice, nullptr);
    EXPECT_EQ(dialog->choice->Handle, nullptr);
    dialog->Create();
    TComboBox& combo = *dialog->choice;
    ASSERT_EQ(combo.Handle, ::GetDlgItem(dialog->Handle, IDC_CHOICE));
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetSelIndex(), 1);
    EXPECT_EQ(combo.GetItemData(2), 0xFF0000);
    TComboBoxData& record = *dialog->FindItem(IDC_CHOICE).GetComboData();

    // The user picks an entry, then types a text of their own; each transfer reads what the control shows.
    ::ShowWindow(dialog->Handle, SW_SHOW);
    kxp::input::PumpMessages();
    ::SetFocus(combo.Handle);
    kxp::input::TapKey(VK_DOWN);
    kxp::input::PumpMessages();
    dialog->TransferData(TransferGetData);
    EXPECT_EQ(record.GetSelIndex(), 2);
    EXPECT_EQ(record.GetSelection(), "blue");
    EXPECT_EQ(dialog->FindItem(IDC_CHOICE).GetValue(), 2);  // the item's selection is the record's
    ::SetWindowTextA(combo.Handle, "");
    kxp::input::TypeText("teal");
    kxp::input::PumpMessages();
    dialog->TransferData(TransferGetData);
    EXPECT_EQ(record.GetSelIndex(), -1);
    EXPECT_EQ(record.GetSelection(), "teal");
    EXPECT_EQ(record.GetCount(), 3);

    // The dialog's code changes the record; the next transfer shows it.
    record.AddStringItem("teal", 0x808000);
    record.SelectString("teal");
    dialog->TransferData(TransferSetData);
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetSelIndex(), 3);
    EXPECT_EQ(combo.GetItemData(3), 0x808000);
    // The selection set through the item reaches the control by the record.
    dialog->FindItem(IDC_CHOICE).SetValue(0);
    dialog->TransferChildData(IDC_CHOICE, TransferSetData);
    EXPECT_EQ(combo.GetSelIndex(), 0);
    char shown[16] = {};
    ::GetWindowTextA(combo.Handle, shown, sizeof shown);
    EXPECT_STREQ(shown, "red");
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, ComboValuesFollowTheirEntriesIntoASortedList)
{
    constexpr int IDC_SORTED = 316;
    auto* dialog = new TChoiceDialog(frame, app.get());
    dialog->Create();
    const HWND combo = ::GetDlgItem(dialog->Handle, IDC_SORTED);
    ASSERT_NE(combo, nullptr);
    dialog->CreateCombo(IDC_SORTED, 20, {{"pear", 30}, {"fig", 20}, {"apple", 10}});
    // The list shows apple, fig, pear; the current value's entry is the one selected.
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(dialog->GetComboValue(IDC_SORTED, true), 20);

    const struct {
        int pick;  // the index in the control
        long value;
    } picks[] = {{0, 10}, {2, 30}, {1, 20}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.pick);
        ::SendMessageA(combo, CB_SETCURSEL, WPARAM(p.pick), 0);
        EXPECT_EQ(dialog->GetComboValue(IDC_SORTED, true), p.value);
    }
    // A reset by value after the transfers still finds the entry of that value.
    dialog->ResetCombo(IDC_SORTED, 30);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    dialog->ResetCombo(IDC_SORTED, 10);
    EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dialog->GetComboValue(IDC_SORTED, true), 10);
    dialog->Destroy(IDCANCEL);
}
