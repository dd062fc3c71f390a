// The BUTTON control driven by simulated input: clicks and their notification, releases outside, the
// space bar, automatic check boxes and radio groups, disabled buttons, dialog codes, owner drawing and the
// colours asked of the parent.

#include "platform/windows/screen.h"
#include "tests/platform/test_output.h"
#include "tests/platform/wm_fixture.h"

#include <filesystem>

#include <string>
#include <vector>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

// Integer-halves the sums of the screen rectangle's edges. For the default button rectangle of 100
// by 24 this lands 50 pixels right of and 12 below the button's top-left corner.
POINT CenterOf(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each test gets a fresh top-level "A" window, 400 by 300 at the origin, and a record of the
// WM_COMMAND notifications it receives. Tests then compare `commands` with an expected string such
// as "100:0 100:0".
class ButtonTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 400, 300});
        // Appends "identifier:notification code" from the low and high words of wParam, with one
        // space between entries. It also checks that the window in lParam is the child the
        // identifier finds, so a notification whose window and identifier disagree fails inside
        // the handler.
        Rec().On("A", WM_COMMAND, [this](HWND, WPARAM w, LPARAM l) {
            if (!commands.empty()) commands += ' ';
            commands += std::to_string(LOWORD(w)) + ":" + std::to_string(HIWORD(w));
            EXPECT_EQ(GetDlgItem(parent, LOWORD(w)), reinterpret_cast<HWND>(l));
            return LRESULT(0);
        });
    }
    // The rectangle is in the parent's client coordinates and becomes a width and height. The
    // identifier travels in the HMENU slot, as for any child window. Buttons are created visible
    // so they can be clicked and painted at once.
    HWND Make(DWORD style, int id, RECT r = {10, 10, 110, 34}, LPCSTR text = "&Push") {
        return CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    }
    static void ClickOn(HWND h) {
        const POINT p = CenterOf(h);
        // Pumping after the click lets the press, the release and the WM_COMMAND they produce all
        // be handled before the caller looks at `commands` or the button's state.
        input::Click(p.x, p.y);
        input::PumpMessages();
    }
    HWND parent = nullptr;
    std::string commands;
};

TEST_F(ButtonTest, ClassIsFoundInAnyCaseWithoutRegistration) {
    HWND b = CreateWindowExA(0, "bUtToN", "x", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(kxtest::ClassOf(b), "Button");
    WNDCLASSA wc{};
    EXPECT_TRUE(GetClassInfoA(nullptr, "STATIC", &wc));
}

TEST_F(ButtonTest, ClickNotifiesTheParentOnceAndTakesTheFocus) {
    HWND b = Make(BS_PUSHBUTTON, 100);
    ClickOn(b);
    EXPECT_EQ(commands, "100:0");
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetCapture(), nullptr);
    // BM_GETSTATE must be exactly BST_FOCUS: the click left the focus but no pushed bit behind.
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0), LRESULT(BST_FOCUS));
}

TEST_F(ButtonTest, PressShowsPushedAndReleaseOutsideDoesNotClick) {
    HWND b = Make(BS_PUSHBUTTON, 100);
    const POINT p = CenterOf(b);
    input::MoveMouse(p.x, p.y);
    input::PressButton(VK_LBUTTON);
    input::PumpMessages();
    // The press captures the mouse, so the later moves outside still reach the button and can
    // clear or restore its pushed look.
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Screen point (300,200) lies well outside the button, whose parent sits at the origin.
    input::MoveMouse(300, 200);
    input::PumpMessages();
    EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    input::MoveMouse(p.x, p.y);  // back inside: pushed again
    input::PumpMessages();
    EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    input::MoveMouse(300, 200);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    // The release happened outside, so the button is released and uncaptured without sending any
    // notification.
    EXPECT_EQ(commands, "");
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonTest, SpaceBarClicksOnReleaseAndLosingFocusCancels) {
    HWND b = Make(BS_PUSHBUTTON, 100);
    HWND other = Make(BS_PUSHBUTTON, 101, {10, 50, 110, 74});
    SetFocus(b);
    input::PressKey(VK_SPACE);
    input::PumpMessages();
    EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(commands, "");
    input::ReleaseKey(VK_SPACE);
    input::PumpMessages();
    EXPECT_EQ(commands, "100:0");

    input::PressKey(VK_SPACE);
    input::PumpMessages();
    // Moving the focus away while the space bar is held must drop the pushed state at once, before
    // the key comes up.
    SetFocus(other);
    EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    input::ReleaseKey(VK_SPACE);
    input::PumpMessages();
    EXPECT_EQ(commands, "100:0");  // the release reached the other button, which saw no press
}

