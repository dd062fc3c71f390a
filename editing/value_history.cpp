/*
 * Keeps a list of doubles, most recent first, and stores or restores it through the shared
 * history-item helpers.
 */
#include "editing/value_history.h"

#include "editing/history_items.h"

#include <algorithm>

void TValueHistory::MoveToFront(double value)
{
    // Uses exact double equality; removing before inserting leaves one copy at the front.
    items_.erase(std::remove(items_.begin(), items_.end(), value), items_.end());
    items_.insert(items_.begin(), value);
}

void TValueHistory::Save(TConfigKey& config, const char* name, int size) const
{
    SaveHistoryItems(config, name, items_, size);
}

bool TValueHistory::Load(const TConfigKey& config, const char* name)
{
    // Cleared first, so a failed read leaves the list empty.
    items_.clear();
    LoadHistoryItems<double>(config, name, [this](double value) { items_.push_back(value); });
    return !items_.empty();
}
