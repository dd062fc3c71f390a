/*
 * Keeps one process-wide table of modules behind opaque handles, guarded by mutex_. A handle packs
 * a tag, the slot's generation and the slot index plus one, and Resolve checks all three, so a
 * handle to a freed or detached slot fails once its generation has moved on. Code modules (the
 * executable and shared libraries) are registered lazily from addresses through dladdr and are
 * never freed. Bundle files and built-in modules are reference counted, and their slots are
 * reused. Methods whose names end in Locked expect mutex_ to be held already.
 */
#include "platform/resources/module_table.h"

#include "platform/kernel/kernel.h"
#include "platform/resources/modules.h"
#include "platform/resources/resource_bundle_format.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace kxp::res {
namespace {

constexpr std::uint64_t HandleTag = 0x4B4D00000000ull;  // "KM": tells module handles from other values
constexpr std::uint64_t TagMask = 0xFFFFFFFF00000000ull;
// Keeps index + 1 inside the 16-bit index field of a handle: Add refuses once there are 0xFFFE
// slots, so the largest index is 0xFFFD, encoded as 0xFFFE.
constexpr std::size_t MaxSlots = 0xFFFE;

// Load address of the main program, as dladdr reports it for addresses inside it.
const void* MainProgramBase()
{
    // Computed once. The walk stops at the first object, whose lowest PT_LOAD address, rounded
    // down to a 4 KiB page, plus its load bias is compared with dli_fbase in CodeModuleLocked.
    static const void* const base = [] {
        const void* found = nullptr;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) {
                ElfW(Addr) lowest = ~ElfW(Addr)(0);
                for (int i = 0; i < info->dlpi_phnum; ++i)
                    if (info->dlpi_phdr[i].p_type == PT_LOAD)
                        lowest = std::min(lowest, info->dlpi_phdr[i].p_vaddr & ~ElfW(Addr)(0xFFF));
                *static_cast<const void**>(out) = reinterpret_cast<const void*>(info->dlpi_addr + lowest);
                return 1;  // the first object is the main program
            },
            &found);
        return found;
    }();
    return base;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name matches the file name, the file name without its last extension, or the file name with
// ".so" added, all case-insensitively. For "/usr/lib/libfoo.so.1", "LIBFOO.SO" matches through the
// stem "libfoo.so", but "libfoo" matches none of the three.
bool NameMatches(const std::string& path, const std::string& name)
{
    const fs::path p(path);
    const std::string wanted = Lower(name);
    return Lower(p.filename().string()) == wanted || Lower(p.stem().string()) == wanted ||
           Lower(p.filename().string()) == wanted + ".so";
}

}  // namespace

std::string ExecutablePath()
{
    std::error_code ec;
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    // An empty string when the link cannot be read; ApplicationFolder then yields an empty folder
    // as well.
    return ec ? std::string() : p.string();
}

std::string ApplicationFolder() { return fs::path(ExecutablePath()).parent_path().string(); }

ModuleTable& ModuleTable::Instance()
{
    // Never destroyed: registrars of other modules may detach during exit, after this library's statics.
    static ModuleTable* const table = new ModuleTable;
    return *table;
}

HMODULE ModuleTable::HandleOf(std::size_t index) const
{
    // Example: index 2 with generation 3 gives 0x00030003 in the low 32 bits under the tag. The +
    // 1 keeps the low field from being 0, which Resolve refuses.
    return reinterpret_cast<HMODULE>(HandleTag | (std::uint64_t(slots_[index].generation) << 16) | (index + 1));
}

ModuleTable::Module* ModuleTable::Resolve(HMODULE handle)
{
    // Refuses, in order: a value without the tag in its upper 32 bits, a zero or out-of-range
    // index, an empty slot, and a generation other than the slot's current one.
    const auto v = reinterpret_cast<std::uint64_t>(handle);
    if ((v & TagMask) != HandleTag)
        return nullptr;
    const std::size_t index = std::size_t(v & 0xFFFF);
    if (index == 0 || index > slots_.size())
        return nullptr;
    Slot& slot = slots_[index - 1];
    if (!slot.module || slot.generation != std::uint16_t(v >> 16))
        return nullptr;
    return &*slot.module;
}

