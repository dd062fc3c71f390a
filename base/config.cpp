/*
 * Forwards each TConfigKey call to a TValueCursor over a tree that all copies of a key share, and
 * turns a null name into an empty view first. TConfig creates that tree and loads the file into
 * it. Save writes the tree back and, on success, marks the file as loaded and the tree as
 * unchanged. The destructor reads that change flag and the options to decide whether to save.
 */
#include "base/config.h"

#include <algorithm>
#include <cstring>

TConfigKey::TConfigKey(const TConfigKey& parent, const char* name, int index) : cursor_(parent.cursor_)
{
    // The child's position is the parent's path plus (name, index) on the same tree, e.g.
    // [("Main",0)] with "Window", 2 gives [("Main",0),("Window",2)].
    TPosition base = cursor_.GetPosition();
    base.push_back(TEntryKey{std::string(Name(name)), index});
    cursor_ = TValueCursor(cursor_.SharedTree(), std::move(base));
}

bool TConfigKey::MoveDown(const char* name, int index) { return cursor_.MoveDown(Name(name), index, false); }

bool TConfigKey::MoveUp() { return cursor_.MoveUp(); }

TNarrowString TConfigKey::GetValue(const char* def, const char* name, int index) const
{
    return cursor_.Get(Name(name), index, TNarrowString(def));
}

void TConfigKey::SetValue(const char* value, const char* name, int index)
{
    cursor_.Set(Name(name), index, TNarrowString(value));
}

bool TConfigKey::GetBinary(std::string& data, const char* name, int index) const
{
    data.clear();
    const TValue* value = cursor_.FindValue(Name(name), index);
    const std::optional<std::string> bytes = value ? value_codec::ToBinary(*value) : std::nullopt;
    if (!bytes)
        return false;
    data = *bytes;
    return true;
}

int TConfigKey::GetBinary(void* buffer, int size, const char* name, int index) const
{
    std::string data;
    if (!GetBinary(data, name, index))
        return -1;
    // A null buffer or a size of zero or less copies nothing but still answers the stored size; a
    // 10-byte value read into a 4-byte buffer copies 4 bytes and answers 10.
    if (buffer && size > 0)
        std::memcpy(buffer, data.data(), std::min(data.size(), static_cast<std::size_t>(size)));
    return static_cast<int>(data.size());
}

void TConfigKey::SetBinary(const void* data, int size, const char* name, int index)
{
    // A null pointer or a size of zero or less stores an empty binary value instead of reading
    // from data.
    const std::size_t n = data && size > 0 ? static_cast<std::size_t>(size) : 0;
    cursor_.PutValue(Name(name), index, value_codec::FromBinary(std::string_view(static_cast<const char*>(data), n)));
}

namespace {

TValueCursor::TPosition RootPosition(const char* root)
{
    TValueCursor::TPosition base;
    // A null or empty root leaves the position empty, which is the tree's root.
    if (root && *root)
        base.push_back(TEntryKey{root, 0});
    return base;
}

}  // namespace

TConfig::TConfig(const TFileName& file, const char* root, long options)
    : TConfigKey(TValueCursor(std::make_shared<TValueTree>(), RootPosition(root))), file_(file), options_(options)
{
    status_ = value_tree_format::Load(file_, cursor_.Tree(), errors_);
    // Cleared after loading so that only later edits count as changes for OptionSaveWhenChanged.
    cursor_.Tree().Changed = false;
}

TConfig::~TConfig()
{
    if ((options_ & OptionReadOnly) || ((options_ & OptionSaveWhenChanged) && !IsChanged()))
        return;
    try {
        Save();
    } catch (...) {
        // Out of memory while writing: the previous file is intact (saves are atomic), and a destructor
        // has nobody to report to.
    }
}

bool TConfig::Save()
{
    if (options_ & OptionReadOnly)
        return false;
    // Damaged or unreadable files are passed on as Damaged, so the format's save treats the
    // existing file differently from a trusted one.
    const bool damaged = status_ == ETreeFileStatus::Damaged || status_ == ETreeFileStatus::Unreadable;
    const TFile::EBackupMode mode = (options_ & OptionKeepBackup) ? TFile::SingleBackup : TFile::NoBackup;
    if (!value_tree_format::Save(file_, cursor_.Tree(), mode,
                                 damaged ? EExistingFile::Damaged : EExistingFile::Trusted))
        return false;
    // The file now holds exactly the tree: a later save replaces it without keeping another copy.
    status_ = ETreeFileStatus::Loaded;
    cursor_.Tree().Changed = false;
    return true;
}
