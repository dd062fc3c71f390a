// Loading and saving a configuration of 10,000 keys (three values each), and typed access to them.

#include "base/config.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each of these keys gets three values, so one pass touches 30,000 values.
inline constexpr int KeyCount = 10000;

struct TRect4 {
    int left, top, right, bottom;
};

// Makes a fresh folder under the system temp folder and removes it, with everything in it, on
// destruction; errors during removal are ignored.
class TBenchFolder {
public:
    TBenchFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable; if it
        // fails, the run aborts.
        std::string pattern = (std::filesystem::temp_directory_path() / "config-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~TBenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TFileName Name(const char* title) const { return TFileName((path_ / title).string()); }

private:
    std::filesystem::path path_;
};

void Fill(TConfigKey& key)
{
    for (int i = 0; i < KeyCount; ++i) {
        // Every MoveDown is paired with a MoveUp, so each "Item" key is a sibling of the previous
        // one rather than nested inside it.
        key.MoveDown("Item", i);
        key.SetValue(i, "Type");
        key.SetValue(("Tool bar " + std::to_string(i)).c_str(), "Title");
        key.SetValue(TRect4{i, -i, i + 100, i + 50}, "PosDesk");
        key.MoveUp();
    }
}

void ConfigSave(benchmark::State& state)
{
    const TBenchFolder folder;
    TConfig config(folder.Name("main.set"), "Main");
    Fill(config);
    for (auto _ : state)
        if (!config.Save())
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(ConfigSave)->Unit(benchmark::kMillisecond);

void ConfigLoad(benchmark::State& state)
{
    const TBenchFolder folder;
    {
        TConfig config(folder.Name("main.set"), "Main");
        Fill(config);
    }
    for (auto _ : state) {
        const TConfig config(folder.Name("main.set"), "Main", TConfig::OptionReadOnly);
        // Asking for the last item uses the loaded result so that the load is not optimized away.
        benchmark::DoNotOptimize(config.ExistKey("Item", KeyCount - 1));
    }
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(ConfigLoad)->Unit(benchmark::kMillisecond);

void ConfigSetAndGet(benchmark::State& state)
{
    const TBenchFolder folder;
    TConfig config(folder.Name("main.set"), "Main", TConfig::OptionReadOnly);
    for (auto _ : state) {
        // Each pass refills the same keys and then reads back "Type" and the right edge of
        // "PosDesk" for every item. The sum keeps those reads from being optimized out.
        Fill(config);
        long sum = 0;
        for (int i = 0; i < KeyCount; ++i) {
            const TConfigKey item(config, "Item", i);
            sum += item.GetValue(0, "Type") + item.GetValue(TRect4{}, "PosDesk").right;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(ConfigSetAndGet)->Unit(benchmark::kMillisecond);

}  // namespace
