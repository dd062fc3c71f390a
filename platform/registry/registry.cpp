/*
 * Implements the Win32 registry calls over two hive files under a root folder. HKEY_CURRENT_USER
 * is writable; HKEY_LOCAL_MACHINE and the other predefined roots are read only, and those others
 * have no file and always read as empty. Opened keys are handles into a slot table in a
 * process-wide Registry, each carrying its slot index and a generation, so a closed handle stops
 * resolving once its slot is reused. Every call resolves its handle to a hive, a path and access
 * rights, then reads a snapshot tree from the HiveFile or edits it through a Change transaction,
 * walking the path again each time.
 */
#include "platform/registry/registry.h"

#include "platform/kernel/kernel.h"
#include "platform/registry/registry_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using kxp::reg::HiveFile;
using kxp::reg::Key;
using kxp::reg::Path;

namespace {

// Handles keep this tag above bit 32, the slot's generation in bits 16 to 31 and the slot index
// plus one in bits 0 to 15. For example, slot 0 at generation 1 is 0x4B5200010001.
constexpr std::uint64_t HandleTag = 0x4B5200000000ull;  // "KR": tells key handles from other values
constexpr std::uint64_t TagMask = 0xFFFFFFFF00000000ull;
// Keeps index plus one within the 16 bits that Resolve reads back.
constexpr std::size_t MaxHandles = 0xFFFE;
constexpr std::size_t MaxKeyNameLength = 255;
constexpr std::size_t MaxValueNameLength = 16383;
constexpr DWORD MaxValueSize = 16u << 20;
// Any one of these rights asked on a hive other than the current user's is refused.
constexpr REGSAM WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;

// Empty stands for the predefined roots with no file; FileFor returns null for it.
enum class Hive { CurrentUser, LocalMachine, Empty };

struct OpenKey {
    Hive hive;
    Path path;
    REGSAM access;
};

struct Slot {
    // Starts at 1 and is raised on every close, skipping 0 when it wraps, so an old handle value
    // for the slot no longer matches.
    std::uint16_t generation = 1;
    std::optional<OpenKey> key;
};

// The registry's process-wide state: open handles and the hive files. Never destroyed, so that handles
// closed by other modules' static destructors at exit still find it.
struct Registry {
    // Guards the slot table, the free list, the root and the two file pointers; Resolve, NewHandle
    // and RegCloseKey each take it.
    std::mutex mutex;
    std::vector<Slot> slots;
    // Indices of closed slots; NewHandle reuses the most recently freed one first.
    std::vector<std::size_t> free;
    std::string root;
    // Created on first use under the root and dropped by SetRegistryRoot. Callers hold their own
    // shared_ptr, so a file in use outlives a reset.
    std::shared_ptr<HiveFile> user, machine;
};

Registry& State()
{
    static Registry* const state = new Registry;
    return *state;
}

// Precedence: $KX_REGISTRY_ROOT as given, then $XDG_CONFIG_HOME/kx-platform/registry, then the
// home folder from $HOME, the password entry or /tmp, with .config/kx-platform/registry appended.
std::string DefaultRoot()
{
    if (const char* r = std::getenv("KX_REGISTRY_ROOT"); r && *r)
        return r;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return (fs::path(x) / "kx-platform" / "registry").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return (fs::path(home) / ".config" / "kx-platform" / "registry").string();
}

// Under the state's mutex.
std::shared_ptr<HiveFile> FileFor(Registry& s, Hive hive)
{
    if (hive == Hive::Empty)
        return nullptr;
    if (s.root.empty())
        s.root = DefaultRoot();
    // A reference into the state, so a file created here is kept for later calls.
    auto& file = hive == Hive::CurrentUser ? s.user : s.machine;
    if (!file)
        file = std::make_shared<HiveFile>((fs::path(s.root) / (hive == Hive::CurrentUser ? "user.reg" : "machine.reg")).string());
    return file;
}

std::optional<OpenKey> Resolve(HKEY key)
{
    // Predefined roots resolve to an empty path in their hive, with all rights for the current
    // user and read rights elsewhere.
    if (key == HKEY_CURRENT_USER)
        return OpenKey{Hive::CurrentUser, {}, KEY_ALL_ACCESS};
    if (key == HKEY_LOCAL_MACHINE)
        return OpenKey{Hive::LocalMachine, {}, KEY_READ};
    if (key == HKEY_CLASSES_ROOT || key == HKEY_USERS || key == HKEY_CURRENT_CONFIG)
        return OpenKey{Hive::Empty, {}, KEY_READ};
    const auto v = reinterpret_cast<std::uint64_t>(key);
    // Values without the tag, null included, are not handles.
    if ((v & TagMask) != HandleTag)
        return std::nullopt;
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    // Index 0 is never issued, so it and indices past the table fail. A generation mismatch marks
    // a handle whose slot was closed and perhaps reused.
    const std::size_t index = std::size_t(v & 0xFFFF);
    if (index == 0 || index > s.slots.size())
        return std::nullopt;
    const Slot& slot = s.slots[index - 1];
    if (!slot.key || slot.generation != std::uint16_t(v >> 16))
        return std::nullopt;
    // Returns a copy, so callers use the key after the mutex is released.
    return slot.key;
}

HKEY NewHandle(OpenKey key)
{
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t index;
    // When the table has reached MaxHandles and no slot is free, the result is null, which callers
    // report as ERROR_NOT_ENOUGH_MEMORY.
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        if (s.slots.size() >= MaxHandles)
            return nullptr;
        index = s.slots.size();
        s.slots.emplace_back();
    }
    s.slots[index].key = std::move(key);
    return reinterpret_cast<HKEY>(HandleTag | (std::uint64_t(s.slots[index].generation) << 16) | (index + 1));
}

