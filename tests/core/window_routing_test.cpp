// Commands, notifications and command-enabling requests find their handlers through the window chain and
// the application, by the routing rules of the window core.

#include "core_fixture.h"

#include "core/control.h"
#include "events/response_table.h"

#include <string>

using kxtest::CoreTest;

namespace {

constexpr UINT CM_SAVE = 101, CM_RANGE_FIRST = 200, CM_RANGE_LAST = 209, CM_APP_ONLY = 300, CM_NOBODY = 301;
constexpr UINT CM_GRAND = 302;
constexpr UINT ID_BUTTONS_FIRST = 500, ID_BUTTONS_LAST = 509, ID_LIST = 600, ID_OWN = 700, ID_PLAIN = 701;
constexpr UINT ID_VALUE = 610;  // a value control, and by chance a command of the same number
constexpr UINT NOTE_PRIVATE = 0x87D3;

// Shared by every handler below and cleared in SetUp. Each entry ends with a space, so a test can
// compare the whole sequence of calls at once.
std::string trace;

class TTestApp : public TApplication {
public:
    TTestApp() : TApplication("Routing") {}
    // Answering false lets the command go on to the rows found by Find. The trace of CM_APP_ONLY
    // shows OnCommand running before CmAppOnly.
    bool OnCommand(int id) override
    {
        trace += "app.OnCommand(" + std::to_string(id) + ") ";
        return false;
    }
    void CmAppOnly() { trace += "app.CmAppOnly "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        // The table is built once. SearchTables looks through it and then through the TApplication
        // tables.
        static constexpr auto table = ResponseTable<TTestApp>(Command<CM_APP_ONLY, &TTestApp::CmAppOnly>);
        return SearchTables<TTestApp, TApplication>(this, table, info, match);
    }
};

class TParent : public TWindow {
public:
    TParent() : TWindow(static_cast<TWindow*>(nullptr), "Parent") {}
    void CmSave() { trace += "parent.CmSave "; }
    void CmRange(UINT id) { trace += "parent.CmRange(" + std::to_string(id) + ") "; }
    void BnRange(UINT code) { trace += "parent.BnRange(" + std::to_string(code) + ") "; }
    void ListAny(UINT code) { trace += "parent.ListAny(" + std::to_string(code) + ") "; }
    void OwnClicked() { trace += "parent.OwnClicked "; }
    void PlainClicked() { trace += "parent.PlainClicked "; }
    void Private(UINT code, LPARAM datum) { trace += "parent.Private(" + std::to_string(code) + "," + std::to_string(datum) + ") "; }
    // Test CommandsWithoutHandler shows that this row decides the state of CM_SAVE although CmSave
    // also handles it: the command is disabled and checked.
    void CeSave(TCommandEnabler& ce)
    {
        trace += "parent.CeSave ";
        ce.Enable(false), ce.SetCheck(true);
    }
    void CmValue() { trace += "parent.CmValue "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TParent;
        // Two rows match ID_LIST, one for NOTE_PRIVATE and one for any code. Test
        // PrivateNotificationsPassTheirDatumUntouched shows that the private code reaches Private
        // and not ListAny. ID_VALUE has both a command row and a notification row, so it tests
        // which one routing picks.
        static constexpr auto table = ResponseTable<T>(
            Command<CM_SAVE, &T::CmSave>, CommandRange<CM_RANGE_FIRST, CM_RANGE_LAST, &T::CmRange>,
            NotifyRange<BN_CLICKED, ID_BUTTONS_FIRST, ID_BUTTONS_LAST, &T::BnRange>,
            Notify<NOTE_PRIVATE, ID_LIST, &T::Private>, NotifyAnyCode<ID_LIST, &T::ListAny>,
            Notify<BN_CLICKED, ID_OWN, &T::OwnClicked>, Notify<BN_CLICKED, ID_PLAIN, &T::PlainClicked>,
            CommandEnable<CM_SAVE, &T::CeSave>, Command<ID_VALUE, &T::CmValue>, Notify<NOTE_PRIVATE, ID_VALUE, &T::Private>);
        return SearchTables<T, TWindow>(this, table, info, match);
    }
};

// A control object that handles its own click.
class TOwnButton : public TControl {
public:
    // TWindow is named in the initializer list although TOwnButton derives only from TControl. The
    // language allows this only for a virtual base, which the most derived class must construct
    // itself.
    TOwnButton(TWindow* parent, int id) : TWindow(parent, "Own"), TControl(parent, id, "Own", 0, 0, 50, 20) {}
    void Clicked() { trace += "button.Clicked "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        // A ChildNotify row lets the control take the BN_CLICKED that its parent receives about
        // it. Test AControlObjectHandles shows that the parent's own row for that click then stays
        // silent.
        static constexpr auto table = ResponseTable<TOwnButton>(ChildNotify<BN_CLICKED, &TOwnButton::Clicked>);
        return SearchTables<TOwnButton, TControl>(this, table, info, match);
    }
    // Returning "Button" makes Create build a platform button, whose handle is then passed as the
    // lParam of the notifications.
    const char* GetClassName() override { return "Button"; }
};

// A control object without rows of its own: its notifications go on to the parent.
class TPlainButton : public TControl {
public:
    TPlainButton(TWindow* parent, int id) : TWindow(parent, "Plain"), TControl(parent, id, "Plain", 0, 30, 50, 20) {}
    const char* GetClassName() override { return "Button"; }
};

class RoutingTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The fixture's application is destroyed before the TTestApp is made, so the two never
        // exist at the same time.
        app.reset();
        app = std::make_unique<TTestApp>();
        trace.clear();
        parent = MakeTop<TParent>();
        // The tests expect commands that nothing in the parent handles to end at the TTestApp.
        parent->SetFlag(wfMainWindow);
    }
    void TearDown() override
    {
        delete parent;
        CoreTest::TearDown();
    }
    // Packs the identifier into the low word and the code into the high word, as WM_COMMAND
    // carries them. The lParam is zero for menu commands, a control handle for control
    // notifications, or a datum for private codes.
    LRESULT Command(UINT id, UINT code, LPARAM control)
    {
        return SendMessageA(parent->Handle, WM_COMMAND, MAKEWPARAM(id, code), control);
    }
    TParent* parent = nullptr;
};

