#include "companions/tree_grid.h"

#include "companions/instance_classes.h"
#include "companions/minimal_control.h"

namespace {

inline constexpr kxc::MinimalControlTraits TreeGridTraits{DLGC_WANTARROWS | DLGC_WANTCHARS, COLOR_WINDOW};

// The tree grid control is the minimal one until the control itself is written: its procedure replaces this call
// (companions/minimal_control.h).
LRESULT TreeGridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return kxc::MinimalControlProc(hwnd, msg, wParam, lParam, TreeGridTraits);
}

inline constexpr kxc::CompanionClass TreeGridClasses[] = {{SftTreeClassName, TreeGridProc, COLOR_WINDOW}};

kxc::InstanceClassRegistry& Registry() {
    static kxc::InstanceClassRegistry registry(TreeGridClasses);
    return registry;
}

}  // namespace

BOOL SftTree_RegisterApp(HINSTANCE instance) { return Registry().Register(instance); }

BOOL SftTree_UnregisterApp(HINSTANCE instance) { return Registry().Unregister(instance); }
