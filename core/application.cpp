/*
 * Holds the application object of each thread and of the process, and runs its message loop.
 * Construction reads the stored start-up parameters and makes the object its thread's application,
 * and the process's too when there is none yet. It then opens the thread's queue of events from
 * other threads; the destructor undoes all this after deleting condemned windows and the main
 * window. Resource modules are looked up per thread, then globally, then from the application.
 * Messages pass through window preprocessing and the application's response table before dispatch,
 * and condemned windows are deleted after dispatch and on exit.
 */
#include "core/application.h"

#include "core/companion_registration.h"

#include "base/pending_events.h"
#include "events/exceptions.h"
#include "core/frame_window.h"
#include "core/pending_event_wake.h"
#include "core/tip_services.h"
#include "events/response_table.h"
#include "core/window.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {

// The first application constructed in the process, until it is destroyed; unlike the thread
// state's Application, it is shared by all threads.
TApplication* processApplication = nullptr;
// Set only by SetGlobalRsc; GetCommonRsc and GetLocalizedRsc fall back to these when the thread
// has no module of its own.
TModule* globalCommonRsc = nullptr;
TModule* globalLocalizedRsc = nullptr;

// Windows being deleted by DeleteCondemned; a destructor that uncondemns one takes it out.
thread_local std::deque<TWindow*> deleting;

}  // namespace

// Construction

TApplication::TApplication(const char* name, TModule*& module) : TModule(name ? name : "", nullptr)
{
    Construct(name);
    // The caller's module pointer is set only after Construct has initialised the module with its
    // instance.
    module = this;
}

TApplication::TApplication(const char* name) : TModule(name ? name : "", nullptr) { Construct(name); }

void TApplication::Construct(const char*)
{
    GetWinMainParams();
    // The instance stored by SetWinMainParams, or the executable's own module when none was
    // stored.
    InitModule(WinMainParams().Instance ? WinMainParams().Instance : ::GetModuleHandleA(nullptr));
    TThreadState& state = TThreadState::Current();
    state.Application = this;
    ownerState_ = &state;
    // Only the first application becomes the process's application and the module for exception
    // texts; later ones are thread applications only.
    if (!processApplication) {
        processApplication = this;
        SetExceptionTextModule(this);
        SetMainThread();  // this thread is the interface thread that other threads reach
    }
    // Events that other threads queue for this thread wake its loop from now on.
    OpenThreadPendingEvents();
    TPendingEventWake::Register(::GetCurrentThreadId());
    RegisterWithCompanions(GetHandle());
}

TApplication::~TApplication()
{
    // The thread's popup text is a window of this application.
    if (TPopupTextService* service = PopupTextService()) service->Hide(nullptr);
    // Windows condemned before shutdown are deleted while the thread state and services still
    // exist.
    DeleteCondemned();
    owned_.clear();
    if (TWindow* main = mainWindowBase_) {
        main->Destroy();
        delete main;  // its destructor clears MainWindow
        MainWindow = nullptr;
        mainWindowBase_ = nullptr;
    }
    // A second pass deletes windows that the main window's destruction condemned.
    DeleteCondemned();
    TThreadState& state = TThreadState::Current();
    // Only modules the thread owns are deleted; borrowed ones are just forgotten.
    if (state.CommonRscOwned) delete state.CommonRsc;
    if (state.LocalizedRscOwned) delete state.LocalizedRsc;
    state.CommonRsc = state.LocalizedRsc = nullptr;
    state.CommonRscOwned = state.LocalizedRscOwned = false;
    UnregisterFromCompanions(GetHandle());
    // The thread's interface ends: whoever waits for it now, or asks later, is answered at once.
    TPendingEventWake::Unregister();
    CloseThreadPendingEvents();
    // Each pointer is cleared only while it still points here, so another application that took
    // over the thread or process keeps its place.
    if (state.Application == this) state.Application = nullptr;
    if (processApplication == this) {
        processApplication = nullptr;
        SetExceptionTextModule(nullptr);
    }
}

