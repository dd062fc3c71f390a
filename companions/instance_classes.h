#pragma once
// The window classes of a companion library, registered per application instance and counted: every
// XXX_RegisterApp needs its XXX_UnregisterApp, and the classes go only when the last one for the instance
// comes (so two parts of one application may each register and unregister in their own time).
//
// Each library owns one registry (its own counts); the platform's class table holds the classes.

#include "platform/win32.h"

#include <map>
#include <mutex>
#include <span>

namespace kxc {

struct CompanionClass {
    const char* name;
    WNDPROC proc;
    int backgroundColor;  // a system colour index (COLOR_...)
};

class InstanceClassRegistry {
public:
    explicit InstanceClassRegistry(std::span<const CompanionClass> classes) : classes_(classes) {}

    // The first registration for an instance registers every class (all or none: a class of the same name
    // that the instance registered itself makes it fail with ERROR_CLASS_ALREADY_EXISTS); later ones count.
    // A null instance fails with ERROR_INVALID_PARAMETER.
    BOOL Register(HINSTANCE instance);
    // Counts down; at zero unregisters the classes. An instance never registered (or already fully
    // unregistered) fails with ERROR_CLASS_DOES_NOT_EXIST and changes nothing. While windows of a class
    // still exist the last unregistration fails with ERROR_CLASS_HAS_WINDOWS and the registration stays,
    // so the caller can destroy them and try again.
    BOOL Unregister(HINSTANCE instance);
    int Count(HINSTANCE instance) const;

private:
    bool RegisterMissing(HINSTANCE instance);

    const std::span<const CompanionClass> classes_;
    mutable std::mutex mutex_;
    std::map<HINSTANCE, int> counts_;
};

}  // namespace kxc
