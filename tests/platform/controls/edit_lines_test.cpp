// The EDIT control's lines: the line messages on a table of texts, word wrap at the test font's widths,
// positions of characters, alignment, scrolling to the caret and the scroll bars.

#include "tests/platform/controls/edit_fixture.h"

#include <string>
#include <vector>

namespace {

using kxtest::EditTest;

// The hard lines of a text, split at CR LF: the reference the line messages are checked against.
std::vector<std::pair<int, int>> SplitLines(const std::string& text) {
    std::vector<std::pair<int, int>> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t br = text.find("\r\n", start);
        if (br == std::string::npos) {
            lines.emplace_back(int(start), int(text.size() - start));
            return lines;
        }
        lines.emplace_back(int(start), int(br - start));
        start = br + 2;
    }
}

TEST_F(EditTest, LineMessagesOnATableOfTexts) {
    const char* texts[] = {"", "abc", "a\r\nbc\r\n", "\r\n\r\n", "one\r\ntwo\r\nthree", "lone\rcr\nand lf"};
    HWND e = Make(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, "", {10, 10, 210, 110});
    for (const std::string text : texts) {
        SetWindowTextA(e, text.c_str());
        const auto lines = SplitLines(text);
        ASSERT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), LRESULT(lines.size())) << text;
        for (int i = 0; i < int(lines.size()); ++i) {
            const auto [start, length] = lines[std::size_t(i)];
            EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, WPARAM(i), 0), start) << text << " line " << i;
            EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, WPARAM(start), 0), length) << text << " line " << i;
            char buffer[32] = {};
            *reinterpret_cast<WORD*>(buffer) = WORD(sizeof buffer);
            EXPECT_EQ(SendMessageA(e, EM_GETLINE, WPARAM(i), reinterpret_cast<LPARAM>(buffer)), length);
            EXPECT_EQ(std::string(buffer, std::size_t(length)), text.substr(std::size_t(start), std::size_t(length)));
            for (int pos = start; pos <= start + length; ++pos)
                EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(pos), 0), i) << text << " pos " << pos;
        }
        EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, WPARAM(lines.size()), 0), -1);
        EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, WPARAM(text.size() + 10), 0), LRESULT(lines.size() - 1));
    }
    // EM_GETLINE copies no more than the buffer's size and never into a missing buffer.
    SetWindowTextA(e, "abcdef");
    char two[4] = {2, 0, '#', '#'};
    EXPECT_EQ(SendMessageA(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(two)), 2);
    EXPECT_EQ(std::string(two, 4), "ab##");
    EXPECT_EQ(SendMessageA(e, EM_GETLINE, 0, 0), 0);
}

TEST_F(EditTest, LineMessagesOfASingleLineEdit) {
    HWND e = Make(ES_AUTOHSCROLL, "a\r\nb");  // a single line keeps what it is given, line breaks too
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), -1);
    EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, 3, 0), 4);
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 3, 0), 0);
}

TEST_F(EditTest, WordWrapBreaksAtTheTestFontsWidths) {
    // 100 pixels hold 20 characters of 5 pixels.
    HWND e = Make(ES_MULTILINE, "", {10, 10, 110, 110});
    struct Case {
        const char* text;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"aaaa bbbb cccc dddd eeee ffff", {0, 20}},          // the space at the edge stays on the first line
        {"aaaa bbbb cccc dddddd eeee", {0, 15}},            // a word that does not fit moves down whole
        {"aaaa bbbb cccc ddddd eeee", {0, 21}},             // one that ends at the edge stays
        {"aaaa bbbb cccc dddd    eeee", {0, 23}},           // spaces past the edge hang at the line's end
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {0, 20, 40}},  // a word wider than the line breaks
        {"ab\r\n\r\ncd", {0, 4, 6}},
    };
    for (const Case& c : cases) {
        SetWindowTextA(e, c.text);
        ASSERT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), LRESULT(c.starts.size())) << c.text;
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, i, 0), c.starts[i]) << c.text << " line " << i;
    }
    // A left margin narrows the lines to 18 characters; typing re-wraps.
    SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(10, 0));
    SetWindowTextA(e, "aaaa bbbb cccc dddd");
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), 15);
    SendMessageA(e, EM_SETSEL, 4, 4);
    Type("xxx");  // "aaaaxxx bbbb cccc " fills the first line exactly
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), 18);
    EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELRESULT(10, 0));
    // A narrower control breaks its lines again: 40 pixels hold 8 characters.
    SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN, 0);
    MoveWindow(e, 10, 10, 40, 100, TRUE);
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 1, 0), 8);
}

