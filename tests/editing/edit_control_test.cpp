// The edit controls in windows, driven by the input simulator on the virtual clock: focus, typing and its
// commit, stepping by keys, wheel, drag and spin buttons, the parent's notifications in order, insert mode
// with undo and redo, the clipboard, the border buttons and the unit menu, and the dialog keys.

#include "controls/popup_text.h"
#include "editing/numeric_edit_control.h"
#include "editing/real_number_edit_unit.h"
#include "editing/text_edit_controls.h"
#include "editing/time_edit_unit.h"
#include "editing/value_edit_controls.h"
#include "tests/core/core_fixture.h"
#include "tests/editing/edit_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace input = kxp::input;

// A parent that writes down what its controls tell it.
class TRecordingParent : public TWindow {
public:
    TRecordingParent() : TWindow(nullptr, "parent") { Init(nullptr, "parent", nullptr); }

    std::vector<std::string> log;
    bool takeValueHook = false;       // answer OnNewControlValue (no WM_COMMAND then)
    double validateTo = -1;           // the value a validation turns every new value into (-1: none)
    static constexpr UINT HandlerCommand = 0x7F00;
    std::function<void()> handler;    // runs on the command HandlerCommand

    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        if (id == HandlerCommand && !control && handler) {
            handler();
            return 0;
        }
        double* value = reinterpret_cast<double*>(control);
        switch (code) {
        case TNumericEditControl::ValidateCode:
            log.push_back("validate " + Num(*value));
            if (validateTo >= 0)
                *value = validateTo;
            return 0;
        case TNumericEditControl::ChangedCode:
            log.push_back("changed " + Num(*value));
            return 0;
        case TNumericEditControl::TrackingCode:
            log.push_back("tracking " + Num(*value));
            return 0;
        default:
            return TWindow::EvCommand(id, control, code);
        }
    }
    bool OnNewControlValue(TWindow* control) override
    {
        if (!takeValueHook)
            return false;
        auto* numeric = dynamic_cast<TNumericEditControl*>(control);
        log.push_back(std::string(numeric->IsTracking() ? "hook tracking " : "hook ") + Num(numeric->Value()));
        return true;
    }
    void OnControlFocusLost(TWindow*) override { log.push_back("focus lost"); }

    static std::string Num(double v)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", v);
        return text;
    }
};

// A whole number without suffix.
class TNumberControl : public TNumericEditControl {
public:
    TNumberControl(TWindow* parent, int id, const TRect& rect, int options = 0)
        : TWindow(parent), TNumericEditControl(parent, id, rect, options)
    {
    }

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long) override
    {
        return std::make_unique<TRealNumberEditUnit>(*this, 0, nullptr, false);
    }
};

class EditControlTest : public kxtest::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        parent = MakeTop<TRecordingParent>();
        Pump();
    }
    void TearDown() override
    {
        delete parent;
        CoreTest::TearDown();
    }
    static void Pump()
    {
        while (input::PumpMessages() > 0) {}
    }
    static void Wait(DWORD ms)
    {
        kxp::AdvanceTime(ms);
        Pump();
    }
    // A number control from 0 to 1000 holding `value`, focused, the parent's log empty.
    TNumberControl* MakeNumber(double value, double min = 0, double max = 1000)
    {
        auto* c = new TNumberControl(parent, 101, TRect(10, 10, 150, 34));
        c->SetMinMax(min, max);
        c->Create();
        c->SetValue(value);
        ::SetFocus(c->Handle);
        Pump();
        parent->log.clear();
        return c;
    }
    // A level control in decibels holding 0.5 of 0 to 2, not yet created.
    TAudioLevelEditControl* NewLevelControl(int id, const TRect& rect)
    {
        TAudioLevelAttr attr;
        attr.id = id;
        attr.initialUnitFlags = LevelUnitFlags::Decibels;
        attr.value = 0.5;
        attr.min = 0;
        attr.max = 2;
        return new TAudioLevelEditControl(parent, attr, rect);
    }
    // A point of the control's client area in screen coordinates.
    static POINT Screen(const TWindow& w, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(w.Handle, &p);
        return p;
    }
    // The centre of a border button in screen coordinates.
    static POINT ButtonCentre(const TEditControl& c, TEditButtons::EButton b)
    {
        RECT window{};
        ::GetWindowRect(c.Handle, &window);
        const TRect r = c.Buttons().Rect(b);
        return POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    }
    static void Key(int key, int modifier = 0)
    {
        if (modifier)
            input::PressKey(modifier);
        input::TapKey(key);
        if (modifier)
            input::ReleaseKey(modifier);
        Pump();
    }
    static void SetClipboard(const std::string& text)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_TEXT, memory);
        ::CloseClipboard();
    }
    static std::string Clipboard()
    {
        std::string out;
        if (!::OpenClipboard(nullptr))
            return out;
        if (const HANDLE data = ::GetClipboardData(CF_TEXT))
            out = static_cast<const char*>(::GlobalLock(data)), ::GlobalUnlock(data);
        ::CloseClipboard();
        return out;
    }
    using Log = std::vector<std::string>;

    TRecordingParent* parent = nullptr;
    TTimeMetrics metrics;  // outlives the controls that count time with it
};

