// Modal dialogs: DialogBoxParamA, DialogBoxIndirectParamA, EndDialog and the modal loop they share with
// the message box.
//
// Concept: a modal run (ModalRun) owns, for its length, the disabling of the owner and the dialog window.
// The owner (its top-level window) is disabled before the dialog is created, as Windows does, and enabled
// again on every way out: EndDialog enables it before it hides the dialog, so activation returns to it;
// WM_QUIT, the dialog's destruction from outside and an exception leaving a handler go through the run's
// destructor, which enables first and destroys the dialog after.
//
// Re-entry: the loop dispatches messages, and any of them may open a nested dialog (its own run on this
// same thread: the owner it finds disabled stays disabled), end this one, destroy it, or post WM_QUIT.
// The loop therefore asks for the dialog's state by handle on every turn.

#include "platform/controls/controls.h"
#include "platform/controls/dialog_manager.h"
#include "platform/controls/modal_owner.h"
#include "platform/kernel/kernel.h"
#include "platform/windows/user.h"

#include <utility>

namespace kxp::controls {
namespace {

inline constexpr INT_PTR CreationFailed = -1;

// The owner a modal dialog disables: the top-level window of the window given.
HWND ModalOwnerOf(HWND owner) { return owner ? GetAncestor(owner, GA_ROOT) : nullptr; }

class ModalRun {
public:
    explicit ModalRun(HWND owner) : owner_(ModalOwnerOf(owner)), disabling_(owner_, false) {}
    ~ModalRun() {
        disabling_.Restore();
        if (IsWindow(dialog_)) DestroyWindow(dialog_);
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

    INT_PTR Run(const DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param) {
        dialog_ = CreateDialogFromTemplate(t, DialogCreation{instance, owner, proc, param, &disabling_});
        if (!dialog_) return CreationFailed;
        const ModalEnd end = RunModalLoop(dialog_, owner_);
        if (DialogState* state = FindDialogState(dialog_)) state->modalOwner = nullptr;
        // WM_QUIT and a dialog destroyed from outside end it without an answer.
        return end.way == ModalEnd::Way::Ended ? end.result : 0;
    }

private:
    HWND owner_;
    ModalOwner disabling_;
    HWND dialog_ = nullptr;
};

INT_PTR RunTemplate(const TemplateReading& reading, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param) {
    if (!reading.dialog) {
        SetLastError(reading.error);
        return CreationFailed;
    }
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return CreationFailed;
    }
    ModalRun run(owner);
    return run.Run(*reading.dialog, instance, owner, proc, param);
}

}  // namespace

INT_PTR RunModalTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC proc,
                         LPARAM param) {
    return RunTemplate(TemplateReading{dialogTemplate, 0}, instance, owner, proc, param);
}

namespace {

bool Ended(HWND dialog, INT_PTR& result) {
    const DialogState* state = FindDialogState(dialog);
    if (!state || !state->ended) return false;
    result = state->result;
    return true;
}

}  // namespace

ModalEnd RunModalLoop(HWND dialog, HWND idleOwner, const std::function<bool(const MSG&)>& filter) {
    bool shown = IsWindowVisible(dialog) != FALSE;
    INT_PTR result = 0;
    for (;;) {
        if (!IsWindow(dialog)) return ModalEnd{ModalEnd::Way::Destroyed, 0};
        if (Ended(dialog, result)) return ModalEnd{ModalEnd::Way::Ended, result};
        MSG msg{};
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // 1. A hidden dialog shows itself once the queue is first empty (its initialization is done).
            if (!shown) {
                shown = true;
                ShowWindow(dialog, SW_SHOWNORMAL);
                continue;
            }
            // 2. The owner may act (tests queue input here); an owner of another thread is not asked, as that
            //    thread may be waiting for this one.
            if (!(GetWindowLongA(dialog, GWL_STYLE) & DS_NOIDLEMSG) && IsWindow(idleOwner) && OfThisThread(idleOwner))
                SendMessageA(idleOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            // 3. Then wait for the next message.
            if (IsWindow(dialog) && !Ended(dialog, result) && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
                WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));  // the caller's loop must end too
            return ModalEnd{ModalEnd::Way::Quit, 0};
        }
        if (filter && filter(msg)) continue;
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // A timer before the first idle moment shows the dialog too: the application is busy, not hidden.
        if (!shown && msg.message == WM_TIMER && IsWindow(dialog) && !Ended(dialog, result)) {
            shown = true;
            ShowWindow(dialog, SW_SHOWNORMAL);
        }
    }
}

}  // namespace kxp::controls

using namespace kxp::controls;

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    return RunTemplate(ReadTemplateResource(instance, name), instance, owner, proc, param);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM param) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return CreationFailed;
    }
    return RunTemplate(ReadDialogTemplate(dialogTemplate, TrustedTemplateSize), instance, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = IsWindow(dialog) ? FindDialogState(dialog) : nullptr;
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    // 1. The owner comes back first, so that hiding the dialog hands activation to it.
    if (ModalOwner* owner = std::exchange(state->modalOwner, nullptr)) owner->Restore();
    if (!IsWindow(dialog)) return TRUE;
    // 2. The focus leaves the dialog's controls, and the dialog is hidden.
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) SetFocus(dialog);
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // 3. A loop waiting for messages wakes up to see the end.
    PostMessageA(dialog, WM_NULL, 0, 0);
    return TRUE;
}
