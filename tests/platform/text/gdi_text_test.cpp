/*
 * Checks the Win32 text functions against the KxTestFont face, whose metrics follow from its em
 * height, so every extent, cell and glyph box below can be worked out by hand. Each test makes its
 * own Canvas, selects a font into the canvas DC, draws or measures, and compares numbers or a
 * character map of the pixels built through Legend. Before deleting a font it created, each test
 * selects the stock SYSTEM_FONT, because deletion fails while the font is still selected (the
 * first test asserts this). The two tests that use a real system face check only repeatability,
 * ink count or the set of colours, not exact pixels.
 */
#include "platform/win32.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstring>

using kxtest::Canvas;
using Rows = std::vector<std::string>;

namespace {

// The test face at em 8: ascent 6, descent 2, advance 4; each glyph is a 3 x 6 box above the baseline.
HFONT TestFont(int height = -8) { return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "KxTestFont"); }

// Colours for the map: white paper, black glyphs, and red, which the tests set as the background
// colour so that filled cells show up.
const std::map<COLORREF, char> Legend{{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}};

}  // namespace

TEST(GdiText, MetricsAndExtentsOfTheTestFace)
{
    Canvas c(4, 4);
    // At em 12 the face should report ascent 9, descent 3 and advance 6, the values asserted
    // below.
    HFONT font = TestFont(-12);
    SelectObject(c.dc(), font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAscent, 9);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit means variable pitch
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), "abc", 3, &size));
    // Three characters at advance 6 give 3 × 6 = 18, and cy is the full cell height, 12.
    EXPECT_EQ(size.cx, 18);
    EXPECT_EQ(size.cy, 12);
    const WCHAR wide[] = {0x20AC, 'x'};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc(), wide, 2, &size));
    // A character above the ANSI range still gets the fixed advance: 2 × 6 = 12.
    EXPECT_EQ(size.cx, 12);
    int fit = -1;
    int dx[3] = {};
    ASSERT_TRUE(GetTextExtentExPointA(c.dc(), "abc", 3, 13, &fit, dx, &size));
    // dx receives the cumulative extents 6, 12 and 18; against a limit of 13 the second character
    // ends at 12 and fits, while the third ends at 18 and does not, so fit is 2.
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx[0], 6);
    EXPECT_EQ(dx[2], 18);
    int widths[3] = {};
    ASSERT_TRUE(GetCharWidth32A(c.dc(), 'a', 'c', widths));
    EXPECT_EQ(widths[1], 6);
    char face[32] = {};
    // With room in the buffer, the return is the number of characters copied without the
    // terminator (10); with no buffer it is the size needed including it (11).
    EXPECT_EQ(GetTextFaceA(c.dc(), 32, face), 10);
    EXPECT_STREQ(face, "KxTestFont");
    EXPECT_EQ(GetTextFaceA(c.dc(), 0, nullptr), 11);
    // Selecting the stock font below releases the test font, so the second DeleteObject succeeds.
    EXPECT_FALSE(DeleteObject(font));  // selected
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiText, FontObjectsKeepTheirLogfont)
{
    LOGFONTA in{};
    in.lfHeight = -13;
    in.lfWeight = FW_BOLD;
    in.lfItalic = 1;
    std::strcpy(in.lfFaceName, "Courier New");
    HFONT font = CreateFontIndirectA(&in);
    LOGFONTA out{};
    // GetObjectA returns the number of bytes written, here the whole LOGFONTA, and the fields come
    // back as they were given.
    EXPECT_EQ(GetObjectA(font, sizeof out, &out), int(sizeof out));
    EXPECT_EQ(out.lfHeight, -13);
    EXPECT_EQ(out.lfWeight, FW_BOLD);
    EXPECT_STREQ(out.lfFaceName, "Courier New");
    LOGFONTW wide{};
    // The wide query converts the face name, so its first unit is the ASCII 'C'.
    EXPECT_EQ(GetObjectW(font, sizeof wide, &wide), int(sizeof wide));
    EXPECT_EQ(wide.lfFaceName[0], 'C');
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    DeleteObject(font);
    // Stock fonts report the same object type as fonts the test creates.
    EXPECT_EQ(GetObjectType(GetStockObject(ANSI_VAR_FONT)), OBJ_FONT);
}

