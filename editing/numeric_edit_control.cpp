/*
 * Implements a numeric edit control whose double value lives in value_ and is shown as a row of
 * tokens in a TNumericEditUnit. Keys, typed characters, spin buttons, the wheel, vertical drags,
 * the clipboard and the history menu all change the tokens or the value, then call Display.
 * Display formats the value, lets the parent validate it, and tells the parent of it through
 * ParentNotifyValue. trackingContext_ is set only around steps, so any Display reached during them
 * marks the notice as part of a gesture. ParentNotifyValue drops a notice that repeats the last
 * one, but always sends the notice that ends a gesture.
 */
#include "editing/numeric_edit_control.h"

#include "base/static_strings.h"
#include "controls/popup_text.h"
#include "events/response_table.h"
#include "graphics/window_dc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The clipboard text a numeric control takes: shorter than 50 bytes.
constexpr size_t PasteLimit = 49;

// Gives -1, 0 or 1; DragTo uses it to shrink a drag distance toward zero by the dead zone.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The numeric fields of a text ("00:01:00" gives 00, 01, 00) and whether it is negative.
std::vector<std::string> NumberFields(const std::string& text, bool* negative)
{
    std::vector<std::string> fields;
    *negative = false;
    std::string current;
    // Digits, and a '.' after at least one digit, grow the current field; any other character ends
    // it. "-1.5 x 2" gives "1.5" and "2" with negative set, and ".5" gives only "5".
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && !current.empty())) {
            current += c;
            continue;
        }
        // A '-' counts only before any field has started, so "1-2" is two positive fields.
        if (c == '-' && fields.empty() && current.empty())
            *negative = true;
        if (!current.empty())
            fields.push_back(current);
        current.clear();
    }
    if (!current.empty())
        fields.push_back(current);
    return fields;
}

}  // namespace

// Both constructors always add SpinButtonsOption to the options and finish in Construct.
TNumericEditControl::TNumericEditControl(TWindow* parent, int id, int options)
    : TWindow(parent), TEditControl(parent, id, options | SpinButtonsOption)
{
    Construct();
}

TNumericEditControl::TNumericEditControl(TWindow* parent, int id, const TRect& rect, int options)
    : TWindow(parent), TEditControl(parent, id, rect, options | SpinButtonsOption)
{
    Construct();
}

TNumericEditControl::~TNumericEditControl() = default;

void TNumericEditControl::Construct()
{
    TScreenDC screen;
    // Kept at least 1 because DragTo divides by it.
    pixelsPerInch_ = std::max(1, ::GetDeviceCaps(screen, LOGPIXELSY));
}

bool TNumericEditControl::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TNumericEditControl;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_MOUSEWHEEL, Crack::Wheel, &T::EvMouseWheel>,
        Message<WM_RBUTTONDOWN, Crack::WParamPointL, &T::EvRButtonDown>,
        Message<OpenSlidersMessage, Crack::None, &T::EvOpenSliders>);
    // The three messages above are tried first; anything else is looked up in TEditControl's
    // tables.
    return SearchTables<T, TEditControl>(this, table, info, match);
}

std::unique_ptr<TEditUnit> TNumericEditControl::CreateEditUnit(long unitFlags)
{
    return CreateNumericUnit(unitFlags);
}

void TNumericEditControl::SetupNewEditUnit()
{
    TEditControl::SetupNewEditUnit();
    if (TNumericEditUnit* unit = CurrentEditUnit()) {
        // A new unit gets its tokens from the current value, a focused token, and the caret at the
        // end of that token's text. It is then shown formatted without notifying the parent.
        unit->ValueToTokens(value_.Current());
        unit->EnsureFocusedToken();
        if (const TEditToken* token = unit->FocusedToken())
            SetCaretPosition(token->GetText().Length());
        Display(true, false);
    }
}

void TNumericEditControl::CleanupWindow()
{
    // Ends any drag first, so the capture is released before the base tears the window down.
    EndDrag();
    TEditControl::CleanupWindow();
}

// --- Parent protocol.

