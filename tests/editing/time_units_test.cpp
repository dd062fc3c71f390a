/*
 * Tests the time and timecode edit units that CreateTimeEditUnit builds on a FakeHost. Rig pairs
 * each unit with its own metrics and host. A value goes in through the host, and the unit's fields
 * come back as a row of token texts joined by '|'. Most tests then read the value back through the
 * host to check that display and parsing agree. Other tests type characters, step focused fields,
 * check frame and sub-frame ranges, round-trip a whole hour of drop-frame timecode, and check
 * which unit class the factory picks from the flag bits.
 */
#include "edit_fixture.h"

#include "editing/number_token.h"
#include "editing/time_edit_attr.h"
#include "editing/time_edit_unit.h"
#include "editing/timecode_edit_unit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Flag bits for CreateTimeEditUnit, ORed together in the cases below.
constexpr long TimeFlags = 0x1, Minutes = 0x80, Seconds = 0x100, Ms = 0x200, Us = 0x400, Smp = 0x4;
// The frame-rate codes are values of one multi-bit group, not independent bits: Fps2997 is
// 0x80000|0x40000 and Fps1000 is 0x100000|0x80000, so each case ORs in exactly one of them.
constexpr long Timecode = 0x2, Fps25 = 0x80000, Fps2997 = 0xC0000, Fps1000 = 0x180000;

// The DropFrame bit is set only when drop is true, otherwise flags is cleared to 0; the frame rate
// defaults to 30.
TTimeMetrics Metrics(double rate, bool drop = false, double frameRate = 30)
{
    TTimeMetrics m;
    m.sampleRate = rate;
    m.frameRate = frameRate;
    m.flags = drop ? TTimeMetrics::DropFrame : 0;
    return m;
}

// Sample position of a frame number: frame times a fixed frame duration in seconds times the rate.
// At 48000, frame 1800 lands at about 2,882,882.88 samples, which is not a whole sample, so the
// round trips below compare non-integer values.
double NtscFrames(long frame, double rate)
{
    return double(frame) * 0.033366700033366704 * rate;
}

// A time or timecode unit on a stand-in control.
struct Rig {
    // The unit gets the address of the Rig's own metrics, and focus is set on the host before the
    // unit is created. Because unit is declared last it is destroyed first, while metrics and host
    // are still alive.
    Rig(long flags, const TTimeMetrics& m, double min, double max, bool focus = false) : metrics(m), host(0, min, max)
    {
        host.focus = focus;
        unit = CreateTimeEditUnit(host, flags, &metrics);
        host.unit = unit.get();
    }
    // Pushes the value through the host, then reads the unit's current token texts as a row.
    std::string Show(double value)
    {
        host.Show(value);
        return Row(*unit);
    }
    TTimeMetrics metrics;
    FakeHost host;
    std::unique_ptr<TNumericEditUnit> unit;
};

// One hour in samples at 44100: 158,760,000.
const double Hour = 3600.0 * 44100;

} // namespace

