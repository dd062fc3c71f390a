// The EDIT control typed into: the selection replaced, the limit, the styles that filter characters, the
// editing and navigation keys, a subclass that sees WM_CHAR first, and texts of any length.

#include "tests/platform/controls/edit_fixture.h"

#include <string>
#include <vector>

namespace {

using kxtest::EditTest;

TEST_F(EditTest, TypingReplacesTheSelectionAndMarksTheText) {
    HWND e = Make(ES_AUTOHSCROLL, "hello world");
    EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
    SendMessageA(e, EM_SETSEL, 0, 5);
    Type("bye");
    EXPECT_EQ(Text(e), "bye world");
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
    EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
    // A selection made backwards is replaced the same way.
    SendMessageA(e, EM_SETSEL, 9, 4);
    Type("!");
    EXPECT_EQ(Text(e), "bye !");
}

TEST_F(EditTest, TheLimitCutsWhatIsTypedOrPastedAndTellsTheParent) {
    HWND e = Make(ES_AUTOHSCROLL, "abc");
    EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessageA(e, EM_LIMITTEXT, 5, 0);
    SendMessageA(e, EM_SETSEL, 3, 3);
    Type("xyz");
    EXPECT_EQ(Text(e), "abcxy");
    EXPECT_EQ(notes, "EN_UPDATE EN_CHANGE EN_UPDATE EN_CHANGE EN_MAXTEXT");
    // Paste keeps what fits; replacing a selection frees its room.
    SetClipboardBytes("12345", 6);
    SendMessageA(e, EM_SETSEL, 0, 2);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "12cxy");
    // The program's own text is not held to the limit.
    SetWindowTextA(e, "a text longer than five");
    EXPECT_EQ(Text(e), "a text longer than five");
    // 0 lifts the limit.
    SendMessageA(e, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditTest, StylesFilterTypedCharacters) {
    struct Case {
        DWORD style;
        const char* typed;
        const char* text;
        std::size_t beeps;
    };
    const Case cases[] = {
        {ES_NUMBER, "a1b2", "12", 2},
        {ES_UPPERCASE, "aBc", "ABC", 0},
        {ES_LOWERCASE, "aBc", "abc", 0},
        {ES_READONLY, "abc", "", 3},
        {0, "a\tb\x1b", "ab", 0},          // a single-line edit takes no tab, Escape types nothing
        {ES_MULTILINE, "a\tb", "a\tb", 0},
    };
    for (const Case& c : cases) {
        HWND e = Make(ES_AUTOHSCROLL | c.style, "");
        const std::size_t before = kxp::BeepLog().size();
        Type(c.typed);
        EXPECT_EQ(Text(e), c.text) << "style " << c.style;
        EXPECT_EQ(kxp::BeepLog().size() - before, c.beeps) << "style " << c.style;
        DestroyWindow(e);
    }
}

TEST_F(EditTest, ConvertingStylesApplyToSetAndPastedTextToo) {
    HWND e = Make(ES_AUTOHSCROLL | ES_UPPERCASE, "set");
    EXPECT_EQ(Text(e), "SET");
    SetClipboardBytes("paste", 6);
    SendMessageA(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "PASTESET");
}

TEST_F(EditTest, KeysMoveSelectAndDelete) {
    HWND e = Make(ES_AUTOHSCROLL, "one two three");
    SendMessageA(e, EM_SETSEL, 13, 13);
    Tap(VK_HOME);
    EXPECT_EQ(Sel(e), std::make_pair(0, 0));
    Tap(VK_RIGHT, VK_CONTROL);
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    kxp::input::PressKey(VK_SHIFT);
    Tap(VK_END);
    kxp::input::ReleaseKey(VK_SHIFT);
    kxp::input::PumpMessages();
    EXPECT_EQ(Sel(e), std::make_pair(4, 13));
    Tap(VK_LEFT);  // collapses to the selection's start
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    Tap(VK_DELETE);
    Tap(VK_BACK);
    EXPECT_EQ(Text(e), "onewo three");
    Tap(VK_LEFT, VK_CONTROL);
    EXPECT_EQ(Sel(e), std::make_pair(0, 0));
    Tap('A', VK_CONTROL);
    EXPECT_EQ(Sel(e), std::make_pair(0, 11));
    Tap(VK_BACK);
    EXPECT_EQ(Text(e), "");
}

TEST_F(EditTest, LineBreaksMoveAndDeleteAsOneCharacter) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "ab", {10, 10, 210, 110});
    SendMessageA(e, EM_SETSEL, 2, 2);
    Tap(VK_RETURN);
    Type("cd");
    EXPECT_EQ(Text(e), "ab\r\ncd");
    Tap(VK_HOME);
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    Tap(VK_LEFT);
    EXPECT_EQ(Sel(e), std::make_pair(2, 2));
    Tap(VK_DELETE);
    EXPECT_EQ(Text(e), "abcd");
    // Up and Down keep their column across a shorter line.
    SetWindowTextA(e, "abcdef\r\nx\r\nabcdef");
    SendMessageA(e, EM_SETSEL, 5, 5);
    Tap(VK_DOWN);
    EXPECT_EQ(Sel(e), std::make_pair(9, 9));
    Tap(VK_DOWN);
    EXPECT_EQ(Sel(e), std::make_pair(16, 16));
    // EM_SETSEL never leaves the caret between CR and LF.
    SendMessageA(e, EM_SETSEL, 7, 7);
    EXPECT_EQ(Sel(e), std::make_pair(6, 6));
}

