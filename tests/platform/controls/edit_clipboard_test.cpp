// The EDIT control with the clipboard and undo: cut, copy, paste and undo round trips, runs of typing
// undone at once, pasted text with zeros and line breaks, and what a password or read-only edit refuses.

#include "tests/platform/controls/edit_fixture.h"

#include <string>

namespace {

using kxtest::EditTest;

TEST_F(EditTest, CutPasteAndUndoRoundTrip) {
    HWND e = Make(ES_AUTOHSCROLL, "hello world");
    SendMessageA(e, EM_SETSEL, 6, 11);
    Tap('X', VK_CONTROL);
    EXPECT_EQ(Text(e), "hello ");
    EXPECT_EQ(ClipboardText(), "world");
    Tap(VK_HOME);
    Tap('V', VK_CONTROL);
    EXPECT_EQ(Text(e), "worldhello ");
    EXPECT_EQ(Sel(e), std::make_pair(5, 5));
    // Undo takes the paste back and selects nothing new; a second undo puts it back again.
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    Tap('Z', VK_CONTROL);
    EXPECT_EQ(Text(e), "hello ");
    Tap('Z', VK_CONTROL);
    EXPECT_EQ(Text(e), "worldhello ");
    EXPECT_EQ(Sel(e), std::make_pair(0, 5));  // the text put back is selected
    // Copy leaves the text alone; the keyboard's other clipboard keys work too.
    SendMessageA(e, EM_SETSEL, 0, 5);
    Tap(VK_INSERT, VK_CONTROL);
    EXPECT_EQ(ClipboardText(), "world");
    SendMessageA(e, EM_SETSEL, 11, 11);
    Tap(VK_INSERT, VK_SHIFT);
    EXPECT_EQ(Text(e), "worldhello world");
    SendMessageA(e, EM_SETSEL, 0, 5);
    Tap(VK_DELETE, VK_SHIFT);
    EXPECT_EQ(Text(e), "hello world");
    SendMessageA(e, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(e, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(e), "hello world");
}

TEST_F(EditTest, ARunOfTypingOrDeletingIsUndoneAtOnce) {
    struct Case {
        const char* start;
        int caret;
        int key;        // 0: type "abc"
        int presses;
        const char* after;
    };
    const Case cases[] = {
        {"xy", 1, 0, 1, "xabcy"},
        {"123456", 4, VK_BACK, 3, "156"},
        {"123456", 1, VK_DELETE, 3, "156"},
    };
    for (const Case& c : cases) {
        HWND e = Make(ES_AUTOHSCROLL, c.start);
        SendMessageA(e, EM_SETSEL, WPARAM(c.caret), c.caret);
        for (int i = 0; i < c.presses; ++i) c.key ? Tap(c.key) : Type("abc");
        EXPECT_EQ(Text(e), c.after);
        SendMessageA(e, WM_UNDO, 0, 0);
        EXPECT_EQ(Text(e), c.start) << c.after;
        DestroyWindow(e);
    }
}

TEST_F(EditTest, SettingTextOrAnUnrecordedReplacementEmptiesTheUndo) {
    HWND e = Make(ES_AUTOHSCROLL, "");
    Type("abc");
    SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("d"));
    EXPECT_EQ(Text(e), "abcd");
    EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
    SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("e"));
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    SetWindowTextA(e, "new");
    EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, PastedTextStopsAtAZeroAndASingleLineTakesTheFirstLine) {
    struct Case {
        DWORD style;
        std::string block;
        const char* text;
    };
    const Case cases[] = {
        {ES_AUTOHSCROLL, std::string("ab\0cd", 6), "ab"},
        {ES_AUTOHSCROLL, "first\r\nsecond", "first"},
        {ES_AUTOHSCROLL, "only\nline", "only"},
        {ES_AUTOHSCROLL, "abc", "abc"},  // a block with no zero at all is read as far as it goes
        {ES_MULTILINE | ES_AUTOVSCROLL, "first\r\nsecond", "first\r\nsecond"},
    };
    for (const Case& c : cases) {
        HWND e = Make(c.style, "", {10, 10, 210, 110});
        SetClipboardBytes(c.block.data(), c.block.size());
        Tap('V', VK_CONTROL);
        EXPECT_EQ(Text(e), c.text);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, APasswordIsNeverCopiedOut) {
    HWND e = Make(ES_AUTOHSCROLL | ES_PASSWORD, "secret");
    SetClipboardBytes("before", 7);
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_COPY, 0, 0);
    SendMessageA(e, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(e), "secret");
}

TEST_F(EditTest, AReadOnlyEditCopiesButRefusesChanges) {
    HWND e = Make(ES_AUTOHSCROLL | ES_READONLY, "fixed");
    SetClipboardBytes("other", 6);
    SendMessageA(e, EM_SETSEL, 0, 2);
    SendMessageA(e, WM_PASTE, 0, 0);
    SendMessageA(e, WM_CUT, 0, 0);
    SendMessageA(e, WM_CLEAR, 0, 0);
    Tap(VK_DELETE);
    Type("x");
    EXPECT_EQ(Text(e), "fixed");
    SendMessageA(e, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "fi");
    // The program may still replace text, and EM_SETREADONLY lifts the state.
    SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("FI"));
    EXPECT_EQ(Text(e), "FIxed");
    SendMessageA(e, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(GetWindowLongA(e, GWL_STYLE) & ES_READONLY);
    Type("!");
    EXPECT_EQ(Text(e), "FI!xed");
}

}  // namespace
