// A hive's file survives its writer being killed at any moment of a save, and a save that cannot be
// written (a full disk) leaves the previous file as it was and fails the change.

#include "platform/registry/registry_store.h"
#include "platform/registry/registry_text.h"
#include "platform/win32.h"
#include "tests/platform/test_output.h"
#include "tests/save_crash_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kxp::reg::Key;

namespace {

// Version n of the hive: a key with the version's number and its bytes.
void Fill(Key& root, int n)
{
    // created is shared by both Ensure calls and its final value is never read; it only fills the
    // out parameter.
    bool created = false;
    Key& key = root.Ensure("Software", created).Ensure("Kx", created);
    const DWORD version = DWORD(n);
    // Version is stored as the four raw bytes of a DWORD in host byte order, so n = 3 gives 03 00
    // 00 00 on a little-endian host.
    key.SetValue("Version", REG_DWORD, {reinterpret_cast<const BYTE*>(&version), reinterpret_cast<const BYTE*>(&version) + 4});
    const std::string data = save_crash::VersionData(n);
    key.SetValue("Data", REG_BINARY, {data.begin(), data.end()});
}

// Deletes whatever an earlier run left before creating the folder, so the directory listing in the
// full-disk test sees only files made by this run.
fs::path FreshFolder(const char* name)
{
    const fs::path folder = TestOutput() / "registry-crash" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Builds the callbacks the save crash harness drives: save writes version n through a HiveFile
// change, expectedBytes renders version n in memory with WriteRegistryText for comparison with the
// file, and readsBack checks that the file on disk holds version n. Each callback opens its own
// HiveFile on the same path.
save_crash::TStore HiveStore(const fs::path& folder)
{
    save_crash::TStore store;
    store.file = folder / "user.reg";
    const std::string path = store.file.string();
    store.save = [path](int n) {
        kxp::reg::HiveFile hive(path);
        // The change reports changed = true and success so that Change writes the file; save is
        // true only when Change returns ERROR_SUCCESS.
        return hive.Change([n](Key& root, bool& changed) {
            Fill(root, n);
            changed = true;
            return LONG(ERROR_SUCCESS);
        }) == LONG(ERROR_SUCCESS);
    };
    store.expectedBytes = [](int n) {
        Key root;
        Fill(root, n);
        return kxp::reg::WriteRegistryText(root);
    };
    // A pass needs both the right Data bytes and no file whose name contains ".corrupt-", since
    // reading a damaged hive would have copied it aside under such a name.
    store.readsBack = [path, folder](int n) {
        kxp::reg::HiveFile hive(path);
        const auto root = hive.Read();
        // key is null when Software\Kx is absent; data then stays null and the result is false.
        const Key* key = kxp::reg::Walk(*root, {"Software", "Kx"});
        const kxp::reg::Value* data = key ? key->FindValue("Data") : nullptr;
        const std::string expected = save_crash::VersionData(n);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                return false;  // a damaged file would have been kept aside
        return data && std::string(data->data.begin(), data->data.end()) == expected;
    };
    return store;
}

TEST(RegistryCrashSafety, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    const save_crash::TScratchFolder folder;
    save_crash::ExpectSavesSurviveKills(HiveStore(folder.Path()));
}

TEST(RegistryCrashSafety, AFullDiskLeavesTheOldFileAndFailsTheChange)
{
    const fs::path folder = FreshFolder("full");
    const save_crash::TStore store = HiveStore(folder);
    ASSERT_TRUE(store.save(1));
    const std::string before = save_crash::FileBytes(store.file);
    {
        // The test expects Change to fail with ERROR_CANTWRITE under a 512-byte limit; the limit
        // lasts only for this block, so save(2) below runs without it.
        const save_crash::TFileSizeLimit full(512);
        kxp::reg::HiveFile hive(store.file.string());
        EXPECT_EQ(hive.Change([](Key& root, bool& changed) {
            Fill(root, 2);
            changed = true;
            return LONG(ERROR_SUCCESS);
        }), LONG(ERROR_CANTWRITE));
    }
    // The file must be byte for byte what save(1) wrote, not merely still readable.
    EXPECT_EQ(save_crash::FileBytes(store.file), before);
    EXPECT_TRUE(store.readsBack(1));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The lock file stays; no half-written file does.
    EXPECT_EQ(names, (std::vector<std::string>{"user.reg", "user.reg.lock"}));
    // A failed write must not block later ones: once the limit is gone the next save succeeds and
    // reads back version 2.
    EXPECT_TRUE(store.save(2));
    EXPECT_TRUE(store.readsBack(2));
}

}  // namespace
