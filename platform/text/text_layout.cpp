/*
 * Turns text, a rectangle and DT_ flags into placed lines without drawing. Paragraphs splits the
 * text at line breaks, resolves prefixes into Cells and measures each paragraph in one measurer
 * call. Wrap breaks paragraphs into lines, Run drops lines an edit control cannot show, Shorten
 * adds ellipses, and Place positions lines and splits them into runs at expanded tabs. Coordinates
 * are computed in long long and pass through Clamp, so no rectangle or text length overflows int.
 * A Layout keeps a reference to its measurer and lives only for one LayOutText call.
 */
#include "platform/text/text_layout.h"

#include "platform/kernel/utf16.h"

#include <algorithm>
#include <cstdint>

namespace kxp::text {

namespace {

constexpr WCHAR kTab = u'\t';
constexpr WCHAR kSpace = u' ';
constexpr WCHAR kAmpersand = u'&';
constexpr WCHAR kReturn = u'\r';
constexpr WCHAR kNewLine = u'\n';
constexpr WCHAR kDot = u'.';
// For example, format 0x0480 is DT_TABSTOP with a tab length of 4.
constexpr UINT kTabStopBits = 0xFF00;  // with DT_TABSTOP: the tab length, not flags
constexpr long long kLimit = 1LL << 30;  // coordinates stay well inside int, whatever the rectangle

// Every derived coordinate is passed through this, so later sums of two or three of them still fit
// in int.
int Clamp(long long v) { return int(std::clamp(v, -kLimit, kLimit)); }

// One character as drawn: one code unit, or a surrogate pair.
struct Cell {
    WCHAR units[2]{};
    std::uint8_t length = 1;
    bool underlined = false;
    int advance = 0;  // unused for a tab that is expanded

    // Only single-unit cells match, so a surrogate pair is never taken for a space, tab or
    // separator.
    bool Is(WCHAR unit) const { return length == 1 && units[0] == unit; }
    bool IsBreakSpace() const { return Is(kSpace) || Is(kTab); }
};
using Cells = std::vector<Cell>;

class Layout {
public:
    Layout(const RECT& rect, UINT format, const TextMeasurer& measurer, int tabLength)
        : rect_(rect), format_(format), measurer_(measurer)
    {
        if (Has(DT_TABSTOP)) {
            tabLength = int((format_ & kTabStopBits) >> 8);
            // The length bits overlap real flags (a length of 4 sets the DT_CALCRECT bit), so they
            // are cleared before any Has() test.
            format_ &= ~kTabStopBits;
        }
        if (tabLength <= 0)
            tabLength = kDefaultTabLength;
        // Tab length 8 with an average width of 6 gives stops every 48 pixels; a negative average
        // width counts as 0, and tabs then take no space.
        tabWidth_ = Clamp((long long)tabLength * std::max(measurer.AveCharWidth(), 0));
        // An inverted rectangle gives a negative width, so every non-empty line counts as too wide
        // for it.
        width_ = Clamp((long long)rect.right - rect.left);
        // Negative metrics count as 0, so the line height is never negative.
        lineHeight_ = Clamp(std::max(0LL, (long long)measurer.Height()) +
                            (Has(DT_EXTERNALLEADING) ? std::max(0LL, (long long)measurer.ExternalLeading()) : 0));
    }

    TextLayout Run(std::span<const WCHAR> text) const
    {
        std::vector<Cells> lines;
        for (Cells& paragraph : Paragraphs(text)) {
            std::vector<Cells> wrapped = Has(DT_WORDBREAK) && !Has(DT_SINGLELINE)
                                             ? Wrap(paragraph)
                                             : std::vector<Cells>{std::move(paragraph)};
            for (Cells& line : wrapped)
                lines.push_back(std::move(line));
        }
        // As an edit control, no partially visible last line; the last line shown then carries the ellipsis
        // that says more text follows.
        bool cut = false;
        // DT_CALCRECT measures all lines, and a zero line height would divide by zero, so neither
        // cuts.
        if (Has(DT_EDITCONTROL) && !Has(DT_SINGLELINE) && !Has(DT_CALCRECT) && lineHeight_ > 0) {
            // A rectangle 30 high with 13-pixel lines has room for 2 lines; a rectangle lower than
            // one line still keeps 1.
            const long long room = std::max(1LL, ((long long)rect_.bottom - rect_.top) / lineHeight_);
            if ((long long)lines.size() > room) {
                lines.resize(std::size_t(room));
                cut = true;
            }
        }
        // Only the last kept line is marked as having more text after it.
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = Shorten(std::move(lines[i]), cut && i + 1 == lines.size());
        return Place(lines);
    }

private:
    bool Has(UINT flag) const { return (format_ & flag) != 0; }
    bool ExpandsTabs() const { return Has(DT_EXPANDTABS); }

