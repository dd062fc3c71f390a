/*
 * Implements the focus and painting side of an edit unit: it finds tokens by index or by point,
 * moves the focus among the visible editable tokens, and hands each visible token to a paint sink
 * with its colour state. Focus changes through SetFocusedToken reset the host's undo record and
 * call OnNewFocusedToken. RestoreFocusIndex and RestoreFocus only set the pointer, for rows
 * rebuilt in place. In insert mode, navigation also puts the host's caret at the near end of the
 * newly focused token. Clear drops the focus before flushing the list, so the focused pointer
 * never outlives its token.
 */
#include "editing/edit_unit.h"

#include "editing/token_paint_sink.h"

TEditUnit::TEditUnit(TEditHost& host, bool reshapeWithFocus) : host_(host), reshapeWithFocus_(reshapeWithFocus)
{
}

TEditUnit::~TEditUnit() = default;

TEditToken* TEditUnit::FindToken(int index) const
{
    return tokens_.FindFirstThat([index](const TEditToken& t) { return t.GetIndex() == index; });
}

TEditToken* TEditUnit::NextEditable(TEditToken* from) const
{
    for (TEditToken* t = from ? tokens_.Next(from) : tokens_.GetFirst(); t; t = tokens_.Next(t))
        if (t->IsEditable() && t->IsVisible())
            return t;
    return nullptr;
}

TEditToken* TEditUnit::PrevEditable(TEditToken* from) const
{
    for (TEditToken* t = from ? tokens_.Prev(from) : tokens_.GetLast(); t; t = tokens_.Prev(t))
        if (t->IsEditable() && t->IsVisible())
            return t;
    return nullptr;
}

// Falls back in three steps: first the editable visible token of the asked index, then the
// preferred focus index, then the last editable visible token (PrevEditable from null walks from
// the end). It returns null only when the row has no editable visible token.
TEditToken* TEditUnit::DefaultFocusToken(int index) const
{
    auto editableWithIndex = [this](int i) {
        return tokens_.FindFirstThat([i](const TEditToken& t) { return t.GetIndex() == i && t.IsEditable() && t.IsVisible(); });
    };
    TEditToken* token = index >= 0 ? editableWithIndex(index) : nullptr;
    if (!token && preferredFocusIndex_ >= 0)
        token = editableWithIndex(preferredFocusIndex_);
    if (!token)
        token = PrevEditable(nullptr);
    return token;
}

void TEditUnit::SetFocusedToken(int index)
{
    SetFocusedToken(DefaultFocusToken(index));
}

void TEditUnit::SetFocusedToken(TEditToken* token)
{
    // Asking again for the token that already has the focus does nothing, so the undo record
    // survives the repeated request.
    if (token == focused_)
        return;
    host_.ResetUndo();
    const TEditToken* old = focused_;
    focused_ = token;
    // When the focus moves from one token to another while a selection is non-empty, the whole new
    // token is selected. On the first focus (no old token) the selection is left as it is.
    if (old && token && !host_.GetSelection().IsEmpty())
        host_.SetSelection({0, token->GetText().Length()});
    OnNewFocusedToken();
}

void TEditUnit::RestoreFocusIndex(int index)
{
    focused_ = DefaultFocusToken(index);
}

bool TEditUnit::SetFocusOnNextToken()
{
    TEditToken* next = NextEditable(focused_);
    if (!next)
        return false;
    SetFocusedToken(next);
    if (host_.InsertMode())
        host_.SetCaretPosition(0);
    return true;
}

bool TEditUnit::SetFocusOnPrevToken()
{
    // With no focus there is no previous token, whereas SetFocusOnNextToken then starts at the
    // first editable one.
    TEditToken* prev = focused_ ? PrevEditable(focused_) : nullptr;
    if (!prev)
        return false;
    SetFocusedToken(prev);
    if (host_.InsertMode())
        host_.SetCaretPosition(prev->GetText().Length());
    return true;
}

bool TEditUnit::SetFocusOnFirstToken()
{
    TEditToken* first = NextEditable(nullptr);
    if (!first)
        return false;
    SetFocusedToken(first);
    if (host_.InsertMode())
        host_.SetCaretPosition(0);
    return true;
}

bool TEditUnit::SetFocusOnLastToken()
{
    TEditToken* last = PrevEditable(nullptr);
    if (!last)
        return false;
    SetFocusedToken(last);
    if (host_.InsertMode())
        host_.SetCaretPosition(last->GetText().Length());
    return true;
}

void TEditUnit::EnsureFocusedToken()
{
    if (!focused_)
        SetFocusedToken(-1);
    // Clamps a caret that lies outside the focused token's text: below 0 becomes 0, past the end
    // becomes the length. For example, caret 7 in a five-character text becomes 5.
    if (focused_ && host_.InsertMode()) {
        const int caret = host_.GetCaretPosition();
        if (caret < 0 || caret > focused_->GetText().Length())
            host_.SetCaretPosition(caret < 0 ? 0 : focused_->GetText().Length());
    }
}

