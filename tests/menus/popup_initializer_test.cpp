// Pop-up initialisation: command enabling per item, mnemonics without clashes, owner-drawn records, and
// closing the pop-up giving every item back exactly what it had.

#include "core/popup_initializer.h"
#include "events/command_enabler.h"
#include "events/response_table.h"
#include "tests/core/core_fixture.h"
#include "tests/menus/menu_texts.h"

#include <functional>
#include <utility>

namespace kxtest {
namespace {

// Answers command enablers through its response table: id 2 is greyed, 3 becomes a radio item, 4
// gets new text, and 99 and 7 only record that they were asked.
class TEnablingWindow : public TWindow {
public:
    TEnablingWindow() : TWindow(static_cast<TWindow*>(nullptr), "Enabling") {}
    void CeSave(TCommandEnabler& ce) { ce.Enable(false); }
    void CeMono(TCommandEnabler& ce) { ce.SetRadioCheck(true); }
    void CeRename(TCommandEnabler& ce) { ce.SetText("Renamed"); }
    void CeAny(TCommandEnabler& ce) { asked.push_back(ce.GetId()); }
    // SearchTables tries this table and then the tables of TWindow, so ids missing here still
    // reach the base window's handling.
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TEnablingWindow;
        static constexpr auto table = ResponseTable<T>(CommandEnable<2, &T::CeSave>, CommandEnable<3, &T::CeMono>,
                                                       CommandEnable<4, &T::CeRename>,
                                                       CommandEnable<99, &T::CeAny>,
                                                       CommandEnable<7, &T::CeAny>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        // WM_ENTERIDLE with MSGF_MENU arrives while a menu loop waits for input; std::exchange
        // empties onIdle before the call, so the action runs once even if it causes another idle
        // message.
        if (msg == WM_ENTERIDLE && w == MSGF_MENU && onIdle) std::exchange(onIdle, nullptr)();
        return TWindow::WindowProc(msg, w, l);
    }
    std::vector<UINT> asked;
    std::function<void()> onIdle;  // runs once, the first time a menu session waits
};

class PopupInitializerTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        window = MakeTop<TEnablingWindow>();
    }
    void TearDown() override
    {
        // Owner-draw suppression is static state; resetting it keeps one test's setting out of the
        // next.
        TPopupInitializer::SuppressOwnerDraw(false);
        delete window;
        CoreTest::TearDown();
    }
    // Sends the initialisation message straight to the window, with no menu loop; an lParam of 0
    // gives index 0 and a high word of FALSE, so no window menu is announced.
    void Open(HMENU popup) { ::SendMessageA(window->Handle, WM_INITMENUPOPUP, WPARAM(popup), 0); }
    void Close(HMENU popup) { ::SendMessageA(window->Handle, WM_UNINITMENUPOPUP, WPARAM(popup), 0); }
    // The tests take non-zero menu data as the mark of a prepared pop-up, and 0 as given back.
    static ULONG_PTR MenuData(HMENU popup)
    {
        MENUINFO info{};
        info.cbSize = sizeof(MENUINFO);
        info.fMask = MIM_MENUDATA;
        ::GetMenuInfo(popup, &info);
        return info.dwMenuData;
    }
    static MENUITEMINFOA Item(HMENU popup, int position)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
        ::GetMenuItemInfoA(popup, UINT(position), TRUE, &info);
        return info;
    }
    TEnablingWindow* window = nullptr;
};

// used collects each chosen character upper-cased. Open takes O; &Options drops its own & and
// takes P; Save &As takes A; &&Print keeps the literal ampersand, passes the taken P and takes R;
// pause takes U; 1st take takes 1; Opus finds O, P, U and S taken before the tab; été passes the
// non-ASCII é and takes T.
TEST(Mnemonics, EachItemGetsTheFirstLetterNotYetUsed)
{
    const struct {
        const char* text;
        const char* marked;
    } cases[] = {
        {"Open", "&Open"},
        {"&Options", "O&ptions"},        // its own '&' goes, O is taken
        {"Save", "&Save"},
        {"Save &As", "S&ave As"},
        {"&&Print", "&&P&rint"},         // "&&" is a literal ampersand and stays
        {"pause", "pa&use"},             // P and A taken (case does not matter)
        {"1st take", "&1st take"},
        {"Opus\tCtrl+O", "Opus\tCtrl+O"},  // every letter before the tab taken: none added
        {"\xe9t\xe9", "\xe9&t\xe9"},     // only ASCII letters and digits
    };
    std::string used;
    for (const auto& c : cases) EXPECT_EQ(TPopupInitializer::AssignMnemonic(c.text, used), c.marked) << c.text;
    EXPECT_EQ(used, "OPSARU1T");
}

