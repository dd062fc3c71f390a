#include "companions/combo_box.h"

#include "companions/instance_classes.h"
#include "companions/minimal_control.h"

namespace {

inline constexpr kxc::MinimalControlTraits ComboBoxTraits{DLGC_WANTARROWS | DLGC_WANTCHARS, COLOR_WINDOW};

// The combo box with columns control is the minimal one until the control itself is written: its procedure replaces this call
// (companions/minimal_control.h).
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return kxc::MinimalControlProc(hwnd, msg, wParam, lParam, ComboBoxTraits);
}

inline constexpr kxc::CompanionClass ComboBoxClasses[] = {{SftBoxClassName, ComboBoxProc, COLOR_WINDOW}};

kxc::InstanceClassRegistry& Registry() {
    static kxc::InstanceClassRegistry registry(ComboBoxClasses);
    return registry;
}

}  // namespace

BOOL SftBox_RegisterApp(HINSTANCE instance) { return Registry().Register(instance); }

BOOL SftBox_UnregisterApp(HINSTANCE instance) { return Registry().Unregister(instance); }
