// Status bars: the mode indicators and where new gadgets go, the size grip's hit test and its removal and
// return with the frame's size, the spacing before indicators, and hints.

#include "frames/status_bar.h"
#include "frames/text_gadget.h"
#include "tests/frames/gadget_fixture.h"

namespace kxtest {
namespace {

class StatusBarTest : public GadgetTest {
protected:
    // Templated so that the same helper can build a TTipStatusBar. Every bar is 280 pixels wide at
    // y 100 and is created and pumped before it is returned.
    template <class Bar = TStatusBar>
    Bar* MakeBar(unsigned mask, int style = TGadget::Recessed)
    {
        auto* bar = new Bar(parent, style, mask);
        bar->Attr.Y = 100, bar->Attr.W = 280;
        bar->Create();
        Pump();
        return bar;
    }
    // Lists gadget ids in order, adding ":text" for text gadgets other than the message text. For
    // example, id 1200 with text "00:00:00" gives "1200:00:00:00".
    static std::string Layout(const TGadgetWindow& bar)
    {
        std::string out;
        for (TGadget* g = bar.FirstGadget(); g; g = g->NextGadget()) {
            out += std::to_string(g->GetId());
            if (auto* text = dynamic_cast<TTextGadget*>(g); text && g->GetId() != TMessageBar::TextGadgetId)
                out += std::string(":") + text->GetText();
            out += " ";
        }
        return out;
    }
    // Counting by id shows whether the grip is missing, present once, or duplicated.
    static int Count(const TGadgetWindow& bar, int id)
    {
        int n = 0;
        for (TGadget* g = bar.FirstGadget(); g; g = g->NextGadget()) n += g->GetId() == id;
        return n;
    }
};

TEST_F(StatusBarTest, IndicatorsFollowTheMaskInOrderAndNewGadgetsGoBeforeThem)
{
    TStatusBar* bar = MakeBar(TStatusBar::ExtendSelection | TStatusBar::CapsLock | TStatusBar::Overtype |
                              TStatusBar::SizeGrip);
    // The message text (30000) comes first, then the indicators in mask order, with the size grip
    // (30007) last.
    EXPECT_EQ(Layout(*bar), "30000 30001:EXT 30002:CAPS 30005:OVR 30007 ");
    // The grip is not a mode indicator, so the count is 3.
    EXPECT_EQ(bar->GetNumModeIndicators(), 3);
    // The extend indicator follows no key: it starts disabled and the program sets it.
    EXPECT_EQ(dynamic_cast<TModeGadget*>(bar->GadgetWithId(30001)), nullptr);
    EXPECT_FALSE(bar->GadgetWithId(30001)->GetEnabled());
    bar->SetModeIndicator(TStatusBar::ExtendSelection, true);
    EXPECT_TRUE(bar->GadgetWithId(30001)->GetEnabled());
    EXPECT_TRUE(bar->GetModeIndicator(TStatusBar::ExtendSelection));
    // Toggling flips the indicator that was just turned on back off.
    bar->ToggleModeIndicator(TStatusBar::ExtendSelection);
    EXPECT_FALSE(bar->GadgetWithId(30001)->GetEnabled());

    auto* position = new TTextGadget(1200, TGadget::None, TTextGadget::Right, 8, "00:00:00");
    // A new gadget lands after the message text and before the first indicator.
    bar->InsertGadget(*position);
    EXPECT_EQ(Layout(*bar), "30000 1200:00:00:00 30001:EXT 30002:CAPS 30005:OVR 30007 ");
    EXPECT_EQ(position->GetBorderStyle(), TGadget::Recessed);  // the bar's style
}

TEST_F(StatusBarTest, LockIndicatorsLightWhileTheirKeyIsToggledOnOthersWhileHeld)
{
    TStatusBar* bar = MakeBar(TStatusBar::CapsLock | TStatusBar::NumLock);
    bar->OnIdle();
    // Num Lock's starting state depends on the machine, so it is recorded rather than assumed.
    const bool numOn = bar->GadgetWithId(30003)->GetEnabled();
    EXPECT_FALSE(bar->GadgetWithId(30002)->GetEnabled());
    kxp::input::TapKey(VK_CAPITAL);
    // Pump lets the key be processed. The idle pass after it is what reads the key state into the
    // indicators.
    Pump();
    bar->OnIdle();
    EXPECT_TRUE(bar->GadgetWithId(30002)->GetEnabled());
    // Toggling Caps Lock must not change the Num Lock indicator.
    EXPECT_EQ(bar->GadgetWithId(30003)->GetEnabled(), numOn);
    kxp::input::TapKey(VK_CAPITAL);
    Pump();
    bar->OnIdle();
    EXPECT_FALSE(bar->GadgetWithId(30002)->GetEnabled());

    // Another key lights its indicator only while it is held.
    auto* shift = new TModeGadget(VK_SHIFT, "SHIFT", 1202);
    bar->InsertGadget(*shift);
    kxp::input::PressKey(VK_SHIFT);
    Pump();
    bar->OnIdle();
    // A key that is not a lock key lights its indicator only while it is physically down.
    EXPECT_TRUE(shift->GetEnabled());
    kxp::input::ReleaseKey(VK_SHIFT);
    Pump();
    bar->OnIdle();
    EXPECT_FALSE(shift->GetEnabled());
}

TEST_F(StatusBarTest, IndicatorsKeepTheirSpacingFromTheGadgetBefore)
{
    TStatusBar* bar = MakeBar(TStatusBar::CapsLock | TStatusBar::NumLock);
    const TRect text = bar->GadgetWithId(30000)->GetBounds();
    const TRect caps = bar->GadgetWithId(30002)->GetBounds();
    const TRect num = bar->GadgetWithId(30003)->GetBounds();
    // The gap before each indicator is 2 layout units, converted for this bar.
    const int spacing = bar->LayoutUnitsToPixels(2);
    EXPECT_EQ(caps.left, text.right + spacing);
    EXPECT_EQ(num.left, caps.right + spacing);
    // The message text takes the width the others leave.
    int l, r, t, b;
    bar->ComputeMarginsAsPixels(l, r, t, b, Horizontal);
    // The last indicator ends at the bar's width less its right margin, so the message text
    // absorbs the remaining width.
    EXPECT_EQ(num.right, 280 - r);
}

TEST_F(StatusBarTest, TheGripSizesTheFrameAndGoesWhenMaximizedAndComesBackOnce)
{
    TStatusBar* bar = MakeBar(TStatusBar::SizeGrip);
    TGadget* grip = bar->GadgetWithId(TStatusBar::SizeGripId);
    ASSERT_NE(grip, nullptr);
    const TRect r = grip->GetBounds();
    // The grip's right and bottom edges are inside.
    const TPoint corner = OnScreen(bar->Handle, r.right, r.bottom);
    // A point exactly on the grip's right and bottom edges still hits the sizing corner.
    EXPECT_EQ(::SendMessageA(bar->Handle, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    const TPoint text = OnScreen(bar->Handle, 5, 5);
    EXPECT_NE(::SendMessageA(bar->Handle, WM_NCHITTEST, 0, MAKELPARAM(text.x, text.y)), HTBOTTOMRIGHT);

    ::SendMessageA(bar->Handle, TStatusBar::FrameSizeMessage, SIZE_MAXIMIZED, 0);
    // Maximizing the frame removes the grip gadget, and with it the sizing hit test.
    EXPECT_EQ(Count(*bar, TStatusBar::SizeGripId), 0);
    EXPECT_NE(::SendMessageA(bar->Handle, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
    // Restored: every step of a resize says so, sometimes twice.
    for (int i = 0; i < 3; ++i) ::SendMessageA(bar->Handle, TStatusBar::FrameSizeMessage, SIZE_RESTORED, 0);
    // Repeated restore messages add the grip back only once.
    EXPECT_EQ(Count(*bar, TStatusBar::SizeGripId), 1);
    // The returned grip gets exactly the bounds it had before it was removed.
    EXPECT_EQ(bar->GadgetWithId(TStatusBar::SizeGripId)->GetBounds(), r);

    // A bar without the grip bit never gets one.
    TStatusBar* plain = MakeBar(0);
    ::SendMessageA(plain->Handle, TStatusBar::FrameSizeMessage, SIZE_RESTORED, 0);
    // Restore messages bring a grip back only on a bar whose mask included one.
    EXPECT_EQ(Count(*plain, TStatusBar::SizeGripId), 0);
}

TEST_F(StatusBarTest, HintsCoverTheTextOrReplaceItAndTipBarsShowTheFirstLine)
{
    TStatusBar* bar = MakeBar(0);
    bar->SetText("Ready");
    bar->SetHintText("Plays the take");
    EXPECT_STREQ(bar->GetHintText(), "Plays the take");
    // With wide hints on, a hint covers the text while the message gadget keeps "Ready".
    EXPECT_STREQ(static_cast<TTextGadget*>(bar->GadgetWithId(30000))->GetText(), "Ready");
    // Passing nullptr clears the hint.
    bar->SetHintText(nullptr);
    EXPECT_EQ(bar->GetHintText(), nullptr);
    bar->SetWideHints(false);
    bar->SetHintText("Stops");
    // With wide hints off, the hint is written into the message gadget itself and replaces its
    // text.
    EXPECT_STREQ(static_cast<TTextGadget*>(bar->GadgetWithId(30000))->GetText(), "Stops");

    auto* tips = MakeBar<TTipStatusBar>(0, TGadget::None);
    tips->SetHintText("Plays the take\nfrom the cursor on");
    // A tip bar keeps only the text before the first newline.
    EXPECT_STREQ(tips->GetHintText(), "Plays the take");
    tips->UseTips();
    // UseTips changes the bar's margins to 6, 6, 2 and 2 border units.
    EXPECT_EQ(tips->GetMargins(), TGadgetMargins(TGadgetMargins::BorderUnits, 6, 6, 2, 2));
    tips->SetHintText("Loops\nthe selection");
    EXPECT_STREQ(static_cast<TTextGadget*>(tips->GadgetWithId(30000))->GetText(), "Loops");
}

TEST_F(StatusBarTest, ATextGadgetRelaysOutOnlyWhenItsLengthChangesByMoreThanThree)
{
    auto* bar = new TGadgetWindow(parent);
    bar->Attr.W = 280;
    auto* text = new TextGadget(1201, TGadget::Recessed, TTextGadget::Left, 4, "1234");
    // With shrink-wrapping on, the gadget's width follows its text, so a relayout moves the gadget
    // after it.
    text->SetShrinkWrap(true, true);
    auto* after = new TFixedGadget(10, 10);
    bar->InsertGadget(*text);
    bar->InsertGadget(*after);
    bar->Create();
    const int left = after->GetBounds().left;
    text->SetText("1234567");  // 3 more: the layout stays
    EXPECT_EQ(after->GetBounds().left, left);
    // The comparison is with the length at the last layout, 4, not with 7. An increase of 7
    // exceeds 3, so the layout runs again.
    text->SetText("12345678901");  // 4 more than the last: laid out again, wider
    EXPECT_GT(after->GetBounds().left, left);
}

}  // namespace
}  // namespace kxtest
