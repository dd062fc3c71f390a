/*
 * Both streams work through a TValueCursor on a TValueTree they own via a shared pointer, and null
 * tags become empty views through Tag. The writer sets the header name as the tree's title, fills
 * values at the cursor's position and saves the tree with value_tree_format::Save. The reader
 * either loads a file into a fresh tree, keeping the load status and errors, or copies a writer's
 * tree and counts as loaded.
 */
#include "base/tagged_stream.h"

TTaggedOutputStream::TTaggedOutputStream(const char* headerName) : cursor_(std::make_shared<TValueTree>())
{
    // A null header name leaves the title empty.
    cursor_.Tree().Title = headerName ? headerName : "";
}

bool TTaggedOutputStream::MoveDown(const char* tag, int index) { return cursor_.MoveDown(Tag(tag), index, false); }

bool TTaggedOutputStream::MoveUp() { return cursor_.MoveUp(); }

void TTaggedOutputStream::SetValue(const char* tag, const char* value, int index)
{
    cursor_.Set(Tag(tag), index, TNarrowString(value));
}

void TTaggedOutputStream::SetBinary(const char* tag, const void* data, int size, int index)
{
    // A null pointer or a size of zero or less stores an empty binary value; for example, size -5
    // gives n = 0.
    const std::size_t n = data && size > 0 ? static_cast<std::size_t>(size) : 0;
    cursor_.PutValue(Tag(tag), index, value_codec::FromBinary(std::string_view(static_cast<const char*>(data), n)));
}

bool TTaggedOutputStream::SaveAs(const TFileName& file, TFile::EBackupMode mode) const
{
    return value_tree_format::Save(file, cursor_.Tree(), mode, EExistingFile::Check);
}

TTaggedInputStream::TTaggedInputStream(const TFileName& file) : cursor_(std::make_shared<TValueTree>())
{
    status_ = value_tree_format::Load(file, cursor_.Tree(), errors_);
}

// The tree is copied, so later writes to `written` do not reach this reader; with no file
// involved, the status is Loaded.
TTaggedInputStream::TTaggedInputStream(const TTaggedOutputStream& written)
    : cursor_(std::make_shared<TValueTree>(written.GetTree())), status_(ETreeFileStatus::Loaded)
{
}

bool TTaggedInputStream::MoveDown(const char* tag, int index) { return cursor_.MoveDown(Tag(tag), index, true); }

bool TTaggedInputStream::MoveUp() { return cursor_.MoveUp(); }

TNarrowString TTaggedInputStream::GetValue(const char* tag, const char* def, int index) const
{
    return cursor_.Get(Tag(tag), index, TNarrowString(def));
}

bool TTaggedInputStream::GetBinary(const char* tag, std::string& data, int index) const
{
    // Cleared first so that every false return leaves `data` empty.
    data.clear();
    const TValue* value = cursor_.FindValue(Tag(tag), index);
    // A missing tag and a value that is not binary both give no bytes.
    const std::optional<std::string> bytes = value ? value_codec::ToBinary(*value) : std::nullopt;
    if (!bytes)
        return false;
    data = *bytes;
    return true;
}