TEST(TimeUnit, FieldsShownByFlagsValueBoundsAndFocus)
{
    struct Case {
        long flags;
        bool focus;
        double min, max, value;
        const char* row;
    };
    const double rate = 44100;
    // 66150 samples is 1.5 s, so the unfocused row shows only seconds and milliseconds. Focused,
    // it shows every field from the hours down. In the microseconds case, 44166 samples is
    // 1.0014966 s, which shows as 1 s, 1 ms and 496.6 rounded to 497 us.
    const Case cases[] = {
        {TimeFlags | Minutes | Seconds | Ms, false, 0, 2 * Hour, 66150, "1| s |500| ms "},
        {TimeFlags | Minutes | Seconds | Ms, true, 0, 2 * Hour, 66150, "0| h |0| mn |1| s |500| ms "},
        {TimeFlags | Seconds, false, 0, 2 * Hour, 1.6 * rate, "2| s "},                // rounded: nothing below
        {TimeFlags | Seconds | Ms, false, 0, 2 * Hour, 1.6 * rate, "1| s |600| ms "},
        {TimeFlags | Seconds, false, 0, 2 * Hour, 90 * rate, "90| s "},                 // minutes not allowed
        {TimeFlags | Seconds, true, 0, 2 * Hour, 90 * rate, "0| h |90| s "},
        {TimeFlags | Seconds, false, 0, 2 * Hour, 3725 * rate, "1| h |125| s "},
        {TimeFlags | Ms, false, 0, 2 * Hour, 61.5 * rate, "61 500| ms "},               // seconds folded into ms
        {TimeFlags | Minutes | Seconds | Ms, true, -2 * rate, 2 * rate, -0.5 * rate, "-0| s |500| ms "},
        {TimeFlags | Minutes | Seconds | Ms, false, -2 * rate, 2 * rate, -0.5 * rate, "-500| ms "},
        {TimeFlags | Minutes | Seconds | Ms | 0x20000, false, 0, 2 * Hour, 66150, "1|s |500|ms "},
        {TimeFlags | Seconds | Ms | Smp, false, 0, 2 * Hour, 44100 + 3 * 44.1 + 5, "1| s |3| ms |5| smp"},
        {TimeFlags | Seconds | Ms | Us, false, 0, 2 * Hour, 44100 + 44.1 + 22.05, "1| s |1| ms |497| us"}, // 44166 whole samples,
        {TimeFlags | Minutes | Seconds, false, 0, 2 * Hour, 0, "0| s "},                // nothing shown: seconds
        {TimeFlags, false, 0, 2 * Hour, 75 * rate, "75| s "},                           // no field allowed
        {TimeFlags | Seconds | Ms, false, -2 * Hour, 2 * Hour, -0.3, "0| s "},           // rounds to 0: no "-0"
    };
    for (const Case& c : cases) {
        Rig rig(c.flags, Metrics(rate), c.min, c.max, c.focus);
        // The failure message prints the flags in hex; std::dec restores decimal for the value.
        EXPECT_EQ(rig.Show(c.value), c.row) << std::hex << c.flags << std::dec << " " << c.value;
        // Every field is valid and the row reads back as the value it shows.
        for (const TEditToken& t : rig.unit->Tokens())
            EXPECT_TRUE(t.IsValid()) << c.row << " token " << t.GetIndex();
        // Read parses the value back from the tokens, and showing that value must give the same
        // row. For example, 1.6 s shown as "2| s " reads back as 2 s, which shows "2| s " again.
        EXPECT_EQ(rig.Show(rig.host.Read()), c.row);
    }
}

TEST(TimeUnit, TypedFieldsCarryOnCommit)
{
    // 66150 samples is 1.5 s; the seconds field is then retyped as "75", with the milliseconds
    // left at 500.
    Rig rig(TimeFlags | Minutes | Seconds | Ms, Metrics(44100), 0, 2 * Hour, true);
    rig.Show(66150);
    rig.unit->SetFocusedToken(TTimeEditUnit::Seconds);
    EXPECT_EQ(rig.unit->OnNewCharacter('7', false), TEditToken::Accepted);
    // The second digit fills the two-character field, so it reports Complete rather than Accepted.
    EXPECT_EQ(rig.unit->OnNewCharacter('5', false), TEditToken::Complete);
    EXPECT_FALSE(rig.unit->IsFocusedItemValid()); // 75 s is shown invalid while typed
    // Committing through the host normalises the fields: 75 s carries into 1 mn 15 s, so the value
    // becomes 75.5 s and focus stays on the seconds.
    rig.host.FormattedDisplay(false);
    EXPECT_EQ(Row(*rig.unit), "0| h |1| mn |15| s |500| ms ");
    EXPECT_DOUBLE_EQ(rig.host.CurrentValue(), 75.5 * 44100);
    EXPECT_EQ(rig.unit->GetFocusedTokenIndex(), TTimeEditUnit::Seconds);
}

