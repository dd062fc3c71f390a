// The dialog manager's modeless dialogs and DefDlgProc: the order of creation, dialog units in pixels of
// the test font, creation that fails cleanly, the dialog procedure's answers, the default push button
// following the focus and DM_SETDEFID, focus kept across deactivation, WM_NEXTDLGCTL, WM_CLOSE, colours,
// help and placement.

#include "platform/controls/dialog_manager.h"
#include "platform/windows/screen.h"
#include "tests/platform/controls/dialog_template_builder.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/wm_fixture.h"

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kxtest::DialogTemplateBuilder;
using kxtest::ExactBlock;
using kxtest::WmTest;
namespace input = kxp::input;

// ---- A trace of the messages the dialog procedure and the probe controls see ---------------------------------

std::string Name(UINT msg) {
    static const std::map<UINT, const char*> names{
        {WM_NCCREATE, "WM_NCCREATE"}, {WM_CREATE, "WM_CREATE"}, {WM_SETFONT, "WM_SETFONT"},
        {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_COMMAND, "WM_COMMAND"}, {BM_SETSTYLE, "BM_SETSTYLE"},
        {WM_HELP, "WM_HELP"}, {WM_ACTIVATE, "WM_ACTIVATE"}};
    const auto it = names.find(msg);
    return it == names.end() ? std::string() : it->second;
}

std::string g_trace;
void Trace(const std::string& who, UINT msg, const std::string& detail = {}) {
    const std::string name = Name(msg);
    if (name.empty()) return;
    if (!g_trace.empty()) g_trace += ' ';
    g_trace += who + ":" + name + detail;
}
std::string TakeTrace() { return std::exchange(g_trace, {}); }
// The trace without the entries that match `pattern`.
std::string TakeTraceWithout(const std::string& pattern) {
    std::istringstream entries(TakeTrace());
    std::string kept, entry;
    while (entries >> entry)
        if (!std::regex_match(entry, std::regex(pattern))) kept += (kept.empty() ? "" : " ") + entry;
    return kept;
}

// What the probe controls were created with, by identifier.
struct Creation {
    DWORD style, exStyle;
    std::string text;
    std::vector<std::uint8_t> data;
};
std::map<int, Creation> g_probes;
LRESULT g_probeCreate = 0;  // -1 fails the probes' WM_CREATE

LRESULT ProbeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = GetDlgCtrlID(h);
    Trace(std::to_string(id), msg);
    if (msg == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        Creation c{DWORD(cs->style), cs->dwExStyle, cs->lpszName ? cs->lpszName : "", {}};
        if (const auto* data = static_cast<const std::uint8_t*>(cs->lpCreateParams))
            c.data.assign(data, data + 2 + (data[0] | (data[1] << 8)));
        g_probes[id] = c;
        return g_probeCreate;
    }
    if (msg == WM_GETDLGCODE) return 0;
    return DefWindowProcA(h, msg, wParam, lParam);
}

// The dialog procedure of the tests: traces, and answers what the test put in its table.
std::map<UINT, std::function<INT_PTR(HWND, WPARAM, LPARAM)>> g_answers;

INT_PTR TestDialogProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::string detail;
    if (msg == WM_INITDIALOG) detail = "(" + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))) + "," +
                                       std::to_string(lParam) + ")";
    if (msg == WM_COMMAND) detail = "(" + std::to_string(LOWORD(wParam)) + ")";
    Trace("dlg", msg, detail);
    const auto it = g_answers.find(msg);
    return it == g_answers.end() ? FALSE : it->second(h, wParam, lParam);
}

