#pragma once
// TValueHistory: the values a numeric control remembers, most recent first, and their place in the
// configuration: under the keys <name> / "History", values "Item" 0, 1, ...

#include "base/config.h"

#include <vector>

class TValueHistory {
public:
    const std::vector<double>& Items() const { return items_; }
    // Moves `value` to the front; every equal entry goes first.
    void MoveToFront(double value);
    // Writes the first `size` entries.
    void Save(TConfigKey& config, const char* name, int size) const;
    // Reads the entries while they exist; false when there were none.
    bool Load(const TConfigKey& config, const char* name);

private:
    std::vector<double> items_;
};
