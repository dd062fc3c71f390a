/*
 * Implements an edit control that shows an edit unit's tokens on one painted line, with
 * TEditButtons drawn in its non-client border. Window messages go through the response table to
 * handlers such as OnKeyDown and OnInputCharacter, which pass edits to the unit's focused token.
 * caret_ and selection_ index into that token's text. Refresh rebuilds painting_ from the unit,
 * scrolls and invalidates. Border room is claimed in WM_NCCALCSIZE through buttons_.Layout, so any
 * change to buttons or modes forces a frame change with SetWindowPos. menuGuard_ is shared with
 * tracked menus so code running after a menu can tell whether the control was destroyed meanwhile.
 */
#include "editing/edit_control.h"

#include "base/module.h"
#include "controls/popup_text.h"
#include "core/menu.h"
#include "events/response_table.h"
#include "graphics/dc.h"
#include "graphics/window_dc.h"

#include <algorithm>
#include <cstring>

namespace {

// The default button identifier a dialog answers to WM_USER (DM_GETDEFID).
constexpr WORD HasDefaultId = 0x534B;

// True for the dialog class name, or for any class that reserves at least the dialog's extra
// window bytes. DoDialogKey uses this to decide whether Escape may close the top window.
bool IsDialogWindow(HWND window)
{
    // Zero-initialised, so a failed GetClassNameA leaves an empty name that fails the comparison.
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return std::strcmp(name, "#32770") == 0 ||
           LONG_PTR(::GetClassLongPtrA(window, GCL_CBWNDEXTRA)) >= LONG_PTR(DLGWINDOWEXTRA);
}

}  // namespace

TEditControl::TEditControl(TWindow* parent, int id, int options)
    : TWindow(parent), TControl(parent, id, nullptr, 0, 0, 0, 0)
{
    Construct(options);
}

TEditControl::TEditControl(TWindow* parent, int id, const TRect& rect, int options)
    : TWindow(parent), TControl(parent, id, nullptr, rect.left, rect.top, rect.Width(), rect.Height())
{
    Construct(options);
}

void TEditControl::Construct(int options)
{
    options_ = options;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Read from the style just assigned. SetupWindow refreshes it from the real window once the
    // window exists.
    enabled_ = (Attr.Style & WS_DISABLED) == 0;
    // Spin buttons are made visible before the window exists, so the first WM_NCCALCSIZE already
    // lays them out.
    if (options_ & SpinButtonsOption) {
        buttons_.Show(TEditButtons::SpinUp, true);
        buttons_.Show(TEditButtons::SpinDown, true);
    }
}

TEditControl::~TEditControl()
{
    // A menu of the control still being tracked (a handler destroyed it) must not come back to it.
    menuGuard_->alive = false;
    // The painted line points at the unit's tokens: it goes first.
    painting_.Clear();
}

bool TEditControl::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TEditControl;
    // Each entry names a message, how its parameters are cracked and its handler; unmatched
    // messages fall through to TControl's tables. Double clicks share the press handlers, so
    // EvLButtonDown and the non-client handler must treat them as presses.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_GETDLGCODE, Crack::WParamLParam, &T::EvGetDlgCode>,
        Message<WM_KEYDOWN, Crack::WParam, &T::EvKeyDown>,
        Message<WM_CHAR, Crack::WParam, &T::EvChar>,
        Message<WM_SETFOCUS, Crack::WParam, &T::EvSetFocus>,
        Message<WM_KILLFOCUS, Crack::WParam, &T::EvKillFocus>,
        Message<WM_TIMER, Crack::WParam, &T::EvTimer>,
        Message<WM_ENABLE, Crack::BoolW, &T::EvEnable>,
        Message<WM_ERASEBKGND, Crack::WParam, &T::EvEraseBkgnd>,
        Message<WM_NCCALCSIZE, Crack::BoolWLParam, &T::EvNCCalcSize>,
        Message<WM_NCPAINT, Crack::WParam, &T::EvNCPaint>,
        Message<WM_NCHITTEST, Crack::PointL, &T::EvNCHitTest>,
        Message<WM_NCLBUTTONDOWN, Crack::WParamPointL, &T::EvNCLButtonDown>,
        Message<WM_NCLBUTTONDBLCLK, Crack::WParamPointL, &T::EvNCLButtonDown>,
        Message<WM_LBUTTONDOWN, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONDBLCLK, Crack::WParamPointL, &T::EvLButtonDown>,
        Message<WM_LBUTTONUP, Crack::WParamPointL, &T::EvLButtonUp>,
        Message<WM_MOUSEMOVE, Crack::WParamPointL, &T::EvMouseMove>,
        Message<WM_SETCURSOR, Crack::WParamLoLHiL, &T::EvSetCursor>);
    return SearchTables<T, TControl>(this, table, info, match);
}

void TEditControl::GetWindowClass(WNDCLASSA& wc)
{
    TControl::GetWindowClass(wc);
    // Assignment replaces the base class's style bits rather than adding to them. There is no
    // background brush because Paint fills the client itself, and no class cursor because
    // EvSetCursor chooses one.
    wc.style = CS_PARENTDC;
    wc.hbrBackground = nullptr;
    wc.hCursor = nullptr;
}

