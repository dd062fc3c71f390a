// Menu descriptors: groups from a bar's separators, both merges with their group counts, the descriptor
// map, and the frame's merge and restore.

#include "base/module.h"
#include "menus/frame_menu.h"
#include "menus/menu_descr.h"
#include "menus/menu_descriptor_map.h"
#include "tests/core/core_fixture.h"
#include "tests/menus/menu_texts.h"

namespace kxtest {
namespace {

using Counts = TMenuDescr::TGroupCounts;

class MenuDescrTest : public CoreTest {
protected:
    TModule module{"menus test", ::GetModuleHandleA(nullptr)};
};

TEST_F(MenuDescrTest, SeparatorsOfTheBarBecomeGroupCountsAndGo)
{
    const TMenuDescr descr(module, 100);
    EXPECT_EQ(descr.GetGroupCounts(), (Counts{1, 2, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Texts(descr.GetHandle()), "&File|&Edit|&View|&Window|&Help");
    EXPECT_EQ(descr.GetId(), 100u);
    EXPECT_EQ(descr.GetModule(), &module);
}

TEST_F(MenuDescrTest, TheRemovalMaskNamesOriginalPositions)
{
    // Positions 2 (Edit) and 8 (Help) go before the groups are counted.
    const TMenuDescr descr(module, 100, {}, (1u << 2) | (1u << 8));
    EXPECT_EQ(descr.GetGroupCounts(), (Counts{1, 1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Texts(descr.GetHandle()), "&File|&View|&Window");
}

TEST_F(MenuDescrTest, ABarWithoutSeparatorsTakesTheExplicitCounts)
{
    const TMenuDescr descr(module, 200, Counts{1, 0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(descr.GetGroupCounts(), (Counts{1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Texts(descr.GetHandle()), "&File|&Edit");
}

TEST_F(MenuDescrTest, SeparatorsBeyondTheSeventhKeepTheirItemsInTheLastGroup)
{
    HMENU bar = BarOf("A|B|C|D|E|F|G|H|I|J");
    for (UINT position : {9u, 8u, 7u, 6u, 5u, 4u, 3u, 2u, 1u}) ::InsertMenuA(bar, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    TMenuDescr descr(bar, {}, true);
    EXPECT_TRUE(descr.ExtractGroups());
    EXPECT_EQ(descr.GetGroupCounts(), (Counts{1, 1, 1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(descr.GetMenuItemCount(), 10);  // every separator gone, no item lost
}

// Own counts (1,1,0,1,0,1,1,0) with the child's (0,2,0,-1,0,0,0,0): own group 0, the child's group 1, own
// groups 5 and 6; own group 3 is removed.
struct MergeCase {
    Counts own, child;
    const char* merged;
};

class MergeExample : public MenuDescrTest {
protected:
    TMenuDescr own{BarOf("O0|O1|O3|O5|O6"), Counts{1, 1, 0, 1, 0, 1, 1, 0}, true};
    TMenuDescr child{BarOf("C1a|C1b"), Counts{0, 2, 0, -1, 0, 0, 0, 0}, true};
};

TEST_F(MergeExample, MergingIntoANewMenuTakesGroupsFromEitherSide)
{
    TMenu merged;
    EXPECT_TRUE(own.Merge(child, merged));
    EXPECT_EQ(Texts(merged.GetHandle()), "O0|C1a|C1b|O5|O6");
    EXPECT_EQ(Texts(own.GetHandle()), "O0|O1|O3|O5|O6");  // the frame's own bar stays
    // The copies are deep: the merged bar's pop-ups are menus of their own.
    EXPECT_NE(merged.GetSubMenu(1), child.GetSubMenu(0));
    EXPECT_EQ(TMenu(merged.GetSubMenu(1)).GetMenuString(0, MF_BYPOSITION), "C1a item");
}

TEST_F(MergeExample, MergingInPlaceReplacesGroupsAndTheirCounts)
{
    EXPECT_TRUE(own.Merge(child));
    EXPECT_EQ(Texts(own.GetHandle()), "O0|C1a|C1b|O5|O6");
    EXPECT_EQ(own.GetGroupCounts(), (Counts{1, 2, 0, 0, 0, 1, 1, 0}));
}

TEST_F(MenuDescrTest, MergesOfEachGroupKind)
{
    // The own bar has one item "O", the child's two items "Ca" and "Cb".
    const MergeCase cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, "O"},          // nothing from the child
        {{1, 0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0, 0}, ""},          // the group removed
        {{1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 2}, "O|Ca|Cb"},    // added after
        {{0, 1, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}, "Ca|Cb|O"},    // added before
        {{0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 2}, "Ca|Cb"},      // the last group replaced
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.merged);
        const TMenuDescr own(BarOf("O"), c.own, true);
        const TMenuDescr child(BarOf("Ca|Cb"), c.child, true);
        TMenu merged;
        own.Merge(child, merged);
        EXPECT_EQ(Texts(merged.GetHandle()), c.merged);
        TMenuDescr inPlace(own);
        inPlace.Merge(child);
        EXPECT_EQ(Texts(inPlace.GetHandle()), c.merged);
    }
}

TEST_F(MenuDescrTest, TheMapMakesEachDescriptorOnce)
{
    TMenuDescriptorMap map;
    TMenuDescr* first = TMenuDescr::GetInstance(map, module, 100);
    TMenuDescr* again = TMenuDescr::GetInstance(map, module, 100);
    EXPECT_EQ(first, again);
    EXPECT_NE(TMenuDescr::GetInstance(map, module, 200), first);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_TRUE(map.Remove(200));
    EXPECT_FALSE(map.Remove(200));
    EXPECT_EQ(map.Find(100), first);
}

class FrameMenuTest : public MenuDescrTest {
protected:
    void SetUp() override
    {
        MenuDescrTest::SetUp();
        frame = MakeTop<TFrameWindow>(static_cast<TWindow*>(nullptr), "Frame");
        frameMenu.SetMenuHook([this](HMENU menu) { hooked.push_back(menu); });
    }
    void TearDown() override
    {
        delete frame;
        MenuDescrTest::TearDown();
    }
    TFrameWindow* frame = nullptr;
    TFrameMenu frameMenu;
    std::vector<HMENU> hooked;
};

TEST_F(FrameMenuTest, AChildMergesOnceAndTheFrameRestoresItsOwnBar)
{
    const TMenuDescr own(BarOf("O0|O1|O3|O5|O6"), Counts{1, 1, 0, 1, 0, 1, 1, 0}, true);
    const TMenuDescr child(module, 200, Counts{0, 2, 0, -1, 0, 0, 0, 0});
    EXPECT_FALSE(frameMenu.MergeMenu(child, frame->Handle, true));  // no own descriptor yet

    frameMenu.SetMenuDescr(own, frame->Handle, true);
    const HMENU ownBar = ::GetMenu(frame->Handle);
    ASSERT_NE(ownBar, own.GetHandle());  // a copy
    EXPECT_EQ(Texts(ownBar), "O0|O1|O3|O5|O6");

    EXPECT_TRUE(frameMenu.MergeMenu(child, frame->Handle, true));
    const HMENU mergedBar = ::GetMenu(frame->Handle);
    EXPECT_EQ(Texts(mergedBar), "O0|&File|&Edit|O5|O6");
    EXPECT_FALSE(::IsMenu(ownBar));  // the replaced bar is destroyed
    EXPECT_EQ(hooked, std::vector<HMENU>{mergedBar});
    EXPECT_EQ(frameMenu.GetMergedId(), 200u);
    EXPECT_EQ(frameMenu.GetMergeModule(), &module);

    // The same child again: nothing is rebuilt.
    EXPECT_TRUE(frameMenu.MergeMenu(child, frame->Handle, true));
    EXPECT_EQ(::GetMenu(frame->Handle), mergedBar);
    EXPECT_EQ(hooked.size(), 1u);

    EXPECT_TRUE(frameMenu.RestoreMenu(frame->Handle));
    EXPECT_EQ(Texts(::GetMenu(frame->Handle)), "O0|O1|O3|O5|O6");
    EXPECT_FALSE(::IsMenu(mergedBar));
    EXPECT_FALSE(frameMenu.IsMerged());
    EXPECT_EQ(frameMenu.GetMergeModule(), nullptr);
    EXPECT_FALSE(frameMenu.RestoreMenu(frame->Handle));  // nothing merged
}

}  // namespace
}  // namespace kxtest
