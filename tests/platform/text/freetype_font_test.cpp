/*
 * Tests the FreeType-backed text layer: metrics for negative and positive request heights, widths,
 * bold, fixed pitch and width scaling; the mapping of face names to a family and a file, with
 * styles synthesised when a file is missing; anti-aliased drawing, colour blending and clipping;
 * underline and strike-out; independence from FREETYPE_PROPERTIES; the glyph cache budget;
 * fallback for missing or damaged files; and drawing arbitrary code units. Font::Get goes through
 * the shared factory, while OpenDirect opens a face from a file with its own library. Tests
 * compare the two to show that caching does not change the output. Drawing helpers paint black on
 * white and measure ink from the result.
 */
#include "platform/text/font_factory.h"
#include "platform/text/font_mapping.h"
#include "platform/text/freetype_font.h"

#include "tests/platform/text_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

using namespace kxp::text;
using namespace kxp::text::fixture;
using kxp::Pixel;

namespace {

// Only face, height and weight are set; every other field keeps its FontRequest default.
FontRequest Request(std::string face, int height, int weight = 400)
{
    FontRequest r;
    r.face = std::move(face);
    r.height = height;
    r.weight = weight;
    return r;
}

// Mixes ASCII with umlauts and the euro sign, so advances and glyphs beyond ASCII are exercised.
const std::vector<WCHAR> kSample = Wide(u"The quick brown fox, 0123456789 & ÄÖÜ €");

std::string RegularSans() { return std::string(DefaultFontDirectory) + "/DejaVuSans.ttf"; }

// Bypasses Font::Get and its cache, using a newly opened library; the request's face is passed as
// the name to report.
std::unique_ptr<FreeTypeFont> OpenDirect(const FaceFile& file, const FontRequest& request)
{
    return FreeTypeFont::Open(FreeTypeLibrary::Open(), file, request, request.face);
}

// Sum of ink over the picture: 255 per fully painted pixel, for black on white.
long Ink(const PixelBuffer& b)
{
    // Only the low byte is read, which on white paper with black ink is as dark as the other
    // channels. For example, a pixel 0x808080 adds 255 - 0x80 = 127.
    long ink = 0;
    for (int y = 0; y < b.surface().height; ++y)
        for (int x = 0; x < b.surface().width; ++x)
            ink += 255 - long(b.At(x, y) & 0xFF);
    return ink;
}

// The pen starts at x 2 with the baseline at ascent + 2, so the cell's top is row 2. The single
// clip covers the buffer, and a null dx means natural advances.
PixelBuffer Render(const Font& font, const std::vector<WCHAR>& text, int width = 320, int height = 40)
{
    PixelBuffer buffer(width, height);
    const RECT all = Whole(buffer);
    font.Draw(buffer.surface(), {&all, 1}, 2, font.Metrics().ascent + 2, text, nullptr, RGB(0, 0, 0));
    return buffer;
}

}  // namespace

// A negative height sets the em, so Height() minus internalLeading equals the size. A positive
// height sets the whole cell, so the em comes out strictly smaller and these faces must have some
// leading.
TEST(FreeTypeFontMetrics, HeightsFollowTheWindowsSenseOfLfHeight)
{
    for (const char* face : {"MS Sans Serif", "Courier New", "Times New Roman"}) {
        for (const int size : {8, 11, 13, 16, 24, 40}) {
            SCOPED_TRACE(testing::Message() << face << " " << size);
            const auto character = Font::Get(Request(face, -size));
            const FontMetrics& c = character->Metrics();
            EXPECT_EQ(c.Height() - c.internalLeading, size);  // the em is the character height
            EXPECT_GT(c.ascent, c.descent);
            EXPECT_GT(c.descent, 0);
            EXPECT_GE(c.internalLeading, 0);
            const auto cell = Font::Get(Request(face, size));
            EXPECT_EQ(cell->Metrics().Height(), size);  // the cell is exactly what was asked for
            EXPECT_LT(cell->Metrics().Height() - cell->Metrics().internalLeading, size);
        }
    }
    // A height of 0 falls back to an 11-pixel em.
    const FontMetrics& byDefault = Font::Get(Request("Tahoma", 0))->Metrics();
    EXPECT_EQ(byDefault.Height() - byDefault.internalLeading, 11);
}

