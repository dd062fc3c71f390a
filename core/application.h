#pragma once
// TApplication: the client's application object. It owns the main window, runs the message loop with
// idle processing, a main-loop timer and late tasks, pre-translates messages through the window chain,
// runs modal loops, defers the deletion of closed windows and holds the message being handled (the current
// event) that default processing reads.

#include "base/module.h"
#include "base/tstring.h"
#include "events/command_enabler.h"
#include "events/event_handler.h"
#include "core/msg_thread.h"
#include "core/thread_state.h"

#include <memory>
#include <vector>

class AException;
class TFrameWindow;
class TWindow;

// Identifier of the command that closes the application.
inline constexpr UINT CM_EXIT = 24310;
// The exit code of a run that an error ended (a start that failed, for one).
inline constexpr int FailedRunExitCode = -1;

class TApplication : public TModule, public TMsgThread, public virtual TEventHandler {
public:
    TApplication(const char* name, TModule*& module);
    explicit TApplication(const char* name = nullptr);
    ~TApplication() override;

    // Process start parameters, recorded before the application is made.
    static void SetWinMainParams(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);
    void GetWinMainParams();
    static const char* GetCmdLine();

    // Resource modules: per thread, and the process-wide ones that start-up loads.
    static void SetCommonRsc(TModule* module, bool owned);
    static void SetLocalizedRsc(TModule* module, bool owned);
    static TModule* GetCommonRsc();
    static TModule* GetLocalizedRsc();
    static TModule* GetGlobalCommonRsc();
    static TModule* GetGlobalLocalizedRsc();
    static void SetGlobalRsc(TModule* common, TModule* localized);

    // The process's first application, and the calling thread's.
    static TApplication* GetApplicationObject();
    static TApplication* GetThreadApplication();

    TFrameWindow* GetMainWindow() const { return MainWindow; }
    TFrameWindow* SetMainWindow(TFrameWindow* window);
    void ForgetMainWindow(const TWindow* window);

    int MessageBox(HWND owner, const char* text, const char* caption = nullptr, UINT type = MB_OK);
    void EnableCtl3d(bool enable = true);
    void EnableCtl3dAutosubclass(bool enable);
    bool Ctl3dEnabled() const { return false; }
    HINSTANCE GetCtl3dModule() const { return nullptr; }

    // Start and run
    virtual int Start();
    int Run() override;
    virtual void InitApplication();
    void InitInstance() override;
    virtual void InitMainWindow();
    int TermInstance(int code) override;
    virtual bool CanClose();
    void CmExit();

    // The loop
    int MessageLoop() override;
    bool OnIdle() override;
    bool ProcessMsg(MSG& msg) override;
    virtual bool ProcessAppMsg(MSG& msg);
    void PostDispatchAction();

    // Hooks for derived applications.
    virtual bool OnCommand(int) { return false; }
    virtual void PreProcessMenu(HMENU) {}
    virtual bool OnCommandEnable(TCommandEnabler&) { return false; }

    // Modal loops
    int BeginModal(TWindow* window, int flags = MB_TASKMODAL);
    void EndModal(int code);

    // Deferred deletion
    void Condemn(TWindow* window);
    void Uncondemn(TWindow* window);
    virtual void DeleteCondemned();
    bool IsCondemned(const TWindow* window) const;

    // Owned helpers deleted with the application.
    void AddOwnedObject(std::unique_ptr<TObject> object) { owned_.push_back(std::move(object)); }

    // Idle work for windows outside the main window's tree (the upper layers' idle lists, such as the
    // dialogs that no frame window owns): each procedure runs once per idle pass, after the main window.
    // Adding a procedure twice keeps one entry.
    using TIdleProc = void (*)();
    void AddIdleProc(TIdleProc proc);

    TCurrentEvent& GetCurrentEvent() { return TThreadState::Current().CurrentEvent; }
    // Whether `state` is the state of the application's own thread (cheaper than asking for thread ids).
    bool IsOwnThread(const TThreadState& state) const { return &state == ownerState_; }
    unsigned long GetChangeCount() const { return changeCount_; }
    const TString<char>& GetCommandLine() const { return CmdLine; }
    int GetCmdShow() const { return CmdShow; }

    int Error(const AException& exception, unsigned captionId, unsigned questionId = 0) override;
    virtual LRESULT Dispatch(TEventInfo& info, WPARAM wParam, LPARAM lParam);
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

protected:
    HINSTANCE PrevInstance = nullptr;
    int CmdShow = SW_SHOWNORMAL;
    TFrameWindow* MainWindow = nullptr;
    TString<char> CmdLine;

private:
    void Construct(const char* name);
    // Asks the user about an exception (framework errors through their own Unhandled); 0 means go on.
    int ReportException(AException& exception, unsigned questionId);

    unsigned long changeCount_ = 0;
    std::vector<std::unique_ptr<TObject>> owned_;
    std::vector<TIdleProc> idleProcs_;
    TWindow* condemned_ = nullptr;  // linked through the windows' SiblingList
    TWindow* mainWindowBase_ = nullptr;  // MainWindow seen as a window
    TThreadState* ownerState_ = nullptr;  // the state of the thread that made the application
};

// The per-thread switch that hint texts read.
void EnableHints(bool enable);
bool HintsEnabled();

// Shows an exception that nobody handled: its message (or "Unknown TException"), the question when one is
// given, Yes/No with a question and OK without. Answers 0 for Yes and -1 otherwise.
int HandleGlobalException(const AException& exception, const char* caption = nullptr, const char* question = nullptr);