TEST_F(EditControlTest, TheWindowClassAndStyles)
{
    TNumberControl* c = MakeNumber(5);
    char name[32] = {};
    ::GetClassNameA(c->Handle, name, sizeof(name));
    EXPECT_STREQ(name, "KxEditControl");
    EXPECT_EQ(DWORD(::GetWindowLongA(c->Handle, GWL_STYLE)) & 0x50010000u, 0x50010000u);
    EXPECT_EQ(::GetClassLongPtrA(c->Handle, GCL_STYLE) & CS_PARENTDC, ULONG_PTR(CS_PARENTDC));
    EXPECT_TRUE(c->HasApparentFocus());
    EXPECT_EQ(Row(*c->EditUnit()), "5");
}

TEST_F(EditControlTest, KeysStepTheFocusedTokenAndNotifyWithoutTracking)
{
    TNumberControl* c = MakeNumber(5);
    c->SetStep(1, 10);
    const struct {
        int key;
        double value;
    } steps[] = {{VK_UP, 6}, {VK_DOWN, 5}, {VK_PRIOR, 15}, {VK_NEXT, 5}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(c->Value(), s.value) << s.key;
    }
    EXPECT_EQ(parent->log, (Log{"validate 6", "changed 6", "validate 5", "changed 5", "validate 15", "changed 15",
                                "validate 5", "changed 5"}));
    // Home gives the token its greatest value, End its least: the order of values, not of text.
    Key(VK_HOME);
    EXPECT_EQ(c->Value(), 1000);
    Key(VK_END);
    EXPECT_EQ(c->Value(), 0);
    // A step that changes nothing beeps and tells nobody.
    parent->log.clear();
    const std::size_t beeps = kxp::BeepLog().size();
    Key(VK_DOWN);
    EXPECT_EQ(c->Value(), 0);
    ASSERT_EQ(kxp::BeepLog().size(), beeps + 1);
    EXPECT_EQ(kxp::BeepLog().back(), UINT(MB_ICONINFORMATION));
    EXPECT_EQ(parent->log, Log{});
}

TEST_F(EditControlTest, TypedCharactersCommitASecondAfterTheLastKeyWithoutLeaving)
{
    TNumberControl* c = MakeNumber(5);
    input::TypeText("12");
    Pump();
    EXPECT_EQ(parent->log, Log{});
    EXPECT_EQ(c->Value(), 5);  // not yet committed
    Wait(999);
    EXPECT_EQ(parent->log, Log{});
    Wait(1);
    EXPECT_EQ(parent->log, (Log{"changed 12"}));
    EXPECT_EQ(c->Value(), 12);
    EXPECT_TRUE(c->HasApparentFocus());
    EXPECT_EQ(Row(*c->EditUnit()), "12");
}

TEST_F(EditControlTest, TypedCharactersCommitWhenTheFocusLeavesAndTheParentHearsOfIt)
{
    TNumberControl* c = MakeNumber(5);
    input::TypeText("12");
    Pump();
    ::SetFocus(parent->Handle);
    Pump();
    EXPECT_EQ(parent->log, (Log{"changed 12", "focus lost"}));
    EXPECT_EQ(c->Value(), 12);
    // Flushing a pending commit: GetValue with flush fires it at once.
    ::SetFocus(c->Handle);
    Pump();
    input::TypeText("7");
    Pump();
    parent->log.clear();
    double v = 0;
    c->GetValue(&v, true);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(parent->log, (Log{"changed 7"}));
    Wait(1000);
    EXPECT_EQ(parent->log, (Log{"changed 7"}));
}

TEST_F(EditControlTest, TheParentsValidationAndItsOwnHook)
{
    TNumberControl* c = MakeNumber(5);
    parent->validateTo = 40;
    Key(VK_UP);
    EXPECT_EQ(c->Value(), 40);
    EXPECT_EQ(Row(*c->EditUnit()), "40");
    EXPECT_EQ(parent->log, (Log{"validate 6", "changed 40"}));

    parent->validateTo = -1;
    parent->takeValueHook = true;
    parent->log.clear();
    Key(VK_UP);
    EXPECT_EQ(parent->log, (Log{"validate 41", "hook 41"}));
}