class DialogTest : public WmTest {
public:  // the failing cases' table reaches the helpers through the fixture
    void SetUp() override {
        WmTest::SetUp();
        g_trace.clear();
        g_probes.clear();
        g_answers.clear();
        g_probeCreate = 0;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &ProbeProc;
        wc.lpszClassName = "Probe";
        RegisterClassExA(&wc);
        owner = Top("A", {100, 100, 700, 500});
    }
    void TearDown() override {
        g_answers.clear();
        WmTest::TearDown();
    }
    static DialogTemplateBuilder TestFontDialog(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
        DialogTemplateBuilder b(style, 20, 10, 160, 80);
        b.Caption("Test").Font(8, "KxTestFont");
        return b;
    }
    HWND Create(const DialogTemplateBuilder& b, LPARAM param = 0) {
        block = std::make_unique<ExactBlock>(b.Bytes());
        return CreateDialogIndirectParamA(nullptr, block->Template(), owner, &TestDialogProc, param);
    }
    // OK (default), Cancel, Apply and a probe that is no button, all tab stops.
    HWND CreateButtonsDialog() {
        g_answers[WM_INITDIALOG] = [](HWND, WPARAM, LPARAM) { return INT_PTR(TRUE); };
        DialogTemplateBuilder b = TestFontDialog(WS_POPUP | WS_CAPTION | WS_VISIBLE);
        b.Control("Probe", "probe", 10, WS_TABSTOP | WS_GROUP, 4, 4, 60, 12)
            .Control("#0x80", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 4, 50, 14)
            .Control("#0x80", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 100, 22, 50, 14)
            .Control("#0x80", "Apply", 3, BS_PUSHBUTTON | WS_TABSTOP, 100, 40, 50, 14);
        return Create(b);
    }
    static DWORD Kind(HWND dialog, int id) { return DWORD(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK; }
    static RECT ClientRectIn(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static int Windows() {
        int n = 0;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count), TRUE; },
                          reinterpret_cast<LPARAM>(&n));
        return n;
    }

    HWND owner = nullptr;
    std::unique_ptr<ExactBlock> block;
};

// Records BM_SETSTYLE sent to a button, then passes it on.
WNDPROC g_buttonProc = nullptr;
LRESULT StyleSpy(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == BM_SETSTYLE)
        Trace(std::to_string(GetDlgCtrlID(h)), msg, (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "(def)" : "(push)");
    return CallWindowProcA(g_buttonProc, h, msg, wParam, lParam);
}
void SpyOn(HWND button) {
    g_buttonProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StyleSpy)));
}

// ---- Creation -------------------------------------------------------------------------------------------------

TEST_F(DialogTest, CreationSendsTheFontThenEachControlThenInitDialogWithTheFirstTabStop) {
    for (const INT_PTR focusIt : {TRUE, FALSE}) {
        SCOPED_TRACE(focusIt);
        g_answers[WM_INITDIALOG] = [focusIt](HWND, WPARAM, LPARAM) { return focusIt; };
        DialogTemplateBuilder b = TestFontDialog();
        b.Control("Probe", "first", 10, 0, 4, 4, 40, 10)
            .Control("#0x80", "OK", IDOK, BS_DEFPUSHBUTTON, 50, 4, 40, 14)
            .Control("Probe", "second", 11, WS_TABSTOP, 4, 20, 40, 10)
            .Control("Probe", "third", 12, WS_TABSTOP | WS_DISABLED, 4, 36, 40, 10);
        const HWND dialog = Create(b, 1234);
        ASSERT_TRUE(dialog);
        // The dialog procedure never sees WM_NCCREATE or WM_CREATE: it is installed after them.
        std::string expected =
            "dlg:WM_SETFONT "
            "10:WM_NCCREATE 10:WM_CREATE 10:WM_SETFONT "
            "11:WM_NCCREATE 11:WM_CREATE 11:WM_SETFONT "
            "12:WM_NCCREATE 12:WM_CREATE 12:WM_SETFONT "
            "dlg:WM_INITDIALOG(11,1234)";
        if (focusIt) expected += " dlg:WM_ACTIVATE 11:WM_SETFOCUS";
        EXPECT_EQ(TakeTrace(), expected);
        if (focusIt) EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
        else EXPECT_FALSE(IsChild(dialog, GetFocus()));
        EXPECT_FALSE(IsWindowVisible(dialog));  // the template is not WS_VISIBLE
        // Each control with its identifier, style and text; the font is the template's.
        EXPECT_EQ(g_probes[11].text, "second");
        EXPECT_EQ(g_probes[11].style, DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
        EXPECT_EQ(g_probes[11].exStyle & WS_EX_NOPARENTNOTIFY, DWORD(WS_EX_NOPARENTNOTIFY));
        const auto font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 10, WM_GETFONT, 0, 0)), font);
        char face[LF_FACESIZE] = {};
        HDC dc = GetDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, font);
        GetTextFaceA(dc, sizeof face, face);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        EXPECT_STREQ(face, "KxTestFont");
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
        DestroyWindow(dialog);
        TakeTrace();
    }
}

