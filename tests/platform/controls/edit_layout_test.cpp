// The EDIT control's line index kept up to date edit by edit: after every one of a long run of random
// replacements (typing, deleting, pasting line breaks, joining lines) the lines equal those of a layout
// built from scratch, with and without word wrap; and the word moves of the text buffer.

#include "platform/controls/edit_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using kxp::controls::EditFontMetrics;
using kxp::controls::EditLayout;
using kxp::controls::EditTextBuffer;

EditFontMetrics Metrics() {
    EditFontMetrics m;
    m.widths.fill(5);
    m.widths['i'] = 2;   // a narrow and a wide character make the breaks depend on the widths
    m.widths['W'] = 9;
    m.widths['\r'] = m.widths['\n'] = 0;
    m.lineHeight = 10;
    m.aveCharWidth = 5;
    m.tabWidth = 40;
    return m;
}

void ExpectSameLines(const EditLayout& kept, const EditLayout& fresh, const std::string& text, int step) {
    ASSERT_EQ(kept.LineCount(), fresh.LineCount()) << "step " << step << " text \"" << text << '"';
    ASSERT_EQ(kept.MaxWidth(), fresh.MaxWidth()) << "step " << step;
    for (int i = 0; i < fresh.LineCount(); ++i) {
        ASSERT_EQ(kept.LineStart(i), fresh.LineStart(i)) << "step " << step << " line " << i;
        ASSERT_EQ(kept.LineWidth(i), fresh.LineWidth(i)) << "step " << step << " line " << i;
    }
}

TEST(EditLayout, LinesKeptEditByEditEqualLinesBuiltFromScratch) {
    const char* pieces[] = {"a", " ", "iii", "WWW", "\r\n", "\r", "\n", "word ", "\t", "longlonglonglonglongword", ""};
    for (const int wrap : {0, 60}) {
        std::mt19937 random(7);
        EditTextBuffer text;
        EditLayout kept;
        kept.Configure(Metrics(), true, wrap, 0);
        kept.Rebuild(text);
        for (int step = 0; step < 3000; ++step) {
            // A replacement of up to 6 characters by a piece, never splitting a CR LF.
            int start = int(random() % unsigned(text.Length() + 1));
            int end = std::min(text.Length(), start + int(random() % 7));
            if (start > 0 && text.IsBreakAt(start - 1)) --start;
            if (end > 0 && end < text.Length() && text.IsBreakAt(end - 1)) ++end;
            const std::string with = pieces[random() % std::size(pieces)];
            const int from = text.ParagraphStart(start);
            const int oldTo = text.ParagraphEnd(end);
            text.Replace(start, end, with);
            kept.Update(text, from, oldTo, oldTo + int(with.size()) - (end - start));
            EditLayout fresh;
            fresh.Configure(Metrics(), true, wrap, 0);
            fresh.Rebuild(text);
            ExpectSameLines(kept, fresh, text.Text(), step);
            if (HasFatalFailure()) return;
            if (text.Length() > 400) {
                text.Assign(text.Slice(0, 100));
                kept.Rebuild(text);
            }
        }
    }
}

TEST(EditLayout, LineFromCharIsTheLineWhoseRangeHoldsThePosition) {
    EditTextBuffer text;
    text.Assign("one two three four\r\n\r\nfive");
    EditLayout layout;
    layout.Configure(Metrics(), true, 50, 0);  // ten characters a line
    layout.Rebuild(text);
    ASSERT_EQ(layout.LineCount(), 4);  // "one two ", "three four", "", "five"
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3};
    for (int pos = 0; pos <= text.Length(); ++pos) EXPECT_EQ(layout.LineFromChar(pos), expected[pos]) << pos;
}

TEST(EditTextBuffer, WordMovesStopAtWordStartsAndLineBreaks) {
    EditTextBuffer text;
    text.Assign("one  two\r\nthree");
    struct Case {
        int from, next, previous;
    };
    const Case cases[] = {{0, 5, 0}, {2, 5, 0}, {5, 8, 0}, {6, 8, 5}, {8, 10, 5}, {10, 15, 8}, {12, 15, 10}, {15, 15, 10}};
    for (const Case c : cases) {
        EXPECT_EQ(text.NextWordStart(c.from), c.next) << c.from;
        EXPECT_EQ(text.PreviousWordStart(c.from), c.previous) << c.from;
    }
    int start = 0, end = 0;
    text.WordAround(6, start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(5, 8));
    text.WordAround(4, start, end);  // within spaces: the run of spaces
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 5));
    text.WordAround(3, start, end);  // right after a word: that word
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 3));
    text.WordAround(15, start, end);  // the end of the text belongs to the last word
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(10, 15));
}

}  // namespace
