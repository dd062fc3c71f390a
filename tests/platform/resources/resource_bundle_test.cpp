// Malformed bundles are refused as a whole, never read out of bounds: truncations, every header and
// directory field corrupted, random bytes.

#include "platform/kernel/kernel.h"
#include "platform/resources/modules.h"
#include "platform/resources/resource_bundle.h"
#include "platform/resources/resource_bundle_format.h"
#include "platform/resources/version_block.h"

#include "tests/platform/test_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace fs = std::filesystem;
namespace fmt = kxp::bundle;
using kxp::res::ResourceBundle;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A bundle with two entries, one of them named, so that every field has something to point at.
Bytes ValidBundle()
{
    // Tests ResourceBundle::FromBytes on a hand-built two-entry bundle. ValidBundle keeps the
    // header of a single-resource bundle, then rewrites the entry count, name pool and total size,
    // and writes both directory entries, so that data, a named entry and a name pool all exist.
    // Each test then truncates it, overwrites one 32-bit field or randomises bytes, and expects
    // the whole bundle to be refused. The last test checks that LoadLibraryA reports such a
    // refusal as ERROR_BAD_EXE_FORMAT. All fields are written little-endian.
    Bytes b = kxp::res::SingleResourceBundle(10, 7, 0x0409, {1, 2, 3, 4, 5});
    // Add a named second entry by hand: directory grows by one entry, the pool gets "AB".
    const std::uint32_t poolAt = fmt::HeaderSize + 2 * fmt::EntrySize;
    // The 8-byte pool holds a 2-byte character count and two 2-byte characters, padded.
    const std::uint32_t dataAt = poolAt + 8;
    Bytes out(b.begin(), b.begin() + fmt::HeaderSize);
    auto put32 = [](Bytes& v, std::size_t at, std::uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v[at + std::size_t(i)] = std::uint8_t(x >> (8 * i));
    };
    // Layout traced: entry 0's 5 bytes start at dataAt and are padded to 8, and entry 1's 4 bytes
    // follow at dataAt + 8, so the buffer ends at dataAt + 12.
    out.resize(dataAt + 8 + 4, 0);
    put32(out, fmt::OffEntryCount, 2);
    put32(out, fmt::OffNamePool, poolAt);
    put32(out, fmt::OffNamePoolSize, 8);
    // The total size must equal the buffer length exactly, which is what makes every shorter
    // prefix in the truncation test invalid.
    put32(out, fmt::OffTotalSize, std::uint32_t(out.size()));
    // Entry 0: RT_RCDATA 7, 5 bytes. Entry 1: RT_RCDATA "AB", 4 bytes.
    const std::size_t e0 = fmt::HeaderSize, e1 = e0 + fmt::EntrySize;
    put32(out, e0 + fmt::EntType, 10);
    put32(out, e0 + fmt::EntName, 7);
    // Language 0x0409 stored little-endian, low byte first.
    out[e0 + fmt::EntLanguage] = 0x09;
    out[e0 + fmt::EntLanguage + 1] = 0x04;
    put32(out, e0 + fmt::EntOffset, dataAt);
    put32(out, e0 + fmt::EntSize, 5);
    put32(out, e1 + fmt::EntType, 10);
    // NameFlag marks the value as an offset into the name pool instead of a numeric id; offset 0
    // is the pool's first string.
    put32(out, e1 + fmt::EntName, fmt::NameFlag | 0);
    put32(out, e1 + fmt::EntOffset, dataAt + 8);
    put32(out, e1 + fmt::EntSize, 4);
    out[poolAt] = 2;
    // The name is stored as mixed-case "aB" so the load test can show it comes back upper-cased.
    out[poolAt + 2] = 'a';
    out[poolAt + 4] = 'B';
    // Only entry 0's bytes are filled with 1 to 5; entry 1's 4 bytes stay zero.
    for (int i = 0; i < 5; ++i)
        out[dataAt + std::size_t(i)] = std::uint8_t(i + 1);
    return out;
}

// Same little-endian writer as the lambda in ValidBundle, used by the tests to overwrite single
// fields.
void Put32(Bytes& v, std::size_t at, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + std::size_t(i)] = std::uint8_t(x >> (8 * i));
}

TEST(ResourceBundleLoader, AcceptsAWellFormedBundle)
{
    const auto bundle = ResourceBundle::FromBytes(ValidBundle());
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->Entries().size(), 2u);
    EXPECT_EQ(bundle->Entries()[1].name.name, u"AB");  // names are upper-cased on load
    // Find returns a list of entry indices for the type and name, and front() picks the first,
    // here entry 1 with its 4 bytes.
    const auto* found = bundle->Find({10, {}}, {0, u"AB"});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(bundle->Entries()[found->front()].size, 4u);
}