// The test font at 8 points is 11 pixels high with characters 6 pixels wide: a horizontal dialog unit is
// 1.5 pixels, a vertical one 1.375, rounded half away from zero.
TEST_F(DialogTest, DialogUnitsAreExactPixelsOfTheTemplateFont) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ProbeProc;
    wc.lpszClassName = "DataProbe";
    ASSERT_TRUE(RegisterClassExA(&wc));
    const HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_OPTIONS), owner, &TestDialogProc, 0);
    ASSERT_TRUE(dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 240);   // 160 units
    EXPECT_EQ(client.bottom, 110);  // 80 units
    // The client area sits at (20, 10) units from the owner's client area.
    POINT origin{0, 0}, ownerOrigin{0, 0};
    ClientToScreen(dialog, &origin);
    ClientToScreen(owner, &ownerOrigin);
    EXPECT_EQ(origin.x - ownerOrigin.x, 30);
    EXPECT_EQ(origin.y - ownerOrigin.y, 14);  // 13.75
    struct Expected {
        int id;
        RECT pixels;
    };
    const Expected expected[] = {
        {IDC_NAME, {72, 6, 222, 17}},         // 48, 4, 100, 8 units
        {IDC_UNIT_MS, {12, 36, 147, 50}},     // 8, 26, 90, 10: 35.75 and 13.75
        {IDC_UNIT_SAMPLES, {12, 52, 147, 66}},
        {IDOK, {162, 28, 234, 47}},           // 108, 20, 48, 14: 27.5 rounds up, 19.25 down
        {99, {6, 83, 21, 97}},
    };
    for (const Expected& e : expected) {
        const RECT r = ClientRectIn(GetDlgItem(dialog, e.id));
        EXPECT_EQ(r.left, e.pixels.left) << e.id;
        EXPECT_EQ(r.top, e.pixels.top) << e.id;
        EXPECT_EQ(r.right, e.pixels.right) << e.id;
        EXPECT_EQ(r.bottom, e.pixels.bottom) << e.id;
    }
    RECT units{8, 26, 98, 36};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, 12);
    EXPECT_EQ(units.top, 36);
    EXPECT_EQ(units.right, 147);
    EXPECT_EQ(units.bottom, 50);
    // The template's other parts: menu, caption, help identifier, the creation data of the last control.
    EXPECT_NE(GetMenu(dialog), nullptr);
    char caption[32] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Options");
    EXPECT_EQ(GetWindowContextHelpId(dialog), 55u);
    EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(dialog, IDC_NAME)), 77u);
    EXPECT_EQ(g_probes[99].data, (std::vector<std::uint8_t>{6, 0, 1, 0, 2, 0, 3, 0}));
    EXPECT_NE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    DestroyWindow(dialog);
}

struct FailingCase {
    const char* what;
    std::function<HWND(DialogTest&)> create;
    DWORD error;
};

TEST_F(DialogTest, CreationThatFailsLeavesNothingBehind) {
    const int before = Windows();
    const FailingCase cases[] = {
        {"a control class that does not exist (the resource's \"DataProbe\")",
         [](DialogTest& t) { return CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_OPTIONS), t.owner, &TestDialogProc, 0); },
         ERROR_CANNOT_FIND_WND_CLASS},
        {"a control that fails its WM_CREATE",
         [](DialogTest& t) {
             g_probeCreate = -1;
             return t.Create(TestFontDialog().Control("#0x80", "OK", IDOK, 0, 0, 0, 9, 9).Control("Probe", "", 5, 0, 0, 0, 9, 9));
         },
         0},
        {"a dialog class that does not exist",
         [](DialogTest& t) { return t.Create(TestFontDialog().Class("NoSuchClass")); }, ERROR_CANNOT_FIND_WND_CLASS},
        {"a dialog class without DLGWINDOWEXTRA bytes",
         [](DialogTest& t) { return t.Create(TestFontDialog().Class("A")); }, ERROR_INVALID_PARAMETER},
        {"a menu the module does not have",
         [](DialogTest& t) { return t.Create(TestFontDialog().Menu("#999")); }, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a template cut short",
         [](DialogTest& t) {
             auto bytes = TestFontDialog().Control("Probe", "x", 1, 0, 0, 0, 9, 9).Bytes();
             bytes.resize(bytes.size() - 3);
             t.block = std::make_unique<ExactBlock>(bytes);
             return kxp::controls::CreateDialogFromData(nullptr, t.block->Data(), t.block->Size(), t.owner,
                                                        &TestDialogProc, 0);
         },
         ERROR_INVALID_DATA},
        {"a dialog procedure that destroys it while it initializes",
         [](DialogTest& t) {
             g_answers[WM_INITDIALOG] = [](HWND h, WPARAM, LPARAM) { return INT_PTR(DestroyWindow(h)); };
             return t.Create(TestFontDialog().Control("Probe", "x", 1, 0, 0, 0, 9, 9));
         },
         0},
    };
    for (const FailingCase& c : cases) {
        SetLastError(0);
        EXPECT_EQ(c.create(*this), nullptr) << c.what;
        if (c.error) EXPECT_EQ(GetLastError(), c.error) << c.what;
        else EXPECT_NE(GetLastError(), 0u) << c.what;
        EXPECT_EQ(Windows(), before) << c.what;
        g_probeCreate = 0;
        g_answers.clear();
    }
    // With DS_NOFAILCREATE the control that fails is left out and the dialog stands.
    const HWND dialog = Create(TestFontDialog(WS_POPUP | DS_NOFAILCREATE)
                                   .Control("NoSuchClass", "", 1, 0, 0, 0, 9, 9)
                                   .Control("Probe", "", 2, 0, 0, 0, 9, 9));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetDlgItem(dialog, 1), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 2), nullptr);
    DestroyWindow(dialog);
}

