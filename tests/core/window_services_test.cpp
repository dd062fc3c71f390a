// Window services and the edges of the window core: aliases of existing handles, filters and plug-ins,
// creation failures, scope objects, context menus, the being-deleted rule, loop errors and the global
// exception report.

#include "core_fixture.h"
#include "tests/events/dispatch_index_check.h"

#include "core/event_filter.h"
#include "events/exceptions.h"
#include "core/menu.h"
#include "events/response_table.h"
#include "core/thread_state.h"
#include "core/window_exception.h"
#include "core/window_scopes.h"
#include "platform/windows/input.h"

#include <string>

using kxtest::CoreTest;

namespace {

// Shared by the handlers below. Only the tests that read it clear it first.
std::string trace;

using WindowServicesTest = CoreTest;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    // A distinct answer shows whether a message still reaches the procedure that was installed
    // before the alias.
    if (msg == WM_USER + 5) return 55;
    return DefWindowProcA(hwnd, msg, w, l);
}

class TAliasUser : public TWindow {
public:
    // Wraps an existing handle instead of creating one.
    explicit TAliasUser(HWND handle) : TWindow(handle) {}
    LRESULT EvUser6() { return 66; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TAliasUser>(Message<WM_USER + 6, Crack::None, &TAliasUser::EvUser6>);
        return SearchTables<TAliasUser, TWindow>(this, table, info, match);
    }
};

TEST_F(WindowServicesTest, AnAliasSubclassesAForeignHandleAndGivesItBack)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = "PlainForeign";
    RegisterClassA(&wc);
    HWND handle = CreateWindowExA(0, "PlainForeign", "Foreign", WS_POPUP, 5, 6, 70, 80, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowPtr(handle), nullptr);  // not an object of ours
    {
        // The alias reads its title and size from the handle: "Foreign" and a width of 70, as
        // passed to CreateWindowExA.
        TAliasUser alias(handle);
        EXPECT_EQ(GetWindowPtr(handle), &alias);
        EXPECT_STREQ(alias.GetTitle(), "Foreign");
        EXPECT_EQ(alias.Attr.W, 70);
        EXPECT_EQ(SendMessageA(handle, WM_USER + 6, 0, 0), 66);  // our table
        EXPECT_EQ(SendMessageA(handle, WM_USER + 5, 0, 0), 55);  // the previous procedure
        // The alias answers WM_VKEYTOITEM with -1, which tells a list box to take its default
        // action.
        EXPECT_EQ(SendMessageA(handle, WM_VKEYTOITEM, 0, 0), -1);
    }
    EXPECT_TRUE(IsWindow(handle));  // an alias never destroys the handle it was given
    EXPECT_EQ(GetWindowPtr(handle), nullptr);
    // Ending the alias restores PlainProc as the procedure of the handle.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(handle, GWLP_WNDPROC)), &PlainProc);
    DestroyWindow(handle);
}

class TFilter : public TEventFilter {
public:
    using TEventFilter::TEventFilter;
    LRESULT EvUser(WPARAM w)
    {
        // The current event names the window the filter is bound to, as though the message had
        // been sent to that window.
        const TCurrentEvent& event = TThreadState::Current().CurrentEvent;
        seenWindow = event.Win;
        Flag1 = 1;
        // With a wParam of 21, the handler returns 42.
        return LRESULT(w * 2);
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TFilter>(Message<WM_USER, Crack::WParam, &TFilter::EvUser>);
        // Only one class is given to SearchTables, so no base table is searched after this one.
        return SearchTables<TFilter>(this, table, info, match);
    }
    TWindow* seenWindow = nullptr;
};

