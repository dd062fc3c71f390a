// Accelerator tables, TranslateAccelerator's messages, the menu bar's place in a window and the system menu.

#include "tests/platform/wm_fixture.h"
// After the platform headers: its names would otherwise be taken by the macros.
#include "tests/platform/data/resource_ids.h"

#include <string>
#include <vector>

namespace {

using kxtest::WmTest;

// The fixture makes window "A" and logs four of its messages as name(wParam,lParam), each answered
// with 0, so tests compare the log text. TearDown destroys whatever table a test put in table.
class Accelerators : public WmTest {
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        window = Top("A", {0, 0, 300, 200});
        const std::pair<UINT, const char*> watched[] = {{WM_COMMAND, "WM_COMMAND"},
                                                         {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
                                                         {WM_INITMENU, "WM_INITMENU"},
                                                         {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"}};
        for (const auto& [msg, name] : watched) {
            // name is captured by value because the watched array ends with SetUp, while the
            // handler runs during the tests.
            Rec().On("A", msg, [this, name](HWND, WPARAM w, LPARAM l) {
                log += std::string(name) + "(" + std::to_string(w) + "," + std::to_string(l) + ") ";
                return LRESULT(0);
            });
        }
    }
    void TearDown() override
    {
        if (table != nullptr) DestroyAcceleratorTable(table);
        WmTest::TearDown();
    }
    // Sends a key message through the table with the modifiers held; returns whether it matched.
    bool Key(UINT message, WPARAM key, std::vector<int> modifiers = {})
    {
        // The modifiers are really pressed, and the queue pumped, because TranslateAccelerator
        // reads key state; the MSG itself carries only the key.
        for (int vk : modifiers) kxp::input::PressKey(vk);
        kxp::input::PumpMessages();
        // Bit 29 of lParam is the context code, set when Alt is down, so FALT entries match
        // WM_SYSKEYDOWN and WM_SYSCHAR without Alt being pressed.
        MSG msg{window, message, key, message == WM_SYSKEYDOWN || message == WM_SYSCHAR ? LPARAM(1) << 29 : 0, 0, {}};
        const bool matched = TranslateAcceleratorA(window, table, &msg) != 0;
        // Releasing and pumping leaves no modifier held for the next call.
        for (int vk : modifiers) kxp::input::ReleaseKey(vk);
        kxp::input::PumpMessages();
        return matched;
    }
    HWND window = nullptr;
    HACCEL table = nullptr;
    std::string log;
};

TEST_F(Accelerators, TablesCopyAndLoad)
{
    // The third entry carries 0x80, a bit outside the known flags, which the copy below shows is
    // dropped.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 10}, {0, 'q', 11}, {FVIRTKEY | FALT | 0x80, VK_F4, 12}};
    table = CreateAcceleratorTableA(entries, 3);
    ASSERT_NE(table, nullptr);
    // A null buffer returns the entry count; a buffer of 2 gets the first two entries.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 3);
    ACCEL out[2]{};
    EXPECT_EQ(CopyAcceleratorTableA(table, out, 2), 2);
    EXPECT_EQ(out[1].key, 'q');
    EXPECT_EQ(out[1].cmd, 11);
    ACCEL all[3]{};
    CopyAcceleratorTableA(table, all, 3);
    EXPECT_EQ(all[2].fVirt, FVIRTKEY | FALT);  // unknown bits dropped
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);

    HACCEL loaded = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDA_MAIN));
    ASSERT_NE(loaded, nullptr);
    ACCEL res[8]{};
    ASSERT_EQ(CopyAcceleratorTableA(loaded, res, 8), 4);
    EXPECT_EQ(res[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(res[0].key, 'O');
    EXPECT_EQ(res[0].cmd, CM_OPEN);
    EXPECT_EQ(res[1].key, 26);  // "^Z" is Ctrl+Z's character
    EXPECT_EQ(res[2].fVirt, FVIRTKEY | FNOINVERT);
    EXPECT_EQ(res[3].fVirt, FVIRTKEY | FSHIFT | FALT);
    EXPECT_TRUE(DestroyAcceleratorTable(loaded));
    // The second destroy fails because the handle is already stale, and copying through it then
    // returns 0.
    EXPECT_FALSE(DestroyAcceleratorTable(loaded));  // stale
    EXPECT_EQ(CopyAcceleratorTableA(loaded, nullptr, 0), 0);
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(9999)), nullptr);
}

TEST_F(Accelerators, KeysBecomeCommandsWithExactModifiers)
{
    // SC_CLOSE names a system menu item, so that entry arrives as WM_SYSCOMMAND with wParam 61536
    // instead of as WM_COMMAND.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 10}, {0, 'q', 11}, {FALT, 'w', 13}, {FVIRTKEY | FALT, VK_F4, WORD(SC_CLOSE)}};
    table = CreateAcceleratorTableA(entries, 4);
    const struct {
        UINT message;
        WPARAM key;
        std::vector<int> modifiers;
        bool matched;
        const char* sent;
    } cases[] = {
        {WM_KEYDOWN, 'N', {VK_CONTROL}, true, "WM_COMMAND(65546,0) "},  // MAKEWPARAM(10, 1)
        {WM_KEYDOWN, 'N', {}, false, ""},
        {WM_KEYDOWN, 'N', {VK_CONTROL, VK_SHIFT}, false, ""},  // an extra modifier is another key
        {WM_CHAR, 'N', {VK_CONTROL}, false, ""},                // virtual-key entries want key messages
        {WM_CHAR, 'q', {}, true, "WM_COMMAND(65547,0) "},
        {WM_CHAR, 'Q', {}, false, ""},                          // characters compare exactly
        {WM_KEYDOWN, 'Q', {}, false, ""},
        {WM_SYSCHAR, 'w', {}, true, "WM_COMMAND(65549,0) "},
        {WM_CHAR, 'w', {}, false, ""},
        {WM_SYSKEYDOWN, VK_F4, {}, true, "WM_SYSCOMMAND(61536,0) "},
    };
    for (const auto& c : cases) {
        // The log is cleared for each case, so each expected string holds only that case's
        // messages.
        log.clear();
        EXPECT_EQ(Key(c.message, c.key, c.modifiers), c.matched) << c.key;
        EXPECT_EQ(log, c.sent) << c.key;
    }
}

