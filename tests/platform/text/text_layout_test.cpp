#include "platform/text/text_layout.h"

#include "tests/platform/text_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace kxp::text;
using namespace kxp::text::fixture;

namespace {

// The test face at em 8: every character 4 pixels wide, lines 8 pixels high, tab stops every 32 pixels.
std::shared_ptr<const Font> Face()
{
    FontRequest r;
    r.face = "KxTestFont";
    r.height = -8;
    return Font::Get(r);
}

// Keeps ASCII units and turns every other unit into '?', so a surrogate pair shows as two '?'.
std::string Narrow(const std::vector<WCHAR>& text)
{
    std::string out;
    for (const WCHAR unit : text)
        out += unit < 0x80 ? char(unit) : '?';
    return out;
}

// One line per row: "y: x'text' x'text' _x+width", then "bounds l,t,r,b height h".
std::string Trace(const TextLayout& layout)
{
    std::ostringstream out;
    for (const TextLine& line : layout.lines) {
        out << line.y << ":";
        for (const TextRun& run : line.runs)
            out << " " << run.x << "'" << Narrow(run.text) << "'";
        // A line's prefix is traced after its runs, as its start x and width.
        if (line.prefix)
            out << " _" << line.prefix->x << "+" << line.prefix->width;
        out << "\n";
    }
    // Bounds are traced apart from the run positions; in the cases below they start at the
    // rectangle's left and top even when the text is centred, right-aligned or shifted down.
    out << "bounds " << layout.bounds.left << "," << layout.bounds.top << "," << layout.bounds.right << ","
        << layout.bounds.bottom << " height " << layout.height;
    return out.str();
}

// Uses the 40 × 32 box unless a rectangle is given, and returns the trace.
std::string Lay(const std::u16string& text, UINT format, RECT rect = {0, 0, 40, 32})
{
    const auto font = Face();
    return Trace(LayOutText(Wide(text), rect, format, FontMeasurer(*font)));
}

struct Case {
    const char* name;
    std::u16string text;
    UINT format;
    RECT rect;
    const char* expected;
};

void RunCases(std::span<const Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(Lay(c.text, c.format, c.rect), c.expected) << c.name;
}

// 40 × 32 holds ten characters across and four lines down.
constexpr RECT kBox{0, 0, 40, 32};

}  // namespace

TEST(TextLayout, AlignsLinesInTheRectangle)
{
    // Centre: (40 − 12) / 2 = 14, and with 41 the half pixel rounds down to 14 again. Vertical
    // placement needs DT_SINGLELINE: vcenter gives (32 − 8) / 2 = 12, and height then runs from
    // the top to the line's bottom, 20. A 4-high box gives (4 − 8) / 2 = −2, and text wider than
    // the box centres to a negative x, (40 − 48) / 2 = −4.
    const Case cases[] = {
        {"left top", u"abc", DT_LEFT | DT_TOP, kBox, "0: 0'abc'\nbounds 0,0,12,8 height 8"},
        {"center", u"abc", DT_CENTER, kBox, "0: 14'abc'\nbounds 0,0,12,8 height 8"},
        {"center, odd room", u"abc", DT_CENTER, {0, 0, 41, 32}, "0: 14'abc'\nbounds 0,0,12,8 height 8"},
        {"right", u"abc", DT_RIGHT, {10, 5, 50, 37}, "5: 38'abc'\nbounds 10,5,22,13 height 8"},
        {"vcenter", u"abc", DT_SINGLELINE | DT_VCENTER, kBox, "12: 0'abc'\nbounds 0,0,12,8 height 20"},
        {"bottom", u"abc", DT_SINGLELINE | DT_BOTTOM, kBox, "24: 0'abc'\nbounds 0,0,12,8 height 32"},
        {"vcenter needs singleline", u"abc", DT_VCENTER, kBox, "0: 0'abc'\nbounds 0,0,12,8 height 8"},
        {"vcenter in a short box", u"abc", DT_SINGLELINE | DT_VCENTER, {0, 0, 40, 4},
         "-2: 0'abc'\nbounds 0,0,12,8 height 6"},
        {"center wider than the box", u"abcdefghijkl", DT_CENTER, kBox,
         "0: -4'abcdefghijkl'\nbounds 0,0,48,8 height 8"},
    };
    RunCases(cases);
}

