// TWindow: construction, binding of handles and objects, creation and destruction.

#include "core/window.h"

#include "core/application.h"
#include "core/caption_button.h"
#include "core/menu.h"
#include "core/popup_initializer.h"
#include "core/thread_state.h"
#include "core/tip_services.h"
#include "core/window_exception.h"
#include "core/window_placement.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// Process-wide id source, shared by all threads. It starts at 0 and is pre-incremented, so the
// first window gets 1 and a result of 0 only ever signals a wrap.
std::atomic<UINT> uniqueIdCounter{0};

// Sent to a handle of a framework class created outside Create, so that InitWndProc binds it.
constexpr UINT WM_BINDCREATIONWINDOW = WM_APP + 1004;

// The module that classes are registered under and looked up in, which is the executable itself
// when there is no application. Register and GetWindowClass both use it, so the lookup and the
// registration agree.
HINSTANCE InstanceOf(const TApplication* application)
{
    return application ? application->GetHandle() : GetModuleHandleA(nullptr);
}

}  // namespace

// Construction

TWindow::TWindow(TWindow* parent, const char* title, TModule* module) { Init(parent, title, module); }

TWindow::TWindow(HWND handle, TModule* module) { Init(handle, module); }

// Only the first Init on an object does anything, so with a virtual base the most derived
// constructor's call wins.
void TWindow::Init(TWindow* parent, const char* title, TModule* module)
{
    if (initialised_) return;
    initialised_ = true;
    Title = title;
    CommonInit(parent, module, false);
    // The parent's CreateChildren creates this window when the parent itself is created.
    SetFlag(wfAutoCreate);
}

void TWindow::Init(HWND handle, TModule* module)
{
    if (initialised_) return;
    initialised_ = true;
    // Needed before CommonInit, because the parent lookup through GetWindowPtr passes this
    // application along.
    Application = TThreadState::Current().Application;
    // The parent object is found only when the handle's parent belongs to a window of this process
    // that the library binds; otherwise Parent stays null.
    CommonInit(GetWindowPtr(::GetParent(handle), Application), module, false);
    Handle = handle;
    // Must follow CommonInit: subclassing needs both Handle and the thunk that CommonInit makes.
    SubclassWindowFunction();
    GetWindowTextTitle();
    GetHWndState(true);
    SetStateFlag(wsSetupDone);
    // wfAlias makes destruction restore the previous procedure instead of destroying a handle this
    // object did not create.
    SetFlag(wfAlias);
}

void TWindow::CommonInit(TWindow* parent, TModule* module, bool proxy)
{
    // An assignment, not an OR, so any state set before is reset here.
    StateFlags = wsDeleteOnClose;
    if (!proxy) {
        // Only non-proxies get a thunk, and so only they can subclass or be bound by InitWndProc.
        thunk_ = std::make_unique<kxp::InstanceThunk>(this, &TWindow::StdWndProc);
        if (!*thunk_) TXOutOfMemory::Raise();
    }
    Parent = parent;
    // Proxies stay out of the parent's ring, so the parent never deletes them.
    if (parent && !proxy) parent->AddChild(this);
    Application = parent ? parent->Application : TThreadState::Current().Application;
    LocalizedRsc = module ? module : parent ? parent->LocalizedRsc : TApplication::GetLocalizedRsc();
    CommonRsc = module ? module : parent ? parent->CommonRsc : TApplication::GetCommonRsc();
    SetUniqueId();
}

// A window that was already initialised as a normal one first leaves its parent's ring and drops
// its thunk. It then takes a fresh id, so no dispatch cache answers for it under its old id.
void TWindow::InitAsProxy(HWND handle)
{
    if (!initialised_) {
        initialised_ = true;
        CommonInit(nullptr, nullptr, true);
    } else {
        if (Parent && !IsFlagSet(wfProxy)) Parent->RemoveChild(this);
        thunk_.reset();
        SetUniqueId();
    }
    Handle = handle;
    SetFlag(wfAlias | wfProxy);
    GetWindowTextTitle();
    GetHWndState(true);
    SetStateFlag(wsSetupDone);
}

