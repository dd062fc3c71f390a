// The file dialog on a temporary folder tree, driven by simulated input: choosing by typing (relative,
// absolute, either separator, any case, with or without extension, through folders), by double-click,
// several files, the checks and prompts the flags ask for, types and patterns, the nearest existing
// parent of a folder that cannot be opened, names the code page cannot hold, and the failures.

#include "tests/platform/controls/chooser_fixture.h"

#include "platform/controls/file_dialog_names.h"
#include "platform/kernel/path_text.h"

#include <cstring>
#include <unistd.h>

namespace {

using kxtest::ChooserTest;
namespace fs = std::filesystem;

// Each filter is a description then a pattern, each ending in a zero, and the literal's own zero
// ends the list. Index 1 is the wave type, 2 matches two patterns split by ';', and 3 matches
// everything.
constexpr char Filters[] = "Wave files\0*.wav\0Text\0*.txt;*.md\0All files\0*.*\0";

// A request with its buffers.
struct Request {
    // It carries the proposed name in and the answer out.
    char file[1024] = {};
    char title[64] = {};
    // Value-initialised, so every field the constructor leaves alone is zero.
    OPENFILENAMEA ofn{};
    // It owns the initial folder's text, so lpstrInitialDir points into this Request.
    std::string folder;

    // An empty folder gives a null lpstrInitialDir rather than an empty string.
    Request(HWND owner, std::string initialDir, DWORD flags) : folder(std::move(initialDir)) {
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = Filters;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        // OFN_NOCHANGEDIR is set by default so tests leave the process's current folder alone. The
        // last dialog test clears it on purpose.
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
    }
    // The answer's list form, zeros shown as "|".
    std::string Answer() const {
        // The loop stops at the first double zero or at the second-to-last byte, so reading file[i
        // + 1] stays inside the buffer. For example, "/r\0a\0b\0\0" reads as "/r|a|b".
        std::string text;
        for (std::size_t i = 0; i < sizeof file - 1 && !(file[i] == '\0' && file[i + 1] == '\0'); ++i)
            text += file[i] ? file[i] : '|';
        return text;
    }
};

// The answer must carry the spelling on disk whatever case, separator, extension or ".." was
// typed. The offsets must point at the name and at "wav", the title must equal the name, and the
// filter index must stay 1.
TEST_F(ChooserTest, PicksAFileByTypingItsNameInAnyForm) {
    std::string backslashed = Root();
    // Root() uses '/', so this copy tests an absolute path written with backslashes.
    for (char& c : backslashed) if (c == '/') c = '\\';
    struct Case {
        std::vector<std::string> typed;  // each typed and entered in turn
        const char* defaultExtension;
        const char* file;                // below the tree
        const char* what;
    };
    const Case cases[] = {
        {{"kick.wav"}, nullptr, "/Kick.wav", "case ignored, the spelling on disk answered"},
        {{"KICK"}, "wav", "/Kick.wav", "the default extension"},
        {{"kick"}, nullptr, "/Kick.wav", "the type's extension"},
        {{"drums\\SNARE.wav"}, nullptr, "/drums/snare.wav", "relative, with a backslash"},
        {{backslashed + "\\Drums\\deep\\tom.wav"}, nullptr, "/drums/deep/tom.wav", "absolute, with backslashes"},
        {{"drums/deep/../snare.wav"}, nullptr, "/drums/snare.wav", "through .."},
        {{"drums", "deep", "tom.wav"}, nullptr, "/drums/deep/tom.wav", "a folder's name opens it"},
    };
    for (const Case& c : cases) {
        Request r(owner, Root(), OFN_FILEMUSTEXIST);
        r.ofn.lpstrDefExt = c.defaultExtension;
        std::vector<Step> steps;
        // The case that types "drums", "deep", then "tom.wav" enters each folder before naming the
        // file.
        for (const std::string& typed : c.typed) steps.push_back(Type(typed));
        Script(steps);
        ASSERT_TRUE(GetOpenFileNameA(&r.ofn)) << c.what << " " << CommDlgExtendedError();
        const std::string expected = Root() + c.file;
        EXPECT_EQ(r.Answer(), expected) << c.what;
        // rfind('/') + 1 starts the last name, so "/drums/snare.wav" gives "snare.wav".
        EXPECT_STREQ(r.file + r.ofn.nFileOffset, expected.substr(expected.rfind('/') + 1).c_str()) << c.what;
        EXPECT_STREQ(r.file + r.ofn.nFileExtension, "wav") << c.what;
        EXPECT_STREQ(r.title, r.file + r.ofn.nFileOffset) << c.what;
        EXPECT_EQ(r.ofn.nFilterIndex, 1u) << c.what;
    }
    EXPECT_TRUE(boxes.empty());
}

// The first check records both lists at the top. The rows then go into drums, into deep, back up
// with "..", and the second check reads drums before snare.wav is chosen.
TEST_F(ChooserTest, DoubleClicksOpenFoldersAndChooseAFile) {
    Request r(owner, Root(), OFN_FILEMUSTEXIST);
    std::string rootFolders, rootFiles, drumsFiles;
    Script({Check([&](HWND d) {
                rootFolders = Rows(d, lst2);
                rootFiles = Rows(d, lst1);
            }),
            OnRow(lst2, "drums"), OnRow(lst2, "deep"), OnRow(lst2, ".."),
            Check([&](HWND d) { drumsFiles = Text(d, stc1) + ": " + Rows(d, lst1); }),
            OnRow(lst1, "snare.wav")});
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    // The folder list puts ".." first and shows "Loops" in its own case.
    EXPECT_EQ(rootFolders, ".. drums Loops");  // names beginning with a dot are left out
    // Type 1's "*.wav" matches "hat.WAV" too.
    EXPECT_EQ(rootFiles, "hat.WAV Kick.wav");  // the type's files, case ignored
    EXPECT_EQ(drumsFiles, Root() + "/drums: snare.wav");
    EXPECT_EQ(r.Answer(), Root() + "/drums/snare.wav");
}

// With several names the answer is the folder, a zero, each name with its zero, then one more
// zero. nFileOffset is where the first name starts, one past the folder's zero. With one quoted
// name the answer becomes a full path, and inFolder + 6 skips "drums/".
TEST_F(ChooserTest, ChoosesSeveralFilesInOneFolder) {
    struct Case {
        std::vector<Step> steps;
        DWORD filterIndex;
        std::string answer;
        std::size_t offset;  // of the first name
        const char* what;
    };
    std::string edit;
    const std::size_t inFolder = Root().size() + 1;
    // Type 3 admits both ".txt" and ".MD"; "README.MD" comes back as the disk's "readme.md".
    const std::vector<Case> cases = {
        {{OnRow(lst1, "hat.WAV", false), OnRow(lst1, "Kick.wav", false, VK_CONTROL),
          Check([&](HWND d) { edit = Text(d, edt1); }), Keys({VK_RETURN})},
         1, Root() + "|hat.WAV|Kick.wav", inFolder, "Ctrl+click"},
        {{Type("\"notes.txt\" \"README.MD\"")}, 3, Root() + "|notes.txt|readme.md", inFolder, "names typed in quotes"},
        {{Type("\"drums/snare.wav\"")}, 1, Root() + "/drums/snare.wav", inFolder + 6, "one name: its full path"},
    };
    for (const Case& c : cases) {
        Request r(owner, Root(), OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
        r.ofn.nFilterIndex = c.filterIndex;
        Script(c.steps);
        ASSERT_TRUE(GetOpenFileNameA(&r.ofn)) << c.what;
        EXPECT_EQ(r.Answer(), c.answer) << c.what;
        EXPECT_EQ(r.ofn.nFileOffset, c.offset) << c.what;
    }
    // Captured during the Ctrl+click case, the edit shows the two chosen rows as quoted names.
    EXPECT_EQ(edit, "\"hat.WAV\" \"Kick.wav\"");
}

// A null file means the dialog must end cancelled with extended error 0, which tells a cancel
// apart from a failure. Expected boxes, like files, are written below Root().
TEST_F(ChooserTest, ChecksAndPromptsAsTheFlagsAsk) {
    struct Case {
        bool save;
        DWORD flags;
        const char* defaultExtension;
        std::vector<Step> steps;
        const char* file;                  // below the tree; null: cancelled
        std::vector<std::string> boxes;    // below the tree
        const char* what;
    };
    const std::vector<Case> cases = {
        {false, OFN_FILEMUSTEXIST, nullptr,
         {Type("missing.wav", {VK_RETURN}), Type("nowhere/kick.wav", {VK_RETURN}), Type("kick.wav")}, "/Kick.wav",
         {"/missing.wav\nFile not found.\nCheck the file name and try again.",
          "/nowhere/kick.wav\nPath does not exist.\nCheck the path and try again."},
         "a missing file and a missing folder are refused"},
        {false, OFN_CREATEPROMPT, nullptr, {Type("new.wav", {'N'}), Type("new.wav", {'Y'})}, "/new.wav",
         {"/new.wav\nThis file does not exist.\nDo you want to create it?",
          "/new.wav\nThis file does not exist.\nDo you want to create it?"},
         "creation asked"},
        {false, 0, nullptr, {Type("new.wav")}, "/new.wav", {}, "no check asked"},
        {false, 0, nullptr, {Type("nowhere/", {VK_RETURN}), Type("kick.wav")}, "/Kick.wav",
         {"/nowhere/\nThe file name is not valid."}, "a missing folder with its separator names no file"},
        {true, OFN_OVERWRITEPROMPT, "wav", {Type("kick", {'N'}), Type("KICK", {'Y'})}, "/Kick.wav",
         {"/Kick.wav already exists.\nDo you want to replace it?", "/Kick.wav already exists.\nDo you want to replace it?"},
         "replacing asked"},
        {true, OFN_OVERWRITEPROMPT, "wav", {Type("fresh")}, "/fresh.wav", {}, "a new name is not asked about"},
        {true, 0, "wav", {Type("kick")}, "/Kick.wav", {}, "no prompt asked"},
        {false, OFN_FILEMUSTEXIST, nullptr, {Type("drums/*.wav"), Type("../Loops"), Keys({VK_ESCAPE})}, nullptr, {},
         "a pattern and a folder never end the dialog"},
    };
    for (const Case& c : cases) {
        Request r(owner, Root(), c.flags);
        r.ofn.lpstrDefExt = c.defaultExtension;
        // Boxes pile up across runs, so each case starts from an empty list.
        boxes.clear();
        Script(c.steps);
        // Save cases use GetSaveFileNameA; the rest open.
        const BOOL chosen = c.save ? GetSaveFileNameA(&r.ofn) : GetOpenFileNameA(&r.ofn);
        EXPECT_EQ(chosen, c.file != nullptr) << c.what;
        if (c.file) {
            EXPECT_EQ(r.Answer(), Root() + c.file) << c.what;
        } else {
            EXPECT_EQ(CommDlgExtendedError(), 0u) << c.what;
        }
        std::vector<std::string> expected;
        for (const std::string& box : c.boxes) expected.push_back(Root() + box);
        EXPECT_EQ(boxes, expected) << c.what;
    }
}

// The dialog starts on type 2, so only the two text files list. Choosing type 3 lists all five
// files. A typed "*.dat" filters the list and stays in the edit, a typed "drums\\*.WAV" moves into
// drums and filters there, and ".." returns before "song.dat" is chosen.
TEST_F(ChooserTest, TheTypeAndTypedPatternsChooseTheFilesListed) {
    Request r(owner, Root(), OFN_FILEMUSTEXIST);
    r.ofn.nFilterIndex = 2;
    std::vector<std::string> seen;
    auto see = [&](HWND d) { seen.push_back(Rows(d, lst1)); };
    Script({Check([&](HWND d) { seen.push_back(ComboRows(d, cmb1)); }), Check(see), Mnemonic('T', {VK_DOWN}),
            Check(see), Type("*.dat"), Check([&](HWND d) { seen.push_back(Text(d, edt1) + ": " + Rows(d, lst1)); }),
            Type("drums\\*.WAV"), Check([&](HWND d) { seen.push_back(Text(d, stc1) + ": " + Rows(d, lst1)); }),
            OnRow(lst2, ".."), Type("song.dat")});
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    const std::vector<std::string> expected = {
        "Wave files Text All files",
        "notes.txt readme.md",
        "hat.WAV Kick.wav notes.txt readme.md song.dat",
        "*.dat: song.dat",
        Root() + "/drums: snare.wav",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(r.Answer(), Root() + "/song.dat");
    // The filter index keeps the type chosen in the combo, 3, although "*.dat" and "*.WAV" were
    // typed afterwards.
    EXPECT_EQ(r.ofn.nFilterIndex, 3u);  // the type chosen, whatever pattern was typed since
}

// A missing nested folder falls back to its nearest existing ancestor, and a path through a file
// falls back to the root, both with a notice. A proposed full name opens its folder in disk
// spelling and fills the edit with its name. A trailing separator on an existing folder needs no
// notice.
TEST_F(ChooserTest, AFolderThatCannotBeOpenedShowsItsNearestExistingParent) {
    struct Case {
        std::string initialDir;
        std::string proposed;
        std::string shown;
        bool notice;
        std::string edit;
    };
    const Case cases[] = {
        {Root() + "/drums/missing/deeper", "", Root() + "/drums", true, ""},
        {Root() + "/Kick.wav/inside", "", Root(), true, ""},  // a file is no folder
        {"", Root() + "/DRUMS/snare.wav", Root() + "/drums", false, "snare.wav"},  // the proposed name's folder
        {Root() + "/drums/", "", Root() + "/drums", false, ""},
    };
    for (const Case& c : cases) {
        Request r(owner, c.initialDir, OFN_FILEMUSTEXIST);
        std::strcpy(r.file, c.proposed.c_str());
        std::string shown, notice, edit;
        Script({Check([&](HWND d) {
                    shown = Text(d, stc1);
                    notice = Text(d, stc4);
                    edit = Text(d, edt1);
                }),
                Keys({VK_ESCAPE})});
        // Escape cancels, so the result is FALSE with extended error 0.
        EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(shown, c.shown) << c.initialDir;
        EXPECT_EQ(notice, c.notice ? "\"" + c.initialDir + "\" could not be opened; showing \"" + c.shown + "\"." : "")
            << c.initialDir;
        EXPECT_EQ(edit, c.edit) << c.initialDir;
    }
}

// The superuser ignores permissions, so the folder would open anyway. Permissions are restored
// before the check so the tree stays removable whatever the outcome.
TEST_F(ChooserTest, AFolderThatCannotBeReadShowsItsParent) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
    fs::permissions(root / "drums", fs::perms::none);
    Request r(owner, Root() + "/drums", 0);
    std::string shown;
    Script({Check([&](HWND d) { shown = Text(d, stc1) + " | " + Text(d, stc4); }), Keys({VK_ESCAPE})});
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    fs::permissions(root / "drums", fs::perms::owner_all);
    EXPECT_EQ(shown, Root() + " | \"" + Root() + "/drums\" could not be opened; showing \"" + Root() + "\".");
}

TEST_F(ChooserTest, ANameTheCodePageCannotHoldIsShownButNeverAnswered) {
    std::ofstream(root / "\xE6\x97\xA5.wav") << "x";  // a CJK name
    const std::string standIn = kxp::Utf8ToNarrow("\xE6\x97\xA5.wav");
    Request r(owner, Root(), 0);
    std::string rows;
    Script({Check([&](HWND d) { rows = Rows(d, lst1); }), OnRow(lst1, standIn, true, 0, {VK_RETURN}),
            Type(standIn, {VK_RETURN}), Keys({VK_ESCAPE})});
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_NE(rows.find(standIn), std::string::npos) << rows;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], standIn + "\nThis file's name has characters this program cannot use.");
    EXPECT_EQ(boxes[1], boxes[0]);
}

