// The keyboard rules of dialogs, driven by simulated keys through a message loop that calls
// IsDialogMessageA for a plain frame: tab order across nested control parents, arrows inside groups with
// radio buttons, Enter and Escape, mnemonics, Alt with an unknown letter, the controls' WM_GETDLGCODE
// answers; a dialog-class window asked to move its focus itself; the number items of dialogs.

#include "platform/windows/window_manager.h"
#include "tests/platform/wm_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using kxtest::RegisterRecordingClass;
using kxtest::WmTest;
namespace input = kxp::input;

inline constexpr UINT SelectAll = 0x00B1;  // EM_SETSEL

class DialogKeysTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        // "Field" stands for an edit control: its WM_GETDLGCODE answer is set per window, and it notes the
        // keys, characters and selections it receives.
        RegisterRecordingClass("Field");
        frame = Top("A", {0, 0, 500, 400});
        Rec().On("A", WM_COMMAND, [this](HWND, WPARAM w, LPARAM l) {
            Note(std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w)) + "@" + Name(reinterpret_cast<HWND>(l)));
            return LRESULT(0);
        });
        Rec().On("A", DM_GETDEFID, [this](HWND, WPARAM, LPARAM) { return defaultId; });
        Rec().On("A", WM_SYSCOMMAND, [this](HWND, WPARAM w, LPARAM l) {
            Note("syscommand(" + std::to_string(w & 0xFFF0) + "," + std::string(1, char(l)) + ")");
            return LRESULT(0);
        });
        Rec().On("Field", WM_GETDLGCODE, [this](HWND h, WPARAM, LPARAM l) {
            if (l) {
                EXPECT_EQ(reinterpret_cast<const MSG*>(l)->hwnd, h);  // asked with the message itself
            }
            return codes[h];
        });
        Rec().On("Field", SelectAll, [this](HWND h, WPARAM w, LPARAM l) {
            Note("sel:" + Name(h) + "(" + std::to_string(w) + "," + std::to_string(l) + ")");
            return LRESULT(0);
        });
        Rec().On("Field", WM_KEYDOWN, [this](HWND h, WPARAM w, LPARAM) {
            Note("key:" + Name(h) + "(" + std::to_string(w) + ")");
            return LRESULT(0);
        });
        Rec().On("Field", WM_CHAR, [this](HWND h, WPARAM w, LPARAM) {
            Note("char:" + Name(h) + "(" + std::to_string(w) + ")");
            return LRESULT(0);
        });
    }

    HWND Make(HWND parent, LPCSTR cls, LPCSTR text, DWORD style, int id, DWORD ex = 0) {
        const int y = 5 + 22 * int(names.size() % 16);
        HWND h = CreateWindowExA(ex, cls, text, WS_CHILD | style, 5 + 120 * int(names.size() / 16), y, 110, 20, parent,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr) << text;
        names[h] = text;
        return h;
    }
    HWND Button(HWND parent, LPCSTR text, DWORD style, int id = 0) {
        return Make(parent, "Button", text, WS_VISIBLE | style, id);
    }
    HWND Field(HWND parent, LPCSTR name, LRESULT code, DWORD style = WS_TABSTOP, int id = 0) {
        HWND h = Make(parent, "Field", name, WS_VISIBLE | style, id);
        codes[h] = code;
        return h;
    }
    HWND Panel(HWND parent, LPCSTR name, DWORD style = WS_VISIBLE, DWORD ex = WS_EX_CONTROLPARENT) {
        HWND h = Make(parent, "B", name, style, 0, ex);
        SetWindowPos(h, nullptr, 150, 5, 300, 380, SWP_NOZORDER | SWP_NOACTIVATE);
        return h;
    }

    std::string Name(HWND h) const {
        if (!h) return "null";
        const auto it = names.find(h);
        return it == names.end() ? "?" : it->second;
    }
    void Note(const std::string& event) {
        if (!log.empty()) log += ' ';
        log += event;
    }
    std::string TakeLog() { return std::exchange(log, {}); }

    // The application's loop: IsDialogMessage first, the ordinary translation and dispatch otherwise.
    void Pump(HWND dialog = nullptr) {
        MSG m{};
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageA(dialog ? dialog : frame, &m)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
    }
    void Press(int vk, int modifier = 0, HWND dialog = nullptr) {
        if (modifier) input::PressKey(modifier);
        input::TapKey(vk);
        if (modifier) input::ReleaseKey(modifier);
        Pump(dialog);
    }
    // The focus after each of `count` presses, by name.
    std::string Walk(int vk, int count, int modifier = 0) {
        std::string walk;
        for (int i = 0; i < count; ++i) {
            Press(vk, modifier);
            walk += (walk.empty() ? "" : " ") + Name(GetFocus());
        }
        return walk;
    }

    HWND frame = nullptr;
    LRESULT defaultId = 0;
    std::map<HWND, std::string> names;
    std::map<HWND, LRESULT> codes;
    std::string log;
};