TEST_F(WindowServicesTest, AFilterHandlesMessagesAsIfSentToItsWindow)
{
    auto* w = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Filtered");
    TFilter filter(w);
    EXPECT_EQ(filter.HandleMessage(WM_USER, 21, 0), 42);
    EXPECT_EQ(filter.seenWindow, w);
    EXPECT_EQ(filter.Flag1, 1);
    EXPECT_EQ(TThreadState::Current().CurrentEvent.Win, nullptr);  // restored
    EXPECT_EQ(filter.HandleMessage(WM_USER + 99, 0, 0), 0);
    EXPECT_EQ(filter.Flag1, 0);  // cleared before every message
    // A filter without a window answers 0 even for WM_USER, which has a row.
    TFilter unbound(nullptr);
    EXPECT_EQ(unbound.HandleMessage(WM_USER, 1, 0), 0);
    delete w;
}

class TFailingCreate : public TWindow {
public:
    explicit TFailingCreate(TWindow* parent) : TWindow(parent, "Broken") {}
    // Returning no handle forces Create to fail.
    HWND PerformCreate(UINT_PTR) override { return nullptr; }
};

TEST_F(WindowServicesTest, CreationFailuresNameTheWindow)
{
    TFailingCreate alone(nullptr);
    try {
        alone.Create();
        FAIL() << "no exception";
    } catch (const TXWindow& x) {
        // A window that fails on its own reports 32747. A child that fails while its parent's
        // Create runs reports 32745, as the second case shows.
        EXPECT_EQ(x.GetResId(), 32747u);
        EXPECT_STREQ(x.what(), "Internal error: Create fail for window Broken, 0, ");
    }
    auto* parent = new TWindow(static_cast<TWindow*>(nullptr), "Parent");
    parent->Attr.Style = WS_POPUP;
    // The failing child is not deleted here; it goes with the parent.
    new TFailingCreate(parent);
    try {
        parent->Create();
        FAIL() << "no exception";
    } catch (const TXWindow& x) {
        EXPECT_EQ(x.GetResId(), 32745u);
    }
    delete parent;
}

TEST_F(WindowServicesTest, ConfigurationNamesNeedAnIdentity)
{
    TWindow w(static_cast<TWindow*>(nullptr));
    TFileName name;
    // No identity, and then an empty one, both give no name. Only "Mixer" yields a path that ends
    // in System/WinConfig/Mixer.set.
    EXPECT_FALSE(w.GetConfigFileName(name));
    w.SetIdentity("");
    EXPECT_FALSE(w.GetConfigFileName(name));
    w.SetIdentity("Mixer");
    ASSERT_TRUE(w.GetConfigFileName(name));
    EXPECT_NE(name.GetNativePath().find("System/WinConfig/Mixer.set"), std::string::npos) << name.GetNativePath();
}

class TRedrawCounter : public TWindow {
public:
    TRedrawCounter() : TWindow(static_cast<TWindow*>(nullptr), "Redraw") {}
    void EvSetRedraw(bool on) { trace += on ? "on " : "off "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        // Crack::BoolW hands the wParam to the handler as a bool.
        static constexpr auto table = ResponseTable<TRedrawCounter>(Message<WM_SETREDRAW, Crack::BoolW, &TRedrawCounter::EvSetRedraw>);
        return SearchTables<TRedrawCounter, TWindow>(this, table, info, match);
    }
};

