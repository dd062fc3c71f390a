/*
 * Implements the Win32 module functions on top of ModuleTable. LoadLibraryExA sends the two
 * rich-text names to a built-in module that carries only a version resource. Every other name is
 * resolved against the application's folder and handed to the bundle-file loader.
 * ModuleResourceRegistration attaches a module's embedded bundle when constructed and detaches it
 * when destroyed. Failures set the Win32 last error and return null or FALSE.
 */
#include "platform/resources/modules.h"

#include "platform/kernel/kernel.h"
#include "platform/resources/module_table.h"
#include "platform/kernel/path_text.h"
#include "platform/resources/resource_registration.h"
#include "platform/resources/version_block.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using kxp::res::ModuleTable;

namespace {

// Atomic, so it can be set and read from any thread without the table's lock.
std::atomic<bool> richTextPresent{true};

// Only a bare name designates a built-in library; a path names a file.
bool IsRichTextLibrary(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    // Compares the whole name, so "sys/riched20.dll" or "riched20" is treated as a file.
    return lower == "riched20.dll" || lower == "riched32.dll";
}

// A relative name starts at the application's folder, never at the working folder.
std::string ResolveModulePath(const std::string& utf8)
{
    const fs::path p(utf8);
    if (p.is_absolute())
        return p.lexically_normal().string();
    // Example: with the application in /opt/app, "res/../data.kxr" becomes "/opt/app/data.kxr".
    // Normalising is only lexical; symbolic links are resolved later by LoadBundleFile's canonical
    // form.
    return (fs::path(kxp::res::ApplicationFolder()) / p).lexically_normal().string();
}

}  // namespace

namespace kxp {

void SetRichTextLibrariesPresent(bool present) { richTextPresent = present; }
bool RichTextLibrariesPresent() { return richTextPresent; }

std::shared_ptr<const res::ResourceBundle> RichTextLibraryResources()
{
    // Built on the first call; every load of either name shares this one bundle.
    static const std::shared_ptr<const res::ResourceBundle> bundle = res::ResourceBundle::FromBytes(
        res::SingleResourceBundle(16 /* RT_VERSION */, 1, 0x0409, res::RichTextVersionResource()));
    return bundle;
}

ModuleResourceRegistration::ModuleResourceRegistration(const unsigned char* bundle, std::size_t size) : bundle_(bundle)
{
    auto resources = res::ResourceBundle::FromStatic(bundle, size);
    if (!resources) {
        // Build output that fails validation is a build fault; say so rather than lose every resource quietly.
        std::fprintf(stderr, "KxPlatform: the embedded resources of a module are invalid and were ignored\n");
        return;
    }
    // Keyed by the array's address, which lies inside the module that embeds it.
    res::ModuleTable::Instance().Attach(bundle, std::move(resources));
}

ModuleResourceRegistration::~ModuleResourceRegistration() { res::ModuleTable::Instance().Detach(bundle_); }

}  // namespace kxp

HMODULE LoadLibraryA(LPCSTR fileName) { return LoadLibraryExA(fileName, nullptr, 0); }

HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags)
{
    (void)flags;  // every flag means the same here: the file is read as data, never executed
    if (fileName == nullptr || *fileName == '\0' || reserved != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string utf8 = kxp::NarrowToUtf8Path(fileName);
    // Built-in names are checked before any path is resolved, so they never reach the file system.
    if (IsRichTextLibrary(utf8)) {
        if (!richTextPresent) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        return ModuleTable::Instance().LoadBuiltIn(utf8, kxp::RichTextLibraryResources());
    }
    DWORD error = ERROR_SUCCESS;
    HMODULE module = ModuleTable::Instance().LoadBundleFile(ResolveModulePath(utf8), error);
    if (!module)
        SetLastError(error);
    return module;
}

BOOL FreeLibrary(HMODULE module)
{
    if (!ModuleTable::Instance().Free(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    if (moduleName == nullptr)
        return ModuleTable::Instance().Executable();
    HMODULE m = ModuleTable::Instance().FindByName(kxp::NarrowToUtf8Path(moduleName));
    if (!m)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return m;
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module)
{
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    // Only FROM_ADDRESS changes the lookup. Other flags are ignored, and no reference count
    // changes.
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
        *module = ModuleTable::Instance().FromAddress(moduleNameOrAddress);
    else
        *module = GetModuleHandleA(moduleNameOrAddress);
    if (*module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    // Null means the executable, which is registered if needed.
    if (module == nullptr)
        module = ModuleTable::Instance().Executable();
    const auto info = ModuleTable::Instance().Get(module);
    if (!info) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return kxp::CopyToBuffer(kxp::Utf8ToNarrow(info->path), fileName, size);
}
