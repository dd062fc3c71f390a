#pragma once
// The EDIT control's one level of undo. The record says how to turn the text back: put `removed` in place
// of the `inserted` characters at `position`. Undoing swaps the record for its inverse, so a second undo
// redoes, as Windows' edit control does. Typing one character after another, a run of Backspace or a
// run of Delete extends the record, so one undo takes back the whole run.

#include <string>
#include <string_view>

namespace kxp::controls {

class EditUndo {
public:
    enum class Kind { Typing, Backspace, Delete, Other };

    bool CanUndo() const { return valid_; }
    void Clear() { *this = EditUndo{}; }

    // Records the replacement of `removed` at `position` by `insertedLength` characters.
    void Record(Kind kind, int position, std::string_view removed, int insertedLength);

    int Position() const { return position_; }
    int InsertedLength() const { return inserted_; }
    const std::string& Removed() const { return removed_; }
    // After undoing: the inverse record (the characters taken out are now the ones to put back).
    void Invert(std::string removedNow);

private:
    bool Extends(Kind kind, int position, std::string_view removed, int insertedLength) const;

    bool valid_ = false;
    Kind kind_ = Kind::Other;
    int position_ = 0;
    int inserted_ = 0;
    std::string removed_;
};

}  // namespace kxp::controls
