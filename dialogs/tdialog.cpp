/*
 * Implements TDialog over the dialog manager: Create builds a modeless dialog with
 * CreateDialogParamA, and Execute runs a modal one with DialogBoxParamA. Both set the thread's
 * CreationWindow first, so that StdDlgProc can bind the new handle to this object on its first
 * message; each clears it afterwards only if it still names this object. WM_INITDIALOG runs
 * EvInitDialog. A modal dialog closes through EndDialog, and a modeless one through TWindow's
 * path, after which it may be condemned.
 */
#include "dialogs/tdialog.h"

#include "controls/group_box_ex.h"
#include "core/application.h"
#include "core/early_init.h"
#include "core/thread_state.h"
#include "core/window_exception.h"
#include "events/response_table.h"

#include <chrono>
#include <strings.h>

namespace {

// The dialog manager's class: "#32770", the integer atom 0x8002.
const LPCSTR DialogClassAtom = MAKEINTRESOURCEA(0x8002);
// The title of a dialog whose caption comes from its template.
const LPCSTR TemplateTitle = MAKEINTRESOURCEA(0xFFFF);

// A null module gives a null instance.
HINSTANCE HandleOf(const TModule* module) { return module ? module->GetHandle() : nullptr; }

// A "BUTTON" control of style BS_GROUPBOX.
bool IsGroupBox(HWND control)
{
    char name[16] = {};
    ::GetClassNameA(control, name, int(sizeof(name)));
    const LONG_PTR style = ::GetWindowLongPtrA(control, GWL_STYLE);
    // The low four bits of a button's style hold its type.
    return ::strcasecmp(name, "BUTTON") == 0 && (style & 0xF) == BS_GROUPBOX;
}

}  // namespace

TDialog::TDialog(TWindow* parent, TResName templateName, TModule* module)
    : TWindow(parent, nullptr, module), template_(templateName)
{
    // SetCaption ignores identifiers, so this title keeps the caption the template gives.
    Title = TemplateTitle;
    ClearFlag(wfAutoCreate);
    SetFlag(wfFromResource);
    ClearStateFlag(wsDeleteOnClose);
}

void TDialog::MarkAsModal(bool modal)
{
    modal_ = modal;
    // A modal dialog is never deleted on close.
    if (modal) ClearStateFlag(wsDeleteOnClose);
}

// Classes

const char* TDialog::GetClassName() { return DialogClassAtom; }

void TDialog::GetWindowClass(WNDCLASSA& wc)
{
    // Looks up the system's class first (null instance) and then the application's module.
    if (!::GetClassInfoA(nullptr, DialogClassAtom, &wc)) ::GetClassInfoA(HandleOf(Application), DialogClassAtom, &wc);
    wc.lpszClassName = GetClassName();
}

void TDialog::RegisterChildren()
{
    ForEach([](TWindow& child) {
        // The first child that fails raises; the children after it are not registered.
        if (!child.Register()) TXWindow::Raise(&child, 32748);
    });
}

// Creation

bool TDialog::Create()
{
    // An existing window is not created again.
    if (Handle) return true;
    MarkAsModal(false);
    if (!Register()) TXWindow::Raise(this, 32749);
    TThreadState& state = TThreadState::Current();
    state.CreationWindow = this;
    LoadAcceleratorTable();
    try {
        RegisterChildren();
        const HWND created = DoCreate();
        // The binding in StdDlgProc may already have set Handle during creation; otherwise the
        // returned handle is used.
        if (!Handle) Handle = created;
    } catch (...) {
        // Cleared only when no message has claimed it, on failure as well as on success.
        if (state.CreationWindow == this) state.CreationWindow = nullptr;
        throw;
    }
    if (state.CreationWindow == this) state.CreationWindow = nullptr;
    if (!Handle) TXWindow::Raise(this, 32747);
    GetHWndState(true);
    return true;
}