void TApplication::SetWinMainParams(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow)
{
    TWinMainParams& params = WinMainParams();
    params.Instance = instance;
    params.PrevInstance = prevInstance;
    // A null command line is stored as empty, so GetCmdLine returns a valid string.
    params.CmdLine = cmdLine ? cmdLine : "";
    params.CmdShow = cmdShow;
}

void TApplication::GetWinMainParams()
{
    const TWinMainParams& params = WinMainParams();
    PrevInstance = params.PrevInstance;
    CmdShow = params.CmdShow;
    CmdLine = TString<char>(params.CmdLine.c_str());
}

const char* TApplication::GetCmdLine() { return WinMainParams().CmdLine.c_str(); }

// Modules

void TApplication::SetCommonRsc(TModule* module, bool owned)
{
    TThreadState& state = TThreadState::Current();
    // The old module is deleted only when owned and different from the new one; setting the same
    // owned module again with owned false keeps it alive and only drops the ownership.
    if (state.CommonRscOwned && state.CommonRsc != module) delete state.CommonRsc;
    state.CommonRsc = module;
    state.CommonRscOwned = owned;
}

void TApplication::SetLocalizedRsc(TModule* module, bool owned)
{
    TThreadState& state = TThreadState::Current();
    if (state.LocalizedRscOwned && state.LocalizedRsc != module) delete state.LocalizedRsc;
    state.LocalizedRsc = module;
    state.LocalizedRscOwned = owned;
}

TModule* TApplication::GetCommonRsc()
{
    TThreadState& state = TThreadState::Current();
    // Lookup order: the thread's own module, the global one, the thread's application, then the
    // default module when the thread has no application.
    if (state.CommonRsc) return state.CommonRsc;
    if (globalCommonRsc) return globalCommonRsc;
    return state.Application ? static_cast<TModule*>(state.Application) : &GetDefModule();
}

TModule* TApplication::GetLocalizedRsc()
{
    TThreadState& state = TThreadState::Current();
    if (state.LocalizedRsc) return state.LocalizedRsc;
    if (globalLocalizedRsc) return globalLocalizedRsc;
    return state.Application ? static_cast<TModule*>(state.Application) : &GetDefModule();
}

TModule* TApplication::GetGlobalCommonRsc() { return globalCommonRsc; }
TModule* TApplication::GetGlobalLocalizedRsc() { return globalLocalizedRsc; }

void TApplication::SetGlobalRsc(TModule* common, TModule* localized)
{
    globalCommonRsc = common;
    globalLocalizedRsc = localized;
}

TApplication* TApplication::GetApplicationObject() { return processApplication; }
TApplication* TApplication::GetThreadApplication() { return TThreadState::Current().Application; }

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window)
{
    TFrameWindow* old = MainWindow;
    if (old) {
        old->ClearFlag(wfMainWindow);
        old->Attr.ExStyle &= ~WS_EX_APPWINDOW;
        // A live window gets the style change at once; without a handle, Attr carries it to
        // creation.
        if (old->Handle) ::SetWindowLongPtrA(old->Handle, GWL_EXSTYLE, ::GetWindowLongPtrA(old->Handle, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_APPWINDOW));
    }
    MainWindow = window;
    mainWindowBase_ = window;  // converted now, while the object is whole
    if (window) {
        window->SetFlag(wfMainWindow);
        window->Attr.ExStyle |= WS_EX_APPWINDOW;
        if (window->Handle) ::SetWindowLongPtrA(window->Handle, GWL_EXSTYLE, ::GetWindowLongPtrA(window->Handle, GWL_EXSTYLE) | LONG_PTR(WS_EX_APPWINDOW));
    }
    // The previous main window is returned, not deleted.
    return old;
}

void TApplication::ForgetMainWindow(const TWindow* window)
{
    // Called from the window's destructor, when its frame part is gone already: compare with the window
    // part recorded at SetMainWindow, never convert the frame pointer now.
    if (MainWindow && mainWindowBase_ == window) {
        MainWindow = nullptr;
        mainWindowBase_ = nullptr;
    }
}

// The three-dimensional controls library exists only on systems of major version 3 and older; on every
// later system, this one included, controls are three-dimensional already and both calls do nothing.
void TApplication::EnableCtl3d(bool) {}
void TApplication::EnableCtl3dAutosubclass(bool) {}