    static Cell Make(std::span<const WCHAR> text, std::size_t& i)
    {
        Cell cell;
        const std::size_t first = i;
        // NextCodePoint moves i past one character; its units, at most the two a Cell holds, are
        // copied.
        NextCodePoint(text, i);
        cell.length = std::uint8_t(i - first);
        for (std::size_t k = 0; k < cell.length; ++k)
            cell.units[k] = text[first + k];
        return cell;
    }

    // 3. Every cell's advance, measured in one pass over the paragraph.
    void Measure(Cells& cells) const
    {
        // The whole paragraph goes to the measurer at once, and each cell's advance is the
        // difference of the cumulative extents at its two ends. For example, "ab" with extents {0,
        // 6, 12} gives 6 and 6; a negative difference becomes 0.
        std::vector<WCHAR> units;
        units.reserve(cells.size());
        for (const Cell& cell : cells)
            units.insert(units.end(), cell.units, cell.units + cell.length);
        std::vector<int> extents(units.size() + 1, 0);
        measurer_.CumulativeExtents(units, extents);
        std::size_t at = 0;
        for (Cell& cell : cells) {
            cell.advance = std::max(0, extents[at + cell.length] - extents[at]);
            at += cell.length;
        }
    }

    // 1. and 2. Paragraphs of cells, with prefixes resolved.
    std::vector<Cells> Paragraphs(std::span<const WCHAR> text) const
    {
        std::vector<Cells> paragraphs;
        Cells current;
        const bool prefixes = !Has(DT_NOPREFIX);
        const bool breaks = !Has(DT_SINGLELINE);
        bool prefixSeen = false;       // only the first prefix underlines
        bool underlineNext = false;
        bool endsWithBreak = false;
        std::size_t i = 0;
        while (i < text.size()) {
            const WCHAR unit = text[i];
            if (breaks && (unit == kReturn || unit == kNewLine)) {
                Measure(current);
                paragraphs.push_back(std::move(current));
                current.clear();
                // "\r\n" is consumed as one break, not two.
                i += unit == kReturn && i + 1 < text.size() && text[i + 1] == kNewLine ? 2 : 1;
                // A lone "&" just before a break underlines nothing, but it still counts as the
                // prefix, so no later one underlines.
                underlineNext = false;
                endsWithBreak = true;
                continue;
            }
            endsWithBreak = false;
            if (prefixes && unit == kAmpersand) {
                if (i + 1 < text.size() && text[i + 1] == kAmpersand) {
                    ++i;  // "&&": the second one is drawn
                } else {
                    // "&File &Edit" draws "File Edit" with only the F underlined; the second "&"
                    // is still removed.
                    underlineNext = !prefixSeen;
                    prefixSeen = true;
                    ++i;
                    continue;
                }
            }
            Cell cell = Make(text, i);
            cell.underlined = underlineNext;
            underlineNext = false;
            current.push_back(cell);
        }
        // Text ending in a break adds no empty paragraph after it: "a\n" gives one paragraph, "\n"
        // one empty paragraph, and "" none.
        if (!text.empty() && !endsWithBreak) {
            Measure(current);
            paragraphs.push_back(std::move(current));
        }
        return paragraphs;
    }

    int Next(int x, const Cell& cell) const
    {
        if (ExpandsTabs() && cell.Is(kTab))
            return tabWidth_ > 0 ? Clamp(((long long)x / tabWidth_ + 1) * tabWidth_) : x;
        return Clamp((long long)x + cell.advance);
    }

    int Width(std::span<const Cell> cells) const
    {
        int x = 0;
        for (const Cell& cell : cells)
            x = Next(x, cell);
        return x;
    }

