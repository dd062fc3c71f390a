/*
 * Tests the built-in KxTestFont face directly through Font::Get, without a DC: its metrics at
 * several requested sizes, the sharing of faces between equal requests, and how Draw puts glyph
 * boxes, underline and strike-out onto a Surface. The drawing tests share the TestFontDrawing
 * fixture, which draws with the pen at x 1 and the baseline at y 6 into a 16 × 8 PixelBuffer, and
 * compare Picture() strings in which '.' is paper and '#' is ink. The edge cases cover extreme
 * heights, clipping to several rectangles, explicit per-character advances, bottom-up surfaces and
 * coordinates near the int limits.
 */
#include "platform/text/test_font.h"

#include "tests/platform/text_test_support.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kxp::text;
using namespace kxp::text::fixture;

namespace {

// With width 0 the advance is left to follow from the height.
FontRequest TestFace(int height, int width = 0)
{
    FontRequest r;
    r.face = "KxTestFont";
    r.height = height;
    r.width = width;
    return r;
}

}  // namespace

TEST(TestFontMetrics, FollowTheDocumentedFormulas)
{
    struct Case {
        int height, width;
        int ascent, descent, advance;
    };
    // Every row fits em = |height|, descent = em / 4 rounded down, ascent = em − descent and
    // advance = em / 2 rounded up; for example em 7 gives descent 1, ascent 6 and advance 4.
    // Height 0 behaves as em 11, and both extremes behave as em 2048.
    const Case cases[] = {
        {-16, 0, 12, 4, 8},   // character height
        {16, 0, 12, 4, 8},    // cell height: the same, the face has no internal leading
        {0, 0, 9, 2, 6},      // default size
        {-7, 0, 6, 1, 4},     // odd em: advance rounds up
        {-3, 0, 3, 0, 2},     // too small for a descent
        {-16, 5, 12, 4, 5},   // lfWidth sets the advance
        {INT_MIN, 0, 1536, 512, 1024},  // out of range: clamped, no overflow
        {INT_MAX, 0, 1536, 512, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " width " << c.width);
        const auto font = Font::Get(TestFace(c.height, c.width));
        const FontMetrics& m = font->Metrics();
        EXPECT_EQ(m.ascent, c.ascent);
        EXPECT_EQ(m.descent, c.descent);
        EXPECT_EQ(m.internalLeading, 0);
        EXPECT_EQ(m.aveCharWidth, c.advance);
        EXPECT_EQ(m.maxCharWidth, c.advance);
        EXPECT_TRUE(m.fixedPitch);
        EXPECT_EQ(font->Advance(U'W'), c.advance);
        // Eight characters at the fixed advance, with the space counted like any other character.
        EXPECT_EQ(font->Extent(Wide(u"Hi there")), 8 * c.advance);
    }
}

TEST(TestFontMetrics, SurrogatePairIsOneCharacter)
{
    const auto font = Font::Get(TestFace(-8));
    // The pair counts as one advance, so three characters at 4 give 12.
    EXPECT_EQ(font->Extent(Wide(u"a\U0001F600b")), 3 * 4);
    EXPECT_EQ(font->Extent(Wide(u"")), 0);
}

TEST(FontRegistry, EqualRequestsShareOneFaceAndTheTestNameIgnoresCase)
{
    FontRequest a = TestFace(-12);
    const auto first = Font::Get(a);
    // Equal requests return the same shared pointer, not merely an equal face.
    EXPECT_EQ(Font::Get(a), first);
    a.weight = 700;
    const auto bold = Font::Get(a);
    EXPECT_NE(bold, first);
    EXPECT_EQ(bold->Metrics().weight, 700);
    FontRequest lower = TestFace(-12);
    // A name in different case still resolves to the test face, reported under its canonical
    // spelling.
    lower.face = "kxtestfont";
    EXPECT_EQ(Font::Get(lower)->Metrics().faceName, "KxTestFont");
    EXPECT_EQ(Font::Get(lower)->Metrics().aveCharWidth, 6);
}

class TestFontDrawing : public ::testing::Test {
protected:
    // em 8: ascent 6, descent 2, advance 4, boxes 3 pixels wide.
    FontRequest request = TestFace(-8);
    PixelBuffer buffer{16, 8};

