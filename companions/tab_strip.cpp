#include "companions/tab_strip.h"

#include "companions/instance_classes.h"
#include "companions/minimal_control.h"

namespace {

inline constexpr kxc::MinimalControlTraits TabStripTraits{DLGC_WANTARROWS, COLOR_BTNFACE};

// The tab strip control is the minimal one until the control itself is written: its procedure replaces this call
// (companions/minimal_control.h).
LRESULT TabStripProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return kxc::MinimalControlProc(hwnd, msg, wParam, lParam, TabStripTraits);
}

inline constexpr kxc::CompanionClass TabStripClasses[] = {{SftTabsClassName, TabStripProc, COLOR_BTNFACE}};

kxc::InstanceClassRegistry& Registry() {
    static kxc::InstanceClassRegistry registry(TabStripClasses);
    return registry;
}

}  // namespace

BOOL SftTabs_RegisterApp(HINSTANCE instance) { return Registry().Register(instance); }

BOOL SftTabs_UnregisterApp(HINSTANCE instance) { return Registry().Unregister(instance); }
