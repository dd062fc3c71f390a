// Tokens painted through the line painting, in the test font (em 8: ascent 6, descent 2, 4 pixels a
// character; em 6: ascent 5, descent 1, 3 pixels a character; every glyph a solid box one column narrower
// than its advance, spaces blank): a timecode as pictures in its colour states, right-aligned padded
// fields, hit tests on each side of a glyph's middle mapped to tokens and characters, and the range label
// shown by the popup text on the virtual clock.

#include "edit_fixture.h"

#include "editing/number_token.h"
#include "editing/real_number_edit_unit.h"
#include "editing/string_edit_unit.h"
#include "editing/time_edit_attr.h"
#include "editing/time_signature_edit_unit.h"
#include "editing/timecode_edit_unit.h"
#include "graphics/dc.h"
#include "graphics/gdi_object.h"

#include "tests/core/core_fixture.h"
#include "platform/windows/input.h"
#include "tests/platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr long Timecode25 = 0x2 | 0x80000;
constexpr double Rate = 48000;  // 1920 samples a frame at 25 frames a second

const COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0), Purple = 0x800080, Navy = RGB(0, 0, 128),
               Green = RGB(0, 255, 0), Red = RGB(255, 0, 0), Pink = RGB(255, 192, 192);

// A timecode unit on a stand-in control with the test fonts and a palette of distinct colours.
class PaintedTimecode : public ::testing::Test {
protected:
    void SetUp() override
    {
        metrics.sampleRate = Rate;
        host.defaultFont = &big;
        host.smallFont = &small;
        host.client = TRect(0, 0, 48, 10);
        host.textOrigin = 1;
        TEditPalette& p = host.palette;
        p.normalText = TColor(Black);
        p.highlightBackground = TColor(Navy);
        p.highlightText = TColor(Green);
        p.invalidText = p.invalidHighlightText = TColor(Red);
        p.invalidHighlightBackground = TColor(Pink);
        unit = CreateTimeEditUnit(host, Timecode25, &metrics);
        host.unit = unit.get();
        host.Show(Rate + 5 * 1920);  // 00:00:01. 05
        unit->SetFocusedToken(TTimecodeEditUnit::Seconds);
    }

    std::vector<std::string> Picture()
    {
        kxtest::Canvas canvas(48, 10);
        TDC dc(canvas.dc());
        host.Paint(*unit).DrawLine(dc, host.client, host.textOrigin, TColor::White);
        return canvas.Map({{White, '.'}, {Black, '#'}, {Purple, 'p'}, {Navy, 'n'}, {Green, 'g'}, {Red, 'r'},
                           {Pink, 'k'}});
    }

    TFont big{"KxTestFont", -8};
    TFont small{"KxTestFont", -6};
    TTimeMetrics metrics;
    FakeHost host{0, 0, 10 * 3600 * Rate};  // up to 10 hours: two digits in every field
    std::unique_ptr<TNumericEditUnit> unit;
};

} // namespace

// The line is 8 pixels high, centred in 10 (top 1, baseline 7). Big glyphs fill rows 1..6, the small
// frames' glyphs rows 2..6; a highlighted element fills its rectangle (rows 1..8 big, 2..7 small).
// Columns from x 1: "00" 1..8, ":" 9..12, "00" 13..20, ":" 21..24, "01" 25..32, ". " 33..40, then the
// small "05" 41..46.
TEST_F(PaintedTimecode, WithoutTheFocusFieldsAreInTheTextColourAndSeparatorsPurple)
{
    const std::vector<std::string> expected = {
        "................................................",
        ".###.###.ppp.###.###.ppp.###.###.ppp............",
        ".###.###.ppp.###.###.ppp.###.###.ppp.....##.##..",
        ".###.###.ppp.###.###.ppp.###.###.ppp.....##.##..",
        ".###.###.ppp.###.###.ppp.###.###.ppp.....##.##..",
        ".###.###.ppp.###.###.ppp.###.###.ppp.....##.##..",
        ".###.###.ppp.###.###.ppp.###.###.ppp.....##.##..",
        "................................................",
        "................................................",
        "................................................",
    };
    EXPECT_EQ(Picture(), expected);
}

TEST_F(PaintedTimecode, TheFocusedFieldIsHighlightedWhileTheControlHasTheFocus)
{
    host.focus = true;
    const std::vector<std::string> expected = {
        "................................................",
        ".###.###.ppp.###.###.ppp.gggngggnppp............",
        ".###.###.ppp.###.###.ppp.gggngggnppp.....##.##..",
        ".###.###.ppp.###.###.ppp.gggngggnppp.....##.##..",
        ".###.###.ppp.###.###.ppp.gggngggnppp.....##.##..",
        ".###.###.ppp.###.###.ppp.gggngggnppp.....##.##..",
        ".###.###.ppp.###.###.ppp.gggngggnppp.....##.##..",
        ".........................nnnnnnnn...............",
        ".........................nnnnnnnn...............",
        "................................................",
    };
    EXPECT_EQ(Picture(), expected);
}