TEST(TextLayout, BreaksLinesAtEveryKindOfLineEnd)
{
    // CR LF, LF and a lone CR each end a line. A break at the very end closes the last line
    // without starting an empty one, but a break on its own still gives one empty line of full
    // height. With DT_SINGLELINE the four units 'a', CR, LF and 'b' are measured as characters, 16
    // wide.
    const Case cases[] = {
        {"crlf lf cr", u"a\r\nbb\ncc\rd", DT_LEFT, kBox,
         "0: 0'a'\n8: 0'bb'\n16: 0'cc'\n24: 0'd'\nbounds 0,0,8,32 height 32"},
        {"empty lines count", u"a\n\nb", DT_LEFT, kBox, "0: 0'a'\n8:\n16: 0'b'\nbounds 0,0,4,24 height 24"},
        {"trailing break adds no line", u"ab\n", DT_LEFT, kBox, "0: 0'ab'\nbounds 0,0,8,8 height 8"},
        {"a lone break is one empty line", u"\n", DT_LEFT, kBox, "0:\nbounds 0,0,0,8 height 8"},
        {"empty text", u"", DT_LEFT, kBox, "bounds 0,0,0,0 height 0"},
        {"singleline keeps breaks as characters", u"a\r\nb", DT_SINGLELINE, kBox,
         "0: 0'a\r\nb'\nbounds 0,0,16,8 height 8"},
        {"right-aligned lines each", u"a\nabc", DT_RIGHT, kBox, "0: 36'a'\n8: 28'abc'\nbounds 0,0,12,16 height 16"},
    };
    RunCases(cases);
}

TEST(TextLayout, WrapsWordsToTheWidth)
{
    // At 4 pixels a character, 'aa bb cc' is 32 and fits in 40, while adding ' dd' would make 44.
    // A word wider than the line stays whole unless DT_EDITCONTROL is set, which cuts it at 5
    // characters (20). Bounds take the widest line, even past the rectangle. Spaces at a break are
    // dropped, leading spaces are kept, and at zero width each word gets its own line.
    const Case cases[] = {
        {"fits exactly, then breaks", u"aa bb cc dd", DT_WORDBREAK, kBox,
         "0: 0'aa bb cc'\n8: 0'dd'\nbounds 0,0,32,16 height 16"},
        {"spaces at the break vanish", u"aaaa   bbbb", DT_WORDBREAK, {0, 0, 20, 32},
         "0: 0'aaaa'\n8: 0'bbbb'\nbounds 0,0,16,16 height 16"},
        {"leading spaces indent", u"  aaa bbb", DT_WORDBREAK, {0, 0, 20, 32},
         "0: 0'  aaa'\n8: 0'bbb'\nbounds 0,0,20,16 height 16"},
        {"a long word stays whole", u"a verylongword b", DT_WORDBREAK, {0, 0, 20, 32},
         "0: 0'a'\n8: 0'verylongword'\n16: 0'b'\nbounds 0,0,48,24 height 24"},
        {"edit control breaks long words", u"abcdefghij", DT_WORDBREAK | DT_EDITCONTROL, {0, 0, 20, 32},
         "0: 0'abcde'\n8: 0'fghij'\nbounds 0,0,20,16 height 16"},
        {"centered wrapped lines", u"aa bbbb", DT_WORDBREAK | DT_CENTER, {0, 0, 20, 32},
         "0: 6'aa'\n8: 2'bbbb'\nbounds 0,0,16,16 height 16"},
        {"hard breaks inside wrapping", u"aa\nbb cc", DT_WORDBREAK, {0, 0, 20, 32},
         "0: 0'aa'\n8: 0'bb cc'\nbounds 0,0,20,16 height 16"},
        {"singleline does not wrap", u"aa bb cc dd", DT_WORDBREAK | DT_SINGLELINE, kBox,
         "0: 0'aa bb cc dd'\nbounds 0,0,44,8 height 8"},
        {"zero width puts each word on a line", u"ab cd", DT_WORDBREAK, {0, 0, 0, 32},
         "0: 0'ab'\n8: 0'cd'\nbounds 0,0,8,16 height 16"},
    };
    RunCases(cases);
}

