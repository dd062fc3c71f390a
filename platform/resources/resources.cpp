/*
 * Implements the Win32 resource calls over the ResourceBundle that ModuleTable keeps for each
 * module. Each public call first takes a Lookup through ModuleFor, which holds the bundle by
 * shared_ptr for the rest of the call. FindEntry turns type and name into ResourceKeys, asks the
 * bundle for candidate entries and lets PickLanguage choose one. MakeHandle packs the module and
 * the chosen index into an HRSRC, and LoadResource and SizeofResource unpack it with EntryFor
 * against a fresh Lookup. LoadString walks the RT_STRING blocks by hand through FindString.
 */
#include "platform/resources/resources.h"

#include "platform/kernel/kernel.h"
#include "platform/resources/module_table.h"
#include "platform/kernel/system_info.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using kxp::res::ModuleTable;
using kxp::res::ResourceBundle;
using kxp::res::ResourceEntry;
using kxp::res::ResourceKey;

namespace {

// Longest accepted resource name in UTF-16 units, not counting the terminating zero.
constexpr std::size_t MaxNameLength = 256;
// Each RT_STRING resource holds this many counted strings, so string id n lives in block n / 16 +
// 1 at position n % 16.
constexpr int StringsPerBlock = 16;
// Last fall-back when no language was asked: MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US).
constexpr WORD EnglishUs = 0x0409;
// Last error set when an enumeration callback returns FALSE.
constexpr DWORD ERROR_RESOURCE_ENUM_USER_STOP = 15106;

// A type or name argument: MAKEINTRESOURCE(n), "#n", or a name (upper-cased, as names compare without case).
std::optional<ResourceKey> KeyFrom(LPCSTR s)
{
    // An integer resource uses only its low word; 0 is rejected because it cannot name a resource.
    if (IS_INTRESOURCE(s)) {
        const WORD id = WORD(reinterpret_cast<ULONG_PTR>(s));
        if (id == 0)
            return std::nullopt;
        return ResourceKey{id, {}};
    }
    if (s[0] == '#') {
        unsigned long v = 0;
        std::size_t i = 1;
        // The v <= 0xFFFF bound stops accumulating once the value is already too large, so a long
        // digit string cannot overflow v; the check below then rejects it. Example: "#65536" ends
        // with v = 65536 and fails, while "#12" gives 12.
        for (; s[i] >= '0' && s[i] <= '9' && v <= 0xFFFF; ++i)
            v = v * 10 + unsigned(s[i] - '0');
        // Rejects "#" alone, trailing non-digits as in "#12a", zero and values beyond a WORD.
        if (i == 1 || s[i] != '\0' || v == 0 || v > 0xFFFF)
            return std::nullopt;
        return ResourceKey{WORD(v), {}};
    }
    // The first call only measures; n counts the terminating zero, so n <= 1 means an empty name.
    const int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    if (n <= 1 || std::size_t(n - 1) > MaxNameLength)
        return std::nullopt;
    std::vector<WCHAR> wide(static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, s, -1, wide.data(), n);
    ResourceKey key;
    // Drops the terminating zero and upper-cases ASCII letters only, so "Icon" and "ICON" give the
    // same key while other letters keep their case.
    for (int i = 0; i + 1 < n; ++i)
        key.name.push_back(wide[i] >= 'a' && wide[i] <= 'z' ? char16_t(wide[i] - 32) : char16_t(wide[i]));
    return key;
}

// A module's resources, taken once per call: the bundle stays alive while the call reads it.
struct Lookup {
    // The module actually looked up; a null argument is replaced by the executable.
    HMODULE handle = nullptr;
    // False when ModuleTable does not know the handle; resources may still be null for a known
    // module that has none.
    bool valid = false;
    std::shared_ptr<const ResourceBundle> resources;
};

Lookup ModuleFor(HMODULE module)
{
    Lookup l;
    // A null module means the executable.
    l.handle = module ? module : ModuleTable::Instance().Executable();
    l.valid = ModuleTable::Instance().Resources(l.handle, l.resources);
    // An unknown handle reports ERROR_INVALID_HANDLE and a known module without a bundle reports
    // ERROR_RESOURCE_DATA_NOT_FOUND; callers afterwards only test resources and keep this error.
    if (!l.valid)
        SetLastError(ERROR_INVALID_HANDLE);
    else if (!l.resources)
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return l;
}

HRSRC MakeHandle(HMODULE module, std::size_t entry)
{
    // The upper half holds the low 32 bits of the module and the lower half holds entry + 1, so a
    // found HRSRC is never null. Example: module 0x7F001000 and entry 4 give 0x7F00100000000005.
    const auto m = reinterpret_cast<std::uint64_t>(module) & 0xFFFFFFFFu;
    return reinterpret_cast<HRSRC>((m << 32) | (entry + 1));
}

const ResourceEntry* EntryFor(const Lookup& l, HRSRC resource)
{
    const auto v = reinterpret_cast<std::uint64_t>(resource);
    // A handle is accepted only with the module it was made for; a handle from another module, or
    // any handle for a module without resources, yields null.
    if ((v >> 32) != (reinterpret_cast<std::uint64_t>(l.handle) & 0xFFFFFFFFu) || !l.resources)
        return nullptr;
    const std::size_t index = std::size_t(v & 0xFFFFFFFFu);
    // Index 0 is never produced by MakeHandle, and an index past the entries is rejected before
    // the subtraction of 1.
    if (index == 0 || index > l.resources->Entries().size())
        return nullptr;
    return &l.resources->Entries()[index - 1];
}

// Picks one language among `candidates`; -1 when `exact` forbids the fall-backs.
long PickLanguage(const ResourceBundle& bundle, const std::vector<std::size_t>& candidates, std::optional<WORD> asked)
{
    // Returns the first candidate, in the bundle's order, whose language satisfies match, or -1.
    auto find = [&](auto match) -> long {
        for (std::size_t i : candidates)
            if (match(bundle.Entries()[i].language))
                return long(i);
        return -1;
    };
    // A language of 0 passed to FindResourceExA takes the same path as FindResourceA.
    if (asked && *asked != 0) {
        // 1. The language asked, 2. its primary language with the neutral sub-language, 3. another variant
        // of its primary language, 4. neutral.
        for (auto match : {+[](WORD l, WORD a) { return l == a; },
                           +[](WORD l, WORD a) { return l == MAKELANGID(PRIMARYLANGID(a), SUBLANG_NEUTRAL); },
                           +[](WORD l, WORD a) { return PRIMARYLANGID(l) == PRIMARYLANGID(a); },
                           +[](WORD l, WORD) { return l == 0; }})
            if (long i = find([&](WORD l) { return match(l, *asked); }); i >= 0)
                return i;
        // No arbitrary fall-back on this path. Example: asking 0x0807 (primary 0x07, sub-language
        // 2) among 0x0409 and 0x0007 misses the exact match, then MAKELANGID(0x07, 0) = 0x0007
        // matches.
        return -1;
    }
    // Example: user language 0x0809 with candidates 0x0407 and 0x0409 finds no neutral and no
    // exact match, then picks 0x0409 by its primary language 0x09.
    const WORD user = GetUserDefaultLangID();
    for (auto match : {+[](WORD l, WORD) { return l == 0; }, +[](WORD l, WORD u) { return l == u; },
                       +[](WORD l, WORD u) { return PRIMARYLANGID(l) == PRIMARYLANGID(u); },
                       +[](WORD l, WORD) { return l == EnglishUs; }})
        if (long i = find([&](WORD l) { return match(l, user); }); i >= 0)
            return i;
    // Reached only when no rule matches, so any resource present is still found.
    return candidates.empty() ? -1 : long(candidates.front());
}

// The index of the entry of (type, name) in the language chosen; -1 with the last error set.
long FindEntry(const Lookup& l, LPCSTR type, LPCSTR name, std::optional<WORD> language)
{
    // A null type or name is a parameter error, distinct from a key that parses but is absent.
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // ModuleFor has already set the last error for a missing bundle.
    if (!l.resources)
        return -1;
    const auto typeKey = KeyFrom(type);
    const auto nameKey = KeyFrom(name);
    if (!typeKey || !nameKey) {
        SetLastError(!typeKey ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    const ResourceBundle& bundle = *l.resources;
    const auto* candidates = bundle.Find(*typeKey, *nameKey);
    if (!candidates) {
        // Tells an unknown type from a known type lacking this name by asking whether the type has
        // any names at all.
        SetLastError(bundle.Names(*typeKey).empty() ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    // The result indexes bundle.Entries(), not candidates.
    const long index = PickLanguage(bundle, *candidates, language);
    if (index < 0)
        SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return index;
}

HRSRC Find(HMODULE module, LPCSTR type, LPCSTR name, std::optional<WORD> language)
{
    const Lookup l = ModuleFor(module);
    const long index = FindEntry(l, type, name, language);
    // The handle carries l.handle, so a null module argument yields a handle bound to the
    // executable.
    return index < 0 ? nullptr : MakeHandle(l.handle, std::size_t(index));
}

// The counted UTF-16 text of string `id`, or nothing. Blocks come from the bundle, so every count is
// checked against the block's size.
// The counted UTF-16 text of string `id`, or nothing. Blocks come from the bundle, so every count is
// checked against the block's size. `l` keeps the bundle alive while the caller copies the text.
std::optional<std::pair<const std::uint8_t*, std::size_t>> FindString(const Lookup& l, UINT id)
{
    // Ids above a WORD cannot map to a block number.
    if (id > 0xFFFF)
        return std::nullopt;
    // Example: id 35 reads block 35 / 16 + 1 = 3 and takes its string at position 35 % 16 = 3. The
    // block's language is chosen as for FindResourceA.
    const long index = FindEntry(l, RT_STRING, MAKEINTRESOURCEA(WORD(id / StringsPerBlock + 1)), std::nullopt);
    if (index < 0)
        return std::nullopt;
    const ResourceEntry& block = l.resources->Entries()[std::size_t(index)];
    const std::uint8_t* data = block.data;
    const std::size_t size = block.size;
    std::size_t at = 0;
    // Each string is a little-endian WORD count of UTF-16 units followed by the units; the loop
    // skips the strings before the wanted one, checking every count against size before using it.
    for (UINT i = 0; i <= id % StringsPerBlock; ++i) {
        if (at + 2 > size)
            return std::nullopt;
        const std::size_t count = std::size_t(data[at] | (data[at + 1] << 8));
        if (at + 2 + 2 * count > size)
            return std::nullopt;
        if (i == id % StringsPerBlock)
            return count ? std::optional(std::make_pair(data + at + 2, count)) : std::nullopt;
        at += 2 + 2 * count;
    }
    return std::nullopt;
}

}  // namespace

// The Win32 argument order puts name before type here, unlike FindResourceExA.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) { return Find(module, type, name, std::nullopt); }

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    return Find(module, type, name, language);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    // The handle is checked against the module passed here, not the one it was found in; a
    // mismatch is ERROR_INVALID_HANDLE.
    const Lookup l = ModuleFor(module);
    const ResourceEntry* e = EntryFor(l, resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // As on Win32, the handle of loaded resource data is its address.
    return const_cast<std::uint8_t*>(e->data);
}

// Loaded data is already addressable memory, so locking returns the same pointer.
LPVOID LockResource(HGLOBAL resourceData) { return resourceData; }

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const Lookup l = ModuleFor(module);
    const ResourceEntry* e = EntryFor(l, resource);
    if (!e) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return e->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param)
{
    if (type == nullptr || callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Lookup l = ModuleFor(module);
    if (!l.resources)
        return FALSE;
    const auto typeKey = KeyFrom(type);
    // A type that does not parse gives an empty list and so reports the same error as a type
    // without names.
    const std::vector<ResourceKey> names = typeKey ? l.resources->Names(*typeKey) : std::vector<ResourceKey>{};
    if (names.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    for (const ResourceKey& n : names) {
        std::string narrow;
        LPSTR name;
        if (n.IsName()) {
            std::vector<WCHAR> wide(n.name.begin(), n.name.end());
            // Sized at two bytes per UTF-16 unit plus one, then cut back to what the conversion
            // wrote.
            narrow.resize(n.name.size() * 2 + 1);
            const int len = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), narrow.data(),
                                                int(narrow.size()), nullptr, nullptr);
            // The input count excludes any zero, so the conversion writes none; std::string keeps
            // its own terminator after the resized text.
            narrow.resize(std::size_t(len > 0 ? len : 0));
            // name points into narrow, which lives only for this iteration.
            name = narrow.data();
        } else {
            name = MAKEINTRESOURCEA(n.id);
        }
        if (!callback(l.handle, type, name, param)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    return TRUE;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size)
{
    // A size of 0 is valid here: buffer then serves as a slot for a pointer.
    if (buffer == nullptr || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Lookup l = ModuleFor(instance);
    const auto text = FindString(l, id);
    if (size == 0) {
        // The caller receives a read-only pointer to the text in place, which is not terminated.
        *reinterpret_cast<LPCWSTR*>(buffer) = text ? reinterpret_cast<LPCWSTR>(text->first) : nullptr;
        return text ? int(text->second) : 0;
    }
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    // Example: a 20-unit string into size 8 copies 7 units plus the terminator and returns 7.
    const std::size_t n = std::min(text->second, std::size_t(size - 1));
    std::memcpy(buffer, text->first, n * 2);
    buffer[n] = 0;
    return int(n);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    // Unlike LoadStringW, size 0 is rejected because there is no pointer form.
    if (buffer == nullptr || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Lookup l = ModuleFor(instance);
    const auto text = FindString(l, id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // The bytes are copied into WCHAR storage for the conversion instead of being reinterpreted in
    // place.
    std::vector<WCHAR> wide(text->second);
    std::memcpy(wide.data(), text->first, text->second * 2);
    // The system code page has one byte per character, so cutting the text cuts the bytes alike.
    const std::size_t n = std::min(text->second, std::size_t(size - 1));
    // Output is limited to size - 1 bytes, keeping one byte for the terminator; a failed
    // conversion returns 0 and leaves "".
    const int written = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(n), buffer, size - 1, nullptr, nullptr);
    buffer[written > 0 ? written : 0] = '\0';
    return written > 0 ? written : 0;
}