TEST_F(PaintedTimecode, AnInvalidFieldAloneOrAnInvalidValueWhollyIsPaintedInTheInvalidColours)
{
    host.focus = true;
    unit->FocusedToken()->SetText(u"99"_ws);  // no minute has 99 seconds, but the time is within bounds
    host.UnboundDisplay();
    ASSERT_TRUE(host.IsValueValid());
    const std::vector<std::string> fieldInvalid = {
        "................................................",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp............",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp.....##.##..",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp.....##.##..",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp.....##.##..",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp.....##.##..",
        ".###.###.ppp.###.###.ppp.rrrkrrrkppp.....##.##..",
        ".........................kkkkkkkk...............",
        ".........................kkkkkkkk...............",
        "................................................",
    };
    EXPECT_EQ(Picture(), fieldInvalid);

    unit->FocusedToken()->SetText(u"01"_ws);
    unit->FindToken(TTimecodeEditUnit::Hours)->SetText(u"11"_ws);  // beyond the 10 hours the control allows
    host.UnboundDisplay();
    ASSERT_FALSE(host.IsValueValid());
    const std::vector<std::string> valueInvalid = {
        "................................................",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr............",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr.....rr.rr..",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr.....rr.rr..",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr.....rr.rr..",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr.....rr.rr..",
        ".rrr.rrr.rrr.rrr.rrr.rrr.rrrkrrrkrrr.....rr.rr..",
        ".........................kkkkkkkk...............",
        ".........................kkkkkkkk...............",
        "................................................",
    };
    EXPECT_EQ(Picture(), valueInvalid);
}

TEST_F(PaintedTimecode, HitTestsOnEachSideOfAGlyphsMiddleFindTheTokenAndCharacter)
{
    using F = TTimecodeEditUnit::EField;
    constexpr int Separator = -1, None = -2;
    const struct {
        int origin, x;
        int token, charIndex;          // FindTokenAt
        int editable, editableIndex;   // FindEditableTokenAt
    } cases[] = {
        {1, 1, F::Hours, 0, F::Hours, 0},  // the first glyph's left half (x 1..4, middle 3)
        {1, 2, F::Hours, 0, F::Hours, 0},
        {1, 3, F::Hours, 1, F::Hours, 1},  // its right half: the caret goes after it
        {1, 7, F::Hours, 2, F::Hours, 2},
        {1, 9, Separator, 0, F::Hours, 2}, // a separator: the field before it, after its text
        {1, 11, Separator, 1, F::Hours, 2},
        {1, 30, F::Seconds, 1, F::Seconds, 1},
        {1, 31, F::Seconds, 2, F::Seconds, 2},
        {1, 38, Separator, 1, F::Seconds, 2},  // the blank of ". "
        {1, 41, F::Frames, 0, F::Frames, 0},   // the small font: x 41..43, middle 42
        {1, 42, F::Frames, 1, F::Frames, 1},
        {1, 45, F::Frames, 2, F::Frames, 2},
        {1, 47, None, 0, F::Frames, 2},        // right of the text: the last field, at its end
        {1, 0, None, 0, F::Hours, 0},          // left of the text origin: the first field, at its start
        {-10, -7, F::Hours, 1, F::Hours, 1},   // a line scrolled left of the client is still found
        {-10, 21, F::Seconds, 2, F::Seconds, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " x " << c.x);
        host.textOrigin = c.origin;
        host.Paint(*unit);
        int charIndex = 0;
        const TEditToken* hit = unit->FindTokenAt({c.x, 4}, &charIndex);
        if (c.token == None) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->GetIndex(), c.token);
            EXPECT_EQ(charIndex, c.charIndex);
        }
        charIndex = 0;
        const TEditToken* editable = unit->FindEditableTokenAt({c.x, 4}, &charIndex);
        ASSERT_NE(editable, nullptr);
        EXPECT_EQ(editable->GetIndex(), c.editable);
        EXPECT_EQ(charIndex, c.editableIndex);
    }
    // Above or below the client rectangle nothing is hit.
    int charIndex = 0;
    EXPECT_EQ(unit->FindTokenAt({5, 12}, &charIndex), nullptr);
}

