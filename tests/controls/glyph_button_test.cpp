// The glyph button: its press cycle by mouse and keyboard, the button messages, blinking on the clock,
// the placement of text and glyph, and its pictures in each state.

#include "controls/glyph_button.h"
#include "graphics/dc.h"
#include "tests/controls/control_fixture.h"

namespace {

using kxtest::ControlTest;

constexpr int ButtonId = 10;

// A 16 x 12 glyph: white (left out when painted) round a filled square of `color` with a black frame.
TBitmap* MakeGlyph(const TColor& color)
{
    auto* dib = new TDib(16, 12, 32);
    TDibDC dc(*dib);
    dc.FillSolidRect(TRect(0, 0, 16, 12), TColor::White);
    dc.FillSolidRect(TRect(3, 2, 13, 10), TColor::Black);
    dc.FillSolidRect(TRect(4, 3, 12, 9), color);
    return dib;
}

class GlyphButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        button = new TGlyphButton(parent, ButtonId, "Play", 20, 20, 80, 26);
        button->SetGlyph(MakeGlyph(TColor(0, 160, 0)));
        button->Create();
        Paint(button->Handle);
    }
    LRESULT State() { return ::SendMessageA(button->Handle, BM_GETSTATE, 0, 0); }

    TGlyphButton* button = nullptr;
};