bool TEditUnit::IsFirstEditableToken(const TEditToken* token) const
{
    return token && token == NextEditable(nullptr);
}

bool TEditUnit::HasPrevTokenFocus(const TEditToken* token) const
{
    // Only the immediate list predecessor counts, whether it is editable or not. This serves
    // tokens flagged to be selected along with the one before them.
    return token && focused_ && tokens_.Prev(token) == focused_;
}

void TEditUnit::NotifySliderWithFocus(int index)
{
    // Unlike DefaultFocusToken, this ignores visibility, so a slider can focus a hidden editable
    // token.
    TEditToken* token =
        tokens_.FindFirstThat([index](const TEditToken& t) { return t.GetIndex() == index && t.IsEditable(); });
    if (token)
        SetFocusedToken(token);
}

TEditToken* TEditUnit::FindTokenAt(const TPoint& point, int* charIndex) const
{
    TEditToken* token = nullptr;
    int offset = 0;
    if (!host_.FindPaintedTokenAt(point, &token, &offset))
        return nullptr;
    // Adds to *charIndex instead of assigning it, so the caller must initialise it;
    // FindEditableTokenAt passes a zeroed local.
    if (charIndex)
        *charIndex += offset;
    return token;
}

TEditToken* TEditUnit::FindEditableTokenAt(const TPoint& point, int* charIndex) const
{
    int offset = 0;
    TEditToken* hit = FindTokenAt(point, &offset);
    // A miss left of the text origin starts the backward search at the first token, and any other
    // miss starts it at the last.
    TEditToken* start = hit ? hit : (point.x < host_.TextOriginX() ? tokens_.GetFirst() : tokens_.GetLast());
    // The nearest editable token at or before the start, failing that the first editable one.
    TEditToken* result = nullptr;
    for (TEditToken* t = start; t && !result; t = tokens_.Prev(t))
        if (t->IsEditable() && t->IsVisible())
            result = t;
    if (!result)
        result = NextEditable(nullptr);
    // The hit offset applies only when the hit token itself was chosen. Otherwise the index is the
    // start of the chosen token if the point lies left of the origin (or nothing was found), else
    // its end.
    if (charIndex) {
        if (result && result == hit)
            *charIndex += offset;
        else
            *charIndex = point.x < host_.TextOriginX() || !result ? 0 : result->GetText().Length();
    }
    return result;
}

int TEditUnit::GetNumDecimals() const
{
    for (const TEditToken& t : tokens_)
        if (t.GetNumDecimals() != 0)
            return t.GetNumDecimals();
    return 0;
}

void TEditUnit::Clear()
{
    focused_ = nullptr;
    tokens_.Flush();
    host_.ClearPainting();
}

int TEditUnit::ColorStateOf(const TEditToken& token, bool highlighted) const
{
    int state = 0;
    // Highlight bits are set only while the control appears focused or a slider edits the unit. In
    // insert mode only slider editing highlights, because the caret and selection already show the
    // focus. The disabled and invalid bits are added independently and can combine with either.
    if (highlighted && (host_.HasApparentFocus() || sliderEditing_)) {
        if (host_.InsertMode())
            state = sliderEditing_ ? TokenState::Highlight : 0;
        else
            state = IsBeingTyped() && token.IsEditable() ? TokenState::Typing : TokenState::Highlight;
    }
    if (!host_.IsEnabled())
        state |= TokenState::Disabled;
    if (!ValueIsValid() || !token.IsValid())
        state |= TokenState::Invalid;
    return state;
}

void TEditUnit::TokensToLinePainting(TTokenPaintSink& sink, bool plain)
{
    const TInterval<int> selection = host_.GetSelection();
    for (const TEditToken& token : tokens_) {
        if (!token.IsVisible())
            continue;
        if (plain) {
            token.CreateGraphicElement(sink, 0, -1, nullptr, -1, TokenPlacement::LeftOnBaseline);
            continue;
        }
        const bool focused = &token == focused_;
        // A token flagged to follow its predecessor is highlighted together with the focused
        // predecessor, in overwrite mode only.
        const bool highlighted =
            focused || (token.SelectIfPreviousSelected() && !host_.InsertMode() && HasPrevTokenFocus(&token));
        // The caret and the selection are painted only in the focused token, in insert mode, while
        // the control appears focused.
        const bool withCaret = focused && host_.InsertMode() && host_.HasApparentFocus();
        token.CreateGraphicElement(sink, ColorStateOf(token, highlighted), withCaret ? host_.GetCaretPosition() : -1,
                                   withCaret ? &selection : nullptr, -1, TokenPlacement::LeftOnBaseline);
    }
}
