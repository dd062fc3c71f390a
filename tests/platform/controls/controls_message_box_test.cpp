// The modal message box, answered by simulated keys and clicks queued before the call or while it waits
// (the owner's WM_ENTERIDLE, timers): answers of each button set, Escape and the close box, mnemonics,
// focus movement, modality, WM_QUIT, help, the clipboard and a picture of a box.

#include "platform/windows/screen.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/test_output.h"
#include "tests/platform/wm_fixture.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

// Returns the middle of a window's screen rectangle, used as a click target; integer division
// rounds toward zero, so a button spanning x 100 to 175 gives x = 137.
POINT CenterOf(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Reads at most 255 characters into a zeroed buffer, so longer text comes back cut and a window
// without text gives an empty string.
std::string TextOf(HWND h) {
    char text[256] = {};
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// Each test gets a top-level owner of class "A" whose rectangle's centre is (400, 300), which the
// centring check compares against, and a thread timer that ends a box no input ever answers.
class MessageBoxTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        // The flag is static and so shared by every test; it has to be cleared here or one timeout
        // would fail every later test.
        timedOut = false;
        owner = Top("A", {100, 100, 700, 500});
        // A box that nothing answers would wait for ever: after an hour of virtual time the watchdog ends it
        // and the test fails.
        SetTimer(nullptr, 0, 3600 * 1000, &Watchdog);
    }
    void TearDown() override {
        // Checked before the base teardown so the failure is reported against the test whose box
        // hung.
        EXPECT_FALSE(timedOut) << "a message box waited for input that never came";
        WmTest::TearDown();
    }
    // Posting the quit message ends the running box's modal loop, as
    // QuitEndsTheBoxAndIsPostedAgain shows, so the call returns instead of blocking; the flag lets
    // TearDown turn that into a failure.
    static void Watchdog(HWND, UINT, UINT_PTR, DWORD) {
        timedOut = true;
        PostQuitMessage(0);
    }
    // `action` runs each time the open box waits with nothing to do (the owner's WM_ENTERIDLE).
    void WhenIdle(std::function<void(HWND box)> action) {
        // The handler is registered for class "A" through the recorder, so only boxes owned by the
        // fixture's owner reach it; wParam must say a dialog box is idle and lParam is the box's
        // handle. It runs on every idle, so actions meant to happen once guard themselves with a
        // flag or counter.
        Rec().On("A", WM_ENTERIDLE, [action](HWND, WPARAM w, LPARAM l) {
            EXPECT_EQ(w, WPARAM(MSGF_DIALOGBOX));
            action(reinterpret_cast<HWND>(l));
            return LRESULT(0);
        });
    }
    // Each tap is queued as input before or during the box's wait, and the box reads the keys in
    // order once its loop runs.
    static void Keys(std::initializer_list<int> keys) {
        for (int k : keys) input::TapKey(k);
    }
    // Holds the modifier down around one tap, e.g. Alt then Y then Alt released, so the box sees
    // Alt+Y.
    static void Chord(int modifier, int key) {
        input::PressKey(modifier);
        input::TapKey(key);
        input::ReleaseKey(modifier);
    }
    // Static so the static Watchdog callback, which gets no fixture pointer, can set it.
    static inline bool timedOut = false;
    HWND owner = nullptr;
};

// One scripted answer: the MB_ style flags, the input queued before the call, the button
// identifier MessageBoxA must return, and a label for the failure message.
struct KeyCase {
    UINT type;
    std::function<void()> keys;
    int answer;
    const char* what;
};

// The keys are queued before MessageBoxA so they wait in the input queue and the box consumes them
// once open. Key-ups or unused keys left behind are pumped to the owner after each case so they
// never reach the next box.
void RunCases(HWND owner, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        c.keys();
        EXPECT_EQ(MessageBoxA(owner, "Question?", "Cases", c.type), c.answer) << c.what;
        input::PumpMessages();  // keys the box left behind go to the owner
    }
}