TEST_F(EditControlTest, DefaultBoundsAndCancel)
{
    TNumberControl* c = MakeNumber(50);
    c->SetDefault(20);
    Key(VK_INSERT, VK_CONTROL);
    EXPECT_EQ(c->Value(), 20);
    EXPECT_EQ(parent->log, (Log{"validate 20", "changed 20"}));
    EXPECT_FALSE(c->InsertMode());

    // A bound moved past the value brings the value to it.
    c->SetMin(30);
    EXPECT_EQ(c->Value(), 30);
    EXPECT_EQ(Row(*c->EditUnit()), "30");
    c->SetMax(25);  // below the min: the value stays at the min
    EXPECT_EQ(c->Value(), 30);
    c->SetMinMax(0, 1000);

    // Cancel mode gives the committed value back and keeps it from then on.
    c->SetValue(70.0);
    Key(VK_UP);
    EXPECT_EQ(c->Value(), 71);
    c->SetCancelMode();
    EXPECT_EQ(c->Value(), 70);
    EXPECT_EQ(Row(*c->EditUnit()), "70");
    Key(VK_UP);
    EXPECT_EQ(c->Value(), 70);
}

TEST_F(EditControlTest, TheWheelStepsByTheSmallStep)
{
    TNumberControl* c = MakeNumber(5);
    c->SetStep(2, 10);
    const POINT p = Screen(*c, 10, 5);
    input::MoveMouse(p.x, p.y);
    input::TurnWheel(WHEEL_DELTA);
    Pump();
    EXPECT_EQ(c->Value(), 7);
    input::TurnWheel(-2 * WHEEL_DELTA);
    Pump();
    EXPECT_EQ(c->Value(), 3);
}

TEST_F(EditControlTest, ADragPastTheDeadZoneStepsByTheInchesTravelledWithTrackingThenCommits)
{
    // Low on the screen, with room above for an inch of travel.
    ::SetWindowPos(parent->Handle, nullptr, 10, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    TNumberControl* c = MakeNumber(5);
    const int dead = ::GetSystemMetrics(SM_CYDRAG) / 2;
    const HDC screen = ::GetDC(nullptr);
    const int inch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const POINT start = Screen(*c, 6, 10);
    input::MoveMouse(start.x, start.y);
    input::PressButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(::GetCapture(), c->Handle);
    // Exactly the dead zone: nothing.
    input::MoveMouse(start.x, start.y - dead);
    Pump();
    EXPECT_EQ(c->Value(), 5);
    EXPECT_EQ(parent->log, Log{});
    // One inch beyond it, on a token of more than 10 values: +50.
    input::MoveMouse(start.x, start.y - dead - inch);
    Pump();
    EXPECT_EQ(c->Value(), 55);
    // Back down to half an inch: the delta is always from the start value.
    const int half = inch / 2;
    const double backDown = 5 + half * 50 / inch;
    input::MoveMouse(start.x, start.y - dead - half);
    Pump();
    EXPECT_EQ(c->Value(), backDown);
    // Shift multiplies by ten.
    const double shifted = 5 + ((half + 1) * 50 / inch) * 10;
    input::PressKey(VK_SHIFT);
    input::MoveMouse(start.x, start.y - dead - half - 1);
    Pump();
    input::ReleaseKey(VK_SHIFT);
    EXPECT_EQ(c->Value(), shifted);
    input::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    const std::string b = TRecordingParent::Num(backDown), s = TRecordingParent::Num(shifted);
    EXPECT_EQ(parent->log, (Log{"validate 55", "tracking 55", "validate " + b, "tracking " + b, "validate " + s,
                                "tracking " + s, "validate " + s, "changed " + s}));
}

TEST_F(EditControlTest, ASpinButtonStepsAtOnceThenRepeatsEverySixtyMillisecondsAfterADelay)
{
    TNumberControl* c = MakeNumber(5);
    const POINT up = ButtonCentre(*c, TEditButtons::SpinUp);
    input::MoveMouse(up.x, up.y);
    input::PressButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(c->Value(), 6);
    for (int period = 0; period < 3; ++period)
        Wait(60);  // the delay of three periods
    EXPECT_EQ(c->Value(), 6);
    Wait(60);
    EXPECT_EQ(c->Value(), 7);
    Wait(60);
    Wait(60);
    EXPECT_EQ(c->Value(), 9);
    // Off the button the repeat pauses.
    const POINT off = Screen(*c, 5, 5);
    input::MoveMouse(off.x, off.y);
    Wait(120);
    EXPECT_EQ(c->Value(), 9);
    input::MoveMouse(up.x, up.y);
    input::ReleaseButton(VK_LBUTTON);
    Pump();
    Wait(200);
    EXPECT_EQ(c->Value(), 9);
    EXPECT_EQ(parent->log, (Log{"validate 6", "tracking 6", "validate 7", "tracking 7", "validate 8", "tracking 8",
                                "validate 9", "tracking 9", "changed 9"}));

    // Ctrl steps by the large step, Ctrl+Shift goes to the bound; the button at the bound is dead.
    c->SetStep(1, 100);
    const POINT down = ButtonCentre(*c, TEditButtons::SpinDown);
    input::PressKey(VK_CONTROL);
    input::Click(down.x, down.y);
    Pump();
    EXPECT_EQ(c->Value(), 0);  // 9 - 100, clamped
    input::PressKey(VK_SHIFT);
    input::Click(up.x, up.y);
    Pump();
    input::ReleaseKey(VK_SHIFT);
    input::ReleaseKey(VK_CONTROL);
    Pump();
    EXPECT_EQ(c->Value(), 1000);
    EXPECT_FALSE(c->ValueModel().AtMin());
    EXPECT_TRUE(c->ValueModel().AtMax());
    input::Click(up.x, up.y);
    Pump();
    EXPECT_EQ(c->Value(), 1000);
}

TEST_F(EditControlTest, ClipboardCopiesTheValueAndPastesOnlyWhatParses)
{
    TNumberControl* c = MakeNumber(5);
    Key('C', VK_CONTROL);
    EXPECT_EQ(Clipboard(), "5.00000000");
    Key('X', VK_CONTROL);
    EXPECT_EQ(c->Value(), 5);  // nothing is cut

    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"42", 42},
        {"abc", 42},                     // no number: nothing changes
        {"7 apples", 42},                // a number and more: nothing changes
        {std::string(60, '1'), 42},      // too long: nothing changes
        {"", 42},
        {" 300 ", 300},
        {"5000", 1000},                  // clamped by the formatted display
    };
    for (const auto& k : cases) {
        SetClipboard(k.text);
        Key('V', VK_CONTROL);
        EXPECT_EQ(c->Value(), k.value) << "'" << k.text << "'";
    }
}

