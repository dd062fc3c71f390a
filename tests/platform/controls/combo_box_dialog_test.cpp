// A COMBOBOX in a dialog: made from a template by its class ordinal, it keeps the arrows; Enter and Escape
// while the list is dropped close the list and never press the dialog's default or cancel button; Tab
// and the mnemonic of the static before it move the focus to and from its edit field; the list closes
// when the dialog loses the activation.

#include "tests/platform/controls/combo_box_fixture.h"
#include "tests/platform/controls/dialog_template_builder.h"

namespace {

std::string commands;

class ComboBoxDialogTest : public kxtest::ComboBoxTest {
protected:
    void SetUp() override {
        ComboBoxTest::SetUp();
        commands.clear();
        current = this;
    }
    // The dialog procedure notes the combo's notifications and the dialog's buttons.
    static INT_PTR ComboDialogProc(HWND, UINT msg, WPARAM w, LPARAM) {
        if (msg == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) commands += std::to_string(LOWORD(w)) + " ";
        if (msg == WM_COMMAND && LOWORD(w) == ComboId) current->Note(NotificationName(HIWORD(w)));
        return msg == WM_INITDIALOG ? TRUE : FALSE;
    }
    static inline ComboBoxDialogTest* current = nullptr;

    HWND MakeDialog(DWORD comboStyle) {
        const auto bytes = kxtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 200, 120)
                               .Control("Button", "&Before", 50, WS_TABSTOP, 5, 5, 50, 14)
                               .Control("#130", "&Fruit:", IDC_STATIC, 0, 5, 25, 30, 8)
                               .Control("#133", "", ComboId, WS_TABSTOP | WS_VSCROLL | comboStyle, 40, 25, 80, 60)
                               .Control("Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 5, 50, 14)
                               .Control("Button", "Cancel", IDCANCEL, WS_TABSTOP, 130, 25, 50, 14)
                               .Bytes();
        HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                                 &ComboDialogProc, 0);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static void Pump(HWND dialog) {
        MSG m{};
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageA(dialog, &m)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
    }
    static void Key(HWND dialog, int key, int modifier = 0) {
        if (modifier) kxp::input::PressKey(modifier);
        kxp::input::TapKey(key);
        if (modifier) kxp::input::ReleaseKey(modifier);
        Pump(dialog);
    }
};

TEST_F(ComboBoxDialogTest, EnterAndEscapeWhileDroppedCloseTheListAndNeverReachTheDialogsButtons) {
    for (const DWORD style : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(style);
        HWND dialog = MakeDialog(style);
        HWND combo = GetDlgItem(dialog, ComboId);
        ASSERT_NE(combo, nullptr);
        Add(combo, {"apple", "banana", "cherry"});
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
        TakeNotes();
        Key(dialog, VK_F4);
        Key(dialog, VK_DOWN);
        Key(dialog, VK_RETURN);
        EXPECT_FALSE(Dropped(combo));
        EXPECT_EQ(commands, "");
        Key(dialog, VK_DOWN, VK_MENU);
        Key(dialog, VK_ESCAPE);
        EXPECT_FALSE(Dropped(combo));
        EXPECT_EQ(commands, "");
        EXPECT_EQ(TakeNotes(), "DROPDOWN SELCHANGE SELENDOK CLOSEUP DROPDOWN SELENDCANCEL CLOSEUP");
        // Closed, the arrows stay the combo's and Enter and Escape are the dialog's again.
        Key(dialog, VK_DOWN);
        EXPECT_EQ(Send(combo, CB_GETCURSEL), 1);
        Key(dialog, VK_RETURN);
        Key(dialog, VK_ESCAPE);
        EXPECT_EQ(commands, "1 2 ");
        commands.clear();
        DestroyWindow(dialog);
    }
}

TEST_F(ComboBoxDialogTest, TabAndTheStaticsMnemonicReachTheComboAndItsEditFieldHoldsTheFocus) {
    HWND dialog = MakeDialog(CBS_DROPDOWN);
    HWND combo = GetDlgItem(dialog, ComboId);
    const HWND edit = Info(combo).hwndItem;
    SetDlgItemTextA(dialog, ComboId, "kiwi");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 50));  // the first tab stop
    Key(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), edit);
    // Coming by the keyboard selects the whole text, as for a plain edit field.
    DWORD start = 1, end = 0;
    Send(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    Key(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    Key(dialog, VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), edit);
    Key(dialog, VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 50));
    // Alt+F names the static, whose next tab stop is the combo.
    Key(dialog, 'F', VK_MENU);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(TakeNotes(), "SETFOCUS SELENDCANCEL KILLFOCUS SETFOCUS SELENDCANCEL KILLFOCUS SETFOCUS");
    DestroyWindow(dialog);
}

TEST_F(ComboBoxDialogTest, TheDroppedListClosesWhenTheDialogLosesTheActivation) {
    HWND dialog = MakeDialog(CBS_DROPDOWNLIST);
    HWND combo = GetDlgItem(dialog, ComboId);
    Add(combo, {"apple", "banana"});
    SetActiveWindow(dialog);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    Key(dialog, VK_F4);
    ASSERT_TRUE(Dropped(combo));
    TakeNotes();
    HWND other = Top("B", {300, 200, 400, 300});
    SetActiveWindow(other);
    kxp::input::PumpMessages();
    EXPECT_FALSE(Dropped(combo));
    EXPECT_FALSE(IsWindowVisible(Info(combo).hwndList));
    EXPECT_EQ(TakeNotes(), "SELENDCANCEL CLOSEUP KILLFOCUS");
    // Back again, the focus returns to the combo, closed.
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_FALSE(Dropped(combo));
    DestroyWindow(dialog);
}

}  // namespace
