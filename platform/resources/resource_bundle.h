#pragma once
// A validated, read-only view of a resource bundle (see docs/resource-bundle.md): resources found by
// (type, name, language). `Parse` checks the whole bundle before anything is read from it: the magic and
// version, the directory and name pool bounds, every name and every data range; a bundle that fails any
// check is refused as a whole, so lookups never meet a bad offset.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kxp::res {

// A resource type or name: a number 1..0xFFFF, or an upper-cased UTF-16 name.
struct ResourceKey {
    std::uint16_t id = 0;  // 0 for a name
    std::u16string name;

    bool IsName() const { return id == 0; }
    auto operator<=>(const ResourceKey&) const = default;
    bool operator==(const ResourceKey&) const = default;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    std::uint16_t language = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

class ResourceBundle {
public:
    // Validates `bytes` and keeps it (a file's contents). Nothing on failure.
    static std::shared_ptr<const ResourceBundle> FromBytes(std::vector<std::uint8_t> bytes);
    // Reads and validates a bundle file. Its header is checked before the rest is read, so a large file
    // that is not a bundle costs one small read. `error`: ERROR_MOD_NOT_FOUND, ERROR_ACCESS_DENIED or
    // ERROR_BAD_EXE_FORMAT.
    static std::shared_ptr<const ResourceBundle> FromFile(const std::string& path, unsigned& error);
    // Validates memory that outlives the bundle (an array embedded in a module); nothing on failure.
    static std::shared_ptr<const ResourceBundle> FromStatic(const std::uint8_t* data, std::size_t size);

    const std::vector<ResourceEntry>& Entries() const { return entries_; }
    // Indices into Entries() of every language of (type, name), in directory order.
    const std::vector<std::size_t>* Find(const ResourceKey& type, const ResourceKey& name) const;
    // Distinct names of a type, in directory order.
    std::vector<ResourceKey> Names(const ResourceKey& type) const;
    std::size_t Size() const { return size_; }

private:
    bool Load(const std::uint8_t* data, std::size_t size);

    std::vector<std::uint8_t> storage_;
    std::size_t size_ = 0;
    std::vector<ResourceEntry> entries_;
    std::map<std::pair<ResourceKey, ResourceKey>, std::vector<std::size_t>> index_;
};

}  // namespace kxp::res