void TWindow::SetUniqueId()
{
    // Example: with the counter at 0xFFFFFFFF the increment yields 0, and that leads into the wrap
    // branch.
    UINT id = ++uniqueIdCounter;
    if (id == 0) {
        // The counter wrapped: ids are reused from now on, so no cache of any thread may answer for an
        // id again.
        TThreadState::SwitchCachesOffEverywhere();
        // The calling thread's own flag is also cleared directly here.
        TThreadState::Current().CacheOn = false;
        UINT expected = 0;
        // Moves the counter from 0 to 1 only if no other thread has advanced it since the wrap.
        uniqueIdCounter.compare_exchange_strong(expected, 1);
        id = 1;
    }
    UniqueId = id;
}

TWindow::TWindow() = default;

TWindow::~TWindow()
{
    // The mouse action goes first, before the thread state and the children are touched.
    MouseAction.reset();
    // A popup text that describes this window goes with it.
    if (TPopupTextService* service = PopupTextService()) service->Hide(this);
    // A thread with no state has no cache to purge and no pointers to clear.
    if (TThreadState* state = TThreadState::Existing()) {
        state->PurgeCache(UniqueId);
        if (state->CaptureWindow == this) state->CaptureWindow = nullptr;
        if (state->CreationWindow == this) state->CreationWindow = nullptr;
        if (state->CurrentEvent.Win == this) state->CurrentEvent.Win = nullptr;
    }
    const bool proxy = IsFlagSet(wfProxy);
    if (!proxy) {
        // Each child is unlinked, and its Parent cleared, before it is deleted. This way the
        // child's destructor never touches this ring while the loop walks it.
        while (TWindow* child = GetFirstChild()) {
            RemoveChild(child);
            child->Parent = nullptr;
            child->Destroy();
            delete child;
        }
        // The handle may already be gone after WM_NCDESTROY; Handle may still hold it, and
        // IsWindow guards against that.
        if (Handle && ::IsWindow(Handle)) {
            if (IsFlagSet(wfAlias)) {
                RestorePreviousProcedure();
            } else {
                ::DestroyWindow(Handle);
            }
        }
        // Every window leaves its parent's ring, marked being-deleted or not: the ring must never hold a
        // deleted window. (A parent that deletes its children unlinks them first and clears their Parent.)
        if (Parent) Parent->RemoveChild(this);
    }
    // The application's deferred-deletion list and its main-window pointer must not keep this
    // object.
    if (Application) {
        if (IsStateFlagSet(wsCondemned)) Application->Uncondemn(this);
        Application->ForgetMainWindow(this);
    }
    if (HAccel) ::DestroyAcceleratorTable(HAccel);
}

// Classes and creation

const char* TWindow::GetClassName()
{
    // Windows whose background is a system colour share one class per colour, so the class brush follows
    // the system colour.
    if (!BkgndColor.IsSysColor()) return "DAZ_Window";
    // The base name, a colon and at most eight hex digits fit well within 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%s:%X", "DAZ_Window", unsigned(BkgndColor.Index()));
    // Kept in a member, because the returned pointer must outlive this call. Example: system
    // colour index 5 gives the base name followed by ":5".
    className_ = name;
    return className_.c_str();
}

void TWindow::GetWindowClass(WNDCLASSA& wc)
{
    wc = WNDCLASSA{};
    wc.style = CS_DBLCLKS;
    // Handles of this class start on InitWndProc, which binds the first message to the thread's
    // creation window.
    wc.lpfnWndProc = &TWindow::InitWndProc;
    wc.hInstance = InstanceOf(Application);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // A brush value of system colour index + 1 follows that system colour; other colours fall back
    // to the window colour.
    wc.hbrBackground = HBRUSH(std::uintptr_t(BkgndColor.IsSysColor() ? BkgndColor.Index() + 1 : COLOR_WINDOW + 1));
    wc.lpszClassName = GetClassName();
}