TEST(FreeTypeFontMetrics, WidthsAdvancesAndExtentsAgree)
{
    const auto font = Font::Get(Request("Arial", -13));
    const FontMetrics& m = font->Metrics();
    // The average width is expected to be exactly the advance of 'x'.
    EXPECT_EQ(m.aveCharWidth, font->Advance(U'x'));
    EXPECT_GE(m.maxCharWidth, font->Advance(U'W'));
    EXPECT_FALSE(m.fixedPitch);
    int sum = 0;
    for (const WCHAR unit : kSample)
        sum += font->Advance(unit);
    // Extent is the plain sum of per-unit advances, with no adjustment between neighbouring
    // characters.
    EXPECT_EQ(font->Extent(kSample), sum);
    EXPECT_GT(font->Advance(U'W'), font->Advance(U'i'));
    // A pair of surrogates measures as its code point, whose glyph is outside the Latin array.
    EXPECT_EQ(font->Extent(Wide(u"\U0001D400")), font->Advance(U'\U0001D400'));
    // Each of these is a single unit, so their advances simply add.
    EXPECT_EQ(font->Extent(Wide(u"\u4E00\u0416")), font->Advance(U'\u4E00') + font->Advance(U'\u0416'));
}

TEST(FreeTypeFontMetrics, BoldIsWiderAndMonoHasEqualAdvances)
{
    const auto regular = Font::Get(Request("Tahoma", -11));
    const auto bold = Font::Get(Request("Tahoma", -11, 700));
    EXPECT_GT(bold->Extent(kSample), regular->Extent(kSample));
    EXPECT_EQ(bold->Metrics().weight, 700);

    const auto mono = Font::Get(Request("Courier New", -12));
    EXPECT_TRUE(mono->Metrics().fixedPitch);
    // Every printable ASCII character, 0x20 to 0x7E, must have the advance of 'M'.
    for (char32_t ch = 0x20; ch < 0x7F; ++ch)
        EXPECT_EQ(mono->Advance(ch), mono->Advance(U'M')) << char(ch);
    EXPECT_EQ(mono->Metrics().aveCharWidth, mono->Metrics().maxCharWidth);
}

TEST(FreeTypeFontMetrics, WidthRequestScalesHorizontally)
{
    // The width field asks for the average character width in pixels; it changes only horizontal
    // scale, so the cell height stays equal.
    FontRequest narrow = Request("Arial", -20);
    narrow.width = 5;
    FontRequest wide = narrow;
    wide.width = 15;
    EXPECT_EQ(Font::Get(narrow)->Metrics().aveCharWidth, 5);
    EXPECT_EQ(Font::Get(wide)->Metrics().aveCharWidth, 15);
    EXPECT_EQ(Font::Get(narrow)->Metrics().Height(), Font::Get(wide)->Metrics().Height());
}

TEST(FontMapping, FaceNamesAndPitchChooseTheFamily)
{
    struct Case {
        const char* face;
        BYTE pitchAndFamily;
        FaceFamily family;
    };
    // Face names match without regard to case ("tahoma", "FIXEDSYS"). A known name wins over the
    // pitch and family bits: Arial with FIXED_PITCH_BIT stays Sans and Courier New with
    // FAMILY_ROMAN stays Mono. Empty or unknown names follow those bits and otherwise default to
    // Sans.
    const Case cases[] = {
        {"MS Sans Serif", 0, FaceFamily::Sans},     {"tahoma", 0, FaceFamily::Sans},
        {"Segoe UI", 0, FaceFamily::Sans},          {"Arial", FIXED_PITCH_BIT, FaceFamily::Sans},
        {"Courier New", 0, FaceFamily::Mono},       {"FIXEDSYS", 0, FaceFamily::Mono},
        {"Lucida Console", 0, FaceFamily::Mono},    {"Terminal", 0, FaceFamily::Mono},
        {"Times New Roman", 0, FaceFamily::Serif},  {"Georgia", 0, FaceFamily::Serif},
        {"", 0, FaceFamily::Sans},                  {"No Such Face", 0, FaceFamily::Sans},
        {"", FIXED_PITCH_BIT, FaceFamily::Mono},    {"No Such Face", FAMILY_MODERN, FaceFamily::Mono},
        {"", FAMILY_ROMAN, FaceFamily::Serif},      {"Courier New", FAMILY_ROMAN, FaceFamily::Mono},
    };
    for (const Case& c : cases) {
        FontRequest r;
        r.face = c.face;
        r.pitchAndFamily = c.pitchAndFamily;
        EXPECT_EQ(ChooseFamily(r), c.family) << c.face << " " << int(c.pitchAndFamily);
    }
}