HMODULE ModuleTable::Add(Module module)
{
    std::size_t index;
    // Retired slots are reused last-in first-out. A reused slot keeps the generation that was
    // bumped when it was retired, so its new handle differs from every old one.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // A full table yields a null handle; LoadBundleFile reports that as
        // ERROR_NOT_ENOUGH_MEMORY.
        if (slots_.size() >= MaxSlots)
            return nullptr;
        index = slots_.size();
        slots_.emplace_back();
    }
    slots_[index].module = std::move(module);
    return HandleOf(index);
}

// Paths compare exactly, so callers must pass the canonical path that was stored.
HMODULE ModuleTable::FindLocked(ModuleKind kind, const std::string& path)
{
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].module && slots_[i].module->info.kind == kind && slots_[i].module->info.path == path)
            return HandleOf(i);
    return nullptr;
}

// Every address inside one object resolves to the same entry, keyed by dli_fbase. A shared
// object's path is canonicalised, and dladdr's own name is kept if that fails.
HMODULE ModuleTable::CodeModuleLocked(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr)
        return nullptr;
    const bool isMain = info.dli_fbase == MainProgramBase();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].module && slots_[i].module->base == info.dli_fbase)
            return HandleOf(i);
    Module m;
    m.base = info.dli_fbase;
    m.info.kind = isMain ? ModuleKind::Executable : ModuleKind::SharedObject;
    std::error_code ec;
    m.info.path = isMain ? ExecutablePath() : fs::canonical(info.dli_fname ? info.dli_fname : "", ec).string();
    if (!isMain && ec)
        m.info.path = info.dli_fname ? info.dli_fname : "";
    return Add(std::move(m));
}

HMODULE ModuleTable::Executable()
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].module && slots_[i].module->info.kind == ModuleKind::Executable)
            return HandleOf(i);
    Module m;
    m.base = MainProgramBase();
    m.info.kind = ModuleKind::Executable;
    m.info.path = ExecutablePath();
    return Add(std::move(m));
}

HMODULE ModuleTable::FromAddress(const void* address)
{
    std::lock_guard lock(mutex_);
    return CodeModuleLocked(address);
}

HMODULE ModuleTable::FindByName(const std::string& name)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].module && NameMatches(slots_[i].module->info.path, name))
            return HandleOf(i);
    // A shared library of the process that has not been seen yet: found among the loaded objects.
    struct Search {
        std::string name;
        const void* address = nullptr;
    } search{name, nullptr};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            // Nameless objects are skipped. Any address in the first PT_LOAD segment of the match
            // lets CodeModuleLocked find the object again through dladdr and register it.
            if (info->dlpi_name && info->dlpi_name[0] && NameMatches(info->dlpi_name, s->name)) {
                for (int i = 0; i < info->dlpi_phnum; ++i)
                    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                        s->address = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                        return 1;
                    }
            }
            return 0;
        },
        &search);
    return search.address ? CodeModuleLocked(search.address) : nullptr;
}

HMODULE ModuleTable::FindByPath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].module && slots_[i].module->info.path == path)
            return HandleOf(i);
    return nullptr;
}

