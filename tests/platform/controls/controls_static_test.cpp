// The STATIC control: transparent to the mouse unless SS_NOTIFY, colours asked of the parent, text wrapped
// by the kind, icons set and drawn.

#include "tests/platform/wm_fixture.h"

#include <string>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

// Each test gets a 400x300 top-level window "A" as `parent`. Its controls are children, so the
// parent's message handlers, added with Rec().On, see their WM_COMMAND and WM_CTLCOLORSTATIC.
class StaticTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 400, 300});
    }
    // Turns the rectangle into a position and a size, so {10, 10, 110, 30} gives a 100x20 control
    // at (10, 10). The id goes in the HMENU slot, so WM_COMMAND reports it in LOWORD(wParam).
    HWND Make(DWORD style, LPCSTR text, RECT r, int id = 5) {
        return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    }
    // ScreenPixel, WindowFromPoint and input::Click all take screen coordinates, so every probe of
    // a control goes through this.
    POINT OnScreen(HWND h, int x, int y) {
        POINT p{x, y};
        ClientToScreen(h, &p);
        return p;
    }
    // The lowest row of the control that holds a pixel other than the background.
    int LowestInkRow(HWND h, COLORREF background) {
        RECT r{};
        GetClientRect(h, &r);
        int lowest = -1;
        // Rows are scanned top to bottom and `lowest` is overwritten by each row that has ink, so
        // the last one found wins. If every pixel matches, the result stays -1. The screen is
        // read, so the control must be painted and uncovered first.
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) {
                const POINT p = OnScreen(h, x, y);
                if (kxp::ScreenPixel(p.x, p.y) != background) lowest = y;
            }
        return lowest;
    }
    HWND parent = nullptr;
};