TEST_F(EditControlTest, InsertModeEditsAtTheCaretAndUndoesAndRedoesOneRecord)
{
    TNumberControl* c = MakeNumber(25);
    Key(VK_INSERT);
    ASSERT_TRUE(c->InsertMode());
    EXPECT_EQ(c->GetCaretPosition(), 2);
    Key(VK_LEFT);
    input::TypeText("7");
    Pump();
    EXPECT_EQ(Row(*c->EditUnit()), "275");
    input::TypeText("1");
    Pump();
    EXPECT_EQ(Row(*c->EditUnit()), "2715");
    Key(VK_BACK);
    EXPECT_EQ(Row(*c->EditUnit()), "275");
    Key('Z', VK_CONTROL);  // undoes the backspace: "1" back, selected
    EXPECT_EQ(Row(*c->EditUnit()), "2715");
    EXPECT_EQ(c->GetSelection(), (TInterval<int>{2, 3}));
    Key('Z', VK_CONTROL);  // redoes it
    EXPECT_EQ(Row(*c->EditUnit()), "275");
    // Shift+Home selects to the start; Ctrl+C copies the selected characters.
    Key(VK_HOME, VK_SHIFT);
    EXPECT_EQ(c->GetSelection(), (TInterval<int>{0, 2}));
    Key('C', VK_CONTROL);
    EXPECT_EQ(Clipboard(), "27");
    Key('X', VK_CONTROL);
    EXPECT_EQ(Row(*c->EditUnit()), "5");
    Key('Z', VK_CONTROL);
    EXPECT_EQ(Row(*c->EditUnit()), "275");
    // Leaving commits what was edited.
    ::SetFocus(parent->Handle);
    Pump();
    EXPECT_EQ(c->Value(), 275);
}

TEST_F(EditControlTest, EscapeInAFrameGivesTheFocusBackAndClosesNothing)
{
    TNumberControl* c = MakeNumber(5);
    Key(VK_ESCAPE);
    EXPECT_TRUE(::IsWindow(parent->Handle));
    EXPECT_TRUE(::IsWindowVisible(parent->Handle));
    EXPECT_EQ(::GetFocus(), parent->Handle);
    EXPECT_FALSE(c->HasApparentFocus());
}