TEST_F(RoutingTest, RangesMatchNotificationsButMenuCommandsOnlyExactly)
{
    // A control without object (a plain platform button) notifies the parent.
    HWND plain = CreateWindowExA(0, "Button", "x", WS_CHILD, 0, 0, 10, 10, parent->Handle, HMENU(UINT_PTR(1)), nullptr, nullptr);
    // The identifiers sent are 500, 509 and 510. Only the first two fall inside the NotifyRange
    // row, and 510 reaches nobody, not even the application. The identifier in the wParam is what
    // counts; the button's own identifier 1 plays no part.
    for (UINT id : {ID_BUTTONS_FIRST, ID_BUTTONS_LAST, ID_BUTTONS_LAST + 1}) Command(id, BN_CLICKED, LPARAM(plain));
    // BN_CLICKED is code 0: its handler receives the identifier, as a command's does.
    EXPECT_EQ(trace, "parent.BnRange(500) parent.BnRange(509) ");

    trace.clear();
    // Identifier 200 is the first of the CommandRange row. Identifier 201 is not matched by that
    // range.
    for (UINT id : {CM_RANGE_FIRST, CM_RANGE_FIRST + 1}) Command(id, 0, 0);
    // The second identifier lies in the range, but menu commands are matched exactly; it ends with the
    // application, which declines it.
    EXPECT_EQ(trace, "parent.CmRange(200) app.OnCommand(201) ");
}

TEST_F(RoutingTest, AnyCodeRowGetsEveryCodeOfItsControl)
{
    // A real child window with identifier ID_LIST, so that the codes arrive as notifications from
    // a control.
    HWND list = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent->Handle, HMENU(UINT_PTR(ID_LIST)), nullptr, nullptr);
    Command(ID_LIST, 1, LPARAM(list));
    // Neither code 1 nor code 5 has a row of its own, so both fall to the any-code row.
    Command(ID_LIST, 5, LPARAM(list));
    EXPECT_EQ(trace, "parent.ListAny(1) parent.ListAny(5) ");
}