TEST(FontMapping, ReportedNameIsTheRequestedOneOrTheFamily)
{
    // A requested name is reported unchanged; an empty one reports the face name of the family's
    // file.
    EXPECT_EQ(Font::Get(Request("Tahoma", -11))->Metrics().faceName, "Tahoma");
    EXPECT_EQ(Font::Get(Request("", -11))->Metrics().faceName, "DejaVu Sans");
    FontRequest serif = Request("", -11);
    serif.pitchAndFamily = FAMILY_ROMAN;
    EXPECT_EQ(Font::Get(serif)->Metrics().faceName, "DejaVu Serif");
}

TEST(FontMapping, MissingStyledFilesAreSynthesised)
{
    // The directory holds only the regular sans file and a one-byte file named as the bold serif,
    // so lookup can only succeed by file name.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kx_font_mapping";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(RegularSans(), dir / "DejaVuSans.ttf");
    std::ofstream(dir / "DejaVuSerif-Bold.ttf") << "x";
    const std::string d = dir.string();

    // Sans has only its regular file, so bold and oblique are both synthesised from it. Serif bold
    // exists by name, so only the oblique is synthesised.
    const FaceFile boldItalic = LocateFaceFile(FaceFamily::Sans, true, true, d);
    EXPECT_EQ(boldItalic.path, d + "/DejaVuSans.ttf");
    EXPECT_TRUE(boldItalic.synthesizeBold);
    EXPECT_TRUE(boldItalic.synthesizeOblique);
    const FaceFile serifBoldItalic = LocateFaceFile(FaceFamily::Serif, true, true, d);
    EXPECT_EQ(serifBoldItalic.path, d + "/DejaVuSerif-Bold.ttf");
    EXPECT_FALSE(serifBoldItalic.synthesizeBold);
    EXPECT_TRUE(serifBoldItalic.synthesizeOblique);
    // The default directory has a real mono bold file, so nothing is synthesised.
    const FaceFile real = LocateFaceFile(FaceFamily::Mono, true, false, DefaultFontDirectory);
    EXPECT_EQ(real.path, std::string(DefaultFontDirectory) + "/DejaVuSansMono-Bold.ttf");
    EXPECT_FALSE(real.synthesizeBold);

    // The placeholder "bold serif" is not a font: opening it fails cleanly.
    EXPECT_EQ(OpenDirect(serifBoldItalic, Request("Georgia", -12)), nullptr);
    // A path that does not exist also makes Open return nullptr.
    EXPECT_EQ(OpenDirect(FaceFile{d + "/missing.ttf"}, Request("Georgia", -12)), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(FreeTypeFontSynthesis, EmboldenWidensAndDarkensShearLeansRight)
{
    // All three faces come from the same regular file and differ only in the synthesis flags.
    const FontRequest request = Request("Arial", -16);
    const auto regular = OpenDirect(FaceFile{RegularSans()}, request);
    const auto bold = OpenDirect(FaceFile{RegularSans(), true, false}, request);
    const auto oblique = OpenDirect(FaceFile{RegularSans(), false, true}, request);
    ASSERT_TRUE(regular && bold && oblique);
    EXPECT_GT(bold->Extent(kSample), regular->Extent(kSample));
    // Bold must carry more than 10% more ink; * 11 / 10 is integer arithmetic on the regular
    // total.
    EXPECT_GT(Ink(Render(*bold, kSample)), Ink(Render(*regular, kSample)) * 11 / 10);
    // Shearing leans glyphs but leaves the advances unchanged.
    EXPECT_EQ(oblique->Extent(kSample), regular->Extent(kSample));

    // A vertical bar: in the oblique face its top row lies right of its bottom row.
    const std::vector<WCHAR> bar = Wide(u"l");
    // Returns the ink-weighted mean column of one row, or -1 for a row without ink. For example,
    // full ink at x 3 and x 4 gives (3 x 255 + 4 x 255) / 510 = 3.5.
    const auto columnOfInk = [&](const Font& font, int row) {
        const PixelBuffer b = Render(font, bar, 20, 30);
        long weight = 0, sum = 0;
        for (int x = 0; x < 20; ++x) {
            const long ink = 255 - long(b.At(x, row) & 0xFF);
            weight += ink * x;
            sum += ink;
        }
        return sum == 0 ? -1.0 : double(weight) / double(sum);
    };
    // Rows 10 and 1 above the baseline that Render places at ascent + 2; both lie on the stem of
    // 'l'.
    const int top = 2 + regular->Metrics().ascent - 10, bottom = 2 + regular->Metrics().ascent - 1;
    EXPECT_NEAR(columnOfInk(*regular, top), columnOfInk(*regular, bottom), 0.01);
    // The upright bar must be vertical within 0.01 pixel, and the oblique one at least a pixel
    // further right at the top.
    EXPECT_GT(columnOfInk(*oblique, top), columnOfInk(*oblique, bottom) + 1.0);
}

TEST(FreeTypeFontDrawing, AntiAliasedDeterministicAndIndependentOfTheCache)
{
    // Two renders from the cached font must hash alike, and a face opened directly from the sans
    // file must give the same bytes for this request.
    const auto shared = Font::Get(Request("Segoe UI", -13));
    const PixelBuffer first = Render(*shared, kSample);
    const PixelBuffer second = Render(*shared, kSample);
    EXPECT_EQ(first.Hash(), second.Hash());
    const auto fresh = OpenDirect(FaceFile{RegularSans()}, Request("Segoe UI", -13));
    EXPECT_EQ(Render(*fresh, kSample).Hash(), first.Hash());

    // More than 50 fully black and more than 50 intermediate pixels show that edges are
    // anti-aliased.
    int grey = 0, black = 0;
    for (int y = 0; y < first.surface().height; ++y)
        for (int x = 0; x < first.surface().width; ++x) {
            const Pixel p = first.At(x, y);
            black += p == kInk;
            grey += p != kInk && p != kPaper;
        }
    EXPECT_GT(black, 50);
    EXPECT_GT(grey, 50);
    // Ink stays within the run's box: from the pen start to its end, inside the cell.
    const int right = 2 + shared->Extent(kSample);
    for (int y = 0; y < first.surface().height; ++y)
        for (int x = 0; x < first.surface().width; ++x)
            if (first.At(x, y) != kPaper) {
                EXPECT_GE(x, 1);
                EXPECT_LE(x, right);
                EXPECT_GE(y, 2);
                EXPECT_LT(y, 2 + shared->Metrics().Height());
            }
}

TEST(FreeTypeFontDrawing, ColourBlendsAndClipIsExact)
{
    const auto font = Font::Get(Request("Arial", -20));
    PixelBuffer buffer(120, 30, false, 0x0000FF);  // blue paper
    // Pixels outside both clip rectangles must stay blue. Inside, red and blue must sum to 255
    // with no green: a linear blend. At half coverage, for example, 0x80007F gives 128 + 127 =
    // 255.
    const RECT clip[] = {{10, 0, 40, 30}, {60, 5, 100, 12}};
    font->Draw(buffer.surface(), clip, 0, 22, Wide(u"WWWWWWWWWW"), nullptr, RGB(255, 0, 0));
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const Pixel p = buffer.At(x, y);
            // Mirrors the two clip rectangles; the first spans the whole height.
            const bool inside = (x >= 10 && x < 40) || (x >= 60 && x < 100 && y >= 5 && y < 12);
            if (!inside) {
                ASSERT_EQ(p, 0x0000FFu) << x << "," << y;
            }
            EXPECT_EQ(p & 0x00FF00, 0u);  // red over blue mixes only red and blue
            EXPECT_EQ(((p >> 16) & 0xFF) + (p & 0xFF), 255u) << x << "," << y;
            red += p == 0xFF0000;
        }
    EXPECT_GT(red, 20);
}

TEST(FreeTypeFontDrawing, UnderlineAndStrikeOutLieInsideTheCell)
{
    FontRequest request = Request("Tahoma", -11);
    request.underline = true;
    request.strikeOut = true;
    const auto font = Font::Get(request);
    // Spaces have no glyph ink, so column 4 holds only the two lines, each one fully inked row.
    // The strike-out row must lie between the top and the baseline, and the underline row between
    // the baseline and the bottom.
    const PixelBuffer lines = Render(*font, Wide(u"   "));  // spaces: only the lines have ink
    const int top = 2, bottom = 2 + font->Metrics().Height(), baseline = 2 + font->Metrics().ascent;
    std::vector<int> rows;
    for (int y = 0; y < lines.surface().height; ++y)
        if (lines.At(4, y) == kInk)
            rows.push_back(y);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0], top);
    EXPECT_LT(rows[0], baseline);  // strike-out above the baseline
    EXPECT_GE(rows[1], baseline);  // underline below it
    EXPECT_LT(rows[1], bottom);
    // Non-paper pixels equal 2 x extent, so each line is one pixel thick and spans exactly the
    // run's width.
    EXPECT_EQ(lines.CountNot(kPaper), 2 * font->Extent(Wide(u"   ")));
}

