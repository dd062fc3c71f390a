// Line painting in the test font (em 12: ascent 9, descent 3, 6 pixels a character; em 8: ascent 6,
// descent 2): layouts by hand, alignment within least widths, hit tests on each side of a character's
// middle, the caret and bar clamps, and the painted line as a picture.

#include "graphics/bitmap.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"
#include "graphics/line_painting.h"

#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Widens each byte to one UTF-16 unit with no code page conversion; the unsigned char cast keeps
// bytes above 127 from sign-extending to huge units.
TString<unsigned short> Wide(const char* text)
{
    std::basic_string<unsigned short> out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
    return TString<unsigned short>(out);
}

// A solid bitmap of one colour.
TBitmap SolidBitmap(HDC like, int w, int h, COLORREF colour)
{
    TBitmap bitmap(like, w, h);
    const HDC dc = ::CreateCompatibleDC(like);
    // The old object is put back before DeleteDC so the bitmap is not left selected in a DC that
    // is about to be destroyed.
    const HGDIOBJ old = ::SelectObject(dc, bitmap.GetHandle());
    const HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT r{0, 0, w, h};
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

class LinePaintingTest : public ::testing::Test {
protected:
    // A negative height asks for the character (em) height in pixels, as in GDI's LOGFONT.
    TFont big{"KxTestFont", -12};
    TFont small{"KxTestFont", -8};
    kxtest::Canvas canvas{40, 20};
    TDC dc{canvas.dc()};
};

TEST_F(LinePaintingTest, ElementsSitOnTheBaselineCentredOrAtTheTopOfTheCentredLine)
{
    const TBitmap bitmap = SolidBitmap(canvas.dc(), 10, 4, RGB(255, 0, 0));
    TLinePainting line;
    TLineElement* a = line.Add(TTextElement::Create(Wide("AB"), big, TColor::White, TColor::Black));
    TLineElement* b = line.Add(TTextElement::Create(Wide("xy"), small, TColor::White, TColor::Black));
    TLineElement* c = line.Add(TBitmapElement::Create(bitmap));
    TLineElement* d = line.AddSpace(5);
    TLineElement* e = line.Add(TTextElement::Create(Wide("z"), small, TColor::White, TColor::Black, -1, 0));
    // The call is made only for its layout side effect; the hit result is ignored.
    line.FindAt(dc, TPoint(0, 0), TRect(0, 0, 100, 20), 3);  // lays out for height 20, x origin 3
    EXPECT_EQ(line.GetLineHeight(), 12);
    // Each width is the text's character count times its width: "AB" 2 × 6, "xy" 2 × 4, the bitmap
    // 10, the space 5 and "z" 4, which is 39.
    EXPECT_EQ(line.GetTotalWidth(), 12 + 8 + 10 + 5 + 4);
    // The line's top is (20 - 12) / 2 = 4; the small text's baseline (its bottom less its descent) meets
    // the big text's, 16 - 3.
    EXPECT_EQ(a->rect, TRect(3, 4, 15, 16));
    // The big text's baseline is 16 - 3 = 13, so the small text's bottom is 13 + 2 = 15 and its
    // top is 15 - 8 = 7.
    EXPECT_EQ(b->rect, TRect(15, 7, 23, 15));
    // The bitmap is centred in the line: 4 + (12 - 4) / 2 = 8.
    EXPECT_EQ(c->rect, TRect(23, 8, 33, 12));
    // A space has no height and sits at the line's middle, (4 + 16) / 2 = 10.
    EXPECT_EQ(d->rect, TRect(33, 10, 38, 10));
    EXPECT_EQ(e->rect, TRect(38, 4, 42, 12));  // neither flag: at the line's top
}

TEST_F(LinePaintingTest, ALineWithoutTextHasNoHeightAndItsElementsSitAtTheMiddle)
{
    const TBitmap bitmap = SolidBitmap(canvas.dc(), 10, 4, RGB(255, 0, 0));
    TLinePainting line;
    // The two numbers add room beside the bitmap, here 2 before and 3 after, so the element is 15
    // wide.
    TLineElement* c = line.Add(TBitmapElement::Create(bitmap, 2, 3));
    line.AddSpace(4);
    // With no text the line height is 0, so the middle is row 10 and the 4-pixel bitmap spans rows
    // 8 to 12.
    line.FindAt(dc, TPoint(1, 1), TRect(0, 0, 40, 20), 0);
    EXPECT_EQ(line.GetLineHeight(), 0);
    EXPECT_EQ(c->rect, TRect(0, 8, 15, 12));
    // The width is the 15-pixel bitmap element plus the 4-pixel space; the height stays 0.
    EXPECT_EQ(line.ComputeSize(), TSize(19, 0));
}

TEST_F(LinePaintingTest, TheContentSitsWithinTheLeastWidthByItsFlag)
{
    // The third argument fixes each character at 5 pixels.
    const TFont fiveWide("KxTestFont", -8, 5);  // "ab" is 10 pixels wide
    // Each case expects the text at the slack in the 40-pixel width: right 40 - 10 = 30, centred
    // 30 / 2 = 15, and left or no flag at 0.
    const struct {
        unsigned flags;
        int textStart;
    } cases[] = {{TLineElement::RightInMinWidth, 30}, {TLineElement::CentredInMinWidth, 15},
                 {TLineElement::LeftInMinWidth, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TLinePainting line;
        TLineElement* text = line.Add(TTextElement::Create(Wide("ab"), fiveWide, TColor::White, TColor::Black, 40, c.flags));
        // With the caret before the first character, GetCaretX reports where the text starts.
        line.SetCaretPosition(text, 0);
        line.FindAt(dc, TPoint(0, 0), TRect(0, 0, 60, 20), 0);
        EXPECT_EQ(text->rect.Width(), 40);
        EXPECT_EQ(text->contentWidth, 10);
        EXPECT_EQ(line.GetCaretX(), c.textStart);
    }
}

// The first element starts at rect.left + origin = 15 with 6-pixel characters; "ef" follows at 39
// with 4-pixel ones. Without the upper flag the index is the character under x. With it, the index
// is the nearer character edge: 15 to 17 give 0 and 18 to 20 give 1. The element's last column,
// 38, gives 4 with the flag, one past the end.
TEST_F(LinePaintingTest, HitTestsFindTheCharacterOnEachSideOfItsMiddle)
{
    TLinePainting line;
    TLineElement* first = line.Add(TTextElement::Create(Wide("ABCD"), big, TColor::White, TColor::Black));
    TLineElement* second = line.Add(TTextElement::Create(Wide("ef"), small, TColor::White, TColor::Black));
    const TRect rect(10, 0, 110, 20);
    const int origin = 5;  // the first character spans x 15 .. 20 of the DC
    const struct {
        int x;
        bool upper;
        TLineElement* element;
        int index;
    } cases[] = {
        {15, false, first, 0}, {17, true, first, 0},   {18, true, first, 1},   {20, false, first, 0},
        {21, false, first, 1}, {23, true, first, 1},   {24, true, first, 2},   {38, false, first, 3},
        {38, true, first, 4},  {39, false, second, 0}, {46, false, second, 1}, {47, false, nullptr, -1},
        {14, false, nullptr, -1}, {9, false, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.upper ? " upper" : ""));
        // The index is preset so each case checks that FindAt writes -1 on a miss.
        int index = 99;
        EXPECT_EQ(line.FindAt(dc, TPoint(c.x, 10), rect, origin, &index, c.upper), c.element);
        EXPECT_EQ(index, c.index);
    }
    int index = 99;
    EXPECT_EQ(line.FindAt(dc, TPoint(20, 25), rect, origin, &index), nullptr);  // below the rectangle
    EXPECT_EQ(index, -1);
}

TEST_F(LinePaintingTest, TheCaretIndexIsClampedToTheTextAndOnlyTextHoldsIt)
{
    const TBitmap bitmap = SolidBitmap(canvas.dc(), 4, 4, RGB(255, 0, 0));
    TLinePainting line;
    TLineElement* text = line.Add(TTextElement::Create(Wide("ABC"), big, TColor::White, TColor::Black));
    TLineElement* picture = line.Add(TBitmapElement::Create(bitmap));
    // Asked indices are clamped to 0 through the text length 3, and the caret x is the kept index
    // times 6.
    const struct {
        int asked, kept, x;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {2, 2, 12}, {3, 3, 18}, {99, 3, 18}};
    for (const auto& c : cases) {
        line.SetCaretPosition(text, c.asked);
        // Lays the line out again so GetCaretX reflects the new index.
        line.ComputeSize();
        EXPECT_EQ(line.GetCaretIndex(), c.kept) << c.asked;
        EXPECT_EQ(line.GetCaretX(), c.x) << c.asked;
    }
    // A bitmap cannot take the caret, and the attempt leaves no element holding it.
    line.SetCaretPosition(picture, 1);
    EXPECT_EQ(line.GetElementWithCaret(), nullptr);
    line.Clear();
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.GetElementWithCaret(), nullptr);
}