TEST(TextLayout, PrefixesUnderlineTheFirstMarkedCharacter)
{
    // The prefix x is the width of the text before the marked character: 'Save ' is 5 × 4 = 20.
    // '&&' yields a literal '&', only the first single '&' marks a character, and a trailing '&'
    // has nothing to mark. DT_PREFIXONLY leaves no runs but keeps the mark and the bounds of the
    // whole text, and on a wrapped, centred line the mark moves with the line to x 2.
    const Case cases[] = {
        {"first letter", u"&File", DT_LEFT, kBox, "0: 0'File' _0+4\nbounds 0,0,16,8 height 8"},
        {"inside", u"Save &As", DT_LEFT, kBox, "0: 0'Save As' _20+4\nbounds 0,0,28,8 height 8"},
        {"double ampersand", u"A&&B", DT_LEFT, kBox, "0: 0'A&B'\nbounds 0,0,12,8 height 8"},
        {"double then prefix", u"&&&x", DT_LEFT, kBox, "0: 0'&x' _4+4\nbounds 0,0,8,8 height 8"},
        {"only the first underlines", u"&a&b", DT_LEFT, kBox, "0: 0'ab' _0+4\nbounds 0,0,8,8 height 8"},
        {"trailing ampersand vanishes", u"x&", DT_LEFT, kBox, "0: 0'x'\nbounds 0,0,4,8 height 8"},
        {"noprefix draws them", u"&File", DT_NOPREFIX, kBox, "0: 0'&File'\nbounds 0,0,20,8 height 8"},
        {"hideprefix removes the mark", u"&File", DT_HIDEPREFIX, kBox, "0: 0'File'\nbounds 0,0,16,8 height 8"},
        {"prefixonly keeps only the mark", u"Save &As", DT_PREFIXONLY, kBox, "0: _20+4\nbounds 0,0,28,8 height 8"},
        {"on a wrapped line, centered", u"aa &bb", DT_WORDBREAK | DT_CENTER, {0, 0, 12, 32},
         "0: 2'aa'\n8: 2'bb' _2+4\nbounds 0,0,8,16 height 16"},
    };
    RunCases(cases);
}