TEST_F(Accelerators, MenuItemsAreInitialisedAndGreyOnesSendNothing)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU edit = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 10, "&New");
    AppendMenuA(edit, MF_STRING | MF_GRAYED, 20, "&Undo");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(edit), "&Edit");
    ASSERT_TRUE(SetMenu(window, bar));
    EXPECT_EQ(GetMenu(window), bar);
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 10}, {FVIRTKEY | FCONTROL, 'Z', 20}, {FVIRTKEY, VK_F5, 30}};
    table = CreateAcceleratorTableA(entries, 3);
    const std::string barText = std::to_string(UINT_PTR(bar));

    EXPECT_TRUE(Key(WM_KEYDOWN, 'N', {VK_CONTROL}));
    // A matched command from a menu item first sends WM_INITMENU with the bar, then
    // WM_INITMENUPOPUP with the popup and its position in the bar (0 for File, 1 for Edit), then
    // the command with high word 1.
    EXPECT_EQ(log, "WM_INITMENU(" + barText + ",0) WM_INITMENUPOPUP(" + std::to_string(UINT_PTR(file)) +
                       ",0) WM_COMMAND(65546,0) ");
    log.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, 'Z', {VK_CONTROL}));  // matched, but the grey item sends no command
    EXPECT_EQ(log, "WM_INITMENU(" + barText + ",0) WM_INITMENUPOPUP(" + std::to_string(UINT_PTR(edit)) + ",1) ");

    // The window may enable the item while it is initialised: the command then goes.
    Rec().On("A", WM_INITMENUPOPUP, [](HWND, WPARAM w, LPARAM) {
        EnableMenuItem(HMENU(w), 20, MF_BYCOMMAND | MF_ENABLED);
        return LRESULT(0);
    });
    log.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, 'Z', {VK_CONTROL}));
    // 65556 is 20 plus 65536: the command with high word 1, sent once the item has been enabled.
    EXPECT_EQ(log, "WM_INITMENU(" + barText + ",0) WM_COMMAND(65556,0) ");
    log.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F5));  // not in the menu: the command alone
    EXPECT_EQ(log, "WM_COMMAND(65566,0) ");

    // A disabled window gets nothing.
    EnableWindow(window, FALSE);
    log.clear();
    // The key still counts as matched, but a disabled window gets no message at all.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F5));
    EXPECT_EQ(log, "");
    EnableWindow(window, TRUE);

    ASSERT_TRUE(SetMenu(window, nullptr));
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_TRUE(IsMenu(bar));  // SetMenu never destroys the old menu
    // SetMenu left the bar alive, so the test must destroy it.
    DestroyMenu(bar);
}

TEST_F(Accelerators, MenuBarChangesTheClientArea)
{
    RECT before{}, after{};
    GetClientRect(window, &before);
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&Go");
    ASSERT_TRUE(SetMenu(window, bar));
    GetClientRect(window, &after);
    // Adding a bar takes its height out of the client area, so the bottom edge moves up.
    EXPECT_LT(after.bottom, before.bottom);
    EXPECT_TRUE(DrawMenuBar(window));
    HWND child = Child("B", window, {0, 0, 10, 10});
    // A child window cannot take a menu bar.
    EXPECT_FALSE(SetMenu(child, bar));
    EXPECT_EQ(GetMenu(child), nullptr);
    // The window takes its bar with it; a menu it no longer shows stays.
    HMENU old = CreateMenu();
    SetMenu(window, old);
    // After this call bar is the shown menu and old is detached, so DestroyWindow frees only bar.
    SetMenu(window, bar);
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_TRUE(IsMenu(old));
    DestroyMenu(old);
}

TEST_F(Accelerators, SystemMenuIsPerWindowAndFollowsTheStyle)
{
    // This popup has a caption and a system menu but no sizing or minimise/maximise styles, so
    // those items are grey for it and not for window.
    HWND plain = Top("B", {0, 0, 100, 100}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu);  // the same copy each time
    const struct {
        UINT command;
        UINT stateOverlapped;
        UINT statePlain;
    } items[] = {
        {UINT(SC_RESTORE), MF_GRAYED, MF_GRAYED},  {UINT(SC_MOVE), 0, 0},
        {UINT(SC_SIZE), 0, MF_GRAYED},             {UINT(SC_MINIMIZE), 0, MF_GRAYED},
        {UINT(SC_MAXIMIZE), 0, MF_GRAYED},         {UINT(SC_CLOSE), MF_DEFAULT, MF_DEFAULT},
    };
    HMENU other = GetSystemMenu(plain, FALSE);
    ASSERT_NE(other, menu);
    for (const auto& item : items) {
        EXPECT_EQ(GetMenuState(menu, item.command, MF_BYCOMMAND), item.stateOverlapped) << item.command;
        EXPECT_EQ(GetMenuState(other, item.command, MF_BYCOMMAND), item.statePlain) << item.command;
    }
    // The menu has seven items, one more than the table checks.
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    // Reverting returns null and destroys the window's copy, so menu is no longer a menu.
    EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    DestroyWindow(plain);
    // Once its window is gone, the handle gives null.
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_FALSE(IsMenu(other));  // swept with its window
}

}  // namespace
