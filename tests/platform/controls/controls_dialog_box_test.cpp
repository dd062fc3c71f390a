// Modal dialogs: EndDialog's code, the owner disabled while the dialog runs and enabled again on every way
// out (an answer, nested dialogs, WM_QUIT, a dialog destroyed from outside, an exception), WM_ENTERIDLE,
// and the keys the loop hands to the dialog manager. The tests act on the open dialog from the owner's
// WM_ENTERIDLE, or queue input before the dialog starts.

#include "tests/platform/controls/dialog_template_builder.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/wm_fixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using kxtest::DialogTemplateBuilder;
using kxtest::ExactBlock;
using kxtest::WmTest;
namespace input = kxp::input;

// What each dialog procedure does, by the dialog's caption.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> g_proc;

INT_PTR ModalProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_proc) return g_proc(h, msg, wParam, lParam);
    return FALSE;
}

// OK and Cancel end the dialog with their identifier.
INT_PTR EndOnCommand(HWND h, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 3)) {
        EndDialog(h, LOWORD(wParam) == 3 ? 300 : LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

std::string Caption(HWND h) {
    char text[64] = {};
    GetWindowTextA(h, text, sizeof text);
    return text;
}

class DialogBoxTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        timedOut = false;
        g_proc = &EndOnCommand;
        owner = Top("A", {100, 100, 700, 500});
        // A dialog that nothing answers would wait for ever: after an hour of virtual time the watchdog
        // ends it and the test fails.
        SetTimer(nullptr, 0, 3600 * 1000, &Watchdog);
        // The owner's enabling, as a trace.
        Rec().On("A", WM_ENABLE, [this](HWND, WPARAM w, LPARAM) {
            enabling += std::string(enabling.empty() ? "" : " ") + (w ? "A:enabled" : "A:disabled");
            return LRESULT(0);
        });
    }
    void TearDown() override {
        EXPECT_FALSE(timedOut) << "a dialog waited for input that never came";
        g_proc = nullptr;
        WmTest::TearDown();
    }
    static void Watchdog(HWND, UINT, UINT_PTR, DWORD) {
        timedOut = true;
        PostQuitMessage(0);
    }
    // `action` runs each time the open dialog waits with nothing to do.
    void WhenIdle(std::function<void(HWND dialog)> action) {
        Rec().On("A", WM_ENTERIDLE, [action](HWND, WPARAM w, LPARAM l) {
            EXPECT_EQ(w, WPARAM(MSGF_DIALOGBOX));
            action(reinterpret_cast<HWND>(l));
            return LRESULT(0);
        });
    }
    static std::vector<std::uint8_t> OkCancel(const char* caption, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
        DialogTemplateBuilder b(style, 10, 10, 120, 60);
        b.Caption(caption).Font(8, "KxTestFont");
        b.Control("#0x80", "&Apply", 3, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 40, 30, 14)
            .Control("#0x80", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 40, 30, 14)
            .Control("#0x80", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 80, 40, 30, 14);
        return b.Bytes();
    }
    INT_PTR Run(const std::vector<std::uint8_t>& bytes, HWND dialogOwner, LPARAM param = 0) {
        const ExactBlock block(bytes);
        return DialogBoxIndirectParamA(nullptr, block.Template(), dialogOwner, &ModalProc, param);
    }
    static void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    static inline bool timedOut = false;
    HWND owner = nullptr;
    std::string enabling;
};

