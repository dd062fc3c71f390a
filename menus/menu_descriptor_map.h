#pragma once
// TMenuDescriptorMap: the menu descriptors of an application by resource identifier, so that each menu
// resource is loaded and split into groups once. An owning map deletes its descriptors with itself.

#include "platform/win32.h"

#include <memory>
#include <utility>
#include <vector>

class TMenuDescr;

class TMenuDescriptorMap {
public:
    explicit TMenuDescriptorMap(bool owning = true);
    ~TMenuDescriptorMap();
    TMenuDescriptorMap(const TMenuDescriptorMap&) = delete;
    TMenuDescriptorMap& operator=(const TMenuDescriptorMap&) = delete;

    // Registers `descr` for `id` (a later registration of the same id replaces the earlier one, which an
    // owning map deletes); answers the registered descriptor.
    TMenuDescr* Add(UINT id, std::unique_ptr<TMenuDescr> descr);
    TMenuDescr* Add(UINT id, TMenuDescr* descr);
    TMenuDescr* Find(UINT id) const;
    // Forgets `id`'s descriptor (deleted when owned); false when none is registered.
    bool Remove(UINT id);
    int Count() const { return int(entries_.size()); }
    bool IsOwning() const { return owning_; }

private:
    void Release(TMenuDescr* descr) const;

    std::vector<std::pair<UINT, TMenuDescr*>> entries_;
    bool owning_;
};