// Start and run

int TApplication::Start()
{
    try {
        // InitApplication runs only when no previous instance was recorded; InitInstance runs each
        // time.
        if (!PrevInstance) InitApplication();
        InitInstance();
        return 0;
    } catch (AException& x) {
        // A start that failed never answers 0 (success), even when the user chose to go past the error.
        const int answer = ReportException(x, 0);
        // For example, an answer of 0 returns FailedRunExitCode, while an answer of 3 returns 3.
        return answer != 0 ? answer : FailedRunExitCode;
    }
}

int TApplication::Run()
{
    try {
        // Run starts the application itself only when there is no main window yet, so after Start
        // it goes straight to the loop.
        if (!MainWindow) {
            if (!PrevInstance) InitApplication();
            InitInstance();
        }
        return RunLoop();
    } catch (AException& x) {
        // The error is shown; a run that an error ended never reports success, even when the user
        // chose to go past it.
        FlushQueue();
        running_ = false;
        // A nonzero answer passes the error on to Run's caller.
        if (ReportException(x, 0)) throw;
        return exitCode_ != 0 ? exitCode_ : FailedRunExitCode;
    } catch (...) {
        FlushQueue();
        running_ = false;
        // Any other exception gets TermInstance with the current exit code before it propagates.
        TermInstance(exitCode_);
        throw;
    }
}

void TApplication::InitApplication()
{
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void TApplication::InitInstance()
{
    TMsgThread::InitInstance();
    InitMainWindow();
    // InitMainWindow must leave a main window, or startup raises.
    if (!MainWindow) TXInvalidMainWindow::Raise();
    // Applied again so the main-window flag and style hold even when InitMainWindow assigned
    // MainWindow directly.
    SetMainWindow(MainWindow);
    MainWindow->Create();
    MainWindow->ShowWindow(CmdShow);
}

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, GetName().c_str())); }

int TApplication::TermInstance(int code) { return code; }

// With no main window the application can always close.
bool TApplication::CanClose() { return !MainWindow || MainWindow->CanClose(); }

void TApplication::CmExit()
{
    // WM_CLOSE is sent, not posted, so the close has been handled before the windows it condemned
    // are deleted.
    if (MainWindow && MainWindow->Handle) ::SendMessageA(MainWindow->Handle, WM_CLOSE, 0, 0);
    DeleteCondemned();
}

// The loop

int TApplication::ReportException(AException& exception, unsigned questionId)
{
    // A framework error reports itself (a window error forgets its window first); any other goes to Error.
    if (auto* framework = dynamic_cast<TXTarn*>(&exception)) return framework->Unhandled(this, questionId);
    return Error(exception, 0, questionId);
}

int TApplication::MessageLoop()
{
    exitCode_ = 0;
    // Saved and restored, so a nested loop such as BeginModal's leaves the outer loop's break flag
    // as it found it.
    const bool savedBreak = breakLoop_;
    breakLoop_ = false;
    constexpr ULONGLONG Never = std::numeric_limits<ULONGLONG>::max();
    DWORD timeout = INFINITE;
    ULONGLONG nextTimer = 0;
    while (!breakLoop_) {
        try {
            bool timerDue = true;
            if (WaitForMessage(timeout)) {
                if (PumpWaitingMessages()) OnIdle();
                // A message that wakes the loop before the timer is due asks
                // OnMainLoopTimer(false) for the next wait; for example, interval 50 sets
                // nextTimer to now+50, and a message at now+10 takes this path.
                if (::GetTickCount64() <= nextTimer) {
                    const int next = OnMainLoopTimer(false);
                    timeout = next < 0 ? INFINITE : DWORD(next);
                    timerDue = false;
                }
            }
            // A timed-out wait, or a message at or after nextTimer, runs the timer; a negative
            // interval means wait forever and never time out.
            if (timerDue && !breakLoop_) {
                const int interval = OnMainLoopTimer(true);
                timeout = interval < 0 ? INFINITE : DWORD(interval);
                nextTimer = interval < 0 ? Never : ::GetTickCount64() + ULONGLONG(interval);
            }
            // Late tasks run on every pass, whichever event woke the loop.
            RunLateTasks();
        } catch (AException& x) {
            // A nonzero answer ends the loop with that answer as exit code and posts a quit; zero
            // keeps the loop running.
            if (const int answer = ReportException(x, 32765)) {
                exitCode_ = answer;
                ::PostQuitMessage(answer);
                break;
            }
        }
    }
    breakLoop_ = savedBreak;
    return exitCode_;
}