// ---- DefDlgProc -----------------------------------------------------------------------------------------------

TEST_F(DialogTest, TheDialogProcedureAnswersFirstThroughItsMessageResult) {
    // The predefined dialog class: DefDlgProcA with the dialog's window bytes.
    WNDCLASSEXA dialogClass{};
    dialogClass.cbSize = sizeof dialogClass;
    ASSERT_TRUE(GetClassInfoExA(nullptr, MAKEINTATOM(0x8002), &dialogClass));
    EXPECT_EQ(dialogClass.lpfnWndProc, &DefDlgProcA);
    EXPECT_EQ(dialogClass.cbWndExtra, DLGWINDOWEXTRA);
    const HBRUSH brush = CreateSolidBrush(RGB(200, 10, 20));
    g_answers[WM_USER + 100] = [](HWND h, WPARAM, LPARAM) {
        SetWindowLongPtrA(h, DWLP_MSGRESULT, 42);
        return INT_PTR(TRUE);
    };
    g_answers[WM_USER + 101] = [](HWND h, WPARAM, LPARAM) {
        SetWindowLongPtrA(h, DWLP_MSGRESULT, 42);
        return INT_PTR(FALSE);  // not handled: the result is the default processing's
    };
    g_answers[WM_CTLCOLORDLG] = [brush](HWND, WPARAM, LPARAM) { return reinterpret_cast<INT_PTR>(brush); };
    const HWND dialog = Create(TestFontDialog(WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 100, 0, 0), 42);
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 101, 0, 0), 0);
    // WM_CTLCOLORDLG answers directly, and the background is painted with its brush.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, 0, 0)), brush);
    UpdateWindow(dialog);
    POINT p{5, 5};
    ClientToScreen(dialog, &p);
    EXPECT_EQ(kxp::ScreenPixel(p.x, p.y), RGB(200, 10, 20));
    // Without the procedure's brush, the dialog's face colour.
    g_answers.erase(WM_CTLCOLORDLG);
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    EXPECT_EQ(kxp::ScreenPixel(p.x, p.y), GetSysColor(COLOR_3DFACE));
    DestroyWindow(dialog);
    DeleteObject(brush);
}

TEST_F(DialogTest, TheDefaultPushButtonFollowsTheFocusAndDmSetDefId) {
    const HWND dialog = CreateButtonsDialog();
    ASSERT_TRUE(dialog);
    for (int id : {IDOK, IDCANCEL, 3}) SpyOn(GetDlgItem(dialog, id));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
    TakeTrace();
    auto focusStep = [&](HWND target) {
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
        return TakeTraceWithout(R"(\S+:WM_(SET|KILL)FOCUS)");
    };
    // Onto a push button: it becomes the default, the old one plain.
    EXPECT_EQ(focusStep(GetDlgItem(dialog, IDCANCEL)), "1:BM_SETSTYLE(push) 2:BM_SETSTYLE(def)");
    // Off to a control that is no button: the dialog's default identifier has it again.
    EXPECT_EQ(focusStep(GetDlgItem(dialog, 10)), "2:BM_SETSTYLE(push) 1:BM_SETSTYLE(def)");
    // A click gives the focus, and so the default, to a button as well.
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, 3), &r);
    input::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    input::PumpMessages();
    EXPECT_EQ(TakeTraceWithout(R"(\S+:WM_(SET|KILL)FOCUS|dlg:WM_COMMAND\(3\))"), "1:BM_SETSTYLE(push) 3:BM_SETSTYLE(def)");
    EXPECT_EQ(Kind(dialog, 3), DWORD(BS_DEFPUSHBUTTON));
    // DM_SETDEFID moves the default at once; DM_GETDEFID answers it.
    SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(TakeTrace(), "3:BM_SETSTYLE(push) 2:BM_SETSTYLE(def)");
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    // Leaving the Apply button now hands the default to Cancel, which has it already: nothing to send.
    EXPECT_EQ(focusStep(GetDlgItem(dialog, 10)), "");
    // An identifier that is no push button is the default identifier, but the buttons stay as they are.
    SendMessageA(dialog, DM_SETDEFID, 10, 0);
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(10, DC_HASDEFID));
    EXPECT_EQ((std::vector<DWORD>{Kind(dialog, IDOK), Kind(dialog, IDCANCEL), Kind(dialog, 3)}),
              (std::vector<DWORD>{BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_PUSHBUTTON}));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, NextDlgCtlMovesTheFocusByTabOrderOrToTheControlGiven) {
    const HWND dialog = CreateButtonsDialog();
    ASSERT_TRUE(dialog);
    struct Step {
        WPARAM wParam;
        LPARAM lParam;
        int focus;
    };
    const Step steps[] = {
        {0, FALSE, IDOK}, {0, FALSE, IDCANCEL}, {1, FALSE, IDOK}, {1, FALSE, 10}, {1, FALSE, 3},  // wraps round
        {reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE, IDCANCEL},
        {reinterpret_cast<WPARAM>(owner), TRUE, IDCANCEL},  // a window outside the dialog is refused
    };
    for (const Step& s : steps) {
        SendMessageA(dialog, WM_NEXTDLGCTL, s.wParam, s.lParam);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.focus);
    }
    DestroyWindow(dialog);
}

