// Menu objects: items by position and by command, item information, states, defaults, menus loaded from
// resources, and handles that outlive their menus.

#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Destroys the menu at the end of a test, whatever the test did to it (destroying twice is harmless).
struct MenuGuard {
    // DestroyMenu on this handle also destroys every sub-menu still attached to it.
    HMENU menu;
    ~MenuGuard() { DestroyMenu(menu); }
};

// The returned count must equal the length actually in the buffer. Because the buffer starts as
// "junk", a call that wrote nothing would fail that check, so even a missing item must leave an
// empty string.
std::string Text(HMENU menu, UINT item, UINT flags)
{
    char buffer[64] = "junk";
    const int n = GetMenuStringA(menu, item, buffer, sizeof(buffer), flags);
    EXPECT_EQ(n, int(std::string(buffer).size()));
    return buffer;
}

// File(Open 10, ---, Recent(One 21, Two 22), Exit 11), Help 30
HMENU Sample(HMENU& file, HMENU& recent)
{
    // File and Recent go back through the references; only the bar is returned, and destroying it
    // takes the other two with it.
    HMENU bar = CreateMenu();
    file = CreatePopupMenu();
    recent = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING, 21, "&One");
    AppendMenuA(recent, MF_STRING, 22, "&Two");
    AppendMenuA(file, MF_STRING, 10, "&Open");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    // Recent is at position 2 of File, after Open and the separator, which the by-position checks
    // below rely on.
    AppendMenuA(file, MF_POPUP, UINT_PTR(recent), "&Recent");
    AppendMenuA(file, MF_STRING | MF_GRAYED, 11, "E&xit");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
    AppendMenuA(bar, MF_STRING, 30, "&Help");
    return bar;
}

TEST(MenuObjects, ItemsByPositionAndByCommandSearchSubMenus)
{
    HMENU file, recent;
    MenuGuard bar{Sample(file, recent)};
    EXPECT_EQ(GetMenuItemCount(bar.menu), 2);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetSubMenu(bar.menu, 0), file);
    EXPECT_EQ(GetSubMenu(file, 2), recent);
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    // A pop-up item reports -1 as its ID, the same value as a position past the end.
    EXPECT_EQ(GetMenuItemID(bar.menu, 0), UINT(-1));  // a pop-up
    EXPECT_EQ(GetMenuItemID(bar.menu, 1), 30u);
    EXPECT_EQ(GetMenuItemID(bar.menu, 2), UINT(-1));  // no such item
    // By command, the search goes from the bar through File into Recent.
    EXPECT_EQ(Text(bar.menu, 22, MF_BYCOMMAND), "&Two");  // two levels down
    EXPECT_EQ(Text(bar.menu, 1, MF_BYPOSITION), "&Help");
    EXPECT_EQ(Text(bar.menu, 99, MF_BYCOMMAND), "");
    // With no buffer the call returns the length "&Open" needs, 5 characters without the
    // terminator.
    EXPECT_EQ(GetMenuStringA(bar.menu, 10, nullptr, 0, MF_BYCOMMAND), 5);  // the length needed
    char small[3];
    // A 3-byte buffer holds 2 characters and the terminator, and the count returned is what was
    // copied.
    EXPECT_EQ(GetMenuStringA(bar.menu, 10, small, 3, MF_BYCOMMAND), 2);
    EXPECT_STREQ(small, "&O");

    EXPECT_EQ(GetMenuState(bar.menu, 11, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // Recent holds One and Two, so 2 sits in the bits from 8 upward beside MF_POPUP.
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_POPUP | (2u << 8));  // a pop-up reports its size
    // Position 9 lies past File's four items.
    EXPECT_EQ(GetMenuState(file, 9, MF_BYPOSITION), UINT(-1));

    // Insertion by command goes before the item, in the menu that holds it.
    EXPECT_TRUE(InsertMenuA(bar.menu, 22, MF_BYCOMMAND | MF_STRING, 23, "One and a half"));
    // The new item lands at position 1 of Recent, ahead of Two, although the call named the bar.
    EXPECT_EQ(GetMenuItemID(recent, 1), 23u);
    // The bar has two items, so position 99 becomes position 2.
    EXPECT_TRUE(InsertMenuA(bar.menu, 99, MF_BYPOSITION | MF_STRING, 31, "Last"));  // past the end appends
    EXPECT_EQ(GetMenuItemID(bar.menu, 2), 31u);
}

