// Runs the fuzz targets' entry points over the seed corpus and over deterministic mutations of it, so that
// builds without libFuzzer exercise them too. A fault aborts (or trips the sanitizers).

#include "tests/fuzz/fuzz_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::uint8_t>> Corpus(const std::string& kind)
{
    const fs::path dir = fs::path(std::getenv("KX_TEST_DATA")).parent_path().parent_path() / "fuzz" / "corpus" / kind;
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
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

void RunOver(const std::string& kind, void (*entry)(const std::uint8_t*, std::size_t), int mutations)
{
    const auto corpus = Corpus(kind);
    ASSERT_FALSE(corpus.empty());
    std::mt19937 rng(12345);
    for (const auto& seed : corpus) {
        entry(seed.data(), seed.size());
        for (int i = 0; i < mutations; ++i) {
            const auto m = Mutate(seed, rng);
            entry(m.data(), m.size());
        }
    }
}

TEST(FuzzCorpus, ScriptParser) { RunOver("rc", kxfuzz::FuzzScript, 200); }

TEST(FuzzCorpus, BundleLoader) { RunOver("bundle", kxfuzz::FuzzBundle, 2000); }

}  // namespace