HWND TDialog::DoCreate()
{
    // Keep-hidden is consumed by this creation and replaced by int flag 0x8.
    if (IsFlagSet(wfKeepHidden)) {
        ClearFlag(wfKeepHidden);
        SetIntFlag(0x8);
    }
    return ::CreateDialogParamA(HandleOf(LocalizedRsc), template_.Get(), GetParentHandle(), &TDialog::StdDlgProc,
                                initParam_);
}

int TDialog::Execute()
{
    MarkAsModal(true);
    if (!Register()) TXWindow::Raise(this, 32749);
    TThreadState::Current().CreationWindow = this;
    RegisterChildren();
    const int result = DoExecute();
    // DialogBoxParamA answers -1 when it fails, so Execute never returns -1.
    if (result == -1) TXWindow::Raise(this, 32746);
    return result;
}

int TDialog::DoExecute()
{
    ReleaseCapture();
    TThreadState& state = TThreadState::Current();
    state.CreationWindow = this;
    const INT_PTR result = ::DialogBoxParamA(HandleOf(LocalizedRsc), template_.Get(), GetParentHandle(),
                                             &TDialog::StdDlgProc, initParam_);
    // The dialog box has ended here; this clears the creation window in case no message claimed
    // it.
    if (state.CreationWindow == this) state.CreationWindow = nullptr;
    return int(result);
}

int TDialog::ExecuteOnTrigger(int ms, int (*test)(void*), void* data)
{
    // A negative wait counts as 0, so Execute runs at once.
    const ULONGLONG end = ::GetTickCount64() + ULONGLONG(ms > 0 ? ms : 0);
    while (::GetTickCount64() < end) {
        if (Application) Application->PumpWaitingMessages();
        // A null test only waits. A -1 answer cannot come from Execute, so it always means the
        // test fired and the dialog was never shown.
        if (test && test(data) < 0) return -1;
        ::Sleep(20);
    }
    return Execute();
}

// The binding

INT_PTR TDialog::StdDlgProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == GetWindowPtrMessage()) return 0;  // the thunk answers it once the window is bound
    TWindow* window = TWindow::GetWindowPtr(handle, nullptr);
    auto* dialog = dynamic_cast<TDialog*>(window);
    if (!window) {
        TThreadState* state = TThreadState::Existing();
        // These two messages never bind the window.
        if (state && state->CreationWindow && msg != WM_CANCELMODE && msg != WM_ENABLE) {
            dialog = dynamic_cast<TDialog*>(state->CreationWindow);
            if (dialog) {
                // After this, later messages find the object through GetWindowPtr.
                dialog->Handle = handle;
                dialog->SubclassWindowFunction();  // the manager's procedure becomes the default one
                state->CreationWindow = nullptr;
            }
        }
    }
    // A nonzero answer tells the manager the message was handled; a window without a TDialog
    // object always answers 0.
    return dialog && dialog->DialogFunction(msg, wParam, lParam) ? 1 : 0;
}

bool TDialog::DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // IsSetupDone stays false while EvInitDialog runs.
        SetupState = TSetupState::SetupInProgress;
        const bool result = EvInitDialog(reinterpret_cast<HWND>(wParam));
        SetupState = TSetupState::SetupDone;
        // Returned to the manager, where TRUE lets it set the default focus.
        return result;
    }
    case WM_SETFONT: {
        // The manager sends the template's font before the thunk is in place: the table's handler gets
        // it here. Later ones went through the table already, as did one that its handler passes on.
        if (IsSetupDone() || inSetFont_) return true;
        // Guards against a WM_SETFONT that its own handler sends on.
        inSetFont_ = true;
        // Resets the guard on every exit, exceptions included.
        struct TReset {
            bool& flag;
            ~TReset() { flag = false; }
        } reset{inSetFont_};
        HandleMessage(WM_SETFONT, wParam, lParam);
        return true;
    }
    default:
        return false;  // the object saw the message through its thunk already
    }
}

bool TDialog::PerformDlgInit()
{
    return HandleMessage(WM_PERFORMDLGINIT, WPARAM(initParam_), reinterpret_cast<LPARAM>(template_.Get())) >= 0;
}