TEST(MenuObjects, DeleteDestroysTheSubMenuRemoveKeepsIt)
{
    HMENU file, recent;
    MenuGuard bar{Sample(file, recent)};
    // Removing only detaches: Recent survives, and File drops from 4 items to 3.
    EXPECT_TRUE(RemoveMenu(file, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    // Back at position 0, File holds 4 items and contains Recent again.
    EXPECT_TRUE(InsertMenuA(file, 0, MF_BYPOSITION | MF_POPUP, UINT_PTR(recent), "Recent"));
    // Deleting the item that holds Recent destroys Recent with it.
    EXPECT_TRUE(DeleteMenu(file, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent));
    // File is now Open, separator, Exit; deleting Exit leaves 2, and a second attempt finds
    // nothing.
    EXPECT_TRUE(DeleteMenu(bar.menu, 11, MF_BYCOMMAND));  // found inside File
    EXPECT_EQ(GetMenuItemCount(file), 2);
    EXPECT_FALSE(DeleteMenu(bar.menu, 11, MF_BYCOMMAND));

    // DestroyMenu takes the whole tree; every stale handle then fails cleanly.
    EXPECT_TRUE(DestroyMenu(bar.menu));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(IsMenu(bar.menu));
    // The failing count is -1, and the last error names the stale handle.
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(AppendMenuA(file, MF_STRING, 1, "x"));
    EXPECT_FALSE(DestroyMenu(file));
    // A new menu does not answer to an old handle.
    MenuGuard fresh{CreateMenu()};
    EXPECT_NE(fresh.menu, file);
    EXPECT_FALSE(IsMenu(file));
}

TEST(MenuObjects, CyclesAndBadSubMenusAreRefused)
{
    HMENU file, recent;
    MenuGuard bar{Sample(file, recent)};
    // The bar holds File, which holds Recent, so putting the bar under Recent would close a loop.
    EXPECT_FALSE(AppendMenuA(recent, MF_POPUP, UINT_PTR(bar.menu), "loop"));
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, UINT_PTR(file), "self"));
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = file;
    // The same loop through SetMenuItemInfo: File already contains Recent.
    EXPECT_FALSE(SetMenuItemInfoA(recent, 0, TRUE, &info));
    EXPECT_FALSE(ModifyMenuA(recent, 0, MF_BYPOSITION | MF_POPUP, UINT_PTR(bar.menu), "loop"));
    HMENU gone = CreatePopupMenu();
    DestroyMenu(gone);
    // A destroyed handle cannot become a sub-menu either.
    EXPECT_FALSE(AppendMenuA(file, MF_POPUP, UINT_PTR(gone), "stale"));
    // The unchanged counts show that each refused call left both menus untouched.
    EXPECT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(GetMenuItemCount(file), 4);
}

TEST(MenuObjects, ModifyMenuReplacesTheItemAndItsSubMenu)
{
    HMENU file, recent;
    MenuGuard bar{Sample(file, recent)};
    // The item is found by command through the bar and gets a new ID, state and text in one call.
    EXPECT_TRUE(ModifyMenuA(bar.menu, 10, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 12, "&Close"));
    EXPECT_EQ(GetMenuItemID(file, 0), 12u);
    EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(Text(file, 0, MF_BYPOSITION), "&Close");
    // A pop-up item turned into a command destroys the sub-menu it held.
    EXPECT_TRUE(ModifyMenuA(file, 2, MF_BYPOSITION | MF_STRING, 40, "Plain"));
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_EQ(GetSubMenu(file, 2), nullptr);
    EXPECT_EQ(GetMenuItemID(file, 2), 40u);
}