void TNumericEditControl::ParentValidate(double* value)
{
    // The send is synchronous, so the parent may rewrite *value in place before the caller reads
    // it again.
    if (Parent && Parent->Handle)
        ::SendMessageA(Parent->Handle, WM_COMMAND, MAKEWPARAM(Attr.Id, ValidateCode), reinterpret_cast<LPARAM>(value));
}

void TNumericEditControl::ParentNotifyValue(bool tracking)
{
    // Read without flush: a commit of typed characters that is still pending is not forced here.
    double value = 0;
    GetValue(&value);
    // A change told already is not told again, except the end of a gesture, which always is.
    if (everNotified_ && value == notifiedValue_ && !(notifiedTracking_ && !tracking))
        return;
    everNotified_ = true;
    notifiedValue_ = value;
    notifiedTracking_ = tracking;
    // Set before the parent is told, so IsTracking answers correctly inside OnNewControlValue and
    // the WM_COMMAND handler.
    tracking_ = tracking;
    if (!Parent)
        return;
    // true from OnNewControlValue means the parent handled it. lParam points to a local, valid
    // only during the synchronous send.
    if (!Parent->OnNewControlValue(this) && Parent->Handle)
        ::SendMessageA(Parent->Handle, WM_COMMAND, MAKEWPARAM(Attr.Id, tracking ? TrackingCode : ChangedCode),
                       reinterpret_cast<LPARAM>(&value));
}

// --- Displays.

void TNumericEditControl::Display(bool formatted, bool notify)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return;
    // Taken before the display so that a change of bound state can be detected afterwards.
    const bool atMin = value_.AtMin(), atMax = value_.AtMax();
    // Formatted display passes ParentValidate as validator; unbound display shows the tokens as
    // they stand.
    if (formatted)
        value_.FormattedDisplay(*unit, [this](double* v) { ParentValidate(v); });
    else
        value_.UnboundDisplay(*unit);
    if (notify)
        ParentNotifyValue(trackingContext_);
    Refresh();
    // The frame is redrawn only when the value reaches or leaves a bound, since IsButtonEnabled
    // follows AtMin and AtMax.
    if (Handle && (atMin != value_.AtMin() || atMax != value_.AtMax()))
        ::RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TNumericEditControl::FormattedDisplay(bool notify)
{
    Display(true, notify);
}

void TNumericEditControl::UnboundDisplay()
{
    Display(false, false);
}

void TNumericEditControl::MarkModified()
{
    // Both the value model and the base control's modified flag are set, so the two agree.
    value_.MarkModified();
    SetModifiedFlag(true);
}

// --- Value.

void TNumericEditControl::SetValue(double v, bool notify, bool tracking, bool keepUnmodified)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    // With no unit, only a value that keeps the control unmodified is stored as the initial one;
    // any other value is dropped here.
    if (!unit) {
        // Before the window exists: the value waits for the unit.
        if (keepUnmodified)
            value_.SetInitial(v);
        return;
    }
    // The parent is asked to validate only when it is also to be notified; otherwise an empty
    // validator is passed.
    value_.SetValue(*unit, v, keepUnmodified, notify ? TNumericEditValue::TValidator([this](double* x) {
        ParentValidate(x);
    }) : TNumericEditValue::TValidator());
    SetModifiedFlag(value_.IsModified());
    // Raised only for the Display call and reset right after, so later notices are not taken for
    // tracking.
    trackingContext_ = tracking;
    Display(true, notify);
    trackingContext_ = false;
}

void TNumericEditControl::GetValue(double* value, bool flush)
{
    // flush commits pending typing at once, instead of after the key input timer, so the answer
    // includes it.
    if (flush && KeyInputPending()) {
        KillKeyInputTimer();
        ValidateInput();
    }
    *value = value_.Value();
}

void TNumericEditControl::GetValue(float* value, bool flush)
{
    double v = 0;
    GetValue(&v, flush);
    *value = float(v);
}

void TNumericEditControl::GetValue(long* value, bool flush)
{
    double v = 0;
    GetValue(&v, flush);
    *value = long(std::trunc(v));
}

bool TNumericEditControl::IsValidValue()
{
    double v = 0;
    TNumericEditUnit* unit = CurrentEditUnit();
    // The tokens are read without clamping (false) and the value is thrown away; only success
    // matters, and no unit means false.
    return unit && unit->TokensToValue(&v, false);
}

