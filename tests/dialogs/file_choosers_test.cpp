// The choosers this library installs at load: TFileSelector::Select and GetPathFromUser show the
// platform's dialogs, with the selector's filters, folder, proposed name, caption and options, and hand
// back what the user chose in the dialog (simulated keys, one step per idle moment of the dialog).

#include "../base/temp_folder.h"
#include "dialogs/file_choosers.h"
#include "platform/kernel/clock.h"
#include "platform/win32.h"
#include "platform/windows/window_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <cstring>
#include <string>

namespace {

using Step = std::function<void(HWND dialog)>;

// The steps the owner runs each time the open dialog waits for input.
std::deque<Step> g_steps;
// The caption of the dialog as it stood at the most recent step, so a test can check the caption
// the chooser gave it.
std::string g_caption;
// Set only by the watchdog timer; TearDown fails the test when it is set.
bool g_timedOut = false;

// The modal dialogs are owned by this window, so their idle notifications come here with the
// dialog's handle in lParam; each such notification runs at most one scripted step.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // With the script used up, idle notifications fall through to default handling, so a dialog
    // still waiting then is ended only by the watchdog.
    if (msg == WM_ENTERIDLE && !g_steps.empty()) {
        const HWND dialog = reinterpret_cast<HWND>(lParam);
        char caption[128] = {};
        // The caption is read before the step runs, so it is captured even when the step closes
        // the dialog.
        GetWindowTextA(dialog, caption, sizeof caption);
        g_caption = caption;
        // The step is taken off the queue before it runs, so an idle notification raised while it
        // runs gets the next step rather than this one again.
        Step step = std::move(g_steps.front());
        g_steps.pop_front();
        step(dialog);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// `answer` holds keys tapped after Enter, for a prompt that Enter raises: 'N' declines an
// overwrite, VK_RETURN dismisses a refusal message.
Step Type(std::string text, std::vector<int> answer = {})
{
    return [=](HWND dialog) {
        // edt1 is the name box of the open and save dialogs; IDC_BROWSE_EDIT serves the folder
        // dialog.
        HWND edit = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, IDC_BROWSE_EDIT);
        SetFocus(edit);
        // Selecting 0 to -1 selects the whole text, so the typed text replaces it.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        kxp::input::TypeText(text);
        kxp::input::TapKey(VK_RETURN);
        for (int key : answer) kxp::input::TapKey(key);
    };
}

class FileChoosersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset in both SetUp and TearDown, so each test starts without windows left from an
        // earlier one.
        kxp::ResetWindowManager();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.lpszClassName = "ChooserOwner";
        RegisterClassA(&wc);
        owner = CreateWindowExA(0, "ChooserOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, nullptr, nullptr);
        // The one-hour timer posts a quit message if a chooser waits forever, so the run ends
        // instead of hanging.
        SetTimer(nullptr, 0, 3600 * 1000, [](HWND, UINT, UINT_PTR, DWORD) {
            g_timedOut = true;
            PostQuitMessage(0);
        });
        g_timedOut = false;
        g_steps.clear();
        // Kick.wav is capitalised to test the spelling on disk; notes.txt is the only text file;
        // takes/one.wav makes saving "one" there an overwrite.
        folder.Write("Kick.wav", "x");
        folder.Write("hat.wav", "x");
        folder.Write("notes.txt", "x");
        folder.Write("takes/one.wav", "x");
    }
    void TearDown() override
    {
        EXPECT_FALSE(g_timedOut) << "a chooser waited for input that never came";
        kxp::ResetWindowManager();
    }
    static TFileNameFilterSet Filters()
    {
        return {{"Wave files", "*.wav", "wave"}, {"Text", "*.txt", "text"}, {"All files", "*.*", "all"}};
    }

    TTempFolder folder;
    HWND owner = nullptr;
};

TEST_F(FileChoosersTest, TheDialogLayerIsTheSelectorsChooserFromLoad)
{
    // Installed by the library's load: exchanging the choosers answers the dialog layer's own.
    const TFileSelector::TChooser files = TFileSelector::SetChooser(nullptr);
    // The installed chooser is put back before any assertion, so a failure cannot leave the
    // selector without its chooser.
    TFileSelector::SetChooser(files);
    ASSERT_TRUE(files);
    // The chooser must hold a plain function pointer before it can be compared with the dialog
    // layer's function.
    ASSERT_NE(files.target<bool (*)(TFileSelector&)>(), nullptr);
    EXPECT_EQ(*files.target<bool (*)(TFileSelector&)>(), &ChooseFilesWithDialog);
    const TFolderChooser folders = SetFolderChooser(nullptr);
    SetFolderChooser(folders);
    ASSERT_NE(folders.target<bool (*)(HWND, const TFileName&, const char*, TFileName&)>(), nullptr);
    EXPECT_EQ(*folders.target<bool (*)(HWND, const TFileName&, const char*, TFileName&)>(), &ChooseFolderWithDialog);
}