TEST(MenuObjects, ItemInfoForEveryMask)
{
    MenuGuard menu{CreatePopupMenu()};
    MenuGuard sub{CreatePopupMenu()};
    // The bitmaps are only stored and compared as handles; nothing is drawn with them.
    HBITMAP picture = CreateBitmap(8, 8, 1, 32, nullptr);
    HBITMAP on = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP off = CreateBitmap(4, 4, 1, 32, nullptr);
    char text[] = "&Print\tCtrl+P";
    MENUITEMINFOA in{};
    in.cbSize = sizeof(in);
    // Every mask is set together, so a single insert and a single read cover all the fields.
    in.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA | MIIM_STRING | MIIM_BITMAP;
    in.fType = MFT_RADIOCHECK | MFT_MENUBARBREAK;
    in.fState = MFS_CHECKED | MFS_GRAYED | MFS_DEFAULT;
    in.wID = 77;
    in.hSubMenu = sub.menu;
    in.hbmpChecked = on;
    in.hbmpUnchecked = off;
    in.dwItemData = 0xC0FFEE;
    in.dwTypeData = text;
    in.hbmpItem = picture;
    ASSERT_TRUE(InsertMenuItemA(menu.menu, 0, TRUE, &in));

    char buffer[32];
    MENUITEMINFOA out{};
    out.cbSize = sizeof(out);
    out.fMask = in.fMask;
    out.dwTypeData = buffer;
    // cch gives the buffer size going in and comes back as the text length without the terminator.
    out.cch = sizeof(buffer);
    ASSERT_TRUE(GetMenuItemInfoA(menu.menu, 77, FALSE, &out));
    EXPECT_EQ(out.fType, in.fType);
    EXPECT_EQ(out.fState, in.fState);
    EXPECT_EQ(out.wID, 77u);
    EXPECT_EQ(out.hSubMenu, sub.menu);
    EXPECT_EQ(out.hbmpChecked, on);
    EXPECT_EQ(out.hbmpUnchecked, off);
    EXPECT_EQ(out.dwItemData, ULONG_PTR(0xC0FFEE));
    EXPECT_STREQ(buffer, text);
    // "&Print\tCtrl+P" is 6 + 1 + 6 = 13 characters.
    EXPECT_EQ(out.cch, UINT(std::string(text).size()));
    EXPECT_EQ(out.hbmpItem, picture);

    // The text's length when no buffer is given, and a cut copy into a short one.
    out.fMask = MIIM_STRING;
    out.dwTypeData = nullptr;
    out.cch = 0;
    // With a null buffer only cch is filled in, here 13.
    ASSERT_TRUE(GetMenuItemInfoA(menu.menu, 0, TRUE, &out));
    EXPECT_EQ(out.cch, 13u);
    out.dwTypeData = buffer;
    // A cch of 4 leaves room for 3 characters plus the terminator.
    out.cch = 4;
    ASSERT_TRUE(GetMenuItemInfoA(menu.menu, 0, TRUE, &out));
    EXPECT_STREQ(buffer, "&Pr");

    // A bad size is refused.
    out.cbSize = 12;
    EXPECT_FALSE(GetMenuItemInfoA(menu.menu, 0, TRUE, &out));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    RemoveMenu(menu.menu, 0, MF_BYPOSITION);  // `sub` is destroyed by its own guard
    // The bitmaps are deleted only after the item that referred to them has been removed.
    for (HBITMAP b : {picture, on, off}) DeleteObject(b);
}

