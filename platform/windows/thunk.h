#pragma once
// Instance thunks: a distinct window procedure per object, so that the system can call an object's own
// procedure and the procedure can find its object without a lookup table.
//
// Each thunk is one of a fixed pool of ordinary functions generated from a template, each reading its own
// slot (object and target). No code is written at run time and no memory is both writable and executable.
// The pool holds InstanceThunkCapacity thunks, the same order as the default limit of window handles per
// process on the original platform; allocation fails (null) when every thunk is in use.

// C++ only: the platform's services for the framework and tests.
#ifdef __cplusplus

#include "platform/windows/user_types.h"

#include <cstddef>

namespace kxp {

inline constexpr std::size_t InstanceThunkCapacity = 10000;

// What a thunk calls: the object it was allocated for, then the window procedure's arguments.
using InstanceTarget = LRESULT (*)(void* object, HWND, UINT, WPARAM, LPARAM);

// Returns a window procedure that calls target(object, ...), or null when the pool is exhausted.
WNDPROC AllocateInstanceThunk(void* object, InstanceTarget target);
// Returns the thunk to the pool; ignores null and procedures that are not thunks.
void FreeInstanceThunk(WNDPROC thunk);
// The object a thunk was allocated for, or null for anything else.
void* InstanceThunkObject(WNDPROC proc);
std::size_t InstanceThunksInUse();

// Owns one thunk for the lifetime of an object.
class InstanceThunk {
public:
    InstanceThunk(void* object, InstanceTarget target) : proc_(AllocateInstanceThunk(object, target)) {}
    ~InstanceThunk() { FreeInstanceThunk(proc_); }
    InstanceThunk(const InstanceThunk&) = delete;
    InstanceThunk& operator=(const InstanceThunk&) = delete;

    WNDPROC Proc() const { return proc_; }
    explicit operator bool() const { return proc_ != nullptr; }

private:
    WNDPROC proc_;
};

}  // namespace kxp

#endif  // __cplusplus