TEST(TextLayout, EllipsesShortenLinesWiderThanTheRectangle)
{
    // The dots take 12 pixels, which leaves 28 in 40, seven characters: 'abcdefg...'. Spaces
    // before the dots are dropped, and a prefix survives only if its character does. The word
    // ellipsis keeps only whole words ('abc defgh' is 36, too wide) and cuts characters when no
    // word fits. The path ellipsis keeps the first and last elements: 'C:\...\file.txt' is 15
    // characters, 60. '...\file.txt' (48) stays even when too wide. DT_EDITCONTROL drops a line
    // that passes the bottom (16 + 8 > 23), except the first, and puts dots on the last line
    // shown.
    const Case cases[] = {
        {"end", u"abcdefghijkl", DT_END_ELLIPSIS, kBox, "0: 0'abcdefg...'\nbounds 0,0,40,8 height 8"},
        {"end, fits", u"abcdefghij", DT_END_ELLIPSIS, kBox, "0: 0'abcdefghij'\nbounds 0,0,40,8 height 8"},
        {"end drops spaces before the dots", u"abcdef  ghijkl", DT_END_ELLIPSIS, kBox,
         "0: 0'abcdef...'\nbounds 0,0,36,8 height 8"},
        {"end keeps the prefix", u"&abcdefghijkl", DT_END_ELLIPSIS, kBox,
         "0: 0'abcdefg...' _0+4\nbounds 0,0,40,8 height 8"},
        {"end cuts the prefix away", u"abcdefghij&kl", DT_END_ELLIPSIS, kBox,
         "0: 0'abcdefg...'\nbounds 0,0,40,8 height 8"},
        {"end on every line", u"abcdefghijkl\nab", DT_END_ELLIPSIS, kBox,
         "0: 0'abcdefg...'\n8: 0'ab'\nbounds 0,0,40,16 height 16"},
        {"end in a tiny box", u"abcdef", DT_END_ELLIPSIS, {0, 0, 6, 8}, "0: 0'...'\nbounds 0,0,12,8 height 8"},
        {"word", u"abc defgh ijk", DT_WORD_ELLIPSIS, kBox, "0: 0'abc...'\nbounds 0,0,24,8 height 8"},
        {"word cut when no word fits", u"abcdefghijkl", DT_WORD_ELLIPSIS, kBox,
         "0: 0'abcdefg...'\nbounds 0,0,40,8 height 8"},
        {"path keeps the last element", u"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, {0, 0, 60, 8},
         "0: 0'C:\\...\\file.txt'\nbounds 0,0,60,8 height 8"},
        {"path with slashes", u"/usr/share/doc/x", DT_PATH_ELLIPSIS, {0, 0, 40, 8},
         "0: 0'/usr/.../x'\nbounds 0,0,40,8 height 8"},
        {"path element alone too wide", u"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, kBox,
         "0: 0'...\\file.txt'\nbounds 0,0,48,8 height 8"},
        {"path then end", u"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS | DT_END_ELLIPSIS, kBox,
         "0: 0'...\\fil...'\nbounds 0,0,40,8 height 8"},
        {"path without separator is left alone", u"abcdefghijkl", DT_PATH_ELLIPSIS, kBox,
         "0: 0'abcdefghijkl'\nbounds 0,0,48,8 height 8"},
        {"edit control hides a partial last line", u"aa bb cc dd ee", DT_WORDBREAK | DT_EDITCONTROL, {0, 0, 20, 23},
         "0: 0'aa bb'\n8: 0'cc dd'\nbounds 0,0,20,16 height 16"},
        {"and marks the cut", u"aa bb cc dd ee", DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, {0, 0, 20, 23},
         "0: 0'aa bb'\n8: 0'cc...'\nbounds 0,0,20,16 height 16"},
        {"a word ellipsis too", u"aa bb cc dd ee", DT_WORDBREAK | DT_EDITCONTROL | DT_WORD_ELLIPSIS, {0, 0, 24, 15},
         "0: 0'aa...'\nbounds 0,0,20,8 height 8"},
        {"the first line always shows", u"aa bb", DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, {0, 0, 12, 3},
         "0: 0'...'\nbounds 0,0,12,8 height 8"},
        {"calcrect counts every line", u"aa bb cc", DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT, {0, 0, 20, 5},
         "0: 0'aa bb'\n8: 0'cc'\nbounds 0,0,20,16 height 16"},
        {"ellipsis after wrapping a long word", u"ab abcdefghijkl", DT_WORDBREAK | DT_END_ELLIPSIS, kBox,
         "0: 0'ab'\n8: 0'abcdefg...'\nbounds 0,0,40,16 height 16"},
    };
    RunCases(cases);
}

TEST(TextLayout, TabsExpandToStopsAndSplitRuns)
{
    // Default tab stops lie 8 average widths apart, 8 × 4 = 32, and text that ends exactly on a
    // stop ('abcdefgh' at 32) moves on to the next one, 64. DT_TABSTOP takes the tab length in
    // characters from bits 8–15 of the format, so 2 gives stops every 8. Right alignment shifts
    // the whole line: its width is 36, so 'a' lands at 100 − 36 = 64 and 'b' at 96. At a wrap the
    // tab vanishes like a space, since 'aa', a tab to 32 and 'bb' make 40 > 36.
    const Case cases[] = {
        {"stop at 8 average widths", u"a\tb", DT_EXPANDTABS, {0, 0, 100, 8},
         "0: 0'a' 32'b'\nbounds 0,0,36,8 height 8"},
        {"two tabs", u"a\t\tb", DT_EXPANDTABS, {0, 0, 100, 8}, "0: 0'a' 64'b'\nbounds 0,0,68,8 height 8"},
        {"text up to the stop", u"abcdefgh\tb", DT_EXPANDTABS, {0, 0, 100, 8},
         "0: 0'abcdefgh' 64'b'\nbounds 0,0,68,8 height 8"},
        {"tab length from the format", u"a\tb", DT_EXPANDTABS | DT_TABSTOP | (2u << 8), {0, 0, 100, 8},
         "0: 0'a' 8'b'\nbounds 0,0,12,8 height 8"},
        {"unexpanded tab is a character", u"a\tb", DT_LEFT, {0, 0, 100, 8}, "0: 0'a\tb'\nbounds 0,0,12,8 height 8"},
        {"right-aligned with tabs", u"a\tb", DT_EXPANDTABS | DT_RIGHT, {0, 0, 100, 8},
         "0: 64'a' 96'b'\nbounds 0,0,36,8 height 8"},
        {"wrap at a tab", u"aa\tbb", DT_EXPANDTABS | DT_WORDBREAK, {0, 0, 36, 32},
         "0: 0'aa'\n8: 0'bb'\nbounds 0,0,8,16 height 16"},
    };
    RunCases(cases);
}

