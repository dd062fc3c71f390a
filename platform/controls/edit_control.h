#pragma once
// The EDIT control's state and behaviour: one EditControl per window of the class "Edit", made at
// WM_NCCREATE and kept in the window's first extra value.
//
// Concept: the control owns its text (EditTextBuffer), the lines it shows (EditLayout), its one level of
// undo (EditUndo), the selection (an anchor and the caret's end), the view (the formatting rectangle, the
// first visible line, the horizontal offset) and its settings (limit, margins, password character, font).
// Every change of text goes through one path: apply, re-break the touched lines, invalidate those lines,
// scroll to the caret, then EN_UPDATE, the repaint and EN_CHANGE to the parent.
//
// Re-entry: the parent's answers to notifications and colour requests may do anything to the control,
// also destroy it. The window procedure holds the object while a message runs and deletes it only when
// the outermost message returns after WM_NCDESTROY; every step after a notification checks Alive().
//
// The implementation is split by job: edit_control.cpp (messages, text and line queries), edit_input.cpp
// (keys, characters, the mouse, the clipboard and undo), edit_view.cpp (geometry, scrolling, the caret,
// scroll bars and invalidation), edit_paint.cpp (drawing the lines).

#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_text_buffer.h"
#include "platform/controls/edit_undo.h"
#include "platform/windows/user.h"

#include <string>
#include <string_view>

namespace kxp::controls {

class EditControl {
public:
    explicit EditControl(HWND hwnd) : hwnd_(hwnd) {}
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;

    // The window procedure's body: window messages here, the EM_ messages in EditMessage.
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // The window procedure's hold on the object while a message runs.
    void Enter() { ++depth_; }
    bool Leave() { return --depth_ == 0 && destroyed_; }  // true: the object is to be deleted now
    bool Alive() const { return !destroyed_; }

private:
    // ---- edit_control.cpp: messages -----------------------------------------------------------------------
    LRESULT EditMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate(const CREATESTRUCTA* cs);
    LRESULT SetText(LPCSTR text);
    LRESULT GetText(WPARAM size, LPSTR buffer) const;
    LRESULT GetLine(int line, LPSTR buffer) const;
    LRESULT LineLength(int pos) const;
    LRESULT LineIndex(int line) const;
    LRESULT LineFromChar(int pos) const;
    LRESULT FirstVisibleLine() const;
    LRESULT SetSel(int start, int end);
    LRESULT GetSel(DWORD* start, DWORD* end) const;
    LRESULT ReplaceSel(bool canUndo, LPCSTR text);
    LRESULT SetLimit(UINT limit);
    LRESULT SetPasswordChar(char c);
    LRESULT SetReadOnly(bool on);
    LRESULT SetMargins(WPARAM which, LPARAM margins);
    LRESULT SetFont(HFONT font, bool redraw);
    LRESULT DialogCode(const MSG* msg) const;
    LRESULT PosFromChar(int pos) const;
    LRESULT CharFromPos(POINT pt) const;
    bool Notify(WORD code);
    DWORD Style() const;
    bool MultiLine() const;
    bool ReadOnly() const;
    std::string Convert(std::string_view text) const;  // ES_UPPERCASE / ES_LOWERCASE

    // ---- edit_input.cpp: keys, characters, mouse, clipboard, undo --------------------------------------------
    void OnChar(char c);
    void OnKeyDown(int key);
    void OnLeftDown(POINT pt, bool shift, bool doubleClick);
    void OnMouseMove(POINT pt);
    POINT InsideFormat(POINT pt) const;  // the nearest point of the formatting rectangle
    void OnAutoScroll();
    void StopTracking();
    void Copy() const;
    void Cut();
    void Paste();
    void Clear();
    bool Undo();
    void Backspace();
    void DeleteForward();
    void TypeText(std::string_view text, EditUndo::Kind kind);
    // Replaces the selection as the user does: refused on a read-only control, cut to the limit (EN_MAXTEXT),
    // refused when the result would not fit a control that does not scroll. Returns whether it changed.
    bool UserReplace(std::string_view text, EditUndo::Kind kind, bool ignoreReadOnly = false);
    void MoveCaret(int pos, bool extend);
    int StepLeft(int pos) const;
    int StepRight(int pos) const;
    void Refuse() const;  // the beep of a refused key

    // ---- edit_view.cpp: geometry, scrolling, caret, scroll bars ---------------------------------------------
    void Relayout();
    void ResetFormatRect();
    void ApplyReplace(int start, int end, std::string_view with);
    void FinishChange();  // scroll to the caret, EN_UPDATE, repaint, EN_CHANGE
    int VisibleLines() const;
    int LineTop(int line) const;
    int LineLeft(int line) const;
    POINT CaretPoint(int pos) const;
    int CharAtPoint(POINT pt) const;
    bool ScrollToCaret();  // returns whether the view moved (and notified)
    bool ScrollTo(int firstLine, int xOffset, bool notify);
    int ScrollLines(int lines, bool notify);  // returns how many lines the view moved
    void OnScroll(bool vertical, WORD request);
    void UpdateScrollBars();
    void UpdateCaret();
    void InvalidateLines(int first, int last);
    void InvalidateSelection(int oldStart, int oldEnd);
    void Paint(HDC dc, const RECT& update);
    bool FitsWithoutScrolling() const;
    bool Wraps() const;
    bool AutoHScroll() const;
    bool AutoVScroll() const;
    int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    int ClampPos(int pos) const;

    HWND hwnd_;
    int depth_ = 0;
    bool destroyed_ = false;

    EditTextBuffer text_;
    EditLayout layout_;
    EditUndo undo_;
    int anchor_ = 0;
    int caret_ = 0;
    int goalX_ = -1;             // the column kept by Up and Down
    HFONT font_ = nullptr;       // WM_SETFONT's, null for the default
    EditFontMetrics metrics_;
    RECT format_{};              // the formatting rectangle, client coordinates
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    int firstLine_ = 0;
    int xOffset_ = 0;
    UINT limit_ = 30000;
    bool modified_ = false;
    char passwordChar_ = 0;
    bool focused_ = false;
    bool tracking_ = false;      // a left-button drag selects
    bool autoScrolling_ = false; // its timer runs while the pointer is outside the text
    SCROLLINFO shownV_{};        // what the scroll bars show, to set them only on a change
    SCROLLINFO shownH_{};
};

}  // namespace kxp::controls
