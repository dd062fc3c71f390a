// The EDIT control's notifications in Windows' order, its dialog codes, and a parent that destroys the
// control from a notification.

#include "tests/platform/controls/edit_fixture.h"

#include <string>

namespace {

using kxtest::EditTest;

// The cases run in order against one pair of edits, so each trace depends on the focus and text
// the earlier cases left behind. Each case clears the record, acts, and pumps the queue so posted
// messages arrive before the whole trace is compared.
TEST_F(EditTest, NotificationsComeInWindowsOrder) {
    HWND single = Make(ES_AUTOHSCROLL, "", {10, 10, 210, 30}, 1);
    HWND multi = Make(ES_MULTILINE, "", {10, 40, 210, 100}, 2);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* trace;
    };
    // Setting text reports EN_CHANGE for the single-line edit but only EN_UPDATE for the
    // multi-line one. A selection change reports nothing. Undo reports the same pair as an edit.
    const Case cases[] = {
        {"focus in", [&] { SetFocus(single); }, "EN_KILLFOCUS EN_SETFOCUS"},
        {"typing", [&] { Type("a"); }, "EN_UPDATE EN_CHANGE"},
        {"focus out", [&] { SetFocus(parent); }, "EN_KILLFOCUS"},
        {"set text", [&] { SetWindowTextA(single, "b"); }, "EN_UPDATE EN_CHANGE"},
        {"set text, multi-line", [&] { SetWindowTextA(multi, "b"); }, "EN_UPDATE"},
        {"replace", [&] { SendMessageA(multi, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("c")); }, "EN_UPDATE EN_CHANGE"},
        {"selection", [&] { SendMessageA(single, EM_SETSEL, 0, -1); }, ""},
        {"undo", [&] { SendMessageA(multi, EM_UNDO, 0, 0); }, "EN_UPDATE EN_CHANGE"},
    };
    // The multi-line edit holds the focus before the first case, which is why "focus in" expects
    // its EN_KILLFOCUS ahead of the single-line edit's EN_SETFOCUS.
    SetFocus(multi);
    for (const Case& c : cases) {
        notes.clear();
        c.act();
        kxp::input::PumpMessages();
        EXPECT_EQ(notes, c.trace) << c.what;
    }
}

// UpdateWindow first empties the region left by creation. Inside each WM_COMMAND, GetUpdateRect
// with FALSE only reports whether an invalid area still waits, so "pending" at EN_UPDATE and
// "drawn" at EN_CHANGE show that the repaint happens between the two.
TEST_F(EditTest, EnUpdateComesBeforeTheRepaintAndEnChangeAfterIt) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    UpdateWindow(e);
    std::string seen;
    Rec().On("A", WM_COMMAND, [&](HWND, WPARAM w, LPARAM) {
        RECT r{};
        seen += (HIWORD(w) == EN_UPDATE ? "update:" : HIWORD(w) == EN_CHANGE ? "change:" : "other:");
        seen += GetUpdateRect(e, &r, FALSE) ? "pending " : "drawn ";
        return LRESULT(0);
    });
    Type("a");
    EXPECT_EQ(seen, "update:pending change:drawn ");
}

// Each case uses a fresh edit. A single-line edit never adds DLGC_WANTALLKEYS. A multi-line one
// adds it except for Enter without ES_WANTRETURN, Escape and Tab.
TEST_F(EditTest, DialogCodesAskForCharactersArrowsAndAllKeysWhenMultiLine) {
    constexpr LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    struct Case {
        DWORD style;
        int key;  // 0: no message
        LRESULT code;
    };
    const Case cases[] = {
        {0, 0, base},
        {0, VK_RETURN, base},
        {ES_MULTILINE, 0, base | DLGC_WANTALLKEYS},
        {ES_MULTILINE, 'A', base | DLGC_WANTALLKEYS},
        {ES_MULTILINE, VK_RETURN, base},             // Enter belongs to the dialog's default button
        {ES_MULTILINE | ES_WANTRETURN, VK_RETURN, base | DLGC_WANTALLKEYS},
        {ES_MULTILINE | ES_WANTRETURN, VK_ESCAPE, base},
        {ES_MULTILINE | ES_WANTRETURN, VK_TAB, base},
    };
    for (const Case& c : cases) {
        HWND e = Make(c.style, "");
        // The message is only read through lParam, never posted; key 0 sends a null lParam
        // instead.
        MSG m{e, WM_KEYDOWN, WPARAM(c.key), 0, 0, {0, 0}};
        EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, WPARAM(c.key), c.key ? reinterpret_cast<LPARAM>(&m) : 0), c.code)
            << "style " << c.style << " key " << c.key;
        DestroyWindow(e);
    }
}

// The handler destroys the sender, which WM_COMMAND's lParam names, when the chosen code arrives.
// The edit must then stop cleanly partway through its own notification.
TEST_F(EditTest, AParentMayDestroyTheEditFromAnyNotification) {
    for (const WORD code : {EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_HSCROLL, EN_KILLFOCUS}) {
        HWND e = Make(ES_AUTOHSCROLL, "", {10, 10, 60, 30});
        // Ten characters fill 50 pixels, so a limit of 12 lets the fourteen typed characters
        // scroll (EN_HSCROLL) and then hit the limit (EN_MAXTEXT). The later SetFocus yields
        // EN_KILLFOCUS.
        SendMessageA(e, EM_LIMITTEXT, 12, 0);
        Rec().On("A", WM_COMMAND, [&](HWND, WPARAM w, LPARAM l) {
            if (HIWORD(w) == code) DestroyWindow(reinterpret_cast<HWND>(l));
            return LRESULT(0);
        });
        Type("abcdefghijklmn");
        SetFocus(parent);
        EXPECT_FALSE(IsWindow(e)) << NotificationName(code);
    }
}

}  // namespace
