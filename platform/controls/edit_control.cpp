// The EDIT control's window procedure, its registration as the system class "Edit", and the messages that
// set and query text, selection, lines and settings.

#include "platform/controls/edit_control.h"

#include "platform/controls/control_support.h"
#include "platform/controls/controls.h"
#include "platform/graphics/gdi.h"
#include "platform/windows/user.h"
#include "platform/windows/window_manager.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kxp::controls {
namespace {

// EM_LIMITTEXT with zero picks one of these: the largest limit for a single-line control, or no
// limit at all for a multi-line one.
inline constexpr UINT NoLimitSingleLine = 0x7FFFFFFE;
inline constexpr UINT NoLimitMultiLine = 0xFFFFFFFF;
inline constexpr char DefaultPasswordChar = '*';

}  // namespace

// The one extra window value holds the EditControl pointer. CS_DBLCLKS is what lets
// WM_LBUTTONDBLCLK reach Handle at all.
void RegisterEditClass() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = &StatefulControlProc<EditControl>;
    wc.cbWndExtra = int(sizeof(LONG_PTR));
    wc.hCursor = SystemCursor(IDC_IBEAM);
    wc.lpszClassName = "Edit";
    RegisterSystemClass(wc);
}

DWORD EditControl::Style() const { return DWORD(GetWindowLongA(hwnd_, GWL_STYLE)); }
bool EditControl::MultiLine() const { return (Style() & ES_MULTILINE) != 0; }
bool EditControl::ReadOnly() const { return (Style() & ES_READONLY) != 0; }

// WM_COMMAND carries the control ID in the low word and the code in the high word. The parent may
// destroy the control while handling it, so the result tells the caller whether it may go on.
bool EditControl::Notify(WORD code) {
    if (destroyed_) return false;
    if (HWND parent = GetParent(hwnd_))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(hwnd_)), code), reinterpret_cast<LPARAM>(hwnd_));
    return !destroyed_;
}

