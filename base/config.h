#pragma once
// TConfig and TConfigKey: the preference store of the application and of its windows.
//
// A configuration is a tree of named keys, each with an index, holding named values, each with an index
// (value_tree.h); it lives in one file in the text form of value_tree_format.h. TConfig owns the file: it
// reads it at construction and writes it back atomically (Save, and its destructor). A configuration
// opened on a root key ("Main", "Setup") works below that key only and keeps every other key of the file
// as it found it.
//
// TConfigKey is a position in the tree with typed access. MoveDown and MoveUp move it; reading a value
// that does not exist (or does not fit the type asked for) yields the caller's default; moving down to
// read creates nothing, the first write creates the keys on the way. Copies of a key are independent
// positions on the same tree and stay valid after their TConfig is gone (they share the tree).
//
// A damaged file (malformed lines, truncation) is read as far as it is valid; its faults are listed in
// GetLoadErrors, and the first save keeps a copy of it ("<file>.damaged") before replacing it. A file that
// could not be read at all, and of which no copy can be made, is never replaced.
//
// Not thread-safe: a configuration belongs to the thread that uses it (the interface thread).

#include "base/file.h"
#include "base/value_cursor.h"
#include "base/value_tree_format.h"

#include <string>
#include <vector>

class TConfigKey {
public:
    using TPosition = TValueCursor::TPosition;

    TConfigKey(const TConfigKey&) = default;
    TConfigKey& operator=(const TConfigKey&) = default;
    // A key positioned on the sub-key (name, index) of `parent`, which cannot move above it.
    TConfigKey(const TConfigKey& parent, const char* name, int index = 0);
    virtual ~TConfigKey() = default;

    // False only beyond the deepest nesting allowed; the key need not exist.
    bool MoveDown(const char* name, int index = 0);
    // False at the root.
    bool MoveUp();
    TPosition GetPosition() const { return cursor_.GetPosition(); }
    bool SetPosition(const TPosition& position) { return cursor_.SetPosition(position); }

    bool ExistKey(const char* name, int index = 0) const { return cursor_.ExistKey(Name(name), index); }
    bool ExistValue(const char* name, int index = 0) const { return cursor_.ExistValue(Name(name), index); }

    template <TreeValueType T>
    T GetValue(const T& def, const char* name, int index = 0) const
    {
        return cursor_.Get(Name(name), index, def);
    }
    TNarrowString GetValue(const char* def, const char* name, int index = 0) const;

    template <TreeValueType T>
    void SetValue(const T& value, const char* name, int index = 0)
    {
        cursor_.Set(Name(name), index, value);
    }
    void SetValue(const char* value, const char* name, int index = 0);

    // The stored bytes; false (and `data` emptied) when the value is missing or not binary.
    bool GetBinary(std::string& data, const char* name, int index = 0) const;
    // Copies at most `size` bytes into `buffer`; answers the stored size, or -1 when missing.
    int GetBinary(void* buffer, int size, const char* name, int index = 0) const;
    void SetBinary(const void* data, int size, const char* name, int index = 0);

    bool DeleteValue(const char* name, int index = 0) { return cursor_.DeleteValue(Name(name), index); }
    bool DeleteKey(const char* name, int index = 0) { return cursor_.DeleteKey(Name(name), index); }
    // Deletes the values of this key; its sub-keys stay.
    void DeleteAllValues() { cursor_.DeleteAllValues(); }

protected:
    explicit TConfigKey(TValueCursor cursor) : cursor_(std::move(cursor)) {}
    static std::string_view Name(const char* name) { return name ? std::string_view(name) : std::string_view(); }

    TValueCursor cursor_;
};

class TConfig : public TConfigKey {
public:
    // Options (a bit set). The application's configuration flag selects KeepBackup | SaveWhenChanged (24).
    static inline constexpr long OptionReadOnly = 0x01;       // never writes the file
    static inline constexpr long OptionKeepBackup = 0x08;     // each save keeps the previous file as ".bak"
    static inline constexpr long OptionSaveWhenChanged = 0x10;  // the destructor writes only after changes

    // Reads `file` (a missing file gives an empty configuration) and positions on the key `root`
    // (index 0); an empty or null root works on the whole file.
    TConfig(const TFileName& file, const char* root, long options = 0);
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;
    // Saves as the options say; failures are swallowed (a destructor cannot report them).
    ~TConfig() override;

    // Writes the whole file atomically. False when read-only, when a damaged file cannot be kept, or when
    // the write fails (the previous file then stays as it was).
    bool Save();

    const TFileName& GetFileName() const { return file_; }
    long GetOptions() const { return options_; }
    bool IsChanged() const { return cursor_.Tree().Changed; }
    ETreeFileStatus GetLoadStatus() const { return status_; }
    const std::vector<TTreeLoadError>& GetLoadErrors() const { return errors_; }

private:
    TFileName file_;
    long options_;
    ETreeFileStatus status_ = ETreeFileStatus::Missing;
    std::vector<TTreeLoadError> errors_;
};
