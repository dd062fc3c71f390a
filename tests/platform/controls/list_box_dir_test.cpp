// LB_DIR on a temporary folder tree: patterns and attributes, folders as "[name]", folder names matched
// without regard to case and written with "\" or "/", a path that names a folder, and missing folders.

#include "tests/platform/controls/list_box_fixture.h"

#include "platform/controls/list_box_directory.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ListBoxDirTest : public kxtest::ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        root = fs::temp_directory_path() / ("kx_list_box_dir_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root);
        fs::create_directories(root / "Sub");
        fs::create_directories(root / ".cfg");
        for (const char* name : {"Alpha.txt", "beta.TXT", "gamma.dat", ".hidden.txt", "readonly.txt", "Sub/inner.txt"})
            std::ofstream(root / name) << "x";
        fs::permissions(root / "readonly.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
        ListBoxTest::TearDown();
    }
    // Lists `where` (below the tree when it starts with "/") into a new list and answers its items.
    std::string Dir(UINT attributes, const std::string& where, LRESULT* answer = nullptr) {
        HWND list = Make(0, {10, 10, 110, 110}, ++id);
        const std::string full = where.empty() || where[0] != '/' ? where : root.string() + where;
        const LRESULT result = SendText(list, LB_DIR, attributes, full.c_str());
        if (answer) *answer = result;
        const std::string items = Items(list);
        DestroyWindow(list);
        return items;
    }
    fs::path root;
    int id = 100;
};

TEST_F(ListBoxDirTest, ListsTheFilesAndFoldersThatMatchThePatternAndTheAttributes) {
    struct Case {
        UINT attributes;
        const char* where;
        const char* items;
    };
    const Case cases[] = {
        {DDL_READWRITE, "/*.txt", "Alpha.txt beta.TXT"},              // case ignored; no hidden or read-only file
        {DDL_READONLY, "/*.txt", "Alpha.txt beta.TXT readonly.txt"},
        {DDL_HIDDEN, "/*.txt", ".hidden.txt Alpha.txt beta.TXT"},
        {DDL_EXCLUSIVE | DDL_READONLY, "/*.*", "readonly.txt"},
        {DDL_DIRECTORY, "/*.*", "[..] [Sub] Alpha.txt beta.TXT gamma.dat"},
        {DDL_DIRECTORY | DDL_EXCLUSIVE, "/*", "[..] [Sub]"},
        {DDL_DIRECTORY | DDL_HIDDEN | DDL_EXCLUSIVE, "/*", ".hidden.txt [..] [.cfg] [Sub]"},  // hidden files too
        {DDL_READWRITE, "/?amma.*", "gamma.dat"},
        {DDL_READWRITE, "\\SUB\\*.TXT", ""},                           // made absolute below
        {DDL_READWRITE, "/sub", "inner.txt"},                          // a folder: all of it
        {DDL_READWRITE, "/Sub/../Sub/inner.txt", "inner.txt"},
    };
    for (const Case& c : cases) {
        std::string where = c.where;
        if (where[0] == '\\') {
            // Backslashes and another case for the folder part.
            std::string path = root.string();
            for (char& ch : path) if (ch == '/') ch = '\\';
            EXPECT_EQ(Dir(c.attributes, path + where), "inner.txt") << where;
            continue;
        }
        EXPECT_EQ(Dir(c.attributes, where), c.items) << where << " " << c.attributes;
    }
}

TEST_F(ListBoxDirTest, AnswersTheLastIndexAddedOrLbErrForAFolderThatIsMissing) {
    HWND list = Make(LBS_SORT, {10, 10, 110, 110}, 1);
    SendText(list, LB_ADDSTRING, 0, "zzz");
    const std::string where = root.string() + "/*.txt";
    EXPECT_EQ(SendText(list, LB_DIR, DDL_READWRITE, where.c_str()), 1);  // beta.TXT, added last, sorts at 1
    EXPECT_EQ(Items(list), "Alpha.txt beta.TXT zzz");
    LRESULT answer = 0;
    EXPECT_EQ(Dir(DDL_READWRITE, "/missing/*.*", &answer), "");
    EXPECT_EQ(answer, LB_ERR);
    EXPECT_EQ(Dir(DDL_READWRITE, "/Alpha.txt/*.*", &answer), "");  // a file is no folder
    EXPECT_EQ(answer, LB_ERR);
}

TEST_F(ListBoxDirTest, ARelativePathStartsAtTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root / "Sub");
    const std::string here = Dir(DDL_READWRITE, "*.txt");
    const std::string up = Dir(DDL_READWRITE, "..\\*.DAT");
    fs::current_path(before);
    EXPECT_EQ(here, "inner.txt");
    EXPECT_EQ(up, "gamma.dat");
}

TEST_F(ListBoxDirTest, LeavesOutNamesThatTheCodePageCannotHold) {
    // "caf\xE9" (Windows-1252) is on disk as UTF-8 and comes back; a CJK name and a name with a backslash
    // could only name another file, so they are not listed.
    for (const char* utf8 : {"caf\xC3\xA9.log", "\xE6\x97\xA5.log", "a\\b.log"}) std::ofstream(root / utf8) << "x";
    EXPECT_EQ(Dir(DDL_READWRITE, "/*.log"), "caf\xE9.log");
}

TEST(ListBoxDosPattern, MatchesAsDosDid) {
    using kxp::controls::MatchesDosPattern;
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"README", "*.*", true},      {"notes", "notes.*", true}, {"a.txt", "*.TXT", true},
        {"ab", "a?", true},           {"abc", "a?", false},       {"x.tar.gz", "*.gz", true},
        {"x.tar.gz", "*.tar", false}, {"abc", "*b*c", true},      {"\xC9T\xC9", "\xE9t\xE9", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

}  // namespace
