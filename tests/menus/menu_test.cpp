// The menu wrappers: pop-up identifiers, deep copies, radio items, the help item of tracked pop-ups and
// pop-ups built from paths.

#include "core/menu.h"
#include "menus/multi_popup.h"
#include "tests/core/core_fixture.h"
#include "tests/menus/menu_texts.h"

namespace kxtest {
namespace {

using MenuTest = CoreTest;

TEST_F(MenuTest, APopupItemAnswersItsFirstCommandLessOne)
{
    TPopupMenu menu;
    HMENU plain = ::CreatePopupMenu();
    ::AppendMenuA(plain, MF_STRING, 100, "First");
    HMENU inner = ::CreatePopupMenu();
    ::AppendMenuA(inner, MF_STRING, 200, "Deep");
    HMENU outer = ::CreatePopupMenu();
    ::AppendMenuA(outer, MF_POPUP, UINT_PTR(inner), "Inner");
    HMENU empty = ::CreatePopupMenu();
    HMENU leadingSeparator = ::CreatePopupMenu();
    ::AppendMenuA(leadingSeparator, MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, 42, "Item");
    menu.AppendMenu(MF_POPUP, UINT_PTR(plain), "Plain");
    menu.AppendMenu(MF_POPUP, UINT_PTR(outer), "Outer");
    menu.AppendMenu(MF_POPUP, UINT_PTR(empty), "Empty");
    menu.AppendMenu(MF_POPUP, UINT_PTR(leadingSeparator), "Separator first");

    // Position 0 is a plain command and answers its own id, 42. "Plain" starts with 100 and
    // answers 99. "Outer" starts with the pop-up "Inner", whose first id is 200, and the expected
    // 198 is one less for each level of nesting. An empty pop-up, one that starts with a
    // separator, and position 5 past the last item all answer 0.
    const struct {
        int position;
        UINT id;
    } cases[] = {{0, 42}, {1, 99}, {2, 198}, {3, 0}, {4, 0}, {5, 0}};
    for (const auto& c : cases) EXPECT_EQ(menu.GetMenuItemID(c.position), c.id) << "position " << c.position;
}

TEST_F(MenuTest, DeepCopyRebuildsPopupsAndKeepsStatesAndTheDefault)
{
    TPopupMenu source;
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(sub, MF_STRING | MF_CHECKED, 11, "Checked");
    source.AppendMenu(MF_STRING, 1, "One");
    source.AppendMenu(MF_POPUP, UINT_PTR(sub), "Sub");
    source.AppendMenu(MF_SEPARATOR);
    source.AppendMenu(MF_STRING | MF_GRAYED, 3, "Grey\tCtrl+G");
    source.SetDefaultItem(3, true);

    // The copy is made by the copy constructor. The checks below show that its sub-menu is a new
    // pop-up that keeps its items' states, and that the separator, the grey state and the
    // tab-separated shortcut text all survive.
    TPopupMenu copy(source);
    EXPECT_EQ(Texts(copy.GetHandle()), "One|Sub||Grey\tCtrl+G");
    EXPECT_NE(copy.GetSubMenu(1), sub);
    EXPECT_EQ(::GetMenuState(copy.GetSubMenu(1), 0, MF_BYPOSITION) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(copy.GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(copy.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED, UINT(MF_GRAYED));
    // GMDI_USEDISABLED is needed because item 3 is greyed: without it the Win32 default-item query
    // skips a disabled default.
    EXPECT_EQ(copy.GetDefaultItem(true, GMDI_USEDISABLED), 3u);

    // Inserting a slice keeps the source's order at the insert position; a negative count takes the rest.
    TPopupMenu target;
    target.AppendMenu(MF_STRING, 7, "A");
    target.AppendMenu(MF_STRING, 8, "B");
    // Copies source positions 2 to the end (the separator and "Grey") into the target at position
    // 1, so "B" moves to the end.
    EXPECT_TRUE(TMenu::DeepCopy(target, 1, source, 2, -1));
    EXPECT_EQ(Texts(target.GetHandle()), "A||Grey\tCtrl+G|B");
    // Called with -1 and 1, the overload without an insert position refuses and answers false.
    EXPECT_FALSE(TMenu::DeepCopy(target, source, -1, 1));
}

TEST_F(MenuTest, ARadioItemKeepsItsText)
{
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, 5, "Mono");
    // Sets the radio type and the checked state on the item found by id 5; the string lookup below
    // shows that the type change kept its text.
    ASSERT_TRUE(menu.CheckRadioItem(5, true));
    // The mask limits the query to the type and state fields that the checks read.
    TMenuItemInfo info(MIIM_FTYPE | MIIM_STATE);
    ASSERT_TRUE(menu.GetMenuItemInfo(5, false, info));
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_EQ(menu.GetMenuString(5, MF_BYCOMMAND), "Mono");
    ASSERT_TRUE(menu.CheckRadioItem(5, false));
    ASSERT_TRUE(menu.GetMenuItemInfo(5, false, info));
    EXPECT_FALSE(info.fState & MFS_CHECKED);
}

class HelpItemTest : public MenuTest {
protected:
    void TearDown() override
    {
        // Whether help may appear in menus is process-wide state; turning it off keeps a help item
        // out of later tests.
        AllowHelpInMenus(false);
        MenuTest::TearDown();
    }
    // Tracks `menu` and cancels it at once.
    void TrackAndCancel(TPopupMenu& menu, const char* context)
    {
        auto* owner = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Owner");
        // Escape is queued before tracking starts, so the modal menu loop reads it first and
        // closes the pop-up; with TPM_RETURNCMD a cancelled menu answers 0.
        kxp::input::TapKey(VK_ESCAPE);
        EXPECT_EQ(menu.TrackPopupMenu(context, TPM_RETURNCMD, TPoint(50, 50), 0, owner->Handle), 0);
        delete owner;
    }
};

TEST_F(HelpItemTest, AHelpContextAddsTheHelpItemOnlyWhenHelpIsAllowed)
{
    // Help is added only when help is allowed and the context is a non-empty string; "Play" gets
    // its mnemonic in every case.
    const struct {
        bool allowed;
        const char* context;
        const char* texts;
    } cases[] = {
        {false, "topic", "&Play"},
        {true, nullptr, "&Play"},
        {true, "", "&Play"},
        {true, "topic", "&Play||&Help"},  // the owner marked the mnemonics when the pop-up opened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        AllowHelpInMenus(c.allowed);
        TPopupMenu menu;
        menu.AppendMenu(MF_STRING, 1, "Play");
        TrackAndCancel(menu, c.context);
        EXPECT_EQ(Texts(menu.GetHandle()), c.texts);
        // Whether a help item is expected is read off the expected texts rather than kept as a
        // separate column.
        const bool helped = std::string(c.texts).ends_with("Help");
        // The last item is the help command when help was added, otherwise the single "Play" item
        // with id 1.
        EXPECT_EQ(menu.GetMenuItemID(menu.GetMenuItemCount() - 1), helped ? TPopupMenu::HelpCommand : 1u);
        EXPECT_EQ(menu.GetHelpContext(), helped ? "topic" : "");
    }
}

TEST_F(HelpItemTest, TrackingAgainDoesNotAddASecondHelpItem)
{
    AllowHelpInMenus(true);
    TPopupMenu menu;
    menu.AppendMenu(MF_STRING, 1, "Play");
    // The second tracking finds the help item left by the first and appends no second separator or
    // help item.
    TrackAndCancel(menu, "topic");
    TrackAndCancel(menu, "topic");
    EXPECT_EQ(Texts(menu.GetHandle()), "&Play||&Help");
}

TEST_F(MenuTest, PathsBecomeSortedSharedPopups)
{
    // Ids follow list order from 500: "zeta" 500, "Alpha" 501, "kick" 502, "takes" 503. The
    // leading and doubled backslashes make no empty names, and index 4 adds no item of its own.
    const std::vector<std::string> texts = {"\\Takes\\zeta", "Takes\\\\Alpha", "Drums\\kick", "takes", "Takes\\alpha"};
    // 500 is the first id; 502 is the id that the checks below find checked ("kick").
    MultiPopup popup(texts, 500, 502);
    // "Drums" sorts before "Takes"; the pop-up "Takes" comes before the item "takes" of the same name.
    EXPECT_EQ(Texts(popup.GetHandle()), "Drums|Takes|takes");
    const HMENU takes = popup.GetSubMenu(1);
    EXPECT_EQ(Texts(takes), "Alpha|zeta");  // "alpha" compares equal to "Alpha" and shares it
    EXPECT_EQ(::GetMenuItemID(takes, 0), 501u);
    EXPECT_EQ(::GetMenuItemID(takes, 1), 500u);
    EXPECT_EQ(::GetMenuItemID(popup.GetSubMenu(0), 0), 502u);
    EXPECT_EQ(::GetMenuState(popup.GetSubMenu(0), 0, MF_BYPOSITION) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(popup.GetMenuItemID(2), 503u);

    // GetToken answers the last path segment, the whole text when there is no separator, and an
    // empty string for index 5, one past the last entry.
    EXPECT_EQ(MultiPopup::GetToken(texts, 0), "zeta");
    EXPECT_EQ(MultiPopup::GetToken(texts, 3), "takes");
    EXPECT_EQ(MultiPopup::GetToken(texts, 5), "");
}

}  // namespace
}  // namespace kxtest
