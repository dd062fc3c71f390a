#pragma once
// Tagged streams: how objects write their state (WriteState) and read it back (RestoreState).
//
// A stream is a value tree (value_tree.h) with a header name saying what the file holds ("MdiPosSize").
// A writer moves down into a node (tag, index), sets values by tag and index, moves up, and finally saves
// the whole stream atomically with SaveAs. A reader loads a file and finds the values again by tag and
// index: a missing tag yields the default, and moving down to a missing node fails and leaves the
// position as it was, so an object can tell that its state was never written.
//
// A damaged file is read as far as it is valid (GetErrors lists the faults), and SaveAs never replaces a
// damaged file without keeping a copy of it first.

#include "base/file.h"
#include "base/value_cursor.h"
#include "base/value_tree_format.h"

#include <string>
#include <vector>

class TTaggedOutputStream {
public:
    using TPosition = TValueCursor::TPosition;

    explicit TTaggedOutputStream(const char* headerName = nullptr);

    // Moves into the node (tag, index), creating it; false only beyond the deepest nesting allowed.
    bool MoveDown(const char* tag, int index = 0);
    bool MoveUp();
    TPosition GetPosition() const { return cursor_.GetPosition(); }
    bool SetPosition(const TPosition& position) { return cursor_.SetPosition(position); }

    template <TreeValueType T>
    void SetValue(const char* tag, const T& value, int index = 0)
    {
        cursor_.Set(Tag(tag), index, value);
    }
    void SetValue(const char* tag, const char* value, int index = 0);
    void SetBinary(const char* tag, const void* data, int size, int index = 0);

    TNarrowString GetHeaderName() const { return TNarrowString(cursor_.Tree().Title); }
    // Writes the whole stream to `file` atomically, creating its folder when missing.
    bool SaveAs(const TFileName& file, TFile::EBackupMode mode = TFile::NoBackup) const;
    const TValueTree& GetTree() const { return cursor_.Tree(); }

private:
    static std::string_view Tag(const char* tag) { return tag ? std::string_view(tag) : std::string_view(); }

    TValueCursor cursor_;
};

class TTaggedInputStream {
public:
    using TPosition = TValueCursor::TPosition;

    // Loads `file`; a missing or unreadable file gives an empty stream (see GetStatus).
    explicit TTaggedInputStream(const TFileName& file);
    // Reads what `written` holds, without a file.
    explicit TTaggedInputStream(const TTaggedOutputStream& written);

    ETreeFileStatus GetStatus() const { return status_; }
    // Whether something was read (a damaged file counts: its valid part was read).
    bool IsOpen() const { return status_ == ETreeFileStatus::Loaded || status_ == ETreeFileStatus::Damaged; }
    const std::vector<TTreeLoadError>& GetErrors() const { return errors_; }
    TNarrowString GetHeaderName() const { return TNarrowString(cursor_.Tree().Title); }

    // False, leaving the position, when the node (tag, index) does not exist.
    bool MoveDown(const char* tag, int index = 0);
    bool MoveUp();
    TPosition GetPosition() const { return cursor_.GetPosition(); }
    bool SetPosition(const TPosition& position) { return cursor_.SetPosition(position); }

    bool ExistTag(const char* tag, int index = 0) const { return cursor_.ExistValue(Tag(tag), index); }
    bool ExistNode(const char* tag, int index = 0) const { return cursor_.ExistKey(Tag(tag), index); }

    template <TreeValueType T>
    T GetValue(const char* tag, const T& def, int index = 0) const
    {
        return cursor_.Get(Tag(tag), index, def);
    }
    TNarrowString GetValue(const char* tag, const char* def, int index = 0) const;
    // False (and `data` emptied) when the tag is missing or not binary.
    bool GetBinary(const char* tag, std::string& data, int index = 0) const;

private:
    static std::string_view Tag(const char* tag) { return tag ? std::string_view(tag) : std::string_view(); }

    TValueCursor cursor_;
    ETreeFileStatus status_ = ETreeFileStatus::Missing;
    std::vector<TTreeLoadError> errors_;
};
