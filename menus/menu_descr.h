#pragma once
// TMenuDescr: a menu bar whose top-level items fall into eight groups, so that two bars (a frame's and an
// active child's) merge group by group. A group count > 0 is the number of items in the group, 0 an empty
// group, and a negative count tells a merge to remove that group from the other bar.

#include "core/menu.h"

#include <array>

class TModule;
class TMenuDescriptorMap;

class TMenuDescr : public TMenu {
public:
    static constexpr int NumGroups = 8;
    using TGroupCounts = std::array<int, NumGroups>;

    // The menu resource `id` of `module`, its groups marked by separators in the bar (ExtractGroups with
    // `removeMask`); a bar without them takes `counts`.
    TMenuDescr(TModule& module, UINT id, const TGroupCounts& counts = {}, DWORD removeMask = 0);
    // A menu handle with its group counts; with `owned` the menu is destroyed with the descriptor.
    TMenuDescr(HMENU menu, const TGroupCounts& counts, bool owned = false);
    // A deep copy: the copy has a menu of its own.
    TMenuDescr(const TMenuDescr& other);
    TMenuDescr& operator=(const TMenuDescr&) = delete;

    // The descriptor registered in `map` for `id`, made from `module`'s resource and registered when absent.
    static TMenuDescr* GetInstance(TMenuDescriptorMap& map, TModule& module, UINT id, const TGroupCounts& counts = {},
                                   DWORD removeMask = 0);

    UINT GetId() const { return Id; }
    TModule* GetModule() const { return Module; }
    void SetModule(TModule* module) { Module = module; }
    int GetGroupCount(int group) const { return GroupCount.at(size_t(group)); }
    const TGroupCounts& GetGroupCounts() const { return GroupCount; }

    // Removes every top-level item whose original position n (0 to 31) has bit n set in `removeMask`, then
    // takes the bar's separators as group ends: the items before each become the next group's count and the
    // separator goes. Eight groups hold everything: separators after the seventh are removed and their items
    // stay in the last group. Answers false (and leaves the counts) when the bar has no separator.
    bool ExtractGroups(DWORD removeMask = 0);

    // Merges `other` into this menu: each group for which `other` counts items (or a removal) loses its own
    // items, and takes `other`'s when it has some.
    bool Merge(const TMenuDescr& other);
    // Builds the merged bar in `destination` (this menu stays): per group `other`'s items when it counts
    // some, this menu's when it counts 0, nothing when it asks for removal.
    bool Merge(const TMenuDescr& other, TMenu& destination) const;

protected:
    TModule* Module = nullptr;
    UINT Id = 0;
    TGroupCounts GroupCount{};

private:
    // The position of group `group`'s first item.
    int GroupStart(int group) const;
};