    // 4. Greedy wrapping at spaces and tabs. A wrapped line drops the spaces at its break; the next line
    // starts after them.
    std::vector<Cells> Wrap(const Cells& paragraph) const
    {
        std::vector<Cells> lines;
        std::size_t start = 0;
        const std::size_t n = paragraph.size();
        // do-while, so an empty paragraph still gives one empty line.
        do {
            int x = 0;
            std::size_t breakEnd = 0, breakNext = 0;
            bool canBreak = false;
            std::size_t i = start, end = n, next = n;
            while (i < n) {
                if (paragraph[i].IsBreakSpace()) {
                    const std::size_t spaces = i;
                    while (i < n && paragraph[i].IsBreakSpace())
                        x = Next(x, paragraph[i++]);
                    if (spaces > start) {  // leading spaces indent; they are no break
                        breakEnd = spaces;
                        breakNext = i;
                        canBreak = true;
                    }
                    continue;
                }
                const int after = Next(x, paragraph[i]);
                // Width 30, advance 6, "ab cd ef": the "e" would end at 42, so the line ends at
                // the last space run ("ab cd") and the next line starts at "ef".
                if (after > width_ && canBreak) {
                    end = breakEnd;
                    next = breakNext;
                    break;
                }
                // i > start keeps at least one character on each line, so every pass moves start
                // forward and the loop ends.
                if (after > width_ && Has(DT_EDITCONTROL) && i > start && !canBreak) {
                    end = next = i;  // a word wider than the line breaks between characters
                    break;
                }
                x = after;
                ++i;
            }
            lines.emplace_back(paragraph.begin() + std::ptrdiff_t(start), paragraph.begin() + std::ptrdiff_t(end));
            start = next;
        } while (start < n);
        return lines;
    }

    Cells Dots() const
    {
        Cell dot;
        dot.units[0] = kDot;
        // Each dot is measured alone.
        dot.advance = measurer_.Extent(std::span<const WCHAR>(dot.units, 1));
        return Cells(3, dot);
    }

    static Cells Join(std::span<const Cell> a, std::span<const Cell> b, std::span<const Cell> c = {})
    {
        Cells out(a.begin(), a.end());
        out.insert(out.end(), b.begin(), b.end());
        out.insert(out.end(), c.begin(), c.end());
        return out;
    }

    // The largest k in [0, limit] for which fits(k) holds, given that fits only turns false as k grows;
    // -1 when not even 0 fits.
    template <class Fits>
    static long long Largest(std::size_t limit, Fits fits)
    {
        if (!fits(0))
            return -1;
        std::size_t low = 0, high = limit;  // fits(low) holds
        while (low < high) {
            // mid rounds up, so low always moves when fits(mid) holds. With limit 10 and fits true
            // up to 4, mid goes 5, 2, 3, 4 and the result is 4.
            const std::size_t mid = low + (high - low + 1) / 2;
            if (fits(mid))
                low = mid;
            else
                high = mid - 1;
        }
        return (long long)low;
    }

    // 5. Ellipses for a line wider than the rectangle, or for the last line shown when more lines follow
    // (`more`, which only end and word ellipses mark).
    Cells Shorten(Cells line, bool more) const
    {
        const bool end = Has(DT_END_ELLIPSIS), word = Has(DT_WORD_ELLIPSIS), path = Has(DT_PATH_ELLIPSIS);
        const bool forced = more && (end || word);
        // A path ellipsis alone never marks following lines, and a line that fits is returned
        // unchanged unless it is forced.
        if (!(end || word || path) || (!forced && Width(line) <= width_))
            return line;
        const Cells dots = Dots();
        if (path && !forced) {
            std::size_t separator = line.size();
            for (std::size_t i = line.size(); i-- > 0;)
                if (line[i].Is(u'\\') || line[i].Is(u'/')) {
                    separator = i;
                    break;
                }
            if (separator < line.size()) {
                // The tail starts at the last separator, so the separator stays in front of the
                // last element.
                const std::span<const Cell> tail(line.begin() + std::ptrdiff_t(separator), line.end());
                const long long k = Largest(separator, [&](std::size_t k) {
                    return Width(Join(std::span<const Cell>(line.data(), k), dots, tail)) <= width_;
                });
                if (k >= 0)
                    return Join(std::span<const Cell>(line.data(), std::size_t(k)), dots, tail);
                // When even "...\element" is too wide, that is the line. With an end or word
                // ellipsis as well, it is cut again from the end below; with a path ellipsis alone
                // it stays wider than the rectangle.
                line = Join(dots, tail);
                if (!end && !word)
                    return line;
            } else if (!end && !word) {
                return line;
            }
        }
        long long k = Largest(line.size(), [&](std::size_t k) {
            return Width(Join(std::span<const Cell>(line.data(), k), dots)) <= width_;
        });
        // When not even "..." fits, the line becomes "..." anyway.
        std::size_t keep = std::size_t(std::max(k, 0LL));
        if (word) {
            // Back to the end of a word, when one fits; otherwise the word itself is cut.
            std::size_t boundary = keep;
            // Walks back to a break space so that the line ends before it; with no space before
            // the cut, boundary reaches 0 and the word is cut.
            while (boundary > 0 && boundary < line.size() && !line[boundary].IsBreakSpace())
                --boundary;
            if (boundary > 0)
                keep = boundary;
        }
        // Spaces before the dots are dropped, so "ab ..." becomes "ab...".
        while (keep > 0 && line[keep - 1].IsBreakSpace())
            --keep;
        return Join(std::span<const Cell>(line.data(), keep), dots);
    }

