// Controls reached directly by identifier: disabling hands the focus on, texts change only when they
// differ, an edit's text is replaced keeping the selection and the scroll, and the area under a control is
// invalidated for its background to be painted again.

#include "dialog_fixture.h"

#include "platform/windows/input.h"

#include <string>

using namespace dlgtest;

namespace {

inline constexpr int IDD_DIRECT = 310;
inline constexpr int IDC_LINES = 311;  // multi-line edit
inline constexpr int IDC_FIELD = 312;  // single-line edit
inline constexpr int IDC_CHOICE = 315; // editable combo box
inline constexpr int IDC_LABEL = 313;
inline constexpr int IDC_APPLY = 314;

// Counts the edits' change notifications and the background erasures.
class TDirectDialog : public Dialog {
public:
    TDirectDialog(TWindow* parent, TModule* module)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_DIRECT, module)
    {
    }
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (code == EN_CHANGE) ++changes;
        return Dialog::EvCommand(id, control, code);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_ERASEBKGND) ++erasures;
        return Dialog::WindowProc(msg, wParam, lParam);
    }
    int changes = 0;
    int erasures = 0;
};

class DirectAccessTest : public DialogTest {
protected:
    TDirectDialog* MakeDirect()
    {
        auto* dialog = new TDirectDialog(frame, app.get());
        dialog->Create();
        ::ShowWindow(dialog->Handle, SW_SHOW);
        kxp::input::PumpMessages();
        return dialog;
    }
    static std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0, end = 0;
        ::SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return {start, end};
    }
};