TEST(FreeTypeFontDrawing, EnvironmentCannotChangeTheHintingEngine)
{
    const FontRequest request = Request("Tahoma", -11);
    const auto pinned = OpenDirect(FaceFile{RegularSans()}, request);
    // The reference render and width are taken while the variable is unset.
    const std::uint64_t expected = Render(*pinned, kSample).Hash();
    const int expectedWidth = pinned->Extent(kSample);
    // FREETYPE_PROPERTIES is set only around OpenDirect, which opens a new library. It is unset
    // before the assertions, so a failing ASSERT cannot leave it set for later tests.
    for (const char* properties : {"truetype:interpreter-version=35", "truetype:interpreter-version=38"}) {
        ::setenv("FREETYPE_PROPERTIES", properties, 1);
        const auto font = OpenDirect(FaceFile{RegularSans()}, request);
        ::unsetenv("FREETYPE_PROPERTIES");
        ASSERT_TRUE(font);
        EXPECT_EQ(Render(*font, kSample).Hash(), expected) << properties;
        EXPECT_EQ(font->Extent(kSample), expectedWidth) << properties;
    }
}

TEST(GlyphCacheBudget, StartsAfreshInsteadOfGrowingPastItsBudget)
{
    // Budget of 1000 bytes; each glyph has 400 coverage bytes plus the cache's own overhead per
    // entry.
    GlyphCache cache(1000);
    const auto glyph = [](int bytes) {
        GlyphBitmap g;
        g.width = bytes;
        g.height = 1;
        g.coverage.assign(std::size_t(bytes), 255);
        return g;
    };
    cache.Insert(1, glyph(400));
    cache.Insert(2, glyph(400));
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_NE(cache.Find(1), nullptr);
    const GlyphBitmap& third = cache.Insert(3, glyph(400));  // 3 x (400 + overhead) > 1000
    // Insert returns the stored glyph even when inserting it has just emptied the cache of the
    // older entries.
    EXPECT_EQ(third.width, 400);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Find(1), nullptr);
    EXPECT_LE(cache.Bytes(), 1000u);
}