std::shared_ptr<HiveFile> File(Hive hive)
{
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    return FileFor(s, hive);
}

// Splits a sub-key path at '\'. A leading or doubled separator is refused, as on Win32; a trailing one is
// ignored.
LONG SplitPath(LPCSTR subKey, Path& out)
{
    if (subKey == nullptr || *subKey == '\0')
        return ERROR_SUCCESS;
    if (*subKey == '\\')
        return ERROR_BAD_PATHNAME;
    std::string part;
    for (const char* p = subKey;; ++p) {
        if (*p == '\\' || *p == '\0') {
            if (part.empty()) {
                if (*p == '\0')
                    break;
                return ERROR_BAD_PATHNAME;
            }
            if (part.size() > MaxKeyNameLength)
                return ERROR_INVALID_PARAMETER;
            out.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part.push_back(*p);
        }
    }
    return ERROR_SUCCESS;
}

std::shared_ptr<const Key> Tree(Hive hive)
{
    const auto file = File(hive);
    // The empty roots read as a fresh key with no sub-keys and no values.
    return file ? file->Read() : std::make_shared<const Key>();
}

// Copies a name into a caller's buffer of *size characters; *size becomes its length.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size)
{
    if (buffer == nullptr || size == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The buffer needs room for the terminator, but the length returned leaves it out. For
    // example, "Run" needs *size of at least 4 and returns 3. On ERROR_MORE_DATA, *size is left
    // unchanged.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = DWORD(name.size());
    return ERROR_SUCCESS;
}

// The Win32 data rules: without a buffer only the size is reported; a small buffer gets ERROR_MORE_DATA
// and the size needed.
LONG CopyData(const kxp::reg::Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    // The type is reported before any size check, so it is set even on ERROR_MORE_DATA. For
    // example, 10 bytes of data with *dataSize at 8 returns ERROR_MORE_DATA, sets *dataSize to 10
    // and copies nothing.
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (type)
        *type = v.type;
    const DWORD size = DWORD(v.data.size());
    if (data == nullptr) {
        if (dataSize)
            *dataSize = size;
        return ERROR_SUCCESS;
    }
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size)
        std::memcpy(data, v.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

// Runs `change` on the key of `key` in a transaction of its hive.
LONG ChangeKey(const OpenKey& key, const std::function<LONG(Key& root, Key& target, bool& changed)>& change)
{
    // A hive without a file cannot change. The key is walked again inside the transaction, so one
    // deleted since its handle was opened gives ERROR_KEY_DELETED. The callback reports through
    // `changed` whether it altered the tree.
    const auto file = File(key.hive);
    if (!file)
        return ERROR_ACCESS_DENIED;
    return file->Change([&](Key& root, bool& changed) -> LONG {
        Key* target = kxp::reg::Walk(root, key.path);
        if (!target)
            return ERROR_KEY_DELETED;
        return change(root, *target, changed);
    });
}

}  // namespace

namespace kxp {

// Open handles keep their paths and, from the next call, resolve in the files under the new
// folder. An empty folder falls back to DefaultRoot on the next access.
void SetRegistryRoot(const std::string& folder)
{
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    s.root = folder;
    s.user.reset();
    s.machine.reset();
}

std::string RegistryRoot()
{
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    if (s.root.empty())
        s.root = DefaultRoot();
    return s.root;
}

}  // namespace kxp

// Walking the base path first tells a deleted base key (ERROR_KEY_DELETED) from a missing sub-key
// (ERROR_FILE_NOT_FOUND). The new handle gets the access the caller asks for.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    (void)options;
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    Path path = base->path;
    if (const LONG r = SplitPath(subKey, path); r != ERROR_SUCCESS)
        return r;
    if (base->hive != Hive::CurrentUser && (access & WriteRights))
        return ERROR_ACCESS_DENIED;  // the machine hive and the empty roots are read only
    const auto tree = Tree(base->hive);
    if (!kxp::reg::Walk(*tree, base->path))
        return ERROR_KEY_DELETED;
    if (!kxp::reg::Walk(*tree, path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle({base->hive, std::move(path), access});
    return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                     void* securityAttributes, PHKEY result, LPDWORD disposition)
{
    (void)keyClass;
    (void)options;
    (void)securityAttributes;
    if (result == nullptr || reserved != 0)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    Path path = base->path;
    if (const LONG r = SplitPath(subKey, path); r != ERROR_SUCCESS)
        return r;
    bool created = false;
    // For read-only hives, this defers to RegOpenKeyExA and turns a missing key into
    // ERROR_ACCESS_DENIED.
    if (base->hive != Hive::CurrentUser) {
        // Read only: an existing key opens, nothing can be created.
        const LONG r = RegOpenKeyExA(key, subKey, 0, access, result);
        if (r == ERROR_FILE_NOT_FOUND)
            return ERROR_ACCESS_DENIED;
        if (r == ERROR_SUCCESS && disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return r;
    }
    // Only the components below the base handle's own path are walked and created. Existing ones
    // pass freely, but making a new one needs KEY_CREATE_SUB_KEY on the base handle. The tree
    // counts as changed only when some key was made.
    const std::size_t baseDepth = base->path.size();
    const LONG r = ChangeKey(*base, [&](Key&, Key& target, bool& changed) -> LONG {
        Key* k = &target;
        for (std::size_t i = baseDepth; i < path.size(); ++i) {
            bool fresh = false;
            if (!k->Find(path[i]) && !(base->access & KEY_CREATE_SUB_KEY))
                return ERROR_ACCESS_DENIED;
            k = &k->Ensure(path[i], fresh);
            created = created || fresh;
        }
        changed = created;
        return ERROR_SUCCESS;
    });
    if (r != ERROR_SUCCESS)
        return r;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle({base->hive, std::move(path), access});
    return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

LONG RegCloseKey(HKEY key)
{
    // The predefined roots are not in the slot table, and closing them succeeds without effect.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_CLASSES_ROOT || key == HKEY_USERS ||
        key == HKEY_CURRENT_CONFIG)
        return ERROR_SUCCESS;
    if (!Resolve(key))
        return ERROR_INVALID_HANDLE;
    Registry& s = State();
    std::lock_guard lock(s.mutex);
    // Resolve has already checked the tag, the index and the generation; the slot is checked again
    // here because Resolve released the mutex.
    const std::size_t index = (reinterpret_cast<std::uint64_t>(key) & 0xFFFF) - 1;
    if (!s.slots[index].key)
        return ERROR_INVALID_HANDLE;  // closed meanwhile by another thread
    s.slots[index].key.reset();
    if (++s.slots[index].generation == 0)
        s.slots[index].generation = 1;
    s.free.push_back(index);
    return ERROR_SUCCESS;
}

// The checks every reading call starts with: no reserved argument, a live handle with the access asked
// for, and a key that still exists. The snapshot of the tree keeps `target` alive while the call reads it.
namespace {

struct KeyRead {
    LONG error = ERROR_SUCCESS;
    std::shared_ptr<const Key> tree;
    const Key* target = nullptr;
};

// Checks in this order: reserved argument, handle, rights, then the key's existence. A handle
// passes the rights test when it holds any bit of `access`.
KeyRead OpenForReading(HKEY key, const void* reserved, DWORD access)
{
    KeyRead read;
    const auto k = Resolve(key);
    if (reserved != nullptr)
        read.error = ERROR_INVALID_PARAMETER;
    else if (!k)
        read.error = ERROR_INVALID_HANDLE;
    else if (!(k->access & access))
        read.error = ERROR_ACCESS_DENIED;
    else {
        read.tree = Tree(k->hive);
        read.target = kxp::reg::Walk(*read.tree, k->path);
        if (!read.target)
            read.error = ERROR_KEY_DELETED;
    }
    return read;
}

}  // namespace

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    const KeyRead read = OpenForReading(key, reserved, KEY_QUERY_VALUE);
    if (read.error != ERROR_SUCCESS)
        return read.error;
    const Key* target = read.target;
    // A null name reads the key's default value, the one named "".
    const kxp::reg::Value* v = target->FindValue(valueName ? valueName : "");
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, type, data, dataSize);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize)
{
    // Checks the arguments before the handle, so bad sizes are reported even for invalid handles.
    if (reserved != 0 || (data == nullptr && dataSize > 0) || dataSize > MaxValueSize)
        return ERROR_INVALID_PARAMETER;
    const std::string name = valueName ? valueName : "";
    if (name.size() > MaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    const auto k = Resolve(key);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (k->hive != Hive::CurrentUser || !(k->access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::vector<std::uint8_t> bytes(data, data + dataSize);
    // Strings are stored with their terminating zero even when the caller's size left it out, so that no
    // reader ever gets unterminated text.
    if ((type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) && (bytes.empty() || bytes.back() != 0))
        bytes.push_back(0);
    // For example, a REG_MULTI_SZ of "a" and a zero byte, size 2, becomes 'a', 0, 0. An empty
    // REG_MULTI_SZ becomes two zero bytes.
    if (type == REG_MULTI_SZ && (bytes.size() < 2 || bytes[bytes.size() - 2] != 0))
        bytes.push_back(0);  // the list ends with an empty string
    return ChangeKey(*k, [&](Key&, Key& target, bool& changed) -> LONG {
        const kxp::reg::Value* old = target.FindValue(name);
        // Writing the same type and bytes again leaves the tree marked unchanged.
        changed = !old || old->type != type || old->data != bytes;
        if (changed)
            target.SetValue(name, type, bytes);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    const auto k = Resolve(key);
    if (!k)
        return ERROR_INVALID_HANDLE;
    if (k->hive != Hive::CurrentUser || !(k->access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    const std::string name = valueName ? valueName : "";
    // A missing value gives ERROR_FILE_NOT_FOUND and leaves the tree marked unchanged.
    return ChangeKey(*k, [&](Key&, Key& target, bool& changed) -> LONG {
        changed = target.DeleteValue(name);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    const auto k = Resolve(key);
    if (!k)
        return ERROR_INVALID_HANDLE;
    Path path = k->path;
    if (const LONG r = SplitPath(subKey, path); r != ERROR_SUCCESS)
        return r;
    // An empty path would mean the hive's root, which cannot be deleted. With a non-empty handle
    // path and an empty sub-key, the handle's own key is deleted.
    if (k->hive != Hive::CurrentUser || path.empty())
        return ERROR_ACCESS_DENIED;
    const auto file = File(k->hive);
    return file->Change([&](Key& root, bool& changed) -> LONG {
        if (!kxp::reg::Walk(root, k->path))
            return ERROR_KEY_DELETED;
        Key* parent = kxp::reg::Walk(root, Path(path.begin(), path.end() - 1));
        Key* target = parent ? parent->Find(path.back()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (!target->subkeys.empty())
            return ERROR_ACCESS_DENIED;  // Win32 deletes only keys without sub-keys
        // Sub-keys are keyed by kxp::reg::Fold of their names, so the erase uses the folded form
        // of the last component.
        parent->subkeys.erase(kxp::reg::Fold(path.back()));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                   LPDWORD classSize, FILETIME* lastWriteTime)
{
    const KeyRead read = OpenForReading(key, reserved, KEY_ENUMERATE_SUB_KEYS);
    if (read.error != ERROR_SUCCESS)
        return read.error;
    const Key* target = read.target;
    if (index >= target->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // Index counts through the sub-key map in its own key order, advancing one entry at a time.
    // The class is always empty and the write time is zero.
    auto it = target->subkeys.begin();
    std::advance(it, index);
    const LONG r = CopyName(it->second.name, name, nameSize);
    if (r != ERROR_SUCCESS)
        return r;
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    if (classSize)
        *classSize = 0;
    if (lastWriteTime)
        *lastWriteTime = {0, 0};  // not recorded
    return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize)
{
    const KeyRead read = OpenForReading(key, reserved, KEY_QUERY_VALUE);
    if (read.error != ERROR_SUCCESS)
        return read.error;
    const Key* target = read.target;
    if (index >= target->values.size())
        return ERROR_NO_MORE_ITEMS;
    const kxp::reg::Value& v = target->values[index];
    // The name is copied first; when it does not fit, the data outputs are left untouched.
    const LONG r = CopyName(v.name, valueName, valueNameSize);
    if (r != ERROR_SUCCESS)
        return r;
    return CopyData(v, type, data, dataSize);
}

LONG RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptorSize, FILETIME* lastWriteTime)
{
    // Maxima are lengths without terminators, and class and security sizes are always zero. The
    // call needs KEY_QUERY_VALUE even for the sub-key counts.
    const KeyRead read = OpenForReading(key, reserved, KEY_QUERY_VALUE);
    if (read.error != ERROR_SUCCESS)
        return read.error;
    const Key* target = read.target;
    DWORD longestKey = 0, longestName = 0, longestData = 0;
    for (const auto& [folded, sub] : target->subkeys)
        longestKey = std::max(longestKey, DWORD(sub.name.size()));
    for (const kxp::reg::Value& v : target->values) {
        longestName = std::max(longestName, DWORD(v.name.size()));
        longestData = std::max(longestData, DWORD(v.data.size()));
    }
    if (keyClass && classSize && *classSize > 0)
        keyClass[0] = '\0';
    for (LPDWORD zero : {classSize, maxClassLength, securityDescriptorSize})
        if (zero)
            *zero = 0;
    if (subKeys)
        *subKeys = DWORD(target->subkeys.size());
    if (maxSubKeyLength)
        *maxSubKeyLength = longestKey;
    if (values)
        *values = DWORD(target->values.size());
    if (maxValueNameLength)
        *maxValueNameLength = longestName;
    if (maxValueLength)
        *maxValueLength = longestData;
    if (lastWriteTime)
        *lastWriteTime = {0, 0};
    return ERROR_SUCCESS;
}

// Only checks that the handle resolves; it writes nothing itself.
LONG RegFlushKey(HKEY key) { return Resolve(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }
