#pragma once
// TEditUndo: the one-record undo of an edit control.
//
// The record covers what the last run of insertions or deletions did to one token: for an insertion the
// characters inserted [start, end) and the text they replaced, for a deletion the place [start, end) the
// deleted text came from and that text. Characters typed one after the other, or deleted one after the
// other (backspace growing the run to the left, delete to the right), extend the record; anything else
// starts a new one. Undoing writes the saved text back and records the reverse action, so a second
// undo redoes.

#include "editing/edit_host.h"

class TEditUndo {
public:
    using EType = TEditHost::EUndo;

    void Reset();
    void Record(EType type, int start, int end, int tokenIndex, const TWideString& text);

    // Whether an undo of the token `tokenIndex` has something to do.
    bool CanUndo(int tokenIndex) const;
    // Undoes the record on `text` (the token's text), records the reverse action and returns the
    // characters put back, which the control selects with the caret after them.
    TInterval<int> Apply(TWideString& text);

    EType Type() const { return type_; }
    int Start() const { return start_; }
    int End() const { return end_; }
    int TokenIndex() const { return tokenIndex_; }
    const TWideString& SavedText() const { return saved_; }

private:
    void Begin(EType type, int start, int end, int tokenIndex, const TWideString& text);

    EType type_ = EType::None;
    int start_ = 0;
    int end_ = 0;
    int tokenIndex_ = -1;
    TWideString saved_;
};
