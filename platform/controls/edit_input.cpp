// The EDIT control's input: typed characters, navigation and editing keys, the mouse (click, Shift+click,
// drag with auto-scroll on a timer, double click), the clipboard commands and undo.

#include "platform/controls/edit_control.h"

#include "platform/controls/controls.h"
#include "platform/windows/user.h"

#include <algorithm>
#include <cstring>

namespace kxp::controls {
namespace {

// The timer's id, shared by SetTimer in OnMouseMove and KillTimer in OnAutoScroll and
// StopTracking.
inline constexpr UINT_PTR AutoScrollTimer = 1;
inline constexpr UINT AutoScrollInterval = 100;  // milliseconds between scroll steps of a drag outside

// GetKeyState sets the high bit of its SHORT result while the key is down, so a down key reads as
// negative.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Control characters that TranslateMessage makes of Ctrl+letter.
inline constexpr char CtrlA = 0x01;
inline constexpr char CtrlC = 0x03;
inline constexpr char CtrlV = 0x16;
inline constexpr char CtrlX = 0x18;
inline constexpr char CtrlZ = 0x1A;
inline constexpr char CharBackspace = 0x08;

}  // namespace

void EditControl::Refuse() const { MessageBeep(0); }

// A CR LF is stepped over as one unit: in "a\r\nb", StepLeft(3) finds the break at 1 and returns
// 1, not 2.
int EditControl::StepLeft(int pos) const {
    if (pos >= 2 && text_.IsBreakAt(pos - 2)) return pos - 2;
    return std::max(0, pos - 1);
}

// From a CR that starts a CR LF the caret jumps two; otherwise it moves one, held at the text's
// end.
int EditControl::StepRight(int pos) const {
    if (text_.IsBreakAt(pos)) return pos + 2;
    return std::min(text_.Length(), pos + 1);
}

// Both the old and the new selection ranges are invalidated, so the highlight is erased where it
// was and drawn where it is now; without `extend` the anchor follows the caret and the selection
// collapses.
void EditControl::MoveCaret(int pos, bool extend) {
    const int oldStart = SelStart(), oldEnd = SelEnd();
    caret_ = ClampPos(pos);
    if (!extend) anchor_ = caret_;
    InvalidateSelection(oldStart, oldEnd);
    InvalidateSelection(SelStart(), SelEnd());
    ScrollToCaret();
    UpdateCaret();
}

// Replaces the selection with `text` and returns false when the text did not change, whether it
// was refused, cut to nothing or rolled back.
bool EditControl::UserReplace(std::string_view text, EditUndo::Kind kind, bool ignoreReadOnly) {
    if (ReadOnly() && !ignoreReadOnly) {
        Refuse();
        return false;
    }
    std::string insert = Convert(text);
    const int start = SelStart(), end = SelEnd();
    // 1. The limit: what does not fit is cut off, and the parent hears EN_MAXTEXT.
    const long long room = (long long)limit_ - (text_.Length() - (end - start));
    // `room` is the limit less the text that stays after the selection goes: with limit 10, length
    // 8 and 2 characters selected, room is 4, so an insert of 6 is cut to 4.
    if ((long long)insert.size() > room) {
        insert.resize(std::size_t(std::max(0LL, room)));
        // A false return from Notify ends the edit with nothing changed.
        if (!Notify(EN_MAXTEXT)) return false;
        if (insert.empty()) return false;
    }
    // An empty insert over an empty selection would change nothing.
    if (insert.empty() && start == end) return false;
    // 2. The change; undone at once when the result does not fit a control that does not scroll.
    const std::string removed(text_.Slice(start, end));
    ApplyReplace(start, end, insert);
    // Only added text can overflow: taking text out is always allowed.
    if (!insert.empty() && !FitsWithoutScrolling()) {
        // The rollback puts `removed` back over exactly the characters just inserted.
        ApplyReplace(start, start + int(insert.size()), removed);
        Notify(EN_MAXTEXT);
        return false;
    }
    // Undo is recorded only after the change is kept, so a refused change leaves the undo state as
    // it was.
    undo_.Record(kind, start, removed, int(insert.size()));
    // The caret lands after the inserted text with no selection.
    anchor_ = caret_ = start + int(insert.size());
    FinishChange();
    return true;
}

void EditControl::TypeText(std::string_view text, EditUndo::Kind kind) { UserReplace(text, kind); }

void EditControl::OnChar(char c) {
    switch (c) {
    case CtrlA: SetSel(0, -1); return;
    case CtrlC: Copy(); return;
    case CtrlV: Paste(); return;
    case CtrlX: Cut(); return;
    case CtrlZ: Undo(); return;
    case CharBackspace: Backspace(); return;
    case '\r':
    case '\n':
        // Enter inserts CR LF only in a multi-line edit; a single-line edit ignores it, and Tab
        // alike.
        if (MultiLine()) TypeText("\r\n", EditUndo::Kind::Typing);
        return;
    case '\t':
        if (MultiLine()) TypeText("\t", EditUndo::Kind::Typing);
        return;
    default: break;
    }
    // Other control characters (Escape, Ctrl+Backspace ...) type nothing.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
    // With ES_NUMBER a typed non-digit beeps and inserts nothing.
    if ((Style() & ES_NUMBER) && !(c >= '0' && c <= '9')) {
        Refuse();
        return;
    }
    TypeText(std::string_view(&c, 1), EditUndo::Kind::Typing);
}

void EditControl::Backspace() {
    if (SelStart() != SelEnd()) {
        Clear();
        return;
    }
    if (caret_ == 0) return;
    // With no selection, the anchor is set one step left so the replace removes that step, a whole
    // CR LF at once.
    anchor_ = StepLeft(caret_);
    UserReplace({}, EditUndo::Kind::Backspace);
}

void EditControl::DeleteForward() {
    if (SelStart() != SelEnd()) {
        Clear();
        return;
    }
    if (caret_ >= text_.Length()) return;
    // As in Backspace, the one-step selection is made to the right and then removed.
    anchor_ = StepRight(caret_);
    UserReplace({}, EditUndo::Kind::Delete);
}

void EditControl::OnKeyDown(int key) {
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const bool multi = MultiLine();
    // Plain Left or Right with a selection moves to that selection's edge instead of stepping.
    const bool collapsing = !shift && SelStart() != SelEnd();
    const int line = multi ? layout_.LineFromChar(caret_) : 0;
    // Up and Down keep the column they started from.
    auto vertical = [&](int target) {
        // A negative goalX_ means no column is remembered; the first Up or Down of a run takes it
        // from the caret's x.
        if (goalX_ < 0) goalX_ = layout_.XOfChar(text_, line, caret_) + LineLeft(line);
        // Up on the first line or Down on the last stays on that line.
        target = std::clamp(target, 0, layout_.LineCount() - 1);
        // goalX_ is put back after the move, so later presses aim at the same x even after a
        // shorter line pulled the caret left.
        const int keep = goalX_;
        MoveCaret(layout_.CharAtX(text_, target, goalX_ - LineLeft(target)), shift);
        goalX_ = keep;
    };
    switch (key) {
    case VK_LEFT:
        if (control) MoveCaret(text_.PreviousWordStart(caret_), shift);
        else MoveCaret(collapsing ? SelStart() : StepLeft(caret_), shift);
        // Any horizontal move forgets the remembered column.
        goalX_ = -1;
        return;
    case VK_RIGHT:
        if (control) MoveCaret(text_.NextWordStart(caret_), shift);
        else MoveCaret(collapsing ? SelEnd() : StepRight(caret_), shift);
        goalX_ = -1;
        return;
    case VK_UP:
        // In a single-line edit Up acts as Left and Down as Right.
        if (!multi) return OnKeyDown(VK_LEFT);
        vertical(line - 1);
        return;
    case VK_DOWN:
        if (!multi) return OnKeyDown(VK_RIGHT);
        vertical(line + 1);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (!multi) return;
        // The view scrolls a page first, then the caret moves the same number of lines from its
        // old line.
        ScrollLines(key == VK_PRIOR ? -VisibleLines() : VisibleLines(), true);
        // The scroll can end with the control destroyed; then nothing more is touched.
        if (destroyed_) return;
        vertical(line + (key == VK_PRIOR ? -VisibleLines() : VisibleLines()));
        return;
    case VK_HOME:
        // Ctrl+Home, and Home in a single-line edit, go to the text's start; otherwise to the
        // line's start.
        MoveCaret(control || !multi ? 0 : layout_.LineStart(line), shift);
        goalX_ = -1;
        return;
    case VK_END: {
        int end = text_.Length();
        if (multi && !control) {
            end = layout_.LineEnd(text_, line);
            // On a wrapped line LineEnd is the next line's start, so End stops one before: with
            // the next line at 3 after "ab ", End goes to 2.
            if (layout_.WrapsAt(text_, line) && end > layout_.LineStart(line)) --end;
        }
        MoveCaret(end, shift);
        goalX_ = -1;
        return;
    }
    case VK_DELETE:
        // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
        if (shift) Cut();
        else DeleteForward();
        return;
    case VK_INSERT:
        if (control) Copy();
        else if (shift) Paste();
        return;
    default: return;
    }
}

// ---- The mouse ------------------------------------------------------------------------------------------------

void EditControl::OnLeftDown(POINT pt, bool shift, bool doubleClick) {
    // Taking focus can run code that destroys the control or refuses focus; then the click is
    // dropped.
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        if (destroyed_ || GetFocus() != hwnd_) return;
    }
    const int pos = CharAtPoint(pt);
    // The first MoveCaret collapses at the word's start, the second extends the selection to its
    // end.
    if (doubleClick) {
        int start = 0, end = 0;
        text_.WordAround(pos, start, end);
        MoveCaret(start, false);
        MoveCaret(end, true);
    } else {
        MoveCaret(pos, shift);
    }
    goalX_ = -1;
    SetCapture(hwnd_);
    // Dragging is tracked only if the capture was really obtained.
    tracking_ = GetCapture() == hwnd_;
}