TEST(MenuObjects, OwnerDrawnItemsKeepTheirTextAndDataSurvivesTypeChanges)
{
    MenuGuard menu{CreatePopupMenu()};
    AppendMenuA(menu.menu, MF_STRING, 5, "&Save");
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = 1234;
    // The data is set by command 5 and must survive every type change below.
    ASSERT_TRUE(SetMenuItemInfoA(menu.menu, 5, FALSE, &info));

    const struct {
        UINT mask;
        UINT type;
        const char* newText;
        const char* expectedText;
        UINT expectedType;
    } steps[] = {
        {MIIM_TYPE, MFT_OWNERDRAW, nullptr, "&Save", MFT_OWNERDRAW},  // the text stays for the mnemonic
        {MIIM_FTYPE, MFT_STRING, nullptr, "&Save", MFT_STRING},
        {MIIM_FTYPE, MFT_OWNERDRAW | MFT_RADIOCHECK, nullptr, "&Save", MFT_OWNERDRAW | MFT_RADIOCHECK},
        {MIIM_STRING, 0, "Save &As", "Save &As", MFT_OWNERDRAW | MFT_RADIOCHECK},
        {MIIM_TYPE, MFT_STRING, "&Keep", "&Keep", MFT_STRING},
        {MIIM_TYPE, MFT_SEPARATOR, nullptr, "", MFT_SEPARATOR},
    };
    for (const auto& s : steps) {
        // Keeps the new text alive across the call; steps without new text pass a null pointer.
        std::string text = s.newText != nullptr ? s.newText : "";
        info.fMask = s.mask;
        info.fType = s.type;
        info.dwTypeData = s.newText != nullptr ? text.data() : nullptr;
        ASSERT_TRUE(SetMenuItemInfoA(menu.menu, 0, TRUE, &info)) << s.expectedText;
        char buffer[32];
        MENUITEMINFOA out{};
        out.cbSize = sizeof(out);
        // Type, data and text are read back after each step, so a change to one can be seen not to
        // disturb the others.
        out.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
        out.dwTypeData = buffer;
        out.cch = sizeof(buffer);
        ASSERT_TRUE(GetMenuItemInfoA(menu.menu, 0, TRUE, &out));
        EXPECT_EQ(out.fType, s.expectedType) << s.expectedText;
        EXPECT_STREQ(buffer, s.expectedText);
        // The data stays 1234 through every step, including the turn into a separator.
        EXPECT_EQ(out.dwItemData, 1234u) << s.expectedText;
    }
    // ModifyMenu with MF_OWNERDRAW takes its argument as the item data; back to a string keeps it.
    ModifyMenuA(menu.menu, 0, MF_BYPOSITION | MF_OWNERDRAW, 5, reinterpret_cast<LPCSTR>(UINT_PTR(99)));
    ModifyMenuA(menu.menu, 0, MF_BYPOSITION | MF_STRING, 5, "Text");
    info.fMask = MIIM_DATA;
    // info still has its cbSize; with only MIIM_DATA in the mask, just the data is read.
    GetMenuItemInfoA(menu.menu, 0, TRUE, &info);
    EXPECT_EQ(info.dwItemData, 99u);
}

