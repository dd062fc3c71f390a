#pragma once
// TStringHistory: the texts a text control remembers, most recent first, and their place in the
// configuration: under the keys <name> / "History", values "Item" 0, 1, ...

#include "base/config.h"
#include "base/tstring.h"

#include <vector>

class TStringHistory {
public:
    using TWide = TString<unsigned short>;

    const std::vector<TWide>& Items() const { return items_; }
    // Puts `text` first; every entry equal to it (AreEqual with `caseSensitive`) goes first. An empty text
    // changes nothing.
    void MoveToFront(const TWide& text, bool caseSensitive);
    // A copy of the entries, ordered as the base library orders texts (case ignored unless
    // `caseSensitive`), or in history order when not `sorted`.
    std::vector<TWide> Listed(bool sorted, bool caseSensitive) const;
    // Writes the first `size` entries.
    void Save(TConfigKey& config, const char* name, int size) const;
    // Reads the entries while they exist, skipping empty texts; false when there were none.
    bool Load(const TConfigKey& config, const char* name);

private:
    std::vector<TWide> items_;
};
