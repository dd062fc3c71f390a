#pragma once
// Window procedures of the two character sets. Messages travel inside the window manager in their narrow
// (A) form; a procedure registered through a W call gets the text-carrying messages in UTF-16 instead:
// WM_SETTEXT, WM_GETTEXT, the character messages and the names in WM_CREATE/WM_NCCREATE's CREATESTRUCT.

#include "platform/windows/user_types.h"

#include <atomic>

namespace kxp {

// Records a procedure as a W one (RegisterClassW, SetWindowLongPtrW).
void MarkWideProcedure(WNDPROC proc);
bool IsWideProcedure(WNDPROC proc);
// False until the first W procedure: lets the message fast path skip the check. An inline flag, so that
// the check costs the fast path one load and no call.
inline std::atomic<bool> g_anyWideProcedures{false};
inline bool AnyWideProcedures() { return g_anyWideProcedures.load(std::memory_order_relaxed); }

// Calls `proc` with a message in narrow form, converted to UTF-16 first when `proc` is a W procedure.
LRESULT CallWithNarrowMessage(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls `narrow` (an A procedure or an A call of the same signature) with a message in UTF-16 form,
// converted to narrow form, and converts what it returns through the message's buffer.
LRESULT CallWithWideMessage(WNDPROC narrow, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The character messages' wParam between the two forms.
bool IsCharacterMessage(UINT msg);
WPARAM WideCharacter(WPARAM narrow);
WPARAM NarrowCharacter(WPARAM wide);

}  // namespace kxp