TEST(MenuObjects, CheckEnableRadioAndDefault)
{
    MenuGuard menu{CreatePopupMenu()};
    // IDs 1 to 4 sit at positions 0 to 3, so below an ID is its position plus one.
    for (UINT id = 1; id <= 4; ++id) AppendMenuA(menu.menu, MF_STRING, id, "item");
    // Each call returns the state it replaced: first unchecked, then checked.
    EXPECT_EQ(CheckMenuItem(menu.menu, 2, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu.menu, 2, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    // A missing item gives -1, as for EnableMenuItem further down.
    EXPECT_EQ(CheckMenuItem(menu.menu, 9, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
    // Enabled to grayed to disabled to enabled, each return naming the state just replaced.
    EXPECT_EQ(EnableMenuItem(menu.menu, 3, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu.menu, 3, MF_BYCOMMAND | MF_DISABLED), BOOL(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu.menu, 3, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(menu.menu, 9, MF_BYCOMMAND), -1);

    CheckMenuItem(menu.menu, 4, MF_BYCOMMAND | MF_CHECKED);  // outside the range: untouched
    // Positions 0 to 2 hold IDs 1 to 3; position 1 is ID 2, which becomes the checked radio item.
    ASSERT_TRUE(CheckMenuRadioItem(menu.menu, 0, 2, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(menu.menu, 2, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    // By command over IDs 1 to 3: checking 3 clears 2, while 4, outside the range, keeps its plain
    // check.
    ASSERT_TRUE(CheckMenuRadioItem(menu.menu, 1, 3, 3, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu.menu, 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(menu.menu, 3, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(GetMenuState(menu.menu, 4, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_FALSE(CheckMenuRadioItem(menu.menu, 0, 1, 3, MF_BYPOSITION));  // the item outside the range

    // A fresh menu has no default item.
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, FALSE, 0), UINT(-1));
    ASSERT_TRUE(SetMenuDefaultItem(menu.menu, 2, FALSE));
    ASSERT_TRUE(SetMenuDefaultItem(menu.menu, 3, FALSE));  // only one default
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, FALSE, 0), 3u);
    // Asked by position, the same default is 2, because ID 3 sits at position 2.
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, TRUE, 0), 2u);
    EXPECT_EQ(GetMenuState(menu.menu, 2, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    // A grayed default is no longer reported unless GMDI_USEDISABLED is passed.
    EnableMenuItem(menu.menu, 3, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, FALSE, 0), UINT(-1));
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, FALSE, GMDI_USEDISABLED), 3u);
    // Passing -1 clears the default altogether.
    ASSERT_TRUE(SetMenuDefaultItem(menu.menu, UINT(-1), FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu.menu, FALSE, GMDI_USEDISABLED), UINT(-1));
    // An ID that is not in the menu is refused.
    EXPECT_FALSE(SetMenuDefaultItem(menu.menu, 42, FALSE));

    HBITMAP mark = CreateBitmap(4, 4, 1, 32, nullptr);
    // The unchecked bitmap comes first, then the checked one; null leaves the unchecked slot
    // empty.
    ASSERT_TRUE(SetMenuItemBitmaps(menu.menu, 1, MF_BYCOMMAND, nullptr, mark));
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    GetMenuItemInfoA(menu.menu, 1, FALSE, &info);
    EXPECT_EQ(info.hbmpChecked, mark);
    EXPECT_EQ(info.hbmpUnchecked, nullptr);
    DeleteObject(mark);
    // The check mark's width is in the low word and its height in the high word.
    EXPECT_EQ(GetMenuCheckMarkDimensions(),
              MAKELONG(WORD(GetSystemMetrics(SM_CXMENUCHECK)), WORD(GetSystemMetrics(SM_CYMENUCHECK))));
}

TEST(MenuObjects, MenuInfoDataAndStyle)
{
    HMENU file, recent;
    MenuGuard bar{Sample(file, recent)};
    MENUINFO info{};
    info.cbSize = sizeof(info);
    // MIM_APPLYTOSUBMENUS carries the style down to File and Recent as well.
    info.fMask = MIM_MENUDATA | MIM_STYLE | MIM_APPLYTOSUBMENUS;
    info.dwMenuData = 555;
    info.dwStyle = MNS_NOCHECK;
    ASSERT_TRUE(SetMenuInfo(bar.menu, &info));
    MENUINFO out{};
    out.cbSize = sizeof(out);
    out.fMask = MIM_MENUDATA | MIM_STYLE;
    ASSERT_TRUE(GetMenuInfo(bar.menu, &out));
    EXPECT_EQ(out.dwMenuData, 555u);
    EXPECT_EQ(out.dwStyle, MNS_NOCHECK);
    // Recent is two levels below the bar, yet it has the style; its data stays 0.
    ASSERT_TRUE(GetMenuInfo(recent, &out));
    EXPECT_EQ(out.dwStyle, MNS_NOCHECK);  // the style spreads down, the data does not
    EXPECT_EQ(out.dwMenuData, 0u);
    // A size of 4 cannot hold the structure, so the read is refused.
    out.cbSize = 4;
    EXPECT_FALSE(GetMenuInfo(bar.menu, &out));
}

TEST(MenuResources, LoadMenuReadsBothLayouts)
{
    MenuGuard main{LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAIN))};
    ASSERT_TRUE(IsMenu(main.menu));
    ASSERT_EQ(GetMenuItemCount(main.menu), 2);
    HMENU file = GetSubMenu(main.menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    // Texts come back as stored, with the ampersand and the tab before the shortcut.
    EXPECT_EQ(Text(main.menu, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(Text(file, CM_OPEN, MF_BYCOMMAND), "&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // CM_EXIT is found by command inside File.
    EXPECT_EQ(GetMenuState(main.menu, CM_EXIT, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(main.menu, CM_HELP, MF_BYCOMMAND), MF_HELP);

    // The second template is checked through item and menu info: a pop-up's own ID, item states
    // and types, and the sub-menu's help ID.
    MenuGuard ex{LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINEX))};
    ASSERT_EQ(GetMenuItemCount(ex.menu), 1);
    HMENU edit = GetSubMenu(ex.menu, 0);
    ASSERT_EQ(GetMenuItemCount(edit), 3);
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
    GetMenuItemInfoA(ex.menu, 0, TRUE, &info);
    EXPECT_EQ(info.wID, 200u);
    GetMenuItemInfoA(edit, CM_UNDO, FALSE, &info);
    EXPECT_EQ(info.fState, MFS_CHECKED);
    GetMenuItemInfoA(edit, 1, TRUE, &info);
    EXPECT_EQ(info.fType, MFT_SEPARATOR);
    GetMenuItemInfoA(edit, 301, FALSE, &info);
    EXPECT_EQ(info.fType, MFT_RADIOCHECK);
    MENUINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIM_HELPID;
    GetMenuInfo(edit, &mi);
    EXPECT_EQ(mi.dwContextHelpID, 42u);

    // A resource that does not exist gives a null menu.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(9999)), nullptr);
}

TEST(MenuResources, MalformedTemplatesFailWithoutReadingPastTheData)
{
    // Every prefix of a good template is cut short somewhere: each must fail cleanly.
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_MAINEX), RT_MENU);
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    // Cuts run from 0 to size - 1 bytes, so the full template is never loaded here.
    for (DWORD cut = 0; cut < size; ++cut) {
        // The vector's size is exactly cut bytes, and that is the length the loader is given.
        std::vector<std::uint8_t> copy(data, data + cut);
        copy.reserve(1);  // a real pointer even for no bytes
        HMENU menu = LoadMenuFromData(copy.data(), cut);
        if (menu != nullptr) {
            // Only the padding after the last item may be missing.
            EXPECT_GE(cut + 4, size);
            DestroyMenu(menu);
        } else {
            // Every other cut must fail with ERROR_INVALID_DATA.
            EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << cut;
        }
    }
    const std::uint8_t badVersion[] = {7, 0, 0, 0, 0, 0};
    // A template whose version the loader does not accept is refused.
    EXPECT_EQ(LoadMenuFromData(badVersion, sizeof(badVersion)), nullptr);
    // A template nested deeper than any menu is refused instead of exhausting the stack.
    std::vector<std::uint8_t> deep = {0, 0, 0, 0};
    // Each pass appends the same six-byte entry, 100 in all.
    for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {0x10, 0, 'a', 0, 0, 0});
    EXPECT_EQ(LoadMenuFromData(deep.data(), DWORD(deep.size())), nullptr);
}

}  // namespace