TEST_F(FileChoosersTest, SelectShowsTheOpenDialogWithTheSelectorsSettings)
{
    TFileSelector selector(TFileSelector::OpenMode, owner);
    selector.SetFilters(Filters());
    // Filter indexes count from zero, so 1 selects "Text", and notes.txt is the only file listed.
    selector.SetFilterIndex(1);
    selector.SetFolder(folder.Name());
    selector.SetCaption("Load a take");
    std::string listed;
    // The first step records the file list and types a missing name, which is refused; the second
    // types NOTES.TXT, and the name is matched without regard to case.
    g_steps = {[&](HWND d) {
                   char rows[256] = {};
                   for (int i = 0; i < int(SendDlgItemMessageA(d, lst1, LB_GETCOUNT, 0, 0)); ++i) {
                       char row[64] = {};
                       SendDlgItemMessageA(d, lst1, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(row));
                       std::strcat(rows, row);
                   }
                   listed = rows;
                   Type("missing.txt", {VK_RETURN})(d);  // the file must exist: refused with a message
               },
               Type("NOTES.TXT")};
    ASSERT_TRUE(selector.Select());
    EXPECT_EQ(g_caption, "Load a take");
    EXPECT_EQ(listed, "notes.txt");  // the current filter's files
    ASSERT_EQ(selector.GetSelection().size(), 1u);
    EXPECT_TRUE(selector.GetSelection()[0].IsSameFileName(folder.Name("notes.txt")));
    EXPECT_STREQ(selector.GetSelection()[0].GetTitle().c_str(), "notes.txt");  // the spelling on disk
    EXPECT_EQ(selector.GetFilterIndex(), 1);
    EXPECT_TRUE(selector.GetFolder().IsSameFileName(folder.Name()));
}

TEST_F(FileChoosersTest, OptionsMapToTheDialogsFlags)
{
    {   // Several files: each with its folder.
        TFileSelector selector(TFileSelector::OpenMode, owner);
        selector.SetFilters(Filters());
        selector.SetFolder(folder.Name());
        selector.SetOptions(TFileSelector::OptionMultiSelect);
        // With multiple selection on, several quoted names go in the one edit; "kick.wav" still
        // resolves to Kick.wav.
        g_steps = {Type("\"kick.wav\" \"hat.wav\"")};
        ASSERT_TRUE(selector.Select());
        ASSERT_EQ(selector.GetSelection().size(), 2u);
        EXPECT_TRUE(selector.GetSelection()[0].IsSameFileName(folder.Name("Kick.wav")));
        EXPECT_TRUE(selector.GetSelection()[1].IsSameFileName(folder.Name("hat.wav")));
    }
    {   // Saving over a file asks first; the default extension and the proposed name's folder are used.
        TFileSelector selector(TFileSelector::SaveMode, owner);
        selector.SetFilters(Filters());
        selector.SetFileName(folder.Name("takes/draft.wav"));
        selector.SetDefaultExtension("wav");
        selector.SetOptions(TFileSelector::OptionOverwritePrompt);
        // "one" gains the default extension and names takes/one.wav, which exists, so the
        // overwrite prompt appears and 'N' keeps the dialog open; "two.wav" is new.
        g_steps = {Type("one", {'N'}), Type("two")};
        ASSERT_TRUE(selector.Select());
        ASSERT_EQ(selector.GetSelection().size(), 1u);
        EXPECT_TRUE(selector.GetSelection()[0].IsSameFileName(folder.Name("takes/two.wav")));
    }
    {   // Cancelled: nothing selected.
        TFileSelector selector(TFileSelector::OpenMode, owner);
        selector.SetFolder(folder.Name());
        g_steps = {[](HWND) { kxp::input::TapKey(VK_ESCAPE); }};
        EXPECT_FALSE(selector.Select());
        EXPECT_TRUE(selector.GetSelection().empty());
    }
}

TEST_F(FileChoosersTest, GetPathFromUserShowsTheFolderDialog)
{
    g_steps = {Type("takes")};
    const TFileName chosen = GetPathFromUser(owner, folder.Name(), "Where are the takes?");
    EXPECT_EQ(g_caption, "Where are the takes?");
    EXPECT_TRUE(chosen.IsSameFileName(folder.Name("takes"))) << chosen.c_str();
    // The chosen folder is placed first among the recent paths.
    EXPECT_TRUE(TFileSelector::GetRecentPaths().front().IsSameFileName(folder.Name("takes")));
    g_steps = {[](HWND) { kxp::input::TapKey(VK_ESCAPE); }};
    // With no caption given and the dialog cancelled, the result is an empty name.
    EXPECT_TRUE(GetPathFromUser(owner, folder.Name()).IsEmpty());
}

}  // namespace