HMODULE ModuleTable::LoadBundleFile(const std::string& path, DWORD& error)
{
    std::error_code ec;
    // The canonical form makes different spellings of one file share an entry. A missing or
    // non-regular file fails here with ERROR_MOD_NOT_FOUND.
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        error = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Module* m = slots_[i].module ? &*slots_[i].module : nullptr;
            if (m && m->info.path == real.string()) {
                // Only bundle files are counted; Free never retires code modules, so a count on
                // them would mean nothing.
                if (m->info.kind == ModuleKind::BundleFile)
                    ++m->loadCount;
                return HandleOf(i);  // a code module already in the process answers as itself
            }
        }
    }
    // Read outside the lock: the file may be large.
    unsigned readError = 0;
    auto bundle = ResourceBundle::FromFile(real.string(), readError);
    if (!bundle) {
        error = readError;  // a file that is not a bundle is refused: nothing else is ever loaded from a file
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    if (HMODULE again = FindLocked(ModuleKind::BundleFile, real.string())) {  // loaded meanwhile by another thread
        // The bundle read by this thread is dropped and the winner's count is raised, which keeps
        // one entry per path.
        ++Resolve(again)->loadCount;
        return again;
    }
    Module m;
    m.info = {ModuleKind::BundleFile, real.string(), std::move(bundle)};
    m.loadCount = 1;
    HMODULE h = Add(std::move(m));
    if (!h)
        error = ERROR_NOT_ENOUGH_MEMORY;
    return h;
}

HMODULE ModuleTable::LoadBuiltIn(const std::string& name, std::shared_ptr<const ResourceBundle> resources)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Module* m = slots_[i].module ? &*slots_[i].module : nullptr;
        // Names compare without regard to case, so "RICHED20.DLL" and "riched20.dll" share one
        // counted entry.
        if (m && m->info.kind == ModuleKind::BuiltIn && Lower(m->info.path) == Lower(name)) {
            ++m->loadCount;
            return HandleOf(i);
        }
    }
    Module m;
    m.info = {ModuleKind::BuiltIn, name, std::move(resources)};
    m.loadCount = 1;
    return Add(std::move(m));
}

bool ModuleTable::Free(HMODULE handle)
{
    std::lock_guard lock(mutex_);
    Module* m = Resolve(handle);
    if (!m)
        return false;
    if (m->info.kind == ModuleKind::Executable || m->info.kind == ModuleKind::SharedObject)
        return true;  // code modules stay for the life of the process
    if (--m->loadCount > 0)
        return true;
    const std::size_t index = (reinterpret_cast<std::uint64_t>(handle) & 0xFFFF) - 1;
    slots_[index].module.reset();
    // The generation wraps from 0xFFFF to 1, never to 0. Every handle made for the retired entry
    // then fails Resolve, even after the slot is reused.
    ++slots_[index].generation;
    if (slots_[index].generation == 0)
        slots_[index].generation = 1;
    free_.push_back(index);
    return true;
}

std::optional<ModuleInfo> ModuleTable::Get(HMODULE handle)
{
    std::lock_guard lock(mutex_);
    if (Module* m = Resolve(handle))
        return m->info;
    return std::nullopt;
}

bool ModuleTable::Resources(HMODULE handle, std::shared_ptr<const ResourceBundle>& resources)
{
    std::lock_guard lock(mutex_);
    Module* m = Resolve(handle);
    if (!m)
        return false;
    // Shared ownership keeps the bundle alive if FreeLibrary retires the module while the caller
    // still reads it.
    resources = m->info.resources;
    return true;
}

void ModuleTable::Attach(const void* anchor, std::shared_ptr<const ResourceBundle> resources)
{
    std::lock_guard lock(mutex_);
    // CodeModuleLocked registers the module holding `anchor` if it is not known yet, so resources
    // can attach before anyone asks for a handle. A second Attach for the same module replaces the
    // bundle.
    if (Module* m = Resolve(CodeModuleLocked(anchor)))
        m->info.resources = std::move(resources);
}

void ModuleTable::Detach(const void* anchor)
{
    std::lock_guard lock(mutex_);
    Dl_info info{};
    if (dladdr(anchor, &info) == 0)
        return;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].module && slots_[i].module->base == info.dli_fbase) {
            // The module is being unloaded: its handle must not outlive it.
            slots_[i].module.reset();
            // Retired as in Free: the generation skips 0 and the slot goes on the free list.
            if (++slots_[i].generation == 0)
                slots_[i].generation = 1;
            free_.push_back(i);
        }
    }
}

}  // namespace kxp::res