TEST_F(ButtonTest, CheckBoxKindsStepTheirStateOnEachClick) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> checks;  // after each of three clicks
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},  // the parent decides
        {BS_3STATE, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const Case& c : cases) {
        HWND b = Make(c.style, 100);
        // The log is cleared for each style, so every case must produce exactly three
        // notifications. The button is destroyed at the end because the next case reuses
        // identifier 100, and the command handler looks children up by identifier.
        commands.clear();
        for (LRESULT expected : c.checks) {
            ClickOn(b);
            EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), expected) << "style " << c.style;
        }
        EXPECT_EQ(commands, "100:0 100:0 100:0") << "style " << c.style;
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, ParentMayDestroyTheButtonWhileItNotifies) {
    // The button is gone when the notification returns: neither the mouse release nor the space bar may
    // touch it afterwards.
    Rec().On("A", WM_COMMAND, [](HWND, WPARAM, LPARAM l) {
        // Destroys the notifying button, named by lParam, inside its own WM_COMMAND.
        DestroyWindow(reinterpret_cast<HWND>(l));
        return LRESULT(0);
    });
    HWND clicked = Make(BS_AUTORADIOBUTTON, 1);
    ClickOn(clicked);
    EXPECT_FALSE(IsWindow(clicked));
    HWND spaced = Make(BS_AUTOCHECKBOX, 2);
    SetFocus(spaced);
    input::TapKey(VK_SPACE);
    input::PumpMessages();
    EXPECT_FALSE(IsWindow(spaced));
    // No capture survives a button that vanished in the middle of its own click.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, SetCheckLimitsTheStateToTheKind) {
    HWND check = Make(BS_CHECKBOX, 1);
    HWND three = Make(BS_3STATE, 2);
    HWND push = Make(BS_PUSHBUTTON, 3);
    // BST_INDETERMINATE sent to a two-state check box reads back as BST_CHECKED, and a push button
    // keeps no check at all.
    SendMessageA(check, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), LRESULT(BST_CHECKED));
    EXPECT_EQ(SendMessageA(three, BM_GETCHECK, 0, 0), LRESULT(BST_INDETERMINATE));
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
    EXPECT_EQ(commands, "");  // setting a check notifies nobody
}

TEST_F(ButtonTest, AutoRadioChecksItselfAndClearsOnlyItsGroup) {
    // a, b and c form one group, started by a's WS_GROUP; `other` starts the next group. Clicking
    // b must clear a and the non-automatic c, but leave `other` checked.
    HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1, {10, 10, 110, 30});
    HWND b = Make(BS_AUTORADIOBUTTON, 2, {10, 40, 110, 60});
    HWND c = Make(BS_RADIOBUTTON, 3, {10, 70, 110, 90});
    HWND other = Make(BS_AUTORADIOBUTTON | WS_GROUP, 4, {10, 100, 110, 120});
    SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(c, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    ClickOn(b);
    EXPECT_EQ(commands, "2:0");
    EXPECT_EQ(IsDlgButtonChecked(parent, 1), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(parent, 2), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(parent, 3), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(parent, 4), UINT(BST_CHECKED));
    // The checked radio button is its group's tab stop.
    EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLongA(b, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, DisabledButtonIsNotClickedByMouseOrMessage) {
    HWND b = Make(BS_AUTOCHECKBOX, 100);
    EnableWindow(b, FALSE);
    // Neither the mouse nor BM_CLICK may notify or toggle a disabled button. Once it is enabled
    // again, BM_CLICK does both.
    ClickOn(b);
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(commands, "");
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
    EnableWindow(b, TRUE);
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(commands, "100:0");
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), LRESULT(BST_CHECKED));
}

