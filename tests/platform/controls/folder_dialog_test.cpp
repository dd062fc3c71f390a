// The folder dialog on a temporary folder tree, driven by simulated input: browsing by double-click and
// choosing by selection, typing a name, the callback's messages, the nearest existing parent of a folder
// that cannot be opened, and the identifier list it answers.

#include "tests/platform/controls/chooser_fixture.h"

#include <cstring>

namespace {

using kxtest::ChooserTest;

// What the callback was told, and the folder it opens when the dialog is ready.
struct Callback {
    std::string start;
    std::vector<std::string> told;

    static int Proc(HWND dialog, UINT msg, LPARAM lParam, LPARAM data) {
        auto* self = reinterpret_cast<Callback*>(data);
        if (msg == BFFM_INITIALIZED) {
            self->told.push_back("ready");
            if (!self->start.empty())
                SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(self->start.c_str()));
        } else if (msg == BFFM_SELCHANGED) {
            char path[1024] = {};
            SHGetPathFromIDListEx(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path, sizeof path, GPFIDL_DEFAULT);
            self->told.push_back(path);
        }
        return 0;
    }
};

struct Browse {
    char name[MAX_PATH] = {};
    BROWSEINFOA info{};
    Callback callback;

    Browse(HWND owner, std::string start, UINT flags) {
        callback.start = std::move(start);
        info.hwndOwner = owner;
        info.pszDisplayName = name;
        info.lpszTitle = "Choose the samples' folder";
        info.ulFlags = flags;
        info.lpfn = &Callback::Proc;
        info.lParam = reinterpret_cast<LPARAM>(&callback);
    }
    // The folder chosen, or "<none>".
    std::string Run() {
        PIDLIST_ABSOLUTE list = SHBrowseForFolderA(&info);
        if (!list) return "<none>";
        char path[MAX_PATH] = {};
        const BOOL ok = SHGetPathFromIDListA(list, path);
        ILFree(list);
        return ok ? path : "<unreadable>";
    }
};

TEST_F(ChooserTest, BrowsesByDoubleClickAndAnswersTheSelectedFolder) {
    Browse b(owner, Root(), BIF_RETURNONLYFSDIRS);
    std::string rows, shown;
    Script({Check([&](HWND d) { rows = Rows(d, IDC_BROWSE_LIST); }), OnRow(IDC_BROWSE_LIST, "drums"),
            OnRow(IDC_BROWSE_LIST, "deep", false),
            Check([&](HWND d) { shown = Text(d, IDC_BROWSE_FOLDER) + " " + Text(d, IDC_BROWSE_TITLE); }),
            Keys({VK_RETURN})});
    EXPECT_EQ(b.Run(), Root() + "/drums/deep");
    EXPECT_STREQ(b.name, "deep");
    EXPECT_EQ(rows, ".. drums Loops");
    EXPECT_EQ(shown, Root() + "/drums Choose the samples' folder");
    // The callback: ready, then each change once: the folder it asked for, the row clicked (the folder the
    // double click then opens, the same), the row selected.
    EXPECT_EQ(b.callback.told, (std::vector<std::string>{"ready", Root(), Root() + "/drums", Root() + "/drums/deep"}));
}

TEST_F(ChooserTest, ATypedFolderNameIsAnsweredAndAMissingOneRefused) {
    struct Case {
        UINT flags;
        std::vector<Step> steps;
        std::string answer;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {BIF_EDITBOX, {Type("LOOPS", {}, IDC_BROWSE_EDIT)}, Root() + "/Loops", {}},
        {BIF_EDITBOX, {Type("drums\\deep", {}, IDC_BROWSE_EDIT)}, Root() + "/drums/deep", {}},
        {BIF_EDITBOX, {Type("nowhere", {VK_RETURN}, IDC_BROWSE_EDIT), Keys({VK_ESCAPE})}, "<none>",
         {"nowhere\nThis folder does not exist."}},
        {BIF_EDITBOX, {Keys({VK_RETURN})}, Root(), {}},  // nothing typed or selected: the folder shown
    };
    for (const Case& c : cases) {
        Browse b(owner, Root(), c.flags);
        boxes.clear();
        Script(c.steps);
        EXPECT_EQ(b.Run(), c.answer);
        EXPECT_EQ(boxes, c.boxes) << c.answer;
    }
}

TEST_F(ChooserTest, AFolderThatCannotBeOpenedShowsItsNearestExistingParentInTheBrowser) {
    Browse b(owner, Root() + "/drums/gone/deeper", 0);
    std::string shown, notice;
    Script({Check([&](HWND d) {
                shown = Text(d, IDC_BROWSE_FOLDER);
                notice = Text(d, IDC_BROWSE_STATUS);
            }),
            Keys({VK_ESCAPE})});
    EXPECT_EQ(b.Run(), "<none>");
    EXPECT_EQ(shown, Root() + "/drums");
    EXPECT_EQ(notice, "\"" + Root() + "/drums/gone/deeper\" could not be opened; showing \"" + Root() + "/drums\".");
}

TEST_F(ChooserTest, APathLongerThanTheFixedBufferIsRefusedNotCut) {
    std::string deep = Root();
    while (deep.size() < 300) deep += "/level";
    std::filesystem::create_directories(deep);
    Browse b(owner, deep, 0);
    Script({Keys({VK_RETURN})});
    PIDLIST_ABSOLUTE list = SHBrowseForFolderA(&b.info);
    ASSERT_NE(list, nullptr);
    char path[MAX_PATH];
    std::memset(path, 'x', sizeof path);
    EXPECT_FALSE(SHGetPathFromIDListA(list, path));
    EXPECT_STREQ(path, "");
    std::vector<char> big(1024);
    EXPECT_TRUE(SHGetPathFromIDListEx(list, big.data(), DWORD(big.size()), GPFIDL_DEFAULT));
    EXPECT_EQ(std::string(big.data()), deep);
    EXPECT_STREQ(b.name, "level");
    ILFree(list);
}

}  // namespace
