#pragma once
// TStringNode: a tree of named strings with identifiers, from which menus are built: a node with
// children becomes a sub-menu, a node with a name an item with its identifier.
//
// Each node owns its children (deep copies on copy). AddBranch files a path of names below a node:
// the leading names are folders, shared by every branch that passes through them, and the last name
// is a leaf with the branch's identifier. Folder names are compared ignoring case, as file folders
// are; leaves are never merged, so two branches with equal names give two items.

#include "base/tstring.h"

#include <memory>
#include <vector>

class TStringNode {
public:
    static constexpr int NoId = -1;  // a folder, or a node that names no command

    explicit TStringNode(TString<char> name = {}, int id = NoId);
    TStringNode(const TStringNode& other);
    TStringNode& operator=(const TStringNode& other);
    TStringNode(TStringNode&&) noexcept = default;
    TStringNode& operator=(TStringNode&&) noexcept = default;
    ~TStringNode() = default;

    const TString<char>& GetName() const { return name_; }
    int GetId() const { return id_; }
    bool HasName() const { return !name_.IsEmpty(); }
    bool HasChildren() const { return !children_.empty(); }
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    // Children in the order they were added; index in 0..GetChildCount() - 1.
    const TStringNode& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    TStringNode& GetChild(int index) { return *children_.at(static_cast<std::size_t>(index)); }

    // Appends a child and returns it.
    TStringNode& AddChild(TString<char> name, int id = NoId);
    // The first child folder (a node without identifier) of that name, ignoring case; null when none.
    TStringNode* FindFolder(const TString<char>& name);
    // Files `path` below this node (see the concept above) and returns the leaf; an empty path adds
    // nothing and returns this node.
    TStringNode& AddBranch(const std::vector<TString<char>>& path, int id);
    // Counts the nodes with an identifier below this one.
    int CountLeaves() const;

private:
    TString<char> name_;
    int id_ = NoId;
    std::vector<std::unique_ptr<TStringNode>> children_;  // pointers keep references to children stable
};