TEST(TextLayout, CalcRectClipAndLeading)
{
    const auto font = Face();
    // The widest of the two lines, 'abcd', is 16, so the bounds become 5 + 16 = 21 across and 7 +
    // 2 × 8 = 23 down, regardless of the rectangle's own size.
    const TextLayout calc = LayOutText(Wide(u"ab\nabcd"), RECT{5, 7, 6, 8}, DT_CALCRECT, FontMeasurer(*font));
    EXPECT_EQ(calc.bounds.left, 5);
    EXPECT_EQ(calc.bounds.top, 7);
    EXPECT_EQ(calc.bounds.right, 21);
    EXPECT_EQ(calc.bounds.bottom, 23);
    // The layout clips unless DT_NOCLIP is given.
    EXPECT_TRUE(calc.clip);
    EXPECT_FALSE(LayOutText(Wide(u"a"), kBox, DT_NOCLIP, FontMeasurer(*font)).clip);

    // A face with a line gap: DT_EXTERNALLEADING adds it between lines.
    class Leading final : public TextMeasurer {
    public:
        int Extent(std::span<const WCHAR> text) const override { return int(text.size()) * 3; }
        int Height() const override { return 10; }
        int ExternalLeading() const override { return 2; }
        int AveCharWidth() const override { return 3; }
    } leading;
    // Without DT_EXTERNALLEADING the lines step by Height alone, 10.
    EXPECT_EQ(LayOutText(Wide(u"a\nb"), kBox, DT_LEFT, leading).lines[1].y, 10);
    const TextLayout spaced = LayOutText(Wide(u"a\nb"), kBox, DT_EXTERNALLEADING, leading);
    EXPECT_EQ(spaced.lines[1].y, 12);
    // The gap follows every line, the last included: 2 × (10 + 2) = 24.
    EXPECT_EQ(spaced.height, 24);
}

TEST(TextLayout, SurrogatePairsStayWholeAndHugeRectanglesDoNotOverflow)
{
    // Eleven pairs are 44 wide, seven of them fit beside the 12-pixel dots, and no pair is split,
    // so the trace shows 14 '?' units and then '...'.
    EXPECT_EQ(Lay(u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                  u"\U0001F600\U0001F600",
                  DT_END_ELLIPSIS),
              "0: 0'??????????????...'\nbounds 0,0,40,8 height 8");
    // The rectangle spans almost the whole int range, so its width alone does not fit in an int.
    const RECT huge{-2147483647, -2147483647, 2147483647, 2147483647};
    const auto font = Face();
    const TextLayout layout =
        LayOutText(Wide(u"abc"), huge, DT_CENTER | DT_SINGLELINE | DT_VCENTER, FontMeasurer(*font));
    ASSERT_EQ(layout.lines.size(), 1u);
    // Only an upper limit is asserted; the exact centred x is not checked.
    EXPECT_LE(layout.lines[0].x, 1 << 30);
}