    // Draws in black with the pen at x 1 and the baseline at y 6, limited to the given clip
    // rectangles.
    void Draw(std::u16string text, std::span<const RECT> clip, const int* dx = nullptr)
    {
        const std::vector<WCHAR> units = Wide(text);
        Font::Get(request)->Draw(buffer.surface(), clip, 1, 6, units, dx, RGB(0, 0, 0));
    }
};

TEST_F(TestFontDrawing, BoxesSitOnTheBaselineAndSpacesDrawNothing)
{
    const RECT all = Whole(buffer);
    // 'a' at pen 1 fills columns 1–3, 'b' at 5 fills columns 5–7, the space at 9 draws nothing,
    // and 'c' at 13 fills columns 13–15; rows 0–5 are the ascent above baseline 6.
    Draw(u"ab c", {&all, 1});
    EXPECT_EQ(buffer.Picture(),
              ".###.###.....###\n"
              ".###.###.....###\n"
              ".###.###.....###\n"
              ".###.###.....###\n"
              ".###.###.....###\n"
              ".###.###.....###\n"
              "................\n"
              "................\n");
}

TEST_F(TestFontDrawing, ClipRectanglesBoundEveryPixel)
{
    // No rectangle covers row 3, and above it nothing right of column 5 is painted; the underline
    // lies on row 6 and shows only where the second rectangle covers it, columns 6–15.
    const RECT clip[] = {{0, 0, 6, 3}, {6, 4, 16, 8}};
    request.underline = true;
    Draw(u"ab c", clip);
    EXPECT_EQ(buffer.Picture(),
              ".###.#..........\n"
              ".###.#..........\n"
              ".###.#..........\n"
              "................\n"
              "......##.....###\n"
              "......##.....###\n"
              "......##########\n"
              "................\n");
}

TEST_F(TestFontDrawing, DxPlacesEachCharacterAndTheLinesFollowThePen)
{
    const RECT all = Whole(buffer);
    // The zero last advance makes the run end at the pen of 'c', and 'c' at 14 loses its third
    // column to the buffer edge.
    const int dx[] = {6, 2, 5, 0};
    request.strikeOut = true;
    Draw(u"ab c", {&all, 1}, dx);
    // Pens 1, 7, 9, 14; the run ends at 14, so the strike-out row (6 - 3) covers columns 1..13.
    EXPECT_EQ(buffer.Picture(),
              ".###...###....##\n"
              ".###...###....##\n"
              ".###...###....##\n"
              ".###############\n"
              ".###...###....##\n"
              ".###...###....##\n"
              "................\n"
              "................\n");
}

TEST_F(TestFontDrawing, BottomUpSurfaceGetsTheSamePicture)
{
    PixelBuffer bottomUp(16, 8, true);
    const RECT all = Whole(buffer);
    const std::vector<WCHAR> units = Wide(u"ab c");
    // Colour 0 is the same black as kInk, and both surfaces get identical calls.
    Font::Get(request)->Draw(buffer.surface(), {&all, 1}, 1, 6, units, nullptr, 0);
    Font::Get(request)->Draw(bottomUp.surface(), {&all, 1}, 1, 6, units, nullptr, 0);
    EXPECT_EQ(bottomUp.Picture(), buffer.Picture());
}

TEST_F(TestFontDrawing, HostileCoordinatesAndClipsStayInsideTheSurface)
{
    const RECT beyond[] = {{-100, -100, 1000, 1000}};
    request.underline = true;
    const int dx[] = {INT_MAX, INT_MAX, INT_MIN, INT_MAX};
    const std::vector<WCHAR> units = Wide(u"abcd");
    const auto font = Font::Get(request);
    // A pen near INT_MAX and a baseline near INT_MIN put this whole run far outside the buffer.
    font->Draw(buffer.surface(), beyond, INT_MAX - 2, INT_MIN + 1, units, nullptr, 0);
    // After the first glyph at 14 the next pen would be 14 + INT_MAX, beyond the int range.
    font->Draw(buffer.surface(), beyond, 14, 7, units, dx, 0);
    // Baseline 100 is far below the 8 rows of the buffer.
    font->Draw(buffer.surface(), beyond, -3, 100, units, nullptr, 0);
    // Only the first glyph of the second run lands inside: columns 14..15, rows 1..6, underline row 7.
    EXPECT_EQ(buffer.CountNot(kPaper), 2 * 6 + 2);
}
