// The dialog's own modal loop: the other top-level windows are disabled while it runs, nested dialogs,
// an exception inside the loop, enabling rules on idle, and every window enabled again on the way out.

#include "dialog_fixture.h"

#include "core/window_exception.h"

#include <functional>
#include <stdexcept>

using namespace dlgtest;

TEST_F(DialogTest, OwnLoopDisablesOthersAndEnablesThemOnEveryWayOut)
{
    // A second top-level window of the application, as a floating tool window would be.
    auto* other = new TWindow(static_cast<TWindow*>(nullptr), "Other");
    other->Attr.Style = WS_POPUP | WS_VISIBLE;
    other->Attr.W = 50, other->Attr.H = 50;
    ASSERT_TRUE(other->Create());
    std::unique_ptr<TWindow> ownedOther(other);

    auto* outer = new TSettingsDialog(frame, app.get());
    TSettingsDialog* inner = nullptr;
    struct {
        bool frameEnabled = true, otherEnabled = true, activeModal = false, outerEnabledInInner = true;
        bool outerEnabledAfterInner = false, frameEnabledAfterInner = true;
        int count = 0, innerCount = 0, innerResult = 0;
        bool dependentWhileOn = false, dependentWhileOff = true;
    } seen;

    frame->steps.push_back([&] {
        seen.frameEnabled = ::IsWindowEnabled(frame->Handle);
        seen.otherEnabled = ::IsWindowEnabled(other->Handle);
        seen.activeModal = ExistActiveModalDialog();
        seen.count = GetNumModalDialogs();
        // A nested dialog, over the outer one; it fails in a handler while its loop runs.
        inner = new TSettingsDialog(outer, app.get());
        ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
        // The loop answers -1 for the exception, which Execute reports as its failure.
        try {
            inner->Execute();
        } catch (const TXWindow& failure) {
            seen.innerResult = int(failure.GetResId());
        }
        seen.outerEnabledAfterInner = ::IsWindowEnabled(outer->Handle);
        seen.frameEnabledAfterInner = ::IsWindowEnabled(frame->Handle);
    });
    frame->steps.push_back([&] {
        seen.innerCount = GetNumModalDialogs();
        seen.outerEnabledInInner = ::IsWindowEnabled(outer->Handle);
        ::PostMessageA(inner->Handle, WM_USER + 5, 0, 0);  // its handler throws
    });
    // The rules run on every idle pass: the option's state reaches its dependant by the next step.
    frame->steps.push_back([&] { ::CheckDlgButton(outer->Handle, IDC_OPTION, BST_CHECKED); });
    frame->steps.push_back([&] {
        seen.dependentWhileOn = ::IsWindowEnabled(::GetDlgItem(outer->Handle, IDC_DEPENDENT));
        ::CheckDlgButton(outer->Handle, IDC_OPTION, BST_UNCHECKED);
    });
    frame->steps.push_back([&] {
        seen.dependentWhileOff = ::IsWindowEnabled(::GetDlgItem(outer->Handle, IDC_DEPENDENT));
        ::PostMessageA(outer->Handle, WM_COMMAND, IDOK, 0);
    });

    ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
    EXPECT_EQ(outer->Execute(), IDOK);

    EXPECT_FALSE(seen.frameEnabled);
    EXPECT_FALSE(seen.otherEnabled);
    EXPECT_TRUE(seen.activeModal);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.innerCount, 2);
    EXPECT_FALSE(seen.outerEnabledInInner);
    EXPECT_EQ(seen.innerResult, 32746);  // the exception ended the inner loop
    EXPECT_TRUE(seen.outerEnabledAfterInner);
    EXPECT_FALSE(seen.frameEnabledAfterInner);  // still the outer dialog's
    EXPECT_EQ(inner->Handle, nullptr);
    EXPECT_TRUE(seen.dependentWhileOn);
    EXPECT_FALSE(seen.dependentWhileOff);

    // Out of every loop: all enabled again, the outer dialog closed with its data read.
    EXPECT_EQ(outer->Handle, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(frame->Handle));
    EXPECT_TRUE(::IsWindowEnabled(other->Handle));
    EXPECT_EQ(GetNumModalDialogs(), 0);
    EXPECT_FALSE(ExistActiveModalDialog());
    EXPECT_EQ(outer->GetItemCheck(IDC_OPTION), unsigned(BST_UNCHECKED));
}

TEST_F(DialogTest, CancelEndsTheOwnLoopWithItsCode)
{
    auto* dialog = new TSettingsDialog(frame, app.get());
    frame->steps.push_back([&] { ::SendMessageA(dialog->Handle, WM_CLOSE, 0, 0); });
    ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
    EXPECT_EQ(dialog->Execute(), IDCANCEL);
    EXPECT_TRUE(::IsWindowEnabled(frame->Handle));
}