TEST_F(GlyphButtonTest, AMouseClickNotifiesOnlyWhenReleasedInside)
{
    const struct {
        const char* name;
        TPoint releaseAt;
        bool movesOutFirst;
        const char* trace;
    } cases[] = {
        {"inside", {40, 13}, false, "cmd 10/0; "},
        {"outside", {120, 13}, false, ""},
        {"out and back in", {40, 13}, true, "cmd 10/0; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press(button->Handle, 10, 10);
        EXPECT_EQ(State() & BST_PUSHED, BST_PUSHED);
        EXPECT_EQ(::GetCapture(), button->Handle);
        EXPECT_EQ(::GetFocus(), button->Handle);
        if (c.movesOutFirst) {
            MoveTo(button->Handle, 200, 13);
            EXPECT_EQ(State() & BST_PUSHED, 0);
        }
        MoveTo(button->Handle, c.releaseAt.x, c.releaseAt.y);
        EXPECT_EQ((State() & BST_PUSHED) != 0, TRect(0, 0, 80, 26).Contains(c.releaseAt));
        Release();
        EXPECT_EQ(State() & BST_PUSHED, 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(parent->Take(), c.trace);
    }
}

TEST_F(GlyphButtonTest, TheSpaceBarPressesAndItsReleaseClicks)
{
    ::SetFocus(button->Handle);
    Pump();
    EXPECT_EQ(State(), LRESULT(BST_FOCUS));
    kxp::input::PressKey(VK_SPACE);
    Pump();
    EXPECT_EQ(State(), LRESULT(BST_FOCUS | BST_PUSHED));
    EXPECT_EQ(parent->Take(), "");
    kxp::input::ReleaseKey(VK_SPACE);
    Pump();
    EXPECT_EQ(parent->Take(), "cmd 10/0; ");
    // Losing the focus while pressed ends the press without a click.
    kxp::input::PressKey(VK_SPACE);
    Pump();
    ::SetFocus(parent->Handle);
    Pump();
    EXPECT_EQ(State(), 0);
    kxp::input::ReleaseKey(VK_SPACE);
    Pump();
    EXPECT_EQ(parent->Take(), "");
}

TEST_F(GlyphButtonTest, SetStyleSwitchesOnlyBetweenNormalAndDefault)
{
    const struct {
        WPARAM style;
        bool isDefault;
    } steps[] = {{2, false}, {1, true}, {1, true}, {2, true}, {0, false}, {0, false}};
    for (const auto& s : steps) {
        EXPECT_EQ(::SendMessageA(button->Handle, BM_SETSTYLE, s.style, TRUE), 0);
        EXPECT_EQ(button->IsSet(TGlyphButton::DefaultButton), s.isDefault);
        EXPECT_EQ(::SendMessageA(button->Handle, WM_GETDLGCODE, 0, 0), s.isDefault ? 0x2010 : 0x2020);
    }
}

TEST_F(GlyphButtonTest, BlinkingTogglesThePhaseOnTheClockUntilSwitchedOff)
{
    button->SetGlyph(MakeGlyph(TColor(220, 0, 0)), TGlyphButton::GlyphBlink);
    button->SetBlinking(true, 500);
    std::string phases;
    for (int i = 0; i < 4; ++i) {
        phases += button->IsSet(TGlyphButton::BlinkPhase) ? '1' : '0';
        Wait(250);
        phases += button->IsSet(TGlyphButton::BlinkPhase) ? '1' : '0';
        Wait(250);
    }
    EXPECT_EQ(phases, "11001100");
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_blink_on"));
    Wait(500);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_blink_off"));
    // Setting it on again changes nothing; off stops the timer and clears the phase.
    button->SetBlinking(true, 100);
    Wait(100);
    EXPECT_FALSE(button->IsSet(TGlyphButton::BlinkPhase));
    button->SetBlinking(false, 0);
    EXPECT_FALSE(button->IsBlinking());
    Wait(1000);
    EXPECT_FALSE(button->IsSet(TGlyphButton::BlinkPhase));
}

TEST_F(GlyphButtonTest, AGlyphForATypeWithoutASlotIsDeletedAtOnce)
{
    static int deleted = 0;
    struct TCounted : TBitmap {
        TCounted() : TBitmap(4, 4, 1, 32) {}
        ~TCounted() override { ++deleted; }
    };
    deleted = 0;
    button->SetGlyph(new TCounted, TGlyphButton::GlyphNone1);
    button->SetGlyph(new TCounted, TGlyphButton::GlyphNone2);
    EXPECT_EQ(deleted, 2);
    // A replaced glyph goes; the up-glyph bit follows the up slot.
    button->SetGlyph(new TCounted, TGlyphButton::GlyphPressed);
    button->SetGlyph(static_cast<TBitmap*>(nullptr), TGlyphButton::GlyphPressed);
    EXPECT_EQ(deleted, 3);
    button->SetGlyph(static_cast<TBitmap*>(nullptr));
    EXPECT_FALSE(button->IsSet(TGlyphButton::HasUpGlyph));
}

TEST(GlyphButtonLayout, PlacesTextAndGlyphByStyle)
{
    // Face 100 x 20 at (10, 5); glyph 16 x 12, text tw x 10; offsets from the face's left edge.
    const TRect face(10, 5, 110, 25);
    const struct {
        int style;
        int tw;
        int textX, glyphX;
    } cases[] = {
        {1, 40, 44, 16},   // spare 36 split in three: g = 12 + 4, t = g + 16 + 12
        {2, 40, 30, 4},    // text centred
        {2, 70, 23, 4},    // centred text would come within 8 of the glyph: spare/2 + gw + 4
        {3, 40, 30, 80},   // glyph at the right
        {3, 70, 10, 80},   // centred text would overlap the glyph: it ends where the glyph starts
        {1, 90, 13, -3},   // spare -14: g = -7 + 4, the text right behind the glyph
        {2, 90, 13, -3},
        {3, 90, -3, 87},   // t = -7 + 4, the glyph right behind the text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style * 1000 + c.tw);
        TGlyphButton button(nullptr, 1, "", 0, 0, 10, 10);
        button.SetLayoutStyle(TGlyphButton::TLayoutStyle(c.style));
        TRect text(0, 0, c.tw, 10), glyph(0, 0, 16, 12);
        button.LayoutTextGlyph(face, text, glyph);
        EXPECT_EQ(text, TRect(face.left + c.textX, face.top + 5, face.left + c.textX + c.tw, face.top + 15));
        EXPECT_EQ(glyph, TRect(face.left + c.glyphX, face.top + 4, face.left + c.glyphX + 16, face.top + 16));
    }
    // Any other style leaves both at the corner.
    TGlyphButton button(nullptr, 1, "", 0, 0, 10, 10);
    button.SetLayoutStyle(TGlyphButton::LayoutCorner);
    TRect text(0, 0, 40, 10), glyph(0, 0, 16, 12);
    button.LayoutTextGlyph(face, text, glyph);
    EXPECT_EQ(text, TRect(10, 5, 50, 15));
    EXPECT_EQ(glyph, TRect(10, 5, 26, 17));
}

TEST(GlyphButtonLayout, ALoneRectangleIsCentredOrKeptFlushWithTheFace)
{
    const TRect face(0, 0, 50, 20);
    TGlyphButton button(nullptr, 1, "", 0, 0, 10, 10);
    TRect text(0, 0, 20, 10), none;
    button.LayoutTextGlyph(face, text, none);
    EXPECT_EQ(text, TRect(15, 5, 35, 15));
    TRect wide(0, 0, 70, 30);
    button.LayoutTextGlyph(face, wide, none);
    EXPECT_EQ(wide, TRect(-20, -10, 50, 20));  // right and bottom edges on the face's
    TRect glyph(0, 0, 16, 12);
    button.LayoutTextGlyph(face, none, glyph);
    EXPECT_EQ(glyph, TRect(17, 4, 33, 16));
}

TEST_F(GlyphButtonTest, PicturesOfEachState)
{
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_up"));
    Press(button->Handle, 10, 10);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_pressed"));
    Release();
    parent->Take();
    // A checkable button shows the checked glyph on the light face while held, before it is checked.
    button->SetGlyph(MakeGlyph(TColor(0, 0, 200)), TGlyphButton::GlyphChecked);
    button->SetCheckable(true);
    Press(button->Handle, 10, 10);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_checkable_held"));
    Release();
    button->SetCheck(true);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_checked"));
    button->SetCheck(false);
    button->SetCheckable(false);
    // A dedicated pressed glyph does not move; the text does.
    button->SetGlyph(MakeGlyph(TColor(200, 200, 0)), TGlyphButton::GlyphPressed);
    Press(button->Handle, 10, 10);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_pressed_glyph"));
    Release();
    ::EnableWindow(button->Handle, FALSE);
    Paint(button->Handle);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_disabled"));
    ::EnableWindow(button->Handle, TRUE);
    ::SendMessageA(button->Handle, BM_SETSTYLE, 1, TRUE);
    EXPECT_TRUE(kxtest::MatchesGolden(AreaOf(button->Handle), "glyph_default"));
}

}  // namespace
