#include "editing/value_history.h"

#include <algorithm>

void TValueHistory::MoveToFront(double value)
{
    items_.erase(std::remove(items_.begin(), items_.end(), value), items_.end());
    items_.insert(items_.begin(), value);
}

void TValueHistory::Save(TConfigKey& config, const char* name, int size) const
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    key.DeleteAllValues();
    const int count = std::min<int>(size, int(items_.size()));
    for (int i = 0; i < count; ++i)
        key.SetValue(items_[std::size_t(i)], "Item", i);
}

bool TValueHistory::Load(const TConfigKey& config, const char* name)
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    items_.clear();
    for (int i = 0; key.ExistValue("Item", i); ++i)
        items_.push_back(key.GetValue(0.0, "Item", i));
    return !items_.empty();
}