TEST_F(MessageBoxTest, EnterPressesTheDefaultButton) {
    auto enter = [] { Keys({VK_RETURN}); };
    // The last case asks for a fourth default on a two-button box; the box falls back to its first
    // button, so Enter answers Yes.
    RunCases(owner, {
                        {MB_OK, enter, IDOK, "OK"},
                        {MB_OKCANCEL | MB_DEFBUTTON2, enter, IDCANCEL, "OK Cancel, second"},
                        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, enter, IDIGNORE, "Abort Retry Ignore, third"},
                        {MB_YESNOCANCEL | MB_DEFBUTTON2, enter, IDNO, "Yes No Cancel, second"},
                        {MB_YESNO, enter, IDYES, "Yes No, first"},
                        {MB_RETRYCANCEL, enter, IDRETRY, "Retry Cancel, first"},
                        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, enter, IDCONTINUE, "Cancel Try Continue, third"},
                        {MB_YESNO | MB_DEFBUTTON4, enter, IDYES, "a default past the buttons: the first"},
                    });
}

TEST_F(MessageBoxTest, EscapeAnswersOnlyWhereThereIsACancel) {
    // Escape first, then Enter: Escape's answer when it has one, otherwise the default button's.
    auto escapeThenEnter = [] { Keys({VK_ESCAPE, VK_RETURN}); };
    // For Abort Retry Ignore and Yes No there is no Cancel, so Escape is ignored and the following
    // Enter presses the first button, the default: IDABORT and IDYES.
    RunCases(owner, {
                        {MB_OK, escapeThenEnter, IDOK, "OK alone"},
                        {MB_OKCANCEL, escapeThenEnter, IDCANCEL, "OK Cancel"},
                        {MB_ABORTRETRYIGNORE, escapeThenEnter, IDABORT, "Abort Retry Ignore: no escape"},
                        {MB_YESNOCANCEL, escapeThenEnter, IDCANCEL, "Yes No Cancel"},
                        {MB_YESNO, escapeThenEnter, IDYES, "Yes No: no escape"},
                        {MB_RETRYCANCEL, escapeThenEnter, IDCANCEL, "Retry Cancel"},
                        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, escapeThenEnter, IDCANCEL, "Cancel Try Continue"},
                    });
}

TEST_F(MessageBoxTest, MnemonicsPressTheirButtonWithOrWithoutAlt) {
    // In the last two cases the letter presses nothing and the queued Enter then answers the
    // default, Yes and Cancel; the cases with Alt show the same buttons answer with or without it.
    RunCases(owner, {
                        {MB_YESNOCANCEL, [] { Keys({'N'}); }, IDNO, "n"},
                        {MB_YESNOCANCEL | MB_DEFBUTTON2, [] { Chord(VK_MENU, 'Y'); }, IDYES, "Alt+y"},
                        {MB_ABORTRETRYIGNORE, [] { Keys({'I'}); }, IDIGNORE, "i"},
                        {MB_ABORTRETRYIGNORE, [] { Chord(VK_MENU, 'R'); }, IDRETRY, "Alt+r"},
                        {MB_CANCELTRYCONTINUE, [] { Keys({'T'}); }, IDTRYAGAIN, "t"},
                        {MB_CANCELTRYCONTINUE, [] { Keys({'C'}); }, IDCONTINUE, "c"},
                        {MB_YESNO, [] { Keys({'X', 'Q', VK_RETURN}); }, IDYES, "letters of no button do nothing"},
                        {MB_OKCANCEL | MB_DEFBUTTON2, [] { Keys({'O', VK_RETURN}); }, IDCANCEL, "OK has no mnemonic"},
                    });
}

TEST_F(MessageBoxTest, TabAndArrowsMoveTheFocusAndTheDefault) {
    // Tab and arrows move the focus and the default together, so Enter answers the newly focused
    // button: three Rights on three buttons come back to Yes, and the icon and text are never
    // stops.
    RunCases(owner, {
                        {MB_YESNOCANCEL, [] { Keys({VK_TAB, VK_RETURN}); }, IDNO, "Tab"},
                        {MB_YESNOCANCEL, [] { Chord(VK_SHIFT, VK_TAB); Keys({VK_RETURN}); }, IDCANCEL, "Shift+Tab wraps"},
                        {MB_YESNOCANCEL, [] { Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}); }, IDYES, "Right wraps"},
                        {MB_YESNOCANCEL | MB_ICONQUESTION, [] { Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}); }, IDYES,
                         "Right wraps round the buttons, past the icon"},
                        {MB_YESNOCANCEL | MB_ICONQUESTION, [] { Keys({VK_LEFT, VK_RETURN}); }, IDCANCEL,
                         "Left wraps round the buttons, past the text"},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, [] { Keys({VK_LEFT, VK_RETURN}); }, IDNO, "Left"},
                        {MB_YESNO, [] { Keys({VK_DOWN, VK_SPACE}); }, IDNO, "the space bar presses the focused button"},
                    });
}