void TNumericEditControl::SetMin(double min)
{
    SetMinMax(min, value_.Max());
}

void TNumericEditControl::SetMax(double max)
{
    SetMinMax(value_.Min(), max);
}

void TNumericEditControl::SetMinMax(double min, double max)
{
    // An unchanged pair does nothing. With no unit or window, only the bounds are stored.
    if (min == value_.Min() && max == value_.Max())
        return;
    value_.SetMinMax(min, max);
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit || !Handle)
        return;
    const double current = value_.Current();
    // The upper end is at least min, so an inverted pair meets std::clamp's precondition. min 10
    // and max 5 clamp 7 to 10.
    const double bounded = std::clamp(current, min, std::max(min, max));
    if (bounded == current)
        return;
    // The bound becomes the value, a user change only if the value was one: GetValue never answers a
    // value outside the bounds.
    value_.SetValue(*unit, bounded, !value_.IsModified());
    // Unbound display without notifying: the parent is not told of a change caused by new bounds.
    Display(false, false);
}

void TNumericEditControl::SetStep(long small, long large)
{
    // Stored as given; keys, wheel and spinners use them as signed counts, so a negative step
    // reverses direction.
    smallStep_ = small;
    largeStep_ = large;
}

void TNumericEditControl::SetDefaultValue()
{
    // The default counts as a user change (keepUnmodified false) and the parent is notified.
    SetValue(value_.Default(), true, false, false);
}

void TNumericEditControl::SetCancelMode()
{
    TEditControl::SetCancelMode();
    value_.SetCancelMode();
    // After the base and the value model cancel, the value is shown formatted again and the parent
    // is told.
    Display(true, true);
}

// --- Typing and focus.

void TNumericEditControl::ValidateInput()
{
    // Committing typed text: the buffer is emptied, the value marked modified, then validated by
    // the parent and notified through Display.
    value_.Typing() = TWideString();
    MarkModified();
    Display(true, true);
}

void TNumericEditControl::OnGetFocus()
{
    TNumericEditUnit* unit = CurrentEditUnit();
    // Tokens are rebuilt from the current value only when the unit changes shape on focus.
    if (unit && unit->ReshapeWithFocus()) {
        unit->ValueToTokens(value_.Current());
        unit->EnsureFocusedToken();
    }
}

void TNumericEditControl::OnLooseFocus()
{
    TPopupText::Hide(this);
    EndDrag();
    // Taken before the buffer is cleared below, since the buffer is part of what it checks.
    const bool typed = KeyInputPending() || !value_.Typing().IsEmpty();
    KillKeyInputTimer();
    value_.Typing() = TWideString();
    if (typed)
        MarkModified();
    // The parent is notified only if the value is modified. It hears of the focus loss last, after
    // the final value is shown.
    if (CurrentEditUnit())
        Display(true, value_.IsModified());
    if (Parent)
        Parent->OnControlFocusLost(this);
}

void TNumericEditControl::ClearFocusedToken()
{
    if (TNumericEditUnit* unit = CurrentEditUnit()) {
        unit->ClearFocusedToken();
        Display(false, false);
        // Restarting the timer lets the cleared token commit after the usual delay, like typing.
        RestartKeyInputTimer();
    }
}