void EditControl::OnMouseMove(POINT pt) {
    if (!tracking_) return;
    // The caret follows the pointer within the text that shows; outside it the view follows the pointer
    // on a timer, one line or character a step, so holding still keeps scrolling at an even pace.
    MoveCaret(CharAtPoint(InsideFormat(pt)), true);
    // The pointer counts as outside when it leaves the formatting rectangle, not the client area.
    const bool outside = !PtInRect(&format_, pt);
    if (outside == autoScrolling_) return;  // a running timer keeps its pace while the pointer moves
    autoScrolling_ = outside;
    if (outside) SetTimer(hwnd_, AutoScrollTimer, AutoScrollInterval, nullptr);
    else KillTimer(hwnd_, AutoScrollTimer);
}

POINT EditControl::InsideFormat(POINT pt) const {
    // Clamps to the last pixel inside; the max keeps the bounds in order for an empty rectangle,
    // e.g. left 10 and right 10 give x 10.
    return POINT{std::clamp<LONG>(pt.x, format_.left, std::max(format_.left, format_.right - 1)),
                 std::clamp<LONG>(pt.y, format_.top, std::max(format_.top, format_.bottom - 1))};
}

void EditControl::OnAutoScroll() {
    // A timer left running after tracking ended stops itself.
    if (!tracking_) {
        KillTimer(hwnd_, AutoScrollTimer);
        return;
    }
    POINT pt{};
    // The timer carries no position, so the cursor is read and turned into client coordinates.
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    if (MultiLine()) {
        if (pt.y < format_.top) ScrollLines(-1, true);
        else if (pt.y >= format_.bottom) ScrollLines(1, true);
    }
    if (AutoHScroll()) {
        // Each step scrolls one line vertically and one average character width horizontally.
        if (pt.x < format_.left) ScrollTo(firstLine_, xOffset_ - metrics_.aveCharWidth, true);
        else if (pt.x >= format_.right) ScrollTo(firstLine_, xOffset_ + metrics_.aveCharWidth, true);
    }
    // Scrolling can end with the control destroyed.
    if (destroyed_) return;
    // The caret follows the pointer, kept to the text that shows.
    const int oldStart = SelStart(), oldEnd = SelEnd();
    // Unlike MoveCaret this skips ScrollToCaret, so the view moves only by the step above.
    caret_ = CharAtPoint(InsideFormat(pt));
    InvalidateSelection(oldStart, oldEnd);
    InvalidateSelection(SelStart(), SelEnd());
    UpdateCaret();
}

