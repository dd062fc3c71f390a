// Speed menus: built from germ tables (with what the command function answers), a menu resource, a string
// tree and a file list; trimming and sub-menu lookup; running them with placement, posting, the help item
// and the tracking mark; splitting long menus into columns.

#include "base/string_node.h"
#include "core/menu.h"
#include "core/thread_state.h"
#include "menus/menu_item_breaker.h"
#include "menus/speed_menu.h"
#include "menus/speed_menu_enabler.h"
#include "platform/windows/window_manager.h"
#include "tests/menus/menu_texts.h"
#include "tests/menus/speed_menu_fixture.h"

#include <string>
#include <vector>

namespace kxtest {
namespace {

// What the command functions were asked, and how they answer.
struct TRecorder {
    // Opcode letters and ids, in call order, as the command functions record them.
    std::string trace;
    std::string executed;
    // What MenuExecute answers; false lets the command reach the main window, as ExecuteTest
    // shows.
    bool handles = true;
};

// The menu data is the TRecorder's address carried as a long; every caller here passes
// long(&recorder).
TRecorder& RecorderOf(long data) { return *reinterpret_cast<TRecorder*>(data); }

// Command function of the sub-menu's germ table: it records "s" and the id when an item is
// initialised and answers false for every opcode.
bool InnerFunction(long data, int id, EMenuOpcode op, void*, TSpeedMenuEnabler*, TSpeedMenu*)
{
    if (op == MenuInitItem) RecorderOf(data).trace += "s" + std::to_string(id) + " ";
    return false;
}

bool Function(long data, int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler, TSpeedMenu* menu)
{
    TRecorder& recorder = RecorderOf(data);
    switch (op) {
    case MenuBeforeItem:
        // "?" would mark a MenuBeforeItem whose parameter is not the menu being built; the
        // expected trace has none.
        recorder.trace += "b" + std::to_string(id) + (param == menu ? " " : "? ");
        return false;
    case MenuInitItem:
        // "+sub" marks an item initialised with a non-null parameter; in the trace only the
        // sub-menu germ has one.
        recorder.trace += "i" + std::to_string(id) + (param ? "+sub " : " ");
        // Ids 104 to 107 give the checked, radio, grey and renamed items seen at positions 4 to 7.
        switch (enabler->GetId()) {
        case 104: enabler->SetCheck(true); break;
        case 105: enabler->SetRadioCheck(true); break;
        case 106: enabler->Enable(false); break;
        case 107: enabler->SetText("Renamed"); break;
        default: break;
        }
        return false;
    case MenuComplete: recorder.trace += "c"; return false;
    // Appends id 150 just before the menu shows, so it becomes the last item, the one ExecuteTest
    // chooses.
    case MenuAboutToShow: menu->Append(150, "Added"); return false;
    case MenuExecute:
        recorder.executed += std::to_string(id) + ";";
        return recorder.handles;
    case MenuToolTip:
        if (id == 101) enabler->SetText("Play from the cursor");
        return false;
    // Odd ids count as available: 101 is available and 102 is not.
    case MenuIsAvailable: return id % 2 == 1;
    default: return false;
    }
}

const char* localised = "Localised";
// Each germ table ends with an empty germ.
const TSpeedMenuGerm innerGerms[] = {{201, nullptr, "Inner"}, {}};
// Fields used here: id, pointer to localised text, text, image, flags, and on the sub-menu germ
// its function and table. The image 1 on 101 and 108 makes them owner-drawn, 103 takes its text
// through localised, and 108 has no text.
const TSpeedMenuGerm germs[] = {
    {101, nullptr, "Play", 1},
    {102, nullptr, "Record", 0, TSpeedMenu::ItemDefault},
    {TSpeedMenuGerm::Separator},
    {103, &localised},
    {104, nullptr, "Mute"},
    {105, nullptr, "Mono"},
    {106, nullptr, "Cut"},
    {107, nullptr, "Old"},
    {108, nullptr, nullptr, 1},
    {TSpeedMenuGerm::SubMenu, nullptr, "More", 0, 0, 0, &InnerFunction, innerGerms},
    {},
};

MENUITEMINFOA ItemAt(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_SUBMENU;
    ::GetMenuItemInfoA(menu, UINT(position), TRUE, &info);
    return info;
}

class SpeedMenuTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        owner = MakeTop<TMenuOwner>();
    }
    void TearDown() override
    {
        AllowHelpInMenus(false);
        TSpeedMenu::SetHelpCallback(nullptr);
        TSpeedMenu::SetPreMenuTrackingCallback(nullptr);
        delete owner;
        CoreTest::TearDown();
    }
    static void Pump() { while (kxp::input::PumpMessages() > 0) {} }
    TMenuOwner* owner = nullptr;
};