bool TApplication::OnIdle()
{
    // Events queued by other threads are handled before the main window and the idle procedures.
    ProcessThreadPendingEvents();
    if (MainWindow) static_cast<TWindow*>(MainWindow)->OnIdle();
    // By index: a procedure may open a window whose layer adds its own procedure.
    for (size_t i = 0; i < idleProcs_.size(); ++i) idleProcs_[i]();
    // A popup text bound to a region goes once the mouse has left it.
    if (TPopupTextService* service = PopupTextService()) service->PossiblyKill();
    ++changeCount_;
    // OnIdle always returns false.
    return false;
}

void TApplication::AddIdleProc(TIdleProc proc)
{
    // Null and already added procedures are ignored; the rest run in the order added.
    if (proc && std::find(idleProcs_.begin(), idleProcs_.end(), proc) == idleProcs_.end()) idleProcs_.push_back(proc);
}

void TApplication::PostDispatchAction()
{
    DeleteCondemned();
    MSG msg;
    // OnIdle runs only when the queue holds no further message.
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) OnIdle();
}

bool TApplication::ProcessMsg(MSG& msg)
{
    ++changeCount_;
    if (ProcessAppMsg(msg)) return false;
    ::TranslateMessage(&msg);
    if (!msg.hwnd) {
        // A thread message is looked up first with its wParam as id, with message 0 for
        // WM_COMMAND, then by message alone.
        TEventInfo byParam(msg.message == WM_COMMAND ? 0 : msg.message, UINT(msg.wParam));
        if (Find(byParam)) {
            Dispatch(byParam, msg.wParam, msg.lParam);
            return true;
        }
        TEventInfo plain(msg.message);
        if (Find(plain)) {
            Dispatch(plain, msg.wParam, msg.lParam);
            return true;
        }
    }
    ::DispatchMessageA(&msg);
    // Reached only after DispatchMessageA; a thread message the table handled returns before it.
    DeleteCondemned();
    return false;
}

bool TApplication::ProcessAppMsg(MSG& msg)
{
    const HWND desktop = ::GetDesktopWindow();
    // Walks from the target window up through its parents, skipping windows with no object, until
    // one preprocesses the message.
    for (HWND h = msg.hwnd; h && h != desktop; h = ::GetParent(h)) {
        TWindow* window = TWindow::GetWindowPtr(h, this);
        if (!window) continue;
        if (window->PreProcessMsg(msg)) return true;
        // A window with this flag ends the walk before its ancestors see the message.
        if (window->IsStateFlagSet(wsStopPreTranslate)) return false;
    }
    return false;
}

// Modal loops

int TApplication::BeginModal(TWindow* window, int flags)
{
    TModalFrame frame;
    frame.Window = window;
    frame.WindowHandle = window ? window->Handle : nullptr;
    // System- or task-modal disables every enabled window of the thread except the modal one.
    if (flags & (MB_SYSTEMMODAL | MB_TASKMODAL)) {
        struct Collect {
            HWND except;
            std::vector<HWND>* list;
        } collect{frame.WindowHandle, &frame.Disabled};
        const BOOL ok = ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM data) -> BOOL {
            auto& c = *reinterpret_cast<Collect*>(data);
            if (h != c.except && ::IsWindowEnabled(h)) c.list->push_back(h);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&collect));
        // Enumeration failure returns -1 before anything is disabled.
        if (!ok) return -1;
    } else if (frame.WindowHandle) {
        frame.Disabled.push_back(frame.WindowHandle);
    }
    for (HWND h : frame.Disabled) ::EnableWindow(h, FALSE);

    TThreadState& state = TThreadState::Current();
    state.ModalFrames.push_back(&frame);
    // Pop's destructor runs on any exit from MessageLoop, an exception included, so the frame is
    // always removed and its windows re-enabled.
    struct Pop {
        TThreadState& state;
        TModalFrame& frame;
        ~Pop()
        {
            state.ModalFrames.erase(std::remove(state.ModalFrames.begin(), state.ModalFrames.end(), &frame),
                                    state.ModalFrames.end());
            // Re-enabled in reverse order, skipping windows that were destroyed meanwhile.
            for (auto it = frame.Disabled.rbegin(); it != frame.Disabled.rend(); ++it)
                if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
        }
    } pop{state, frame};
    return MessageLoop();
}

