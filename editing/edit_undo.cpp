#include "editing/edit_undo.h"

#include <algorithm>

void TEditUndo::Reset()
{
    Begin(EType::None, 0, 0, -1, {});
}

void TEditUndo::Begin(EType type, int start, int end, int tokenIndex, const TWideString& text)
{
    type_ = type;
    start_ = start;
    end_ = end;
    tokenIndex_ = tokenIndex;
    saved_ = text;
}

void TEditUndo::Record(EType type, int start, int end, int tokenIndex, const TWideString& text)
{
    if (type == EType::None)
        return Reset();
    if (type != type_ || tokenIndex != tokenIndex_)
        return Begin(type, start, end, tokenIndex, text);
    if (type == EType::Insertion) {
        // Typing on at either end of the inserted run extends it; the replaced text joins on that side.
        if (end == start_) {
            start_ = start;
            saved_ = text + saved_;
        } else if (start == end_) {
            end_ = end;
            saved_ += text;
        } else {
            Begin(type, start, end, tokenIndex, text);
        }
        return;
    }
    // Deletions: backspace eats to the left of the run, the delete key at its start to the right.
    if (end == start_) {
        start_ = start;
        saved_ = text + saved_;
    } else if (start == start_) {
        end_ += end - start;
        saved_ += text;
    } else {
        Begin(type, start, end, tokenIndex, text);
    }
}

bool TEditUndo::CanUndo(int tokenIndex) const
{
    return type_ != EType::None && tokenIndex == tokenIndex_ && tokenIndex >= 0 &&
           (start_ < end_ || !saved_.IsEmpty());
}

TInterval<int> TEditUndo::Apply(TWideString& text)
{
    const int start = std::clamp(start_, 0, text.Length());
    if (type_ == EType::Insertion) {
        // The inserted characters go and the text they replaced comes back; redo inserts them again.
        const int end = std::clamp(end_, start, text.Length());
        const TWideString inserted = text.SubString(start, end - start);
        text.Remove(start, end - start);
        text.Insert(start, saved_);
        Begin(EType::Insertion, start, start + saved_.Length(), tokenIndex_, inserted);
    } else if (type_ == EType::Deletion) {
        // The deleted text comes back; redo removes it again as an insertion of nothing over it.
        text.Insert(start, saved_);
        Begin(EType::Insertion, start, start + saved_.Length(), tokenIndex_, {});
    } else {
        return {1, 0};
    }
    return {start_, end_};
}
