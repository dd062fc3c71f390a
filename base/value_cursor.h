#pragma once
// TValueCursor: a position in a value tree, and typed access to the values there.
//
// The position is a path of (name, index) steps below a base path that the cursor cannot leave (the
// configuration's root key). A step may lead to a node that does not exist yet: reading there finds
// nothing (every value reads as its default), and the first write creates the missing nodes. So moving
// down to read never adds empty keys to a file. Cursors share their tree; a node deleted through one
// cursor simply stops existing for the others, since positions are paths and never pointers.

#include "base/value_tree.h"

#include <memory>
#include <string_view>
#include <vector>

class TValueCursor {
public:
    // Deeper trees are refused: they only come from damaged or hostile files and would exhaust the stack.
    static inline constexpr int MaxDepth = 64;
    using TPosition = std::vector<TEntryKey>;

    explicit TValueCursor(std::shared_ptr<TValueTree> tree, TPosition base = {});

    // With `mustExist`, a missing node refuses the move (false, position unchanged).
    bool MoveDown(std::string_view name, int index, bool mustExist);
    // False at the base.
    bool MoveUp();
    // Steps below the base.
    int GetDepth() const { return static_cast<int>(path_.size() - baseDepth_); }
    const TPosition& GetPosition() const { return path_; }
    // False, with no change, for a position outside the base.
    bool SetPosition(const TPosition& position);
    // Whether the node at the position exists.
    bool Exists() const { return Find() != nullptr; }

    bool ExistKey(std::string_view name, int index) const;
    bool ExistValue(std::string_view name, int index) const;
    const TValue* FindValue(std::string_view name, int index) const;
    void PutValue(std::string_view name, int index, TValue value);
    bool DeleteValue(std::string_view name, int index);
    bool DeleteKey(std::string_view name, int index);
    void DeleteAllValues();

    template <TreeValueType T>
    T Get(std::string_view name, int index, const T& def) const
    {
        const TValue* value = FindValue(name, index);
        if (!value)
            return def;
        std::optional<T> decoded = value_codec::Decode<T>(*value);
        return decoded ? std::move(*decoded) : def;
    }

    template <TreeValueType T>
    void Set(std::string_view name, int index, const T& value)
    {
        PutValue(name, index, value_codec::Encode(value));
    }

    TValueTree& Tree() const { return *tree_; }
    const std::shared_ptr<TValueTree>& SharedTree() const { return tree_; }

private:
    const TValueNode* Find() const;
    TValueNode& Materialise();

    std::shared_ptr<TValueTree> tree_;
    TPosition path_;
    std::size_t baseDepth_;
};
