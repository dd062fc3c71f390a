// Line breaking and measuring of the EDIT control.

#include "platform/controls/edit_layout.h"

#include "platform/controls/edit.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {

EditFontMetrics EditFontMetrics::Measure(HFONT font) {
    EditFontMetrics m;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    GetCharWidth32A(dc, 0, 255, m.widths.data());
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    m.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    m.ascent = tm.tmAscent;
    m.aveCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    m.tabWidth = 8 * m.aveCharWidth;
    // Control characters other than the tab draw nothing and take no room.
    for (int c = 0; c < 0x20; ++c)
        if (c != '\t') m.widths[std::size_t(c)] = 0;
    return m;
}

void EditLayout::Configure(const EditFontMetrics& metrics, bool multiLine, int wrapWidth, char passwordChar) {
    metrics_ = metrics;
    multiLine_ = multiLine;
    wrapWidth_ = multiLine ? std::max(0, wrapWidth) : 0;
    passwordChar_ = multiLine ? 0 : passwordChar;
}

int EditLayout::Advance(char c, int x) const {
    if (passwordChar_) return metrics_.widths[std::size_t(static_cast<unsigned char>(passwordChar_))];
    if (c == '\t') return metrics_.tabWidth - x % metrics_.tabWidth;
    return metrics_.widths[std::size_t(static_cast<unsigned char>(c))];
}

int EditLayout::Measure(const EditTextBuffer& text, int start, int end) const {
    int x = 0;
    for (int i = start; i < end; ++i) x += Advance(text.At(i), x);
    return x;
}

void EditLayout::Rebuild(const EditTextBuffer& text) {
    starts_.clear();
    widths_.clear();
    if (!multiLine_) {
        starts_.push_back(0);
        widths_.push_back(Measure(text, 0, text.Length()));
        maxWidth_ = widths_.front();
        return;
    }
    BreakSpan(text, 0, text.Length(), starts_, widths_);
    maxWidth_ = *std::max_element(widths_.begin(), widths_.end());
}

void EditLayout::Update(const EditTextBuffer& text, int from, int oldTo, int newTo) {
    if (!multiLine_) {
        Rebuild(text);
        return;
    }
    // 1. The lines of the old hard lines: every line starting in [from, oldTo].
    const auto first = std::lower_bound(starts_.begin(), starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), oldTo);
    const std::ptrdiff_t firstIndex = first - starts_.begin();
    const std::ptrdiff_t lastIndex = last - starts_.begin();
    // 2. The new hard lines, broken again.
    std::vector<int> starts, widths;
    BreakSpan(text, from, newTo, starts, widths);
    // 3. The lines after them move by the change in length.
    const int delta = newTo - oldTo;
    if (delta != 0)
        for (auto it = last; it != starts_.end(); ++it) *it += delta;
    // 4. The widest line: only when one of the widest lines got narrower are all lines measured again.
    const int removedMax = *std::max_element(widths_.begin() + firstIndex, widths_.begin() + lastIndex);
    const int addedMax = *std::max_element(widths.begin(), widths.end());
    starts_.erase(first, last);
    widths_.erase(widths_.begin() + firstIndex, widths_.begin() + lastIndex);
    starts_.insert(starts_.begin() + firstIndex, starts.begin(), starts.end());
    widths_.insert(widths_.begin() + firstIndex, widths.begin(), widths.end());
    if (removedMax < maxWidth_) maxWidth_ = std::max(maxWidth_, addedMax);  // the widest line was not touched
    else if (addedMax >= maxWidth_) maxWidth_ = addedMax;                  // it was, and got no narrower
    else maxWidth_ = *std::max_element(widths_.begin(), widths_.end());
}

void EditLayout::BreakSpan(const EditTextBuffer& text, int from, int to, std::vector<int>& starts,
                           std::vector<int>& widths) const {
    for (int start = from;;) {
        const int end = std::min(text.ParagraphEnd(start), to);
        BreakParagraph(text, start, end, starts, widths);
        if (end >= to) break;
        start = end + 2;
    }
}

void EditLayout::BreakParagraph(const EditTextBuffer& text, int start, int end, std::vector<int>& starts,
                                std::vector<int>& widths) const {
    for (int lineStart = start;;) {
        starts.push_back(lineStart);
        // 1. Take characters while they fit (at least one).
        int x = 0, i = lineStart;
        while (i < end) {
            const int advance = Advance(text.At(i), x);
            if (wrapWidth_ > 0 && x + advance > wrapWidth_ && i > lineStart) break;
            x += advance;
            ++i;
        }
        if (i >= end) {
            widths.push_back(x);
            return;
        }
        // 2. Break after the last space before the character that did not fit; spaces there stay on this line.
        int breakAt = i;
        while (breakAt < end && text.At(breakAt) == ' ') ++breakAt;
        if (breakAt == i) {
            int j = i;
            while (j > lineStart && text.At(j - 1) != ' ') --j;
            if (j > lineStart) breakAt = j;  // else a word wider than the line: broken between characters
        }
        if (breakAt >= end) {
            widths.push_back(Measure(text, lineStart, end));
            return;
        }
        widths.push_back(Measure(text, lineStart, breakAt));
        lineStart = breakAt;
    }
}

int EditLayout::LineFromChar(int pos) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), pos);
    return std::max(0, int(it - starts_.begin()) - 1);
}

bool EditLayout::WrapsAt(const EditTextBuffer& text, int line) const {
    if (line + 1 >= LineCount()) return false;
    const int next = starts_[std::size_t(line) + 1];
    return !(next >= 2 && text.IsBreakAt(next - 2));
}

int EditLayout::LineEnd(const EditTextBuffer& text, int line) const {
    if (line + 1 >= LineCount()) return text.Length();
    const int next = starts_[std::size_t(line) + 1];
    return WrapsAt(text, line) ? next : next - 2;
}


int EditLayout::XOfChar(const EditTextBuffer& text, int line, int pos) const {
    return Measure(text, LineStart(line), std::clamp(pos, LineStart(line), LineEnd(text, line)));
}

int EditLayout::CharAtX(const EditTextBuffer& text, int line, int x) const {
    const int start = LineStart(line);
    int end = LineEnd(text, line);
    // A wrapped line's last position is the next line's first: stop before it.
    if (WrapsAt(text, line) && end > start) --end;
    int pen = 0;
    for (int i = start; i < end; ++i) {
        const int advance = Advance(text.At(i), pen);
        if (x < pen + (advance + 1) / 2) return i;
        pen += advance;
    }
    return end;
}

int AlignedLineLeft(const EditLayout& layout, int line, const RECT& format, int xOffset, DWORD align) {
    const int room = int(format.right - format.left) - layout.LineWidth(line);
    int offset = 0;
    if (room > 0) {
        if ((align & (ES_CENTER | ES_RIGHT)) == ES_CENTER) offset = room / 2;
        else if ((align & (ES_CENTER | ES_RIGHT)) == ES_RIGHT) offset = room;
    }
    return format.left - xOffset + offset;
}

}  // namespace kxp::controls