TEST_F(PopupInitializerTest, OpeningAsksTheChainAndMarksMnemonics)
{
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 1, "&Open");
    popup.AppendMenu(MF_STRING, 2, "&Save");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 3, "Mono");
    popup.AppendMenu(MF_STRING, 4, "Old");
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(sub, MF_STRING, 100, "Inner");
    popup.AppendMenu(MF_POPUP, UINT_PTR(sub), "Sub");
    popup.AppendMenu(MF_STRING, 32001, "1 Take.wav");  // the first MDI child entry: the rest is left alone
    popup.AppendMenu(MF_STRING, 7, "Seven");
    Open(popup.GetHandle());

    // "Mono" and "Renamed" get their first letters, and "Sub" gets U because S already belongs to
    // "&Save".
    EXPECT_EQ(Texts(popup.GetHandle()), "&Open|&Save||&Mono|&Renamed|S&ub|1 Take.wav|Seven");
    EXPECT_TRUE(Item(popup.GetHandle(), 1).fState & MFS_GRAYED);
    // CeSave greyed id 2 at position 1, and CeMono made id 3 a radio item.
    EXPECT_TRUE(Item(popup.GetHandle(), 3).fType & MFT_RADIOCHECK);
    // The pop-up asks with its first item's id less one; item 7 after the MDI entry is not asked.
    EXPECT_EQ(window->asked, std::vector<UINT>{99});
    // The recorded 99 comes from "Sub", whose first item "Inner" is 100. While the pop-up stays
    // open, its menu data is non-zero.
    EXPECT_NE(MenuData(popup.GetHandle()), 0u);
    // The menus layer draws pop-up items itself: every item is owner-drawn while the pop-up is open.
    EXPECT_TRUE(Item(popup.GetHandle(), 0).fType & MFT_OWNERDRAW);

    // Announced again without a close in between (as an accelerator does): asked again, prepared once.
    window->asked.clear();
    // Item 1 is re-enabled by hand; the second announcement asks the enablers again, so CeSave
    // greys it once more.
    popup.EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
    Open(popup.GetHandle());
    EXPECT_EQ(window->asked, std::vector<UINT>{99});
    EXPECT_TRUE(Item(popup.GetHandle(), 1).fState & MFS_GRAYED);
    window->asked.clear();
    Close(popup.GetHandle());
    // Closing clears the menu data, so the next opening starts a fresh preparation.
    EXPECT_EQ(MenuData(popup.GetHandle()), 0u);
    Open(popup.GetHandle());
    EXPECT_EQ(window->asked, std::vector<UINT>{99});
    // Mnemonics already present are kept, so preparing again adds no second marker.
    EXPECT_EQ(Texts(popup.GetHandle()), "&Open|&Save||&Mono|&Renamed|S&ub|1 Take.wav|Seven");  // stable
    Close(popup.GetHandle());
}