TEST_F(ButtonTest, DialogCodesNameTheKind) {
    const std::pair<DWORD, LRESULT> cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const auto& [style, code] : cases) {
        HWND b = Make(style, 1);
        EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), code) << "style " << style;
        DestroyWindow(b);
    }
    // BM_SETSTYLE changes the kind, and with it the answer.
    HWND b = Make(BS_PUSHBUTTON, 1);
    // lParam TRUE asks for a redraw. The dialog code must follow the new default-push style.
    SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, GroupBoxIsTransparentToTheMouse) {
    HWND group = Make(BS_GROUPBOX, 1, {10, 10, 200, 150}, "Group");
    const POINT p = CenterOf(group);
    // The group box passes hit-testing through, so its centre belongs to the parent and clicking
    // it produces no command.
    EXPECT_EQ(WindowFromPoint(p), parent);
    ClickOn(group);
    EXPECT_EQ(commands, "");
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksTheParentToDrawItsState) {
    HWND b = Make(BS_OWNERDRAW, 42);
    std::vector<UINT> states;
    Rec().On("A", WM_DRAWITEM, [&](HWND, WPARAM w, LPARAM l) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        EXPECT_EQ(w, WPARAM(42));
        EXPECT_EQ(dis->CtlType, ODT_BUTTON);
        EXPECT_EQ(dis->CtlID, 42u);
        EXPECT_EQ(dis->hwndItem, b);
        // The right edge is the client width of the default 100-pixel-wide rectangle.
        EXPECT_EQ(dis->rcItem.right, 100);
        states.push_back(dis->itemState);
        return LRESULT(TRUE);
    });
    // Four paint passes are expected to report, in order, a plain state, ODS_SELECTED while
    // pushed, ODS_FOCUS once focused and released, and only ODS_DISABLED after disabling.
    UpdateWindow(b);
    SendMessageA(b, BM_SETSTATE, TRUE, 0);
    UpdateWindow(b);
    SetFocus(b);
    SendMessageA(b, BM_SETSTATE, FALSE, 0);
    UpdateWindow(b);
    EnableWindow(b, FALSE);
    UpdateWindow(b);
    EXPECT_EQ(states, (std::vector<UINT>{0, ODS_SELECTED, ODS_FOCUS, ODS_DISABLED}));
}

TEST_F(ButtonTest, PaintingTakesTheBrushTheParentAnswers) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    std::vector<HWND> asked;
    // A check box asks for its brush with WM_CTLCOLORSTATIC and a push button with WM_CTLCOLORBTN.
    // Each handler records the asking window, so `asked` also checks the paint order.
    Rec().On("A", WM_CTLCOLORSTATIC, [&](HWND, WPARAM, LPARAM l) {
        asked.push_back(reinterpret_cast<HWND>(l));
        return reinterpret_cast<LRESULT>(red);
    });
    Rec().On("A", WM_CTLCOLORBTN, [&](HWND, WPARAM, LPARAM l) {
        asked.push_back(reinterpret_cast<HWND>(l));
        return reinterpret_cast<LRESULT>(green);
    });
    HWND check = Make(BS_AUTOCHECKBOX, 1, {10, 10, 110, 30}, "");
    HWND push = Make(BS_DEFPUSHBUTTON, 2, {10, 50, 110, 74}, "");
    UpdateWindow(check);
    UpdateWindow(push);
    EXPECT_EQ(asked, (std::vector<HWND>{check, push}));
    // (90,20) lies inside the check box {10,10,110,30} to the right, where the empty label leaves
    // plain background. (10,50) is the push button's top-left corner.
    POINT inCheck{90, 20}, onPushOutline{10, 50};
    ClientToScreen(parent, &inCheck);
    ClientToScreen(parent, &onPushOutline);
    EXPECT_EQ(kxp::ScreenPixel(inCheck.x, inCheck.y), RGB(255, 0, 0));
    // The default push button's dark outline covers its edge; its face is the 3-D face colour.
    EXPECT_EQ(kxp::ScreenPixel(onPushOutline.x, onPushOutline.y), GetSysColor(COLOR_WINDOWFRAME));
    // An offset of (50,12) from that corner is the centre of the 100-by-24 push button's face.
    EXPECT_EQ(kxp::ScreenPixel(onPushOutline.x + 50, onPushOutline.y + 12), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(check);
    DestroyWindow(push);
    DeleteObject(red);
    DeleteObject(green);
}