TEST_F(PaintedTimecode, ALinePaintedFromAnotherRowFindsNoTokenOfThisOne)
{
    // A line the control forgot to clear still holds pointers to tokens of another row: they are compared
    // with the live tokens, never used.
    FakeHost other(0, 0, 10 * 3600 * Rate);
    std::unique_ptr<TNumericEditUnit> otherUnit = CreateTimeEditUnit(other, Timecode25, &metrics);
    other.unit = otherUnit.get();
    other.Show(Rate);
    host.Paint(*otherUnit);
    int charIndex = 0;
    EXPECT_EQ(unit->FindTokenAt({5, 4}, &charIndex), nullptr);
    EXPECT_EQ(charIndex, 0);
}

TEST(TokenPainting, PaddedFieldsKeepTheirWidthAndSitRightOnTheBaselineWithTheCaretInside)
{
    TFont font("KxTestFont", -8);
    FakeHost host;
    host.defaultFont = &font;
    host.client = TRect(0, 0, 20, 10);
    host.textOrigin = 1;
    host.focus = true;
    host.insert = true;
    TStringEditUnit owner(host);
    TNumberToken* field = TNumberToken::Create(owner, 0, u' ', false, 0, 99, 1);
    owner.AddToken(field);
    field->SetText(u"7"_ws);  // one digit typed into a field of two
    owner.AddToken(TStoneToken::Create(owner, -1, u"x"_ws.c_str()));
    owner.SetFocusedToken(0);
    host.caret = 0;
    host.palette.normalText = TColor::Black;

    // The field is 8 pixels (two "0"), its digit at its right; the caret before the digit inverts the
    // column x 5; the separator follows at x 9.
    kxtest::Canvas canvas(20, 10);
    TDC dc(canvas.dc());
    TTokenLinePainting& line = host.Paint(owner);
    EXPECT_TRUE(line.HasCaret());
    line.DrawLine(dc, host.client, host.textOrigin, TColor::White);
    EXPECT_EQ(canvas.Map({{White, '.'}, {Black, '#'}, {Purple, 'p'}})[3], "......##.ppp........");
    EXPECT_EQ(canvas.Map({{White, '.'}, {Black, '#'}, {Purple, 'p'}})[7], ".....#..............");

    // The blank half of the width is before the digit; the digit's right half is after it.
    const struct {
        int x, charIndex;
    } cases[] = {{1, 0}, {4, 0}, {5, 0}, {7, 1}, {8, 1}};
    for (const auto& c : cases) {
        int charIndex = 0;
        EXPECT_EQ(owner.FindTokenAt({c.x, 4}, &charIndex), field) << c.x;
        EXPECT_EQ(charIndex, c.charIndex) << c.x;
    }
}

TEST(TokenPainting, TextIsMeasuredAsTheLineLaysItOut)
{
    TFont font("KxTestFont", -8);
    TTokenLinePainting line(&font);
    EXPECT_EQ(line.MeasureText(nullptr, u"000"_ws), 12);
    TTokenRun run;
    run.text = u"ab"_ws;
    run.bold = true;
    line.AddRun(run);
    run.text = u"cd"_ws;
    line.AddRun(run);
    // An emptied token in insert mode still holds the caret in a run without text.
    run.text = TWideString();
    run.caretOffset = 0;
    line.AddRun(run);
    EXPECT_TRUE(line.HasCaret());
    EXPECT_EQ(line.ComputeSize(), TSize(16, 8));
    EXPECT_EQ(line.GetCount(), 3);
    line.Clear();
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(line.HasCaret());
}

// --- The range label in the popup text.

namespace {

class RangeLabelTest : public kxtest::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        owner = MakeTop<TWindow>(nullptr, "owner");
        host.defaultFont = &font;
        kxp::input::MoveMouse(200, 200);
    }
    void TearDown() override
    {
        TPopupText::Hide();
        delete owner;
        CoreTest::TearDown();
    }
    void Wait(DWORD ms)
    {
        kxp::AdvanceTime(ms);
        while (kxp::input::PumpMessages() > 0) {}
    }
    static TRect PopupRect()
    {
        RECT r{};
        if (TPopupText* popup = TPopupText::GetCurrent())
            ::GetWindowRect(popup->Handle, &r);
        return TRect(r);
    }
    // One row of the popup's pixels: '#' black, 'i' the tooltip background, 'p' purple, 'b' blue, 'g' grey.
    static std::string PopupRow(int y)
    {
        TPopupText* popup = TPopupText::GetCurrent();
        const HDC dc = ::GetDC(popup->Handle);
        const std::map<COLORREF, char> legend = {{Black, '#'}, {TColor::SysInfoBk.GetValue(), 'i'}, {Purple, 'p'},
                                                 {RGB(0, 0, 255), 'b'}, {RGB(192, 192, 192), 'g'}};
        std::string row;
        for (int x = 0; x < PopupRect().Width(); ++x) {
            const auto it = legend.find(::GetPixel(dc, x, y));
            row += it == legend.end() ? '?' : it->second;
        }
        ::ReleaseDC(popup->Handle, dc);
        return row;
    }
    // Cells of 4 pixels: 'T' a glyph in the text colour, 'S' a glyph of a separator, '_' a blank.
    static std::string Cells(const std::string& cells)
    {
        std::string out;
        for (const char c : cells)
            out += c == 'T' ? "###i" : c == 'S' ? "pppi" : "iiii";
        return out;
    }

    TWindow* owner = nullptr;
    TFont font{"KxTestFont", -8};
    FakeHost host{25, 0, 100};
};

} // namespace

