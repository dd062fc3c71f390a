// A configuration file survives its writer being killed at any moment of a save, and a save that cannot
// be written (a full disk) leaves the previous file as it was and says so.

#include "base/config.h"
#include "base/value_tree_format.h"
#include "platform/win32.h"
#include "tests/base/temp_folder.h"
#include "tests/save_crash_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Version n of the configuration: a key with the version's number and its bytes.
void Fill(TConfig& config, int n)
{
    config.SetValue(n, "version");
    const std::string data = save_crash::VersionData(n);
    config.SetBinary(data.data(), int(data.size()), "data");
}

save_crash::TStore ConfigStore(const std::filesystem::path& folder)
{
    save_crash::TStore store;
    store.file = folder / "kx.cfg";
    const TFileName name(store.file.string());
    store.save = [name](int n) {
        TConfig config(name, "Main", TConfig::OptionSaveWhenChanged);
        Fill(config, n);
        return config.Save();
    };
    // The bytes of a version: saved once, undisturbed, beside the file.
    const std::filesystem::path referencePath = folder / "reference.cfg";
    const TFileName reference(referencePath.string());
    auto known = std::make_shared<std::map<int, std::string>>();
    store.expectedBytes = [reference, referencePath, known](int n) {
        auto [it, fresh] = known->try_emplace(n);
        if (fresh) {
            std::filesystem::remove(referencePath);
            TConfig config(reference, "Main", TConfig::OptionSaveWhenChanged);
            Fill(config, n);
            EXPECT_TRUE(config.Save());
            it->second = save_crash::FileBytes(referencePath);
        }
        return it->second;
    };
    store.readsBack = [name](int n) {
        TConfig config(name, "Main", TConfig::OptionReadOnly);
        std::string data;
        return config.GetLoadStatus() == ETreeFileStatus::Loaded && config.GetValue(-1, "version") == n &&
               config.GetBinary(data, "data") && data == save_crash::VersionData(n);
    };
    return store;
}

TEST(ConfigCrashSafety, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    const save_crash::TScratchFolder folder;
    save_crash::ExpectSavesSurviveKills(ConfigStore(folder.Path()));
}

TEST(ConfigCrashSafety, AFullDiskLeavesTheOldFileAndReportsTheError)
{
    const TTempFolder folder;
    const save_crash::TStore store = ConfigStore(folder.Path());
    ASSERT_TRUE(store.save(1));
    const std::string before = save_crash::FileBytes(store.file);
    TConfig config(folder.Name("kx.cfg"), "Main", TConfig::OptionSaveWhenChanged);
    Fill(config, 2);  // at least 1 KB in the file, more than the limit below
    {
        const save_crash::TFileSizeLimit full(512);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(config.Save());
        EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
    }
    EXPECT_EQ(save_crash::FileBytes(store.file), before);
    EXPECT_TRUE(store.readsBack(1));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"kx.cfg"}));  // no half-written file is left behind
    EXPECT_TRUE(config.Save());  // with room again, the same save succeeds
    EXPECT_TRUE(store.readsBack(2));
}

}  // namespace