TEST_F(DialogKeysTest, TabOrderDescendsIntoControlParentsAndWrapsRound) {
    HWND first = Button(frame, "First", WS_TABSTOP);
    HWND panel = Panel(frame, "Panel");
    Button(panel, "Inner1", WS_TABSTOP);
    Make(panel, "Static", "Label", WS_VISIBLE, 0);
    Button(panel, "Off", WS_TABSTOP | WS_DISABLED);
    Make(panel, "Button", "Hidden", WS_TABSTOP, 0);
    HWND inner2 = Button(panel, "Inner2", WS_TABSTOP);
    HWND off = Panel(frame, "OffPanel", WS_VISIBLE | WS_DISABLED);  // its controls are out of reach
    Button(off, "InOff", WS_TABSTOP);
    HWND box = Field(frame, "Box", 0);  // a tab stop whose children are its own business
    HWND boxed = Button(box, "Boxed", WS_TABSTOP);
    HWND sub = Make(frame, "#32770", "Sub", WS_VISIBLE | DS_CONTROL, 0);  // a dialog embedded as a control
    Button(sub, "InSub", WS_TABSTOP);
    Button(frame, "NoStop", 0);
    HWND last = Button(frame, "Last", WS_TABSTOP);

    SetFocus(first);
    EXPECT_EQ(Walk(VK_TAB, 6), "Inner1 Inner2 Box InSub Last First");
    EXPECT_EQ(Walk(VK_TAB, 6, VK_SHIFT), "Last InSub Box Inner2 Inner1 First");

    // With the focus on the window itself, Tab starts at the beginning.
    SetFocus(frame);
    EXPECT_EQ(Walk(VK_TAB, 1), "First");
    // From a window inside a control, the walk goes on after the control.
    SetFocus(boxed);
    EXPECT_EQ(Walk(VK_TAB, 1), "InSub");
    // A control parent given to IsDialogMessage is navigated as part of the window holding it.
    SetFocus(inner2);
    Press(VK_TAB, 0, panel);
    EXPECT_EQ(GetFocus(), box);

    EXPECT_EQ(GetNextDlgTabItem(frame, nullptr, FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(frame, nullptr, TRUE), last);
    EXPECT_EQ(GetNextDlgTabItem(frame, last, FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(sub, nullptr, FALSE), GetWindow(sub, GW_CHILD));
}

TEST_F(DialogKeysTest, TabStopsAloneOrNoneAtAll) {
    EXPECT_EQ(GetNextDlgTabItem(frame, nullptr, FALSE), nullptr);
    HWND only = Button(frame, "Only", WS_TABSTOP);
    EXPECT_EQ(GetNextDlgTabItem(frame, only, FALSE), only);
    EXPECT_EQ(GetNextDlgTabItem(frame, only, TRUE), only);
    SetLastError(0);
    EXPECT_EQ(GetNextDlgTabItem(reinterpret_cast<HWND>(0x7777), nullptr, FALSE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(DialogKeysTest, ArrowsMoveInsideTheGroupCheckingAutomaticRadioButtons) {
    HWND one = Button(frame, "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1);
    Button(frame, "Two", BS_AUTORADIOBUTTON, 2);
    Button(frame, "Off", BS_AUTORADIOBUTTON | WS_DISABLED, 3);
    Button(frame, "Three", BS_AUTORADIOBUTTON, 4);
    HWND plain1 = Button(frame, "Plain1", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, 5);
    HWND plain2 = Button(frame, "Plain2", BS_RADIOBUTTON, 6);
    HWND check = Button(frame, "Check", BS_AUTOCHECKBOX, 7);
    Button(frame, "OK", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, IDOK);
    ASSERT_TRUE(CheckRadioButton(frame, 1, 4, 1));
    SetFocus(one);

    EXPECT_EQ(Walk(VK_DOWN, 3), "Two Three One");  // the disabled one is passed over, the group wraps
    EXPECT_EQ(TakeLog(), "2:0@Two 4:0@Three 1:0@One");
    EXPECT_EQ(Walk(VK_UP, 1), "Three");
    EXPECT_EQ(Walk(VK_LEFT, 1), "Two");
    EXPECT_EQ(Walk(VK_RIGHT, 1), "Three");
    EXPECT_EQ(IsDlgButtonChecked(frame, 4), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(frame, 1) | IsDlgButtonChecked(frame, 2), BST_UNCHECKED);
    // The checked radio button is its group's tab stop: Tab leaves the group and comes back to it.
    EXPECT_EQ(Walk(VK_TAB, 3), "Plain1 OK Three");

    // Radio buttons the parent checks itself only take the focus; other controls of a group too.
    SetFocus(plain1);
    TakeLog();
    EXPECT_EQ(Walk(VK_DOWN, 3), "Plain2 Check Plain1");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(SendMessageA(plain2, BM_GETCHECK, 0, 0) | SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(DialogKeysTest, GroupItemsWrapSkipAndStayInsideTheDialog) {
    // No control starts a group: the whole dialog is one.
    HWND a = Button(frame, "a", 0);
    HWND hidden = Make(frame, "Button", "hidden", 0, 0);
    HWND b = Button(frame, "b", 0);
    EXPECT_EQ(GetNextDlgGroupItem(frame, b, FALSE), a);
    EXPECT_EQ(GetNextDlgGroupItem(frame, a, TRUE), b);
    EXPECT_EQ(GetNextDlgGroupItem(frame, nullptr, FALSE), a);
    // A group with one visible member answers that member.
    HWND alone = Button(frame, "alone", WS_GROUP);
    Button(frame, "next group", WS_GROUP | WS_DISABLED);
    EXPECT_EQ(GetNextDlgGroupItem(frame, alone, FALSE), alone);
    EXPECT_EQ(GetNextDlgGroupItem(frame, hidden, FALSE), b);
    // A group runs on from the end of the dialog round to its start.
    EXPECT_EQ(GetNextDlgGroupItem(frame, b, TRUE), a);
    HWND other = Top("B", {0, 0, 100, 100});
    EXPECT_EQ(GetNextDlgGroupItem(frame, other, FALSE), nullptr);
}

TEST_F(DialogKeysTest, EnterCommandsTheDefaultButtonOrOk) {
    struct Case {
        const char* name;
        LRESULT defaultId;   // DM_GETDEFID's answer
        const char* focus;
        bool goDisabled;
        const char* log;
    };
    const Case cases[] = {
        {"no default id: IDOK with its button", 0, "Field", false, "1:0@OK"},
        {"the default id with its button", MAKELONG(100, DC_HASDEFID), "Field", false, "100:0@Go"},
        {"an answer without DC_HASDEFID", 100, "Field", false, "1:0@OK"},
        {"a default id without a control", MAKELONG(300, DC_HASDEFID), "Field", false, "300:0@null"},
        {"the focused default push button first", MAKELONG(100, DC_HASDEFID), "Def", false, "7:0@Def"},
        {"a focused push button of a plain window", MAKELONG(100, DC_HASDEFID), "Other", false, "8:0@Other"},
        {"a disabled default button only beeps", MAKELONG(100, DC_HASDEFID), "Field", true, ""},
    };
    for (const Case& c : cases) {
        std::map<std::string, HWND> made;
        made["Field"] = Field(frame, "Field", DLGC_WANTCHARS);
        Button(frame, "OK", BS_PUSHBUTTON | WS_TABSTOP, IDOK);
        HWND go = Button(frame, "Go", BS_PUSHBUTTON | WS_TABSTOP, 100);
        made["Def"] = Button(frame, "Def", BS_DEFPUSHBUTTON | WS_TABSTOP, 7);
        made["Other"] = Button(frame, "Other", BS_PUSHBUTTON | WS_TABSTOP, 8);
        EnableWindow(go, !c.goDisabled);
        defaultId = c.defaultId;
        SetFocus(made[c.focus]);
        const std::size_t beeps = kxp::BeepLog().size();
        TakeLog();
        Press(VK_RETURN);
        EXPECT_EQ(TakeLog(), c.log) << c.name;  // never a WM_CHAR for the field
        EXPECT_EQ(kxp::BeepLog().size(), beeps + (c.goDisabled ? 1 : 0)) << c.name;
        while (HWND child = GetWindow(frame, GW_CHILD)) DestroyWindow(child);
    }
}

TEST_F(DialogKeysTest, EscapeCommandsCancelUnlessItsButtonIsDisabled) {
    Field(frame, "Field", DLGC_WANTCHARS);
    SetFocus(GetWindow(frame, GW_CHILD));
    Press(VK_ESCAPE);
    EXPECT_EQ(TakeLog(), "2:0@null");  // without a Cancel button as well
    HWND cancel = Button(frame, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    Press(VK_ESCAPE);
    EXPECT_EQ(TakeLog(), "2:0@Cancel");
    EnableWindow(cancel, FALSE);
    const std::size_t beeps = kxp::BeepLog().size();
    Press(VK_ESCAPE);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(kxp::BeepLog().size(), beeps + 1);
}

TEST_F(DialogKeysTest, ACommandMayDestroyTheWindow) {
    // The window goes while its key is handled: nothing of it is used afterwards.
    Rec().On("A", WM_COMMAND, [](HWND h, WPARAM, LPARAM) {
        DestroyWindow(h);
        return LRESULT(0);
    });
    for (const int key : {int(VK_RETURN), int(VK_ESCAPE), int('G'), int(VK_DOWN)}) {
        frame = Top("A", {0, 0, 300, 200});
        HWND go = Button(frame, "&Go", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, IDOK);
        Button(frame, "Stay", BS_AUTORADIOBUTTON, 2);
        SetFocus(GetDlgItem(frame, 2));
        Press(key);
        EXPECT_FALSE(IsWindow(frame)) << key;
        EXPECT_FALSE(IsWindow(go)) << key;
    }
}

TEST_F(DialogKeysTest, MnemonicsClickButtonsAndStaticsPassTheFocusOn) {
    HWND apply = Button(frame, "&Apply", BS_PUSHBUTTON | WS_TABSTOP, 10);
    HWND bold = Button(frame, "&Bold", BS_AUTOCHECKBOX | WS_TABSTOP, 11);
    Make(frame, "Static", "&Name:", WS_VISIBLE, 12);
    HWND name = Field(frame, "name", DLGC_WANTCHARS | DLGC_HASSETSEL);
    Make(frame, "Static", "&Literal", WS_VISIBLE | SS_NOPREFIX, 13);
    Field(frame, "after literal", DLGC_WANTCHARS | DLGC_HASSETSEL);
    Button(frame, "Salt && &Pepper", BS_PUSHBUTTON | WS_TABSTOP, 14);
    Button(frame, "&Quiet", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 15);
    Button(frame, "&Options", BS_GROUPBOX, 16);
    HWND option = Button(frame, "Option", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 17);
    SetFocus(apply);

    Press('B');
    EXPECT_EQ(TakeLog(), "11:0@&Bold");
    EXPECT_EQ(GetFocus(), bold);
    EXPECT_EQ(IsDlgButtonChecked(frame, 11), BST_CHECKED);
    Press('N');  // the label's control takes the focus with its text selected
    EXPECT_EQ(TakeLog(), "sel:name(0,-1)");
    EXPECT_EQ(GetFocus(), name);
    Press('A');  // a control that wants characters keeps them
    EXPECT_EQ(TakeLog(), "key:name(65) char:name(97)");
    Press('A', VK_MENU);  // with Alt it is a mnemonic wherever the focus is
    EXPECT_EQ(TakeLog(), "10:0@&Apply");
    EXPECT_EQ(GetFocus(), apply);
    SetFocus(Field(frame, "wants all", DLGC_WANTALLKEYS));  // even in a control that wants every key
    Press('A');
    EXPECT_EQ(TakeLog(), "key:wants all(65) char:wants all(97)");
    Press('B', VK_MENU);
    EXPECT_EQ(TakeLog(), "11:0@&Bold");
    Press('P', VK_SHIFT);  // after a doubled "&", and in either case
    EXPECT_EQ(TakeLog(), "14:0@Salt && &Pepper");
    Press('L');  // SS_NOPREFIX shows the "&": no mnemonic
    Press('Q');  // a disabled button has none either
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, 14));
    Press('O');  // a group box is a label too: the focus goes on, nothing is clicked
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(GetFocus(), option);
    EXPECT_EQ(IsDlgButtonChecked(frame, 17), BST_UNCHECKED);
}

TEST_F(DialogKeysTest, AltWithAnUnknownLetterAsksTheTopLevelWindowForItsMenu) {
    HWND panel = Panel(frame, "Panel");
    HWND inner = Button(panel, "&Inner", BS_PUSHBUTTON | WS_TABSTOP, 20);
    SetFocus(inner);
    Press('Z', VK_MENU);
    EXPECT_EQ(TakeLog(), "syscommand(61696,z)");  // SC_KEYMENU with the character
    // Without Alt an unknown letter is the control's.
    HWND field = Field(frame, "Field", 0);
    SetFocus(field);
    Press('Z');
    EXPECT_EQ(TakeLog(), "key:Field(90) char:Field(122)");
}

TEST_F(DialogKeysTest, ControlsKeepTheKeysTheirDialogCodesAskFor) {
    struct Case {
        LRESULT code;
        int key;
        const char* log;        // what reaches the control and the frame
        const char* focus;      // afterwards
    };
    const Case cases[] = {
        {DLGC_WANTTAB, VK_TAB, "key:Field(9) char:Field(9)", "Field"},
        {0, VK_TAB, "sel:Next(0,-1)", "Next"},
        {DLGC_WANTARROWS, VK_DOWN, "key:Field(40)", "Field"},
        {0, VK_DOWN, "sel:Next(0,-1)", "Next"},
        {DLGC_WANTALLKEYS, VK_RETURN, "key:Field(13) char:Field(13)", "Field"},
        {DLGC_WANTALLKEYS, VK_ESCAPE, "key:Field(27) char:Field(27)", "Field"},
        {DLGC_WANTALLKEYS, VK_TAB, "key:Field(9) char:Field(9)", "Field"},
        {DLGC_WANTCHARS, VK_RETURN, "1:0@null", "Field"},
        {0, VK_ESCAPE, "2:0@null", "Field"},
    };
    for (const Case& c : cases) {
        HWND field = Field(frame, "Field", c.code, WS_TABSTOP | WS_GROUP);
        Field(frame, "Next", DLGC_HASSETSEL, WS_TABSTOP);
        SetFocus(field);
        TakeLog();
        Press(c.key);
        EXPECT_EQ(TakeLog(), c.log) << "code " << c.code << " key " << c.key;
        EXPECT_EQ(Name(GetFocus()), c.focus) << "code " << c.code << " key " << c.key;
        while (HWND child = GetWindow(frame, GW_CHILD)) DestroyWindow(child);
    }
    // Without DLGC_HASSETSEL the text is left as it is.
    HWND first = Field(frame, "First", 0);
    Field(frame, "Plain", 0);
    SetFocus(first);
    TakeLog();
    Press(VK_TAB);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(Name(GetFocus()), "Plain");
}

// A window of the dialog class moves its focus itself, so that its default button follows.
LRESULT RecordNextControl(HWND h, UINT msg, WPARAM w, LPARAM l);
std::string* g_nextControlLog = nullptr;
WNDPROC g_dialogProc = nullptr;

LRESULT RecordNextControl(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg != WM_NEXTDLGCTL) return CallWindowProcA(g_dialogProc, h, msg, w, l);
    *g_nextControlLog += (g_nextControlLog->empty() ? "" : " ") + std::to_string(w) + "," + std::to_string(l);
    return 0;
}

TEST_F(DialogKeysTest, ADialogIsAskedToMoveItsFocus) {
    std::string asked;
    g_nextControlLog = &asked;
    HWND dialog = CreateWindowExA(0, "#32770", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    g_dialogProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordNextControl)));
    HWND one = Button(dialog, "One", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP);
    HWND two = Button(dialog, "Two", BS_PUSHBUTTON | WS_TABSTOP);
    Make(dialog, "Static", "&Label", WS_VISIBLE, 0);
    HWND field = Field(dialog, "Field", DLGC_WANTCHARS, WS_TABSTOP | WS_GROUP);
    SetFocus(one);
    Press(VK_TAB, 0, dialog);
    Press(VK_TAB, VK_SHIFT, dialog);
    Press(VK_DOWN, 0, dialog);
    Press('L', 0, dialog);
    const auto handle = [](HWND h) { return std::to_string(reinterpret_cast<WPARAM>(h)); };
    EXPECT_EQ(asked, "0,0 1,0 " + handle(two) + ",1 " + handle(field) + ",1");
    EXPECT_EQ(GetFocus(), one);  // the dialog did not move it
    g_nextControlLog = nullptr;
}

HWND g_filtered = nullptr;
int g_filterCode = -1;

LRESULT FilterUserMessages(int code, WPARAM, LPARAM l) {
    const MSG* msg = reinterpret_cast<const MSG*>(l);
    if (msg->message != WM_USER + 1) return 0;
    g_filterCode = code;
    g_filtered = msg->hwnd;
    return 1;
}

TEST_F(DialogKeysTest, OnlyTheDialogsOwnMessagesAreHandled) {
    HWND child = Field(frame, "Field", 0);
    HWND other = Top("B", {0, 0, 100, 100});
    Rec().Watch({WM_USER + 2});
    MSG m{other, WM_USER + 2, 0, 0, 0, {}};
    EXPECT_FALSE(IsDialogMessageA(frame, &m));
    EXPECT_FALSE(IsDialogMessageA(frame, nullptr));
    EXPECT_EQ(Rec().Take(), "");  // left to the caller
    m.hwnd = child;
    EXPECT_TRUE(IsDialogMessageA(frame, &m));
    EXPECT_EQ(Rec().Take(), "Field:WM_USER+2");  // dispatched
    m.hwnd = nullptr;  // a thread message
    EXPECT_FALSE(IsDialogMessageA(frame, &m));

    // The message filter sees every message first and may take it.
    HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, &FilterUserMessages, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    Rec().Watch({WM_USER + 1});
    MSG taken{child, WM_USER + 1, 0, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageA(frame, &taken));
    EXPECT_EQ(Rec().Take(), "");
    EXPECT_EQ(g_filtered, child);
    EXPECT_EQ(g_filterCode, MSGF_DIALOGBOX);
    UnhookWindowsHookEx(hook);
}

TEST_F(DialogKeysTest, ItemNumbersReadTheWholeTextWithinTheirRange) {
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    const Case cases[] = {
        {"123", FALSE, TRUE, 123},
        {"  -45 ", TRUE, TRUE, UINT(-45)},
        {"+7", TRUE, TRUE, 7},
        {"-45", FALSE, FALSE, 0},
        {"2147483647", TRUE, TRUE, 2147483647u},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"2147483648", TRUE, FALSE, 0},
        {"-2147483649", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999", FALSE, FALSE, 0},
        {"", FALSE, FALSE, 0},
        {"-", TRUE, FALSE, 0},
        {"12x", FALSE, FALSE, 0},
        {"1 2", FALSE, FALSE, 0},
        {"5                                                                                        x", FALSE,
         FALSE, 0},
    };
    HWND item = Make(frame, "Static", "", WS_VISIBLE, 40);
    for (const Case& c : cases) {
        SetWindowTextA(item, c.text);
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(frame, 40, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
        EXPECT_EQ(GetDlgItemInt(frame, 40, nullptr, c.isSigned), c.value) << '"' << c.text << '"';
    }
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(frame, 41, &translated, TRUE), 0u);  // no such item
    EXPECT_FALSE(translated);

    char text[32] = {};
    EXPECT_TRUE(SetDlgItemInt(frame, 40, UINT(-5), TRUE));
    GetDlgItemTextA(frame, 40, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    EXPECT_TRUE(SetDlgItemInt(frame, 40, UINT(-5), FALSE));
    GetDlgItemTextA(frame, 40, text, sizeof text);
    EXPECT_STREQ(text, "4294967291");
    EXPECT_FALSE(SetDlgItemInt(frame, 41, 1, FALSE));
}

}  // namespace