// A dialog window (of the dialog class) with an object, recording the commands and closings it is sent.
class TDialogParent : public TWindow {
public:
    explicit TDialogParent(HWND dialog) : TWindow(dialog) {}
    std::vector<std::string> log;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CLOSE) {
            log.push_back("close");
            return 0;
        }
        if (msg == WM_COMMAND) {
            log.push_back("command " + std::to_string(LOWORD(wParam)));
            return 0;
        }
        return TWindow::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(EditControlTest, InADialogEnterPressesTheEnabledDefaultButtonAndEscapeClosesIt)
{
    const HWND handle = ::CreateWindowExA(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    auto* dialog = new TDialogParent(handle);
    const HWND ok = ::CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 150, 60, 20,
                                      handle, reinterpret_cast<HMENU>(INT_PTR(IDOK)), nullptr, nullptr);
    auto* c = new TNumberControl(dialog, 101, TRect(10, 10, 150, 34));
    c->Create();
    ::SetFocus(c->Handle);
    Pump();
    dialog->log.clear();
    ::SendMessageA(c->Handle, WM_CHAR, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(dialog->log, (Log{"command 1"}));
    ::EnableWindow(ok, FALSE);
    ::SendMessageA(c->Handle, WM_CHAR, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(dialog->log, (Log{"command 1"}));
    ::SendMessageA(c->Handle, WM_CHAR, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(dialog->log, (Log{"command 1", "close"}));
    delete dialog;
}

TEST_F(EditControlTest, TheHighlightBlinksWhileFocusedSkippingTheFirstTickAndNotWhileTyping)
{
    TNumberControl* c = MakeNumber(5);
    const DWORD blink = ::GetCaretBlinkTime();
    EXPECT_TRUE(c->BlinkPhase());
    Wait(blink);  // the first tick after a change is skipped
    EXPECT_TRUE(c->BlinkPhase());
    Wait(blink);
    EXPECT_FALSE(c->BlinkPhase());
    Wait(blink);
    EXPECT_TRUE(c->BlinkPhase());
    Wait(blink);
    input::TypeText("1");  // while characters are typed the highlight stays
    Pump();
    const bool typing = c->BlinkPhase();
    Wait(blink / 2);
    EXPECT_EQ(c->BlinkPhase(), typing);
    ::SetFocus(parent->Handle);
    Pump();
    EXPECT_TRUE(c->BlinkPhase());
    Wait(3 * blink);
    EXPECT_TRUE(c->BlinkPhase());
    TPopupText::Hide();
}

TEST_F(EditControlTest, RestingOnTheControlShowsTheRangeLabelAfterASecond)
{
    TNumberControl* c = MakeNumber(5);
    const POINT p = Screen(*c, 20, 8);
    input::MoveMouse(p.x, p.y);
    Pump();
    Wait(999);
    TPopupText* popup = TPopupText::GetCurrent();
    EXPECT_TRUE(!popup || !popup->IsShowing());
    Wait(1);
    popup = TPopupText::GetCurrent();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->DrawsWith(&TNumericEditUnit::CB_RangeLabel, c->EditUnit()));
    // The control's end takes its label with it.
    c->Destroy();
    delete c;
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);
}

TEST_F(EditControlTest, InInsertModeTheControlsOwnDoubleClickSelectsAWord)
{
    TNumberControl* c = MakeNumber(123);
    Key(VK_INSERT);
    const POINT p = Screen(*c, 4, 8);
    input::Click(p.x, p.y);
    Pump();
    EXPECT_TRUE(c->GetSelection().IsEmpty());
    // A second click inside the double-click time and box: the word around the caret.
    kxp::AdvanceTime(::GetDoubleClickTime() / 2);
    input::Click(p.x + 1, p.y);
    Pump();
    EXPECT_EQ(c->GetSelection(), (TInterval<int>{0, 3}));
    // Clicks too far apart in time are two single clicks.
    kxp::AdvanceTime(::GetDoubleClickTime() + 1);
    input::Click(p.x, p.y);
    Pump();
    kxp::AdvanceTime(::GetDoubleClickTime() + 1);
    input::Click(p.x, p.y);
    Pump();
    EXPECT_TRUE(c->GetSelection().IsEmpty());
}

TEST_F(EditControlTest, TheBorderButtonsTakeTheirRoomAndAreHitInTheBorder)
{
    TNumberControl* c = MakeNumber(5);
    RECT window{}, client{};
    ::GetWindowRect(c->Handle, &window);
    ::GetClientRect(c->Handle, &client);
    EXPECT_EQ(client.right, (window.right - window.left) - 2 * 2 - TEditButtons::SpinWidth);
    const POINT up = ButtonCentre(*c, TEditButtons::SpinUp);
    EXPECT_EQ(::SendMessageA(c->Handle, WM_NCHITTEST, 0, MAKELPARAM(up.x, up.y)), HTBORDER);
    const POINT inside = Screen(*c, 5, 5);
    EXPECT_EQ(::SendMessageA(c->Handle, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);

    // In non-dialog mode the spin column moves to the left and the border is one pixel.
    c->SetNonDialogMode(true);
    ::GetClientRect(c->Handle, &client);
    EXPECT_EQ(c->Buttons().Rect(TEditButtons::SpinUp).left, 1);
    EXPECT_EQ(client.right, (window.right - window.left) - 2 - TEditButtons::SpinWidth);
}

TEST_F(EditControlTest, TheSpinButtonsArePaintedAndTheOneAtTheBoundLooksDead)
{
    TNumberControl* c = MakeNumber(500);
    // The up arrow's pixels with the value inside the range, then at the max.
    const auto upPixels = [&] {
        ::RedrawWindow(c->Handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        const HDC dc = ::GetWindowDC(c->Handle);
        const TRect r = c->Buttons().Rect(TEditButtons::SpinUp);
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(c->Handle, dc);
        return pixels;
    };
    const std::vector<COLORREF> live = upPixels();
    // The face of a button, not the text's background: something was drawn there.
    EXPECT_NE(std::count(live.begin(), live.end(), live.front()), std::ptrdiff_t(live.size()));
    c->SetValue(1000.0);
    const std::vector<COLORREF> dead = upPixels();
    EXPECT_NE(live, dead);
    c->SetValue(500.0);
    EXPECT_EQ(upPixels(), live);
}

TEST_F(EditControlTest, TheUnitMenuSwitchesUnitsKeepingTheValueAndTellsTheParent)
{
    auto* c = NewLevelControl(102, TRect(10, 40, 200, 64));
    c->Create();
    Pump();
    ASSERT_TRUE(c->Buttons().IsVisible(TEditButtons::UnitMenu));
    const std::string decibels = Row(*c->EditUnit());
    // The menu lists decibels (checked) then percent.
    const std::unique_ptr<TEditMenu> menu = c->BuildUnitMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2);
    EXPECT_EQ(::GetMenuState(menu->GetHandle(), 1, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(::GetMenuState(menu->GetHandle(), 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
    c->ChooseUnit(0);  // nothing chosen
    EXPECT_EQ(c->UnitFlags(), LevelUnitFlags::Decibels);
    c->ChooseUnit(2);
    EXPECT_EQ(c->UnitFlags(), LevelUnitFlags::Percent);
    EXPECT_EQ(c->Value(), 0.5);
    EXPECT_NE(Row(*c->EditUnit()), decibels);
    EXPECT_NE(Row(*c->EditUnit()).find("50"), std::string::npos) << Row(*c->EditUnit());
    // The parent hears of the new unit through its queue.
    MSG msg{};
    ASSERT_TRUE(::PeekMessageA(&msg, parent->Handle, TEditControl::UnitChangedMessage,
                               TEditControl::UnitChangedMessage, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(102));
    EXPECT_EQ(msg.lParam, LPARAM(LevelUnitFlags::Percent));
}

TEST_F(EditControlTest, APastedTimeGoesThroughTheTimeUnit)
{
    metrics.sampleRate = 48000;
    metrics.frameRate = 30;
    TTimeEditAttr attr;
    attr.id = 103;
    attr.unitFlags = TimeControlFlags::Time | TimeUnitFlags::Minutes | TimeUnitFlags::Seconds;
    attr.metrics = &metrics;
    attr.max = 48000.0 * 7200;
    auto* c = new TTimeEditControl(parent, attr, TRect(10, 70, 250, 94));
    c->Create();
    ::SetFocus(c->Handle);
    Pump();
    SetClipboard("00:01:00");
    Key('V', VK_CONTROL);
    EXPECT_EQ(c->Value(), 60.0 * 48000);
    SetClipboard("1:30");
    Key('V', VK_CONTROL);
    EXPECT_EQ(c->Value(), 90.0 * 48000);
    SetClipboard("a:b");
    Key('V', VK_CONTROL);
    EXPECT_EQ(c->Value(), 90.0 * 48000);
}

}  // namespace

namespace {

// Watches a menu loop of a control: at each wait for input the next of the keys `keys` is queued, after the
// last one the menu is ended; and the paint messages the control gets meanwhile are counted. A control that kept itself
// invalid inside the loop would never let it wait: the guard then ends the loop instead of hanging.
struct TMenuLoopWatch {
    static inline HWND control = nullptr;
    static inline std::vector<int> keys;
    static inline int idles = 0;
    static inline int paints = 0;
    static inline HHOOK hook = nullptr;
    static constexpr int PaintGuard = 200;

    TMenuLoopWatch(HWND watched, std::vector<int> queued)
    {
        control = watched;
        keys = std::move(queued);
        idles = paints = 0;
        hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Proc, nullptr, ::GetCurrentThreadId());
    }
    ~TMenuLoopWatch() { ::UnhookWindowsHookEx(hook); }
    static LRESULT Proc(int code, WPARAM w, LPARAM l)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(l);
        if (call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU) {
            // One key per wait; with none left the menu is ended.
            if (idles == 0)
                kxp::input::MoveMouse(0, 0);  // away from the menu: the keys alone choose
            if (std::size_t(idles++) < keys.size())
                kxp::input::TapKey(keys[std::size_t(idles - 1)]);
            else
                ::EndMenu();
        } else if (call->hwnd == control && (call->message == WM_PAINT || call->message == WM_NCPAINT)) {
            if (++paints == PaintGuard)
                ::EndMenu();
        }
        return ::CallNextHookEx(hook, code, w, l);
    }
};

TEST_F(EditControlTest, AClickOnTheUnitMenuButtonRunsTheMenuAndItsChoiceSwitchesTheUnit)
{
    auto* c = NewLevelControl(104, TRect(10, 40, 200, 64));
    c->Create();
    ::SetFocus(c->Handle);
    Pump();
    const POINT button = ButtonCentre(*c, TEditButtons::UnitMenu);
    // Focused and resting over the control: the blink timer runs and the range label waits.
    input::MoveMouse(button.x - 60, button.y);
    Pump();
    struct TCase {
        std::vector<int> keys;
        long unitAfter;
    };
    const TCase cases[] = {
        {{}, LevelUnitFlags::Decibels},                                   // closed: nothing chosen
        {{VK_DOWN, VK_DOWN, VK_RETURN}, LevelUnitFlags::Percent},         // the second germ
        {{VK_DOWN, VK_RETURN}, LevelUnitFlags::Decibels},                 // the first germ again
    };
    for (const TCase& test : cases) {
        const TMenuLoopWatch watch(c->Handle, test.keys);
        Wait(::GetDoubleClickTime() + 1);  // a click of its own, not the second of a double-click
        input::Click(button.x, button.y);
        Pump();
        EXPECT_EQ(TMenuLoopWatch::idles, std::max(1, int(test.keys.size())));  // a choice ends it at once
        EXPECT_LT(TMenuLoopWatch::paints, TMenuLoopWatch::PaintGuard);
        EXPECT_EQ(c->UnitFlags(), test.unitAfter);
        EXPECT_EQ(c->Value(), 0.5);
        EXPECT_EQ(c->Buttons().Pressed(), TEditButtons::None);
    }
}

}  // namespace

namespace {

TEST_F(EditControlTest, TheValueHistoryGoesThroughTheConfigurationAndItsMenuSetsTheValue)
{
    char pattern[] = "/tmp/kx-value-history-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const TFileName file((folder + "/settings.cfg").c_str());
    {
        TConfig config(file, "Main");
        TConfigKey key(config, "Gain");
        key.MoveDown("History");
        for (int i = 0; i < 3; ++i)
            key.SetValue(double(3 + 2 * i), "Item", i);
        ASSERT_TRUE(config.Save());
    }
    TNumberControl* c = MakeNumber(42);
    c->AllowHistory("Gain", 3, false);
    ASSERT_TRUE(c->Buttons().IsVisible(TEditButtons::History));
    {
        TConfig config(file, "Main");
        c->OnLoadConfig(config, 1);
        EXPECT_EQ(c->Value(), 42.0);  // not restored
        EXPECT_EQ(c->History().Items(), (std::vector<double>{3, 5, 7}));
        c->SetValue(5.0);
        c->OnSaveConfig(config, 1);
        ASSERT_TRUE(config.Save());
    }
    {
        // Another control restores the first entry.
        TConfig config(file, "Main", TConfig::OptionReadOnly);
        auto* restored = new TNumberControl(parent, 102, TRect(10, 40, 150, 64));
        restored->SetMinMax(0, 1000);
        restored->Create();
        restored->AllowHistory("Gain", 3, true);
        restored->OnLoadConfig(config, 1);
        EXPECT_EQ(restored->History().Items(), (std::vector<double>{5, 3, 7}));
        EXPECT_EQ(restored->Value(), 5.0);
    }
    // The menu lists the entries most recent first; the second becomes the value and the parent hears.
    parent->log.clear();
    const POINT button = ButtonCentre(*c, TEditButtons::History);
    {
        const TMenuLoopWatch watch(c->Handle, {VK_DOWN, VK_DOWN, VK_RETURN});
        input::Click(button.x, button.y);
        Pump();
        EXPECT_EQ(TMenuLoopWatch::idles, 3);
    }
    EXPECT_EQ(c->Value(), 3.0);
    EXPECT_EQ(parent->log, (Log{"validate 3", "changed 3"}));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

namespace {

TEST_F(EditControlTest, CaretAndSelectionStayInATokenWrittenBackShorter)
{
    TNumberControl* c = MakeNumber(100, 0, 100000);
    c->SetInsertMode(true);
    Key(VK_HOME);
    input::TypeText("00");
    Pump();
    Key(VK_END, VK_SHIFT);
    ASSERT_EQ(Row(*c->EditUnit()), "00100");
    ASSERT_EQ(c->GetSelection(), (TInterval<int>{2, 5}));
    // Leaving commits the value, written back without its leading zeros: a shorter text.
    ::SetFocus(parent->Handle);
    Pump();
    ASSERT_EQ(Row(*c->EditUnit()), "100");
    EXPECT_LE(c->GetCaretPosition(), 3);
    EXPECT_EQ(c->GetSelection(), (TInterval<int>{2, 3}));
}

}  // namespace

namespace {

// Watches one menu of a control: the menu loops the control and the parent enter, and the waits of the
// parent's nested menu or dialog. At the first wait of the control's menu it posts the parent the command
// whose handler does what the test wants; in a nested wait of the parent it presses the control's button
// again (the control must not answer with a menu of its own) and ends the nested loop; at a later wait of
// the control's menu it ends that menu.
struct TReentryWatch {
    static inline HWND control = nullptr;
    static inline HWND parent = nullptr;
    static inline POINT button{};
    static inline int controlMenus = 0, parentMenus = 0, nestedWaits = 0, controlWaits = 0;
    static inline HHOOK hook = nullptr;

    TReentryWatch(HWND watched, HWND owner, POINT pressed)
    {
        control = watched;
        parent = owner;
        button = pressed;
        controlMenus = parentMenus = nestedWaits = controlWaits = 0;
        hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &Proc, nullptr, ::GetCurrentThreadId());
    }
    ~TReentryWatch() { ::UnhookWindowsHookEx(hook); }
    static LRESULT Proc(int code, WPARAM w, LPARAM l)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(l);
        if (call->message == WM_ENTERMENULOOP)
            ++(call->hwnd == control ? controlMenus : parentMenus);
        if (call->message == WM_ENTERIDLE && call->hwnd == control && call->wParam == MSGF_MENU) {
            if (controlWaits++ == 0)
                ::PostMessageA(parent, WM_COMMAND, MAKEWPARAM(TRecordingParent::HandlerCommand, 0), 0);
            else
                ::EndMenu();
        } else if (call->message == WM_ENTERIDLE && call->hwnd == parent) {
            ++nestedWaits;
            ::SendMessageA(control, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(button.x, button.y));
            if (call->wParam == MSGF_MENU)
                ::EndMenu();
            else
                ::EndDialog(reinterpret_cast<HWND>(call->lParam), IDOK);
        }
        return ::CallNextHookEx(hook, code, w, l);
    }
};

// A control shows one of its menus at a time, whatever a handler run while it is up does: the handler may
// run a menu or a modal dialog of its own (the control's button, pressed meanwhile, opens nothing, and the
// control's menu opens again afterwards) or destroy the control (the menu ends and nothing of the control
// is touched after it).
TEST_F(EditControlTest, AHandlerRunWhileAControlsMenuIsUpMayOpenMenusAndDialogsOrDestroyTheControl)
{
    enum class EHandler { Menu, Dialog, Destroy };
    const EHandler handlers[] = {EHandler::Menu, EHandler::Dialog, EHandler::Destroy};
    struct TMenuCase {
        const char* name;
        TEditButtons::EButton button;
        std::function<TEditControl*()> make;  // a focused control showing the button
    };
    const TMenuCase menus[] = {
        {"value history", TEditButtons::History,
         [&]() -> TEditControl* {
             TNumberControl* number = MakeNumber(5);
             number->AllowHistory("Gain", 3, false);
             return number;
         }},
        {"unit menu", TEditButtons::UnitMenu,
         [&]() -> TEditControl* {
             return NewLevelControl(105, TRect(10, 10, 200, 34));
         }},
        {"text history", TEditButtons::History,
         [&]() -> TEditControl* {
             auto* text = new TSimpleEditControl(parent, 106, TRect(10, 10, 250, 34), Wide("take one"));
             text->AllowHistory("Names", 3, false, false, false);
             return text;
         }},
    };
    // What a choice from the menus would change.
    const auto state = [](TEditControl& c) {
        if (auto* numeric = dynamic_cast<TNumericEditControl*>(&c))
            return TRecordingParent::Num(numeric->Value()) + " unit " + std::to_string(numeric->UnitFlags());
        return Narrow(dynamic_cast<TStringEditControl&>(c).GetText());
    };
    for (const TMenuCase& test : menus) {
        const TEditButtons::EButton which = test.button;
        for (const EHandler handler : handlers) {
            SCOPED_TRACE(std::string(test.name) + ", handler " + std::to_string(int(handler)));
            TEditControl* c = test.make();
            if (!c->Handle)
                c->Create();
            ::SetFocus(c->Handle);
            Pump();
            ASSERT_TRUE(c->Buttons().IsVisible(which));
            const HWND handle = c->Handle;
            const std::string before = state(*c);
            parent->handler = [&] {
                switch (handler) {
                case EHandler::Menu: {
                    TPopupMenu menu;
                    menu.AppendMenu(MF_STRING, 1, "Other");
                    ::TrackPopupMenu(menu.GetHandle(), TPM_RECURSE | TPM_RETURNCMD, 0, 0, 0, parent->Handle, nullptr);
                    break;
                }
                case EHandler::Dialog: ::MessageBoxA(parent->Handle, "Busy", "Studio", MB_OK); break;
                case EHandler::Destroy: delete c; c = nullptr; break;
                }
            };
            const POINT button = ButtonCentre(*c, which);
            {
                const TReentryWatch watch(handle, parent->Handle, button);
                Wait(::GetDoubleClickTime() + 1);  // a click of its own
                input::Click(button.x, button.y);
                Pump();
                EXPECT_EQ(TReentryWatch::controlMenus, 1);
                EXPECT_EQ(TReentryWatch::parentMenus, handler == EHandler::Menu ? 1 : 0);
                EXPECT_EQ(TReentryWatch::nestedWaits, handler == EHandler::Destroy ? 0 : 1);
            }
            parent->handler = nullptr;
            if (handler == EHandler::Destroy) {
                EXPECT_FALSE(::IsWindow(handle));
                continue;
            }
            // Released: the button is up, nothing was chosen, and the menu opens again.
            EXPECT_EQ(c->Buttons().Pressed(), TEditButtons::None);
            EXPECT_EQ(state(*c), before);
            {
                const TMenuLoopWatch watch(handle, {});
                Wait(::GetDoubleClickTime() + 1);
                input::Click(button.x, button.y);
                Pump();
                EXPECT_EQ(TMenuLoopWatch::idles, 1);
            }
            delete c;
            Pump();
        }
    }
}

}  // namespace
