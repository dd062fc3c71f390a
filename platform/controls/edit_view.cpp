// The EDIT control's view: the formatting rectangle, where lines and characters are on the client area,
// scrolling (to the caret, by the scroll bars, by messages), the scroll bars, the caret and invalidation.

#include "platform/controls/edit_control.h"

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit_paint.h"
#include "platform/windows/user.h"

#include <algorithm>

namespace kxp::controls {

// Wrapping needs ES_MULTILINE and neither ES_AUTOHSCROLL nor WS_HSCROLL, so a horizontal scroll
// bar alone is enough to stop a multiline edit from wrapping.
bool EditControl::Wraps() const {
    const DWORD style = Style();
    return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

bool EditControl::AutoHScroll() const { return (Style() & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0; }

bool EditControl::AutoVScroll() const {
    const DWORD style = Style();
    return (style & ES_MULTILINE) && (style & (ES_AUTOVSCROLL | WS_VSCROLL));
}

// The formatting rectangle is the client area less the margins; the right edge never passes the
// left one, so the width derived from it is never negative.
void EditControl::ResetFormatRect() {
    GetClientRect(hwnd_, &format_);
    format_.left += leftMargin_;
    format_.right = std::max(format_.left, format_.right - rightMargin_);
}

void EditControl::Relayout() {
    // Before the control has a size (at WM_NCCREATE) nothing wraps.
    const int width = format_.right - format_.left;
    layout_.Configure(metrics_, MultiLine(), Wraps() && width > 0 ? width : 0, passwordChar_);
    layout_.Rebuild(text_);
    // The rebuilt layout may hold fewer characters than before, so the selection ends are clamped
    // before anything measures them.
    anchor_ = ClampPos(anchor_);
    caret_ = ClampPos(caret_);
    // Rescrolling to the current position re-clamps firstLine_ and xOffset_ to the new line count
    // and wrapping state, without telling the parent.
    ScrollTo(firstLine_, xOffset_, false);
    UpdateScrollBars();
    UpdateCaret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// A partly visible line is not counted, and the result is never below 1: a height of 50 with lines
// of 16 gives 3.
int EditControl::VisibleLines() const {
    return std::max(1, int(format_.bottom - format_.top) / metrics_.lineHeight);
}

// Lines above the view give a top above the rectangle, and lines below the view give a top below
// it.
int EditControl::LineTop(int line) const { return format_.top + (line - firstLine_) * metrics_.lineHeight; }

int EditControl::LineLeft(int line) const {
    return AlignedLineLeft(layout_, line, format_, xOffset_, Style() & (ES_CENTER | ES_RIGHT));
}

// A single-line edit puts the caret at the top of firstLine_, which ScrollTo keeps at 0.
POINT EditControl::CaretPoint(int pos) const {
    const int line = MultiLine() ? layout_.LineFromChar(pos) : 0;
    return POINT{LineLeft(line) + layout_.XOfChar(text_, line, pos), LineTop(MultiLine() ? line : firstLine_)};
}

int EditControl::CharAtPoint(POINT pt) const {
    int line = 0;
    if (MultiLine()) {
        const int dy = pt.y - format_.top;
        // The division rounds toward the lines above, so a point just above the rectangle falls on
        // the line before the view. With dy = -1 and a height of 16 this gives -1, not 0.
        const int rows = dy >= 0 ? dy / metrics_.lineHeight : -((-dy + metrics_.lineHeight - 1) / metrics_.lineHeight);
        line = std::clamp(firstLine_ + rows, 0, layout_.LineCount() - 1);
    }
    return layout_.CharAtX(text_, line, pt.x - LineLeft(line));
}

// The first line may go as far as the last line, a looser limit than ScrollLines uses. If a
// notification returns false, nothing moves and the result is still true.
bool EditControl::ScrollTo(int firstLine, int xOffset, bool notify) {
    const int maxFirst = std::max(0, layout_.LineCount() - 1);
    firstLine = MultiLine() ? std::clamp(firstLine, 0, maxFirst) : 0;
    xOffset = Wraps() ? 0 : std::max(0, xOffset);
    const bool vertical = firstLine != firstLine_;
    const bool horizontal = xOffset != xOffset_;
    if (!vertical && !horizontal) return false;
    if (notify) {
        // The parent hears of the scroll before the control is drawn again.
        if (horizontal && !Notify(EN_HSCROLL)) return true;
        if (vertical && !Notify(EN_VSCROLL)) return true;
    }
    firstLine_ = firstLine;
    xOffset_ = xOffset;
    InvalidateRect(hwnd_, &format_, FALSE);
    UpdateScrollBars();
    UpdateCaret();
    return true;
}

int EditControl::ScrollLines(int lines, bool notify) {
    const int before = firstLine_;
    const int maxFirst = std::max(0, layout_.LineCount() - VisibleLines());
    // The upper limit never falls below the current first line, so a view already past the last
    // full page is not pulled back. With 10 lines, 4 visible and the first line at 8, a scroll of
    // +1 stays at 8. The result is the number of lines actually moved.
    ScrollTo(std::clamp(firstLine_ + lines, 0, std::max(maxFirst, firstLine_)), xOffset_, notify);
    return firstLine_ - before;
}

bool EditControl::ScrollToCaret() {
    int first = firstLine_;
    int offset = xOffset_;
    const int width = format_.right - format_.left;
    if (MultiLine()) {
        const int line = layout_.LineFromChar(caret_);
        if (line < first) first = line;
        else if (line >= first + VisibleLines()) first = line - VisibleLines() + 1;
    }
    if (AutoHScroll()) {
        // The caret's distance from the text's left edge; a move past an edge scrolls a quarter width further.
        const int line = MultiLine() ? layout_.LineFromChar(caret_) : 0;
        const int x = LineLeft(line) + xOffset_ - format_.left + layout_.XOfChar(text_, line, caret_);
        const int jump = width / 4;
        if (x < offset) offset = std::max(0, x - jump);
        else if (x >= offset + width) offset = x - width + 1 + jump;
    }
    return ScrollTo(first, offset, true);
}

// Each request becomes a line count or an offset. EN_VSCROLL or EN_HSCROLL is sent here, and the
// scroll is then done with notify false, so the parent hears of it once. SB_BOTTOM asks for
// LineCount lines and relies on ScrollLines to clamp them.
void EditControl::OnScroll(bool vertical, WORD request) {
    if (vertical) {
        if (!MultiLine()) return;
        const int page = VisibleLines();
        SCROLLINFO si{sizeof si, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd_, SB_VERT, &si);
        int lines = 0;
        switch (request) {
        case SB_LINEUP: lines = -1; break;
        case SB_LINEDOWN: lines = 1; break;
        case SB_PAGEUP: lines = -page; break;
        case SB_PAGEDOWN: lines = page; break;
        case SB_TOP: lines = -firstLine_; break;
        case SB_BOTTOM: lines = layout_.LineCount(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: lines = si.nTrackPos - firstLine_; break;
        default: return;
        }
        if (lines != 0 && Notify(EN_VSCROLL)) ScrollLines(lines, false);
        return;
    }
    const int width = format_.right - format_.left;
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd_, SB_HORZ, &si);
    int offset = xOffset_;
    switch (request) {
    case SB_LINELEFT: offset -= metrics_.aveCharWidth; break;
    case SB_LINERIGHT: offset += metrics_.aveCharWidth; break;
    case SB_PAGELEFT: offset -= width; break;
    case SB_PAGERIGHT: offset += width; break;
    case SB_LEFT: offset = 0; break;
    case SB_RIGHT: offset = layout_.MaxWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: offset = si.nTrackPos; break;
    default: return;
    }
    // The widest line's end can just come into view; the parent is told only when the offset
    // really changes.
    offset = std::clamp(offset, 0, std::max(0, layout_.MaxWidth() - width + 1));
    if (offset != xOffset_ && Notify(EN_HSCROLL)) ScrollTo(firstLine_, offset, false);
}

void EditControl::UpdateScrollBars() {
    const DWORD style = Style();
    if (!(style & ES_MULTILINE)) return;
    // The bars are set only when what they show changes: a keystroke that moves nothing costs nothing here.
    if (style & WS_VSCROLL) {
        // The vertical range is 0 to LineCount - 1 with a page of VisibleLines.
        // SIF_DISABLENOSCROLL disables a bar that has nothing to scroll instead of hiding it. A
        // zero cbSize in the cache means nothing has been set yet, so the first call always sets
        // the bar.
        const SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                            layout_.LineCount() - 1, UINT(VisibleLines()), firstLine_, 0};
        if (si.nMax != shownV_.nMax || si.nPage != shownV_.nPage || si.nPos != shownV_.nPos || !shownV_.cbSize) {
            shownV_ = si;
            SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
        }
    }
    if (style & WS_HSCROLL) {
        const int width = format_.right - format_.left;
        const SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, layout_.MaxWidth(),
                            UINT(std::max(1, width)), xOffset_, 0};
        if (si.nMax != shownH_.nMax || si.nPage != shownH_.nPage || si.nPos != shownH_.nPos || !shownH_.cbSize) {
            shownH_ = si;
            SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
        }
    }
}

void EditControl::UpdateCaret() {
    // Only a focused edit owns the caret, so the caret is not moved otherwise.
    if (!focused_) return;
    const POINT p = CaretPoint(caret_);
    SetCaretPos(p.x, p.y);
}

void EditControl::InvalidateLines(int first, int last) {
    if (!MultiLine()) {
        InvalidateRect(hwnd_, &format_, FALSE);
        return;
    }
    // The range is cut to the view plus the partly visible line below it, and the bottom stays
    // inside the rectangle.
    first = std::max(first, firstLine_);
    last = std::min(last, firstLine_ + VisibleLines());
    if (first > last) return;
    RECT r = format_;
    r.top = LineTop(first);
    r.bottom = std::min<LONG>(format_.bottom, LineTop(last + 1));
    if (r.bottom > r.top) InvalidateRect(hwnd_, &r, FALSE);
}

void EditControl::InvalidateSelection(int start, int end) {
    if (start == end) return;
    if (!MultiLine()) InvalidateLines(0, 0);
    else InvalidateLines(layout_.LineFromChar(start), layout_.LineFromChar(end));
}

void EditControl::ApplyReplace(int start, int end, std::string_view with) {
    // 1. The hard lines the change touches, before it.
    const int from = text_.ParagraphStart(start);
    const int oldTo = text_.ParagraphEnd(end);
    const int linesBefore = layout_.LineCount();
    const int firstChanged = MultiLine() ? layout_.LineFromChar(from) : 0;
    // 2. The text and the lines of those hard lines.
    text_.Replace(start, end, with);
    const int newTo = oldTo + int(with.size()) - (end - start);
    layout_.Update(text_, from, oldTo, newTo);
    // 3. What to draw again: those lines, or everything below them when the number of lines changed.
    if (!MultiLine()) InvalidateLines(0, 0);
    else if (layout_.LineCount() != linesBefore) InvalidateLines(firstChanged, layout_.LineCount() + VisibleLines());
    else InvalidateLines(firstChanged, layout_.LineFromChar(newTo));
}

void EditControl::FinishChange() {
    goalX_ = -1;
    modified_ = true;
    // ScrollToCaret may notify the parent, so destroyed_ is checked before the window is touched
    // again.
    ScrollToCaret();
    if (destroyed_) return;
    UpdateScrollBars();
    UpdateCaret();
    // EN_UPDATE before the control is drawn again, EN_CHANGE after, as on Windows.
    if (!Notify(EN_UPDATE)) return;
    // UpdateWindow paints now, which puts EN_CHANGE after the repaint.
    UpdateWindow(hwnd_);
    Notify(EN_CHANGE);
}

bool EditControl::FitsWithoutScrolling() const {
    const int width = format_.right - format_.left;
    // A single line fits when it scrolls by itself or when its width fits. A multiline edit fails
    // only when it cannot scroll vertically and has more lines than are visible.
    if (!MultiLine()) return AutoHScroll() || layout_.LineWidth(0) <= width;
    if (!AutoVScroll() && layout_.LineCount() > VisibleLines()) return false;
    return true;
}

void EditControl::Paint(HDC dc, const RECT& update) {
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    FontSelection font(dc, font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // A read-only or disabled edit asks for the colours of a static, as on Windows.
    HBRUSH background = ParentColors(hwnd_, ReadOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
    // The colour message reaches the parent, so the control may be gone once it returns.
    if (destroyed_) return;
    // Without the focus or ES_NOHIDESEL, the view gets an empty selection from 0 to 0, so none is
    // drawn.
    const bool showSelection = focused_ || (Style() & ES_NOHIDESEL);
    const EditPaintView view{text_, layout_, format_, firstLine_, xOffset_, Style() & (ES_CENTER | ES_RIGHT),
                             showSelection ? SelStart() : 0, showSelection ? SelEnd() : 0, enabled};
    PaintEditLines(dc, update, background, view);
}

}  // namespace kxp::controls
