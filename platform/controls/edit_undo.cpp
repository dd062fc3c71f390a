// The EDIT control's undo record and the runs that extend it.

#include "platform/controls/edit_undo.h"

namespace kxp::controls {

bool EditUndo::Extends(Kind kind, int position, std::string_view removed, int insertedLength) const {
    if (!valid_ || kind != kind_) return false;
    switch (kind) {
    case Kind::Typing: return removed.empty() && position == position_ + inserted_;
    // Backspace takes the character before the run: one that was typed in it, or one more to put back.
    case Kind::Backspace: return insertedLength == 0 && inserted_ == 0 && position + int(removed.size()) == position_;
    case Kind::Delete: return insertedLength == 0 && inserted_ == 0 && position == position_;
    case Kind::Other: return false;
    }
    return false;
}

void EditUndo::Record(Kind kind, int position, std::string_view removed, int insertedLength) {
    if (Extends(kind, position, removed, insertedLength)) {
        switch (kind) {
        case Kind::Typing: inserted_ += insertedLength; break;
        case Kind::Backspace:
            removed_.insert(0, removed);
            position_ = position;
            break;
        case Kind::Delete: removed_.append(removed); break;
        case Kind::Other: break;
        }
        return;
    }
    valid_ = true;
    kind_ = kind;
    position_ = position;
    removed_.assign(removed);
    inserted_ = insertedLength;
}

void EditUndo::Invert(std::string removedNow) {
    inserted_ = int(removed_.size());
    removed_ = std::move(removedNow);
    kind_ = Kind::Other;
}

}  // namespace kxp::controls