TEST_F(DialogTest, PlainDialogRunsInTheManagersModalBox)
{
    // TDialog alone: the dialog manager's box, bound to the object, closed by OK through the object.
    TDialog dialog(frame, MAKEINTRESOURCEA(IDD_SETTINGS), app.get());
    bool boundWhileOpen = false, frameDisabled = false;
    frame->steps.push_back([&] {
        boundWhileOpen = dialog.Handle && GetWindowPtr(dialog.Handle) == &dialog;
        frameDisabled = !::IsWindowEnabled(frame->Handle);
        ::PostMessageA(dialog.Handle, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(boundWhileOpen);
    EXPECT_TRUE(frameDisabled);
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_TRUE(::IsWindowEnabled(frame->Handle));
    EXPECT_FALSE(::IsWindow(dialog.Handle));
}

TEST_F(DialogTest, ExecuteOnTriggerWaitsForItsTestBeforeRunningTheDialog)
{
    // The test is asked every 20 ms of (virtual) time; the calls are noted as times since the start.
    struct TTrigger {
        ULONGLONG start = 0;
        int failOnCall = 0;  // 0: never
        std::vector<ULONGLONG> calls;
        static int Test(void* data)
        {
            auto& t = *static_cast<TTrigger*>(data);
            t.calls.push_back(::GetTickCount64() - t.start);
            return int(t.calls.size()) == t.failOnCall ? -1 : 0;
        }
    };

    // A negative answer gives up at once: no dialog is made.
    TDialog refused(frame, MAKEINTRESOURCEA(IDD_SETTINGS), app.get());
    TTrigger early{::GetTickCount64(), 3, {}};
    EXPECT_EQ(refused.ExecuteOnTrigger(1000, &TTrigger::Test, &early), -1);
    EXPECT_EQ(early.calls, (std::vector<ULONGLONG>{0, 20, 40}));
    EXPECT_EQ(refused.Handle, nullptr);

    // Never negative: after the time is up the dialog runs modal as usual.
    TDialog dialog(frame, MAKEINTRESOURCEA(IDD_SETTINGS), app.get());
    std::function<void()> closeWhenOpen = [&] {
        if (dialog.Handle) ::PostMessageA(dialog.Handle, WM_COMMAND, IDOK, 0);
        else frame->steps.push_back(closeWhenOpen);
    };
    frame->steps.push_back(closeWhenOpen);
    TTrigger quiet{::GetTickCount64(), 0, {}};
    EXPECT_EQ(dialog.ExecuteOnTrigger(100, &TTrigger::Test, &quiet), IDOK);
    EXPECT_EQ(quiet.calls, (std::vector<ULONGLONG>{0, 20, 40, 60, 80}));
    EXPECT_TRUE(dialog.IsModal());
}

TEST_F(DialogTest, AMissingTemplateFailsWithTheCodeOfTheWayItWasRun)
{
    constexpr int IDD_MISSING = 999;
    struct TCase {
        const char* way;
        std::function<void(TWindow*)> run;
        unsigned code;
    } cases[] = {
        {"modeless", [&](TWindow* parent) { TDialog(parent, MAKEINTRESOURCEA(IDD_MISSING), app.get()).Create(); }, 32747},
        {"manager's box", [&](TWindow* parent) { TDialog(parent, MAKEINTRESOURCEA(IDD_MISSING), app.get()).Execute(); }, 32746},
        {"own loop", [&](TWindow* parent) { (new Dialog(parent, IDD_MISSING, app.get()))->Execute(); }, 32746},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.way);
        unsigned code = 0;
        try {
            c.run(frame);
        } catch (const TXWindow& failure) {
            code = failure.GetResId();
        }
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(::IsWindowEnabled(frame->Handle));
        // The failed dialog is no longer waiting to be bound: the next one binds to its own object.
        auto* next = MakeDialog();
        ASSERT_NE(next->Handle, nullptr);
        EXPECT_EQ(GetWindowPtr(next->Handle), next);
        next->Destroy(IDCANCEL);
    }
}

TEST_F(DialogTest, FrameHintsAreOffWhileAnOwnLoopRunsAndBackOnEveryWayOut)
{
    ASSERT_TRUE(HintsEnabled());
    auto* outer = new TSettingsDialog(frame, app.get());
    TSettingsDialog* inner = nullptr;
    struct {
        bool inOuter = true, inInner = true, afterInner = true;
    } seen;
    frame->steps.push_back([&] {
        seen.inOuter = HintsEnabled();
        inner = new TSettingsDialog(outer, app.get());
        ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
        EXPECT_THROW(inner->Execute(), TXWindow);
        seen.afterInner = HintsEnabled();  // the outer loop still runs
    });
    frame->steps.push_back([&] {
        seen.inInner = HintsEnabled();
        ::PostMessageA(inner->Handle, WM_USER + 5, 0, 0);  // its handler throws
    });
    frame->steps.push_back([&] { ::PostMessageA(outer->Handle, WM_COMMAND, IDOK, 0); });
    ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
    EXPECT_EQ(outer->Execute(), IDOK);
    EXPECT_FALSE(seen.inOuter);
    EXPECT_FALSE(seen.inInner);
    EXPECT_FALSE(seen.afterInner);
    EXPECT_TRUE(HintsEnabled());

    // A loop ended by an exception gives the switch back too, and one that found it off leaves it off.
    for (const bool before : {true, false}) {
        EnableHints(before);
        auto* failing = new TSettingsDialog(frame, app.get());
        frame->steps.push_back([&] { ::PostMessageA(failing->Handle, WM_USER + 5, 0, 0); });
        ::PostMessageA(frame->Handle, WM_NULL, 0, 0);
        EXPECT_THROW(failing->Execute(), TXWindow);
        EXPECT_EQ(HintsEnabled(), before);
    }
    EnableHints(true);
}
