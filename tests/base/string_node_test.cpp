/*
 * Tests TStringNode, a tree of named nodes with optional ids that AddBranch builds from a path of
 * names. Folder names merge without regard to case, but leaves never merge, even when their names
 * are equal. A leaf and a folder of the same name stay separate nodes, and copies are independent.
 * Render flattens a tree into text, so each shape check is a single string comparison.
 */
#include "base/string_node.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Renders a tree as "name#id{children}" so that one comparison checks its whole shape.
std::string Render(const TStringNode& node)
{
    std::string text(node.GetName().c_str());
    // Nodes without an id (NoId) print only their name, which is how folders appear.
    if (node.GetId() != TStringNode::NoId)
        text += "#" + std::to_string(node.GetId());
    if (node.HasChildren()) {
        text += "{";
        for (int i = 0; i < node.GetChildCount(); ++i)
            text += (i ? " " : "") + Render(node.GetChild(i));
        text += "}";
    }
    return text;
}

}  // namespace

TEST(StringNode, BranchesShareFoldersButNeverMergeLeaves)
{
    TStringNode root;
    root.AddBranch({"Presets", "Reverb", "Hall"}, 100);
    root.AddBranch({"presets", "Reverb", "Room"}, 101);  // folders compare without case
    root.AddBranch({"Presets", "Hall"}, 102);
    root.AddBranch({"Presets", "Hall"}, 103);            // same name twice: two items
    root.AddBranch({"Loose"}, 104);
    // An empty path adds nothing and returns the node it was called on.
    EXPECT_EQ(&root.AddBranch({}, 105), &root);
    EXPECT_EQ(Render(root), "{Presets{Reverb{Hall#100 Room#101} Hall#102 Hall#103} Loose#104}");
    // Only the five id-bearing items count, not the folders above them.
    EXPECT_EQ(root.CountLeaves(), 5);
}

TEST(StringNode, LeafAndFolderOfTheSameNameStayApart)
{
    TStringNode root;
    root.AddBranch({"Hall"}, 1);
    root.AddBranch({"Hall", "Small"}, 2);  // "Hall" the item is no folder
    EXPECT_EQ(Render(root), "{Hall#1 Hall{Small#2}}");
}

TEST(StringNode, CopiesAreDeep)
{
    TStringNode root;
    root.AddBranch({"A", "x"}, 1);
    TStringNode copy = root;
    // Adding under the copy's first child must leave root untouched, which shows that children are
    // not shared.
    copy.GetChild(0).AddChild("y", 2);
    EXPECT_EQ(Render(root), "{A{x#1}}");
    EXPECT_EQ(Render(copy), "{A{x#1 y#2}}");
    root = copy;
    EXPECT_EQ(Render(root), Render(copy));
}