void TNumericEditControl::OnInputCharacter(unsigned ch, bool isKey)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    // In non-dialog mode, Return while in insert mode only leaves insert mode.
    if (!isKey && ch == VK_RETURN && IsNonDialogMode() && InsertMode()) {
        SetInsertMode(false);
        return;
    }
    if (!isKey && (ch == VK_TAB || ch == VK_RETURN || ch == VK_ESCAPE)) {
        // What was typed counts before the dialog moves on.
        if (KeyInputPending() || !value_.Typing().IsEmpty()) {
            KillKeyInputTimer();
            ValidateInput();
        }
        DoDialogKey(ch);
        return;
    }
    if (!unit)
        return;
    // Outside insert mode, a space clears the focused token as Delete does.
    if (ch == u' ' && !InsertMode()) {
        ClearFocusedToken();
        return;
    }
    const int result = unit->OnNewCharacter(ch, isKey);
    switch (result) {
    case TEditToken::Rejected:
        // Only printable characters beep; rejected control codes are silent.
        if (ch >= 32)
            Beep();
        return;
    case TEditToken::Handled:
        return;
    default:
        break;
    }
    // In insert mode the change counts at once; otherwise it counts when the typing is committed
    // by ValidateInput.
    if (InsertMode())
        MarkModified();
    Display(false, false);
    RestartKeyInputTimer();
    // Focus moves on automatically only when the value and the focused item are valid. A completed
    // token advances; one emptied by Backspace goes back.
    if (value_.IsValid() && unit->IsFocusedItemValid()) {
        if (result == TEditToken::Complete && unit->SetFocusOnNextToken())
            Refresh();
        else if (result == TEditToken::EmptiedByBackspace && unit->SetFocusOnPrevToken())
            Refresh();
    }
}

// The final flag is ignored: every string change marks the value modified.
void TNumericEditControl::ParentNotifyNewString(bool)
{
    // Text edited in insert mode (deleted, pasted, undone) is a change of the value once committed.
    MarkModified();
    Display(false, false);
}

void TNumericEditControl::StepBy(int delta, bool tracking)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return;
    KillKeyInputTimer();
    // Raised only around the step, so any Display the unit reaches during it notifies with this
    // flag.
    trackingContext_ = tracking;
    const bool changed = unit->ChangeFocusedTokenBy(delta, true);
    trackingContext_ = false;
    if (!changed)
        Beep();
}

bool TNumericEditControl::OnKeyDown(unsigned key)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    // In insert mode, or without a unit, keys behave as in a plain edit control.
    if (!unit || InsertMode())
        return TEditControl::OnKeyDown(key);
    const bool ctrl = ModifierDown(VK_CONTROL);
    switch (key) {
    case VK_UP:
        StepBy(int(smallStep_), false);
        return true;
    case VK_DOWN:
        StepBy(-int(smallStep_), false);
        return true;
    case VK_PRIOR:
        StepBy(int(largeStep_), false);
        return true;
    case VK_NEXT:
        StepBy(-int(largeStep_), false);
        return true;
    case VK_HOME:
    case VK_END: {
        // Home goes to the token's greatest value, End to its least (the order of the values, not the text).
        KillKeyInputTimer();
        const bool changed = key == VK_HOME ? unit->SetMaxFocusedTokenValue() : unit->SetMinFocusedTokenValue();
        if (changed)
            ParentNotifyValue(false);
        else
            Beep();
        return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
        if (key == VK_LEFT ? unit->SetFocusOnPrevToken() : unit->SetFocusOnNextToken()) {
            // Moving to another token resets the undo state.
            ResetUndo();
            Refresh();
        }
        RestartKeyInputTimer();
        return true;
    case VK_INSERT:
        // Ctrl+Insert restores the default; a plain Insert goes to the base.
        if (ctrl) {
            SetDefaultValue();
            RestartKeyInputTimer();
            return true;
        }
        return TEditControl::OnKeyDown(key);
    case VK_DELETE:
        ClearFocusedToken();
        return true;
    case 'C':
    case 'X':
        if (ctrl) {
            char text[64];
            // Ctrl+C and Ctrl+X both copy the value without clearing it; 1.5 is copied as
            // "1.50000000".
            std::snprintf(text, sizeof(text), "%.8lf", value_.Value());
            CopyText(text);
            return true;
        }
        // Without Ctrl these letters are reported unhandled and not passed to the base.
        return false;
    case 'V':
        if (ctrl) {
            PasteValue();
            return true;
        }
        return false;
    default:
        return TEditControl::OnKeyDown(key);
    }
}

// --- Clipboard.

