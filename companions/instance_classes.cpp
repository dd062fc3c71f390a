#include "companions/instance_classes.h"

#include <vector>

namespace kxc {
namespace {

// Whether the library's class is registered for exactly this instance: a lookup by name alone would also
// find another instance's class of that name, or a class the application registered under the same name
// (which is not ours to count or remove).
bool RegisteredFor(const CompanionClass& c, HINSTANCE instance) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    return GetClassInfoExA(instance, c.name, &wc) && wc.hInstance == instance && wc.lpfnWndProc == c.proc;
}

}  // namespace

// Registers the classes this instance lacks. Normally all of them at the first registration; a count
// that outlived its classes (a reset of the window manager between tests removes application classes)
// gets them back the same way.
bool InstanceClassRegistry::RegisterMissing(HINSTANCE instance) {
    std::vector<const char*> added;
    for (const CompanionClass& c : classes_) {
        if (RegisteredFor(c, instance)) continue;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        // Global: the framework creates these controls with its own instance handle, which may not be the
        // one registered (a dialog template of another module).
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = c.proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(c.backgroundColor);
        wc.lpszClassName = c.name;
        if (!RegisterClassExA(&wc)) {
            const DWORD error = GetLastError();
            for (const char* name : added) UnregisterClassA(name, instance);
            SetLastError(error);
            return false;
        }
        added.push_back(c.name);
    }
    return true;
}

BOOL InstanceClassRegistry::Register(HINSTANCE instance) {
    if (!instance) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(mutex_);
    if (!RegisterMissing(instance)) return FALSE;
    ++counts_[instance];
    return TRUE;
}

BOOL InstanceClassRegistry::Unregister(HINSTANCE instance) {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(instance);
    if (it == counts_.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (it->second > 1) {
        --it->second;
        return TRUE;
    }
    // The last one. A class with windows left refuses to go; the classes removed before it come back, so
    // that a failure changes nothing.
    for (const CompanionClass& c : classes_) {
        if (!RegisteredFor(c, instance) || UnregisterClassA(c.name, instance)) continue;
        const DWORD error = GetLastError();
        RegisterMissing(instance);
        SetLastError(error);
        return FALSE;
    }
    counts_.erase(it);
    return TRUE;
}

int InstanceClassRegistry::Count(HINSTANCE instance) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(instance);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace kxc