TEST_F(DialogTest, FocusIsSavedOnDeactivationAndRestoredOnActivation) {
    const HWND dialog = CreateButtonsDialog();
    ASSERT_TRUE(dialog);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 3)), TRUE);
    SetActiveWindow(owner);
    EXPECT_EQ(GetFocus(), owner);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 3));
    // The focus given to the dialog itself goes on to its first tab stop when nothing was saved.
    SetFocus(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, CloseAsksForCancelUnlessTheCancelButtonIsDisabled) {
    const HWND dialog = CreateButtonsDialog();
    ASSERT_TRUE(dialog);
    TakeTrace();
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(dialog));  // nothing is destroyed: the command is posted
    input::PumpMessages();
    EXPECT_EQ(TakeTrace(), "dlg:WM_COMMAND(2)");
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    const std::size_t beeps = kxp::BeepLog().size();
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    input::PumpMessages();
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(kxp::BeepLog().size(), beeps + 1);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, F1AsksTheDialogProcedureForHelpOnTheFocusedControl) {
    int helpedControl = 0;
    g_answers[WM_HELP] = [&](HWND, WPARAM, LPARAM l) {
        helpedControl = reinterpret_cast<const HELPINFO*>(l)->iCtrlId;
        return INT_PTR(TRUE);
    };
    const HWND dialog = CreateButtonsDialog();
    ASSERT_TRUE(dialog);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
    input::TapKey(VK_F1);
    input::PumpMessages();
    EXPECT_EQ(helpedControl, IDCANCEL);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, PlacementStylesAndReposition) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    // DS_CENTER: in the middle of the work area.
    HWND dialog = Create(TestFontDialog(WS_POPUP | WS_CAPTION | DS_CENTER));
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
    // DM_REPOSITION brings a dialog moved past the edge back.
    SetWindowPos(dialog, nullptr, work.right - 20, work.bottom - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(dialog, DM_REPOSITION, 0, 0);
    RECT moved{};
    GetWindowRect(dialog, &moved);
    EXPECT_EQ(moved.right, work.right);
    EXPECT_EQ(moved.bottom, work.bottom);
    DestroyWindow(dialog);
    // A dialog placed past the work area is kept on it.
    DialogTemplateBuilder far(WS_POPUP | WS_CAPTION | DS_ABSALIGN, 2000, 2000, 40, 20);
    dialog = Create(far.Font(8, "KxTestFont"));
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.bottom, work.bottom);
    DestroyWindow(dialog);
    // DS_CONTROL: a child without caption or system menu that its parent's navigation enters.
    const DialogTemplateBuilder page = TestFontDialog(WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_CONTROL | WS_VISIBLE);
    dialog = Create(page);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetParent(dialog), owner);
    EXPECT_EQ(GetWindowLongA(dialog, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU), 0);
    EXPECT_NE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    const RECT inParent = ClientRectIn(dialog);
    EXPECT_EQ(inParent.left, 30);
    EXPECT_EQ(inParent.top, 14);
    DestroyWindow(dialog);
}

}  // namespace
