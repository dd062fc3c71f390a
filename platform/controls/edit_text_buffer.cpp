// The EDIT control's text: replacement, hard lines and words.

#include "platform/controls/edit_text_buffer.h"

#include <algorithm>

namespace kxp::controls {

void EditTextBuffer::Replace(int start, int end, std::string_view with) {
    text_.replace(std::size_t(start), std::size_t(end - start), with);
}

int EditTextBuffer::ParagraphStart(int pos) const {
    // The line begins after the last LF before `pos` that ends a CR LF.
    for (std::size_t i = std::size_t(std::clamp(pos, 0, Length())); i >= 2;) {
        const std::size_t lf = text_.rfind('\n', i - 1);
        if (lf == std::string::npos || lf == 0) return 0;
        if (text_[lf - 1] == '\r') return int(lf + 1);
        i = lf;
    }
    return 0;
}

int EditTextBuffer::ParagraphEnd(int pos) const {
    for (std::size_t i = std::size_t(std::clamp(pos, 0, Length()));;) {
        const std::size_t cr = text_.find('\r', i);
        if (cr == std::string::npos) return Length();
        if (cr + 1 < text_.size() && text_[cr + 1] == '\n') return int(cr);
        i = cr + 1;
    }
}

int EditTextBuffer::NextWordStart(int pos) const {
    int i = std::clamp(pos, 0, Length());
    // A line break counts as a word of its own: the move crosses it, and stops before the next one.
    if (IsBreakAt(i)) i += 2;
    else
        while (i < Length() && !IsSpace(At(i))) ++i;
    while (i < Length() && (At(i) == ' ' || At(i) == '\t')) ++i;
    return i;
}

int EditTextBuffer::PreviousWordStart(int pos) const {
    int i = std::clamp(pos, 0, Length());
    if (i >= 2 && IsBreakAt(i - 2)) return i - 2;
    while (i > 0 && (At(i - 1) == ' ' || At(i - 1) == '\t')) --i;
    while (i > 0 && !IsSpace(At(i - 1))) --i;
    return i;
}

void EditTextBuffer::WordAround(int pos, int& start, int& end) const {
    pos = std::clamp(pos, 0, Length());
    // A position after the last character of a word belongs to that word.
    if (pos == Length() || IsSpace(At(pos))) {
        if (pos > 0 && !IsSpace(At(pos - 1))) --pos;
    }
    if (pos >= Length()) {
        start = end = Length();
        return;
    }
    const bool space = IsSpace(At(pos)) && !IsBreakAt(pos);
    auto same = [&](int i) {
        const char c = At(i);
        if (c == '\r' || c == '\n') return false;
        return IsSpace(c) == space;
    };
    start = end = pos;
    if (!same(pos)) return;
    while (start > 0 && same(start - 1)) --start;
    while (end < Length() && same(end)) ++end;
}

}  // namespace kxp::controls
