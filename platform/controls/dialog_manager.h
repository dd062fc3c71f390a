#pragma once
// The dialog manager's own record of each dialog, and the services its parts share: creation from a
// template (dialog_creation.cpp), DefDlgProc (def_dlg_proc.cpp), the modal loop and EndDialog
// (dialog_box.cpp), and the default push button that follows the focus (called by the BUTTON control).
//
// Concept: a dialog is a window whose procedure ends in DefDlgProc (the predefined class "#32770" or an
// application's class with DLGWINDOWEXTRA bytes). Its dialog procedure and message result live in those
// bytes, where applications read and write them; what only the manager needs (the font, the base units,
// the default identifier, the focus saved while inactive, the end of a modal run) lives in a DialogState
// kept per thread and keyed by the handle, because dialogs run on the thread that made them. DefDlgProc
// makes one for any window it serves, so a window of the dialog class made with CreateWindowEx behaves as
// a dialog too. The state goes with WM_NCDESTROY; one left by a window that vanished without messages
// (its thread ended, a test reset the window manager) is dropped by the next creation.

#include "platform/controls/controls.h"
#include "platform/controls/dialog_template.h"
#include "platform/controls/dialog_units.h"
#include "platform/windows/user_types.h"

#include <functional>
#include <memory>

namespace kxp::controls {

class ModalOwner;

struct FontDeleter {
    void operator()(HFONT__* font) const;
};
using OwnedFont = std::unique_ptr<HFONT__, FontDeleter>;

struct DialogState {
    HFONT font = nullptr;           // WM_GETFONT; null: the system font
    OwnedFont ownedFont;            // the font made from the template, deleted with the dialog
    DialogBaseUnits units;
    int defaultId = 0;              // DM_SETDEFID; 0 when none was set
    HWND savedFocus = nullptr;      // the control that had the focus when the dialog was deactivated
    bool ended = false;             // EndDialog was called
    INT_PTR result = 0;             // EndDialog's code
    ModalOwner* modalOwner = nullptr;  // the owners a modal run disabled, while it runs
};

// The state of a window DefDlgProc serves; null for other windows.
DialogState* FindDialogState(HWND dialog);
// The state of `dialog`, made on first use.
DialogState& DialogStateOf(HWND dialog);
void ForgetDialogState(HWND dialog);

struct DialogCreation {
    HINSTANCE instance = nullptr;
    HWND owner = nullptr;           // the parent of a WS_CHILD dialog
    DLGPROC proc = nullptr;
    LPARAM param = 0;               // WM_INITDIALOG's lParam
    ModalOwner* modalOwner = nullptr;  // set when a modal run creates the dialog
};

// The work area a dialog or message box is placed in: the owner's monitor, or the cursor's without owner.
RECT WorkAreaFor(HWND owner);

// Builds the dialog and its controls, sends WM_INITDIALOG, and shows a template marked WS_VISIBLE. Fails
// with null (and GetLastError) when the dialog or, without DS_NOFAILCREATE, a control cannot be made;
// nothing of it is left then.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, const DialogCreation& creation);

// Runs a dialog built from a template in memory modally, as DialogBoxIndirectParamA does with one read from
// bytes: the platform's own dialogs (the file and folder choosers) build theirs this way. Answers EndDialog's
// code, 0 when the run ended without one, -1 when the dialog could not be made (GetLastError tells why).
INT_PTR RunModalTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC proc,
                         LPARAM param);

// The template of `name` in `instance`'s resources, read within the resource's size.
TemplateReading ReadTemplateResource(HINSTANCE instance, LPCSTR name);

// Reads the template at `data` (at most `size` bytes) and creates the dialog: the entry point of
// CreateDialogIndirectParamA, of resources, and of the fuzz target. Null with GetLastError on failure.
HWND CreateDialogFromData(HINSTANCE instance, const void* data, std::size_t size, HWND owner, DLGPROC proc,
                          LPARAM param);

// The push button that has the focus is drawn as the dialog's default; when the focus moves to anything
// else in the dialog, the button of the dialog's default identifier is again. Called with the window that
// now has (or is about to get) the focus; does nothing for windows that are no dialogs or outside it.
void DefaultButtonFollowsFocus(HWND dialog, HWND focus);

// The end of a modal run, and how it came.
struct ModalEnd {
    enum class Way { Ended, Quit, Destroyed } way = Way::Destroyed;
    INT_PTR result = 0;  // EndDialog's code when Ended
};

// The modal loop of a dialog (DialogBox and the message box): reads the thread's queue until EndDialog,
// WM_QUIT (which it posts again) or the dialog's destruction. Keys go through IsDialogMessageA; `filter`,
// when set, sees each message first and may take it (returns true). When the queue is empty the loop
// shows a hidden dialog (once), sends WM_ENTERIDLE(MSGF_DIALOGBOX) to `idleOwner` unless DS_NOIDLEMSG,
// then waits.
ModalEnd RunModalLoop(HWND dialog, HWND idleOwner, const std::function<bool(const MSG&)>& filter = {});

}  // namespace kxp::controls