TEST_F(SpeedMenuTest, AGermTableIsBuiltThroughItsCommandFunction)
{
    TRecorder recorder;
    TSpeedMenu menu(&Function, germs, nullptr, long(&recorder), owner->Handle);
    // Before each germ and after the last, each item initialised, the sub-menu built with its own function.
    EXPECT_EQ(recorder.trace, "b0 i0 b1 i1 b2 b3 i3 b4 i4 b5 i5 b6 i6 b7 i7 b8 i8 b9 s0 i9+sub b10 c");
    // Position 8 has no text, which shows as the doubled '|' before "More"; Function renamed 107
    // to "Renamed".
    EXPECT_EQ(Texts(menu.Handle()), "Play|Record||Localised|Mute|Mono|Cut|Renamed||More");

    const struct {
        int position;
        UINT type;   // of MFT_OWNERDRAW, MFT_RADIOCHECK, MFT_SEPARATOR
        UINT state;  // of MFS_CHECKED, MFS_GRAYED, MFS_DEFAULT
    } cases[] = {
        {0, MFT_OWNERDRAW, 0},   // an image with its text
        {1, 0, MFS_DEFAULT},     // the germ's initial flags
        {2, MFT_SEPARATOR, 0},
        {4, 0, MFS_CHECKED},
        {5, MFT_RADIOCHECK, MFS_CHECKED},
        {6, 0, MFS_GRAYED},
        {8, MFT_OWNERDRAW, 0},   // an image only
        {9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const MENUITEMINFOA info = ItemAt(menu.Handle(), c.position);
        EXPECT_EQ(info.fType & (MFT_OWNERDRAW | MFT_RADIOCHECK | MFT_SEPARATOR), c.type);
        EXPECT_EQ(info.fState & (MFS_CHECKED | MFS_GRAYED | MFS_DEFAULT), c.state);
        if (c.type & MFT_OWNERDRAW) {
            // Owner-drawn items carry the speed menu's address as their data.
            EXPECT_EQ(info.dwItemData, ULONG_PTR(&menu));  // the menu is the item's data
        }
    }
    // The sub speed menu holds the pop-up; the parent's handle takes it down with it.
    ASSERT_EQ(menu.GetSubMenuCount(), 1);
    // -1 names the last sub-menu, here the same as 0; index 1 is out of range and answers nullptr.
    EXPECT_EQ(menu.GetSubMenu(0), menu.GetSubMenu(-1));
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(ItemAt(menu.Handle(), 9).hSubMenu, menu.GetSubMenu(0)->Handle());
    EXPECT_EQ(Texts(menu.GetSubMenu(0)->Handle()), "Inner");
    EXPECT_EQ(menu.GetSubMenu(0)->GetPlacement() & TSpeedMenu::NotOwned, TSpeedMenu::NotOwned);
}

TEST_F(SpeedMenuTest, TheEnablerChangesTheFlagsBeingBuilt)
{
    const TSpeedMenuGerm germ{7, nullptr, "Seven"};
    // Each case starts from the given flags, applies one answer and expects the flags after it;
    // SetImage changes no flag.
    const struct {
        unsigned start;
        void (*answer)(TSpeedMenuEnabler&);
        unsigned flags;
    } cases[] = {
        {0, [](TSpeedMenuEnabler& e) { e.Enable(false); }, TSpeedMenu::ItemDisabled},
        {TSpeedMenu::ItemDisabled, [](TSpeedMenuEnabler& e) { e.Enable(true); }, 0},
        {TSpeedMenu::ItemDefault, [](TSpeedMenuEnabler& e) { e.SetCheck(true); }, TSpeedMenu::ItemDefault | TSpeedMenu::ItemChecked},
        {TSpeedMenu::ItemChecked, [](TSpeedMenuEnabler& e) { e.SetCheck(false); }, 0},
        {0, [](TSpeedMenuEnabler& e) { e.SetRadioCheck(true); }, TSpeedMenu::ItemRadioChecked},
        {0, [](TSpeedMenuEnabler& e) { e.SetImage(3); }, 0},
    };
    for (const auto& c : cases) {
        unsigned flags = c.start;
        // The enabler writes through the flags pointer, so flags and GetFlags agree after each
        // answer.
        TSpeedMenuEnabler enabler(7, &germ, &flags);
        EXPECT_EQ(enabler.GetText(), "Seven");
        c.answer(enabler);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(enabler.GetFlags(), c.flags);
    }
    unsigned flags = 0;
    TSpeedMenuEnabler renamed(7, &germ, &flags);
    // Handled turns true only once text is set.
    EXPECT_FALSE(renamed.GetHandled());
    renamed.SetText("Eight");
    EXPECT_TRUE(renamed.GetHandled());
    EXPECT_EQ(renamed.GetText(), "Eight");
    // Without a germ the text is empty.
    EXPECT_EQ(TSpeedMenuEnabler(7, nullptr, &flags).GetText(), "");
}

TEST_F(SpeedMenuTest, ToolTipsAndAvailabilityAreAskedOfTheFunction)
{
    TRecorder recorder;
    const long data = long(&recorder);
    // Function answers MenuToolTip only for 101.
    EXPECT_EQ(TSpeedMenu::ToolTipText(&Function, germs, 101, data), "Play from the cursor");
    EXPECT_EQ(TSpeedMenu::ToolTipText(&Function, germs, 102, data), "Record");  // the germ's text when left alone
    // 201 is found through the sub-menu germ's table.
    EXPECT_EQ(TSpeedMenu::ToolTipText(&Function, germs, 201, data), "Inner");   // found in the sub-menu's table
    EXPECT_EQ(TSpeedMenu::ToolTipText(&Function, germs, 999, data), "");
    EXPECT_TRUE(TSpeedMenu::IsCommandAvailable(&Function, 101, data));
    EXPECT_FALSE(TSpeedMenu::IsCommandAvailable(&Function, 102, data));
    // Without a function no command is available.
    EXPECT_FALSE(TSpeedMenu::IsCommandAvailable(nullptr, 101, data));
}

TEST_F(SpeedMenuTest, AResourceMenuWrapsEachPopupInASubMenu)
{
    // Loads menu resource 400 with help context "zoom help"; its top level holds pop-ups at
    // positions 0 and 2 and the command "&Fit" at 1.
    TSpeedMenu menu(400, "zoom help", owner->Handle);
    ASSERT_NE(menu.Handle(), nullptr);
    EXPECT_EQ(menu.GetMenuId(), 400);
    EXPECT_EQ(Texts(menu.Handle()), "&Zoom|&Fit|&Marks");
    ASSERT_EQ(menu.GetSubMenuCount(), 2);
    EXPECT_EQ(menu.GetSubMenu(0)->Handle(), ::GetSubMenu(menu.Handle(), 0));
    EXPECT_EQ(menu.GetSubMenu(-1)->Handle(), ::GetSubMenu(menu.Handle(), 2));
    EXPECT_EQ(menu.GetSubMenu(1)->GetHelpContext(), "zoom help");

    const struct {
        int n;
        int position;
    } popups[] = {{0, 0}, {1, 2}, {2, -1}, {-1, 2}, {-2, 0}, {-3, -1}};
    for (const auto& c : popups) EXPECT_EQ(menu.FindPopupMenu(c.n), c.position) << c.n;

    // A resource that does not exist leaves the menu without a handle; running it answers 0.
    TSpeedMenu missing(999, nullptr, owner->Handle);
    EXPECT_EQ(missing.Handle(), nullptr);
    EXPECT_EQ(missing.ExecutePopupMenu(), 0);
}

TEST_F(SpeedMenuTest, SubMenusAreGreyedAndRemovedByTheirOrder)
{
    TSpeedMenu menu(400, nullptr, owner->Handle);
    // -1 is the last sub-menu, "&Marks" at position 2.
    EXPECT_TRUE(menu.DisableSubMenu(-1));
    EXPECT_TRUE(ItemAt(menu.Handle(), 2).fState & MFS_GRAYED);
    EXPECT_FALSE(menu.RemovePossibleSubMenu(0));  // it still has items
    ::DeleteMenu(menu.GetSubMenu(1)->Handle(), 0, MF_BYPOSITION);
    EXPECT_TRUE(menu.RemovePossibleSubMenu(1));   // now empty
    EXPECT_EQ(Texts(menu.Handle()), "&Zoom|&Fit");
    EXPECT_EQ(menu.GetSubMenuCount(), 1);
    // RemoveSubMenu removes a sub-menu that still has items; with none left, the second call
    // answers false.
    EXPECT_TRUE(menu.RemoveSubMenu(0));
    EXPECT_FALSE(menu.RemoveSubMenu(0));
    EXPECT_EQ(Texts(menu.Handle()), "&Fit");
    EXPECT_EQ(menu.GetSubMenuCount(), 0);
}

TEST_F(SpeedMenuTest, ItemsAreChangedByIdentifier)
{
    TSpeedMenu menu(owner->Handle);
    menu.Append(1, "One");
    // ItemNewColumn maps to MFT_MENUBREAK and ItemHighlighted to MFS_HILITE.
    menu.Append(2, "Two", TSpeedMenu::ItemNewColumn | TSpeedMenu::ItemHighlighted);
    menu.Append(3, "Three");
    EXPECT_TRUE(ItemAt(menu.Handle(), 1).fType & MFT_MENUBREAK);
    EXPECT_TRUE(ItemAt(menu.Handle(), 1).fState & MFS_HILITE);
    // A second argument of 2 makes a radio check, 0 clears both the check and the radio type, and
    // no argument checks plainly.
    EXPECT_TRUE(menu.Check(1, 2));
    EXPECT_EQ(ItemAt(menu.Handle(), 0).fType & MFT_RADIOCHECK, MFT_RADIOCHECK);
    EXPECT_TRUE(menu.Check(1, 0));
    EXPECT_EQ(ItemAt(menu.Handle(), 0).fState & MFS_CHECKED, 0u);
    EXPECT_EQ(ItemAt(menu.Handle(), 0).fType & MFT_RADIOCHECK, 0u);
    EXPECT_TRUE(menu.Check(3));
    EXPECT_TRUE(menu.Disable(3));
    EXPECT_EQ(ItemAt(menu.Handle(), 2).fState & (MFS_CHECKED | MFS_GRAYED), UINT(MFS_CHECKED | MFS_GRAYED));
    EXPECT_TRUE(menu.SetDefault(2));
    EXPECT_TRUE(ItemAt(menu.Handle(), 1).fState & MFS_DEFAULT);
    EXPECT_TRUE(menu.SetString(3, "Drei"));
    EXPECT_EQ(menu.GetString(3), "Drei");
    // Id 9 does not exist, so Check and RemovePossible answer false.
    EXPECT_FALSE(menu.Check(9));
    EXPECT_FALSE(menu.RemovePossible(9));
    // RemovePossible takes out "Two" by id; RemoveAt then takes position 0, which is "One".
    EXPECT_TRUE(menu.RemovePossible(2));
    EXPECT_TRUE(menu.RemoveAt(0));
    EXPECT_EQ(Texts(menu.Handle()), "Drei");
}

TEST_F(SpeedMenuTest, TrimmingLeavesNoSeparatorAtAnEndOrTwiceInARow)
{
    const struct {
        const char* layout;  // per item: 'i' an item, '-' a separator, '|' a column break, 'c' an item that starts a column
        const char* trimmed;
    } cases[] = {
        {"-i-i-", "i-i"},
        {"--i--i--", "i-i"},
        {"|i||i|", "i|i"},
        {"i-|i", "i-|i"},  // different kinds stay
        {"---", ""},
        {"ii", "ii"},
        {"c-|c", "c-|c"},  // commands are never trimmed, whatever their flags
    };
    for (const auto& c : cases) {
        TSpeedMenu menu(owner->Handle);
        int id = 1;
        for (const char* p = c.layout; *p; ++p) {
            // Column breaks are built as id-0 items with ItemNewColumn; a 'c' item carries a real
            // id with the same flag.
            if (*p == '-') menu.AppendSeparator();
            else if (*p == '|') menu.Append(0, "", TSpeedMenu::ItemNewColumn);
            else menu.Append(id++, "Item", *p == 'c' ? TSpeedMenu::ItemNewColumn : 0);
        }
        // Separators and breaks go from both ends, and runs of one kind shrink to one; a separator
        // followed by a break stays.
        menu.TrimSeparator();
        std::string layout;
        for (int i = 0; i < ::GetMenuItemCount(menu.Handle()); ++i) {
            const MENUITEMINFOA info = ItemAt(menu.Handle(), i);
            const bool command = info.wID != 0;
            // Decodes each item back into layout letters: a break with a non-zero id is 'c', and a
            // break with id 0 is '|'.
            layout += (info.fType & MFT_SEPARATOR) ? '-' : !(info.fType & MFT_MENUBREAK) ? 'i' : command ? 'c' : '|';
        }
        EXPECT_EQ(layout, c.trimmed) << c.layout;
    }
    // A germ table that starts and ends with separators.
    const TSpeedMenuGerm framed[] = {{TSpeedMenuGerm::Separator}, {1, nullptr, "One"}, {TSpeedMenuGerm::Separator}, {}};
    TRecorder recorder;
    // Built without an owner window.
    TSpeedMenu menu(&Function, framed, nullptr, long(&recorder));
    menu.TrimSeparator();
    EXPECT_EQ(Texts(menu.Handle()), "One");
}

TEST_F(SpeedMenuTest, AStringTreeAndAFileListBecomeNestedPopups)
{
    TStringNode tree;
    tree.AddChild("Plain", 10);
    tree.AddBranch({"Folder", "Leaf"}, 11);
    tree.AddBranch({"folder", "Second"}, 12);  // folders compare without case
    TSpeedMenu fromTree(owner->Handle);
    // Leaves become commands with their numbers as ids, and branches become pop-ups.
    fromTree.SetMenuEntries(tree);
    EXPECT_EQ(Texts(fromTree.Handle()), "Plain|Folder");
    ASSERT_EQ(fromTree.GetSubMenuCount(), 1);
    EXPECT_EQ(Texts(fromTree.GetSubMenu(0)->Handle()), "Leaf|Second");
    EXPECT_EQ(::GetMenuItemID(fromTree.GetSubMenu(0)->Handle(), 1), 12u);

    TSpeedMenu files(owner->Handle);
    // Both slash kinds split folders. ".wav" is dropped without regard to case, while other
    // extensions stay. Ids follow list order from 500, and the bare folder entry adds no item.
    files.AppendFileTree({"takes\\intro.WAV", "takes/outro.wav", "mix.wav", "notes.txt", "takes\\"}, 500, ".wav");
    EXPECT_EQ(Texts(files.Handle()), "takes|mix|notes.txt");
    EXPECT_EQ(Texts(files.GetSubMenu(0)->Handle()), "intro|outro");
    EXPECT_EQ(::GetMenuItemID(files.GetSubMenu(0)->Handle(), 1), 501u);
    EXPECT_EQ(::GetMenuItemID(files.Handle(), 1), 502u);
    EXPECT_EQ(::GetMenuItemID(files.Handle(), 2), 503u);
}

TEST_F(SpeedMenuTest, LongMenusAreSplitIntoColumnsThatFitTheScreen)
{
    // Items are 20 pixels high (menu height 19 + 1): a 200-pixel screen holds 10.
    kxp::SetMonitors({RECT{0, 0, 640, 200}});
    const struct {
        int screenHeight;
        int first;
        int count;
        std::vector<int> breaks;
    } cases[] = {
        {200, 0, 10, {}},
        {200, 0, 25, {9, 18}},
        {200, 3, 20, {8, 16}},
        {200, 0, 100, {11, 22, 33, 44, 55, 66, 77, 88, 99}},
        {10, 0, 3, {2}},  // lower than one item: one item per column, not a division by zero
    };
    for (const auto& c : cases) {
        kxp::SetMonitors({RECT{0, 0, 640, c.screenHeight}});
        // ShouldBreak is asked once for each index from first, in order; the test records each
        // index where it answers true.
        TMenuItemBreaker breaker(c.first, c.count);
        std::vector<int> breaks;
        for (int i = c.first; i < c.first + c.count; ++i)
            if (breaker.ShouldBreak()) breaks.push_back(i);
        EXPECT_EQ(breaks, c.breaks) << c.first << "+" << c.count;
    }

    // A tree of 25 entries gets its column breaks where the breaker puts them.
    kxp::SetMonitors({RECT{0, 0, 640, 200}});
    TStringNode tree;
    for (int i = 0; i < 25; ++i) tree.AddChild(("Take " + std::to_string(i)).c_str(), 100 + i);
    TSpeedMenu menu(owner->Handle);
    menu.SetMenuEntries(tree);
    std::vector<int> columns;
    for (int i = 0; i < 25; ++i)
        if (ItemAt(menu.Handle(), i).fType & MFT_MENUBREAK) columns.push_back(i);
    // The 25 entries break at the same places as the breaker's 25-item case.
    EXPECT_EQ(columns, (std::vector<int>{9, 18}));
}

TEST_F(SpeedMenuTest, PlacementFollowsTheAnchorAndTheFlags)
{
    const TRect anchor(100, 100, 300, 140);
    // The cursor at (150, 500) is the position used when there is no anchor; pumping lets the move
    // take effect before a menu is shown.
    kxp::input::MoveMouse(150, 500);
    Pump();
    // Where a corner of the pop-up window lands: left, right or centre x; top y.
    enum EEdge { Left, Right, Centre };
    // The anchor spans x 100 to 300 and y 100 to 140. PlaceBelow puts the top at 140, AlignRight
    // the right edge at 300, AnchorCentre the left edge at x 200 and AnchorLeft at x 100.
    // PlaceRightOf puts the left edge at 300 and the top at 100. Placement 0, or no anchor, uses
    // the cursor.
    const struct {
        unsigned placement;
        bool anchored;
        EEdge edge;
        int x;
        int y;
    } cases[] = {
        {TSpeedMenu::PlaceBelow, true, Left, 150, 140},  // the cursor's x
        {TSpeedMenu::PlaceBelow | TSpeedMenu::AlignRight, true, Right, 300, 140},
        {TSpeedMenu::PlaceBelow | TSpeedMenu::AnchorCentre, true, Left, 200, 140},
        {TSpeedMenu::PlaceBelow | TSpeedMenu::AnchorCentre | TSpeedMenu::AlignCentre, true, Centre, 200, 140},
        {TSpeedMenu::PlaceBelow | TSpeedMenu::AnchorLeft, true, Left, 100, 140},
        {TSpeedMenu::PlaceRightOf, true, Left, 300, 100},
        {0, true, Left, 150, 500},
        {TSpeedMenu::PlaceRightOf, false, Left, 150, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        TSpeedMenu menu(owner->Handle, nullptr, c.placement, c.anchored ? &anchor : nullptr);
        menu.Append(1, "Play");
        menu.Append(2, "Record");
        RECT shown{};
        // At the first idle the pop-up's window is measured, and Escape ends the session.
        owner->onIdle.push_back([&](HWND popup) {
            ::GetWindowRect(popup, &shown);
            kxp::input::TapKey(VK_ESCAPE);
        });
        EXPECT_EQ(menu.ExecutePopupMenu(), 0);
        const int x = c.edge == Left ? shown.left : c.edge == Right ? shown.right : (shown.left + shown.right) / 2;
        // Centring allows one pixel for the integer halving.
        EXPECT_NEAR(x, c.x, c.edge == Centre ? 1 : 0);
        EXPECT_EQ(shown.top, c.y);
    }
}

TEST_F(SpeedMenuTest, TheChosenCommandIsAnsweredAndPostedOnlyWhenAsked)
{
    for (const bool post : {true, false}) {
        TRecorder recorder;
        TSpeedMenu menu(&Function, germs, nullptr, long(&recorder), owner->Handle);
        bool trackingMark = false;
        // The tracking mark is read while the menu is open; two Downs and Return choose "Record",
        // id 102.
        owner->onIdle.push_back([&](HWND) {
            trackingMark = TThreadState::Current().GermMenuTracking;
            kxp::input::TapKey(VK_DOWN);
            kxp::input::TapKey(VK_DOWN);
            kxp::input::TapKey(VK_RETURN);
        });
        owner->commands.clear();
        // post decides whether the chosen id is also posted to the owner.
        EXPECT_EQ(menu.ExecutePopupMenu(post), 102);
        // A posted command is delivered only when the queue is pumped.
        Pump();
        EXPECT_EQ(owner->commands, post ? "102;" : "");
        // A germ table's function enables the items: the chain was not asked, and the mark is gone again.
        EXPECT_TRUE(trackingMark);
        EXPECT_FALSE(TThreadState::Current().GermMenuTracking);
        EXPECT_EQ(owner->enableAsked, "");
    }
    // A resource menu's items are enabled by the chain as any pop-up's.
    TSpeedMenu resource(400, nullptr, owner->Handle);
    // Down and Right open "&Zoom"; the next idle closes it and then the menu with two Escapes.
    owner->onIdle.push_back([](HWND) {  // opens the Zoom pop-up
        kxp::input::TapKey(VK_DOWN);
        kxp::input::TapKey(VK_RIGHT);
    });
    owner->onIdle.push_back([](HWND) {
        kxp::input::TapKey(VK_ESCAPE);
        kxp::input::TapKey(VK_ESCAPE);
    });
    EXPECT_EQ(resource.ExecutePopupMenu(), 0);
    // Only the resource menu's run asks the owner's enablers, once, for 401.
    EXPECT_EQ(owner->enableAsked, "401;");
}

TEST_F(SpeedMenuTest, ADisabledItemCannotBeChosen)
{
    TRecorder recorder;
    TSpeedMenu menu(&Function, germs, nullptr, long(&recorder), owner->Handle);
    owner->onIdle.push_back([&](HWND) {
        // Position 6 is "Cut", greyed by Function for id 106; the click leaves the menu open, so
        // the second action closes it.
        const RECT cut = ItemOnScreen(owner->Handle, menu.Handle(), 6);
        kxp::input::MoveMouse((cut.left + cut.right) / 2, (cut.top + cut.bottom) / 2);
        kxp::input::PressButton(VK_LBUTTON);
        kxp::input::ReleaseButton(VK_LBUTTON);
    });
    owner->onIdle.push_back([](HWND) { kxp::input::TapKey(VK_ESCAPE); });
    EXPECT_EQ(menu.ExecutePopupMenu(), 0);
}

TEST_F(SpeedMenuTest, TheHelpItemOpensHelpForTheContextAndAnswersZero)
{
    // Static so that the captureless lambdas passed as plain callbacks can reach them.
    static std::string opened;
    opened.clear();
    TSpeedMenu::SetHelpCallback([](const char* context) { opened = context; });
    static int preTracked = 0;
    preTracked = 0;
    TSpeedMenu::SetPreMenuTrackingCallback([](HMENU, bool bypass) { preTracked = bypass ? 2 : 1; });

    for (const bool allowed : {false, true}) {
        AllowHelpInMenus(allowed);
        TRecorder recorder;
        const TSpeedMenuGerm play[] = {{1, nullptr, "Play"}, {}};
        TSpeedMenu menu(&Function, play, "wave view", long(&recorder), owner->Handle);
        // The pre-tracking callback sees bypass set, hence the expected 2.
        menu.BypassKeyShortcutReplacements();
        // Down twice: past the separator onto the help item when there is one.
        owner->onIdle.push_back([](HWND) {
            kxp::input::TapKey(VK_DOWN);
            kxp::input::TapKey(VK_DOWN);
            kxp::input::TapKey(VK_RETURN);
        });
        // The second argument allows the help item in this run.
        const int chosen = menu.ExecutePopupMenu(true, allowed);
        EXPECT_EQ(Texts(menu.Handle()), allowed ? "&Play||&Help" : "&Play");
        // Choosing help answers 0 and passes the context to the help callback; without help, the
        // two Downs end on "Play", id 1.
        EXPECT_EQ(chosen, allowed ? 0 : 1);
        EXPECT_EQ(opened, allowed ? "wave view" : "");
        // The pre-tracking callback ran only in the run that allowed help.
        EXPECT_EQ(preTracked, allowed ? 2 : 0);
    }
}

class ExecuteTest : public SpeedMenuTest {
protected:
    class TMainFrame : public TFrameWindow {
    public:
        TMainFrame() : TFrameWindow(nullptr, "Main") {}
        LRESULT EvCommand(UINT id, HWND, UINT) override
        {
            commands += std::to_string(id) + ";";
            return 0;
        }
        std::string commands;
    };
};

TEST_F(ExecuteTest, ACommandTheFunctionDoesNotHandleGoesToTheMainWindow)
{
    auto* frame = MakeTop<TMainFrame>();
    // Commands that the function leaves unhandled go to the application's main window.
    app->SetMainWindow(frame);
    for (const bool handles : {true, false}) {
        TRecorder recorder;
        recorder.handles = handles;
        // The function added an item before the menu showed: the last one is chosen.
        owner->onIdle.push_back([](HWND) {
            kxp::input::TapKey(VK_UP);
            kxp::input::TapKey(VK_RETURN);
        });
        EXPECT_EQ(TSpeedMenu::Execute(owner->Handle, &Function, germs, nullptr, long(&recorder)), 150);
        Pump();
        EXPECT_EQ(recorder.executed, "150;");
        // A handled command stops at the function; an unhandled one reaches the frame.
        EXPECT_EQ(frame->commands, handles ? "" : "150;");
        EXPECT_EQ(owner->commands, "");  // never posted to the window itself
    }
}

}  // namespace
}  // namespace kxtest