TEST_F(WindowServicesTest, ScopesRestoreRedrawingFocusAndCursor)
{
    auto* w = MakeTop<TRedrawCounter>();
    trace.clear();
    {
        // The nested scope sends nothing. The trace reads "off " after the inner scope ends and
        // "off on " after the outer one.
        TStopRedraw outer(*w);
        {
            TStopRedraw inner(*w);
        }
        EXPECT_EQ(trace, "off ");  // only the outermost scope switches
    }
    EXPECT_EQ(trace, "off on ");

    auto* other = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Other");
    SetFocus(w->Handle);
    {
        // The saver records the focused window when it is made and gives focus back to it when the
        // scope ends.
        TFocusSaver saver;
        SetFocus(other->Handle);
    }
    EXPECT_EQ(GetFocus(), w->Handle);

    const HCURSOR before = GetCursor();
    {
        // The wait cursor stays for the life of the scope, and the cursor that was there before
        // returns when it ends.
        TWaitCursor busy;
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(GetCursor(), before);
    delete other;
    delete w;
}

TEST_F(WindowServicesTest, AWindowMarkedBeingDeletedGoesAloneToDeferredDeletion)
{
    auto* parent = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Parent");
    auto* child = new TWindow(parent, "Child");
    child->Attr.W = child->Attr.H = 50;
    child->Create();
    auto* grandchild = new TWindow(child, "Grandchild");
    grandchild->Create();
    child->SetStateFlag(wsBeingDeleted);
    // Any message to a window marked as being deleted, here a mouse move, sends it to the
    // application's condemned list. It also takes the window out of its parent's children, which
    // leaves NumChildren at 0.
    SendMessageA(child->Handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(app->IsCondemned(child));
    EXPECT_FALSE(parent->IsStateFlagSet(wsBeingDeleted));  // the parent is left as it was
    EXPECT_FALSE(grandchild->IsStateFlagSet(wsBeingDeleted));
    EXPECT_EQ(parent->NumChildren(), 0);
    // The child is no longer among the parent's children, so it has to be deleted through the
    // condemned list.
    app->DeleteCondemned();
    delete parent;
}

TEST_F(WindowServicesTest, AMarkedWindowDeletedDirectlyLeavesItsParentsRing)
{
    auto* parent = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Parent");
    auto* first = new TWindow(parent, "First");
    auto* marked = new TWindow(parent, "Marked");
    marked->SetStateFlag(wsBeingDeleted);
    delete marked;
    ASSERT_EQ(parent->NumChildren(), 1);
    EXPECT_EQ(parent->GetFirstChild(), first);
    EXPECT_EQ(first->Next(), first);  // the ring closes over the gap
    delete parent;  // deletes its children: a dangling one would be deleted twice
}

// A window that picks the first item of a menu as soon as the menu waits for the user.
class TMenuUser : public TWindow {
public:
    TMenuUser() : TWindow(static_cast<TWindow*>(nullptr), "Context") {}
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        // WM_ENTERIDLE with MSGF_MENU arrives while the menu waits. The picked flag makes sure the
        // keys are sent only once. Down followed by Return chooses the first item, 901.
        if (msg == WM_ENTERIDLE && w == MSGF_MENU && !picked) {
            picked = true;
            kxp::input::TapKey(VK_DOWN);
            kxp::input::TapKey(VK_RETURN);
        }
        return TWindow::WindowProc(msg, w, l);
    }
    void CmPlay() { played = true; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMenuUser>(Command<901, &TMenuUser::CmPlay>);
        return SearchTables<TMenuUser, TWindow>(this, table, info, match);
    }
    bool picked = false, played = false;
};

TEST_F(WindowServicesTest, TheContextMenuShowsAtTheClickAndItsCommandIsRouted)
{
    auto* w = MakeTop<TMenuUser>();
    auto* menu = new TPopupMenu();
    menu->AppendMenu(MF_STRING, 901, "&Play");
    // Answers the menu assigned before, and there was none.
    EXPECT_EQ(w->AssignContextMenu(menu), nullptr);
    EXPECT_EQ(w->GetContextMenu(), menu);
    // The right click opens the context menu. The chosen item's command 901 then reaches CmPlay
    // through the window's table.
    kxp::input::Click(100, 100, VK_RBUTTON);
    kxp::input::PumpMessages();
    EXPECT_TRUE(w->picked);
    EXPECT_TRUE(w->played);
    delete w;
}

class TThrowingApp : public TApplication {
public:
    TThrowingApp() : TApplication("Errors") {}
    // Records the message, the caption id and the question id of each failure. The answer it
    // returns decides the loop: 0 goes on, -1 stops.
    int Error(const AException& exception, unsigned captionId, unsigned questionId) override
    {
        reports += std::string(exception.what()) + "|" + std::to_string(captionId) + "|" + std::to_string(questionId) + " ";
        return answer;
    }
    int answer = 0;
    std::string reports;
};

// Fails; the message it leaves wakes the loop for the tasks after it.
void Throw(long id, long)
{
    PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
    TXTarn::Raise(unsigned(id));
}

TEST(ApplicationErrors, TheLoopAsksWhetherToResumeAndQuitsWithTheAnswer)
{
    // This test uses no fixture, so it resets the window manager and sets the clock itself.
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    {
        TThrowingApp application;
        // Two failing tasks, 32761 and then 32744, each reported once and in that order, with
        // caption 32766 and question 32765.
        application.ProgramLateTask(&Throw, 32761, 0);
        application.ProgramLateTask(&Throw, 32744, 0);
        // Wakes the loop for the first task.
        PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
        application.answer = 0;  // go on after the first
        application.ProgramLateTask([](long, long) { TApplication::GetThreadApplication()->BreakMessageLoop(0); }, 0, 0);
        // With the answer 0 the loop resumes after both failures, and the last task ends it with
        // 0.
        EXPECT_EQ(application.MessageLoop(), 0);
        EXPECT_EQ(application.reports, "Out of memory|32766|32765 Internal error: Menu creation failure|32766|32765 ");

        application.reports.clear();
        application.answer = -1;  // stop
        application.ProgramLateTask(&Throw, 32761, 0);
        PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
        // With the answer -1 the loop stops at the first failure and returns that answer.
        EXPECT_EQ(application.MessageLoop(), -1);
        MSG msg;
        bool quitPosted = false;  // so that enclosing loops end too
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) quitPosted |= msg.message == WM_QUIT && int(msg.wParam) == -1;
        EXPECT_TRUE(quitPosted);
    }
    kxp::ResetWindowManager();
}