TEST(FreeTypeFontDrawing, GlyphsEvictedFromTheCacheDrawTheSame)
{
    // At this size a few dozen glyphs fill the cache, so drawing these evicts it several times per run.
    std::vector<WCHAR> many;
    // 64 code units, 0x410 to 0x44F.
    for (WCHAR c = 0x410; c < 0x450; ++c)  // Cyrillic capitals and small letters
        many.push_back(c);
    // A fixed 3-pixel advance keeps all 64 huge glyphs inside the buffer while each one is still
    // rasterised.
    const std::vector<int> dx(many.size(), 3);
    const FontRequest request = Request("Arial", -400);
    const auto draw = [&](const Font& font) {
        PixelBuffer buffer(700, 500);
        const RECT all = Whole(buffer);
        font.Draw(buffer.surface(), {&all, 1}, 0, 380, many, dx.data(), RGB(0, 0, 0));
        return buffer.Hash();
    };
    // The shared font is drawn twice, then a directly opened one; equal hashes show that glyphs
    // rasterised again after eviction match the first ones.
    const auto font = Font::Get(request);
    const std::uint64_t first = draw(*font);
    EXPECT_EQ(draw(*font), first);
    EXPECT_EQ(draw(*OpenDirect(FaceFile{RegularSans()}, request)), first);
}