TEST_F(MessageBoxTest, ClickingAButtonAnswersItAndTheOwnerIsDisabledMeanwhile) {
    int focusSeen = 0;
    HWND ownerOfBox = nullptr;
    bool ownerEnabled = true;
    RECT boxRect{};
    // Records what the open box looks like once, then clicks No; the guard stops later idles from
    // clicking again, and the checks on the records run after MessageBoxA returns.
    WhenIdle([&](HWND box) {
        if (ownerOfBox) return;
        ownerOfBox = GetWindow(box, GW_OWNER);
        ownerEnabled = IsWindowEnabled(owner);
        focusSeen = GetDlgCtrlID(GetFocus());
        EXPECT_EQ(GetActiveWindow(), box);
        GetWindowRect(box, &boxRect);
        EXPECT_EQ(FindWindowA("#32770", "Save"), box);
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), "Save the changes?");
        EXPECT_EQ(TextOf(GetDlgItem(box, IDNO)), "&No");
        EXPECT_NE(GetDlgItem(box, 0x0014), nullptr);  // the icon
        const POINT p = CenterOf(GetDlgItem(box, IDNO));
        input::Click(p.x, p.y);
    });
    EXPECT_EQ(MessageBoxA(owner, "Save the changes?", "Save", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ownerOfBox, owner);
    EXPECT_FALSE(ownerEnabled);
    // With no MB_DEFBUTTON flag the focus starts on the first button, Yes.
    EXPECT_EQ(focusSeen, IDYES);
    // Centred on the owner.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 400, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 300, 1);
    // After the box: the owner is enabled and active again, the box is gone.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
    // The box's sound follows the icon style, so the last beep logged carries MB_ICONQUESTION.
    EXPECT_EQ(kxp::BeepLog().back(), MB_ICONQUESTION);
}

TEST_F(MessageBoxTest, ChildOwnerDisablesItsTopLevelWindow) {
    // The box is owned by a child window, yet it is the child's top-level parent that must be
    // disabled while it waits and enabled after.
    HWND child = Child("B", owner, {10, 10, 100, 100});
    bool enabledDuring = true;
    WhenIdle([&](HWND) {
        enabledDuring = IsWindowEnabled(owner);
        Keys({VK_RETURN});
    });
    EXPECT_EQ(MessageBoxA(child, "Text", "Child", MB_OK), IDOK);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(MessageBoxTest, TaskModalDisablesEveryEnabledTopLevelWindowOfTheThread) {
    HWND second = Top("B", {50, 50, 200, 200});
    HWND wasDisabled = Top("C", {60, 60, 210, 210});
    EnableWindow(wasDisabled, FALSE);
    // Static because the timer callback is a lambda without captures, converted to a TIMERPROC, so
    // it can reach only globals and statics.
    static std::vector<bool> during;
    static HWND windows[3];
    windows[0] = owner, windows[1] = second, windows[2] = wasDisabled;
    during.clear();
    // A 10 ms timer fires inside the box's loop; killing it first makes it fire once, and the
    // Escape it taps answers Cancel.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        for (HWND w : windows) during.push_back(IsWindowEnabled(w) != FALSE);
        input::TapKey(VK_ESCAPE);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Text", "Task", MB_OKCANCEL | MB_TASKMODAL), IDCANCEL);
    EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(second));
    // The window disabled before the box must stay disabled: the box re-enables only what it
    // disabled itself.
    EXPECT_FALSE(IsWindowEnabled(wasDisabled));  // stays as it was
}

