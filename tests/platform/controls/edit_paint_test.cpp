// The EDIT control on the screen: a password shown as its character, the colours asked of the parent
// (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC when read-only or disabled), the selection's highlight, and a
// change that invalidates only the lines it touched.

#include "tests/platform/controls/edit_fixture.h"

#include <string>

namespace {

class EditPaintTest : public kxtest::EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        Rec().On("A", WM_CTLCOLOREDIT, [this](HWND, WPARAM w, LPARAM) {
            asked += "edit ";
            SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(white);
        });
        Rec().On("A", WM_CTLCOLORSTATIC, [this](HWND, WPARAM w, LPARAM) {
            asked += "static ";
            SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(red);
        });
    }
    void TearDown() override {
        EditTest::TearDown();
        DeleteObject(red);
    }
    static COLORREF Pixel(HWND e, int x, int y) {
        POINT p{x, y};
        ClientToScreen(e, &p);
        return kxp::ScreenPixel(p.x, p.y);
    }
    // Row `y` of the edit's first `width` pixels: '#' where something other than white shows.
    static std::string Row(HWND e, int y, int width) {
        std::string row;
        for (int x = 0; x < width; ++x) row += Pixel(e, x, y) == RGB(255, 255, 255) ? '.' : '#';
        return row;
    }
    HBRUSH white = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::string asked;
};

TEST_F(EditPaintTest, APasswordShowsItsCharacterForEveryCharacter) {
    HWND e = Make(ES_AUTOHSCROLL | ES_PASSWORD, "a b c");
    SetFocus(parent);  // no caret over the pixels
    UpdateWindow(e);
    EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), '*');
    // Every glyph of the test font is a box four pixels wide: the spaces show as boxes too.
    EXPECT_EQ(Row(e, 4, 30), "####.####.####.####.####......");
    EXPECT_EQ(Text(e), "a b c");
    SendMessageA(e, EM_SETPASSWORDCHAR, 0, 0);
    UpdateWindow(e);
    EXPECT_EQ(Row(e, 4, 30), "####......####......####......");
    EXPECT_FALSE(GetWindowLongA(e, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(EditPaintTest, ReadOnlyAndDisabledEditsAskForStaticColours) {
    HWND e = Make(ES_AUTOHSCROLL, "ab");
    SetFocus(parent);
    const auto paint = [&] {
        asked.clear();
        InvalidateRect(e, nullptr, TRUE);
        UpdateWindow(e);
        return asked;
    };
    EXPECT_EQ(paint(), "edit ");
    EXPECT_EQ(Pixel(e, 100, 5), RGB(255, 255, 255));
    SendMessageA(e, EM_SETREADONLY, TRUE, 0);
    EXPECT_EQ(paint(), "static ");
    EXPECT_EQ(Pixel(e, 100, 5), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(e, 1, 4), RGB(0, 0, 0));  // the parent's text colour
    SendMessageA(e, EM_SETREADONLY, FALSE, 0);
    EnableWindow(e, FALSE);
    EXPECT_EQ(paint(), "static ");
    EXPECT_EQ(Pixel(e, 1, 4), GetSysColor(COLOR_GRAYTEXT));  // disabled text is grey
}

TEST_F(EditPaintTest, TheSelectionShowsInTheHighlightColoursWhileFocused) {
    HWND edits[2] = {Make(ES_AUTOHSCROLL, "abc", {10, 10, 210, 30}, 1),
                     Make(ES_AUTOHSCROLL | ES_NOHIDESEL, "abc", {10, 40, 210, 60}, 2)};
    for (HWND e : edits) {
        SetFocus(e);
        SendMessageA(e, EM_SETSEL, 1, 2);
        UpdateWindow(e);
        EXPECT_EQ(Pixel(e, 6, 3), GetSysColor(COLOR_HIGHLIGHTTEXT));  // the glyph of "b"
        EXPECT_EQ(Pixel(e, 9, 3), GetSysColor(COLOR_HIGHLIGHT));      // the gap after it
        EXPECT_EQ(Pixel(e, 9, 9), GetSysColor(COLOR_HIGHLIGHT));      // below it
        EXPECT_EQ(Pixel(e, 4, 3), RGB(255, 255, 255));                // the gap after "a"
    }
    // Without the focus only ES_NOHIDESEL keeps showing it.
    SetFocus(parent);
    UpdateWindow(parent);
    EXPECT_EQ(Pixel(edits[0], 9, 3), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(edits[1], 9, 3), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(EditPaintTest, AChangeInvalidatesOnlyTheLinesItTouches) {
    HWND e = Make(ES_MULTILINE | ES_AUTOVSCROLL, "0\r\n1\r\n2\r\n3\r\n4", {10, 10, 110, 110});
    UpdateWindow(e);
    std::string updates;
    // The edit announces EN_UPDATE before it draws: what waits to be drawn then is what the change invalidated.
    Rec().On("A", WM_COMMAND, [&](HWND, WPARAM w, LPARAM l) {
        if (HIWORD(w) == EN_UPDATE) {
            RECT r{};
            GetUpdateRect(reinterpret_cast<HWND>(l), &r, FALSE);
            updates += std::to_string(r.top) + "-" + std::to_string(r.bottom) + " ";
        }
        return LRESULT(0);
    });
    SendMessageA(e, EM_SETSEL, 7, 7);  // the end of line 2
    Type("x");
    Tap(VK_RETURN);  // one more line: everything from line 2 down
    EXPECT_EQ(updates, "20-30 20-100 ");
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(e, &left, FALSE));  // drawn before EN_CHANGE
}

}  // namespace
