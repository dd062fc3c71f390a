// Runs every fuzz target's entry point over its seed corpus (tests/fuzz/corpus/<target>/) and over
// deterministic mutations of it, so that builds without libFuzzer exercise them and every input once
// found by fuzzing stays a test. A fault aborts (or trips the sanitizers).

#include "tests/fuzz/fuzz_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kxfuzz {
// Names the target in test output.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace kxfuzz

namespace {

fs::path CorpusFolder(const std::string& target)
{
    return fs::path(std::getenv("KX_TEST_DATA")).parent_path() / "corpus" / target;
}

std::vector<std::vector<std::uint8_t>> Corpus(const std::string& target)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(CorpusFolder(target)))
        names.push_back(entry.path());
    std::sort(names.begin(), names.end());  // the same mutations in every run
    std::vector<std::vector<std::uint8_t>> files;
    for (const fs::path& name : names) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        files.emplace_back(bytes.begin(), bytes.end());
    }
    return files;
}

// Byte flips, truncations and duplications, always the same for a given seed.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> v, std::mt19937& rng)
{
    if (v.empty())
        return v;
    switch (rng() % 4) {
    case 0:
        for (int i = 0; i < 4; ++i)
            v[rng() % v.size()] ^= std::uint8_t(1u << (rng() % 8));
        break;
    case 1:
        v.resize(rng() % v.size());
        break;
    case 2:
        v[rng() % v.size()] = std::uint8_t(rng());
        break;
    default: {
        const std::size_t at = rng() % v.size();
        v.insert(v.begin() + std::ptrdiff_t(at), v.begin(), v.begin() + std::ptrdiff_t(at));
    }
    }
    return v;
}

// Mutations per seed: the compiler, the pattern matcher and the registry reader are slow under the
// sanitizers, and the edit controls and the combo box run a window through every input; the other targets
// are quick.
int MutationsFor(const std::string& target)
{
    if (target == "edit_texts" || target == "combo_box")
        return 50;
    return target == "rc_parser" || target == "string_pattern" ? 150 : target == "registry_file" ? 300 : 1000;
}

class FuzzCorpus : public testing::TestWithParam<kxfuzz::Target> {};

TEST_P(FuzzCorpus, SeedsAndTheirMutationsRunClean)
{
    const kxfuzz::Target& target = GetParam();
    const auto corpus = Corpus(target.name);
    ASSERT_FALSE(corpus.empty()) << "no seeds in " << CorpusFolder(target.name);
    std::mt19937 rng(12345);
    for (const auto& seed : corpus) {
        target.entry(seed.data(), seed.size());
        for (int i = 0; i < MutationsFor(target.name); ++i) {
            const auto m = Mutate(seed, rng);
            target.entry(m.data(), m.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(kxfuzz::Targets().begin(), kxfuzz::Targets().end()),
                         [](const testing::TestParamInfo<kxfuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