bool TDialog::EvInitDialog(HWND)
{
    GetHWndState(true);
    // Its result is not checked; set-up goes on either way.
    PerformDlgInit();
    SetupWindow();
    // Every control of the template that has no object gets one, so that code reaches it by id: a group
    // box the framework's own (etched, passing clicks through), any other control a plain object. Its
    // parent, this dialog, owns it.
    for (HWND h = ::GetWindow(Handle, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Controls that already have objects are left as they are.
        if (GetWindowPtr(h)) continue;
        TWindow* child = IsGroupBox(h) ? new TGroupBoxEx(h, LocalizedRsc) : new TWindow(h, LocalizedRsc);
        // The new object takes the control's identifier.
        child->Attr.Id = UINT_PTR(::GetDlgCtrlID(h));
    }
    SetStateFlag(wsSetupDone);
    return true;
}

void TDialog::SetupWindow()
{
    const TEarlyInitInfo* info = GetEarlyInitInfo();
    // Happens only when the early-init info asks for it and the help button exists.
    if (info && info->HideHelpButton && Handle) {
        if (HWND help = ::GetDlgItem(Handle, int(CM_HELP))) {
            ::ShowWindow(help, SW_HIDE);
            HWND ok = ::GetDlgItem(Handle, IDOK), cancel = ::GetDlgItem(Handle, IDCANCEL);
            RECT okRect, cancelRect, client;
            // Only an OK and Cancel pair on one row is moved.
            if (ok && cancel && ::GetWindowRect(ok, &okRect) && ::GetWindowRect(cancel, &cancelRect) &&
                okRect.top == cancelRect.top) {
                // The pair keeps its spacing and is centred across the dialog.
                ::MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&okRect), 2);
                ::MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&cancelRect), 2);
                ::GetClientRect(Handle, &client);
                const bool okFirst = okRect.left <= cancelRect.left;
                const RECT& first = okFirst ? okRect : cancelRect;
                const RECT& second = okFirst ? cancelRect : okRect;
                const int width = second.right - first.left;
                // Client width 400 with first.left 250 and second.right 370 gives width 120 and
                // shift −110, so the pair spans 140 to 260.
                const int shift = (client.right - width) / 2 - first.left;
                for (HWND b : {ok, cancel}) {
                    const RECT& r = b == ok ? okRect : cancelRect;
                    ::SetWindowPos(b, nullptr, r.left + shift, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    // Their sizing tags were read before this: the sizer starts from the new places.
                    UpdateSizeHint(::GetDlgCtrlID(b), TRect(r.left + shift, r.top, r.right + shift, r.bottom));
                }
            }
        }
    }
    // The base set-up runs after the buttons are moved.
    TWindow::SetupWindow();
}

// Keys

bool TDialog::PreProcessMsg(MSG& msg)
{
    // The window's own accelerators and filters get the message before the dialog keys.
    if (TWindow::PreProcessMsg(msg)) return true;
    // The MDI client's system accelerators (when the parent is the active MDI child) belong between the
    // window's accelerators and the dialog keys; they come with the platform's MDI client window.
    return Handle && ::IsDialogMessageA(Handle, &msg);
}

// Closing

void TDialog::CloseWindow(int retVal)
{
    // A modeless dialog closes like any window.
    if (!modal_) {
        TWindow::CloseWindow(retVal);
        return;
    }
    // Only OK goes through here, so the data is fetched from the controls only when CanClose
    // agrees; Cancel skips both.
    if (CanClose()) {
        TransferData(TransferGetData);
        Destroy(retVal);
    }
}

void TDialog::Destroy(int retVal)
{
    // Called on every cancel, even when there is no window.
    if (retVal == IDCANCEL) OnExitCancel();
    if (modal_ && Handle) {
        // Each child that has a window is marked for auto-creation again before the dialog box
        // ends.
        ForEach([](TWindow& child) {
            if (child.Handle) child.EnableAutoCreate();
        });
        ::EndDialog(Handle, retVal);
        return;
    }
    TWindow::Destroy(retVal);
}