TEST_F(EditTest, PositionsOfCharactersFollowTheFontAndTheAlignment) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "abcd\r\nxy", {10, 10, 110, 110});
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 2, 0), MAKELRESULT(10, 0));
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 7, 0), MAKELRESULT(5, 10));
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 8, 0), -1);  // past the last character, as on Windows
    EXPECT_EQ(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(11, 12)), MAKELRESULT(8, 1));
    EXPECT_EQ(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(7, 1)), MAKELRESULT(1, 0));  // nearest boundary
    EXPECT_EQ(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(90, 50)), MAKELRESULT(8, 1));
    // Tabs stop every eight average characters: 40 pixels.
    SetWindowTextA(e, "a\tb\tc");
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 2, 0), MAKELRESULT(40, 0));
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 4, 0), MAKELRESULT(80, 0));
    struct Case {
        DWORD align;
        int x;
    };
    for (const Case c : {Case{ES_LEFT, 0}, Case{ES_CENTER, 40}, Case{ES_RIGHT, 80}}) {
        HWND a = Make(ES_MULTILINE | c.align, "abcd", {10, 150, 110, 170}, 101);
        EXPECT_EQ(SendMessageA(a, EM_POSFROMCHAR, 0, 0), MAKELRESULT(WORD(c.x), 0)) << c.align;
        DestroyWindow(a);
    }
    RECT r{};
    SendMessageA(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.right - r.left, 100);
    const RECT inset{10, 5, 60, 95};
    SendMessageA(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&inset));
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 2, 0), MAKELRESULT(50, 5));  // "a", a tab, then "b"
}

TEST_F(EditTest, TheViewFollowsTheCaret) {
    // Three lines show; the caret moved down to line 8 brings lines 6 to 8 into view.
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", {10, 10, 110, 40});
    SendMessageA(e, EM_SETSEL, 24, 24);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);  // EM_SETSEL does not scroll
    SendMessageA(e, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 6);
    EXPECT_EQ(notes, "EN_VSCROLL");
    Tap(VK_HOME, VK_CONTROL);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Tap(VK_END, VK_CONTROL);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
    notes.clear();
    Tap(VK_RETURN);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 8);
    EXPECT_EQ(notes, "EN_VSCROLL EN_UPDATE EN_CHANGE");
    // EM_SCROLL and EM_LINESCROLL move the view and not the caret.
    EXPECT_EQ(SendMessageA(e, EM_SCROLL, SB_PAGEUP, 0), MAKELRESULT(WORD(-3), TRUE));
    EXPECT_EQ(SendMessageA(e, EM_LINESCROLL, 0, -2), TRUE);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    EXPECT_EQ(Sel(e), std::make_pair(30, 30));
}

TEST_F(EditTest, WithoutAutoVScrollTextStopsAtTheLastVisibleLine) {
    HWND e = Make(ES_MULTILINE, "0\r\n1", {10, 10, 110, 40});  // three lines show
    SendMessageA(e, EM_SETSEL, 4, 4);
    Tap(VK_RETURN);
    Tap(VK_RETURN);
    EXPECT_EQ(Text(e), "0\r\n1\r\n");
    EXPECT_EQ(notes, "EN_UPDATE EN_CHANGE EN_MAXTEXT");
}

TEST_F(EditTest, ASingleLineScrollsSidewaysToTheCaret) {
    HWND e = Make(ES_AUTOHSCROLL, "", {10, 10, 60, 30});  // ten characters show
    Type("abcdefghijkl");
    EXPECT_EQ(Text(e), "abcdefghijkl");
    const auto first = SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(notes.find("EN_HSCROLL"), notes.rfind("EN_HSCROLL"));  // one jump, not one per character
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_GE(caret.x, 0);
    EXPECT_LT(caret.x, 50);
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 11, 0), MAKELRESULT(WORD(caret.x - CharWidth), 0));
    Tap(VK_HOME);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, TheScrollBarShowsTheLinesAndScrollsThem) {
    HWND e = Make(ES_MULTILINE | WS_VSCROLL, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", {10, 10, 110, 40});
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 3u);
    EXPECT_EQ(si.nPos, 0);
    SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 4);
    EXPECT_EQ(notes, "EN_VSCROLL EN_VSCROLL");
    SendMessageA(e, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
    SendMessageA(e, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);  // one notch away from the user: three lines up
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 4);
    // A scroll bar implies scrolling: typing past the last visible line goes on.
    SendMessageA(e, EM_SETSEL, 0, 0);
    Tap(VK_RETURN);
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 11);
}

TEST_F(EditTest, AHorizontalScrollBarKeepsLinesWholeAndScrollsThem) {
    // 30 characters (150 pixels) in a 100-pixel text area: no wrap, a range as wide as the widest line.
    HWND e = Make(ES_MULTILINE | WS_HSCROLL, "short\r\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {10, 10, 110, 80});
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 2);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(e, SB_HORZ, &si));
    EXPECT_EQ(si.nMax, 150);
    EXPECT_EQ(si.nPage, 100u);
    SendMessageA(e, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(notes, "EN_HSCROLL");
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 1, 0), MAKELRESULT(0, 0));  // one character scrolled away
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), CharWidth);
    SendMessageA(e, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 51);  // the end of the widest line shows
}

}  // namespace