TEST_F(RoutingTest, AControlObjectHandlesItsOwnNotificationOrPassesItToTheParent)
{
    // These children are not deleted here; they go with the parent when TearDown deletes it.
    auto* own = new TOwnButton(parent, ID_OWN);
    auto* plainButton = new TPlainButton(parent, ID_PLAIN);
    own->Create();
    plainButton->Create();
    Command(ID_OWN, BN_CLICKED, LPARAM(own->Handle));
    EXPECT_EQ(trace, "button.Clicked ");  // the parent's row for the same click is not called
    trace.clear();
    // TPlainButton has no Find, so the click passes it by and reaches the parent's ID_PLAIN row.
    Command(ID_PLAIN, BN_CLICKED, LPARAM(plainButton->Handle));
    EXPECT_EQ(trace, "parent.PlainClicked ");
}

TEST_F(RoutingTest, PrivateNotificationsPassTheirDatumUntouched)
{
    const LPARAM datum = 0x5A5A1234;  // not a window handle
    // The datum is given as the lParam although no window has that value. The row still receives
    // the code and the datum exactly as sent.
    Command(ID_LIST, NOTE_PRIVATE, datum);
    EXPECT_EQ(trace, "parent.Private(" + std::to_string(NOTE_PRIVATE) + "," + std::to_string(datum) + ") ");
}

TEST_F(RoutingTest, APrivateNotificationWithAZeroDatumIsNoMenuCommand)
{
    // A zero lParam is how menu commands arrive, but the code is not zero. The message goes to
    // Private, and the Command<ID_VALUE> row stays unused.
    Command(ID_VALUE, NOTE_PRIVATE, 0);
    EXPECT_EQ(trace, "parent.Private(" + std::to_string(NOTE_PRIVATE) + ",0) ");
}

TEST_F(RoutingTest, UnhandledMenuCommandsGoToTheApplicationThenToTheDefaultProcedure)
{
    // The application's OnCommand sees the command first. It declines it, and the application's
    // table row then handles it.
    Command(CM_APP_ONLY, 0, 0);
    EXPECT_EQ(trace, "app.OnCommand(300) app.CmAppOnly ");
    trace.clear();
    // Nothing handles CM_NOBODY, so the result comes from the default procedure, which is zero.
    EXPECT_EQ(Command(CM_NOBODY, 0, 0), 0);
    EXPECT_EQ(trace, "app.OnCommand(301) ");
    // Dispatching a message that has no row calls no handler and answers 0.
    EXPECT_EQ(parent->DispatchMsg(WM_USER + 77, 0, 0, 0), 0);  // no row: nothing is called
}

// A window that routes the commands it receives to a grandchild first, as a frame routes to its client.
class TRouter : public TWindow {
public:
    TRouter() : TWindow(static_cast<TWindow*>(nullptr), "Router") {}
    TWindow* target = nullptr;
    void CmGrand() { trace += "router.CmGrand "; }
    void CmValue() { trace += "router.CmValue "; }
    void Private(UINT code, LPARAM datum) { trace += "router.Private(" + std::to_string(code) + "," + std::to_string(datum) + ") "; }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        // Unpacks the id, the control handle and the code, and hands them to the target's
        // EvCommand. The default processing there then goes leaf, middle, router, application, one
        // level at a time.
        if (msg == WM_COMMAND && target) return target->EvCommand(LOWORD(w), HWND(l), HIWORD(w));
        return TWindow::WindowProc(msg, w, l);
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TRouter>(Command<CM_GRAND, &TRouter::CmGrand>,
                                                             Command<ID_VALUE, &TRouter::CmValue>,
                                                             Notify<NOTE_PRIVATE, ID_VALUE, &TRouter::Private>);
        return SearchTables<TRouter, TWindow>(this, table, info, match);
    }
};

class TMiddle : public TWindow {
public:
    explicit TMiddle(TWindow* parent) : TWindow(parent, "Middle") {}
    void CmSave() { trace += "middle.CmSave "; }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TMiddle>(Command<CM_SAVE, &TMiddle::CmSave>);
        return SearchTables<TMiddle, TWindow>(this, table, info, match);
    }
};