// nMaxFile of 8 is shorter than the full answer. The two bytes then hold, as a WORD, the answer's
// length plus its terminating zero.
TEST_F(ChooserTest, FailuresAnswerFalseWithTheirReason) {
    {   // A buffer too small for the answer: its first two bytes say what it needs.
        Request r(owner, Root(), OFN_FILEMUSTEXIST);
        r.ofn.nMaxFile = 8;
        Script({Type("kick.wav")});
        EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
        EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
        WORD needed = 0;
        std::memcpy(&needed, r.file, sizeof needed);
        EXPECT_EQ(needed, (Root() + "/Kick.wav").size() + 1);
    }
    struct Case {
        std::function<void(Request&)> spoil;
        DWORD error;
        const char* what;
    };
    const Case cases[] = {
        {[](Request& r) { r.ofn.lStructSize = 12; }, CDERR_STRUCTSIZE, "a record of another size"},
        {[](Request& r) { r.ofn.lpstrFile = nullptr; }, FNERR_INVALIDFILENAME, "no buffer"},
        {[](Request& r) { std::memset(r.file, 'x', sizeof r.file); }, FNERR_INVALIDFILENAME, "a name without its end"},
        {[](Request& r) { r.ofn.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK, "a hook that would never be called"},
        {[](Request& r) { r.ofn.hwndOwner = reinterpret_cast<HWND>(0x7777); }, CDERR_DIALOGFAILURE, "a bad owner"},
    };
    for (const Case& c : cases) {
        Request r(owner, Root(), 0);
        c.spoil(r);
        // The script is empty; nothing is meant to drive a dialog in these cases.
        Script({});
        EXPECT_FALSE(GetOpenFileNameA(&r.ofn)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
}

// With keep the default OFN_NOCHANGEDIR stays. Without it, the current folder must become
// root/drums. It is set back after each run.
TEST_F(ChooserTest, TheChosenFolderBecomesCurrentUnlessAskedNotTo) {
    const fs::path before = fs::current_path();
    for (const bool keep : {true, false}) {
        Request r(owner, Root(), 0);
        if (!keep) r.ofn.Flags &= ~DWORD(OFN_NOCHANGEDIR);
        Script({Type("drums/snare.wav")});
        ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
        EXPECT_EQ(fs::current_path(), keep ? before : root / "drums") << keep;
        fs::current_path(before);
    }
}

// One title gives folder/title and a zero; several give the folder, each title with its zero, and
// a final zero. The extension index points past the title's last dot, at its end when there is
// none, and is 0 when the title ends in a dot. For "/a/.profile" the index is 11, its end, so a
// leading dot starts no extension. For "x.y" it is 5, at "y".
TEST(FileDialogNames, WritesTheAnswerWithItsOffsets) {
    struct Case {
        std::string folder;
        std::vector<std::string> titles;
        std::string text;  // zeros as "|"
        WORD offset, extension;
    };
    const Case cases[] = {
        {"/a", {"b.txt"}, "/a/b.txt|", 3, 5},
        {"/", {"b.txt"}, "/b.txt|", 1, 3},
        {"/a", {"README"}, "/a/README|", 3, 9},  // no extension: the end
        {"/a", {"dot."}, "/a/dot.|", 3, 0},      // ending in a dot: 0
        {"/a", {".profile"}, "/a/.profile|", 3, 11},
        {"/a", {"x.y", "z"}, "/a|x.y|z||", 3, 5},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // The '#' fill means only the bytes the text covers are compared.
        std::memset(buffer, '#', sizeof buffer);
        OPENFILENAMEA ofn{};
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ASSERT_EQ(kxp::controls::WriteChosenFiles(ofn, c.folder, c.titles), 0u);
        std::string text(buffer, c.text.size());
        for (char& ch : text) if (!ch) ch = '|';
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ofn.nFileOffset, c.offset) << c.text;
        EXPECT_EQ(ofn.nFileExtension, c.extension) << c.text;
    }
    // Exactly the room needed, and one byte less.
    char exact[9];
    OPENFILENAMEA ofn{};
    ofn.lpstrFile = exact;
    ofn.nMaxFile = sizeof exact;
    EXPECT_EQ(kxp::controls::WriteChosenFiles(ofn, "/a", {"b.txt"}), 0u);
    EXPECT_STREQ(exact, "/a/b.txt");
    ofn.nMaxFile = 8;
    EXPECT_EQ(kxp::controls::WriteChosenFiles(ofn, "/a", {"b.txt"}), DWORD(FNERR_BUFFERTOOSMALL));
}

// Unquoted text is a single trimmed name that keeps its inner spaces. Quoted names split apart, an
// unclosed final quote runs to the end, and blanks alone give no name.
TEST(FileDialogNames, SplitsTypedNames) {
    using kxp::controls::SplitTypedNames;
    EXPECT_EQ(SplitTypedNames("  a b.txt "), (std::vector<std::string>{"a b.txt"}));
    EXPECT_EQ(SplitTypedNames("\"a b\" \"c\"  \"d"), (std::vector<std::string>{"a b", "c", "d"}));
    EXPECT_EQ(SplitTypedNames("   "), std::vector<std::string>{});
}

}  // namespace