// A picture of every kind in its states, for people to look at: pushed, default, focused, checked,
// indeterminate, disabled, a group box around radio buttons.
TEST_F(ButtonTest, PictureOfTheKinds) {
    HWND push = Make(BS_PUSHBUTTON, 1, {10, 10, 110, 34}, "&Push");
    Make(BS_DEFPUSHBUTTON, 2, {120, 10, 220, 34}, "&Default");
    HWND disabled = Make(BS_PUSHBUTTON, 3, {230, 10, 330, 34}, "D&isabled");
    HWND check = Make(BS_AUTOCHECKBOX, 4, {10, 50, 150, 70}, "&Checked");
    HWND three = Make(BS_AUTO3STATE, 5, {160, 50, 330, 70}, "&Indeterminate");
    Make(BS_GROUPBOX, 6, {10, 80, 330, 170}, "&Group");
    HWND radio = Make(BS_AUTORADIOBUTTON | WS_GROUP, 7, {20, 100, 160, 120}, "Radio &one");
    Make(BS_AUTORADIOBUTTON, 8, {20, 130, 160, 150}, "Radio &two");
    Make(BS_PUSHBUTTON | BS_MULTILINE, 9, {180, 100, 320, 160}, "A push button with a long text");
    EnableWindow(disabled, FALSE);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(three, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(push, BM_SETSTATE, TRUE, 0);
    SetFocus(check);
    UpdateWindow(parent);
    // The screenshot goes under the test output directory. The directory is created first so the
    // save has somewhere to write.
    const auto dir = TestOutput() / "controls";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(kxp::SaveScreenshot((dir / "buttons.png").string(), parent));
    // Controls created after the group box that covers them are drawn too.
    POINT inRadioTwo{140, 140};  // right of its label
    ClientToScreen(parent, &inRadioTwo);
    EXPECT_EQ(kxp::ScreenPixel(inRadioTwo.x, inRadioTwo.y), GetSysColor(COLOR_3DFACE));
    // The pushed button's face is drawn sunken: its top-left corner is dark, not the raised highlight.
    POINT corner{10, 10};
    ClientToScreen(parent, &corner);
    // (10,10) is the pushed button's corner and must be the dark shadow. (230,10) is the corner of
    // the disabled button, which is not pushed.
    EXPECT_EQ(kxp::ScreenPixel(corner.x, corner.y), GetSysColor(COLOR_3DDKSHADOW));
    POINT raised{230, 10};
    ClientToScreen(parent, &raised);
    EXPECT_NE(kxp::ScreenPixel(raised.x, raised.y), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ButtonTest, DialogItemHelpersReachControlsByIdentifier) {
    Make(BS_AUTOCHECKBOX, 7);
    Make(BS_AUTORADIOBUTTON | WS_GROUP, 10, {10, 40, 110, 60});
    Make(BS_AUTORADIOBUTTON, 11, {10, 70, 110, 90});
    Make(BS_AUTORADIOBUTTON, 12, {10, 100, 110, 120});
    EXPECT_TRUE(SetDlgItemTextA(parent, 7, "Remember"));
    char text[8] = "xxxxxxx";
    // The 8-byte buffer holds 7 characters and a terminator, so "Remember" comes back as "Remembe"
    // with a count of 7.
    EXPECT_EQ(GetDlgItemTextA(parent, 7, text, sizeof text), 7u);
    EXPECT_STREQ(text, "Remembe");  // cut to the buffer, terminated
    // For an identifier that has no control, the call returns 0 and leaves the buffer as an empty
    // string rather than its previous text.
    EXPECT_EQ(GetDlgItemTextA(parent, 99, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(CheckDlgButton(parent, 7, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(parent, 7), UINT(BST_CHECKED));
    EXPECT_FALSE(CheckDlgButton(parent, 99, BST_CHECKED));
    EXPECT_TRUE(CheckRadioButton(parent, 10, 12, 11));
    // Packs the three checks as decimal digits, so 10 means only 11 is checked: 0·100 + 1·10 + 0.
    EXPECT_EQ(IsDlgButtonChecked(parent, 10) * 100 + IsDlgButtonChecked(parent, 11) * 10 + IsDlgButtonChecked(parent, 12),
              10u);
    EXPECT_EQ(SendDlgItemMessageA(parent, 12, BM_GETCHECK, 0, 0), LRESULT(BST_UNCHECKED));
    // Setting text and checks through the dialog helpers notifies the parent of nothing.
    EXPECT_EQ(commands, "");
}

}  // namespace
