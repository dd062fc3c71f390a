/*
 * Builds menu descriptors, which are menus whose top-level items are split into NumGroups groups
 * by item counts. The loading constructor deletes masked items, strips separators and counts the
 * items between them. Merge replaces groups by those counts, either in place or into another menu.
 * GetInstance shares one descriptor per id through the map.
 */
#include "menus/menu_descr.h"

#include "base/module.h"
#include "events/exceptions.h"
#include "menus/menu_descriptor_map.h"

#include <algorithm>
#include <vector>

namespace {

HMENU LoadBar(TModule& module, UINT id)
{
    const HMENU menu = module.LoadMenu(MAKEINTRESOURCEA(id));
    // A failed load raises TXMenu before the TMenu base takes a null handle.
    if (!menu) TXMenu::Raise();
    return menu;
}

}  // namespace

TMenuDescr::TMenuDescr(TModule& module, UINT id, const TGroupCounts& counts, DWORD removeMask)
    : TMenu(LoadBar(module, id), true), Module(&module), Id(id), GroupCount(counts)
{
    // The counts given are kept whenever no separator is found.
    ExtractGroups(removeMask);
}

TMenuDescr::TMenuDescr(HMENU menu, const TGroupCounts& counts, bool owned) : TMenu(menu, owned), GroupCount(counts) {}

TMenuDescr::TMenuDescr(const TMenuDescr& other)
    : TMenu(other), Module(other.Module), Id(other.Id), GroupCount(other.GroupCount)
{
}

TMenuDescr* TMenuDescr::GetInstance(TMenuDescriptorMap& map, TModule& module, UINT id, const TGroupCounts& counts,
                                    DWORD removeMask)
{
    if (TMenuDescr* known = map.Find(id)) return known;
    auto made = std::make_unique<TMenuDescr>(module, id, counts, removeMask);
    return map.Add(id, std::move(made));
}

bool TMenuDescr::ExtractGroups(DWORD removeMask)
{
    // Highest positions first, so that each bit still names the item's original position.
    for (int position = std::min(31, GetMenuItemCount() - 1); position >= 0; --position)
        if (removeMask & (DWORD(1) << position)) DeleteMenu(UINT(position), MF_BYPOSITION);

    TGroupCounts counts{};
    int group = 0;
    int inGroup = 0;
    bool found = false;
    for (int position = 0; position < GetMenuItemCount();) {
        const UINT state = GetMenuState(UINT(position), MF_BYPOSITION);
        // An item counts as a separator only when it has no pop-up.
        const bool separator = (state & MF_SEPARATOR) && !(state & MF_POPUP) && !GetSubMenu(position);
        if (!separator) {
            ++inGroup;
            ++position;
            continue;
        }
        found = true;
        RemoveMenu(UINT(position), MF_BYPOSITION);
        // Once the last group is reached, further separators are removed without closing a group,
        // so the remaining items all add to the last group.
        if (group < NumGroups - 1) {
            counts[size_t(group++)] = inGroup;
            inGroup = 0;
        }
    }
    // Without separators, GroupCount is left unchanged and the answer is false.
    if (!found) return false;
    counts[size_t(group)] = inGroup;
    GroupCount = counts;
    return true;
}

int TMenuDescr::GroupStart(int group) const
{
    int start = 0;
    // Negative counts add no items to the start.
    for (int g = 0; g < group; ++g) start += std::max(0, GroupCount[size_t(g)]);
    return start;
}

bool TMenuDescr::Merge(const TMenuDescr& other)
{
    bool ok = true;
    int start = 0;
    for (int g = 0; g < NumGroups; ++g) {
        const int theirs = other.GroupCount[size_t(g)];
        int& mine = GroupCount[size_t(g)];
        // When the other group is non-zero, this group's items are deleted. A positive count
        // copies that many items in; a negative count leaves the group empty; zero keeps this
        // group.
        if (theirs != 0) {
            for (int i = 0; i < mine; ++i) ok = DeleteMenu(UINT(start), MF_BYPOSITION) && ok;
            mine = 0;
            if (theirs > 0) {
                ok = DeepCopy(*this, start, other, other.GroupStart(g), theirs) && ok;
                mine = theirs;
            }
        }
        // Advances past the group as it now stands, so the next group's deletions start at the
        // right position.
        start += std::max(0, mine);
    }
    return ok;
}

bool TMenuDescr::Merge(const TMenuDescr& other, TMenu& destination) const
{
    bool ok = true;
    for (int g = 0; g < NumGroups; ++g) {
        const int theirs = other.GroupCount[size_t(g)];
        const int mine = GroupCount[size_t(g)];
        // A positive group of the other descriptor wins; a zero group falls back to this group; a
        // negative group copies nothing.
        if (theirs > 0) ok = DeepCopy(destination, other, other.GroupStart(g), theirs) && ok;
        else if (theirs == 0 && mine > 0) ok = DeepCopy(destination, *this, GroupStart(g), mine) && ok;
    }
    return ok;
}