TEST_F(DirectAccessTest, DisablingTheFocusedControlHandsTheFocusToTheNextTabStop)
{
    TDirectDialog* dialog = MakeDirect();
    const auto item = [&](int id) { return ::GetDlgItem(dialog->Handle, id); };
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    ASSERT_TRUE(::GetComboBoxInfo(item(IDC_CHOICE), &combo));
    ASSERT_NE(combo.hwndItem, nullptr);
    const struct {
        const char* name;
        HWND focus;
        int disabled;
        HWND focusAfter;
    } cases[] = {
        {"focused edit", item(IDC_FIELD), IDC_FIELD, combo.hwndItem},
        {"combo whose edit field has the focus", combo.hwndItem, IDC_CHOICE, item(IDC_APPLY)},
        {"another control", item(IDC_FIELD), IDC_LINES, item(IDC_FIELD)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(c.focus);
        ASSERT_EQ(::GetFocus(), c.focus);
        dialog->EnableControl(c.disabled, false);
        EXPECT_FALSE(::IsWindowEnabled(item(c.disabled)));
        EXPECT_EQ(::GetFocus(), c.focusAfter);
        // Enabling leaves the focus where it is.
        dialog->EnableControl(c.disabled, true);
        EXPECT_TRUE(::IsWindowEnabled(item(c.disabled)));
        EXPECT_EQ(::GetFocus(), c.focusAfter);
    }
    dialog->EnableControl(999, false);  // no such control: nothing happens
    dialog->Destroy(IDCANCEL);
}

TEST_F(DirectAccessTest, TextsChangeOnlyWhenTheyDiffer)
{
    TDirectDialog* dialog = MakeDirect();
    dialog->SetControlText(IDC_FIELD, "alpha");
    EXPECT_EQ(std::string(dialog->GetControlText(IDC_FIELD).c_str()), "alpha");
    EXPECT_EQ(dialog->changes, 1);
    dialog->SetControlText(IDC_FIELD, "alpha");
    EXPECT_EQ(dialog->changes, 1);

    dialog->ComplementControlText(IDC_FIELD, " beta");
    EXPECT_EQ(std::string(dialog->GetControlText(IDC_FIELD).c_str()), "alpha beta");
    EXPECT_EQ(dialog->changes, 2);
    dialog->ComplementControlText(IDC_FIELD, "");
    dialog->ComplementControlText(IDC_FIELD, nullptr);
    EXPECT_EQ(dialog->changes, 2);
    // A static's text as well; an identifier without a control answers an empty text.
    dialog->ComplementControlText(IDC_LABEL, ":");
    EXPECT_EQ(std::string(dialog->GetControlText(IDC_LABEL).c_str()), "Label:");
    EXPECT_EQ(std::string(dialog->GetControlText(999).c_str()), "");
    dialog->Destroy(IDCANCEL);
}

TEST_F(DirectAccessTest, SmartReplaceKeepsTheSelectionWhereItStillFits)
{
    TDirectDialog* dialog = MakeDirect();
    const HWND edit = ::GetDlgItem(dialog->Handle, IDC_FIELD);
    const struct {
        const char* before;
        DWORD start, end;
        const char* after;
        DWORD newStart, newEnd;
        int changes;
    } cases[] = {
        {"hello world", 6, 11, "hello there", 6, 11, 1},  // the same place, a new word in it
        {"hello world", 3, 8, "hi", 2, 2, 1},             // cut to the shorter text's end
        {"hello world", 4, 4, "hello world", 4, 4, 0},    // equal: nothing at all
        {"", 0, 0, "abc", 0, 0, 1},
        {"abc", 1, 3, "", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        ::SetWindowTextA(edit, c.before);
        ::SendMessageA(edit, EM_SETSEL, c.start, c.end);
        dialog->changes = 0;
        dialog->SmartReplaceTextInEditControl(IDC_FIELD, c.after);
        EXPECT_EQ(std::string(dialog->GetText(IDC_FIELD).c_str()), c.after);
        EXPECT_EQ(Selection(edit), std::make_pair(c.newStart, c.newEnd));
        EXPECT_EQ(dialog->changes, c.changes);
    }
    // A label has no selection: it only gets the text.
    dialog->SmartReplaceTextInEditControl(IDC_LABEL, "Caption");
    EXPECT_EQ(std::string(dialog->GetText(IDC_LABEL).c_str()), "Caption");
    dialog->Destroy(IDCANCEL);
}

TEST_F(DirectAccessTest, SmartReplaceKeepsTheFirstVisibleLine)
{
    TDirectDialog* dialog = MakeDirect();
    const HWND edit = ::GetDlgItem(dialog->Handle, IDC_LINES);
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
    ::SetWindowTextA(edit, text.c_str());
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SendMessageA(edit, EM_LINESCROLL, 0, 12);
    const LRESULT first = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(first, 0);
    // A line above the view changes, as a log that is rewritten while being read.
    const std::string changed = "LINE 0" + text.substr(6);
    dialog->SmartReplaceTextInEditControl(IDC_LINES, changed.c_str());
    EXPECT_EQ(std::string(dialog->GetText(IDC_LINES).c_str()), changed);
    EXPECT_EQ(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), first);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD(0), DWORD(0)));
    dialog->Destroy(IDCANCEL);
}

TEST_F(DirectAccessTest, InvalidateChildRectInvalidatesTheAreaUnderTheControl)
{
    TDirectDialog* dialog = MakeDirect();
    const HWND label = ::GetDlgItem(dialog->Handle, IDC_LABEL);
    for (const bool erase : {true, false}) {
        SCOPED_TRACE(erase);
        ::UpdateWindow(dialog->Handle);
        RECT none{};
        ASSERT_FALSE(::GetUpdateRect(dialog->Handle, &none, FALSE));
        dialog->erasures = 0;

        dialog->InvalidateChildRect(IDC_LABEL, erase);
        RECT dirty{};
        EXPECT_TRUE(::GetUpdateRect(dialog->Handle, &dirty, FALSE));
        EXPECT_EQ(TRect(dirty), dialog->GetPositionInDialog(IDC_LABEL));
        EXPECT_TRUE(::GetUpdateRect(label, &dirty, FALSE));  // the control paints itself over it again
        ::UpdateWindow(dialog->Handle);
        EXPECT_EQ(dialog->erasures > 0, erase);
    }
    // An identifier without a control invalidates nothing.
    dialog->InvalidateChildRect(999);
    RECT dirty{};
    EXPECT_FALSE(::GetUpdateRect(dialog->Handle, &dirty, FALSE));
    dialog->Destroy(IDCANCEL);
}

}  // namespace
