// The dialog manager's per-dialog records, kept per thread and keyed by the dialog's handle.

#include "platform/controls/dialog_manager.h"

#include "platform/graphics/gdi.h"
#include "platform/windows/user.h"

#include <unordered_map>

namespace kxp::controls {
namespace {

// The dialogs of this thread. A dialog's messages run on its own thread, so no lock is needed.
thread_local std::unordered_map<HWND, std::unique_ptr<DialogState>> t_dialogs;

// Drops the records of windows that went without WM_NCDESTROY reaching DefDlgProc.
void DropVanished() {
    std::erase_if(t_dialogs, [](const auto& entry) { return !IsWindow(entry.first); });
}

}  // namespace

void FontDeleter::operator()(HFONT__* font) const { DeleteObject(font); }

DialogState* FindDialogState(HWND dialog) {
    const auto found = t_dialogs.find(dialog);
    return found == t_dialogs.end() ? nullptr : found->second.get();
}

DialogState& DialogStateOf(HWND dialog) {
    if (DialogState* state = FindDialogState(dialog)) return *state;
    DropVanished();
    return *t_dialogs.emplace(dialog, std::make_unique<DialogState>()).first->second;
}

void ForgetDialogState(HWND dialog) { t_dialogs.erase(dialog); }

}  // namespace kxp::controls
