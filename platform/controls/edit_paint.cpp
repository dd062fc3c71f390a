// Painting of the EDIT control's lines.

#include "platform/controls/edit_paint.h"

#include "platform/graphics/gdi_paint.h"
#include "platform/text/gdi_text.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <string>

namespace kxp::controls {
namespace {

// Draws [start, end) of a line whose first character is at `left`; `x` is the pen's distance from the
// line's start, which decides where tabs stop. Tabs and control characters draw nothing.
int DrawRun(HDC dc, const EditPaintView& v, int left, int top, int start, int end, int x) {
    const char password = v.layout.PasswordChar();
    std::string run;
    int runX = x;
    auto flush = [&] {
        if (!run.empty()) TextOutA(dc, left + runX, top, run.data(), int(run.size()));
        run.clear();
    };
    for (int i = start; i < end; ++i) {
        const char c = v.text.At(i);
        const int advance = v.layout.Advance(c, x);
        if (!password && static_cast<unsigned char>(c) < 0x20) {
            flush();
            runX = x + advance;
        } else {
            if (run.empty()) runX = x;
            run.push_back(password ? password : c);
        }
        x += advance;
    }
    flush();
    return x;
}

int Measure(const EditPaintView& v, int start, int end, int x) {
    for (int i = start; i < end; ++i) x += v.layout.Advance(v.text.At(i), x);
    return x;
}

void PaintLine(HDC dc, const EditPaintView& v, int line, int top, COLORREF textColor) {
    const int lineHeight = v.layout.Metrics().lineHeight;
    const int start = v.layout.LineStart(line);
    const int end = v.layout.LineEnd(v.text, line);
    const int left = AlignedLineLeft(v.layout, line, v.format, v.xOffset, v.align);
    const int selStart = std::clamp(v.selStart, start, end);
    const int selEnd = std::clamp(v.selEnd, start, end);
    // 1. Before the selection, 2. the selection on the highlight, 3. after it.
    SetTextColor(dc, textColor);
    int x = DrawRun(dc, v, left, top, start, selStart, 0);
    if (selEnd > selStart) {
        const int selectedEnd = Measure(v, selStart, selEnd, x);
        const RECT highlight{left + x, top, left + selectedEnd, top + lineHeight};
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        x = DrawRun(dc, v, left, top, selStart, selEnd, x);
        SetTextColor(dc, textColor);
    }
    DrawRun(dc, v, left, top, selEnd, end, x);
}

}  // namespace

void PaintEditLines(HDC dc, const RECT& update, HBRUSH background, const EditPaintView& v) {
    FillRect(dc, &update, background);
    RECT area{};
    if (!IntersectRect(&area, &update, &v.format)) return;
    const COLORREF textColor = v.enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, v.format.left, v.format.top, v.format.right, v.format.bottom);
    SetBkMode(dc, TRANSPARENT);
    const int lineHeight = v.layout.Metrics().lineHeight;
    // Only the lines that meet the area: their numbers follow from its top and bottom.
    const int first = v.firstLine + std::max(0, int(area.top - v.format.top) / lineHeight);
    const int last = std::min(v.layout.LineCount() - 1, v.firstLine + int(area.bottom - 1 - v.format.top) / lineHeight);
    for (int line = first; line <= last; ++line)
        PaintLine(dc, v, line, v.format.top + (line - v.firstLine) * lineHeight, textColor);
    RestoreDC(dc, saved);
}

}  // namespace kxp::controls