TEST(GlobalException, YesAnswersZeroAndEverythingElseMinusOne)
{
    kxp::ResetWindowManager();
    kxp::UseVirtualClock(1000);
    const TXTarn error(32761);
    // The key waits in the input queue until the message box reads it. Return presses the default
    // Yes, which gives 0, and 'N' gives -1.
    kxp::input::TapKey(VK_RETURN);  // Yes is the default button
    EXPECT_EQ(HandleGlobalException(error, nullptr, "Go on?"), 0);
    kxp::input::TapKey('N');
    EXPECT_EQ(HandleGlobalException(error, "Caption", "Go on?"), -1);
    kxp::input::TapKey(VK_RETURN);
    // A box that shows only OK answers -1 even when Return presses that button.
    EXPECT_EQ(HandleGlobalException(TXBase(""), nullptr, nullptr), -1);  // OK only
    kxp::ResetWindowManager();
}

TEST_F(WindowServicesTest, TheApplicationRegistersWithTheCompanionLibraries)
{
    for (const char* name : {"KxTabControl32", "KxComboBox32", "KxFlexTree"}) {
        WNDCLASSA wc;
        // Each class must be registered under the application's module handle.
        EXPECT_TRUE(GetClassInfoA(app->GetHandle(), name, &wc)) << name;
    }
}

TEST_F(WindowServicesTest, TheDispatchIndexAnswersAsTheWalkForEveryRowOfEveryClass)
{
    {
        TFilter filter(nullptr);
        TFailingCreate failing(nullptr);
        TRedrawCounter redraw;
        TMenuUser menuUser;
        // For each class, the answer of the dispatch index is compared with a walk through the
        // tables.
        for (TEventHandler* handler : std::initializer_list<TEventHandler*>{&filter, &failing, &redraw, &menuUser})
            kxtest::ExpectIndexAgreesWithWalk(*handler);
    }
    // The fixture's application goes before the TThrowingApp is made, so only one application
    // exists at a time.
    app.reset();
    TThrowingApp throwing;
    kxtest::ExpectIndexAgreesWithWalk(throwing);
}

}  // namespace