bool TWindow::Register()
{
    WNDCLASSA wc;
    // A class that already exists counts as registered, so windows sharing a class register it
    // only once.
    if (::GetClassInfoA(InstanceOf(Application), GetClassName(), &wc)) return true;
    GetWindowClass(wc);
    return ::RegisterClassA(&wc) != 0;
}

bool TWindow::CreateAt(const TWindowPlacement* placement)
{
    Placement = placement;
    // Clears Placement when Create returns or throws, so a later Create does not apply it again.
    struct Forget {
        const TWindowPlacement*& p;
        ~Forget() { p = nullptr; }
    } forget{Placement};
    return Create();
}

bool TWindow::Create()
{
    if (Handle) return true;
    // Cleared so that the parent's CreateChildren does not try this window again.
    ClearFlag(wfAutoCreate);
    if (IsFlagSet(wfMainWindow)) Attr.ExStyle |= WS_EX_APPWINDOW;

    TThreadState& state = TThreadState::Current();
    if (IsFlagSet(wfFromResource)) {
        // A resource window takes its handle from the parent's dialog item with Attr.Id. Without a
        // parent handle the result is null, and Create raises below.
        Handle = Parent && Parent->Handle ? ::GetDlgItem(Parent->Handle, int(Attr.Id)) : nullptr;
    } else {
        if (!Register()) TXWindow::Raise(this, 32749);
        // InitWndProc binds the first message of the new handle to this object.
        state.CreationWindow = this;
        LoadAcceleratorTable();
        HMENU menu = nullptr;
        if (!Attr.Menu.IsNull()) menu = LocalizedRsc->LoadMenu(Attr.Menu.Get());
        try {
            // A window with a menu passes the menu handle in place of the child id.
            Handle = PerformCreate(menu ? UINT_PTR(menu) : Attr.Id);
        } catch (...) {
            // Without this, the next handle created on this thread would bind to this object.
            if (state.CreationWindow == this) state.CreationWindow = nullptr;
            throw;
        }
        // When creation succeeded, the window owns the menu; only on failure is it freed here.
        if (!Handle && menu) ::DestroyMenu(menu);
    }
    if (state.CreationWindow == this) state.CreationWindow = nullptr;
    if (!Handle) TXWindow::Raise(this, 32747);

    if (GetWindowPtr(Handle) == this) return true;  // bound by InitWndProc; WM_CREATE ran the setup

    GetWindowTextTitle();
    GetHWndState();
    // The handle is of a framework class but InitWndProc has not bound it yet. The bind message
    // makes it do so now, and InitWndProc swallows that message.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(Handle, GWLP_WNDPROC)) == &TWindow::InitWndProc) {
        if (!state.CreationWindow) state.CreationWindow = this;
        ::SendMessageA(Handle, WM_BINDCREATIONWINDOW, 0, 0);
    } else {
        SubclassWindowFunction();
        // A class of another procedure is subclassed instead, keeping its procedure as
        // DefaultProc.
        SetFlag(wfPredefinedClass);
    }
    SetStateFlag(wsSetupDone);
    SetupState = TSetupState::SetupInProgress;
    // The setup runs here only on the paths where WM_CREATE did not already reach this object.
    SetupWindow();
    SetupState = TSetupState::SetupDone;
    return true;
}

HWND TWindow::PerformCreate(UINT_PTR menuOrId)
{
    return ::CreateWindowExA(Attr.ExStyle, GetClassName(), Title.IsText() ? Title.Text() : nullptr, Attr.Style,
                             Attr.X, Attr.Y, Attr.W, Attr.H, Parent ? Parent->Handle : nullptr,
                             reinterpret_cast<HMENU>(menuOrId), InstanceOf(Application), Attr.Param);
}

