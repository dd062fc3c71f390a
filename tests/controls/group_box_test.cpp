// The group box with a check box in its caption: its geometry, the clicks that switch it and those that
// pass through to the window below, the space bar, the notifications, and its pictures.

#include "controls/group_box_ex.h"
#include "tests/controls/control_fixture.h"

namespace {

using kxtest::ControlTest;

constexpr int BoxId = 30;
// The notification code the box sends to its parent each time it is switched.
constexpr UINT CheckCode = 0x87D8;

class GroupBoxTest : public ControlTest {
protected:
    // The text is set after Create and the box painted before the test inspects it.
    TGroupBoxEx* Make(int options, const char* text = "&Options", bool checked = false)
    {
        auto* box = new TGroupBoxEx(parent, BoxId, 10, 10, 160, 100, options, checked);
        box->Create();
        box->SetWindowText(text);
        Paint(box->Handle);
        return box;
    }
    // The trace line the parent records for one switch notification from the box.
    static std::string Notified() { return "cmd " + std::to_string(BoxId) + "/" + std::to_string(CheckCode) + "; "; }
};

TEST_F(GroupBoxTest, TheCaptionTheSquareAndTheGapFormTheHotArea)
{
    TGroupBoxEx* box = Make(TGroupBoxEx::HasCheckBox);
    EXPECT_EQ(box->GetCaption(), "Options");
    const HDC dc = ::GetDC(box->Handle);
    // The box has no font of its own and its parent none either: the default interface font.
    ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{}, letter{};
    ::GetTextExtentPoint32A(dc, "Options", 7, &extent);
    ::GetTextExtentPoint32A(dc, "O", 1, &letter);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::ReleaseDC(box->Handle, dc);
    // The caption is the text extent plus 4 each way, and the frame top runs through its middle.
    // The 13-pixel square starts at the horizontal dialog base unit plus 4 and is centred on the
    // frame line, followed by a 4-pixel gap and then the caption. For example, a text height of 13
    // gives cy 17, top 8 and a square from y 2 to 15.
    const int cx = extent.cx + 4, cy = extent.cy + 4, base = LOWORD(::GetDialogBaseUnits());
    const int top = cy / 2, x = base + 4;
    EXPECT_EQ(box->GetFrameRect(), TRect(0, top, 160, 100));
    EXPECT_EQ(box->GetCheckRect(), TRect(x, top - 6, x + 13, top + 7));
    EXPECT_EQ(box->GetCaptionRect(), TRect(x + 17, 0, x + 17 + cx, cy));
    EXPECT_EQ(box->GetGapRect(), TRect(x + 13, 0, x + 17, cy));
    // The underline marks the mnemonic letter "O": it is one pixel high, starts 2 pixels into the
    // caption, is as wide as that letter and sits just above the font's descent.
    const int y = cy - metrics.tmDescent - 1;
    EXPECT_EQ(box->GetUnderline(), TRect(x + 17 + 2, y, x + 17 + 2 + letter.cx, y + 1));
    EXPECT_EQ(::GetWindowLongA(box->Handle, GWL_STYLE) & WS_TABSTOP, LONG(WS_TABSTOP));
    EXPECT_EQ(::SendMessageA(box->Handle, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
}

TEST_F(GroupBoxTest, ClicksInTheHotAreaSwitchAndNotifyWhileTheRestReachesTheParent)
{
    TGroupBoxEx* box = Make(TGroupBoxEx::HasCheckBox);
    const TRect check = box->GetCheckRect(), caption = box->GetCaptionRect(), gap = box->GetGapRect();
    // A null trace marks a hot-area click, which must press, switch and notify. Any other click
    // must reach the parent as a mouse-down instead.
    const struct {
        const char* where;
        TPoint at;
        const char* trace;
    } cases[] = {
        {"square", {check.left + 6, check.top + 6}, nullptr},
        {"gap", {gap.left + 1, gap.top + 4}, nullptr},
        {"caption", {caption.left + 10, caption.top + 5}, nullptr},
        {"inside the box", {80, 60}, "parent down; "},
        {"on the frame line", {2, 50}, "parent down; "},
    };
    bool checked = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Press(box->Handle, c.at.x, c.at.y);
        EXPECT_EQ(box->IsPressed(), c.trace == nullptr);
        Release();
        // Each hot-area click flips the expected state, so the three hot cases end checked.
        if (!c.trace) checked = !checked;
        EXPECT_EQ(parent->Take(), c.trace ? c.trace : Notified());
        EXPECT_EQ(box->IsChecked(), checked);
    }
}

TEST_F(GroupBoxTest, ReleasingOutsideTheHotAreaLeavesTheStateAndMovingBackSwitchesIt)
{
    TGroupBoxEx* box = Make(TGroupBoxEx::HasCheckBox);
    const TRect check = box->GetCheckRect();
    // Moving out while held releases the press, so the release outside neither switches nor
    // notifies. Moving back in presses again and the release then switches.
    Press(box->Handle, check.left + 5, check.top + 5);
    MoveTo(box->Handle, 80, 60);
    EXPECT_FALSE(box->IsPressed());
    Release();
    EXPECT_EQ(parent->Take(), "");
    EXPECT_FALSE(box->IsChecked());
    Press(box->Handle, check.left + 5, check.top + 5);
    MoveTo(box->Handle, 80, 60);
    MoveTo(box->Handle, check.left + 4, check.top + 4);
    EXPECT_TRUE(box->IsPressed());
    Release();
    EXPECT_EQ(parent->Take(), Notified());
    EXPECT_TRUE(box->IsChecked());
}

TEST_F(GroupBoxTest, TheSpaceBarSwitchesAndTheProgramsChangesNotifyToo)
{
    TGroupBoxEx* box = Make(TGroupBoxEx::HasCheckBox);
    ::SetFocus(box->Handle);
    Pump();
    kxp::input::PressKey(VK_SPACE);
    Pump();
    EXPECT_TRUE(box->IsPressed());
    kxp::input::ReleaseKey(VK_SPACE);
    Pump();
    EXPECT_TRUE(box->IsChecked());
    // Setting the state the box already has sends nothing. Of the two notifications, one comes
    // from the space bar and one from SetCheck(false).
    box->SetCheck(true);  // unchanged: nothing
    box->SetCheck(false);
    EXPECT_EQ(parent->Take(), Notified() + Notified());
    // Without a window the state is only stored.
    TGroupBoxEx unmade(parent, 31, 0, 0, 50, 50, TGroupBoxEx::HasCheckBox, false);
    unmade.SetCheck(true);
    EXPECT_TRUE(unmade.IsChecked());
    EXPECT_EQ(parent->Take(), "");
}

TEST_F(GroupBoxTest, TheParentSwitchesTheGroupFromTheNotificationWithTheNewStateInPlace)
{
    // A parent that enables the controls of the group when the box is checked, as a dialog's rule does.
    struct TGroupParent : kxtest::TTracingParent {
        TGroupBoxEx* box = nullptr;
        HWND member = nullptr;
        LRESULT EvCommand(UINT id, HWND control, UINT code) override
        {
            // The parent reads IsChecked while handling the notification. The member only becomes
            // enabled if the new state is already stored when the command arrives.
            if (id == BoxId && code == CheckCode) ::EnableWindow(member, box->IsChecked());
            return TTracingParent::EvCommand(id, control, code);
        }
    };
    auto* groupParent = MakeTop<TGroupParent>();
    auto* box = new TGroupBoxEx(groupParent, BoxId, 10, 10, 160, 100, TGroupBoxEx::HasCheckBox, false);
    box->Create();
    box->SetWindowText("&Effects");
    groupParent->box = box;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX;
    groupParent->member = ::CreateWindowExA(0, "BUTTON", "Reverb", style, 30, 40, 80, 20, groupParent->Handle,
                                            HMENU(32), nullptr, nullptr);
    Paint(box->Handle);
    const TRect check = box->GetCheckRect();
    Press(box->Handle, check.left + 5, check.top + 5);
    Release();
    EXPECT_TRUE(::IsWindowEnabled(groupParent->member));
    // The member itself takes clicks through the box around it.
    kxp::input::Click(OnScreen(groupParent->member, 5, 5).x, OnScreen(groupParent->member, 5, 5).y);
    Pump();
    EXPECT_EQ(::SendMessageA(groupParent->member, BM_GETCHECK, 0, 0), BST_CHECKED);
    box->Switch();
    EXPECT_FALSE(::IsWindowEnabled(groupParent->member));
    // Both switches, by mouse and by Switch, notify, with the member's own command between them.
    EXPECT_EQ(groupParent->Take(), Notified() + "cmd 32/0; " + Notified());
    delete groupParent;
}

TEST_F(GroupBoxTest, WithoutACheckBoxItPassesEveryClickAndIsNoTabStop)
{
    TGroupBoxEx* box = Make(0);
    EXPECT_EQ(::GetWindowLongA(box->Handle, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(::SendMessageA(box->Handle, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_TRUE(box->GetUnderline().IsEmpty());
    EXPECT_TRUE(box->GetGapRect().IsEmpty());
    // A click on the caption does not switch a box without a check box; it passes to the parent.
    Press(box->Handle, box->GetCaptionRect().left + 4, 4);
    Release();
    EXPECT_EQ(parent->Take(), "parent down; ");
}

TEST_F(GroupBoxTest, PicturesOfEachState)
{
    TGroupBoxEx* plain = Make(0, "&Plain");
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(plain->Handle), "groupbox_plain"));
    ::DestroyWindow(plain->Handle);
    TGroupBoxEx* box = Make(TGroupBoxEx::HasCheckBox);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(box->Handle), "groupbox_unchecked"));
    box->SetCheck(true);
    Paint(box->Handle);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(box->Handle), "groupbox_checked"));
    const TRect check = box->GetCheckRect();
    Press(box->Handle, check.left + 5, check.top + 5);
    EXPECT_EQ(::GetFocus(), box->Handle);
    Paint(box->Handle);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(box->Handle), "groupbox_pressed_focused"));
    // The pointer is moved out before the release, so the press ends without switching the box
    // again.
    MoveTo(box->Handle, 80, 60);
    Release();
    ::SetFocus(parent->Handle);
    ::EnableWindow(box->Handle, FALSE);
    Paint(box->Handle);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(box->Handle), "groupbox_disabled"));
}

}  // namespace
