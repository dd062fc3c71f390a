// The menu bar: keyboard entry (Alt, Alt+letter), moving along the bar, commands on the bar itself, clicks,
// and the messages the window receives.

#include "tests/platform/wm_fixture.h"

#include <functional>
#include <string>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

// Gives window "A" a bar of File (New 10, Open 11), Edit (Undo 20) and the plain command Help 30,
// and logs each menu message the window gets as a token in one string.
class MenuBar : public WmTest {
public:
    void SetUp() override
    {
        WmTest::SetUp();
        window = Top("A", {50, 50, 450, 350});
        bar = CreateMenu();
        file = CreatePopupMenu();
        edit = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 10, "&New");
        AppendMenuA(file, MF_STRING, 11, "&Open");
        AppendMenuA(edit, MF_STRING, 20, "&Undo");
        AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
        AppendMenuA(bar, MF_POPUP, UINT_PTR(edit), "&Edit");
        AppendMenuA(bar, MF_STRING, 30, "&Help");
        SetMenu(window, bar);
        // Maps menu handles back to short names for the expected logs; "0" is a null menu, "?" any
        // other handle.
        const auto name = [this](HMENU m) {
            return std::string(m == bar ? "bar" : m == file ? "file" : m == edit ? "edit" : m == nullptr ? "0" : "?");
        };
        Log(WM_ENTERMENULOOP, [](WPARAM w, LPARAM) { return "ENTER(" + std::to_string(w) + ")"; });
        Log(WM_EXITMENULOOP, [](WPARAM, LPARAM) { return std::string("EXIT"); });
        Log(WM_INITMENU, [name](WPARAM w, LPARAM) { return "INIT(" + name(HMENU(w)) + ")"; });
        Log(WM_INITMENUPOPUP, [name](WPARAM w, LPARAM l) { return "POPUP(" + name(HMENU(w)) + "," + std::to_string(l) + ")"; });
        Log(WM_UNINITMENUPOPUP, [name](WPARAM w, LPARAM) { return "UNINIT(" + name(HMENU(w)) + ")"; });
        Log(WM_MENUSELECT, [name](WPARAM w, LPARAM l) {
            char flags[8];
            std::snprintf(flags, sizeof(flags), "%X", unsigned(HIWORD(w)));
            return "SELECT(" + std::to_string(LOWORD(w)) + "," + flags + "," + name(HMENU(l)) + ")";
        });
        Log(WM_COMMAND, [](WPARAM w, LPARAM) { return "COMMAND(" + std::to_string(LOWORD(w)) + ")"; });
        // Calls the test's hook each time the loop waits, so a test feeds its next gesture only
        // once the pop-up is open.
        Log(WM_ENTERIDLE, [this](WPARAM, LPARAM) {
            if (onIdle) onIdle();
            return std::string("IDLE");
        });
        // A safety net: a session the input does not end is ended.
        SetTimer(window, 99, 60000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    void TearDown() override
    {
        // The bar is detached first so the window keeps no handle to a destroyed menu; destroying
        // the bar also takes file and edit with it.
        SetMenu(window, nullptr);
        DestroyMenu(bar);
        WmTest::TearDown();
    }
    // Every token ends in a space, which the expected strings and the COMMAND search rely on;
    // WM_ENTERIDLE answers 0 itself, and other messages still get default processing.
    void Log(UINT msg, std::function<std::string(WPARAM, LPARAM)> format)
    {
        Rec().On("A", msg, [this, format, msg](HWND h, WPARAM w, LPARAM l) {
            log += format(w, l) + " ";
            return msg == WM_ENTERIDLE ? LRESULT(0) : DefWindowProcA(h, msg, w, l);
        });
    }
    // The rectangle is in screen coordinates, as the click helpers take them; the halves round
    // down, so left 10 and right 15 give 12.
    POINT Centre(HMENU m, UINT item)
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(window, m, item, &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Input must be queued before this call: pumping runs the whole session, and the log then
    // holds only that session.
    std::string Run()
    {
        log.clear();
        input::PumpMessages();
        return log;
    }

    HWND window = nullptr;
    HMENU bar = nullptr, file = nullptr, edit = nullptr;
    std::string log;
    std::function<void()> onIdle;
};

TEST_F(MenuBar, AltEntersTheBarAndArrowsOpenAndMove)
{
    // Alt selects File without opening it; the first Down opens it on New, the second moves to
    // Open, and Enter gives command 11 after EXIT.
    for (int k : {VK_MENU, VK_DOWN, VK_DOWN, VK_RETURN}) input::TapKey(k);
    EXPECT_EQ(Run(),
              "ENTER(0) INIT(bar) SELECT(0,90,bar) POPUP(file,0) SELECT(10,80,file) SELECT(11,80,file) "
              "UNINIT(file) SELECT(0,FFFF,0) EXIT COMMAND(11) ");
    // Right inside a pop-up goes to the next bar item and opens it.
    for (int k : {VK_F10, VK_RETURN, VK_RIGHT, VK_RETURN}) input::TapKey(k);
    // F10 enters the bar like Alt; Right closes File, selects Edit at position 1 and opens it at
    // once.
    EXPECT_EQ(Run(),
              "ENTER(0) INIT(bar) SELECT(0,90,bar) POPUP(file,0) SELECT(10,80,file) UNINIT(file) SELECT(1,90,bar) "
              "POPUP(edit,1) SELECT(20,80,edit) UNINIT(edit) SELECT(0,FFFF,0) EXIT COMMAND(20) ");
}

TEST_F(MenuBar, KeyboardResults)
{
    const struct {
        const char* name;
        std::function<void()> keys;
        const char* command;  // the command the window receives, "" for none
    } cases[] = {
        {"a command on the bar", [] { for (int k : {VK_MENU, VK_LEFT, VK_RETURN}) input::TapKey(k); }, "COMMAND(30)"},
        {"escape twice", [] { for (int k : {VK_MENU, VK_DOWN, VK_ESCAPE, VK_ESCAPE}) input::TapKey(k); }, ""},
        {"escape then another item",
         [] { for (int k : {VK_MENU, VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_DOWN, VK_RETURN}) input::TapKey(k); },
         "COMMAND(20)"},
        {"alt and a letter",
         [] {
             // E tapped with Alt held opens Edit directly; the u typed after the release picks
             // Undo.
             input::PressKey(VK_MENU);
             input::TapKey('E');
             input::ReleaseKey(VK_MENU);
             input::TypeText("u");
         },
         "COMMAND(20)"},
        {"mnemonics after alt", [] { input::TapKey(VK_MENU); input::TypeText("fn"); }, "COMMAND(10)"},
        {"alt leaves the bar", [] { for (int k : {VK_MENU, VK_RIGHT, VK_MENU}) input::TapKey(k); }, ""},
    };
    for (const auto& c : cases) {
        c.keys();
        const std::string log = Run();
        EXPECT_NE(log.find("EXIT"), std::string::npos) << c.name << ": " << log;
        // Cuts out the first COMMAND token up to its trailing space, e.g. "COMMAND(30)", or
        // compares "" when no command came.
        const std::size_t at = log.find("COMMAND");
        EXPECT_EQ(at == std::string::npos ? "" : log.substr(at, log.find(' ', at) - at), c.command) << c.name;
    }
}

TEST_F(MenuBar, ClickOnTheBarOpensThePopUp)
{
    const POINT editItem = Centre(bar, 1);
    int step = 0;
    onIdle = [&] {
        // Only the first wait clicks; later waits do nothing.
        if (step++ == 0) {
            const POINT undo = Centre(edit, 0);
            input::Click(undo.x, undo.y);
        }
    };
    input::Click(editItem.x, editItem.y);
    const std::string log = Run();
    // Only the part before the first IDLE is compared whole; the rest is searched for.
    EXPECT_EQ(log.substr(0, log.find(" IDLE")), "ENTER(0) INIT(bar) SELECT(1,8090,bar) POPUP(edit,1)");
    EXPECT_NE(log.find("SELECT(20,8080,edit) UNINIT(edit) SELECT(0,FFFF,0) EXIT COMMAND(20)"), std::string::npos) << log;
}

}  // namespace

namespace {

TEST_F(MenuBar, ANarrowWindowWrapsTheBarIntoRows)
{
    RECT wide{};
    GetClientRect(window, &wide);
    const RECT item0 = [&] {
        RECT r{};
        GetMenuItemRect(window, bar, 0, &r);
        return r;
    }();
    EXPECT_EQ(item0.bottom - item0.top, GetSystemMetrics(SM_CYMENU));
    // Eight items in all, at positions 0 to 7; they share command 40 because only their layout
    // matters here.
    for (const char* more : {"&View", "&Tools", "&Window", "&Options", "&Extras"}) AppendMenuA(bar, MF_STRING, 40, more);
    DrawMenuBar(window);
    RECT one{};
    GetClientRect(window, &one);
    SetWindowPos(window, nullptr, 0, 0, 160, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT narrow{};
    GetClientRect(window, &narrow);
    RECT last{};
    ASSERT_TRUE(GetMenuItemRect(window, bar, 7, &last));
    // Rows come from the span between the first item's top and the last item's bottom, e.g. a span
    // of three menu heights gives 3.
    const int rows = (last.bottom - item0.top) / GetSystemMetrics(SM_CYMENU);
    EXPECT_GT(rows, 1);
    // Extra rows come out of the client area: with 3 rows the client bottom sits two menu heights
    // above the one-row baseline.
    EXPECT_EQ(one.bottom - narrow.bottom, (rows - 1) * GetSystemMetrics(SM_CYMENU));
}

}  // namespace