TEST(GdiText, TextOutPlacesBoxesByAlignment)
{
    struct Case {
        const char* name;
        UINT align;
        int x, y;
        Rows expected;
    };
    // Each case places "ab" (two 3 × 6 boxes on 4-pixel advances, 8 wide, in a cell 8 high) by a
    // different reference point; bottom centre at (6, 10) puts the cell's left at 6 − 8 / 2 = 2
    // and its top at 10 − 8 = 2, so the boxes fill columns 2–4 and 6–8 on rows 2–7, and baseline
    // right at (11, 7) starts the text at 11 − 8 = 3.
    const Case cases[] = {
        {"top left", TA_TOP | TA_LEFT, 1, 1,
         {"............", ".###.###....", ".###.###....", ".###.###....", ".###.###....", ".###.###....",
          ".###.###....", "............", "............", "............"}},
        {"baseline right", TA_BASELINE | TA_RIGHT, 11, 7,
         {"............", "...###.###..", "...###.###..", "...###.###..", "...###.###..", "...###.###..",
          "...###.###..", "............", "............", "............"}},
        {"bottom centre", TA_BOTTOM | TA_CENTER, 6, 10,
         {"............", "............", "..###.###...", "..###.###...", "..###.###...", "..###.###...",
          "..###.###...", "..###.###...", "............", "............"}},
    };
    for (const Case& k : cases) {
        Canvas c(12, 10);
        SelectObject(c.dc(), TestFont());
        // Transparent mode keeps the map to '.' and '#' only; the opaque cell fill is tested
        // separately.
        SetBkMode(c.dc(), TRANSPARENT);
        SetTextAlign(c.dc(), k.align);
        ASSERT_TRUE(TextOutA(c.dc(), k.x, k.y, "ab", 2));
        EXPECT_EQ(c.Map(Legend), k.expected) << k.name;
        // Selecting the stock font hands back the test font, which is deleted here; each pass
        // creates a fresh one.
        DeleteObject(SelectObject(c.dc(), GetStockObject(SYSTEM_FONT)));
    }
}