TEST_F(DialogBoxTest, AnswersEndDialogsCodeWithTheOwnerDisabledMeanwhile) {
    bool ownerEnabled = true;
    HWND seenOwner = nullptr;
    bool active = false;
    int focus = 0;
    WhenIdle([&](HWND dialog) {
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        seenOwner = GetWindow(dialog, GW_OWNER);
        active = GetActiveWindow() == dialog;
        focus = GetDlgCtrlID(GetFocus());
        EXPECT_TRUE(IsWindowVisible(dialog));  // shown once the queue was first empty
        Press(dialog, 3);
    });
    const HWND child = Child("B", owner, {10, 10, 50, 50});
    EXPECT_EQ(Run(OkCancel("Modal"), child), 300);  // a child owner stands for its top-level window
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(seenOwner, owner);
    EXPECT_TRUE(active);
    EXPECT_EQ(focus, 3);  // the first tab stop
    EXPECT_EQ(enabling, "A:disabled A:enabled");
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

TEST_F(DialogBoxTest, TheOwnerIsEnabledAgainOnEveryWayOut) {
    struct Way {
        const char* what;
        std::function<void(HWND dialog)> act;
        INT_PTR answer;
    };
    const Way ways[] = {
        {"EndDialog", [](HWND d) { EndDialog(d, 17); }, 17},
        {"WM_QUIT", [](HWND) { PostQuitMessage(5); }, 0},
        {"destroyed from outside", [](HWND d) { DestroyWindow(d); }, 0},
        {"a failed creation", nullptr, -1},
    };
    for (const Way& way : ways) {
        enabling.clear();
        WhenIdle([&](HWND d) {
            if (IsWindowEnabled(owner)) ADD_FAILURE() << way.what << ": the owner is enabled";
            way.act(d);
        });
        std::vector<std::uint8_t> bytes = OkCancel("Ways");
        if (!way.act) bytes = DialogTemplateBuilder(WS_POPUP, 0, 0, 10, 10).Control("NoSuchClass", "", 1, 0, 0, 0, 5, 5).Bytes();
        EXPECT_EQ(Run(bytes, owner), way.answer) << way.what;
        EXPECT_EQ(enabling, "A:disabled A:enabled") << way.what;
        EXPECT_TRUE(IsWindowEnabled(owner)) << way.what;
        EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << way.what;
        MSG msg{};
        const bool quit = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.message == WM_QUIT;
        EXPECT_EQ(quit, std::string(way.what) == "WM_QUIT") << "WM_QUIT is posted again for the caller";
        if (quit) {
            EXPECT_EQ(msg.wParam, WPARAM(5));
        }
        input::PumpMessages();
    }
}

TEST_F(DialogBoxTest, AnExceptionLeavingAHandlerEnablesTheOwnerAndRemovesTheDialog) {
    // Thrown while the dialog is created (WM_INITDIALOG), and while it runs (a command).
    for (const UINT thrownIn : {UINT(WM_INITDIALOG), UINT(WM_COMMAND)}) {
        enabling.clear();
        g_proc = [thrownIn](HWND, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
            if (msg == thrownIn && (msg == WM_INITDIALOG || LOWORD(wParam) == 3)) throw std::runtime_error("failed");
            return msg == WM_INITDIALOG;
        };
        WhenIdle([](HWND d) { Press(d, 3); });
        EXPECT_THROW(Run(OkCancel("Throw"), owner), std::runtime_error) << thrownIn;
        EXPECT_EQ(enabling, "A:disabled A:enabled") << thrownIn;
        EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << thrownIn;
        EXPECT_EQ(GetActiveWindow(), owner) << thrownIn;
    }
    // A modeless dialog whose creation throws leaves nothing either.
    g_proc = [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG) throw std::runtime_error("failed");
        return FALSE;
    };
    const ExactBlock block(OkCancel("Modeless"));
    EXPECT_THROW(CreateDialogIndirectParamA(nullptr, block.Template(), owner, &ModalProc, 0), std::runtime_error);
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

// A dialog opened from a dialog disables the outer one; the outer one's owner stays disabled until the
// outer dialog ends.
TEST_F(DialogBoxTest, NestedDialogsEachDisableTheirOwnOwner) {
    std::string trace;
    g_proc = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        // The outer dialog owns the inner one, so it hears when the inner one waits.
        if (msg == WM_ENTERIDLE && Caption(h) == "Outer") {
            const HWND inner = reinterpret_cast<HWND>(lParam);
            trace += " inner:outer-" + std::string(IsWindowEnabled(h) ? "enabled" : "disabled");
            Press(inner, IDOK);
            return TRUE;
        }
        if (msg == WM_COMMAND && LOWORD(wParam) == 3 && Caption(h) == "Outer") {
            trace += "open";
            const INT_PTR inner = Run(OkCancel("Inner"), h);
            trace += " inner=" + std::to_string(inner) + " outer-" + (IsWindowEnabled(h) ? "enabled" : "disabled") +
                     " A-" + (IsWindowEnabled(owner) ? "enabled" : "disabled");
            // The outer dialog's focus comes back to the control that had it.
            trace += " focus=" + std::to_string(GetDlgCtrlID(GetFocus()));
            EndDialog(h, 99);
            return TRUE;
        }
        return EndOnCommand(h, msg, wParam, lParam);
    };
    bool typed = false;
    WhenIdle([&](HWND) {
        if (!std::exchange(typed, true)) input::TapKey('A');  // Apply's mnemonic, through the loop's keys
    });
    EXPECT_EQ(Run(OkCancel("Outer"), owner), 99);
    EXPECT_EQ(trace, "open inner:outer-disabled inner=1 outer-enabled A-disabled focus=3");
    EXPECT_EQ(enabling, "A:disabled A:enabled");
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, EndDialogWhileInitializingEndsBeforeTheDialogIsShown) {
    bool shown = false;
    g_proc = [&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> INT_PTR {
        if (msg == WM_INITDIALOG) EndDialog(h, lParam);
        if (msg == WM_SHOWWINDOW && IsWindowVisible(h)) shown = true;
        return FALSE;
    };
    WhenIdle([](HWND) { ADD_FAILURE() << "the loop ran"; });
    EXPECT_EQ(Run(OkCancel("Early"), owner, 4711), 4711);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, NoIdleMessagesWithDsNoIdleMsg) {
    int idles = 0;
    WhenIdle([&](HWND) { ++idles; });
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndDialog(FindWindowA("#32770", "Quiet"), IDOK);
    });
    EXPECT_EQ(Run(OkCancel("Quiet", WS_POPUP | WS_CAPTION | DS_NOIDLEMSG), owner), IDOK);
    EXPECT_EQ(idles, 0);
}

