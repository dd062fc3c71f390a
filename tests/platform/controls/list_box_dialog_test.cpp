// A LISTBOX in a dialog: made from a template by its class ordinal, it keeps the arrow keys and characters
// that IsDialogMessage routes, while Tab still moves the focus on.

#include "tests/platform/controls/dialog_template_builder.h"
#include "tests/platform/controls/list_box_fixture.h"

namespace {

// Namespace-scope global, so the test clears it before use; each LBN_SELCHANGE seen by the dialog
// procedure adds "sel:<control id> " to it.
std::string dialogNotes;

// Answers TRUE only for WM_INITDIALOG, so the dialog manager gives the first tab stop the focus.
// Everything else answers FALSE and gets default handling. The low word of WM_COMMAND's wParam is
// the control id, so the list's changes read "sel:10".
INT_PTR ListDialogProc(HWND, UINT msg, WPARAM w, LPARAM) {
    if (msg == WM_COMMAND && HIWORD(w) == LBN_SELCHANGE) dialogNotes += "sel:" + std::to_string(LOWORD(w)) + " ";
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

using kxtest::ListBoxTest;

TEST_F(ListBoxTest, InADialogTheListKeepsArrowsAndCharactersAndTabMovesOn) {
    dialogNotes.clear();
    const auto bytes = kxtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, 0, 0, 200, 120)
                           .Control("#131", "", 10, WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 5, 5, 100, 80)
                           .Control("Button", "OK", IDOK, WS_TABSTOP, 120, 5, 50, 14)
                           .Bytes();
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                             &ListDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 10);
    ASSERT_NE(list, nullptr);
    Add(list, {"apple", "banana", "cherry"});
    EXPECT_EQ(GetFocus(), list);  // the first tab stop
    // Every message goes through IsDialogMessageA before dispatch, so the list gets only the keys
    // the dialog manager passes on.
    const auto pump = [&] {
        MSG m{};
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageA(dialog, &m)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
    };
    kxp::input::TapKey(VK_DOWN);
    kxp::input::TapKey(VK_DOWN);
    pump();
    // The first VK_DOWN on a list with no selection lands on index 0, and the second on 1.
    EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
    kxp::input::TypeText("c");
    pump();
    // Typing "c" jumps to "cherry", the first item starting with that letter.
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
    // Three changes: two arrows and one character, each reported under control id 10.
    EXPECT_EQ(dialogNotes, "sel:10 sel:10 sel:10 ");
    kxp::input::TapKey(VK_TAB);
    pump();
    // IsDialogMessageA takes Tab itself and moves the focus to the next WS_TABSTOP control, the OK
    // button.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    DestroyWindow(dialog);
}

}  // namespace