void TApplication::EndModal(int code)
{
    BreakMessageLoop(code);
    ++changeCount_;
    TThreadState& state = TThreadState::Current();
    if (state.ModalFrames.empty()) return;
    TModalFrame& frame = *state.ModalFrames.back();
    // EndModal re-enables the innermost frame at once and clears its list, so Pop later finds
    // nothing to redo.
    for (auto it = frame.Disabled.rbegin(); it != frame.Disabled.rend(); ++it)
        if (::IsWindow(*it)) ::EnableWindow(*it, TRUE);
    frame.Disabled.clear();
}

// Deferred deletion

void TApplication::Condemn(TWindow* window)
{
    if (!window || window->IsStateFlagSet(wsCondemned)) return;  // a second condemnation changes nothing
    if (window->Parent) {
        window->Parent->RemoveChild(window);
        window->Parent = nullptr;
    }
    // Condemned windows are chained through SiblingList, so the old sibling link is cut.
    window->SiblingList = nullptr;
    window->SetStateFlag(wsCondemned);
    if (!condemned_) {
        condemned_ = window;
        return;
    }
    // Appended at the tail: condemning A then B deletes A first, then B.
    TWindow* last = condemned_;
    while (last->SiblingList) last = last->SiblingList;
    last->SiblingList = window;
}

void TApplication::Uncondemn(TWindow* window)
{
    if (!window) return;
    window->ClearStateFlag(wsCondemned);
    // Taking it out of the deleting queue saves a window that a running destructor uncondemns.
    std::erase(deleting, window);
    TWindow** link = &condemned_;
    while (*link && *link != window) link = &(*link)->SiblingList;
    if (*link) {
        *link = window->SiblingList;
        window->SiblingList = nullptr;
    }
}

bool TApplication::IsCondemned(const TWindow* window) const
{
    for (TWindow* w = condemned_; w; w = w->SiblingList)
        if (w == window) return true;
    // A window already taken by DeleteCondemned but not yet deleted still counts as condemned.
    return std::find(deleting.begin(), deleting.end(), window) != deleting.end();
}

void TApplication::DeleteCondemned()
{
    // Take the whole list first: a destructor may condemn or uncondemn other windows meanwhile.
    for (TWindow* w = condemned_; w;) {
        TWindow* next = w->SiblingList;
        w->SiblingList = nullptr;
        deleting.push_back(w);
        w = next;
    }
    // Windows condemned by destructors from here on start a fresh list, deleted by a later call.
    condemned_ = nullptr;
    while (!deleting.empty()) {
        TWindow* w = deleting.front();
        deleting.pop_front();
        // Popped and unflagged before deletion, so during its destructor the window is no longer
        // reported condemned.
        w->ClearStateFlag(wsCondemned);
        delete w;
    }
}

// Tables and dispatch

LRESULT TApplication::Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam)
{
    return TEventHandler::Dispatch(info, wParam, lParam);
}

bool TApplication::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TApplication;
    // The application's own table handles only CM_EXIT.
    static constexpr auto table = ResponseTable<T>(Command<CM_EXIT, &T::CmExit>);
    return SearchTables<T>(this, table, info, match);
}

// The hints switch is per thread.
void EnableHints(bool enable) { TThreadState::Current().HintsEnabled = enable; }
bool HintsEnabled() { return TThreadState::Current().HintsEnabled; }