void TWindow::CreateChildren()
{
    ForEach([](TWindow& child) {
        if (child.Handle || !child.IsFlagSet(wfAutoCreate)) return;
        bool created = false;
        try {
            // Both a false result and a TXWindow end up as one raise that names the child.
            created = child.Create();
        } catch (const TXWindow&) {
            created = false;
        }
        if (!created) TXWindow::Raise(&child, 32745);
        if (::IsIconic(child.Handle)) child.GetWindowTextTitle();
    });
    // Restack the children that have a recorded stacking number: the highest number goes on top, each
    // next one directly behind the previous.
    HWND previous = HWND_TOP;
    // Example: ZOrder 3, 2 and 1 put 3 at the top, 2 behind it and 1 behind 2. Children with
    // ZOrder 0 or no handle are not moved.
    for (int n = NumChildren(); n >= 1; --n) {
        TWindow* child = FirstThat([n](const TWindow& c) { return c.ZOrder == n && c.Handle; });
        if (!child) continue;
        ::SetWindowPos(child->Handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = child->Handle;
    }
}

void TWindow::AssignZOrder()
{
    if (!Handle) return;
    // Walk the handles from the bottom of the stack up, numbering our children from 1.
    WORD number = 0;
    // GW_CHILD gives the topmost child and GW_HWNDLAST its bottom sibling; from there GW_HWNDPREV
    // walks up. Handles with no child object here use no number, so numbering is 1 at the bottom,
    // which matches CreateChildren's highest-on-top rule.
    for (HWND h = ::GetWindow(::GetWindow(Handle, GW_CHILD), GW_HWNDLAST); h; h = ::GetWindow(h, GW_HWNDPREV)) {
        TWindow* child = FirstThat([h](const TWindow& c) { return c.Handle == h; });
        if (child) child->ZOrder = ++number;
    }
}

// Binding

LRESULT TWindow::InitWndProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TThreadState* state = TThreadState::Existing();
    TWindow* window = state ? state->CreationWindow : nullptr;
    // With no creation window, or a proxy without a thunk, the handle stays unbound on the default
    // procedure.
    if (!window || !window->thunk_) return ::DefWindowProcA(handle, msg, wParam, lParam);
    window->Handle = handle;
    // The class procedure is InitWndProc itself, so unhandled messages go straight to the system
    // default.
    window->DefaultProc = &::DefWindowProcA;
    // Cleared before dispatch, so a window created while this message is handled does not bind to
    // this object.
    state->CreationWindow = nullptr;
    const WNDPROC thunk = window->thunk_->Proc();
    ::SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
    if (msg == WM_BINDCREATIONWINDOW) return 0;
    // The first message, the one that triggered the binding, still reaches the object through its
    // thunk.
    return ::CallWindowProcA(thunk, handle, msg, wParam, lParam);
}

void TWindow::SubclassWindowFunction()
{
    if (!Handle || !thunk_) return;
    DWORD process = 0;
    ::GetWindowThreadProcessId(Handle, &process);
    // A window of another process cannot be subclassed from here.
    if (process != ::GetCurrentProcessId()) return;
    DefaultProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(Handle, GWLP_WNDPROC));
    ::SetWindowLongPtrA(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk_->Proc()));
}

void TWindow::RestorePreviousProcedure()
{
    if (!Handle || !thunk_ || !DefaultProc) return;
    // The procedure is restored only while this thunk is still on top, so a procedure installed
    // later stays in the chain.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(Handle, GWLP_WNDPROC)) == thunk_->Proc())
        ::SetWindowLongPtrA(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefaultProc));
}

TWindow* TWindow::GetWindowPtr(HWND handle, const TApplication* application)
{
    if (!handle || !TThreadState::Existing()) return nullptr;
    DWORD process = 0;
    // The answer is read as a pointer, so only handles of this process are asked.
    if (!::GetWindowThreadProcessId(handle, &process) || process != ::GetCurrentProcessId()) return nullptr;
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(handle, GWLP_WNDPROC));
    if (!proc) return nullptr;
    return reinterpret_cast<TWindow*>(::CallWindowProcA(proc, handle, GetWindowPtrMessage(), 0,
                                                        reinterpret_cast<LPARAM>(application)));
}