TEST(TimeUnit, SteppingFollowsTheSignRuleAndStopsAtBounds)
{
    Rig rig(TimeFlags | Minutes | Seconds, Metrics(44100), -2 * Hour, 2 * Hour, true);
    // -30 s with every field up to the minutes at 0: a step up on the minutes turns the value positive.
    rig.Show(-30 * 44100.0);
    EXPECT_EQ(Row(*rig.unit), "-0| h |0| mn |30| s ");
    rig.unit->SetFocusedToken(TTimeEditUnit::Minutes);
    // From -30 s, one minute is added to the magnitude and the sign becomes positive, giving 90 s
    // rather than +30 s. The host is notified exactly once.
    EXPECT_TRUE(rig.unit->ChangeFocusedTokenBy(1, true));
    EXPECT_DOUBLE_EQ(rig.host.CurrentValue(), 90 * 44100.0);
    EXPECT_EQ(rig.host.notifications, 1);
    // -90 s: up moves the magnitude towards 0.
    rig.Show(-90 * 44100.0);
    rig.unit->SetFocusedToken(TTimeEditUnit::Minutes);
    // From -90 s (1 mn 30 s below zero), stepping up takes a minute off the magnitude and keeps
    // the sign.
    EXPECT_TRUE(rig.unit->ChangeFocusedTokenBy(1, false));
    EXPECT_DOUBLE_EQ(rig.host.CurrentValue(), -30 * 44100.0);
    EXPECT_EQ(Row(*rig.unit), "-0| h |0| mn |30| s ");

    // At the upper bound a step is clamped, and the next one changes nothing.
    Rig top(TimeFlags | Minutes | Seconds | Ms, Metrics(44100), 0, 2 * 44100.0, true);
    top.Show(1.5 * 44100);
    top.unit->SetFocusedToken(TTimeEditUnit::Seconds);
    // 1.5 s plus 1 s is 2.5 s, which is clamped to the 2 s bound; the call returns true because
    // the value still changed.
    EXPECT_TRUE(top.unit->ChangeFocusedTokenBy(1, false));
    EXPECT_DOUBLE_EQ(top.host.CurrentValue(), 2 * 44100.0);
    // Already at the bound, the step changes nothing and returns false.
    EXPECT_FALSE(top.unit->ChangeFocusedTokenBy(1, false));
    // Jumps to the bounds of the focused field: 0 s is the lowest seconds, the milliseconds stay.
    top.Show(1.5 * 44100);
    top.unit->SetFocusedToken(TTimeEditUnit::Seconds);
    EXPECT_TRUE(top.unit->SetMinFocusedTokenValue());
    EXPECT_DOUBLE_EQ(top.host.CurrentValue(), 0.5 * 44100);
    // The milliseconds field steps by at least one millisecond's worth of samples at low rates.
    Rig slow(TimeFlags | Seconds | Ms, Metrics(400), 0, 1e6, true);
    slow.Show(400);
    slow.unit->SetFocusedToken(TTimeEditUnit::Milliseconds);
    EXPECT_EQ(slow.unit->FocusedToken()->GetMinStep(), 3);
    slow.unit->ChangeFocusedTokenBy(1, false);
    EXPECT_EQ(Row(*slow.unit), "1| s |3| ms ");
}

TEST(TimeUnit, PeriodShowsTheLengthOfOneCycle)
{
    TTimeMetrics m = Metrics(48000);
    FakeHost host(100, 1, 20000);
    // The flag word is passed straight to the period unit's constructor, not through
    // CreateTimeEditUnit.
    TPeriodTimeEditUnit unit(host, m, 0x7C1);
    host.unit = &unit;
    host.Show(100);
    // A host value of 100 is shown as the length of one cycle at 100 per second, 1/100 s = 10 ms,
    // and it reads back as 100.
    EXPECT_EQ(Row(unit), "10| ms ");
    EXPECT_DOUBLE_EQ(host.Read(), 100);
    // With zero input the divisor is replaced by 0.000001, giving 48000 / 0.000001 = 4.8e10.
    EXPECT_DOUBLE_EQ(unit.NativeToVisual(0, 0), 48000 / 0.000001); // never a division by 0
}

TEST(TimeUnit, RatesOfZeroOrBelowAreRefused)
{
    // A zero or negative sample rate makes both the time and the timecode unit show "--" and read
    // back NaN.
    for (const double rate : {0.0, -44100.0}) {
        Rig time(TimeFlags | Seconds, Metrics(rate), 0, 1e9);
        EXPECT_EQ(time.Show(1000), "--");
        EXPECT_TRUE(std::isnan(time.host.Read()));
        Rig tc(Timecode | Fps25, Metrics(rate), 0, 1e9);
        EXPECT_EQ(tc.Show(1000), "--");
        EXPECT_TRUE(std::isnan(tc.host.Read()));
    }
    // A timecode unit with a frame rate of 0 also refuses to show a value, even with a valid
    // sample rate.
    Rig noFrameRate(Timecode, Metrics(48000, false, 0), 0, 1e9);
    EXPECT_EQ(noFrameRate.Show(1000), "--");
}