// Random texts and flags against the rules every layout must keep: nothing lost, nothing outside its line,
// ellipses within the width. Deterministic: a fixed seed.
TEST(TextLayout, RandomTextsKeepTheLayoutInvariants)
{
    const auto font = Face();
    const FontMeasurer measurer(*font);
    std::uint32_t seed = 12345;
    // A linear congruential step; the low 8 bits are dropped before the value is reduced modulo n.
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Line breaks, prefix marks, tabs, path separators, dots and a surrogate pair each touch a
    // different rule.
    const std::u16string alphabet[] = {u"a", u"b", u" ", u"&", u"\t", u"\n", u"\r", u"\\", u".", u"\U0001F600"};
    const UINT flagPool[] = {DT_CENTER, DT_RIGHT, DT_WORDBREAK, DT_SINGLELINE, DT_EXPANDTABS, DT_NOPREFIX,
                             DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS, DT_EDITCONTROL, DT_HIDEPREFIX};
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const std::uint32_t length = next(30);
        for (std::uint32_t i = 0; i < length; ++i)
            text += alphabet[next(std::size(alphabet))];
        UINT format = 0;
        // Each flag is set with a chance of one in three.
        for (const UINT flag : flagPool)
            format |= next(3) == 0 ? flag : 0;
        // Widths of 0–59 include rectangles narrower than the 12-pixel dots.
        const int width = int(next(60));
        const RECT rect{10, 20, 10 + width, 1000};  // tall: an edit control cuts no line
        const std::vector<WCHAR> units = Wide(text);
        const TextLayout layout = LayOutText(units, rect, format, measurer);
        SCOPED_TRACE(testing::Message() << "round " << round << " format " << std::hex << format << " width "
                                        << std::dec << width);

        std::u16string drawn;  // every line's runs, lines joined by "\n"
        for (std::size_t l = 0; l < layout.lines.size(); ++l) {
            const TextLine& line = layout.lines[l];
            // Lines follow one another 8 pixels apart from the rectangle's top at 20.
            EXPECT_EQ(line.y, 20 + int(l) * 8);
            for (const TextRun& run : line.runs) {
                EXPECT_GE(run.x, line.x);
                // Each run lies within its line's extent.
                EXPECT_LE(run.x + font->Extent(run.text), line.x + line.width);
                drawn.append(run.text.begin(), run.text.end());
            }
            if (line.prefix) {
                EXPECT_GE(line.prefix->x, line.x);
                EXPECT_LE(line.prefix->x + line.prefix->width, line.x + line.width);
            }
            const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
            // Below 12 pixels the dots alone are wider than the rectangle, as in the tiny-box
            // case, so the width rule is checked only from 12 up.
            if (ellipsis && width >= 12) {
                EXPECT_LE(line.width, width);
            }
            drawn += u'\n';
        }
        // No flag in the pool places text vertically, so the height is exactly the line count
        // times 8.
        EXPECT_EQ(layout.height, int(layout.lines.size()) * 8);

        // Without anything that drops characters, the lines hold exactly the text's characters.
        const UINT dropping = DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS |
                              DT_WORD_ELLIPSIS;
        // DT_NOPREFIX keeps every '&', so prefix handling removes no character.
        if ((format & dropping) == 0 && (format & DT_NOPREFIX) != 0) {
            std::u16string expected;
            // Builds the expected join: a CR LF pair becomes one break, a lone CR becomes LF, and
            // a last line with no break after it still gets one, matching the trailing-break rule.
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    continue;
                expected += text[i] == u'\r' ? u'\n' : text[i];
            }
            if (!expected.empty() && expected.back() != u'\n')
                expected += u'\n';
            EXPECT_EQ(drawn, expected);
        }
        // Wrapping loses only the spaces and tabs at its breaks.
        if ((format & (dropping & ~DT_WORDBREAK)) == 0 && (format & DT_NOPREFIX) != 0) {
            // Strips spaces, tabs and breaks, so the texts compare equal wherever the lines
            // wrapped.
            const auto ink = [](const std::u16string& s) {
                std::u16string out;
                for (const char16_t c : s)
                    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                        out += c;
                return out;
            };
            EXPECT_EQ(ink(drawn), ink(text));
        }
    }
}