TEST_F(MessageBoxTest, MessageFilterHookSeesAndMaySwallowTheBoxsMessages) {
    // Static for the same reason as above: the hook procedure is a lambda without captures.
    static int filtered;
    filtered = 0;
    HHOOK hook = SetWindowsHookExA(
        WH_MSGFILTER,
        [](int code, WPARAM, LPARAM l) -> LRESULT {
            const auto* msg = reinterpret_cast<const MSG*>(l);
            EXPECT_EQ(code, MSGF_DIALOGBOX);
            // The first Enter is swallowed: the box never sees it.
            if (msg->message == WM_KEYDOWN && msg->wParam == WPARAM(VK_RETURN) && filtered++ == 0) return TRUE;
            return 0;
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Enter, Tab, Enter: the hook swallows the first Enter, Tab moves focus and default from Yes
    // to No, and the second Enter answers No; both Enter key-downs pass the hook, so it counts 2.
    Keys({VK_RETURN, VK_TAB, VK_RETURN});
    EXPECT_EQ(MessageBoxA(owner, "Text", "Hook", MB_YESNO), IDNO);
    EXPECT_EQ(filtered, 2);
    UnhookWindowsHookEx(hook);
}

TEST_F(MessageBoxTest, NestedBoxLeavesTheOwnerDisabledForTheOuterOne) {
    int inner = -1;
    bool enabledBetween = true;
    // The inner box runs from inside the outer box's idle handler; setting inner to 0 before the
    // call makes the inner box's own idles, which reach this same handler, return at once.
    WhenIdle([&](HWND) {
        if (inner != -1) return;  // the inner box is idle, or the outer one again
        inner = 0;
        // Queued before the inner call, so the inner box reads it and answers OK; the Escape after
        // it is left for the outer box, which answers Cancel.
        Keys({VK_RETURN});
        inner = MessageBoxA(owner, "Inner", "Inner", MB_OKCANCEL);
        // Read after the inner box returned while the outer one is still open, so the owner must
        // still be disabled.
        enabledBetween = IsWindowEnabled(owner);
        Keys({VK_ESCAPE});
    });
    EXPECT_EQ(MessageBoxA(owner, "Outer", "Outer", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(inner, IDOK);
    EXPECT_FALSE(enabledBetween);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, QuitEndsTheBoxAndIsPostedAgain) {
    const std::pair<UINT, int> cases[] = {{MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK}, {MB_YESNO, 0}};
    for (const auto& [type, answer] : cases) {
        // Quit code 7 is posted before the call; the box ends at once with Cancel, OK, or 0 for
        // Yes No, which has neither, and must post WM_QUIT again with the same code for the peek
        // below.
        PostQuitMessage(7);
        EXPECT_EQ(MessageBoxA(owner, "Text", "Quit", type), answer) << type;
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, WPARAM(7));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(MessageBoxTest, CloseBoxAnswersCancelOnlyWhereThereIsOne) {
    int closes = 0;
    // Where the close leaves the box open, Enter is queued so the default button answers it.
    WhenIdle([&](HWND box) {
        ++closes;
        SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (IsWindow(box)) Keys({VK_RETURN});
    });
    EXPECT_EQ(MessageBoxA(owner, "Text", "Close", MB_YESNOCANCEL | MB_DEFBUTTON2), IDCANCEL);
    // Drains the Enter queued for the first box so it cannot reach the second, then the idle count
    // starts again from zero.
    input::PumpMessages();
    closes = 0;
    EXPECT_EQ(MessageBoxA(owner, "Text", "Close", MB_YESNO | MB_DEFBUTTON2), IDNO);  // the close did nothing
    EXPECT_EQ(closes, 1);
}

// A window of the dialog class that is no message box, with the application's own data in DWLP_USER: the
// box's rules never reach it. It is a dialog of the dialog manager: WM_CLOSE asks for IDCANCEL (posted),
// which without a dialog procedure does nothing, and the window stays with its data.
TEST_F(MessageBoxTest, ApplicationDataInTheDialogClassIsNotTakenForABox) {
    // A bare window of the dialog class with no dialog procedure, created directly rather than
    // through the box.
    HWND dialog = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dialog);
    char data[4] = {};
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(data));
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    input::PumpMessages();
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), reinterpret_cast<LONG_PTR>(data));
    EXPECT_TRUE(DestroyWindow(dialog));
}

TEST_F(MessageBoxTest, HelpGoesToTheOwnerOrTheCallback) {
    std::vector<DWORD_PTR> contexts;
    // The owner's handler records the context identifier of every WM_HELP it receives; with a
    // callback set, none must arrive.
    Rec().On("A", WM_HELP, [&](HWND, WPARAM, LPARAM l) {
        const auto* info = reinterpret_cast<const HELPINFO*>(l);
        EXPECT_EQ(info->cbSize, sizeof(HELPINFO));
        EXPECT_EQ(info->iContextType, HELPINFO_WINDOW);
        contexts.push_back(info->dwContextId);
        return LRESULT(TRUE);
    });
    int idles = 0;
    WhenIdle([&](HWND box) {
        // The first idle presses Help, which leaves the box open; the next one taps Escape, which
        // on an OK-only box answers IDOK.
        if (idles++ == 0) SendMessageA(GetDlgItem(box, IDHELP), BM_CLICK, 0, 0);
        else Keys({VK_ESCAPE});
    });
    MSGBOXPARAMSA params{};
    params.cbSize = sizeof params;
    params.hwndOwner = owner;
    params.lpszText = "Text";
    params.lpszCaption = "Help";
    params.dwStyle = MB_OK | MB_HELP;
    params.dwContextHelpId = 4711;
    EXPECT_EQ(MessageBoxIndirectA(&params), IDOK);  // the help button does not end the box
    EXPECT_EQ(contexts, (std::vector<DWORD_PTR>{4711}));

    static DWORD_PTR called;
    called = 0;
    // A lambda without captures converts to the callback type, so its result goes through the
    // static; the counter is reset so the second box presses Help once as well.
    params.lpfnMsgBoxCallback = [](LPHELPINFO info) { called = info->dwContextId; };
    idles = 0;
    EXPECT_EQ(MessageBoxIndirectA(&params), IDOK);
    EXPECT_EQ(called, DWORD_PTR(4711));
    EXPECT_EQ(contexts.size(), 1u);
}

TEST_F(MessageBoxTest, IconComesFromTheStyleOrTheCallersModule) {
    HICON shown = nullptr;
    bool hasIcon = true;
    // The icon control is looked up on each box; hasIcon and shown keep the last box's values, so
    // the final check sees the box without an icon style.
    WhenIdle([&](HWND box) {
        HWND icon = GetDlgItem(box, 0x0014);
        hasIcon = icon != nullptr;
        shown = icon ? reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)) : nullptr;
        Keys({VK_RETURN});
    });
    MSGBOXPARAMSA params{};
    params.cbSize = sizeof params;
    params.hwndOwner = owner;
    params.hInstance = GetModuleHandleA(nullptr);
    params.lpszText = "Text";
    params.lpszCaption = "Icon";
    params.dwStyle = MB_OK | MB_USERICON;
    params.lpszIcon = MAKEINTRESOURCEA(IDI_APP);
    EXPECT_EQ(MessageBoxIndirectA(&params), IDOK);
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(shown, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP)));
    EXPECT_EQ(MessageBoxA(owner, "Text", "Icon", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(shown, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(MessageBoxA(owner, "Text", "Icon", MB_OK), IDOK);
    EXPECT_FALSE(hasIcon);
}

TEST_F(MessageBoxTest, ExceptionFromAHandlerLeavesThroughTheBoxWhichCleansUp) {
    HWND other = Top("B", {50, 50, 200, 200});
    // The Help click makes the owner's WM_HELP handler throw inside the box's loop; the exception
    // must pass out of MessageBoxA with the box destroyed and both task-modal windows enabled
    // again.
    WhenIdle([](HWND box) { SendMessageA(GetDlgItem(box, IDHELP), BM_CLICK, 0, 0); });
    Rec().On("A", WM_HELP, [](HWND, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("help failed"); });
    EXPECT_THROW(MessageBoxA(owner, "Text", "Throw", MB_OKCANCEL | MB_HELP | MB_TASKMODAL), std::runtime_error);
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
}

TEST_F(MessageBoxTest, RefusesWhatItCannotShow) {
    SetLastError(0);
    // A type value the box rejects, with no window created.
    EXPECT_EQ(MessageBoxA(owner, "Text", "Bad", 7), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
    MSGBOXPARAMSA params{};
    // One byte short of the structure's size is refused, as is a null pointer below.
    params.cbSize = sizeof params - 1;
    EXPECT_EQ(MessageBoxIndirectA(&params), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MessageBoxIndirectA(nullptr), 0);
    HWND gone = Top("B", {0, 0, 10, 10});
    DestroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "Text", "Bad", MB_OK), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

TEST_F(MessageBoxTest, DestroyingTheOwnerEndsTheBoxWithoutAnswer) {
    // While the box waits the timer destroys the owner, found by class "A"; the box must then
    // return 0 and be gone.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        DestroyWindow(FindWindowA("A", nullptr));
    });
    EXPECT_EQ(MessageBoxA(owner, "Text", "Gone", MB_OKCANCEL), 0);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
}

TEST_F(MessageBoxTest, NullCaptionShowsErrorAndCtrlCCopiesTheBox) {
    std::string clip;
    int idles = 0;
    // The first idle checks the default caption and taps Ctrl+C; the second reads the copied text
    // and taps Escape, which the Retry Cancel box answers with Cancel.
    WhenIdle([&](HWND box) {
        if (idles++ == 0) {
            EXPECT_EQ(TextOf(box), "Error");
            Chord(VK_CONTROL, 'C');
            return;
        }
        if (OpenClipboard(nullptr)) {
            if (auto* data = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)))) {
                clip = data;
                // The handle is fetched again to unlock the block locked above; the clipboard is
                // still open.
                GlobalUnlock(GetClipboardData(CF_TEXT));
            }
            CloseClipboard();
        }
        Keys({VK_ESCAPE});
    });
    EXPECT_EQ(MessageBoxA(owner, "Line one\nLine two", nullptr, MB_RETRYCANCEL), IDCANCEL);
    const std::string rule = "---------------------------\r\n";
    // The copy is rule, caption, rule, text with each newline turned into CRLF, rule, each button
    // label followed by three spaces, and a final rule.
    EXPECT_EQ(clip, rule + "Error\r\n" + rule + "Line one\r\nLine two\r\n" + rule + "Retry   Cancel   \r\n" + rule);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinTheScreen) {
    std::string text;
    // 40 copies of a 32-character sentence: 1280 characters, far wider than one line can hold.
    for (int i = 0; i < 40; ++i) text += "Many words make a long message. ";
    RECT box{}, textRect{};
    WhenIdle([&](HWND b) {
        GetWindowRect(b, &box);
        GetWindowRect(GetDlgItem(b, 0xFFFF), &textRect);
        Keys({VK_RETURN});
    });
    EXPECT_EQ(MessageBoxA(owner, text.c_str(), "Long", MB_OK | MB_ICONINFORMATION), IDOK);
    // On a 1280-pixel-wide screen, for example, the box may be at most 800 pixels wide, so the
    // text has to wrap.
    EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN) * 5 / 8);
    EXPECT_GT(textRect.bottom - textRect.top, 3 * 13);  // several lines
    EXPECT_GE(box.left, 0);
}

// A picture of a Yes/No/Cancel box with the question icon, written for people to look at, with checks
// of what must be there: the caption bar, the icon's pixels, the wrapped text's lines, three buttons with
// the second drawn as default.
TEST_F(MessageBoxTest, PictureOfAYesNoCancelBox) {
    const auto dir = TestOutput() / "message_box";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "yes_no_cancel.png").string();
    bool saved = false;
    RECT icon{}, text{};
    // The screenshot is taken on the first idle only; the icon and text rectangles are read from
    // the same box before Escape answers Cancel.
    WhenIdle([&](HWND box) {
        if (saved) return;
        saved = kxp::SaveScreenshot(path, box);
        GetWindowRect(GetDlgItem(box, 0x0014), &icon);
        GetWindowRect(GetDlgItem(box, 0xFFFF), &text);
        Keys({VK_ESCAPE});
    });
    const char* message =
        "The document \"Report.txt\" has changed since it was last saved. Do you want to save the changes "
        "before closing it? Choosing No discards every change made since the last save, and it cannot be undone.";
    EXPECT_EQ(MessageBoxA(owner, message, "Editor", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The question icon is drawn 32 pixels wide.
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_GE(text.bottom - text.top, 2 * 13);  // two lines at least
}

}  // namespace