TEST(TimecodeUnit, EveryLayout)
{
    struct Case {
        long flags;
        bool drop, focus;
        double max, value;
        const char* row;
    };
    const double r = 48000;
    // At 48000 samples and 25 frames per second a frame is 1920 samples, so t is 1 h 2 mn 3 s plus
    // 4 frames.
    const double t = 3723 * r + 4 * 1920;
    // The largest 32-bit signed integer, used as a bound that no case reaches.
    const double big = 2147483647.0;
    const Case cases[] = {
        {Timecode | Fps25, false, false, big, t, "01|:|02|:|03|. |04"},
        {Timecode | Fps25 | 0x8000, false, false, big, t, "01| h |02| mn |03| s |04| fr "},
        {Timecode | Fps25 | 0x2000, false, false, big, t, " 1|:| 2|:| 3|. | 4"},
        {Timecode | Fps25 | 0x4000, false, false, big, t, "1|:|2|:|3|. |4"},
        {Timecode | Fps25 | 0x800, false, false, big, r + 2.25 * 1920, "00|:|00|:|01|. |02|.|1"},
        {Timecode | Fps25 | 0x1000, false, false, big, r + 2.05 * 1920, "00|:|00|:|01|. |02|.|05"},
        {Timecode | Fps25 | 0x8000 | 0x800, false, false, big, r + 2.25 * 1920, "00| h |00| mn |01| s |02| fr |1| qf"},
        {Timecode | Fps1000 | 0x8000, false, false, big, 1.5 * r, "00| h |00| mn |01| s |500| ms "},
        {Timecode | Fps2997, true, false, big, NtscFrames(1800, r), "00|:|01|:|00|. |02"},
        {Timecode | Fps2997, true, false, big, NtscFrames(1799, r), "00|:|00|:|59|. |29"},
        {Timecode | Fps2997, false, false, big, NtscFrames(1800, r), "00|:|01|:|00|. |00"},
        {Timecode | Fps25 | 0x20000, false, false, big, 5 * r, "05"},
        {Timecode | Fps25 | 0x20000, false, true, big, 5 * r, "00|:|00|:|05|. |00"},
        {Timecode | Fps25 | 0x1000000, false, false, 10 * r, 3 * r, "075"},      // up to 250 frames
        {Timecode | Fps25 | 0x1000000 | 0x8000, false, false, 10 * r, 3 * r, "075| fr "},
    };
    for (const Case& c : cases) {
        Rig rig(c.flags, Metrics(r, c.drop), 0, c.max, c.focus);
        EXPECT_EQ(rig.Show(c.value), c.row) << std::hex << c.flags;
        for (const TEditToken& tok : rig.unit->Tokens())
            EXPECT_TRUE(tok.IsValid()) << c.row << " token " << tok.GetIndex();
        // Every layout, including the drop-frame ones, must read back within 1e-6 of the value
        // shown.
        EXPECT_NEAR(rig.host.Read(), c.value, 1e-6) << c.row;
    }
}

TEST(TimecodeUnit, FrameRangesFollowTheRate)
{
    struct Case {
        long code;
        double maxFrame;
    };
    // Each rate code's highest frame number is one less than its frames per second, e.g. Fps25
    // gives 24 and Fps1000 gives 999.
    const Case cases[] = {{0x40000, 23}, {Fps25, 24}, {Fps2997, 29}, {0x100000, 29}, {0x140000, 74}, {Fps1000, 999}};
    for (const Case& c : cases) {
        Rig rig(Timecode | c.code, Metrics(48000), 0, 1e12);
        rig.Show(48000);
        EXPECT_EQ(rig.unit->FindToken(TTimecodeEditUnit::Frames)->GetMaxPossibleValue(), c.maxFrame) << std::hex << c.code;
    }
    // The two sub-frame flags give a sub-frame field of 0..3 and 0..99 respectively.
    Rig quarters(Timecode | Fps25 | 0x800, Metrics(48000), 0, 1e12);
    quarters.Show(0);
    EXPECT_EQ(quarters.unit->FindToken(TTimecodeEditUnit::SubFrames)->GetMaxPossibleValue(), 3);
    Rig hundredths(Timecode | Fps25 | 0x1000, Metrics(48000), 0, 1e12);
    hundredths.Show(0);
    EXPECT_EQ(hundredths.unit->FindToken(TTimecodeEditUnit::SubFrames)->GetMaxPossibleValue(), 99);
}