void EditControl::StopTracking() {
    if (!tracking_) return;
    tracking_ = false;
    autoScrolling_ = false;
    KillTimer(hwnd_, AutoScrollTimer);
    // The capture is released only while this window still holds it.
    if (GetCapture() == hwnd_) ReleaseCapture();
}

// ---- The clipboard and undo -----------------------------------------------------------------------------------

void EditControl::Copy() const {
    // A password is never copied out of its control.
    if (passwordChar_ || SelStart() == SelEnd()) return;
    const std::string_view selected = text_.Slice(SelStart(), SelEnd());
    if (!OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    // One more byte than the selection holds, for the zero that ends CF_TEXT.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, selected.size() + 1)) {
        if (auto* p = static_cast<char*>(GlobalLock(memory))) {
            std::memcpy(p, selected.data(), selected.size());
            p[selected.size()] = 0;
            GlobalUnlock(memory);
        }
        // Once SetClipboardData succeeds the clipboard owns the block; it is freed here only when
        // the call fails.
        if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

void EditControl::Cut() {
    // Cut is silently ignored in a password or read-only edit, or with no selection.
    if (passwordChar_ || ReadOnly() || SelStart() == SelEnd()) return;
    Copy();
    Clear();
}

void EditControl::Clear() {
    if (SelStart() == SelEnd()) return;
    UserReplace({}, EditUndo::Kind::Other);
}

void EditControl::Paste() {
    std::string text;
    if (!OpenClipboard(hwnd_)) return;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        // The text ends at its first zero, or where its block ends.
        if (const auto* p = static_cast<const char*>(GlobalLock(memory))) {
            const std::size_t size = GlobalSize(memory);
            // strnlen bounds the read by the block's size when the text has no terminating zero.
            text.assign(p, strnlen(p, size));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    // A single-line edit takes the first line only.
    if (!MultiLine()) text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    // Nothing pasted over no selection changes nothing; a single-line paste of "abc\r\ndef" has
    // become "abc".
    if (text.empty() && SelStart() == SelEnd()) return;
    UserReplace(text, EditUndo::Kind::Other);
}

bool EditControl::Undo() {
    if (!undo_.CanUndo() || ReadOnly()) return false;
    // The stored position is clamped to the current length before it is used.
    const int start = std::min(undo_.Position(), text_.Length());
    // The span to take out is the text the recorded change inserted.
    const int end = std::min(start + undo_.InsertedLength(), text_.Length());
    std::string taken(text_.Slice(start, end));
    const int oldStart = SelStart(), oldEnd = SelEnd();
    // The removed text goes back where the inserted text was.
    ApplyReplace(start, end, undo_.Removed());
    // The text put back is selected.
    anchor_ = start;
    caret_ = start + int(undo_.Removed().size());
    // Invert receives the text this undo took out.
    undo_.Invert(std::move(taken));
    InvalidateSelection(oldStart, oldEnd);
    InvalidateSelection(SelStart(), SelEnd());
    FinishChange();
    return true;
}

}  // namespace kxp::controls
