// The dialog's combo helpers on a real COMBOBOX from a template: the entries go into the control, the
// value attached to the entry the user picks comes back, and a reset selects by value.

#include "dialog_fixture.h"

#include "platform/windows/input.h"

using namespace dlgtest;

namespace {

inline constexpr int IDD_FRUIT = 300;
inline constexpr int IDC_FRUIT = 301;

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