// The loop hands keys to the dialog manager: Tab moves the focus (and the default with it), Enter answers
// the focused push button, Escape IDCANCEL, the close box IDCANCEL too.
TEST_F(DialogBoxTest, KeysReachTheDialogManager) {
    struct KeyCase {
        const char* what;
        std::function<void()> keys;
        INT_PTR answer;
    };
    const KeyCase cases[] = {
        {"Enter on the first tab stop, a push button", [] { input::TapKey(VK_RETURN); }, 300},
        {"Tab, Enter", [] { input::TapKey(VK_TAB); input::TapKey(VK_RETURN); }, IDOK},
        {"Tab twice, Enter", [] { input::TapKey(VK_TAB); input::TapKey(VK_TAB); input::TapKey(VK_RETURN); }, IDCANCEL},
        {"Escape", [] { input::TapKey(VK_ESCAPE); }, IDCANCEL},
        {"Alt+F4", [] { input::PressKey(VK_MENU); input::TapKey(VK_F4); input::ReleaseKey(VK_MENU); }, IDCANCEL},
    };
    for (const KeyCase& c : cases) {
        c.keys();
        EXPECT_EQ(Run(OkCancel("Keys"), owner), c.answer) << c.what;
        input::PumpMessages();
    }
}

// The dialog of the test script, from the module's resources: Alt with a mnemonic checks a radio button,
// the answer comes with Enter.
TEST_F(DialogBoxTest, ResourceDialogAnswersWithTheStateTheUserLeft) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "DataProbe";
    ASSERT_TRUE(RegisterClassExA(&wc));
    UINT samples = 0;
    g_proc = [&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_INITDIALOG) {
            CheckRadioButton(h, IDC_UNIT_MS, IDC_UNIT_SAMPLES, IDC_UNIT_MS);
            return TRUE;
        }
        if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
            samples = IsDlgButtonChecked(h, IDC_UNIT_SAMPLES);
            EndDialog(h, IDOK);
            return TRUE;
        }
        return FALSE;
    };
    input::PressKey(VK_MENU);
    input::TapKey('S');
    input::ReleaseKey(VK_MENU);
    input::TapKey(VK_RETURN);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_OPTIONS), owner, &ModalProc, 0), IDOK);
    EXPECT_EQ(samples, UINT(BST_CHECKED));
    // A template that is not there: -1 and the reason.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), owner, &ModalProc, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
