/*
 * Holds the entries in a vector with the most recent at index 0. MoveToFront removes duplicates
 * and prepends; Listed returns a copy, sorted or not, for the menu; Save and Load go through the
 * shared history item helpers.
 */
#include "editing/string_history.h"

#include "editing/history_items.h"

#include "base/string_functions.h"

#include <algorithm>

void TStringHistory::MoveToFront(const TWide& text, bool caseSensitive)
{
    if (text.IsEmpty())
        return;
    // Equal entries are removed first so the text appears once: moving "c" in ["b", "a", "c"]
    // gives ["c", "b", "a"].
    std::erase_if(items_, [&](const TWide& item) { return AreEqual(item, text, caseSensitive); });
    items_.insert(items_.begin(), text);
}

std::vector<TStringHistory::TWide> TStringHistory::Listed(bool sorted, bool caseSensitive) const
{
    std::vector<TWide> list = items_;
    if (sorted)
        std::stable_sort(list.begin(), list.end(), [caseSensitive](const TWide& a, const TWide& b) {
            // stable_sort keeps the history order between texts that compare equal.
            return CompareStrings(a, b, !caseSensitive) < 0;
        });
    return list;
}

void TStringHistory::Save(TConfigKey& config, const char* name, int size) const
{
    SaveHistoryItems(config, name, items_, size);
}

bool TStringHistory::Load(const TConfigKey& config, const char* name)
{
    // The entries are cleared first, so a load that finds nothing leaves the history empty.
    items_.clear();
    LoadHistoryItems<TWide>(config, name, [this](TWide text) {
        if (!text.IsEmpty())
            items_.push_back(std::move(text));
    });
    return !items_.empty();
}
