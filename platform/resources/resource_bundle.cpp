/*
 * Validates resource bundles and indexes their entries. FromBytes and FromFile keep their own
 * bytes in storage_, while FromStatic borrows memory that must outlive the bundle. All three go
 * through Load, which checks the header, the bounds, every key and data range, and refuses
 * duplicates before a bundle is handed out. Entries point straight into the bytes, and index_ maps
 * each (type, name) to entry positions for Find.
 */
#include "platform/resources/resource_bundle.h"

#include "platform/resources/resource_bundle_format.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace kxp::res {
namespace {

namespace fmt = kxp::bundle;

// Little-endian reads that need no alignment.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (std::uint32_t(U16(p + 2)) << 16); }

// Decodes a type or name key; false when it is malformed or points outside the pool.
bool DecodeKey(std::uint32_t key, const std::uint8_t* pool, std::uint64_t poolSize, ResourceKey& out)
{
    // A numeric key must be 1..0xFFFF, so an id of 0 can only mean a name.
    if (!(key & fmt::NameFlag)) {
        if (key == 0 || key > 0xFFFF)
            return false;
        out = {std::uint16_t(key), {}};
        return true;
    }
    const std::uint64_t at = key & ~fmt::NameFlag;
    // Names start at an even pool offset. Example: key NameFlag | 16, with the units 3, 'a', 'b',
    // 'c' at pool offset 16, needs a poolSize of at least 24 and decodes to "ABC".
    if (at % 2 != 0 || at + 2 > poolSize)
        return false;
    const std::uint32_t length = U16(pool + at);
    if (length == 0 || length > fmt::MaxNameLength || at + 2 + 2ull * length > poolSize)
        return false;
    out.id = 0;
    out.name.resize(length);
    for (std::uint32_t i = 0; i < length; ++i) {
        const char16_t c = char16_t(U16(pool + at + 2 + 2 * i));
        if (c == 0)
            return false;
        // Only ASCII a-z are upper-cased; other units are kept as they are.
        out.name[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    }
    return true;
}

}  // namespace

std::shared_ptr<const ResourceBundle> ResourceBundle::FromBytes(std::vector<std::uint8_t> bytes)
{
    auto bundle = std::make_shared<ResourceBundle>();
    // The bytes move into the bundle before Load, so entry pointers aim into storage_, which lives
    // as long as the bundle.
    bundle->storage_ = std::move(bytes);
    if (!bundle->Load(bundle->storage_.data(), bundle->storage_.size()))
        return nullptr;
    return bundle;
}

std::shared_ptr<const ResourceBundle> ResourceBundle::FromFile(const std::string& path, unsigned& error)
{
    constexpr unsigned ModNotFound = 126, AccessDenied = 5, BadFormat = 193;  // Win32 error codes
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = ModNotFound;
        return nullptr;
    }
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = AccessDenied;
        return nullptr;
    }
    std::uint8_t header[fmt::HeaderSize];
    // A size above MaxBundleSize, or a header total that differs from the file size, fails as
    // BadFormat before the whole file is allocated; the version check is left to Load.
    if (size < fmt::HeaderSize || size > fmt::MaxBundleSize || !in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, fmt::Magic, 4) != 0 || U32(header + fmt::OffTotalSize) != size) {
        error = BadFormat;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::memcpy(bytes.data(), header, sizeof header);
    if (!in.read(reinterpret_cast<char*>(bytes.data() + sizeof header), std::streamsize(size - sizeof header))) {
        error = AccessDenied;
        return nullptr;
    }
    auto bundle = FromBytes(std::move(bytes));
    // Any failure of the full validation is reported as a bad format.
    if (!bundle)
        error = BadFormat;
    return bundle;
}

std::shared_ptr<const ResourceBundle> ResourceBundle::FromStatic(const std::uint8_t* data, std::size_t size)
{
    auto bundle = std::make_shared<ResourceBundle>();
    if (data == nullptr || !bundle->Load(data, size))
        return nullptr;
    return bundle;
}

bool ResourceBundle::Load(const std::uint8_t* data, std::size_t size)
{
    // 1. Header.
    if (size < fmt::HeaderSize || size > fmt::MaxBundleSize || std::memcmp(data, fmt::Magic, 4) != 0)
        return false;
    if (U16(data + fmt::OffVersion) != fmt::Version || U16(data + fmt::OffHeaderSize) != fmt::HeaderSize)
        return false;
    if (U32(data + fmt::OffTotalSize) != size)
        return false;
    // Widened to 64 bits so sums such as dirAt + count * EntrySize cannot wrap. Example: count 3
    // and dirAt 32 end the directory at 92, which must not pass size.
    const std::uint64_t count = U32(data + fmt::OffEntryCount);
    const std::uint64_t dirAt = U32(data + fmt::OffDirectory);
    const std::uint64_t poolAt = U32(data + fmt::OffNamePool);
    const std::uint64_t poolSize = U32(data + fmt::OffNamePoolSize);
    // 2. Directory and pool lie inside the bundle, after the header.
    if (count > fmt::MaxEntries || dirAt < fmt::HeaderSize || dirAt + count * fmt::EntrySize > size)
        return false;
    if (poolAt < fmt::HeaderSize || poolAt + poolSize > size)
        return false;
    // 3. Every entry: keys, and a data range inside the bundle.
    std::set<std::tuple<ResourceKey, ResourceKey, std::uint16_t>> seen;
    entries_.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + dirAt + i * fmt::EntrySize;
        ResourceEntry entry;
        if (!DecodeKey(U32(e + fmt::EntType), data + poolAt, poolSize, entry.type) ||
            !DecodeKey(U32(e + fmt::EntName), data + poolAt, poolSize, entry.name))
            return false;
        // Languages are taken as they are, with no range check.
        entry.language = U16(e + fmt::EntLanguage);
        const std::uint64_t at = U32(e + fmt::EntOffset), n = U32(e + fmt::EntSize);
        // Data may sit anywhere after the header on a DataAlignment boundary; the code does not
        // stop ranges from overlapping each other or the directory.
        if (at < fmt::HeaderSize || at % fmt::DataAlignment != 0 || at + n > size)
            return false;
        if (!seen.emplace(entry.type, entry.name, entry.language).second)
            return false;  // two entries for one (type, name, language): which one is meant is unknowable
        entry.data = data + at;
        entry.size = std::uint32_t(n);
        // index_ holds positions into entries_, not pointers, so the push below cannot invalidate
        // it.
        index_[{entry.type, entry.name}].push_back(entries_.size());
        entries_.push_back(std::move(entry));
    }
    // Only a bundle that passes every check gets its size. Callers drop a failed bundle, so its
    // partial entries_ are never used.
    size_ = size;
    return true;
}

const std::vector<std::size_t>* ResourceBundle::Find(const ResourceKey& type, const ResourceKey& name) const
{
    const auto it = index_.find({type, name});
    // The pointer stays valid as long as the bundle does.
    return it == index_.end() ? nullptr : &it->second;
}

std::vector<ResourceKey> ResourceBundle::Names(const ResourceKey& type) const
{
    std::vector<ResourceKey> names;
    std::set<ResourceKey> seen;
    for (const ResourceEntry& e : entries_)
        if (e.type == type && seen.insert(e.name).second)
            names.push_back(e.name);
    return names;
}

}  // namespace kxp::res