TWindow* GetWindowPtr(HWND handle, const TApplication* application)
{
    return TWindow::GetWindowPtr(handle, application);
}

// Destruction

void TWindow::Destroy(int retVal)
{
    // Set even without a handle, so setup-context checks see cleanup.
    SetupState = TSetupState::CleanupInProgress;
    if (!Handle) return;
    if (IsFlagSet(wfProxy)) {
        // A proxy's handle is only forgotten, never destroyed.
        Handle = nullptr;
        return;
    }
    if (!IsFlagSet(wfAlias)) {
        ForEach([](TWindow& child) {
            // Children that exist now are re-marked, so creating this window again recreates them.
            if (child.Handle) child.EnableAutoCreate();
        });
        if (IsStateFlagSet(wsModal)) {
            if (Application) Application->EndModal(retVal);
            ClearStateFlag(wsModal);
            if (Parent && Parent->Handle) ::SetFocus(Parent->Handle);
        }
        // If the destroy fails, Handle is kept.
        if (!::DestroyWindow(Handle)) return;
    } else if (::IsWindow(Handle)) {
        // The previous procedure goes back first, so the destruction messages go to the handle's
        // own procedure.
        RestorePreviousProcedure();
        ::DestroyWindow(Handle);
    }
    Handle = nullptr;
}

void TWindow::ShutDownWindow(int retVal)
{
    Destroy(retVal);
    // The object must have been made with new; nothing may use it after this call.
    delete this;
}

void TWindow::DetachHandle()
{
    Handle = nullptr;
    ClearStateFlag(wsSetupDone);
    SetFlag(wfDetached);
}

int TWindow::Execute() { return DoExecute(); }

int TWindow::DoExecute()
{
    ReleaseCapture();
    if (!Application) return -1;
    bool created = false;
    try {
        created = Create();
    } catch (const TXWindow&) {
        created = false;
    }
    // -1 answers both a missing application and a failed creation; creation errors are swallowed
    // here.
    if (!created) return -1;
    SetStateFlag(wsModal);
    return Application->BeginModal(this, MB_TASKMODAL);
}

void TWindow::CloseWindow(int retVal)
{
    // Parsed as (main window and application) ? application's answer : own answer.
    const bool canClose = IsFlagSet(wfMainWindow) && Application ? Application->CanClose() : CanClose();
    if (canClose) Destroy(retVal);
}

bool TWindow::CanClose()
{
    // Only children that have a handle are asked; one refusal blocks the close.
    return !FirstThat([](TWindow& child) { return child.Handle && !child.CanClose(); });
}

// Setup and cleanup

void TWindow::SetupWindow()
{
    if (CaptionButton) CaptionButton->Attach(Handle);
    if (Scroller) Scroller->SetSBarRange();
    CreateChildren();
    TransferData(TransferSetData);  // fills the controls: a dialog's set-up shows its data
    // The placement comes last, once the children and their data are in place.
    if (Placement) SetWindowPlacement(Placement);
}

void TWindow::CleanupWindow()
{
    TThreadState& state = TThreadState::Current();
    if (state.CaptureWindow == this) state.CaptureWindow = nullptr;
    DeleteMouseAction();
    Sizer.reset();
}

bool TWindow::Transfer(void*, int) { return false; }
void TWindow::TransferData(int direction)
{
    if (TransferBuffer) Transfer(TransferBuffer, direction);
}

namespace TWindowTesting {
// One less than `next`, because SetUniqueId increments first. Example: next 0 sets the counter to
// its maximum, so the next window takes the wrap path.
void SetNextUniqueId(UINT next) { uniqueIdCounter = next - 1; }
}  // namespace TWindowTesting
