/*
 * Keeps id-to-descriptor pairs in a vector that is searched linearly. Add, Remove and the
 * destructor all pass a dropped descriptor to Release, which deletes it only when the map was
 * built as owning.
 */
#include "menus/menu_descriptor_map.h"

#include "menus/menu_descr.h"

TMenuDescriptorMap::TMenuDescriptorMap(bool owning) : owning_(owning) { entries_.reserve(5); }

TMenuDescriptorMap::~TMenuDescriptorMap()
{
    for (auto& entry : entries_) Release(entry.second);
}

void TMenuDescriptorMap::Release(TMenuDescr* descr) const
{
    if (owning_) delete descr;
}

TMenuDescr* TMenuDescriptorMap::Add(UINT id, std::unique_ptr<TMenuDescr> descr) { return Add(id, descr.release()); }

TMenuDescr* TMenuDescriptorMap::Add(UINT id, TMenuDescr* descr)
{
    for (auto& entry : entries_) {
        if (entry.first != id) continue;
        // Registering the same pointer again for its id must not delete it, because it stays in
        // the map.
        if (entry.second != descr) Release(entry.second);
        entry.second = descr;
        return descr;
    }
    // A new id goes at the end, so Find answers the first registration in insertion order.
    entries_.emplace_back(id, descr);
    return descr;
}

TMenuDescr* TMenuDescriptorMap::Find(UINT id) const
{
    for (const auto& entry : entries_)
        if (entry.first == id) return entry.second;
    return nullptr;
}

bool TMenuDescriptorMap::Remove(UINT id)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first != id) continue;
        Release(it->second);
        entries_.erase(it);
        return true;
    }
    return false;
}
