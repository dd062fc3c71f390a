#pragma once
// The text of an EDIT control and the questions asked of it by position: where a hard line (ended by
// CR LF) begins and ends, and where words begin and end. Positions are character indices 0 .. Length().

#include <string>
#include <string_view>

namespace kxp::controls {

class EditTextBuffer {
public:
    const std::string& Text() const { return text_; }
    int Length() const { return int(text_.size()); }
    char At(int pos) const { return text_[std::size_t(pos)]; }
    std::string_view Slice(int start, int end) const {
        return std::string_view(text_).substr(std::size_t(start), std::size_t(end - start));
    }

    // Replaces [start, end) with `with`; the caller keeps 0 <= start <= end <= Length().
    void Replace(int start, int end, std::string_view with);
    void Assign(std::string_view text) { text_.assign(text); }

    // The first position of the hard line holding `pos`, and the position of its CR LF (or the text's end).
    int ParagraphStart(int pos) const;
    int ParagraphEnd(int pos) const;
    // Whether a CR LF begins at `pos`.
    bool IsBreakAt(int pos) const { return pos + 1 < Length() && text_[std::size_t(pos)] == '\r' && text_[std::size_t(pos) + 1] == '\n'; }

    // Words are runs of characters other than spaces, tabs, CR and LF.
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // The start of the next word after `pos` (Ctrl+Right), or the text's end.
    int NextWordStart(int pos) const;
    // The start of the word before `pos` (Ctrl+Left), or 0.
    int PreviousWordStart(int pos) const;
    // The word around `pos` (a double click): [start, end); a run of spaces when `pos` is on one.
    void WordAround(int pos, int& start, int& end) const;

private:
    std::string text_;
};

}  // namespace kxp::controls
