/*
 * Builds a tree of named nodes in which a node with NoId acts as a folder and a node with an id as
 * a leaf. AddBranch turns a path of names into folders plus one new leaf, reusing folders matched
 * ignoring case. Each node owns its children through unique_ptr, so copying is deep.
 */
#include "base/string_node.h"

#include "base/string_functions.h"

TStringNode::TStringNode(TString<char> name, int id) : name_(std::move(name)), id_(id) {}

TStringNode::TStringNode(const TStringNode& other) : name_(other.name_), id_(other.id_)
{
    children_.reserve(other.children_.size());
    for (const auto& child : other.children_)
        children_.push_back(std::make_unique<TStringNode>(*child));
}

TStringNode& TStringNode::operator=(const TStringNode& other)
{
    if (this != &other)
        *this = TStringNode(other);
    return *this;
}

TStringNode& TStringNode::AddChild(TString<char> name, int id)
{
    children_.push_back(std::make_unique<TStringNode>(std::move(name), id));
    // Children live on the heap, so the returned reference stays valid when later children make
    // the vector grow.
    return *children_.back();
}

TStringNode* TStringNode::FindFolder(const TString<char>& name)
{
    for (const auto& child : children_)
        if (child->id_ == NoId && AreEqual(child->name_, name, false))
            return child.get();
    return nullptr;
}

TStringNode& TStringNode::AddBranch(const std::vector<TString<char>>& path, int id)
{
    if (path.empty())
        return *this;
    TStringNode* node = this;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        TStringNode* folder = node->FindFolder(path[i]);
        node = folder ? folder : &node->AddChild(path[i]);
    }
    // The last name always becomes a new leaf, even when a node of that name exists; an empty path
    // adds nothing.
    return node->AddChild(path.back(), id);
}

int TStringNode::CountLeaves() const
{
    int count = 0;
    for (const auto& child : children_)
        count += (child->id_ != NoId ? 1 : 0) + child->CountLeaves();
    return count;
}
