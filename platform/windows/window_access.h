#pragma once
// Reading and changing a window record from any thread.
//
// Concept: a window's record belongs to its thread, which changes it and frees it; the record leaves the
// handle table under the process lock (WmLock) before it is freed. Another thread therefore reads a record
// only while it holds that lock (RecordReadScope), so the record cannot go meanwhile, and the owner takes
// the lock for the changes such readers look at (visibility, enabling, styles, the title). Changes from
// another thread run on the owner's thread (CallOnOwnerThread), as on Windows, where WM_STYLECHANGED and
// WM_ENABLE arrive on the window's own thread. The values any thread may write directly (user data, the
// extra bytes, properties) are read and written under the lock on every thread.

#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include <mutex>

namespace kxp {

// Holds the process lock for the scope when the calling thread does not own `hwnd`; the owner reads its
// own records without it. Construct it before looking the handle up.
class RecordReadScope {
public:
    explicit RecordReadScope(HWND hwnd) {
        if (!OwnedByCaller(hwnd)) lock_ = std::unique_lock(WmLock());
    }

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

// Sets a window's style on its own thread under the process lock, for the readers on other threads.
inline void StoreStyle(Window* w, DWORD style) {
    std::lock_guard lock(WmLock());
    w->style = style;
}

}  // namespace kxp
