/*
 * Implements the cursor by resolving its whole path from the tree root on every call, so no node
 * pointer is held between calls. Reads walk with FindKey and give null at the first missing step,
 * while writes walk with AddKey and create every missing node on the way. Deletions check with
 * Find before Materialise so that they never create nodes, and each change that succeeds sets the
 * tree's Changed flag.
 */
#include "base/value_cursor.h"

#include <algorithm>

namespace {

TEntryKey Key(std::string_view name, int index) { return TEntryKey{std::string(name), index}; }

}  // namespace

// A null tree is replaced by a new empty one, so tree_ is never null. baseDepth_ reads path_ after
// the move, which works because path_ is declared before it.
TValueCursor::TValueCursor(std::shared_ptr<TValueTree> tree, TPosition base)
    : tree_(tree ? std::move(tree) : std::make_shared<TValueTree>()), path_(std::move(base)),
      baseDepth_(path_.size())
{
}

bool TValueCursor::MoveDown(std::string_view name, int index, bool mustExist)
{
    // The limit counts the base steps too, so a base of 3 steps leaves 61 steps below it.
    if (static_cast<int>(path_.size()) >= MaxDepth || (mustExist && !ExistKey(name, index)))
        return false;
    path_.push_back(Key(name, index));
    return true;
}

bool TValueCursor::MoveUp()
{
    if (path_.size() <= baseDepth_)
        return false;
    path_.pop_back();
    return true;
}

bool TValueCursor::SetPosition(const TPosition& position)
{
    // The size check comes first so that comparing the first baseDepth_ steps never reads past the
    // end of position.
    if (position.size() < baseDepth_ || position.size() > static_cast<std::size_t>(MaxDepth) ||
        !std::equal(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(baseDepth_), position.begin()))
        return false;
    path_ = position;
    return true;
}

const TValueNode* TValueCursor::Find() const
{
    const TValueNode* node = &tree_->Root;
    for (const TEntryKey& step : path_) {
        node = node->FindKey(step);
        if (!node)
            return nullptr;
    }
    return node;
}

TValueNode& TValueCursor::Materialise()
{
    TValueNode* node = &tree_->Root;
    for (const TEntryKey& step : path_)
        node = &node->AddKey(step);
    return *node;
}

bool TValueCursor::ExistKey(std::string_view name, int index) const
{
    const TValueNode* node = Find();
    return node && node->FindKey(Key(name, index)) != nullptr;
}

bool TValueCursor::ExistValue(std::string_view name, int index) const { return FindValue(name, index) != nullptr; }

const TValue* TValueCursor::FindValue(std::string_view name, int index) const
{
    const TValueNode* node = Find();
    return node ? node->FindValue(Key(name, index)) : nullptr;
}

void TValueCursor::PutValue(std::string_view name, int index, TValue value)
{
    if (Materialise().PutValue(Key(name, index), std::move(value)))
        tree_->Changed = true;
}

bool TValueCursor::DeleteValue(std::string_view name, int index)
{
    // Find first: deleting from a node that does not exist must not create it.
    TValueNode* node = Find() ? &Materialise() : nullptr;
    if (!node || !node->EraseValue(Key(name, index)))
        return false;
    tree_->Changed = true;
    return true;
}

bool TValueCursor::DeleteKey(std::string_view name, int index)
{
    TValueNode* node = Find() ? &Materialise() : nullptr;
    if (!node || !node->EraseKey(Key(name, index)))
        return false;
    tree_->Changed = true;
    return true;
}

void TValueCursor::DeleteAllValues()
{
    if (Find() && Materialise().ClearValues())
        tree_->Changed = true;
}