    // 6. and 7. Lines, runs and prefix marks in rectangle coordinates; the bounds and height.
    TextLayout Place(const std::vector<Cells>& lines) const
    {
        TextLayout layout;
        layout.clip = !Has(DT_NOCLIP);
        layout.calcRect = Has(DT_CALCRECT);
        layout.lineHeight = lineHeight_;
        const int count = int(std::min<std::size_t>(lines.size(), std::size_t(kLimit)));
        const int total = Clamp((long long)count * layout.lineHeight);
        const int rectHeight = Clamp((long long)rect_.bottom - rect_.top);
        long long top = rect_.top;
        // Vertical alignment applies only to a single line: a rectangle 30 high with 13-pixel
        // lines moves down by 8. Bottom alignment can start the line above the rectangle when the
        // rectangle is lower than one line.
        if (Has(DT_SINGLELINE) && Has(DT_VCENTER))
            top += (rectHeight - layout.lineHeight) / 2;
        else if (Has(DT_SINGLELINE) && Has(DT_BOTTOM))
            top = (long long)rect_.bottom - layout.lineHeight;

        int widest = 0;
        for (int i = 0; i < count; ++i) {
            const Cells& cells = lines[std::size_t(i)];
            TextLine line;
            line.width = Width(cells);
            widest = std::max(widest, line.width);
            long long x = rect_.left;
            if (Has(DT_CENTER))
                x += (width_ - line.width) / 2;
            else if (Has(DT_RIGHT))
                x = (long long)rect_.right - line.width;
            line.x = Clamp(x);
            line.y = Clamp(top + (long long)i * layout.lineHeight);
            Runs(cells, line);
            layout.lines.push_back(std::move(line));
        }
        // The bounds ignore alignment: they keep the rectangle's left and top and add the widest
        // line and the total height.
        layout.bounds = RECT{rect_.left, rect_.top, LONG(Clamp((long long)rect_.left + widest)),
                             LONG(Clamp((long long)rect_.top + total))};
        // The vertical offset is included: with the centring above, 8 + 13 = 21.
        layout.height = Clamp(top - rect_.top + total);
        return layout;
    }

    void Runs(const Cells& cells, TextLine& line) const
    {
        int pos = 0;
        TextRun run;
        run.x = line.x;
        for (const Cell& cell : cells) {
            const int after = Next(pos, cell);
            if (cell.underlined && !Has(DT_HIDEPREFIX))
                line.prefix = PrefixMark{Clamp((long long)line.x + pos), after - pos};
            if (ExpandsTabs() && cell.Is(kTab)) {
                // An expanded tab is not drawn; it ends the current run, and the next run starts
                // at the tab stop.
                if (!run.text.empty())
                    line.runs.push_back(std::move(run));
                run = TextRun{};
                run.x = Clamp((long long)line.x + after);
            } else {
                run.text.insert(run.text.end(), cell.units, cell.units + cell.length);
            }
            pos = after;
        }
        if (!run.text.empty())
            line.runs.push_back(std::move(run));
        // The prefix mark stays, so only the underline is drawn.
        if (Has(DT_PREFIXONLY))
            line.runs.clear();
    }

    RECT rect_;
    UINT format_;
    const TextMeasurer& measurer_;
    int tabWidth_ = 0;
    int width_ = 0;
    int lineHeight_ = 0;
};

}  // namespace

// The default measures one code point at a time and adds the widths in long long. Both units of a
// surrogate pair get the value after the whole pair, and out must hold text.size() + 1 values.
void TextMeasurer::CumulativeExtents(std::span<const WCHAR> text, std::span<int> out) const
{
    long long total = 0;
    out[0] = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t first = i;
        NextCodePoint(text, i);
        total += Extent(text.subspan(first, i - first));
        for (std::size_t k = first + 1; k <= i; ++k)
            out[k] = Clamp(total);
    }
}

TextLayout LayOutText(std::span<const WCHAR> text, const RECT& rect, UINT format, const TextMeasurer& measurer,
                      int tabLength)
{
    return Layout(rect, format, measurer, tabLength).Run(text);
}

}  // namespace kxp::text
