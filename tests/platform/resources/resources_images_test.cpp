// Bitmaps, icons and cursors of the test script as raw resources in the Windows layouts.

#include "platform/win32.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/layout_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the raw bytes of bitmap, icon and cursor resources. A bitmap is a packed DIB: a 40-byte
// header followed by its rows. An icon or cursor group is a directory whose entries name separate
// RT_ICON or RT_CURSOR resources by id, and each entry's byte count must equal the size of the
// resource it names. Data copies a resource into a vector, which is empty when the resource is
// missing.
std::vector<std::uint8_t> Data(LPCSTR type, WORD id)
{
    HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    EXPECT_NE(r, nullptr) << id;
    if (!r)
        return {};
    const auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, r)));
    return {p, p + SizeofResource(nullptr, r)};
}

TEST(ResourceImages, BitmapIsAPackedDib)
{
    const auto dib = Data(RT_BITMAP, IDB_SMALL);
    ASSERT_EQ(dib.size(), 40u + 2 * 12u);  // header, two rows of 3 pixels padded to 12 bytes
    LayoutReader r(dib.data(), dib.size());
    EXPECT_EQ(r.Dword(), 40u);
    EXPECT_EQ(r.Dword(), 3u);
    EXPECT_EQ(r.Dword(), 2u);
    // Bottom row first: white, black, grey; blue-green-red byte order.
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 40, dib.begin() + 49),
              (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 128, 128, 128}));
    // The second row starts at byte 52 because 3 pixels of 3 bytes are padded to 12 bytes: 40 + 12
    // = 52.
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 52, dib.begin() + 61),
              (std::vector<std::uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0}));
}

TEST(ResourceImages, BitmapPixelsFollowTheColourTableEvenWhenTheFileLeftAGap)
{
    const auto dib = Data(RT_BITMAP, IDB_GAP);
    ASSERT_EQ(dib.size(), 40u + 8u + 8u);
    // After the 40-byte header come an 8-byte colour table and then 8 bytes of pixel rows.
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 48, dib.end()),
              (std::vector<std::uint8_t>{0x01, 0x10, 0, 0, 0x11, 0x00, 0, 0}));
}

TEST(ResourceImages, IconGroupListsItsImages)
{
    const auto group = Data(RT_GROUP_ICON, IDI_APP);
    LayoutReader r(group.data(), group.size());
    // Group header: reserved 0, type 1 for icons (2 for the cursor group below), then the image
    // count.
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 1);
    ASSERT_EQ(r.Word(), 2);
    const struct {
        std::uint8_t width;
        std::uint16_t bitCount;
    } expected[] = {{16, 32}, {32, 32}};
    for (const auto& e : expected) {
        EXPECT_EQ(r.Byte(), e.width);
        EXPECT_EQ(r.Byte(), e.width);
        // The colour count and reserved bytes are not checked.
        r.Byte();
        r.Byte();
        EXPECT_EQ(r.Word(), 1);
        EXPECT_EQ(r.Word(), e.bitCount);
        const std::uint32_t bytes = r.Dword();
        const std::uint16_t id = r.Word();
        EXPECT_EQ(Data(RT_ICON, id).size(), bytes);
    }
    const auto dib = Data(RT_ICON, 1);
    ASSERT_GE(dib.size(), 12u);
    // Byte 8 is the DIB header's height field, so a 16-pixel icon stores 32 there.
    EXPECT_EQ(dib[8], 32);  // height doubled: colour image over mask
    const auto png = Data(RT_ICON, 2);
    ASSERT_GE(png.size(), 8u);
    // The second image is stored as PNG, recognised by the 'P' of its signature at byte 1.
    EXPECT_EQ(png[1], 'P');
}

TEST(ResourceImages, CursorKeepsItsHotSpot)
{
    const auto group = Data(RT_GROUP_CURSOR, IDC_TEST_HAND);
    LayoutReader r(group.data(), group.size());
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 2);
    ASSERT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 16);
    EXPECT_EQ(r.Word(), 32);  // doubled height
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 32);
    const std::uint32_t bytes = r.Dword();
    const auto cursor = Data(RT_CURSOR, r.Word());
    EXPECT_EQ(cursor.size(), bytes);
    LayoutReader c(cursor.data(), cursor.size());
    // A cursor image starts with its hot spot, x 3 and y 5, before the 40-byte DIB header.
    EXPECT_EQ(c.Word(), 3);
    EXPECT_EQ(c.Word(), 5);
    EXPECT_EQ(c.Dword(), 40u);
}

}  // namespace
