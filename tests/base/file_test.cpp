/*
 * Exercises TFile saving, loading, backups, file information, folder listing and folder creation,
 * plus the Explore request hook. Each test works inside its own TTempFolder, whose Write, Read,
 * List and Exists helpers set up and inspect the files directly. The save tests check the result
 * and also check that no stray temporary or backup file remains. The Explore tests drain the
 * shared record of requests with TakeExploreRequests before they start.
 */
#include "base/file.h"

#include "base/explore.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds a repeatable byte pattern in which seed + i * 7 wraps around the char range, so a long
// run contains every byte value, including zero.
std::string Bytes(std::size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

TEST(TFileSave, SavedBytesAndLinesComeBack)
{
    const TTempFolder folder;
    // The zero, CR and LF at the end show that binary data comes back unchanged, with no
    // line-ending translation.
    const std::string bytes = Bytes(200000, 3) + std::string("\0\r\n", 3);
    ASSERT_TRUE(TFile::SaveFile(folder.Name("blob"), bytes.data(), bytes.size()));
    std::string loaded;
    ASSERT_TRUE(TFile::LoadFile(folder.Name("blob"), loaded));
    EXPECT_EQ(loaded, bytes);

    // CRLF and LF both end a line, an empty line is kept, and text after the last line break still
    // counts, which gives four lines.
    folder.Write("lines.txt", "one\r\ntwo\n\nthree");
    std::vector<TNarrowString> lines;
    ASSERT_TRUE(TFile::ReadLines(folder.Name("lines.txt"), lines));
    EXPECT_EQ(lines, (std::vector<TNarrowString>{"one", "two", "", "three"}));

    ASSERT_TRUE(TFile::WriteLines(folder.Name("out.txt"), {"a", "", "caf\xE9"}));
    // WriteLines ends every line with LF, the last one included, and writes the non-ASCII byte as
    // it is.
    EXPECT_EQ(folder.Read("out.txt"), "a\n\ncaf\xE9\n");
    EXPECT_FALSE(TFile::ReadLines(folder.Name("missing.txt"), lines));
    // A failed read clears the output vector instead of leaving the previous lines in it.
    EXPECT_TRUE(lines.empty());
}

// A save that fails at any point leaves the previous file as it was, and no temporary file behind.
TEST(TFileSave, FailureMidwayKeepsThePreviousFile)
{
    const TTempFolder folder;
    folder.Write("doc.dat", "previous version");
    const struct {
        const char* what;
        std::size_t bytesBeforeFailure;
    } cases[] = {{"nothing written", 0}, {"still buffered", 1000}, {"partly on disk", 300000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool saved = TFile::SaveWith(
            folder.Name("doc.dat"),
            [&](TFileSink& sink) { return sink.Write(Bytes(c.bytesBeforeFailure, 1)) && false; },
            TFile::SingleBackup);
        EXPECT_FALSE(saved);
        EXPECT_EQ(folder.Read("doc.dat"), "previous version");
        EXPECT_EQ(folder.List(), std::vector<std::string>{"doc.dat"});  // no temporary, no backup
    }
}

TEST(TFileSave, RefusedTargetsLeaveNothingBehind)
{
    const TTempFolder folder;
    folder.Write("sub/keep", "x");
    const char* data = "data";
    // All four targets are refused before anything is created, as the listings below confirm.
    EXPECT_FALSE(TFile::SaveFile(folder.Name("sub"), data, 4));                  // a folder
    EXPECT_FALSE(TFile::SaveFile(folder.Name("missing/file"), data, 4));         // no such folder
    EXPECT_FALSE(TFile::SaveFile(TFileName(), data, 4));                         // no name
    EXPECT_FALSE(TFile::SaveFile(folder.Name("null"), nullptr, 4));              // no data
    EXPECT_EQ(folder.List(), std::vector<std::string>{"sub"});
    EXPECT_EQ(folder.List("sub"), std::vector<std::string>{"keep"});
}

// Names that would reach another file, or block, are refused rather than followed.
TEST(TFileLoad, RefusesZeroCharactersPipesAndFolders)
{
    const TTempFolder folder;
    folder.Write("a", "secret");
    ASSERT_EQ(mkfifo(folder.Name("pipe").c_str(), 0600), 0);
    // The name holds a zero character followed by "/other". If the zero ended the name at the
    // system call, every operation below would reach the file "a" instead.
    const TFileName cut(folder.Name("a").std() + std::string(1, '\0') + "/other");
    std::string bytes;
    EXPECT_FALSE(TFile::LoadFile(cut, bytes));
    EXPECT_FALSE(TFile::Exist(cut));
    EXPECT_FALSE(TFile::SaveFile(cut, "x", 1));
    EXPECT_EQ(folder.Read("a"), "secret");
    // Opening a FIFO for reading normally waits for a writer, and nothing here ever writes to this
    // one.
    EXPECT_FALSE(TFile::LoadFile(folder.Name("pipe"), bytes));  // returns at once instead of waiting
    EXPECT_FALSE(TFile::LoadFile(folder.Name(), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(TFileSave, SavesThroughASymbolicLink)
{
    const TTempFolder folder;
    folder.Write("real/doc", "v1");
    // The link points to an absolute target in another folder, so the checks can tell the link's
    // folder apart from the target's.
    ASSERT_EQ(symlink((folder.Path() / "real/doc").c_str(), folder.Name("link").c_str()), 0);
    ASSERT_TRUE(TFile::SaveFile(folder.Name("link"), "v2", 2, TFile::SingleBackup));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link"));
    EXPECT_EQ(folder.Read("real/doc"), "v2");
    // The backup is made next to the target, not next to the link, and the link itself stays a
    // link.
    EXPECT_EQ(folder.Read("real/doc.bak"), "v1");
}

TEST(TFileSave, KeepsThePermissionsOfTheReplacedFile)
{
    const TTempFolder folder;
    folder.Write("script", "old");
    ASSERT_EQ(chmod(folder.Name("script").c_str(), 0750), 0);
    ASSERT_TRUE(TFile::SaveFile(folder.Name("script"), "new", 3));
    struct stat st {};
    ASSERT_EQ(stat(folder.Name("script").c_str(), &st), 0);
    // The mask keeps the permission bits together with the setuid, setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

// The file names listed in a case must be in the order that TTempFolder::List returns them,
// because the test compares the whole listing.
struct TBackupCase {
    const char* what;
    TFile::EBackupMode mode;
    const char* marker;
    std::vector<std::pair<std::string, std::string>> expectedFiles;  // after saving v1, v2, v3
};

TEST(TFileBackup, ModesKeepThePreviousVersions)
{
    const TBackupCase cases[] = {
        {"none", TFile::NoBackup, nullptr, {{"doc", "v3"}}},
        {"single", TFile::SingleBackup, nullptr, {{"doc", "v3"}, {"doc.bak", "v2"}}},
        {"automatic", TFile::AutoBackup, nullptr, {{"doc", "v3"}, {"doc.bak", "v2"}}},
        {"numbered", TFile::NumberedBackup, nullptr, {{"doc", "v3"}, {"doc.bak1", "v1"}, {"doc.bak2", "v2"}}},
        {"marker", TFile::SingleBackup, "~", {{"doc", "v3"}, {"doc~", "v2"}}},
        {"unsafe marker", TFile::SingleBackup, "/../x", {{"doc", "v3"}, {"doc.bak", "v2"}}},
    };
    for (const TBackupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTempFolder folder;
        for (const char* version : {"v1", "v2", "v3"})
            ASSERT_TRUE(TFile::SaveFile(folder.Name("doc"), version, 2, c.mode, c.marker));
        std::vector<std::string> names;
        for (const auto& [name, content] : c.expectedFiles) {
            names.push_back(name);
            EXPECT_EQ(folder.Read(name), content) << name;
        }
        EXPECT_EQ(folder.List(), names);
    }
}

TEST(TFileBackup, CanWriteKeepsACopyThatSurvivesRewritingInPlace)
{
    const TTempFolder folder;
    folder.Write("doc", "original");
    // CanWrite makes the backup before any writing happens. If the backup shared storage with
    // "doc", for example as a hard link, the truncation below would empty it as well.
    ASSERT_TRUE(TFile::CanWrite(nullptr, folder.Name("doc"), TFile::SingleBackup));
    // A writer that truncates and rewrites the file itself must not reach the backup.
    std::ofstream(folder.Path() / "doc", std::ios::trunc) << "rewritten";
    EXPECT_EQ(folder.Read("doc.bak"), "original");
    EXPECT_EQ(folder.Read("doc"), "rewritten");
}

TEST(TFileBackup, CanWriteRefusesWhatCannotBeWritten)
{
    const TTempFolder folder;
    folder.Write("readonly", "x");
    ASSERT_EQ(chmod(folder.Name("readonly").c_str(), 0444), 0);
    folder.Write("sub/keep", "x");
    // A read-only file is refused before any backup is made.
    EXPECT_FALSE(TFile::CanWrite(nullptr, folder.Name("readonly"), TFile::SingleBackup));
    EXPECT_FALSE(folder.Exists("readonly.bak"));
    EXPECT_FALSE(TFile::CanWrite(nullptr, folder.Name("sub"), TFile::NoBackup));
    EXPECT_FALSE(TFile::CanWrite(nullptr, folder.Name("missing/new"), TFile::NoBackup));
    EXPECT_FALSE(TFile::CanWrite(nullptr, TFileName(), TFile::NoBackup));
    // A new file in an existing folder can be written, and there is nothing to back up, so no
    // ".bak" appears.
    EXPECT_TRUE(TFile::CanWrite(nullptr, folder.Name("new"), TFile::SingleBackup));
    EXPECT_FALSE(folder.Exists("new.bak"));
}

TEST(TFileInfo, ReportsSizeTimeAndAttributes)
{
    const TTempFolder folder;
    folder.Write("data.bin", std::string(1234, 'x'));
    folder.Write(".hidden", "");
    folder.Write("sub/x", "");
    // This sets both the access time and the modification time, to whole seconds, so LastWriteTime
    // can be compared exactly.
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Name("data.bin").c_str(), times, 0), 0);
    ASSERT_EQ(chmod(folder.Name(".hidden").c_str(), 0444), 0);

    TFileInfo info;
    ASSERT_TRUE(TFile::GetInfo(folder.Name("data.bin"), info));
    EXPECT_EQ(info.Size, 1234u);
    EXPECT_EQ(info.LastWriteTime, 1700000000);
    EXPECT_FALSE(info.IsFolder || info.IsReadOnly || info.IsHidden);
    ASSERT_TRUE(TFile::GetInfo(folder.Name(".hidden"), info));
    // The leading dot in the name makes the file hidden, and mode 0444 makes it read-only.
    EXPECT_TRUE(info.IsHidden && info.IsReadOnly);
    ASSERT_TRUE(TFile::GetInfo(folder.Name("sub"), info));
    EXPECT_TRUE(info.IsFolder);
    EXPECT_EQ(info.Size, 0u);
    EXPECT_FALSE(TFile::GetInfo(folder.Name("missing"), info));

    EXPECT_TRUE(TFile::Exist(folder.Name("data.bin")));
    // Exist is true only for files and ExistFolder only for folders.
    EXPECT_FALSE(TFile::Exist(folder.Name("sub")));
    EXPECT_TRUE(TFile::ExistFolder(folder.Name("sub")));
    EXPECT_FALSE(TFile::ExistFolder(folder.Name("data.bin")));
}

TEST(TFileFolders, ListsSortedEntriesAndSkipsUnspellableNames)
{
    const TTempFolder folder;
    folder.Write("b.txt", "");
    folder.Write("A/x", "");
    // On disk the name is in UTF-8. Its é has a Windows-1252 form, so the entry is listed with a
    // narrow name.
    folder.Write("caf\xC3\xA9.wav", "");      // é: has a 1252 form
    folder.Write("\xCE\xA9mega.wav", "");     // Ω: has none
    std::vector<TFileNameEx> entries;
    // Starting at -1 shows that ListFolder writes the count even when it is small.
    int skipped = -1;
    ASSERT_TRUE(TFile::ListFolder(folder.Name(), entries, false, &skipped));
    // Only the Ω name is skipped, because it has no narrow form.
    EXPECT_EQ(skipped, 1);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], folder.Name("A"));
    EXPECT_TRUE(entries[0].IsFolder());
    EXPECT_EQ(entries[1], folder.Name("b.txt"));
    EXPECT_FALSE(entries[1].IsFolder());
    // The title is returned in the narrow form, so é is the single byte \xE9.
    EXPECT_EQ(entries[2].GetTitle(), "caf\xE9.wav");
    EXPECT_TRUE(TFile::Exist(entries[2]));  // the narrow name finds the file again

    // Asking for folders only leaves just "A".
    ASSERT_TRUE(TFile::ListFolder(folder.Name(), entries, true));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(ExistSubFolder(folder.Name()));
    EXPECT_FALSE(ExistSubFolder(folder.Name("A")));
    EXPECT_FALSE(TFile::ListFolder(folder.Name("missing"), entries));
}

TEST(TFileFolders, CreateFolderMakesMissingParents)
{
    const TTempFolder folder;
    ASSERT_TRUE(TFile::CreateFolder(folder.Name("a/b/c")));
    EXPECT_TRUE(TFile::ExistFolder(folder.Name("a/b/c")));
    EXPECT_TRUE(TFile::CreateFolder(folder.Name("a/b")));  // already there
    folder.Write("file", "");
    // A path that runs through an existing file cannot become a folder.
    EXPECT_FALSE(TFile::CreateFolder(folder.Name("file/sub")));
}

TEST(Explore, RecordsRequestsAndNeverRunsAnything)
{
    const TTempFolder folder;
    folder.Write("run.sh", "#!/bin/sh\ntouch ran\n");
    ASSERT_EQ(chmod(folder.Name("run.sh").c_str(), 0755), 0);
    // Empties the shared record, so requests left by earlier tests do not count.
    TakeExploreRequests();

    // With no handler installed, a request is only recorded and the script is never run. The
    // missing "ran" file below shows this.
    EXPECT_TRUE(Explore(folder.Name("run.sh")));
    EXPECT_TRUE(Explore(folder.Name()));
    EXPECT_FALSE(Explore(folder.Name("missing")));
    // Relative names are refused and are not recorded.
    EXPECT_FALSE(Explore(TFileName("run.sh")));  // relative
    EXPECT_EQ(TakeExploreRequests(), (std::vector<TFileName>{folder.Name("run.sh"), folder.Name()}));
    EXPECT_FALSE(folder.Exists("ran"));

    std::vector<std::pair<TFileName, bool>> seen;
    // The handler's false result becomes the result of Explore, and requests handled this way are
    // not recorded.
    const TExploreHandler previous = SetExploreHandler([&](const TFileName& target, bool isFolder) {
        seen.emplace_back(target, isFolder);
        return false;
    });
    EXPECT_FALSE(Explore(folder.Name("run.sh")));
    EXPECT_FALSE(Explore(folder.Name()));
    SetExploreHandler(previous);
    EXPECT_EQ(seen, (std::vector<std::pair<TFileName, bool>>{{folder.Name("run.sh"), false}, {folder.Name(), true}}));
    EXPECT_TRUE(TakeExploreRequests().empty());
}

TEST(Explore, WithoutAHandlerOnlyTheLatestRequestsAreKept)
{
    const TTempFolder folder;
    folder.Write("first", "");
    folder.Write("last", "");
    TakeExploreRequests();
    EXPECT_TRUE(Explore(folder.Name("first")));
    // Records far more requests than the limit, so "first" must be dropped to make room.
    for (std::size_t i = 0; i < ExploreRecordLimit * 3; ++i) EXPECT_TRUE(Explore(folder.Name()));
    EXPECT_TRUE(Explore(folder.Name("last")));
    const std::vector<TFileName> kept = TakeExploreRequests();
    ASSERT_EQ(kept.size(), ExploreRecordLimit);
    EXPECT_EQ(kept.back(), folder.Name("last"));
    // After "first" is dropped, the oldest request kept is one of the folder requests.
    EXPECT_EQ(kept.front(), folder.Name());  // the oldest made room
}

}  // namespace