WNDPROC g_editProc = nullptr;

// A filter such as the framework's: 'a' becomes 'b', 'x' is dropped, everything else passes.
LRESULT FilterProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR) {
        if (wParam == 'x') return 0;
        if (wParam == 'a') wParam = 'b';
    }
    return CallWindowProcA(g_editProc, h, msg, wParam, lParam);
}

TEST_F(EditTest, ASubclassSeesEachCharacterFirstAndMayReplaceOrDropIt) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilterProc)));
    ASSERT_NE(g_editProc, nullptr);
    Type("axcab");
    EXPECT_EQ(Text(e), "bcbb");
}

TEST_F(EditTest, ASingleLineEditWithoutAutoScrollTakesOnlyWhatItsWidthShows) {
    HWND e = Make(0, "", {10, 10, 60, 30});  // 50 pixels: ten characters
    Type("abcdefghijkl");
    EXPECT_EQ(Text(e), "abcdefghij");
    EXPECT_EQ(notes.substr(notes.size() - 10), "EN_MAXTEXT");
    // A wider text set by the program can still be shortened.
    SetWindowTextA(e, "abcdefghijklmnop");
    SendMessageA(e, EM_SETSEL, 16, 16);
    Tap(VK_BACK);
    EXPECT_EQ(Text(e), "abcdefghijklmno");
}

TEST_F(EditTest, TextsOfAnyLengthAreKeptAndReadBackSafely) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "", {10, 10, 210, 110});
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";
    ASSERT_GT(big.size(), 100000u);
    EXPECT_TRUE(SetWindowTextA(e, big.c_str()));
    EXPECT_EQ(GetWindowTextLengthA(e), int(big.size()));
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 20001);
    EXPECT_EQ(Text(e), big);
    // A short buffer gets what fits and its terminating zero, nothing past it.
    char small[8];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(GetWindowTextA(e, small, 5), 4);
    EXPECT_STREQ(small, "line");
    EXPECT_EQ(small[5], '#');
    // The selection is reported past 65,535 through the pointers only.
    SendMessageA(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(SendMessageA(e, EM_GETSEL, 0, 0), -1);
    EXPECT_EQ(Sel(e), std::make_pair(0, int(big.size())));
}

}  // namespace