TEST(FontFallback, MissingAndDamagedFilesStillGiveAWorkingFace)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kx_font_fallback";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto library = FreeTypeLibrary::Open();
    ASSERT_TRUE(library);

    // Nothing there at all: box glyphs under the requested name, sized by the request.
    const auto boxes = MakeFont(Request("Tahoma", -16), library, dir.string());
    // With an empty directory, box glyphs report the requested name and a cell height of 16, and
    // each character advances 8 pixels, so "abc" is 24.
    EXPECT_EQ(boxes->Metrics().faceName, "Tahoma");
    EXPECT_EQ(boxes->Metrics().Height(), 16);
    EXPECT_EQ(boxes->Extent(Wide(u"abc")), 3 * 8);
    // A null library gives the same box advances even though the real directory holds fonts.
    EXPECT_EQ(MakeFont(Request("Tahoma", -16), nullptr, DefaultFontDirectory)->Extent(Wide(u"abc")), 3 * 8);

    // A damaged mono file and a good sans file: the mono request falls back to sans, bold synthesised.
    std::ofstream(dir / "DejaVuSansMono.ttf") << "not a font";
    std::filesystem::copy_file(RegularSans(), dir / "DejaVuSans.ttf");
    // The mono file cannot be opened, so both requests fall back to the sans file.
    const auto mono = MakeFont(Request("Courier New", -16), library, dir.string());
    const auto boldMono = MakeFont(Request("Courier New", -16, 700), library, dir.string());
    EXPECT_EQ(mono->Metrics().faceName, "Courier New");
    EXPECT_FALSE(mono->Metrics().fixedPitch);
    // Fallback is not fixed pitch, its widths equal the sans face's at the same size, and the
    // synthesised bold is wider.
    EXPECT_EQ(mono->Extent(kSample), Font::Get(Request("Arial", -16))->Extent(kSample));
    EXPECT_GT(boldMono->Extent(kSample), mono->Extent(kSample));
    std::filesystem::remove_all(dir);
}

TEST(FreeTypeFontDrawing, AnyCodeUnitsAnywhereTouchOnlyTheClip)
{
    const auto font = Font::Get(Request("Times New Roman", -14, 700));
    std::uint32_t seed = 99;
    // A linear congruential generator with fixed seed 99, so every run draws the same sequence;
    // the low 8 bits are dropped before taking the remainder.
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Lone high and low surrogates, noncharacters, the byte order mark, NUL, newline, tab and
    // zero-width space.
    const WCHAR specials[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xFFFF, 0xFFFE, 0xFEFF, 0x0000, 0x000A, 0x0009, 0x200B};
    PixelBuffer buffer(64, 48, true);
    // Both rectangles reach outside the 64 x 48 buffer; only x < 30, y < 10 and x >= 40, y >= 30
    // may change.
    const RECT clip[] = {{-20, -20, 30, 10}, {40, 30, 100, 100}};
    // Each round draws 0 to 11 units, about half of them from the specials. Offsets run from -20
    // to 20 and may be negative. The pen lands anywhere from x -40 to 79 and y -30 to 69.
    for (int round = 0; round < 300; ++round) {
        std::vector<WCHAR> text;
        for (std::uint32_t i = next(12); i > 0; --i)
            text.push_back(next(2) ? specials[next(std::size(specials))] : WCHAR(next(0x10000)));
        std::vector<int> dx(text.size());
        for (int& d : dx)
            d = int(next(41)) - 20;
        font->Draw(buffer.surface(), clip, int(next(120)) - 40, int(next(100)) - 30, text,
                   next(2) ? dx.data() : nullptr, RGB(0, 0, 0));
    }
    // Every pixel outside both clip areas must still be paper, and some ink must have landed
    // inside them.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (!((x < 30 && y < 10) || (x >= 40 && y >= 30))) {
                ASSERT_EQ(buffer.At(x, y), kPaper) << x << "," << y;
            }
    EXPECT_GT(buffer.CountNot(kPaper), 0);
}