TEST_F(RoutingTest, DefaultProcessingOffersARoutedCommandOneLevelUpAtATime)
{
    auto* router = MakeTop<TRouter>();
    auto* middle = new TMiddle(router);
    auto* leaf = new TWindow(middle, "Leaf");
    middle->Create();
    router->target = leaf;
    // The three commands stop at three different places. CM_SAVE stops at middle, one level above
    // leaf, and CM_GRAND at router, two levels up. CM_APP_ONLY reaches the application. TParent is
    // not in this chain.
    SendMessageA(router->Handle, WM_COMMAND, CM_SAVE, 0);
    SendMessageA(router->Handle, WM_COMMAND, CM_GRAND, 0);
    SendMessageA(router->Handle, WM_COMMAND, CM_APP_ONLY, 0);
    EXPECT_EQ(trace, "middle.CmSave router.CmGrand app.OnCommand(300) app.CmAppOnly ");

    // A private notification with a zero datum is a notification on the way up too, as at its receiver.
    trace.clear();
    // ID_VALUE has both a command row and a notification row in TRouter. Code NOTE_PRIVATE with a
    // zero lParam picks the notification row.
    SendMessageA(router->Handle, WM_COMMAND, MAKEWPARAM(ID_VALUE, NOTE_PRIVATE), 0);
    EXPECT_EQ(trace, "router.Private(" + std::to_string(NOTE_PRIVATE) + ",0) ");
    // Middle and leaf are not deleted separately; they go with the router.
    delete router;
}

class TRecordingEnabler : public TCommandEnabler {
public:
    using TCommandEnabler::TCommandEnabler;
    void Enable(bool enable) override
    {
        // The base Enable runs first, so the enabler's own record, read through GetHandled, is
        // kept as well.
        TCommandEnabler::Enable(enable);
        enabled = enable;
    }
    void SetText(const char*) override {}
    void SetCheck(bool check) override { checked = check; }
    bool enabled = false, checked = false;
};

TEST_F(RoutingTest, CommandsWithoutHandlerAreDisabledAndEnablingHandlersDecideFirst)
{
    struct Case {
        UINT id;
        bool enabled;
        bool checked;
    };
    // CM_SAVE has an enabling handler that disables and checks it although it has a command handler.
    for (const Case c : {Case{CM_RANGE_FIRST, true, false}, Case{CM_APP_ONLY, true, false},
                         Case{CM_NOBODY, false, false}, Case{CM_SAVE, false, true}}) {
        // Each case gets a fresh enabler for its command, and routing starts at the parent.
        TRecordingEnabler enabler(c.id, parent->Handle);
        parent->RouteCommandEnable(parent->Handle, enabler);
        // Every case is handled. CM_NOBODY has no handler anywhere, but it still comes back
        // handled, only disabled.
        EXPECT_TRUE(enabler.GetHandled()) << c.id;
        EXPECT_EQ(enabler.enabled, c.enabled) << c.id;
        EXPECT_EQ(enabler.checked, c.checked) << c.id;
    }
}

// A child of the frame that decides the state of CM_SAVE itself.
class TEnablingChild : public TWindow {
public:
    explicit TEnablingChild(TWindow* parent) : TWindow(parent, "Child") {}
    void CeSave(TCommandEnabler& ce)
    {
        trace += "child.CeSave ";
        ce.Enable(true);
    }
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        static constexpr auto table = ResponseTable<TEnablingChild>(CommandEnable<CM_SAVE, &TEnablingChild::CeSave>);
        return SearchTables<TEnablingChild, TWindow>(this, table, info, match);
    }
};

TEST_F(RoutingTest, TheFrameHasItsSayAfterAChildTargetHandledTheRequest)
{
    auto* child = new TEnablingChild(parent);
    child->Create();
    TRecordingEnabler enabler(CM_SAVE, parent->Handle);
    // The child is the target, so its row runs first and enables CM_SAVE. The frame's row then
    // runs and disables and checks it, and the last call decides the state.
    parent->RouteCommandEnable(child->Handle, enabler);
    EXPECT_EQ(trace, "child.CeSave parent.CeSave ");
    EXPECT_FALSE(enabler.enabled);  // the frame's row came last
    EXPECT_TRUE(enabler.checked);
}

}  // namespace