void TEditControl::SetupWindow()
{
    TControl::SetupWindow();
    enabled_ = ::IsWindowEnabled(Handle) != FALSE;
    // Bitmaps requested before creation are loaded now. The unit is built here without notifying
    // the parent, since SelectEditUnit only builds it when Handle is set.
    for (int b = 0; b < TEditButtons::Count; ++b)
        LoadButtonBitmap(EButton(b));
    SelectEditUnit(unitFlags_, false);
    // The border and the buttons take their room.
    ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TEditControl::CleanupWindow()
{
    TPopupText::Hide(this);
    // Typed input still waiting for its commit timer is validated before the timers are killed, so
    // it is not dropped on close.
    if (keyInputPending_) {
        KillKeyInputTimer();
        ValidateInput();
    }
    ::KillTimer(Handle, BlinkTimer);
    ::KillTimer(Handle, SpinTimer);
    TControl::CleanupWindow();
}

// --- Host.

void TEditControl::SetCaretPosition(int position)
{
    // Negative positions become 0; the upper bound is left to Refresh, which clamps to the token
    // length. The selection collapses onto the caret.
    caret_ = std::max(0, position);
    selection_ = {caret_, caret_};
}

void TEditControl::SetSelection(const TInterval<int>& selection)
{
    const TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    const int length = token ? token->GetText().Length() : 0;
    // Both ends are clamped into the focused token's text, with length 0 when there is none.
    // Example: {-3, 50} on a 5-character token becomes {0, 5}.
    selection_ = {std::clamp(selection.start, 0, length), std::clamp(selection.end, 0, length)};
}

void TEditControl::RecordUndo(EUndo type, int start, int end, int tokenIndex, const TWideString& text)
{
    undo_.Record(type, start, end, tokenIndex, text);
}

TFont* TEditControl::GetFont(int)
{
    // Returns null for any index.
    return nullptr;
}

bool TEditControl::FindPaintedTokenAt(const TPoint& point, const TEditToken** token, int* charOffset)
{
    // Hit-tests the last built painting with the current client rect and scroll, so it is only as
    // current as the last Refresh.
    return painting_.FindTokenAt(point, ClientRect(), textOrigin_, token, charOffset);
}

void TEditControl::SliderEditingEnded()
{
    if (unit_)
        unit_->SetSliderEditing(false);
    Refresh();
}

// --- Units.

void TEditControl::SelectEditUnit(long unitFlags, bool notify)
{
    // The flags are stored even before creation, so SetupWindow can build the unit from them
    // later.
    unitFlags_ = unitFlags;
    if (Handle)
        SetupNewEditUnit();
    // The parent is told through a posted message, so it handles the change after this call
    // returns.
    if (notify && Parent && Parent->Handle)
        ::PostMessageA(Parent->Handle, UnitChangedMessage, WPARAM(Attr.Id), LPARAM(unitFlags));
}

void TEditControl::SetupNewEditUnit()
{
    // painting_ is cleared before the old unit is released, because the painted line points into
    // its tokens. The pressed button and the undo history, whose token indices belong to the old
    // unit, are dropped too.
    painting_.Clear();
    buttons_.SetPressed(TEditButtons::None);
    unit_.reset();
    unit_ = CreateEditUnit(unitFlags_);
    undo_.Reset();
    // CreateEditUnit may return null. The control then has no unit, and the editing paths check
    // unit_.
    if (!unit_)
        return;
    unit_->EnsureFocusedToken();
    // The caret starts at the end of the focused token's text.
    if (const TEditToken* token = unit_->FocusedToken())
        SetCaretPosition(token->GetText().Length());
    Refresh();
}

void TEditControl::InitUnitGerms(const TEditUnitGerm* germs)
{
    germs_ = germs;
    // The unit menu is only shown when there are at least two germs; with one or none, its
    // visibility is left as it was.
    if (CountUnitGerms(germs) > 1) {
        buttons_.Show(TEditButtons::UnitMenu, true);
        SetButtonBitmap(TEditButtons::UnitMenu, UnitMenuBitmapId);
    }
}

void TEditControl::SetButtonBitmap(EButton button, int bitmapId)
{
    buttons_.SetBitmapId(button, bitmapId);
    // Dropping the old bitmap makes LoadButtonBitmap load afresh, since it skips buttons that
    // already have one. Before creation the load waits for SetupWindow.
    buttons_.SetBitmap(button, nullptr);
    if (Handle)
        LoadButtonBitmap(button);
}

void TEditControl::LoadButtonBitmap(EButton button)
{
    const int id = buttons_.BitmapId(button);
    // An id of 0 means no bitmap, and a bitmap already loaded is kept.
    if (id == 0 || buttons_.Bitmap(button))
        return;
    // The application's resource; without it the button keeps its plain face and width.
    const TModule* module = GetModule();
    if (const HBITMAP loaded = LoadResourceBitmap(module ? module->GetHandle() : nullptr, id))
        buttons_.SetBitmap(button, std::make_unique<TBitmap>(loaded, AutoDelete));
    // A loaded bitmap can change the button's width, so the frame is recalculated.
    if (Handle)
        ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TEditControl::ShowButton(EButton button, bool visible)
{
    buttons_.Show(button, visible);
    // Visibility changes alter the non-client layout. SWP_FRAMECHANGED makes Windows resend
    // WM_NCCALCSIZE and repaint the frame.
    if (Handle)
        ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// --- Modes.

void TEditControl::SetNonDialogMode(bool on)
{
    nonDialogMode_ = on;
    // Non-dialog mode moves the spin column to the left edge and changes the border drawing, hence
    // the frame change.
    if (Handle)
        ::SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TEditControl::SetInsertMode(bool on)
{
    // A call that does not change the mode does nothing, so the undo history survives it.
    if (insertMode_ == on)
        return;
    insertMode_ = on;
    undo_.Reset();
    // Entering insert mode cancels a pending commit timer, which only runs outside insert mode
    // (see RestartKeyInputTimer).
    if (on)
        KillKeyInputTimer();
    if (on && unit_ && unit_->FocusedToken())
        SetCaretPosition(unit_->FocusedToken()->GetText().Length());
    OnNewMode();
    Refresh();
}

// --- Caret.

int TEditControl::WordBoundary(int from, int direction) const
{
    // Going forward, this skips the rest of the current word and then the separators after it,
    // landing on the next word's start. Going backward, it skips separators before `from` and then
    // the word, landing on that word's start. Example: for "ab cd" with space as separator, 0
    // forward gives 3 and 5 backward gives 3. With no focused token the result is 0.
    const TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    if (!token)
        return 0;
    const TWideString& text = token->GetText();
    const auto isSeparator = [&](int i) { return wordSeparators_.FindFirst(text[i]) >= 0; };
    int i = from;
    if (direction > 0) {
        while (i < text.Length() && !isSeparator(i)) ++i;
        while (i < text.Length() && isSeparator(i)) ++i;
    } else {
        while (i > 0 && isSeparator(i - 1)) --i;
        while (i > 0 && !isSeparator(i - 1)) --i;
    }
    return i;
}

void TEditControl::MoveCaretPosition(int delta, bool select, bool byChars)
{
    if (!unit_ || !unit_->FocusedToken())
        return;
    const int length = unit_->FocusedToken()->GetText().Length();
    // When moving by words, only the sign of delta counts.
    int target = byChars ? caret_ + delta : WordBoundary(caret_, delta);
    if (target < 0 || target > length) {
        // Past either end of the token: into the neighbouring one, the selection starting afresh there.
        const bool moved = target < 0 ? unit_->SetFocusOnPrevToken() : unit_->SetFocusOnNextToken();
        if (moved && unit_->FocusedToken()) {
            undo_.Reset();
            // Moving left lands at the end of the previous token and moving right at the start of
            // the next. Without a neighbour the caret stays put, but the control still refreshes.
            SetCaretPosition(target < 0 ? unit_->FocusedToken()->GetText().Length() : 0);
        }
        Refresh();
        return;
    }
    if (select) {
        // The selection keeps its far end and follows the caret with the near one.
        const bool empty = selection_.IsEmpty();
        // The anchor is the selection end not at the caret, or the caret itself when nothing is
        // selected. Example: selection {2,6} with the caret at 6 and target 8 gives {2,8}; target
        // 1 gives {1,2}.
        int anchor = empty ? caret_ : (caret_ == selection_.start ? selection_.end : selection_.start);
        caret_ = target;
        selection_ = {std::min(anchor, target), std::max(anchor, target)};
    } else {
        SetCaretPosition(target);
    }
    Refresh();
}

// --- Keys.

UINT TEditControl::EvGetDlgCode(WPARAM, LPARAM msg)
{
    // Arrows and characters always come to the control. Return is also claimed in non-dialog mode,
    // or in insert mode with the insert toggle on, so the dialog does not take it.
    UINT code = DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
    // lParam may be null, in which case Return is not claimed.
    const MSG* m = reinterpret_cast<const MSG*>(msg);
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
        (nonDialogMode_ || (insertMode_ && insertToggle_)))
        code |= DLGC_WANTMESSAGE;
    return code;
}

void TEditControl::EvKeyDown(UINT key)
{
    // Keys that OnKeyDown does not consume go to default processing.
    lastKey_ = key;
    if (!OnKeyDown(key))
        DefaultProcessing();
}

void TEditControl::EvChar(UINT ch)
{
    OnInputCharacter(ch, false);
}

bool TEditControl::OnKeyDown(unsigned key)
{
    const bool ctrl = ModifierDown(VK_CONTROL);
    const bool shift = ModifierDown(VK_SHIFT);
    // Insert alone toggles the mode if toggling is allowed, and is consumed either way.
    // Ctrl+Insert falls through to the checks below.
    if (key == VK_INSERT && !ctrl) {
        if (insertToggle_)
            SetInsertMode(!insertMode_);
        return true;
    }
    if (ctrl && (key == 'C' || key == 'X')) {
        CopySelection(key == 'X');
        return true;
    }
    if (ctrl && key == 'V') {
        PasteAtCaret();
        return true;
    }
    // The remaining keys only edit in insert mode with a unit; otherwise they go to default
    // processing.
    if (!insertMode_ || !unit_)
        return false;
    if (nonDialogMode_ && (key == VK_UP || key == VK_DOWN)) {
        FocusParent();
        return true;
    }
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
        // Backspace and Delete go to the unit like characters, and only a result other than
        // Handled redraws and notifies. The key is consumed regardless.
        if (unit_->OnNewCharacter(key == VK_BACK ? TEditToken::Backspace : TEditToken::DeleteKey, true) !=
            TEditToken::Handled) {
            Refresh();
            ParentNotifyNewString(true);
        }
        return true;
    case VK_END:
    case VK_HOME:
        if (const TEditToken* token = unit_->FocusedToken()) {
            const int target = key == VK_END ? token->GetText().Length() : 0;
            // Shift+Home/End extends the selection by moving the caret the whole distance in
            // characters.
            if (shift)
                MoveCaretPosition(target - caret_, true, true);
            else
                SetCaretPosition(target);
        }
        Refresh();
        return true;
    case VK_LEFT:
    // Up and Down act as Left and Right here, since non-dialog mode already took them above. Ctrl
    // makes the move go by words.
    case VK_UP:
        MoveCaretPosition(-1, shift, !ctrl);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        MoveCaretPosition(1, shift, !ctrl);
        return true;
    case 'Z':
        if (ctrl) {
            UndoEdit();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TEditControl::OnInputCharacter(unsigned ch, bool isKey)
{
    // Tab, Return and Escape arriving as WM_CHAR are dialog navigation, not text.
    if (!isKey && (ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE)) {
        DoDialogKey(ch);
        return;
    }
    if (!unit_)
        return;
    const int result = unit_->OnNewCharacter(ch, isKey);
    // A rejected control character (below 32) is dropped silently; a printable one beeps.
    if (result == TEditToken::Rejected) {
        if (ch >= 32)
            Beep();
        return;
    }
    // A Handled result needs no repaint. Other accepted results redraw and notify the parent, with
    // false here, while deletions, undo, cut and paste pass true.
    if (result != TEditToken::Handled) {
        Refresh();
        ParentNotifyNewString(false);
    }
}

HWND TEditControl::TopLevelAncestor() const
{
    // Climbs through parents while the window is a child. The first non-child is the top-level
    // window, or the result is null if the chain ends.
    HWND h = Handle;
    while (h && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return h;
}

void TEditControl::FocusParent()
{
    if (Parent && Parent->Handle)
        ::SetFocus(Parent->Handle);
}

void TEditControl::DoDialogKey(unsigned ch)
{
    // In non-dialog mode, each of the three keys just hands focus back to the parent.
    if (nonDialogMode_) {
        FocusParent();
        return;
    }
    const HWND top = TopLevelAncestor();
    if (ch == VK_TAB) {
        if (Parent && Parent->Handle)
            ::PostMessageA(Parent->Handle, WM_NEXTDLGCTL, ModifierDown(VK_SHIFT) ? 1 : 0, 0);
    } else if (ch == VK_RETURN) {
        if (!top)
            return;
        const LRESULT answer = ::SendMessageA(top, WM_USER, 0, 0);
        // The reply carries the button id in its low word and counts only if its high word equals
        // HasDefaultId; otherwise Return does nothing.
        if (HIWORD(answer) != HasDefaultId)
            return;
        const int id = LOWORD(answer);
        const HWND button = ::GetDlgItem(top, id);
        // Only an enabled button gets a posted BN_CLICKED, so the dialog reacts as if that button
        // were pressed.
        if (button && ::IsWindowEnabled(button))
            ::PostMessageA(top, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
    } else if (ch == VK_ESCAPE) {
        // Only a dialog closes on Escape; in a frame the edit is left and nothing closes.
        if (top && IsDialogWindow(top))
            ::PostMessageA(top, WM_CLOSE, 0, 0);
        else
            FocusParent();
    }
}

// --- Undo and the clipboard.

void TEditControl::UndoEdit()
{
    TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    // Undo applies only to the token it was recorded for.
    if (!token || !undo_.CanUndo(token->GetIndex()))
        return;
    TWideString text = token->GetText();
    // Apply edits the copy and returns the range it restored. Writing the copy back and selecting
    // that range, with the caret at its end, shows what came back.
    const TInterval<int> restored = undo_.Apply(text);
    token->SetText(text);
    caret_ = restored.end;
    selection_ = restored;
    Refresh();
    ParentNotifyNewString(true);
}

bool TEditControl::CopyText(const std::string& text) const
{
    if (!::OpenClipboard(Handle))
        return false;
    ::EmptyClipboard();
    // The text is copied with its terminating zero into movable global memory, as CF_TEXT
    // requires.
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool done = false;
    if (memory) {
        if (char* p = static_cast<char*>(::GlobalLock(memory))) {
            std::memcpy(p, text.c_str(), text.size() + 1);
            ::GlobalUnlock(memory);
            done = ::SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        // After a successful SetClipboardData the clipboard owns the block; it is freed here only
        // when the handover failed.
        if (!done)
            ::GlobalFree(memory);
    }
    ::CloseClipboard();
    return done;
}

bool TEditControl::PasteText(std::string* text, size_t limit) const
{
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !::OpenClipboard(Handle))
        return false;
    bool fits = false;
    if (const HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(::GlobalLock(data))) {
            // Bounded read: never past the block, never past the limit.
            const size_t size = ::GlobalSize(data);
            const size_t length = strnlen(p, size);
            // Text longer than the limit is refused whole rather than cut, and the call returns
            // false.
            if (length <= limit) {
                text->assign(p, length);
                fits = true;
            }
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return fits;
}

void TEditControl::CopySelection(bool cut)
{
    TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    if (!token || selection_.IsEmpty())
        return;
    const TWideString part = token->GetText().SubString(selection_.start, selection_.end - selection_.start);
    std::string narrow;
    // Characters above 255 have no single byte and are copied as '?'.
    for (int i = 0; i < part.Length(); ++i)
        narrow += part[i] < 256 ? char(part[i]) : '?';
    CopyText(narrow);
    if (!cut)
        return;
    TWideString text = token->GetText();
    // The undo record is taken before the text changes, so it holds the cut part and its range.
    undo_.Record(EUndo::Deletion, selection_.start, selection_.end, token->GetIndex(), part);
    text.Remove(selection_.start, selection_.end - selection_.start);
    token->SetText(text);
    // The caret goes to where the cut began.
    SetCaretPosition(selection_.start);
    Refresh();
    ParentNotifyNewString(true);
}

void TEditControl::PasteAtCaret()
{
    TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    std::string pasted;
    // Clipboard text longer than 999 characters is not pasted at all.
    if (!token || !PasteText(&pasted, 999))
        return;
    TWideString text = token->GetText();
    const bool replaces = !selection_.IsEmpty();
    // A selection is replaced; otherwise the text goes in at the caret. Both ends are clamped into
    // the text, with the end never before the start.
    const int from = std::clamp(replaces ? selection_.start : caret_, 0, text.Length());
    const int to = replaces ? std::clamp(selection_.end, from, text.Length()) : from;
    // Each byte becomes the code unit of the same value, the reverse of the narrowing in
    // CopySelection.
    TWideString insert;
    for (const char c : pasted)
        insert += static_cast<unsigned short>(static_cast<unsigned char>(c));
    // The token's maximum cuts what does not fit, cleanly at a character.
    const int max = token->GetMaxCharacters();
    // The room left is the maximum minus the text that stays. Example: max 10 with an 8-character
    // text whose 3-character selection is replaced keeps 10 - (8 - 3) = 5 pasted characters. A
    // negative maximum means no limit.
    if (max >= 0)
        insert.KeepLeft(std::max(0, max - (text.Length() - (to - from))));
    // The paste is recorded as an insertion over its new range, keeping the replaced text, before
    // the text changes.
    undo_.Record(EUndo::Insertion, from, from + insert.Length(), token->GetIndex(), text.SubString(from, to - from));
    text.Replace(from, to - from, insert);
    token->SetText(text);
    SetCaretPosition(from + insert.Length());
    Refresh();
    ParentNotifyNewString(true);
}

void TEditControl::ClearFocusedToken()
{
    if (unit_)
        unit_->ClearFocusedToken();
    Refresh();
}

// --- Focus, timers, enabling.

void TEditControl::StartBlink()
{
    // Each start shows the caret and ignores the first tick, so the caret stays visible for a full
    // blink period. The timer only runs while the control is focused and has a handle.
    blinkPhase_ = true;
    skipBlinkTick_ = true;
    if (Handle && focus_)
        ::SetTimer(Handle, BlinkTimer, ::GetCaretBlinkTime(), nullptr);
}

void TEditControl::EvSetFocus(HWND)
{
    focus_ = true;
    // Gaining or losing focus ends the undo history.
    undo_.Reset();
    StartBlink();
    OnGetFocus();
    Refresh();
}

void TEditControl::EvKillFocus(HWND gaining)
{
    focus_ = false;
    ::KillTimer(Handle, BlinkTimer);
    // The phase is left on, so the next focus starts with the caret shown.
    blinkPhase_ = true;
    undo_.Reset();
    OnLooseFocus();
    if (nonDialogMode_ && Parent)
        Parent->NotifyChildHasLostFocus(this);
    Refresh();
    // Base handling comes last, after the parent was told the focus left in non-dialog mode.
    TControl::EvKillFocus(gaining);
}

void TEditControl::RestartKeyInputTimer()
{
    // The timer only runs outside insert mode. Each call restarts the countdown, so ValidateInput
    // runs KeyInputCommitMs after the last restart.
    if (insertMode_ || !Handle)
        return;
    keyInputPending_ = true;
    ::SetTimer(Handle, KeyInputTimer, KeyInputCommitMs, nullptr);
}

void TEditControl::KillKeyInputTimer()
{
    if (keyInputPending_ && Handle)
        ::KillTimer(Handle, KeyInputTimer);
    // The flag is cleared even without a handle, so no commit is left pending.
    keyInputPending_ = false;
}

void TEditControl::EvTimer(UINT_PTR id)
{
    switch (id) {
    case BlinkTimer:
        // The first tick after StartBlink is skipped.
        if (skipBlinkTick_) {
            skipBlinkTick_ = false;
            return;
        }
        // When the caret may not flash, it is held visible.
        if (!CanFlashCaret()) {
            blinkPhase_ = true;
            return;
        }
        // The caret phase toggles, and the client is repainted without erasing; Paint reads
        // blinkPhase_.
        blinkPhase_ = !blinkPhase_;
        ::InvalidateRect(Handle, nullptr, FALSE);
        return;
    case SpinTimer:
        SpinTick();
        return;
    case KeyInputTimer:
        // The commit acts once: the timer is killed before validating.
        KillKeyInputTimer();
        ValidateInput();
        return;
    default:
        DefaultProcessing();
    }
}

void TEditControl::EvEnable(bool enabled)
{
    enabled_ = enabled;
    OnEnable(enabled);
    Refresh();
    ::RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// --- Painting and scrolling.

TRect TEditControl::ClientRect() const
{
    // Before creation the result is an empty rect.
    RECT r{};
    if (Handle)
        ::GetClientRect(Handle, &r);
    return TRect(r);
}

void TEditControl::ScrollIntoView()
{
    const TRect client = ClientRect();
    const int leftMargin = LeftMargin;
    // With nothing to show, the line starts at the left margin.
    if (!unit_ || client.Width() <= 0 || painting_.IsEmpty()) {
        textOrigin_ = leftMargin;
        return;
    }
    // The extent of what must show: the focused token (overwrite mode, slider editing) or the caret.
    const TEditToken* focused = unit_->FocusedToken();
    int first = -1, last = -1;
    const TSize whole = painting_.ComputeSize(0);
    int x = 0;
    (void)whole;
    // Sums the widths of visible tokens to find the pixel range of the focused token, or of the
    // caret alone in insert mode when not slider editing.
    for (const TEditToken& token : unit_->Tokens()) {
        if (!token.IsVisible())
            continue;
        const int w = painting_.MeasureText(token.GetFont(), token.GetText());
        if (&token == focused) {
            if (insertMode_ && !unit_->SliderEditing()) {
                first = last = x + painting_.MeasureText(token.GetFont(), token.GetText().SubString(0, caret_));
            } else {
                first = x;
                last = x + w;
            }
        }
        x += w;
    }
    // With no focused visible token, the scroll stays as it was.
    if (first < 0)
        return;
    // In insert mode a tenth of the width is kept clear on each side.
    const int margin = insertMode_ ? client.Width() / 10 : 0;
    // Example: client 0..200 with margin 20, caret at 250 and origin 4 gives 254 > 180, so the
    // origin becomes 180 - 250 = -70.
    if (first + textOrigin_ < client.left + margin)
        textOrigin_ = client.left + margin - first;
    if (last + textOrigin_ > client.right - margin)
        textOrigin_ = client.right - margin - last;
    // The origin never moves right of the left margin, so short text stays left-aligned.
    textOrigin_ = std::min(textOrigin_, leftMargin);
}

void TEditControl::Refresh()
{
    // The tokens may have been rebuilt shorter (a value written back when the focus left, a unit that
    // reshapes): the caret and the selection stay inside the focused token's text.
    if (const TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr) {
        const int length = token->GetText().Length();
        caret_ = std::clamp(caret_, 0, length);
        if (!selection_.IsEmpty())
            selection_ = {std::min(selection_.start, length), std::min(selection_.end, length)};
    }
    if (!Handle)
        return;
    // The painting is rebuilt from the unit on every refresh; Paint also rebuilds it when it is
    // empty.
    painting_.Clear();
    if (unit_)
        unit_->TokensToLinePainting(painting_, false);
    // Auto-size fits the window to the text, plus its frame and buttons and LeftMargin on both
    // sides. ScrollIntoView runs afterwards so it reads the new client width.
    if (autoSize_ && unit_) {
        const TSize size = painting_.ComputeSize(0);
        const TRect window = WindowRectOfSelf();
        // The chrome is the window width minus the client width: the border plus the buttons.
        const int chrome = window.Width() - ClientRect().Width();
        const int width = size.cx + chrome + 2 * LeftMargin;
        if (width != window.Width())
            ::SetWindowPos(Handle, nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    ScrollIntoView();
    ::InvalidateRect(Handle, nullptr, FALSE);
}

void TEditControl::Paint(TDC& dc, bool, TRect&, void*)
{
    const TRect client = ClientRect();
    TColor background = enabled_ ? palette_.normalBackground : palette_.disabledBackground;
    // A transparent or missing colour falls back to the system window colour, because the client
    // is filled opaque.
    if (background == TColor::Transparent || background == TColor::None)
        background = TColor::SysWindow;
    dc.FillSolidRect(client, background);
    if (painting_.IsEmpty() && unit_)
        unit_->TokensToLinePainting(painting_, false);
    // The caret is drawn only when focused, in insert mode and in the visible blink phase.
    painting_.CaretVisibility() = focus_ && insertMode_ && blinkPhase_;
    double bar = 0.0;
    // A non-negative bargraphRatio_ overrides the unit's own extent, and the bar fraction is
    // clamped to 0..1.
    if (bargraphRatio_ >= 0.0f)
        bar = bargraphRatio_;
    else if (unit_ && unit_->CanDisplayRangeAsBar())
        bar = unit_->ComputeExtent();
    painting_.DrawLine(dc, client, textOrigin_, background, -1, std::clamp(bar, 0.0, 1.0));
}

TRect TEditControl::WindowRectOfSelf() const
{
    RECT r{};
    ::GetWindowRect(Handle, &r);
    return TRect(r);
}

LRESULT TEditControl::EvNCCalcSize(bool calcValid, LPARAM rects)
{
    RECT* r = reinterpret_cast<RECT*>(rects);
    // With calcValid, lParam points at NCCALCSIZE_PARAMS, whose first rect is the proposed window
    // rect; otherwise it is a single RECT. Either way that rect is replaced by the client rect.
    if (calcValid)
        r = &reinterpret_cast<NCCALCSIZE_PARAMS*>(rects)->rgrc[0];
    const TRect window(*r);
    // Layout works with the window's origin at 0,0, and the result is moved back. Example: window
    // 100,50,220,70 with border 2 and no buttons gives local 2,2,118,18, which becomes
    // 102,52,218,68.
    const TRect local = buttons_.Layout(TRect(0, 0, window.Width(), window.Height()), BorderWidth(), nonDialogMode_);
    *r = RECT{window.left + local.left, window.top + local.top, window.left + local.right, window.top + local.bottom};
    return 0;
}

void TEditControl::PaintBorder(TDC& dc, const TRect& window) const
{
    TRect r = window;
    // Non-dialog mode draws a one-pixel frame in the border colour, or black without one. Dialog
    // mode draws a sunken edge by default, or a two-pixel frame in the set colour. Brushes are
    // created and deleted on every paint.
    if (nonDialogMode_) {
        const TColor color = borderColor_ == TColor::None ? TColor::Black : borderColor_;
        HBRUSH brush = ::CreateSolidBrush(color.GetValue());
        dc.FrameRect(r, brush);
        ::DeleteObject(brush);
    } else if (borderColor_ == TColor::None) {
        dc.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
    } else {
        HBRUSH brush = ::CreateSolidBrush(borderColor_.GetValue());
        dc.FrameRect(r, brush);
        TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        dc.FrameRect(inner, brush);
        ::DeleteObject(brush);
    }
}

void TEditControl::EvNCPaint(HRGN)
{
    // A window DC covers the non-client area, so the border and buttons are drawn in window
    // coordinates.
    TWindowDC dc(Handle);
    const TRect window = WindowRectOfSelf();
    const TRect local(0, 0, window.Width(), window.Height());
    PaintBorder(dc, local);
    // A button is drawn active only when both the control and that button are enabled.
    buttons_.Paint(dc, [this](EButton b) { return enabled_ && IsButtonEnabled(b); });
}

// --- Mouse.

UINT TEditControl::EvNCHitTest(TPoint screen)
{
    POINT p = screen;
    ::ScreenToClient(Handle, &p);
    // Points outside the client rect are reported as border, so clicks there arrive as non-client
    // messages, which EvNCLButtonDown tests against the buttons.
    return ClientRect().Contains(TPoint(p)) ? UINT(HTCLIENT) : UINT(HTBORDER);
}

TRect TEditControl::ButtonScreenRect(EButton button) const
{
    const TRect window = WindowRectOfSelf();
    TRect r = buttons_.Rect(button);
    // Button rects are window-relative; adding the window's screen origin gives screen coordinates
    // for placing menus.
    return TRect(r.left + window.left, r.top + window.top, r.right + window.left, r.bottom + window.top);
}

void TEditControl::EvNCLButtonDown(UINT, TPoint screen)
{
    const TRect window = WindowRectOfSelf();
    // The screen point is made window-relative to match the rects Layout stored.
    const EButton button = buttons_.HitTest(TPoint(screen.x - window.left, screen.y - window.top));
    if (button == TEditButtons::None || !enabled_ || !IsButtonEnabled(button))
        return;
    // Focus is taken first unless a helper control is active.
    if (!focus_ && !HasHelperControlActive())
        ::SetFocus(Handle);
    PressButton(button);
}

void TEditControl::PressButton(EButton button)
{
    // The pushed face is painted at once with RDW_UPDATENOW, before the action runs and possibly
    // blocks in a menu.
    buttons_.SetPressed(button);
    ::RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    switch (button) {
    case TEditButtons::History:
    case TEditButtons::UnitMenu: {
        // The menus run at once, from the press.
        const TRect screen = ButtonScreenRect(button);
        // A local copy keeps the guard alive even if the control and its member are destroyed
        // during OnButton.
        const std::shared_ptr<const TEditMenuGuard> guard = menuGuard_;
        OnButton(button, screen);
        if (!guard->alive)
            return;  // a handler run by the menu destroyed the control
        buttons_.SetPressed(TEditButtons::None);
        ::RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return;
    }
    case TEditButtons::SpinUp:
    case TEditButtons::SpinDown: {
        // Capture keeps the release coming here if the mouse leaves the control.
        SetCapture();
        unsigned modifiers = 0;
        if (ModifierDown(VK_CONTROL)) modifiers |= MK_CONTROL;
        if (ModifierDown(VK_SHIFT)) modifiers |= MK_SHIFT;
        // The first step happens on the press itself; SpinTick repeats it.
        OnSpinnerDown(button, modifiers);
        // The repeat starts after three periods. Timer messages do not pile up while the thread is busy,
        // so the delay is measured on the clock, not counted in ticks.
        spinRepeatFrom_ = ::GetTickCount() + 3 * SpinPeriodMs;
        ::SetTimer(Handle, SpinTimer, SpinPeriodMs, nullptr);
        return;
    }
    default:
        SetCapture();  // the browse button acts on release over it
        return;
    }
}

void TEditControl::SpinTick()
{
    const EButton button = buttons_.Pressed();
    // A tick with no spin button pressed stops the timer.
    if (button != TEditButtons::SpinUp && button != TEditButtons::SpinDown) {
        ::KillTimer(Handle, SpinTimer);
        return;
    }
    // The signed difference keeps the test right across GetTickCount wrap-around. Until the start
    // time passes, ticks do nothing.
    if (LONG(::GetTickCount() - spinRepeatFrom_) <= 0)
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const TRect window = WindowRectOfSelf();
    // The repeat runs only while the cursor stays over the pressed button; moving off pauses it
    // without releasing.
    if (buttons_.HitTest(TPoint(cursor.x - window.left, cursor.y - window.top)) != button)
        return;
    unsigned modifiers = 0;
    if (ModifierDown(VK_CONTROL)) modifiers |= MK_CONTROL;
    if (ModifierDown(VK_SHIFT)) modifiers |= MK_SHIFT;
    OnSpinnerDown(button, modifiers);
}

void TEditControl::ReleaseButton(const TPoint& client)
{
    const EButton button = buttons_.Pressed();
    // The state is reset and capture released before the callbacks run, so a handler sees no
    // button pressed.
    buttons_.SetPressed(TEditButtons::None);
    ::KillTimer(Handle, SpinTimer);
    ReleaseCapture();
    ::RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (button == TEditButtons::SpinUp || button == TEditButtons::SpinDown) {
        OnSpinnerUp();
    } else if (button == TEditButtons::Browse) {
        POINT p = client;
        ::ClientToScreen(Handle, &p);
        const TRect window = WindowRectOfSelf();
        // Browse fires only if released over the browse button. The client point goes through
        // screen coordinates to become window-relative.
        if (buttons_.HitTest(TPoint(p.x - window.left, p.y - window.top)) == TEditButtons::Browse)
            OnButton(TEditButtons::Browse, ButtonScreenRect(TEditButtons::Browse));
    }
}

void TEditControl::OnButton(EButton button, const TRect& screenRect)
{
    if (button == TEditButtons::History) {
        ShowHistoryMenu(screenRect, false);
        return;
    }
    if (button != TEditButtons::UnitMenu || !germs_)
        return;
    // ControlDestroyed means the control was destroyed while the menu ran, so nothing more may
    // touch it.
    const int chosen = TrackMenu(*BuildUnitMenu(), screenRect);
    if (chosen != ControlDestroyed)
        ChooseUnit(chosen);
}

int TEditControl::TrackMenu(const TEditMenu& menu, const TRect& buttonScreenRect)
{
    // Our own reference: the member goes with the control if a handler destroys it meanwhile.
    const std::shared_ptr<TEditMenuGuard> guard = menuGuard_;
    // The menu opens at the button's bottom-left corner.
    const int chosen = menu.Track(Handle, TPoint(buttonScreenRect.left, buttonScreenRect.bottom), guard);
    return guard->alive ? chosen : ControlDestroyed;
}

std::unique_ptr<TEditMenu> TEditControl::BuildUnitMenu() const
{
    // One item per germ, numbered from 1, the current unit checked.
    auto menu = std::make_unique<TEditMenu>();
    const int count = CountUnitGerms(germs_);
    for (int i = 0; i < count; ++i)
        menu->AppendItem(UINT(i + 1), germs_[i].name ? germs_[i].name : "", germs_[i].unitFlags == unitFlags_);
    return menu;
}

void TEditControl::ChooseUnit(int item)
{
    const int count = CountUnitGerms(germs_);
    // Choosing the current unit again does nothing.
    if (item > 0 && item <= count && germs_[item - 1].unitFlags != unitFlags_)
        SelectEditUnit(germs_[item - 1].unitFlags, true);
}

bool TEditControl::IsOwnDoubleClick(const TPoint& point)
{
    const DWORD now = ::GetTickCount();
    // Offsets are doubled, so each may be up to half the system double-click rectangle. The
    // unsigned tick difference stays correct across wrap-around.
    const bool twice = lastClickValid_ && now - lastClickTime_ <= ::GetDoubleClickTime() &&
                       std::abs(point.x - lastClickPoint_.x) * 2 <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
                       std::abs(point.y - lastClickPoint_.y) * 2 <= ::GetSystemMetrics(SM_CYDOUBLECLK);
    // A double-click ends the sequence: a third click starts a new one.
    lastClickValid_ = !twice;
    lastClickTime_ = now;
    lastClickPoint_ = point;
    return twice;
}

void TEditControl::EvLButtonDown(UINT modifiers, TPoint point)
{
    if (!enabled_)
        return;
    if (!focus_ && !HasHelperControlActive())
        ::SetFocus(Handle);
    // Double clicks are told apart here because WM_LBUTTONDBLCLK is routed to this same handler.
    if (IsOwnDoubleClick(point))
        OnDoubleClick(modifiers, point);
    else
        OnLButtonDown(modifiers, point);
}

void TEditControl::OnLButtonDown(unsigned modifiers, const TPoint& point)
{
    // Ctrl+click toggles the mode instead of placing the caret, when toggling is allowed.
    if ((modifiers & MK_CONTROL) && insertToggle_) {
        SetInsertMode(!insertMode_);
        return;
    }
    if (!unit_)
        return;
    int offset = 0;
    TEditToken* token = unit_->FindEditableTokenAt(point, &offset);
    if (!token)
        return;
    // Clicking another token moves focus there and ends the undo history.
    if (!unit_->HasFocus(token)) {
        unit_->SetFocusedToken(token);
        undo_.Reset();
    }
    if (insertMode_) {
        if (modifiers & MK_SHIFT)
            MoveCaretPosition(offset - caret_, true, true);
        else
            SetCaretPosition(offset);
        // Only in insert mode does a press start a mouse selection, tracked with capture until the
        // button comes up.
        selectingWithMouse_ = true;
        SetCapture();
    }
    Refresh();
}

void TEditControl::OnDoubleClick(unsigned modifiers, const TPoint& point)
{
    // The press handling places the caret first; insert mode then selects the word around it.
    OnLButtonDown(modifiers, point);
    if (insertMode_)
        SelectWordAtCaret();
}

void TEditControl::SelectWordAtCaret()
{
    // Example: in "ab cd" with the caret at 4, start goes back to 3 and end forward to 5,
    // selecting "cd" with the caret at 5.
    const int start = WordBoundary(caret_, -1);
    const TEditToken* token = unit_ ? unit_->FocusedToken() : nullptr;
    if (!token)
        return;
    const TWideString& text = token->GetText();
    int end = caret_;
    while (end < text.Length() && wordSeparators_.FindFirst(text[end]) < 0) ++end;
    selection_ = {start, end};
    caret_ = end;
    Refresh();
}

void TEditControl::EvLButtonUp(UINT modifiers, TPoint point)
{
    // A pressed border button owns this release, wherever the mouse is.
    if (buttons_.Pressed() != TEditButtons::None) {
        ReleaseButton(point);
        return;
    }
    OnLButtonUp(modifiers, point);
}

void TEditControl::OnLButtonUp(unsigned, const TPoint&)
{
    // Ends a mouse selection begun in OnLButtonDown.
    if (selectingWithMouse_) {
        selectingWithMouse_ = false;
        ReleaseCapture();
        OnEndCapture();
    }
}

void TEditControl::EvMouseMove(UINT modifiers, TPoint point)
{
    OnMouseMove(modifiers, point);
}

void TEditControl::OnMouseMove(unsigned modifiers, const TPoint& point)
{
    if (!selectingWithMouse_ || !(modifiers & MK_LBUTTON) || !unit_)
        return;
    int offset = 0;
    const TEditToken* token = nullptr;
    // A drag extends the selection only within the focused token; over any other token nothing
    // changes.
    if (FindPaintedTokenAt(point, &token, &offset) && unit_->HasFocus(token))
        MoveCaretPosition(offset - caret_, true, true);
}

LPCSTR TEditControl::CursorAt(const TPoint& point) const
{
    // Shows an I-beam over the text in insert mode and an arrow otherwise.
    if (insertMode_ && ClientRect().Contains(point))
        return IDC_IBEAM;
    return IDC_ARROW;
}

bool TEditControl::EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg)
{
    // Only this window's client area is handled here; the border and buttons keep the base cursor.
    if (window != Handle || hitTest != HTCLIENT)
        return TControl::EvSetCursor(window, hitTest, mouseMsg);
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(Handle, &p);
    ::SetCursor(::LoadCursorA(nullptr, CursorAt(TPoint(p))));
    return true;
}