bool TNumericEditControl::ParseThroughUnit(const std::string& text, double* value)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return false;
    bool negative = false;
    const std::vector<std::string> fields = NumberFields(text, &negative);
    if (fields.empty())
        return false;
    std::vector<TEditToken*> editable;
    // Only visible, editable tokens with a decimal count of zero or more take pasted fields.
    for (TEditToken& token : unit->Tokens())
        if (token.IsVisible() && token.IsEditable() && token.GetNumDecimals() >= 0)
            editable.push_back(&token);
    // A text of as many fields as the unit shows goes through the unit: each field into its token, read
    // back by the unit. The row is put back as it was whatever the outcome.
    bool parsed = false;
    if (fields.size() > 1 && !editable.empty()) {
        // The fields fill the editable tokens from the right: "01:00" in an h:m:s row is one minute.
        std::vector<TEditToken*> numeric;
        for (TEditToken* t : editable)
            if (t->GetMaxPossibleValue() > t->GetMinPossibleValue())
                numeric.push_back(t);
        if (fields.size() <= numeric.size()) {
            const std::size_t skip = numeric.size() - fields.size();
            for (std::size_t i = 0; i < numeric.size(); ++i) {
                // Fields "01" and "00" into three numeric tokens: skip is 1, so the tokens get
                // "0", "01", "00". More fields than tokens parses nothing.
                std::string field = i < skip ? "0" : fields[i - skip];
                TWideString wide;
                for (const char c : field)
                    wide += static_cast<unsigned short>(c);
                numeric[i]->SetText(wide);
            }
            double v = 0;
            parsed = unit->TokensToValue(&v, false);
            // The sign found before the first field applies to the whole value.
            if (parsed)
                *value = negative ? -v : v;
        }
        // The tokens always go back to the current value, parsed or not; the caller sets them from
        // the parsed value itself.
        unit->ValueToTokens(value_.Current());
        return parsed;
    }
    // Several fields with no editable tokens reach here and fail.
    if (fields.size() != 1)
        return false;
    // One number: a value in the control's own terms, as far as the whole text is that number.
    char* end = nullptr;
    // strtod takes its own sign and skips leading spaces. "12.5 " passes, while "12.5kg" fails
    // because text is left after the number.
    const double v = std::strtod(text.c_str(), &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == text.c_str() || (end && *end))
        return false;
    *value = v;
    return true;
}

void TNumericEditControl::PasteValue()
{
    std::string text;
    // At most PasteLimit bytes are read from the clipboard.
    if (!PasteText(&text, PasteLimit))
        return;
    double v = 0;
    // Text that is no value changes nothing.
    if (!ParseThroughUnit(text, &v))
        return;
    // Not null here, since ParseThroughUnit succeeds only with a unit.
    TNumericEditUnit* unit = CurrentEditUnit();
    // The pasted value goes into the tokens, then is committed like typing: modified, validated by
    // the parent, and notified.
    unit->ValueToTokens(v);
    value_.Typing() = TWideString();
    MarkModified();
    Display(true, true);
}

// --- Spin buttons, wheel, mouse.

void TNumericEditControl::OnSpinnerDown(EButton button, unsigned modifiers)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return;
    const bool up = button == TEditButtons::SpinUp;
    KillKeyInputTimer();
    // Ctrl+Shift jumps the token to its greatest or least value, notified as tracking; OnSpinnerUp
    // sends the closing notice.
    if ((modifiers & MK_CONTROL) && (modifiers & MK_SHIFT)) {
        if (up ? unit->SetMaxFocusedTokenValue() : unit->SetMinFocusedTokenValue())
            ParentNotifyValue(true);
        return;
    }
    // Ctrl picks the large step, otherwise the small one.
    const long step = (modifiers & MK_CONTROL) ? largeStep_ : smallStep_;
    trackingContext_ = true;
    unit->ChangeFocusedTokenBy(int(up ? step : -step), true);
    trackingContext_ = false;
}

void TNumericEditControl::OnSpinnerUp()
{
    // Ends the spin gesture; the deduplication in ParentNotifyValue always lets this non-tracking
    // notice through after a tracking one.
    ParentNotifyValue(false);
}

bool TNumericEditControl::IsButtonEnabled(EButton button) const
{
    // A spin button is dead at the bound it points to.
    if (button == TEditButtons::SpinUp)
        return !value_.AtMax();
    if (button == TEditButtons::SpinDown)
        return !value_.AtMin();
    return true;
}