TEST(TimecodeUnit, FramesOnlyIsBoundedByTheValueRange)
{
    // 3 s at 25 frames per second is 75 frames: neither clamped to one second's frames nor invalid.
    Rig rig(Timecode | Fps25 | 0x1000000, Metrics(48000), 0, 10 * 48000.0, true);
    rig.Show(3 * 48000.0);
    // With only frames shown, the maximum comes from the control's 10 s bound: 10 × 25 = 250
    // frames.
    EXPECT_EQ(rig.unit->FindToken(TTimecodeEditUnit::Frames)->GetMaxPossibleValue(), 250);
    rig.unit->SetFocusedToken(TTimecodeEditUnit::Frames);
    rig.unit->ChangeFocusedTokenBy(10, false);
    // 75 frames plus 10 gives 85 frames of 1920 samples.
    EXPECT_DOUBLE_EQ(rig.host.CurrentValue(), 85 * 1920.0);
    rig.unit->ChangeFocusedTokenBy(1000, false);
    // A 1000-frame step clamps to the control's upper bound of 10 s.
    EXPECT_DOUBLE_EQ(rig.host.CurrentValue(), 10 * 48000.0); // the control's bound, not 24 frames
}

TEST(TimecodeUnit, OneUnitFollowsItsShapeAcrossValuesAndFocus)
{
    Rig rig(Timecode | Fps25 | 0x20000, Metrics(48000), -1e9, 2147483647.0, false);
    EXPECT_EQ(rig.Show(5 * 48000.0), "05");
    rig.host.focus = true; // the hours keep a place for the sign of the range's negative values
    EXPECT_EQ(rig.Show(5 * 48000.0), "0|:|00|:|05|. |00");
    rig.unit->SetFocusedToken(TTimecodeEditUnit::Frames);
    const TEditToken* frames = rig.unit->FocusedToken();
    // 3723 s plus 1920 samples is 1 h 2 mn 3 s and 1 frame; the hours field keeps one digit.
    EXPECT_EQ(rig.Show(3723 * 48000.0 + 1920), "1|:|02|:|03|. |01");
    EXPECT_EQ(rig.unit->FocusedToken(), frames); // same fields: only the texts changed
    EXPECT_EQ(rig.Show(-3723 * 48000.0), "-1|:|02|:|03|. |00");
    // Moving from a positive to a negative value keeps the same focused field.
    EXPECT_EQ(rig.unit->GetFocusedTokenIndex(), TTimecodeEditUnit::Frames);
    EXPECT_EQ(rig.Show(3723 * 48000.0), "1|:|02|:|03|. |00");
    EXPECT_TRUE(rig.unit->Tokens().GetFirst()->IsValid());
    rig.host.focus = false;
    EXPECT_EQ(rig.Show(3723 * 48000.0), "1|:|02|:|03");
    EXPECT_EQ(rig.unit->GetFocusedTokenIndex(), TTimecodeEditUnit::Seconds); // frames went: the preferred field
    EXPECT_EQ(rig.Show(5 * 48000.0), "05");
}

TEST(TimecodeUnit, NegativeTimecodesCarryTheSignOnTheirFirstField)
{
    Rig rig(Timecode | Fps25, Metrics(48000), -1e9, 1e9, true);
    // -49920 samples is 1 s and 1 frame below zero; the sign goes on the hours field, which still
    // shows 0.
    EXPECT_EQ(rig.Show(-48000 - 1920), "-0|:|00|:|01|. |01");
    EXPECT_DOUBLE_EQ(rig.host.Read(), -49920);
    Rig compact(Timecode | Fps25 | 0x20000, Metrics(48000), -1e9, 1e9, false);
    // The compact form puts the sign on its only field.
    EXPECT_EQ(compact.Show(-2 * 48000.0), "-02");
    EXPECT_TRUE(compact.unit->Tokens().GetFirst()->IsValid());
}