// ES_UPPERCASE wins when both case styles are set. Each byte is mapped on its own through toupper
// or tolower.
std::string EditControl::Convert(std::string_view text) const {
    std::string out(text);
    const DWORD style = Style();
    if (style & ES_UPPERCASE)
        for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    else if (style & ES_LOWERCASE)
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The position is clamped to 0..length. A position just after the start of a CR LF pair moves back
// before the CR, so an insert or delete there cannot leave a lone CR or LF.
int EditControl::ClampPos(int pos) const {
    pos = std::clamp(pos, 0, text_.Length());
    // Never between the CR and the LF of a line break.
    if (pos > 0 && pos < text_.Length() && text_.IsBreakAt(pos - 1)) --pos;
    return pos;
}

// Window messages are handled here. Anything not listed goes to EditMessage, which passes the rest
// on to DefWindowProcA.
LRESULT EditControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A title given as an ordinal (IS_INTRESOURCE) is not text and is skipped. The text gets
        // the case conversion the style asks for.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) text_.Assign(Convert(cs->lpszName));
        // Only a single-line ES_PASSWORD control masks its text.
        if ((Style() & (ES_PASSWORD | ES_MULTILINE)) == ES_PASSWORD) passwordChar_ = DefaultPasswordChar;
        // Measured now, so that a message before WM_CREATE already finds lines and a font.
        metrics_ = EditFontMetrics::Measure(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        Relayout();
        return TRUE;
    }
    case WM_CREATE: return OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY:
        // From here Notify reports failure, and Leave lets the window procedure delete the object
        // once the outermost message returns.
        destroyed_ = true;
        return DefWindowProcA(hwnd_, msg, wParam, lParam);
    case WM_DESTROY:
        // The caret exists only while the control has focus, because WM_SETFOCUS creates it.
        if (focused_) DestroyCaret();
        focused_ = false;
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // WM_PRINTCLIENT draws the whole client area into the caller's DC without BeginPaint, so
        // nothing is validated.
        if (msg == WM_PRINTCLIENT) {
            RECT r{};
            GetClientRect(hwnd_, &r);
            Paint(reinterpret_cast<HDC>(wParam), r);
            return 0;
        }
        PAINTSTRUCT ps{};
        if (const HDC dc = BeginPaint(hwnd_, &ps)) Paint(dc, ps.rcPaint);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return TRUE;  // painting fills everything
    case WM_SIZE:
        // A new size changes the formatting rectangle, and with it the places where lines wrap.
        ResetFormatRect();
        Relayout();
        return 0;
    case WM_SETTEXT: return SetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return GetText(wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return text_.Length();
    // The low word of lParam asks for a redraw.
    case WM_SETFONT: return SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        focused_ = true;
        // The caret is one pixel wide and one line high.
        CreateCaret(hwnd_, nullptr, 1, metrics_.lineHeight);
        UpdateCaret();
        ShowCaret(hwnd_);
        // Without ES_NOHIDESEL the selection shows only while the control is focused, so gaining
        // or losing focus repaints its lines.
        if (!(Style() & ES_NOHIDESEL)) InvalidateSelection(SelStart(), SelEnd());
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        StopTracking();
        DestroyCaret();
        if (!(Style() & ES_NOHIDESEL)) InvalidateSelection(SelStart(), SelEnd());
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_STYLECHANGED:
        // Leaving the single-line password style drops the mask. Entering it keeps a character
        // that is already set, or else takes '*'.
        if ((Style() & (ES_PASSWORD | ES_MULTILINE)) != ES_PASSWORD) passwordChar_ = 0;
        else if (!passwordChar_) passwordChar_ = DefaultPasswordChar;
        Relayout();
        return 0;
    // Only the low byte of the character code is used.
    case WM_CHAR: OnChar(char(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(int(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLeftDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: StopTracking(); return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window that takes the capture. Losing the capture to another window
        // ends a drag selection.
        if (reinterpret_cast<HWND>(lParam) != hwnd_) StopTracking();
        return 0;
    // Every timer message is treated as the auto-scroll tick of a drag.
    case WM_TIMER: OnAutoScroll(); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScroll(msg == WM_VSCROLL, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL:
        // Three lines a notch; a single-line edit leaves the wheel to its parent.
        if (!MultiLine()) return DefWindowProcA(hwnd_, msg, wParam, lParam);
        // One notch up (delta 120) gives -3 * 120 / 120 = -3, so the view moves three lines up. A
        // delta of -240 moves it six lines down.
        ScrollLines(-3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, true);
        return 0;
    case WM_CUT: Cut(); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO: return Undo() ? TRUE : FALSE;
    default: return EditMessage(msg, wParam, lParam);
    }
}

LRESULT EditControl::EditMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_UNDO: return Undo() ? TRUE : FALSE;
    case EM_CANUNDO: return undo_.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: undo_.Clear(); return 0;
    case EM_GETSEL: return GetSel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL: return SetSel(int(wParam), int(lParam));
    case EM_REPLACESEL: return ReplaceSel(wParam != 0, reinterpret_cast<LPCSTR>(lParam));
    case EM_LIMITTEXT: return SetLimit(UINT(wParam));
    case EM_GETLIMITTEXT: return LRESULT(limit_);
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_SETREADONLY: return SetReadOnly(wParam != 0);
    case EM_SETPASSWORDCHAR: return SetPasswordChar(char(wParam));
    case EM_GETPASSWORDCHAR: return LRESULT(static_cast<unsigned char>(passwordChar_));
    // A single-line control always counts one line.
    case EM_GETLINECOUNT: return MultiLine() ? layout_.LineCount() : 1;
    case EM_LINEINDEX: return LineIndex(int(wParam));
    case EM_LINELENGTH: return LineLength(int(wParam));
    case EM_GETLINE: return GetLine(int(wParam), reinterpret_cast<LPSTR>(lParam));
    case EM_LINEFROMCHAR: return LineFromChar(int(wParam));
    case EM_GETFIRSTVISIBLELINE: return FirstVisibleLine();
    case EM_SCROLL: {
        if (!MultiLine()) return FALSE;
        const int page = VisibleLines();
        const WORD request = WORD(wParam);
        // Only the four line and page requests scroll. Any other request answers FALSE and nothing
        // moves.
        const int lines = request == SB_LINEUP ? -1 : request == SB_LINEDOWN ? 1 : request == SB_PAGEUP ? -page
                          : request == SB_PAGEDOWN ? page : 0;
        if (lines == 0) return FALSE;
        const int moved = ScrollLines(lines, true);
        // The moved line count goes in the low word as a signed 16-bit value (-1 becomes 0xFFFF),
        // with TRUE in the high word.
        return MAKELRESULT(WORD(SHORT(moved)), TRUE);
    }
    case EM_LINESCROLL:
        if (!MultiLine()) return FALSE;
        // lParam counts lines and wParam counts characters, which the average width turns into
        // pixels. For example, wParam 2 with a width of 7 moves the view 14 pixels right.
        ScrollTo(firstLine_ + int(lParam), xOffset_ + int(wParam) * metrics_.aveCharWidth, false);
        return TRUE;
    case EM_SCROLLCARET: ScrollToCaret(); return TRUE;
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = format_;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // A null rectangle puts the formatting rectangle back to its default.
        if (const auto* r = reinterpret_cast<const RECT*>(lParam)) format_ = *r;
        else ResetFormatRect();
        Relayout();
        // EM_SETRECTNP validates the whole client area so the change causes no repaint.
        if (msg == EM_SETRECTNP) ValidateRect(hwnd_, nullptr);
        return 0;
    case EM_SETMARGINS: return SetMargins(wParam, lParam);
    case EM_GETMARGINS: return MAKELRESULT(WORD(leftMargin_), WORD(rightMargin_));
    case EM_POSFROMCHAR: return PosFromChar(int(wParam));
    case EM_CHARFROMPOS: return CharFromPos(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

LRESULT EditControl::OnCreate(const CREATESTRUCTA*) {
    // The client size is known by WM_CREATE, so the formatting rectangle is set from it here.
    ResetFormatRect();
    Relayout();
    return 0;
}

LRESULT EditControl::SetText(LPCSTR text) {
    // Set text is not held to the limit, and cannot be undone.
    const std::string converted = Convert(text ? std::string_view(text) : std::string_view());
    text_.Assign(converted);
    // The caret, the selection and the view all go back to the start of the text.
    anchor_ = caret_ = 0;
    goalX_ = -1;
    firstLine_ = 0;
    xOffset_ = 0;
    undo_.Clear();
    modified_ = false;
    Relayout();
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateCaret();
    // If the parent destroys the control while handling EN_UPDATE, the work ends here.
    if (!Notify(EN_UPDATE)) return TRUE;
    UpdateWindow(hwnd_);
    // A multi-line edit does not report a change made by WM_SETTEXT, as on Windows.
    if (!MultiLine()) Notify(EN_CHANGE);
    return TRUE;
}

LRESULT EditControl::GetText(WPARAM size, LPSTR buffer) const {
    if (!buffer || size == 0) return 0;
    // size counts the terminating zero. Size 5 with the text "abcdefg" gives "abcd", a zero and
    // the result 4, while size 1 gives only the zero.
    const std::size_t n = std::min(std::size_t(text_.Length()), std::size_t(size - 1));
    std::memcpy(buffer, text_.Text().data(), n);
    buffer[n] = 0;
    return LRESULT(n);
}

LRESULT EditControl::GetLine(int line, LPSTR buffer) const {
    // The buffer's first word holds its size; the line is copied without a terminating zero.
    if (!buffer) return 0;
    WORD size = 0;
    // The size is read with memcpy because the buffer need not be aligned for a WORD.
    std::memcpy(&size, buffer, sizeof size);
    // A single-line control copies its whole text, whatever line is asked for.
    int start = 0, end = text_.Length();
    if (MultiLine()) {
        if (line < 0 || line >= layout_.LineCount()) return 0;
        start = layout_.LineStart(line);
        end = layout_.LineEnd(text_, line);
    }
    // With a size of 3 and the line "hello", the result is "hel" and 3, and the copy overwrites
    // the size word.
    const int n = std::min(end - start, int(size));
    if (n > 0) std::memcpy(buffer, text_.Text().data() + start, std::size_t(n));
    return n;
}

LRESULT EditControl::LineLength(int pos) const {
    if (!MultiLine()) return text_.Length();
    if (pos == -1) {
        // The characters on the selection's lines that are not selected.
        const int first = layout_.LineFromChar(SelStart());
        const int last = layout_.LineFromChar(SelEnd());
        return (SelStart() - layout_.LineStart(first)) + (layout_.LineEnd(text_, last) - SelEnd());
    }
    // The end of the text is a valid position. A position past it gives 0.
    if (pos < 0 || pos > text_.Length()) return 0;
    const int line = layout_.LineFromChar(pos);
    return layout_.LineEnd(text_, line) - layout_.LineStart(line);
}

LRESULT EditControl::LineIndex(int line) const {
    if (line == -1) line = MultiLine() ? layout_.LineFromChar(caret_) : 0;
    if (!MultiLine()) return line == 0 ? 0 : -1;
    if (line < 0 || line >= layout_.LineCount()) return -1;
    return layout_.LineStart(line);
}

LRESULT EditControl::LineFromChar(int pos) const {
    if (!MultiLine()) return 0;
    // -1 means the start of the selection, or the caret when nothing is selected. Positions past
    // the end count as the end.
    if (pos == -1) pos = anchor_ != caret_ ? SelStart() : caret_;
    if (pos < 0) return 0;
    return layout_.LineFromChar(std::min(pos, text_.Length()));
}

LRESULT EditControl::FirstVisibleLine() const {
    if (MultiLine()) return firstLine_;
    // A single-line edit answers the first character it shows.
    return layout_.CharAtX(text_, 0, format_.left - LineLeft(0));
}

LRESULT EditControl::SetSel(int start, int end) {
    const int oldStart = SelStart(), oldEnd = SelEnd();
    if (start == -1) {
        anchor_ = caret_;  // -1 takes the selection away and leaves the caret
    } else {
        // Other negative starts mean 0, and a negative end means the end of the text. The start
        // becomes the anchor and the end the caret, so (5, 2) selects 2..5 with the caret at 2.
        if (start < 0) start = 0;
        if (end < 0) end = text_.Length();
        anchor_ = ClampPos(start);
        caret_ = ClampPos(end);
    }
    goalX_ = -1;
    // Both the old and the new range are repainted, so a selection that shrinks or moves leaves no
    // trace.
    InvalidateSelection(oldStart, oldEnd);
    InvalidateSelection(SelStart(), SelEnd());
    UpdateCaret();
    return 0;
}

LRESULT EditControl::GetSel(DWORD* start, DWORD* end) const {
    if (start) *start = DWORD(SelStart());
    if (end) *end = DWORD(SelEnd());
    // The pointers get the full values, but the packed result cannot hold an end past 0xFFFF, so
    // it answers -1.
    if (SelEnd() > 0xFFFF) return -1;
    return MAKELRESULT(WORD(SelStart()), WORD(SelEnd()));
}

LRESULT EditControl::ReplaceSel(bool canUndo, LPCSTR text) {
    const std::string_view with = text ? std::string_view(text) : std::string_view();
    // The program's replacement passes a read-only control, but not the limit.
    if (UserReplace(with, EditUndo::Kind::Other, true) && !canUndo) undo_.Clear();
    return 0;
}

LRESULT EditControl::SetLimit(UINT limit) {
    // Zero means no limit: NoLimitMultiLine or NoLimitSingleLine, chosen by the style at the time
    // of the call.
    limit_ = limit ? limit : MultiLine() ? NoLimitMultiLine : NoLimitSingleLine;
    return 0;
}

LRESULT EditControl::SetPasswordChar(char c) {
    // A multi-line control keeps no password character.
    if (MultiLine()) return 0;
    passwordChar_ = c;
    const DWORD style = Style();
    // The ES_PASSWORD bit follows the character: it is set for a nonzero one and cleared for zero.
    SetWindowLongA(hwnd_, GWL_STYLE, LONG(c ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
    Relayout();
    return 0;
}

LRESULT EditControl::SetReadOnly(bool on) {
    const DWORD style = Style();
    SetWindowLongA(hwnd_, GWL_STYLE, LONG(on ? (style | ES_READONLY) : (style & ~ES_READONLY)));
    InvalidateRect(hwnd_, nullptr, FALSE);
    return TRUE;
}

LRESULT EditControl::SetMargins(WPARAM which, LPARAM margins) {
    // EC_USEFONTINFO: half an average character, the narrow margin of the font.
    auto measure = [&](WORD value) { return value == EC_USEFONTINFO ? metrics_.aveCharWidth / 2 : int(value); };
    if (which & EC_LEFTMARGIN) leftMargin_ = measure(LOWORD(margins));
    if (which & EC_RIGHTMARGIN) rightMargin_ = measure(HIWORD(margins));
    ResetFormatRect();
    Relayout();
    return 0;
}

LRESULT EditControl::SetFont(HFONT font, bool redraw) {
    font_ = font;
    // font_ stays null so that WM_GETFONT answers null, while measuring falls back to
    // DEFAULT_GUI_FONT.
    metrics_ = EditFontMetrics::Measure(font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    ResetFormatRect();
    Relayout();
    // When the control has focus, the caret is recreated at the new line height.
    if (focused_) {
        CreateCaret(hwnd_, nullptr, 1, metrics_.lineHeight);
        UpdateCaret();
        ShowCaret(hwnd_);
    }
    if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
    return 0;
}

LRESULT EditControl::DialogCode(const MSG* msg) const {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!MultiLine()) return code;
    // A multi-line control asks for every key, Enter included.
    code |= DLGC_WANTALLKEYS;
    // In a dialog, Escape, Tab and (without ES_WANTRETURN) Enter still belong to the dialog.
    if (msg && msg->message == WM_KEYDOWN) {
        const auto key = int(msg->wParam);
        if (key == VK_ESCAPE || key == VK_TAB || (key == VK_RETURN && !(Style() & ES_WANTRETURN)))
            code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

LRESULT EditControl::PosFromChar(int pos) const {
    // As on Windows, there is no answer past the last character (-1); the caret's place there is known.
    if (pos < 0 || pos >= text_.Length()) return -1;
    // ClampPos moves a position that falls between CR and LF back before the break.
    const POINT p = CaretPoint(ClampPos(pos));
    return MAKELRESULT(WORD(SHORT(p.x)), WORD(SHORT(p.y)));
}

LRESULT EditControl::CharFromPos(POINT pt) const {
    const int pos = CharAtPoint(pt);
    const int line = MultiLine() ? layout_.LineFromChar(pos) : 0;
    return MAKELRESULT(WORD(pos), WORD(line));
}

}  // namespace kxp::controls