void TNumericEditControl::EvMouseWheel(UINT, int delta, TPoint)
{
    if (!IsEnabled() || InsertMode() || !CurrentEditUnit())
        return;
    // Integer division by WHEEL_DELTA (120): a delta of 60 does nothing, and -240 steps by -2
    // small steps.
    const int notches = delta / WHEEL_DELTA;
    if (notches != 0)
        StepBy(notches * int(smallStep_), false);
}

void TNumericEditControl::EvRButtonDown(UINT, TPoint)
{
    if (!IsEnabled())
        return;
    EvOpenSliders();
}

void TNumericEditControl::EvOpenSliders()
{
    // With min equal to max there is no range to slide, so no sliders open.
    if (value_.Min() == value_.Max())
        return;
    OpenPopupSliders();
}

void TNumericEditControl::OnDoubleClick(unsigned modifiers, const TPoint& point)
{
    if (InsertMode()) {
        TEditControl::OnDoubleClick(modifiers, point);
        return;
    }
    // Outside insert mode, a double click acts as a press, then opens the sliders.
    TEditControl::OnLButtonDown(modifiers, point);
    EvOpenSliders();
}

void TNumericEditControl::OnLButtonDown(unsigned modifiers, const TPoint& point)
{
    TEditControl::OnLButtonDown(modifiers, point);
    TNumericEditUnit* unit = CurrentEditUnit();
    // Ctrl+click and insert mode keep plain edit behaviour and start no drag.
    if (InsertMode() || !unit || (modifiers & MK_CONTROL))
        return;
    int offset = 0;
    if (!unit->FindEditableTokenAt(point, &offset))
        return;
    TPopupText::Hide(this);
    // A press on a token starts a vertical drag of it.
    if (KeyInputPending() || !value_.Typing().IsEmpty()) {
        KillKeyInputTimer();
        ValidateInput();
    }
    dragging_ = true;
    dragMoved_ = false;
    dragStart_ = point;
    dragStartValue_ = value_.Current();
    dragDelta_ = 0;
    // The capture keeps mouse moves arriving after the pointer leaves the control.
    SetCapture();
}

void TNumericEditControl::DragTo(const TPoint& point, unsigned modifiers)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return;
    // Positive when the mouse has moved up from where the press was.
    int dy = dragStart_.y - point.y;
    const int deadZone = ::GetSystemMetrics(SM_CYDRAG) / 2;
    dy = std::abs(dy) <= deadZone ? 0 : dy - Sign(dy) * deadZone;
    // With SM_CYDRAG 4 (dead zone 2) and dy 30: 28 pixels at 96 per inch give 28*50/96 = 14 for a
    // token range over 10, else 2. Shift makes it 140 or 20.
    int delta = dy * (unit->GetTokenRange() > 10 ? 50 : 10) / pixelsPerInch_;
    if (modifiers & MK_SHIFT)
        delta *= 10;
    if (delta == dragDelta_)
        return;
    dragDelta_ = delta;
    dragMoved_ = true;
    // The whole delta from the start value, so that moving back undoes the way there.
    const int focus = unit->GetFocusedTokenIndex();
    // The tokens return to the start value and the focus is kept, then the whole delta is applied
    // from there.
    unit->ValueToTokens(dragStartValue_);
    unit->SetFocusedToken(focus);
    trackingContext_ = true;
    // A delta of 0 means the mouse is back at the start, so the start value is shown and notified
    // as tracking.
    if (delta == 0) {
        MarkModified();
        Display(true, true);
    } else {
        unit->ChangeFocusedTokenBy(delta, true);
    }
    trackingContext_ = false;
}

void TNumericEditControl::EndDrag()
{
    // Safe to call repeatedly: capture is released only while a drag is on.
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
}

void TNumericEditControl::OnLButtonUp(unsigned modifiers, const TPoint& point)
{
    if (!dragging_) {
        TEditControl::OnLButtonUp(modifiers, point);
        return;
    }
    const bool moved = dragMoved_;
    EndDrag();
    OnEndCapture();
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!moved || !unit)
        return;
    double v = value_.Current();
    // After a real move, the tokens are read unclamped and the parent may change the result. A
    // changed value is set without notifying, then the closing non-tracking notice follows.
    if (unit->TokensToValue(&v, false)) {
        const double before = v;
        ParentValidate(&v);
        if (v != before)
            SetValue(v, false, false, false);
    }
    ParentNotifyValue(false);
}

