#pragma once
// Where the edit controls' histories keep their entries in the configuration: under the keys <name> /
// "History", values "Item" 0, 1, ..., most recent first. The numeric and the text histories share it.

#include "base/config.h"

#include <algorithm>
#include <vector>

// Writes the first `size` entries in place of what the key held.
template <class T>
void SaveHistoryItems(TConfigKey& config, const char* name, const std::vector<T>& items, int size)
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    key.DeleteAllValues();
    const int count = std::min<int>(size, int(items.size()));
    for (int i = 0; i < count; ++i)
        key.SetValue(items[std::size_t(i)], "Item", i);
}

// Hands each stored entry to `take`, in order, while they exist.
template <class T, class Take>
void LoadHistoryItems(const TConfigKey& config, const char* name, Take&& take)
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    for (int i = 0; key.ExistValue("Item", i); ++i)
        take(key.GetValue(T(), "Item", i));
}
