#pragma once
// The windows a modal dialog stands in front of: disabled while it runs, enabled again on every way out.

#include "platform/windows/user_types.h"

#include <vector>

namespace kxp::controls {

// Disables, when constructed, the owner of a modal dialog (its top-level window), or with `wholeTask` every
// enabled top-level window of the thread; Restore (and the destructor) enables exactly those again, the
// ones still alive. An owner that is already disabled (a nested dialog's) is left as it is, and so is an
// owner of another thread, whose windows this thread must not change.
class ModalOwner {
public:
    ModalOwner(HWND owner, bool wholeTask);
    ~ModalOwner() { Restore(); }
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    void Restore();

private:
    std::vector<HWND> disabled_;
};

// Whether `hwnd` belongs to the calling thread.
bool OfThisThread(HWND hwnd);

}  // namespace kxp::controls