TEST(TimecodeUnit, EveryFrameOfAnHourOfDropFrameRoundTrips)
{
    TTimeMetrics m = Metrics(48000, true);
    FakeHost host(0, 0, 2147483647.0);
    TTimecodeEditUnit unit(host, m, Timecode | Fps2997);
    host.unit = &unit;
    std::string previous;
    // An hour at 30 frames per second is 108000 frames; dropping 2 frame numbers in 54 of its 60
    // minutes removes 108, leaving 107892.
    for (long frame = 0; frame < 107892; ++frame) {
        const double value = NtscFrames(frame, 48000);
        unit.ValueToTokens(value);
        double back = -1;
        ASSERT_TRUE(unit.TokensToValue(&back, false)) << frame;
        // TokensToValue must give back exactly the same double that was shown, not just a close
        // one.
        ASSERT_EQ(back, value) << frame;
        // Frame numbers 0 and 1 are skipped in minutes not divisible by ten.
        const long minutes = long(unit.FindToken(TTimecodeEditUnit::Minutes)->StringToValue());
        const long seconds = long(unit.FindToken(TTimecodeEditUnit::Seconds)->StringToValue());
        const long frames = long(unit.FindToken(TTimecodeEditUnit::Frames)->StringToValue());
        ASSERT_FALSE(seconds == 0 && frames < 2 && minutes % 10 != 0) << frame;
        const std::string row = Row(unit);
        // No two consecutive frames may produce the same label.
        ASSERT_NE(row, previous) << frame;
        previous = row;
    }
    EXPECT_EQ(previous, "00|:|59|:|59|. |29");
}

TEST(TimeControl, AttributesAndTheChoiceOfUnit)
{
    const TTimeEditAttr attr;
    // The defaults of a time edit attribute: id -1, the largest 32-bit signed integer as its upper
    // bound, and no unit germs.
    EXPECT_EQ(attr.id, -1);
    EXPECT_EQ(attr.max, 2147483647.0);
    EXPECT_EQ(attr.unitGerms, nullptr);

    TTimeMetrics m = Metrics(48000);
    FakeHost host;
    EXPECT_NE(dynamic_cast<TTimecodeEditUnit*>(CreateTimeEditUnit(host, 0x3, &m).get()), nullptr); // 0x2 first
    EXPECT_NE(dynamic_cast<TTimeEditUnit*>(CreateTimeEditUnit(host, 0x5, &m).get()), nullptr);
    // The sample flag on its own gives a unit showing whole samples with grouped digits.
    auto samples = CreateTimeEditUnit(host, 0x4, &m);
    ASSERT_NE(samples, nullptr);
    host.unit = samples.get();
    host.Show(12345);
    EXPECT_EQ(Row(*samples), "12 345| smp");
    EXPECT_NE(CreateTimeEditUnit(host, 0x8, &m), nullptr);
    // Flag 0x10 on its own, like null metrics, makes the factory return null.
    EXPECT_EQ(CreateTimeEditUnit(host, 0x10, &m), nullptr);
    EXPECT_EQ(CreateTimeEditUnit(host, 0x1, nullptr), nullptr);
}

TEST(TimecodeUnit, TypedFieldsGiveTheValueAndCarry)
{
    struct Case {
        long flags;
        const char* keys;
        const char* row;
    };
    const Case cases[] = {
        {Timecode | Fps25, "01020304", "01|:|02|:|03|. |04"},
        {Timecode | Fps25, "1:2:3:4", "01|:|02|:|03|. |04"},        // separators jump to the next field
        {Timecode | Fps25, "00005930", "00|:|01|:|00|. |05"},       // 30 frames carry into the seconds
        {Timecode | Fps25 | 0x800, "0000010203", "00|:|00|:|01|. |02|.|3"},
        {Timecode | Fps2997, "00100000", "00|:|10|:|00|. |00"},
    };
    for (const Case& c : cases) {
        Rig rig(c.flags, Metrics(48000, true), 0, 2147483647.0, true);
        rig.Show(0);
        rig.unit->SetFocusOnFirstToken();
        // Keys are typed one at a time, and focus moves to the next field whenever a field reports
        // Complete. For example, "00005930" puts 30 frames into a 25 fps frames field, and the
        // commit carries them into 1 s and 5 frames.
        for (const char* k = c.keys; *k; ++k)
            if (rig.unit->OnNewCharacter(static_cast<unsigned char>(*k), false) == TEditToken::Complete)
                rig.unit->SetFocusOnNextToken();
        // The row is checked only after this commit, so carries and skipped drop-frame labels are
        // already resolved.
        rig.host.FormattedDisplay(false);
        EXPECT_EQ(Row(*rig.unit), c.row) << c.keys;
    }
}
