// Disabling and enabling the owners of modal dialogs and message boxes.

#include "platform/controls/modal_owner.h"

#include "platform/windows/user.h"

namespace kxp::controls {
namespace {

BOOL CollectEnabled(HWND w, LPARAM targets) {
    if (IsWindowEnabled(w)) reinterpret_cast<std::vector<HWND>*>(targets)->push_back(w);
    return TRUE;
}

}  // namespace

bool OfThisThread(HWND hwnd) { return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId(); }

ModalOwner::ModalOwner(HWND owner, bool wholeTask) {
    std::vector<HWND> targets;
    if (wholeTask) EnumThreadWindows(GetCurrentThreadId(), &CollectEnabled, reinterpret_cast<LPARAM>(&targets));
    else if (owner && IsWindowEnabled(owner) && OfThisThread(owner)) targets.push_back(owner);
    // A handler of WM_ENABLE that throws leaves the windows disabled so far enabled again.
    try {
        for (HWND w : targets) {
            disabled_.push_back(w);
            EnableWindow(w, FALSE);
        }
    } catch (...) {
        Restore();
        throw;
    }
}

void ModalOwner::Restore() {
    // Taken out first: an enabling that re-enters (a WM_ENABLE handler ending the dialog) finds nothing left.
    const std::vector<HWND> windows = std::move(disabled_);
    disabled_.clear();
    for (HWND w : windows)
        if (IsWindow(w)) EnableWindow(w, TRUE);
}

}  // namespace kxp::controls
