// The LISTBOX control on the screen: rows in the parent's colours, the selection's highlight, the focus
// rectangle, grey text when disabled, and a repaint that draws only the rows that show.

#include "tests/platform/controls/list_box_fixture.h"

namespace {

class ListBoxPaintTest : public kxtest::ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        Rec().On("A", WM_CTLCOLORLISTBOX, [this](HWND, WPARAM w, LPARAM) {
            ++colourRequests;
            SetTextColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        });
    }
    static COLORREF Pixel(HWND list, int x, int y) {
        POINT p{x, y};
        ClientToScreen(list, &p);
        return kxp::ScreenPixel(p.x, p.y);
    }
    // Row `y` of the list's first `width` pixels: '.' white, '#' black, 'h' highlight, 't' highlight text,
    // 'g' grey text, '?' anything else.
    static std::string Row(HWND list, int y, int width) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = Pixel(list, x, y);
            row += c == RGB(255, 255, 255)                ? '.'
                   : c == RGB(0, 0, 0)                    ? '#'
                   : c == GetSysColor(COLOR_HIGHLIGHT)     ? 'h'
                   : c == GetSysColor(COLOR_HIGHLIGHTTEXT) ? 't'
                   : c == GetSysColor(COLOR_GRAYTEXT)      ? 'g'
                                                           : '?';
        }
        return row;
    }
    int colourRequests = 0;
};

TEST_F(ListBoxPaintTest, RowsShowTheirTextAndTheSelectionInTheHighlightColours) {
    HWND list = Make(0, {10, 10, 110, 60});
    Add(list, {"ab", "c", "def"});
    Send(list, LB_SETCURSEL, 1);
    UpdateWindow(list);
    EXPECT_GT(colourRequests, 0);
    // Text starts two pixels in; each glyph of the test font is a box four pixels wide.
    EXPECT_EQ(Row(list, 4, 20), "..####.####.........");
    EXPECT_EQ(Row(list, 14, 20), std::string("hh") + std::string(4, Row(list, 14, 3)[2]) + std::string(14, 'h'));
    EXPECT_NE(Row(list, 14, 3)[2], 'h');  // the text in the highlight text colour
    EXPECT_EQ(Row(list, 24, 20), "..####.####.####....");
    EXPECT_EQ(Row(list, 34, 20), "....................");  // no fourth item
    EnableWindow(list, FALSE);
    UpdateWindow(list);
    EXPECT_EQ(Row(list, 24, 20), "..gggg.gggg.gggg....");
}

TEST_F(ListBoxPaintTest, TheFocusedCaretRowShowsAFocusRectangle) {
    HWND list = Make(LBS_MULTIPLESEL, {10, 10, 110, 60});
    Add(list, {"a", "b"});
    SetFocus(list);
    Tap(VK_DOWN);  // the caret on row 0, nothing selected
    UpdateWindow(list);
    // The left edge, left of the text: the dotted line, gone with the focus.
    const auto edge = [&] {
        std::string column;
        for (int y = 0; y < RowHeight; ++y) column += Row(list, y, 1);
        return column;
    };
    EXPECT_NE(edge(), std::string(RowHeight, '.'));
    SetFocus(parent);
    UpdateWindow(list);
    EXPECT_EQ(edge(), std::string(RowHeight, '.'));
}

TEST_F(ListBoxPaintTest, ARepaintDrawsOnlyTheRowsThatShowOfAHundredThousandItems) {
    Rec().On("A", WM_MEASUREITEM, [](HWND, WPARAM, LPARAM l) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = RowHeight;
        return LRESULT(TRUE);
    });
    HWND list = Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, {10, 10, 110, 105});
    std::vector<int> drawn;
    Rec().On("A", WM_DRAWITEM, [&](HWND, WPARAM, LPARAM l) {
        drawn.push_back(int(reinterpret_cast<const DRAWITEMSTRUCT*>(l)->itemID));
        return LRESULT(TRUE);
    });
    for (int i = 0; i < 100000; ++i) Send(list, LB_ADDSTRING, 0, i);
    Send(list, LB_SETTOPINDEX, 50000);
    drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    // 95 pixels of rows ten high: nine whole rows and part of a tenth.
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn.front(), 50000);
    EXPECT_EQ(drawn.back(), 50009);
}

}  // namespace