TRect TNumericEditControl::RangeLabelBound() const
{
    // The range label covers the whole client area.
    return ClientRect();
}

void TNumericEditControl::OnMouseMove(unsigned modifiers, const TPoint& point)
{
    if (dragging_) {
        // While dragging, moves count only with the left button down; other moves are ignored.
        if (modifiers & MK_LBUTTON)
            DragTo(point, modifiers);
        return;
    }
    TEditControl::OnMouseMove(modifiers, point);
    // Resting on the control shows the range of the value.
    TNumericEditUnit* unit = CurrentEditUnit();
    // The range label shows only when the control lacks the capture and no button is held. It is
    // not shown again while one exists for this bound.
    if (unit && ::GetCapture() != Handle && !(modifiers & (MK_LBUTTON | MK_RBUTTON))) {
        const TRect bound = RangeLabelBound();
        if (!TPopupText::CheckIfAlreadyExisting(this, &bound, 0))
            TPopupText::Show(&TNumericEditUnit::CB_RangeLabel, unit, this, &bound, RangeLabelDelayMs, 0);
    }
}

LPCSTR TNumericEditControl::CursorAt(const TPoint& point) const
{
    if (InsertMode())
        return TEditControl::CursorAt(point);
    const TNumericEditUnit* unit = CurrentEditUnit();
    int offset = 0;
    if (unit) {
        const TEditToken* token = unit->FindTokenAt(point, &offset);
        // The vertical resize cursor marks the tokens a drag would act on.
        if (token && (unit->HasFocus(token) || unit->HasPrevTokenFocus(token)))
            return IDC_SIZENS;
    }
    return IDC_ARROW;
}

// --- History.

void TNumericEditControl::AllowHistory(const char* name, int size, bool restoreOnLoad)
{
    // A null name becomes empty, which turns off both saving and loading; the History button shows
    // only for a positive size.
    historyName_ = name ? name : "";
    historySize_ = size;
    historyRestore_ = restoreOnLoad;
    ShowButton(TEditButtons::History, size > 0);
}

void TNumericEditControl::OnSaveConfig(TConfig& config, long version)
{
    TEditControl::OnSaveConfig(config, version);
    if (historySize_ <= 0 || historyName_.empty())
        return;
    // The current value, with pending typing flushed, goes to the front before at most
    // historySize_ entries are saved.
    history_.MoveToFront(Value(true));
    history_.Save(config, historyName_.c_str(), historySize_);
}

void TNumericEditControl::OnLoadConfig(TConfig& config, long version)
{
    TEditControl::OnLoadConfig(config, version);
    if (historyLoaded_ || historyName_.empty())
        return;
    // History loads once per control. When asked, the first entry becomes the unmodified value
    // without notifying.
    historyLoaded_ = true;
    if (history_.Load(config, historyName_.c_str()) && historyRestore_)
        SetValue(history_.Items().front(), false, false, true);
}

void TNumericEditControl::ShowHistoryMenu(const TRect& screenRect, bool)
{
    TNumericEditUnit* unit = CurrentEditUnit();
    if (!unit)
        return;
    // The entries as they are now: a handler run while the menu is open may change the history.
    const std::vector<double> items = history_.Items();
    TEditMenu menu;
    if (items.empty())
        menu.AppendItem(1, GetStaticString(EmptyHistoryStringId), false, false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TWideString shown = unit->ConvertAsString(items[i]);
        std::string label = std::to_string(i + 1) + "  ";
        for (int c = 0; c < shown.Length(); ++c)
            label += shown[c] < 256 ? char(shown[c]) : '?';
        menu.AppendItem(UINT(i + 1), label);
    }
    const int chosen = TrackMenu(menu, screenRect);  // ControlDestroyed: nothing of the control is touched
    // Command ids are indexes plus one, checked against the snapshot; a chosen entry is set as a
    // user change and notified.
    if (chosen > 0 && std::size_t(chosen) <= items.size())
        SetValue(items[std::size_t(chosen) - 1], true, false, false);
}
