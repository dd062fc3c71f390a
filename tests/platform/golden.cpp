/*
 * Compares a rendered surface pixel by pixel with a stored PNG, ignoring the top byte of each
 * pixel. On a mismatch it writes the actual picture and a difference picture to the output folder.
 * Env reads the variables that choose the data folder, the output folder and the update mode.
 */
#include "tests/platform/golden.h"

#include "platform/graphics/snapshot.h"

#include <cstdlib>
#include <filesystem>

namespace kxtest {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string OutputPath(const std::string& file)
{
    std::filesystem::path dir = Env("KX_TEST_OUTPUT");
    // An unset and an empty variable both come back empty from Env, so either one picks the
    // temporary folder.
    if (dir.empty()) dir = std::filesystem::temp_directory_path() / "kx-test-output";
    std::error_code ignored;
    // A failure to create the folder is ignored, and the path is returned anyway.
    std::filesystem::create_directories(dir, ignored);
    return (dir / file).string();
}

::testing::AssertionResult MatchesGolden(const kxp::Surface& surface, const std::string& name)
{
    const std::filesystem::path data = Env("KX_TEST_DATA");
    if (data.empty()) return ::testing::AssertionFailure() << "KX_TEST_DATA is not set";
    const std::string golden = (data / (name + ".png")).string();
    // Update mode overwrites the golden picture and passes without comparing.
    if (Env("KX_UPDATE_GOLDEN") == "1") {
        if (!kxp::SavePng(surface, golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess() << "updated " << golden;
    }
    const auto expected = kxp::ReadPng(golden);
    if (!expected) return ::testing::AssertionFailure() << "cannot read " << golden;

    int differing = 0;
    const bool sameSize = expected->width == surface.width && expected->height == surface.height;
    std::vector<kxp::Pixel> diff(std::size_t(surface.width) * std::size_t(surface.height));
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            const kxp::Pixel actual = surface.Row(y)[x] & 0xFFFFFF;
            const bool inside = x < expected->width && y < expected->height;
            // Pixels beyond a smaller golden picture compare with ~0u, which a value masked to 24
            // bits never equals, so they count as differing.
            const kxp::Pixel wanted = inside ? expected->pixels[std::size_t(y) * expected->width + x] & 0xFFFFFF : ~0u;
            // In the diff picture built below, white 0xFFFFFF becomes 0x3F3F3F + 0xBFBFBF =
            // 0xFEFEFE and black becomes 0xBFBFBF.
            const bool same = actual == wanted;
            differing += !same;
            // Unchanged pixels faded towards white, changed ones pure red.
            diff[std::size_t(y) * surface.width + x] = same ? ((actual >> 2) & 0x3F3F3F) + 0xBFBFBF : 0xFF0000;
        }
    // A golden picture larger than the surface leaves differing at zero, so the size check is
    // still needed.
    if (sameSize && differing == 0) return ::testing::AssertionSuccess();
    kxp::SavePng(surface, OutputPath(name + ".actual.png"));
    kxp::SavePng(kxp::Surface{diff.data(), surface.width, surface.height, surface.width}, OutputPath(name + ".diff.png"));
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ"
                                         << (sameSize ? "" : " (sizes differ)") << "; see "
                                         << OutputPath(name + ".diff.png");
}

}  // namespace kxtest