void TDialog::CondemnWhenClosed()
{
    // Condemned only once a modeless dialog's window is gone and it is marked delete-on-close.
    if (!modal_ && !Handle && IsStateFlagSet(wsDeleteOnClose) && Application) Application->Condemn(this);
}

void TDialog::CmOk()
{
    CloseWindow(IDOK);
    CondemnWhenClosed();
}

void TDialog::CmCancel() { EvClose(); }

void TDialog::EvClose()
{
    Destroy(IDCANCEL);
    CondemnWhenClosed();
}

void TDialog::SetCaption(const char* title)
{
    // Identifiers such as the template title are never set as the caption.
    if (TResName::IsIdentifier(title)) return;
    TWindow::SetCaption(title);
}

// Services

void TDialog::SetControlFocus(HWND control)
{
    // TRUE marks wParam as a control handle.
    if (Handle) ::SendMessageA(Handle, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void TDialog::SetControlFocus(bool next)
{
    // With FALSE, wParam 0 moves to the next control and 1 to the previous one.
    if (Handle) ::SendMessageA(Handle, WM_NEXTDLGCTL, next ? 0 : 1, FALSE);
}

int TDialog::GetDefaultId() const
{
    if (!Handle) return 0;
    // Calling the saved default procedure skips the object's own table, which a sent message would
    // pass through.
    const LRESULT answer = ::CallWindowProcA(DefaultProc ? DefaultProc : &::DefDlgProcA, Handle, DM_GETDEFID, 0, 0);
    // Without DC_HASDEFID in the high word there is no default button, and the answer is 0.
    return HIWORD(answer) == DC_HASDEFID ? int(LOWORD(answer)) : 0;
}

void TDialog::SetDefaultId(int id)
{
    if (Handle) ::CallWindowProcA(DefaultProc ? DefaultProc : &::DefDlgProcA, Handle, DM_SETDEFID, WPARAM(id), 0);
}

void TDialog::Reposition()
{
    if (Handle) ::SendMessageA(Handle, DM_REPOSITION, 0, 0);
}

LRESULT TDialog::SendDlgItemMsg(int id, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return Handle ? ::SendDlgItemMessageA(Handle, id, msg, wParam, lParam) : 0;
}

void TDialog::SetMsgResult(LRESULT result)
{
    // A dialog procedure gives a message's answer through DWLP_MSGRESULT.
    if (Handle) ::SetWindowLongPtrA(Handle, DWLP_MSGRESULT, result);
}

bool TDialog::MapDialogRect(TRect& rect) const
{
    return Handle && ::MapDialogRect(Handle, &rect);
}

// Table

bool TDialog::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TDialog;
    // Commands IDOK and IDCANCEL go to the virtual CmOk and CmCancel through the private row
    // functions.
    static constexpr auto table = ResponseTable<T>(
        Message<WM_CLOSE, Crack::None, &T::EvClose>,
        Message<WM_CTLCOLOR, Crack::CtlColor, &T::EvCtlColor>,
        Message<WM_SETFONT, Crack::WParamBoolL, &T::EvSetFont>,
        Message<DM_GETDEFID, Crack::None, &T::EvGetDefId>,
        Message<DM_SETDEFID, Crack::WParam, &T::EvSetDefId>,
        Message<DM_REPOSITION, Crack::None, &T::EvReposition>,
        Command<IDOK, &T::CmOkRow>,
        Command<IDCANCEL, &T::CmCancelRow>);
    // Searches this table first, then TWindow's.
    return SearchTables<T, TWindow>(this, table, info, match);
}

HBRUSH TDialog::EvCtlColor(HDC dc, HWND child, UINT ctlType) { return TWindow::EvCtlColor(dc, child, ctlType); }

// Does nothing: the font the manager sends reaches the object here and is not acted on.
void TDialog::EvSetFont(HFONT, bool) {}

// These hand the message on to the manager's default procedure.
LRESULT TDialog::EvGetDefId() { return DefaultProcessing(); }
bool TDialog::EvSetDefId(int) { return DefaultProcessing() != 0; }
void TDialog::EvReposition() { DefaultProcessing(); }
