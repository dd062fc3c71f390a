#pragma once
// The lines of an EDIT control: where each line on the screen begins and how wide it is, with the font's
// widths. A multi-line edit breaks its text at every CR LF and, with word wrap, between words that do not
// fit the formatting width (a word wider than the whole width is broken between characters; spaces at a
// break stay at the end of their line). A single-line edit has one line, whatever the text holds.
//
// The line starts are kept in order, so the line of a position is a binary search. An edit re-breaks only
// the hard lines it touched and shifts the starts of the lines after it: typing at the end of a long text
// costs the same as typing at the end of a short one.

#include "platform/controls/edit_text_buffer.h"
#include "platform/graphics/gdi.h"

#include <array>
#include <string_view>
#include <vector>

namespace kxp::controls {

// The widths of a font's characters (the code page's 256), its line height and the tab stops.
struct EditFontMetrics {
    std::array<int, 256> widths{};
    int lineHeight = 0;
    int ascent = 0;
    int aveCharWidth = 0;
    int tabWidth = 0;  // tab stops every 8 average characters

    static EditFontMetrics Measure(HFONT font);
};

class EditLayout {
public:
    // `wrapWidth` 0 breaks only at CR LF; `passwordChar` (non-zero) is shown, and measured, for every character.
    void Configure(const EditFontMetrics& metrics, bool multiLine, int wrapWidth, char passwordChar);
    void Rebuild(const EditTextBuffer& text);
    // After the hard lines that spanned [from, oldTo] became [from, newTo] in `text` (positions of the start of
    // the first and of the CR LF or end of the last).
    void Update(const EditTextBuffer& text, int from, int oldTo, int newTo);

    int LineCount() const { return int(starts_.size()); }
    int LineFromChar(int pos) const;
    int LineStart(int line) const { return starts_[std::size_t(line)]; }
    // The end of the line's characters: before its CR LF, or the start of the next line when wrapped there.
    int LineEnd(const EditTextBuffer& text, int line) const;
    int LineWidth(int line) const { return widths_[std::size_t(line)]; }
    int MaxWidth() const { return maxWidth_; }  // the widest line's width
    bool WrapsAt(const EditTextBuffer& text, int line) const;  // the line is broken by wrapping, not by CR LF

    // The distance from the line's start to `pos` on line `line`.
    int XOfChar(const EditTextBuffer& text, int line, int pos) const;
    // The position on `line` nearest to `x` (from the line's start).
    int CharAtX(const EditTextBuffer& text, int line, int x) const;
    // The width of `run` drawn from `x` (tabs reach the next stop after `x`).
    int Advance(char c, int x) const;
    const EditFontMetrics& Metrics() const { return metrics_; }
    char PasswordChar() const { return passwordChar_; }

private:
    void BreakParagraph(const EditTextBuffer& text, int start, int end, std::vector<int>& starts,
                        std::vector<int>& widths) const;
    void BreakSpan(const EditTextBuffer& text, int from, int to, std::vector<int>& starts, std::vector<int>& widths) const;
    int Measure(const EditTextBuffer& text, int start, int end) const;

    EditFontMetrics metrics_;
    bool multiLine_ = false;
    int wrapWidth_ = 0;
    char passwordChar_ = 0;
    std::vector<int> starts_{0};
    std::vector<int> widths_{0};
    int maxWidth_ = 0;
};

// The client x of line `line`'s first character in `format`, scrolled left by `xOffset`: lines that fit are
// centred or right-aligned by `align` (ES_LEFT, ES_CENTER, ES_RIGHT).
int AlignedLineLeft(const EditLayout& layout, int line, const RECT& format, int xOffset, DWORD align);

}  // namespace kxp::controls