// Without SS_NOTIFY the static is hit-tested through to its parent, so that click produces no
// command. The SS_NOTIFY one sends exactly one WM_COMMAND, with id 6 and notification code 0.
TEST_F(StaticTest, ClicksPassThroughUnlessNotifyIsAsked) {
    HWND plain = Make(SS_LEFT, "Plain", {10, 10, 110, 30}, 5);
    HWND notify = Make(SS_LEFT | SS_NOTIFY, "Notify", {10, 50, 110, 70}, 6);
    std::string commands;
    Rec().On("A", WM_COMMAND, [&](HWND, WPARAM w, LPARAM) {
        commands += std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)) + " ";
        return LRESULT(0);
    });
    const POINT overPlain = OnScreen(plain, 20, 10);
    const POINT overNotify = OnScreen(notify, 20, 10);
    EXPECT_EQ(WindowFromPoint(overPlain), parent);
    EXPECT_EQ(WindowFromPoint(overNotify), notify);
    input::Click(overPlain.x, overPlain.y);
    input::Click(overNotify.x, overNotify.y);
    input::PumpMessages();
    EXPECT_EQ(commands, "6:0 ");
    EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, TextKindsWrapOrNot) {
    // Words that cannot share one line of the control: the wrapping kinds use a second line.
    const char* text = "Several words that do not fit";
    struct Case {
        DWORD style;
        bool wraps;
    };
    const Case cases[] = {{SS_LEFT, true}, {SS_CENTER, true}, {SS_RIGHT, true}, {SS_LEFTNOWORDWRAP, false},
                          {SS_SIMPLE, false}};
    HBRUSH white = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The white background colour and white brush make the unpainted pixels exactly RGB(255, 255,
    // 255), the value LowestInkRow compares against.
    Rec().On("A", WM_CTLCOLORSTATIC, [&](HWND, WPARAM w, LPARAM) {
        SetBkColor(reinterpret_cast<HDC>(w), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(white);
    });
    // Each control is 80x70, too narrow for the text. Ink at or below tmHeight, the height of one
    // line in DEFAULT_GUI_FONT, means a second line was drawn.
    for (const Case& c : cases) {
        HWND s = Make(c.style, text, {10, 10, 90, 80});
        UpdateWindow(s);
        TEXTMETRICA tm{};
        HDC dc = GetDC(s);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsA(dc, &tm);
        ReleaseDC(s, dc);
        const int lowest = LowestInkRow(s, RGB(255, 255, 255));
        // A row above zero proves that some text was drawn before the wrap check means anything.
        EXPECT_GT(lowest, 0) << "style " << c.style;
        EXPECT_EQ(lowest >= tm.tmHeight, c.wraps) << "style " << c.style << " lowest ink row " << lowest;
        DestroyWindow(s);
    }
}

TEST_F(StaticTest, PrefixIsUnderlinedUnlessNoPrefix) {
    // "&&" shows one ampersand either way; "&x" underlines x, or shows "&x" with SS_NOPREFIX: the plain
    // rendering of "&&x" equals the no-prefix rendering of "&x".
    HBRUSH white = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    Rec().On("A", WM_CTLCOLORSTATIC, [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(white); });
    HWND doubled = Make(SS_LEFT, "&&x", {10, 10, 60, 30}, 1);
    HWND noPrefix = Make(SS_LEFT | SS_NOPREFIX, "&x", {10, 40, 60, 60}, 2);
    HWND prefix = Make(SS_LEFT, "&x", {10, 70, 60, 90}, 3);
    UpdateWindow(parent);
    // Encodes the 50x20 client area, the size of all three controls, as '.' for white and '#' for
    // anything else. Two renderings can then be compared as plain strings.
    auto row = [&](HWND h) {
        std::string pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) {
                const POINT p = OnScreen(h, x, y);
                pixels += kxp::ScreenPixel(p.x, p.y) == RGB(255, 255, 255) ? '.' : '#';
            }
        return pixels;
    };
    EXPECT_EQ(row(doubled), row(noPrefix));
    EXPECT_NE(row(prefix), row(noPrefix));
}

TEST_F(StaticTest, IconIsSetReturnedAndDrawn) {
    HWND s = Make(SS_ICON, "", {10, 10, 42, 42});
    HICON question = LoadIconA(nullptr, IDI_QUESTION);
    HICON hand = LoadIconA(nullptr, IDI_HAND);
    // STM_SETICON returns the icon it replaces: 0 the first time, then `question` when `hand`
    // takes its place.
    EXPECT_EQ(SendMessageA(s, STM_SETICON, reinterpret_cast<WPARAM>(question), 0), 0);
    EXPECT_EQ(SendMessageA(s, STM_SETICON, reinterpret_cast<WPARAM>(hand), 0), reinterpret_cast<LRESULT>(question));
    EXPECT_EQ(SendMessageA(s, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(hand));
    UpdateWindow(s);
    // No WM_CTLCOLORSTATIC handler is set here, so the background is expected in COLOR_3DFACE, and
    // any other pixel is the icon.
    EXPECT_NE(LowestInkRow(s, GetSysColor(COLOR_3DFACE)), -1);
    // A null icon in wParam clears the icon.
    SendMessageA(s, STM_SETICON, 0, 0);
    UpdateWindow(s);
    EXPECT_EQ(LowestInkRow(s, GetSysColor(COLOR_3DFACE)), -1);  // no icon: the parent's colour only
}

TEST_F(StaticTest, SettingTextRepaints) {
    HWND s = Make(SS_LEFT, "", {10, 10, 110, 30});
    UpdateWindow(s);
    // Empty text draws nothing. The later check passes only if SetWindowTextA invalidates the
    // control, so that UpdateWindow paints the new text.
    EXPECT_EQ(LowestInkRow(s, GetSysColor(COLOR_3DFACE)), -1);
    SetWindowTextA(s, "Text");
    UpdateWindow(s);
    EXPECT_GT(LowestInkRow(s, GetSysColor(COLOR_3DFACE)), 0);
}

}  // namespace
