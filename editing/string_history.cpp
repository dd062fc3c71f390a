#include "editing/string_history.h"

#include "base/string_functions.h"

#include <algorithm>

void TStringHistory::MoveToFront(const TWide& text, bool caseSensitive)
{
    if (text.IsEmpty())
        return;
    std::erase_if(items_, [&](const TWide& item) { return AreEqual(item, text, caseSensitive); });
    items_.insert(items_.begin(), text);
}

std::vector<TStringHistory::TWide> TStringHistory::Listed(bool sorted, bool caseSensitive) const
{
    std::vector<TWide> list = items_;
    if (sorted)
        std::stable_sort(list.begin(), list.end(), [caseSensitive](const TWide& a, const TWide& b) {
            return CompareStrings(a, b, !caseSensitive) < 0;
        });
    return list;
}

void TStringHistory::Save(TConfigKey& config, const char* name, int size) const
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    key.DeleteAllValues();
    const int count = std::min<int>(size, int(items_.size()));
    for (int i = 0; i < count; ++i)
        key.SetValue(items_[std::size_t(i)], "Item", i);
}

bool TStringHistory::Load(const TConfigKey& config, const char* name)
{
    TConfigKey key(config, name);
    key.MoveDown("History");
    items_.clear();
    for (int i = 0; key.ExistValue("Item", i); ++i) {
        TWide text = key.GetValue(TWide(), "Item", i);
        if (!text.IsEmpty())
            items_.push_back(std::move(text));
    }
    return !items_.empty();
}
