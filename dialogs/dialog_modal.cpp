// Dialog: the modal loop of its own. While it runs, the other top-level windows of the thread are
// disabled; every way out (an end, a cancel, an exception) enables again each window it disabled that
// still exists.

#include "dialogs/dialog.h"

#include "core/application.h"
#include "core/thread_state.h"

#include <algorithm>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// The windows that running dialogs disabled, the latest first. Written by the interface thread.
std::vector<std::pair<const Dialog*, HWND>>& DisabledWindows()
{
    static std::vector<std::pair<const Dialog*, HWND>> list;
    return list;
}

int modalDialogCount = 0;

// The thread's hint switch, off for the life of a dialog's own loop: the frame's menu and command hints
// must not show under a dialog the user is working in. The saved value comes back on every way out, so
// nested loops each give back what they found.
class THintsOffScope {
public:
    THintsOffScope() : state_(TThreadState::Current()), saved_(state_.HintsEnabled) { state_.HintsEnabled = false; }
    ~THintsOffScope() { state_.HintsEnabled = saved_; }
    THintsOffScope(const THintsOffScope&) = delete;
    THintsOffScope& operator=(const THintsOffScope&) = delete;

private:
    TThreadState& state_;
    const bool saved_;
};

}  // namespace

void Dialog::DisableOne(TWindow* window)
{
    if (!window || !window->Handle || window == this) return;
    if (::GetWindowLongPtrA(window->Handle, GWL_STYLE) & WS_CHILD) return;
    if (!::IsWindowEnabled(window->Handle) || !window->ShouldDisableOnModalDialog()) return;
    ::EnableWindow(window->Handle, FALSE);
    auto& list = DisabledWindows();
    list.insert(list.begin(), {this, window->Handle});
}

void Dialog::DisableOtherWindows()
{
    // The thread's top-level windows that have objects (the frames and their floating windows), then
    // the dialog's parent.
    struct TCollect {
        std::vector<HWND> handles;
    } collect;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM data) -> BOOL {
        reinterpret_cast<TCollect*>(data)->handles.push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&collect));
    for (HWND h : collect.handles)
        if (h != Handle) DisableOne(GetWindowPtr(h));
    DisableOne(Parent);
}

void Dialog::ReenableDisabled()
{
    auto& list = DisabledWindows();
    std::vector<HWND> mine;
    for (auto it = list.begin(); it != list.end();) {
        if (it->first == this) {
            mine.push_back(it->second);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    for (HWND h : mine)
        if (::IsWindow(h)) ::EnableWindow(h, TRUE);
}

int Dialog::DoExecute()
{
    ReleaseCapture();
    if (!Application) return -1;
    ownLoop_ = true;
    ++modalDialogCount;
    const THintsOffScope hintsOff;
    const HWND savedFocus = ::GetFocus();
    int result = -1;
    try {
        Create();
        if (!IsStateFlagSet(wsBeingDeleted) && !::IsWindowVisible(Handle)) ::ShowWindow(Handle, SW_SHOW);
        DisableOtherWindows();
        result = Application->MessageLoop();
        if (Handle) Destroy(IDCANCEL);
    } catch (...) {
        ReenableDisabled();
        result = -1;
        ownLoop_ = false;
        if (Handle) {
            try {
                TDialog::Destroy(IDCANCEL);
            } catch (...) {
                // the dialog could not be closed; the windows are enabled again all the same
            }
        }
    }
    ReenableDisabled();
    ownLoop_ = false;
    --modalDialogCount;
    if (savedFocus && ::IsWindow(savedFocus)) ::SetFocus(savedFocus);
    return result;
}

void Dialog::Destroy(int retVal)
{
    if (ownLoop_) {
        if (Application) Application->BreakMessageLoop(retVal);
        ReenableDisabled();
        ownLoop_ = false;
    }
    TDialog::Destroy(retVal);
}

void Dialog::CloseWindow(int retVal)
{
    if (!ownLoop_) {
        TDialog::CloseWindow(retVal);
        return;
    }
    if (CanClose()) {
        TransferData(TransferGetData);
        Destroy(retVal);
    }
}

int GetNumModalDialogs() { return modalDialogCount; }

bool ExistActiveModalDialog()
{
    if (modalDialogCount > 0) return true;
    if (HWND focus = ::GetFocus()) {
        char name[32] = {};
        ::GetClassNameA(focus, name, sizeof name);
        if (::strcasecmp(name, "EDIT") == 0 || ::strcasecmp(name, "KxEditControl") == 0) return true;
    }
    TApplication* application = TApplication::GetApplicationObject();
    if (application && application->IsOwnThread(TThreadState::Current()))
        if (HWND active = ::GetActiveWindow()) return (::GetWindowLongPtrA(active, GWL_STYLE) & DS_MODALFRAME) != 0;
    return false;
}
