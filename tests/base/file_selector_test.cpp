/*
 * Checks TFileSelector's filter choice, the replaceable chooser behind Select, the shared
 * recent-path list, and GetPathFromUser with a replaceable folder picker. The chooser and the
 * picker are process-wide hooks. Each test installs its own through SetChooser or
 * SetFolderChooser, keeps the previous one that the call returns, and puts it back at the end.
 * Later tests then see the default again, which acts as a cancelled dialog.
 */
#include "base/file_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TFileNameFilterSet AudioFilters()
{
    // The first filter lists two patterns with different case, and the last is the catch-all
    // "*.*". Together they let the cases below test case, leading dots and wildcards.
    return {
        {"Wave files", "*.wav; *.WAVE", "wave"},
        {"Projects", "*.prj", "project"},
        {"All files", "*.*", "all"},
    };
}

TEST(TFileSelector, FiltersAreChosenByExtensionOrInternalName)
{
    TFileSelector selector(TFileSelector::SaveMode);
    EXPECT_EQ(selector.GetCurrentFilter(), nullptr);
    selector.SetFilters(AudioFilters());
    EXPECT_EQ(selector.GetFilterIndex(), 0);

    const struct {
        const char* extension;
        bool found;
        int index;
    } cases[] = {{"prj", true, 1}, {".wave", true, 0}, {"PRJ", true, 1}, {"aif", false, 1}, {"", false, 1},
                 {nullptr, false, 1}, {"*", false, 1}};
    // Every case starts from index 1, so a failed lookup shows up as an index left at 1. "prj" and
    // "PRJ" both find the project filter and ".wave" finds the first one. "aif", "", null and "*"
    // find nothing, even though "*.*" is present.
    selector.SetFilterIndex(1);
    for (const auto& c : cases) {
        EXPECT_EQ(selector.SetDefaultFilter(c.extension), c.found) << (c.extension ? c.extension : "(null)");
        EXPECT_EQ(selector.GetFilterIndex(), c.index) << (c.extension ? c.extension : "(null)");
        // The reset keeps a successful case from changing the starting index of the next one.
        selector.SetFilterIndex(1);
    }
    EXPECT_TRUE(selector.SetFilterByInternalName("all"));
    EXPECT_EQ(selector.GetCurrentFilter()->Description, "All files");
    EXPECT_FALSE(selector.SetFilterByInternalName("none"));
    // Only indices 0 to 2 exist. The failed call keeps index 2, which the lookup of "all" set
    // above.
    EXPECT_FALSE(selector.SetFilterIndex(3));
    EXPECT_EQ(selector.GetFilterIndex(), 2);
}

TEST(TFileSelector, SelectAsksTheInstalledChooser)
{
    TFileSelector selector(TFileSelector::OpenMode);
    selector.SetFolder(TFileName("/music"));
    EXPECT_FALSE(selector.Select());  // no dialog layer: as if cancelled

    const TFileSelector::TChooser previous = TFileSelector::SetChooser([](TFileSelector& s) {
        // The names are built from GetFolder, so the expected result also shows that the folder
        // set above reached the chooser.
        s.SetSelection({s.GetFolder() + "/a.wav", s.GetFolder() + "/b.wav"});
        return true;
    });
    ASSERT_TRUE(selector.Select());
    EXPECT_EQ(selector.GetSelection(), (std::vector<TFileName>{"/music/a.wav", "/music/b.wav"}));

    // The chooser confirms but leaves no selection, so Select reports failure. The check after it
    // shows the earlier selection was cleared rather than kept.
    TFileSelector::SetChooser([](TFileSelector&) { return true; });  // confirmed, but nothing chosen
    EXPECT_FALSE(selector.Select());
    EXPECT_TRUE(selector.GetSelection().empty());
    TFileSelector::SetChooser(previous);
}

TEST(TFileSelector, RecentPathsAreUniqueMostRecentFirstAndBounded)
{
    for (int i = 0; i < TFileSelector::MaxRecentPaths + 5; ++i)
        TFileSelector::AddRecentPath(TFileName("/p" + std::to_string(i)));
    // IsSameFileName treats this spelling as "/p3". The entry moves to the front and keeps the
    // spelling given last, and the count check below shows it is not listed twice.
    TFileSelector::AddRecentPath(TFileName("\\P3"));  // the same folder as "/p3"
    // An empty name is not recorded: the size stays at the maximum and the front is still "\\P3".
    TFileSelector::AddRecentPath(TFileName());
    const std::vector<TFileName> recent = TFileSelector::GetRecentPaths();
    ASSERT_EQ(recent.size(), static_cast<std::size_t>(TFileSelector::MaxRecentPaths));
    EXPECT_EQ(recent[0], "\\P3");
    EXPECT_EQ(recent[1], "/p24");
    EXPECT_EQ(std::count_if(recent.begin(), recent.end(), [](const TFileName& f) { return f.IsSameFileName("/p3"); }),
              1);
}

TEST(GetPathFromUser, AsksTheInstalledFolderPickerAndRemembersTheAnswer)
{
    EXPECT_TRUE(GetPathFromUser(nullptr, TFileName("/start")).IsEmpty());  // no dialog layer: as if cancelled

    TFileName seenStart;
    const TFolderChooser previous = SetFolderChooser(
        [&](HWND, const TFileName& start, const char* caption, TFileName& chosen) {
            seenStart = start;
            EXPECT_STREQ(caption, "Where?");
            chosen = start + "/takes";
            return true;
        });
    EXPECT_EQ(GetPathFromUser(nullptr, TFileName("/start"), "Where?"), "/start/takes");
    EXPECT_EQ(seenStart, "/start");
    // The recent list is shared with TFileSelector, so the picked folder appears at its front.
    EXPECT_TRUE(TFileSelector::GetRecentPaths().front().IsSameFileName("/start/takes"));

    SetFolderChooser([](HWND, const TFileName&, const char*, TFileName& chosen) {
        chosen = TFileName("/ignored");
        return false;  // cancelled: whatever the picker left in `chosen` is not an answer
    });
    EXPECT_TRUE(GetPathFromUser(nullptr, TFileName("/start"), "Where?").IsEmpty());
    SetFolderChooser(previous);
}

}  // namespace