TEST_F(LinePaintingTest, APaintedLineWithBarBitmapAndCaretMatchesItsPicture)
{
    kxtest::Canvas target(30, 16);
    TDC targetDc(target.dc());
    const TBitmap bitmap = SolidBitmap(target.dc(), 3, 4, RGB(255, 0, 0));
    // The true argument lets DrawLine paint the bar, whose width is the fraction passed last, here
    // half of 30.
    TLinePainting line(true);
    TLineElement* text = line.Add(TTextElement::Create(Wide("AB"), big, TColor::Transparent, TColor::Black));
    line.Add(TBitmapElement::Create(bitmap, 1, 0));
    line.SetCaretPosition(text, 1);
    // The returned size is the 12-pixel text plus 1 + 3 for the bitmap and its margin, by the
    // 12-pixel line height.
    EXPECT_EQ(line.DrawLine(targetDc, TRect(0, 0, 30, 16), 0, TColor::White, -1, 0.5), TSize(16, 12));
    const COLORREF bar = TLinePainting::BarColour;
    // The caret at index 1 is column 6. It inverts that column over the line's rows 2 to 13,
    // turning glyph black to white above the baseline and the bar to 'i' below it. Rows 0, 1, 14
    // and 15 lie outside the line and keep the bar.
    const std::vector<std::string> expected = {
        "bbbbbbbbbbbbbbb...............",
        "bbbbbbbbbbbbbbb...............",
        "#####b.####bbbb...............",  // the glyphs' top row: the line's top is (16 - 12) / 2
        "#####b.####bbbb...............",
        "#####b.####bbbb...............",
        "#####b.####bbbb...............",
        "#####b.####bbrrr..............",  // the bitmap centred: 2 + (12 - 4) / 2
        "#####b.####bbrrr..............",
        "#####b.####bbrrr..............",
        "#####b.####bbrrr..............",
        "#####b.####bbbb...............",
        "bbbbbbibbbbbbbb...............",  // below the baseline: the caret column inverts the bar
        "bbbbbbibbbbbbbb...............",
        "bbbbbbibbbbbbbb...............",
        "bbbbbbbbbbbbbbb...............",
        "bbbbbbbbbbbbbbb...............",
    };
    // Map turns each pixel into the character its colour is paired with; bar ^ 0xFFFFFF is the
    // inverted bar.
    EXPECT_EQ(target.Map({{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {bar, 'b'}, {bar ^ 0xFFFFFF, 'i'},
                          {RGB(255, 0, 0), 'r'}}),
              expected);
}

// The fraction is clamped to 0 through 1, and the bar's end is rounded up: 0.01 × 30 = 0.3 gives
// 1. NaN draws no bar.
TEST_F(LinePaintingTest, TheBarFractionIsClampedAndItsEdgeRoundsUp)
{
    const struct {
        double fraction;
        int barEnd;
    } cases[] = {{-1.0, 0}, {0.0, 0}, {0.01, 1}, {0.5, 15}, {1.0, 30}, {7.0, 30}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        kxtest::Canvas target(30, 4);
        TDC targetDc(target.dc());
        TLinePainting line(true);
        // The line is empty, so only the bar and the white background are painted.
        line.DrawLine(targetDc, TRect(0, 0, 30, 4), 0, TColor::White, -1, c.fraction);
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(target.At(x, 1), x < c.barEnd ? TLinePainting::BarColour : RGB(255, 255, 255)) << x;
    }
}

TEST_F(LinePaintingTest, CharactersOutsideTheCodePageKeepOneIndexEach)
{
    // One BMP character outside the code page and one surrogate pair, two units, each shown as
    // '?'.
    std::basic_string<unsigned short> text = {'a', 0x4E2D, 0xD83D, 0xDE00, 'b'};
    TLinePainting line;
    auto* element = static_cast<TTextElement*>(line.Add(TTextElement::Create(TString<unsigned short>(text), big, TColor::White, TColor::Black)));
    EXPECT_EQ(element->GetShownText(), "a???b");
    int index = -1;
    // With no origin, x 25 falls in the fifth 6-pixel cell (24 to 29), so 'b' keeps index 4.
    line.FindAt(dc, TPoint(25, 10), TRect(0, 0, 100, 20), 0, &index);
    EXPECT_EQ(index, 4);
}

}  // namespace