TEST_F(RangeLabelTest, ThePopupShowsTheBoundsInAFrameWithTheValuesPlaceOnTheBar)
{
    TRealNumberEditUnit unit(host, 0, u"Hz"_ws.c_str(), false);
    host.unit = &unit;
    host.Show(25);
    host.palette.normalText = TColor::Black;

    TPopupText::Show(&TNumericEditUnit::CB_RangeLabel, &unit, owner, nullptr, 1000, 0);
    Wait(999);
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    EXPECT_FALSE(TPopupText::GetCurrent()->IsShowing());
    Wait(1);
    ASSERT_TRUE(TPopupText::GetCurrent()->IsShowing());

    // "Range 0 Hz  /  100 Hz": 21 characters, 84 by 8 pixels; the label is 10 wider, 2 higher and 4 more
    // for the bar. Beside the cursor at (200, 200).
    EXPECT_EQ(PopupRect(), TRect(TPoint(198, 225), TSize(94, 14)));
    const std::string frame(94, '#');
    EXPECT_EQ(PopupRow(0), frame);
    EXPECT_EQ(PopupRow(13), frame);
    // The line inside the frame is 92 by 9: centred from x 5, glyph rows 1..6.
    const std::string text = "#iiii" + Cells("TTTTT_T_SS__T__TTT_SS") + "iiii#";
    const std::string blank = "#" + std::string(92, 'i') + "#";
    EXPECT_EQ(PopupRow(1), text);
    EXPECT_EQ(PopupRow(6), text);
    EXPECT_EQ(PopupRow(7), blank);
    EXPECT_EQ(PopupRow(9), blank);
    // The bar, rows 10..12: 25 in 0..100 fills ceil(92 x 0.25) = 23 pixels in blue.
    const std::string bar = "#" + std::string(23, 'b') + std::string(69, 'g') + "#";
    EXPECT_EQ(PopupRow(10), bar);
    EXPECT_EQ(PopupRow(12), bar);

    // A new value shows on the next drawing.
    host.Show(100);
    ::InvalidateRect(TPopupText::GetCurrent()->Handle, nullptr, TRUE);
    Wait(0);
    EXPECT_EQ(PopupRow(11), "#" + std::string(92, 'b') + "#");
    // The control's row is as it was.
    EXPECT_EQ(Row(unit), "100| Hz");
}

TEST_F(RangeLabelTest, AUnitWithoutABarHasAFrameRightBelowItsLine)
{
    host.model.SetMinMax(1 * 256 + 0, 255 * 256 + 3);
    TTimeSignatureEditUnit unit(host);
    host.unit = &unit;
    host.Show(4 * 256 + 2);
    TPopupText::Show(&TNumericEditUnit::CB_RangeLabel, &unit, owner, nullptr, -1, 0);
    ASSERT_TRUE(TPopupText::GetCurrent()->IsShowing());
    CollectingSink sink;
    unit.BuildRangeLabel(sink);
    int characters = 0;
    for (const TTokenRun& r : sink.runs)
        characters += r.text.Length();
    EXPECT_EQ(PopupRect().Size(), TSize(4 * characters + 10, 8 + 2));
    EXPECT_EQ(PopupRow(9), std::string(PopupRect().Width(), '#'));
}

TEST_F(RangeLabelTest, AUnitThatGoesHidesItsLabel)
{
    auto unit = std::make_unique<TRealNumberEditUnit>(host, 0, u"Hz"_ws.c_str(), false);
    host.unit = unit.get();
    host.Show(25);
    TPopupText::Show(&TNumericEditUnit::CB_RangeLabel, unit.get(), owner, nullptr, -1, 0);
    ASSERT_NE(TPopupText::GetCurrent(), nullptr);
    unit.reset();
    host.unit = nullptr;
    EXPECT_EQ(TPopupText::GetCurrent(), nullptr);

    // Another popup stays when a unit goes.
    TPopupText::Show("Tip", owner, nullptr, -1, 0);
    {
        TRealNumberEditUnit passing(host, 0, u"dB"_ws.c_str(), false);
    }
    EXPECT_NE(TPopupText::GetCurrent(), nullptr);
}