TEST(GdiText, OpaqueBackgroundsClippingAndSpacing)
{
    Canvas c(12, 10);
    HFONT font = TestFont();
    SelectObject(c.dc(), font);
    // The red background makes the cell fill visible as 'r', and a fresh DC draws text in OPAQUE
    // mode.
    SetBkColor(c.dc(), RGB(255, 0, 0));
    // OPAQUE mode fills the text cell (ascent + descent high) behind the glyphs.
    TextOutA(c.dc(), 0, 0, "a", 1);
    // The cell is 4 wide (the advance) and 8 high (ascent 6 + descent 2): the glyph takes columns
    // 0–2 on rows 0–5 and the rest of the cell is red.
    EXPECT_EQ(c.Map(Legend), (Rows{"###r........", "###r........", "###r........", "###r........", "###r........",
                                   "###r........", "rrrr........", "rrrr........", "............", "............"}));
    // ETO_OPAQUE fills the rectangle; ETO_CLIPPED keeps glyphs inside it; lpDx spaces the characters.
    c.Clear(RGB(255, 255, 255));
    // TRANSPARENT mode does not stop ETO_OPAQUE from filling the rectangle with the background
    // colour.
    SetBkMode(c.dc(), TRANSPARENT);
    const RECT r{0, 2, 9, 5};
    const INT dx[] = {5, 5};
    // With dx 5, 'b' starts at column 5 instead of 4, and the glyph rows outside r's rows 2–4 are
    // clipped away.
    ExtTextOutA(c.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "ab", 2, dx);
    const Rows map = c.Map(Legend);
    EXPECT_EQ(map[0], "............");
    EXPECT_EQ(map[2], "###rr###r...");
    EXPECT_EQ(map[4], "###rr###r...");
    EXPECT_EQ(map[5], "............");
    // An empty string with ETO_OPAQUE is the classic solid fill.
    c.Clear(RGB(255, 255, 255));
    const RECT fill{2, 2, 4, 3};
    // Fills only columns 2–3 of row 2, because the right and bottom edges are exclusive.
    ExtTextOutA(c.dc(), 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr);
    EXPECT_EQ(c.Map(Legend)[2], "..rr........");
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, UpdateCpAdvancesTheCurrentPosition)
{
    Canvas c(20, 10);
    HFONT font = TestFont();
    SelectObject(c.dc(), font);
    // With TA_UPDATECP the text starts at the current position and moves it on by the text width.
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveToEx(c.dc(), 2, 0, nullptr);
    TextOutA(c.dc(), 100, 100, "ab", 2);  // coordinates ignored
    POINT p{};
    GetCurrentPositionEx(c.dc(), &p);
    // The start of 2 plus two advances of 4 gives 10.
    EXPECT_EQ(p.x, 10);
    // The alignment has no vertical flag, so it is top: the glyph at x 2 starts on row 0, and row
    // 1 is inked.
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 0));
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, RealFontsDrawDeterministicPixels)
{
    // Draws the same string into a fresh canvas on each call and returns a pixel hash and a count
    // of inked pixels.
    auto render = [] {
        Canvas c(120, 24);
        HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        SelectObject(c.dc(), font);
        SetBkMode(c.dc(), TRANSPARENT);
        // 12 is the byte count of the string, one byte of it given as an escape.
        TextOutA(c.dc(), 2, 2, "Hello, w\xF6rld", 12);
        std::uint64_t hash = 1469598103934665603ull;
        int inked = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x) {
                // Uses the same FNV-1a step as PixelBuffer::Hash, applied to Raw's value for each
                // pixel.
                hash = (hash ^ c.Raw(x, y)) * 1099511628211ull;
                inked += c.At(x, y) != RGB(255, 255, 255);
            }
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        return std::pair(hash, inked);
    };
    const auto first = render();
    const auto second = render();
    // The two renders must match exactly, and an ink count above 50 shows that text was drawn at
    // all.
    EXPECT_EQ(first, second);
    EXPECT_GT(first.second, 50);
}

TEST(GdiText, SurrogatePairsMeasureWhole)
{
    Canvas c(4, 4);
    HFONT font = TestFont(-12);
    SelectObject(c.dc(), font);
    // 'a', a surrogate pair and 'b' are four UTF-16 units but three characters.
    const WCHAR text[] = {'a', 0xD83D, 0xDE00, 'b'};
    int dx[4] = {};
    int fit = 0;
    SIZE size{};
    // The maximum extent of 11 lies between the end of the first character (6) and the end of the
    // pair (12).
    ASSERT_TRUE(GetTextExtentExPointW(c.dc(), text, 4, 11, &fit, dx, &size));
    // The test face advances a low surrogate by 0, so the pair is one character wide.
    EXPECT_EQ(dx[0], 6);
    EXPECT_EQ(dx[1], 12);
    EXPECT_EQ(dx[2], 12);
    EXPECT_EQ(dx[3], 18);
    EXPECT_EQ(size.cx, 18);
    EXPECT_EQ(fit, 1);  // the pair does not fit in 11 and is never split
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, MonochromeTargetsGetOnlyBlackAndWhite)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A 1-bit-per-pixel bitmap that PatBlt fills white, so any pixel that is not white is text.
    HBITMAP mono = CreateBitmap(60, 20, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    PatBlt(dc, 0, 0, 60, 20, WHITENESS);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 1, 1, "Mask", 4);
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF p = GetPixel(dc, x, y);
            // Each pixel is checked on its own so that a failure reports its coordinates.
            EXPECT_TRUE(p == RGB(0, 0, 0) || p == RGB(255, 255, 255)) << x << "," << y;
            black += p == RGB(0, 0, 0);
        }
    EXPECT_GT(black, 10);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    // Puts the DC's original bitmap back so that mono is no longer selected when it is deleted.
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
}