TEST_F(PopupInitializerTest, ClosingGivesEveryItemBackItsOwnTypeAndData)
{
    // Owner drawing is switched on, so the items are converted while the pop-up is open.
    TPopupInitializer::SuppressOwnerDraw(false);
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 10, "Plain");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 11, "Carries data");
    // An item drawn by its owner already, with data the owner keeps there.
    int ownersRecord = 0;
    // With MF_OWNERDRAW the last argument is stored as the item's data instead of a string, so the
    // item carries the address of ownersRecord.
    popup.ModifyMenu(2, MF_BYPOSITION | MF_OWNERDRAW, 11, reinterpret_cast<const char*>(&ownersRecord));
    const MENUITEMINFOA before[] = {Item(popup.GetHandle(), 0), Item(popup.GetHandle(), 1), Item(popup.GetHandle(), 2)};
    ASSERT_EQ(before[2].dwItemData, ULONG_PTR(&ownersRecord));

    Open(popup.GetHandle());
    for (int i = 0; i < 3; ++i) {
        const MENUITEMINFOA open = Item(popup.GetHandle(), i);
        EXPECT_TRUE(open.fType & MFT_OWNERDRAW) << i;
        // While open, each item's data is a record that names the pop-up, the item's position and
        // whether the item is a separator.
        const auto* record = reinterpret_cast<const TOwnerDrawMenuItemInfo*>(open.dwItemData);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Popup, popup.GetHandle());
        EXPECT_EQ(record->Position, i);
        EXPECT_EQ(record->Separator, i == 1);
    }
    EXPECT_EQ(reinterpret_cast<const TPopupMenuData*>(MenuData(popup.GetHandle()))->Value, 0u);

    // Announced twice: the second preparation must not take the first one's records for the items' own.
    Open(popup.GetHandle());
    Close(popup.GetHandle());
    for (int i = 0; i < 3; ++i) {
        const MENUITEMINFOA after = Item(popup.GetHandle(), i);
        // Items 0 and 1 lose the owner-drawn type again and item 2 keeps it, each with the data it
        // had before opening.
        EXPECT_EQ(after.fType & MFT_OWNERDRAW, before[i].fType & MFT_OWNERDRAW) << i;
        EXPECT_EQ(after.dwItemData, before[i].dwItemData) << i;
    }
    EXPECT_EQ(MenuData(popup.GetHandle()), 0u);
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "&Plain");  // owner drawing kept the text
}

TEST_F(PopupInitializerTest, AMenuSessionPreparesThePopupWhileItIsOpenAndGivesItBackAfter)
{
    TPopupInitializer::SuppressOwnerDraw(false);
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 2, "Save");
    popup.AppendMenu(MF_STRING, 7, "Seven");
    std::string whileOpen;
    // Runs at the first idle of the menu loop and records the texts and the first item's type and
    // state as they are while open. It then queues Escape to end the session.
    window->onIdle = [&] {
        whileOpen = Texts(popup.GetHandle());
        whileOpen += Item(popup.GetHandle(), 0).fType & MFT_OWNERDRAW ? " owner-drawn" : " plain";
        whileOpen += Item(popup.GetHandle(), 0).fState & MFS_GRAYED ? " grey" : "";
        kxp::input::TapKey(VK_ESCAPE);
    };
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, TPoint(40, 40), window->Handle), 0);
    // "Save" is greyed by CeSave (id 2) and takes S, so "Seven" takes E.
    EXPECT_EQ(whileOpen, "&Save|S&even owner-drawn grey");
    // After the session the first item is plain again, with data 0, and the pop-up has no menu
    // data.
    EXPECT_FALSE(Item(popup.GetHandle(), 0).fType & MFT_OWNERDRAW);
    EXPECT_EQ(Item(popup.GetHandle(), 0).dwItemData, 0u);
    EXPECT_EQ(MenuData(popup.GetHandle()), 0u);
    // Only id 7 maps to CeAny in this pop-up, so it is the only id recorded.
    EXPECT_EQ(window->asked, std::vector<UINT>{7});
}

TEST_F(PopupInitializerTest, APopupWithMenuDataOfAnotherOwnerIsLeftAlone)
{
    TPopupInitializer::SuppressOwnerDraw(false);
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 5, "Speed");
    int speedMenu = 0;
    MENUINFO info{};
    info.cbSize = sizeof(MENUINFO);
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = ULONG_PTR(&speedMenu);
    // The pop-up carries menu data that the initializer did not set; the test expects this data to
    // be kept.
    popup.SetMenuInfo(info);

    Open(popup.GetHandle());
    Close(popup.GetHandle());
    EXPECT_EQ(MenuData(popup.GetHandle()), ULONG_PTR(&speedMenu));
    EXPECT_EQ(Texts(popup.GetHandle()), "Speed");
    EXPECT_FALSE(Item(popup.GetHandle(), 0).fType & MFT_OWNERDRAW);
    // Nothing is prepared: no mnemonic, no owner drawing, and the chain is not asked.
    EXPECT_TRUE(window->asked.empty());
}

TEST_F(PopupInitializerTest, TheSystemMenuAndAliasesAreNotPrepared)
{
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 5, "Item");
    ::SendMessageA(window->Handle, WM_INITMENUPOPUP, WPARAM(popup.GetHandle()), MAKELPARAM(0, TRUE));
    EXPECT_EQ(MenuData(popup.GetHandle()), 0u);
    EXPECT_EQ(Texts(popup.GetHandle()), "Item");
}

}  // namespace
}  // namespace kxtest