TEST(ResourceBundleLoader, RefusesEveryTruncation)
{
    const Bytes valid = ValidBundle();
    // Every prefix from 0 bytes up to one byte short must be refused; n is streamed so a failure
    // reports the length.
    for (std::size_t n = 0; n < valid.size(); ++n)
        EXPECT_FALSE(ResourceBundle::FromBytes(Bytes(valid.begin(), valid.begin() + std::ptrdiff_t(n)))) << n;
}

TEST(ResourceBundleLoader, RefusesCorruptedFields)
{
    const std::size_t e0 = fmt::HeaderSize, e1 = e0 + fmt::EntrySize;
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"magic", fmt::OffMagic, 0x4252584C},
        {"version", fmt::OffVersion, 2 | (fmt::HeaderSize << 16)},
        {"header size", fmt::OffVersion, 1 | (16u << 16)},
        {"total size", fmt::OffTotalSize, 10},
        {"entry count", fmt::OffEntryCount, 0x10000000},
        {"entry count past the end", fmt::OffEntryCount, 5},
        {"directory inside the header", fmt::OffDirectory, 4},
        {"directory past the end", fmt::OffDirectory, 0xFFFFFFF0},
        {"pool past the end", fmt::OffNamePool, 0xFFFFFF00},
        {"pool size past the end", fmt::OffNamePoolSize, 0xFFFFFFFF},
        {"type zero", e0 + fmt::EntType, 0},
        {"type too large", e0 + fmt::EntType, 0x10000},
        {"name outside the pool", e1 + fmt::EntName, fmt::NameFlag | 6},
        {"name at an odd offset", e1 + fmt::EntName, fmt::NameFlag | 1},
        {"data past the end", e0 + fmt::EntOffset, 0x7FFFFFFC},
        {"data inside the header", e0 + fmt::EntOffset, 4},
        {"data misaligned", e0 + fmt::EntOffset, fmt::HeaderSize + 2 * fmt::EntrySize + 9},
        {"size past the end", e0 + fmt::EntSize, 0xFFFFFFF0},
        {"duplicate entry", e1 + fmt::EntName, 7},
    };
    for (const auto& c : cases) {
        Bytes b = ValidBundle();
        Put32(b, c.at, c.value);
        // Copying entry 0's language into entry 1 makes the two entries match in every key field.
        if (c.at == e1 + fmt::EntName && c.value == 7) {  // same type, name and language as entry 0
            b[e1 + fmt::EntLanguage] = 0x09;
            b[e1 + fmt::EntLanguage + 1] = 0x04;
        }
        EXPECT_FALSE(ResourceBundle::FromBytes(b)) << c.what;
    }
    Bytes longName = ValidBundle();
    // This offset is poolAt, the low byte of the pool's character count; 200 characters of 2 bytes
    // need 400 bytes, far past the 8-byte pool.
    longName[fmt::HeaderSize + 2 * fmt::EntrySize] = 200;  // name count far beyond the pool
    EXPECT_FALSE(ResourceBundle::FromBytes(longName));
}

TEST(ResourceBundleLoader, RandomBytesNeverCrash)
{
    // A fixed seed makes the 3000 mutated and 300 random inputs the same on every run, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    const Bytes valid = ValidBundle();
    for (int i = 0; i < 3000; ++i) {
        Bytes b = valid;
        const int flips = 1 + int(rng() % 8);
        for (int k = 0; k < flips; ++k)
            b[rng() % b.size()] = std::uint8_t(rng());
        // A mutation can leave a legal bundle, so acceptance is not a failure here; only reads
        // outside the buffer are.
        if (const auto bundle = ResourceBundle::FromBytes(b))
            for (const auto& e : bundle->Entries())
                for (std::uint32_t j = 0; j < e.size; ++j)
                    (void)e.data[j];  // the sanitizers check every byte a valid bundle claims
    }
    for (int i = 0; i < 300; ++i) {
        Bytes b(rng() % 512);
        for (auto& x : b)
            x = std::uint8_t(rng());
        // Random buffers get the correct magic, so they are not refused on the magic alone and
        // must fail on later checks.
        if (b.size() >= 4)
            std::copy(fmt::Magic, fmt::Magic + 4, b.begin());
        EXPECT_FALSE(ResourceBundle::FromBytes(b));
    }
}

TEST(ResourceBundleLoader, AMalformedFileFailsToLoadWithAnErrorCode)
{
    Bytes b = ValidBundle();
    // Entry 0's size is set past the end, the same corruption as the "size past the end" case, to
    // see how a load through a file reports it.
    Put32(b, fmt::HeaderSize + fmt::EntSize, 0xFFFFFFF0);
    const fs::path p = TestOutput() / "modules" / "corrupt.kxr";
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(p.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

}  // namespace
