/*
 * Checks the numeric edit units (real number, audio level, hex, time signature, pitch,
 * bars:beats:ticks measure, period measure) and the frequency unit factory. Each unit shows a
 * native value through a FakeHost, and the expected rows put '|' between the token texts: "3|.|00|
 * Hz" is the integer, point, fraction and unit tokens. Values are read back through the host, and
 * keys are fed in as the control would pass them. Rig puts a unit and its host together. Music
 * gives time metrics that differ only in sample rate. Type types a whole key sequence and then
 * commits it.
 */
#include "edit_fixture.h"

#include "base/note_frequency.h"
#include "editing/hex_edit_unit.h"
#include "editing/level_frequency_attr.h"
#include "editing/measure_edit_unit.h"
#include "editing/number_token.h"
#include "editing/pitch_edit_unit.h"
#include "editing/real_number_edit_unit.h"
#include "editing/time_signature_edit_unit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A unit of type U on a stand-in control with bounds.
template <class U>
struct Rig {
    // host is declared before unit, so it is built first and can be passed to the unit's
    // constructor. The link back through host.unit lets host.Show and host.Read reach this unit.
    template <class... A>
    Rig(double min, double max, bool focus, A&&... args) : host(0, min, max), unit(host, std::forward<A>(args)...)
    {
        // Focus is set before any Show, so the first row is already in its focused form.
        host.focus = focus;
        host.unit = &unit;
    }
    std::string Show(double value)
    {
        host.Show(value);
        return Row(unit);
    }
    FakeHost host;
    U unit;
};

TTimeMetrics Music(double rate)
{
    TTimeMetrics m;
    // At those defaults a beat is 0.5 s and a bar 2 s. At 48000 samples per second a tick is 48000
    // * 0.5 / 960 = 25 samples; at 44100 it is 22.96875.
    m.sampleRate = rate; // 120 beats per minute, 4/4, 960 ticks
    return m;
}

} // namespace

TEST(RealNumberUnit, ValueToTextWithAndWithoutFocus)
{
    struct Case {
        int decimals;
        bool focus;
        double min, max, value;
        const char* row;
    };
    // Without focus, a fraction that rounds to zero is hidden: 1.999 at 2 decimals is 2.00, shown
    // "2". With focus every place shows. A zero integer part keeps the minus sign (-0.5 is
    // "-0|.|50"), and a range holding negatives adds '+' to positive values.
    const Case cases[] = {
        {2, false, 0, 100, 3.0, "3| Hz"},
        {2, true, 0, 100, 3.0, "3|.|00| Hz"},
        {2, false, 0, 100, 3.05, "3|.|05| Hz"},
        {2, false, 0, 100, 1.999, "2| Hz"},           // the rounding carries into the integer part
        {2, true, 0, 100, 1.999, "2|.|00| Hz"},
        {2, true, 0, 100, 0.996, "1|.|00| Hz"},
        {2, false, -10, 10, -0.5, "-0|.|50| Hz"},
        {2, false, -10, 10, -2.25, "-2|.|25| Hz"},
        {0, false, 0, 100000, 12345, "12 345| Hz"},
        {0, false, -10, 10, 5, "+5| Hz"},             // signed because the range holds negatives
        {3, true, 0, 100, 7.0005, "7|.|001| Hz"},     // halves away from zero
    };
    for (const Case& c : cases) {
        Rig<TRealNumberEditUnit> rig(c.min, c.max, c.focus, c.decimals, u"Hz"_ws.c_str(), false);
        EXPECT_EQ(rig.Show(c.value), c.row) << c.value;
        for (const TEditToken& t : rig.unit.Tokens())
            EXPECT_TRUE(t.IsValid()) << c.row;
        // The value read back is the shown value, rounded to the unit's decimals, not the value
        // passed in.
        EXPECT_NEAR(rig.host.Read(), RoundToDecimals(c.value, c.decimals), 1e-12) << c.row;
    }
}

TEST(RealNumberUnit, TypedFractionsAndFractionSteps)
{
    Rig<TRealNumberEditUnit> rig(-10, 10, true, 2, u""_ws.c_str(), false);
    rig.Show(2.05);
    rig.unit.SetFocusedToken(TRealNumberEditUnit::Fraction);
    // A typed "5" in the fraction means .50.
    rig.unit.OnNewCharacter('5', false);
    EXPECT_DOUBLE_EQ(rig.host.Read(), 2.5);
    rig.host.FormattedDisplay(false);
    EXPECT_EQ(Row(rig.unit), "+2|.|50"); // signed: the range holds negatives

    struct Step {
        double from;
        int delta;
        double to;
    };
    // Deltas count steps of the last fraction digit, 0.01 here: 2.05 with -10 steps is 1.95, and
    // 0.05 with -10 steps crosses zero to -0.05.
    const Step steps[] = {
        {2.05, 1, 2.06},  {2.99, 1, 3.0},   // 99 + 1 carries through the unit's reading
        {2.05, -10, 1.95},                   // below 0: borrows from the integer part
        {0.05, -10, -0.05},                  // and crosses 0
        {-2.05, 1, -2.04},                   // up moves a negative value's magnitude towards 0
        {-0.05, -10, -0.15},                 // and down away from it
        {-0.05, 10, 0.05},                   // borrowing across 0 from below
    };
    for (const Step& s : steps) {
        rig.Show(s.from);
        rig.unit.SetFocusedToken(TRealNumberEditUnit::Fraction);
        EXPECT_TRUE(rig.unit.ChangeFocusedTokenBy(s.delta, false)) << s.from;
        EXPECT_NEAR(rig.host.CurrentValue(), s.to, 1e-9) << s.from << " by " << s.delta;
    }
}

TEST(RealNumberUnit, MultiplicativeStepsAlwaysMove)
{
    // The hertz unit of the frequency control: scroll scale 1.
    const TFrequencyAttr attr;
    FakeHost host(100, 0, 20000);
    host.focus = true;
    auto unit = CreateFrequencyUnit(host, FrequencyUnitFlags::Hertz, attr, nullptr);
    host.unit = unit.get();
    struct Step {
        double from;
        int delta;
        double to;
    };
    // Deltas act as factors: 100 goes to 110 and 90 with ±10, and to 101 and 99 with ±1. The last
    // case, 19000 * 1.1 = 20900, stops at the host's maximum of 20000.
    const Step steps[] = {
        {100, 10, 110}, {100, -10, 90}, {100, 1, 101}, {100, -1, 99},
        {5, 10, 6},     // 5 x 1.1 truncates to 5: one unit instead
        {5, -10, 4},
        {1, -10, 0},
        {0, 10, 10},    // from 0 by the step
        {19000, 10, 20000},
    };
    for (const Step& s : steps) {
        host.Show(s.from);
        unit->SetFocusedToken(TRealNumberEditUnit::Integer);
        unit->ChangeFocusedTokenBy(s.delta, false);
        EXPECT_DOUBLE_EQ(host.CurrentValue(), s.to) << s.from << " by " << s.delta;
    }
    EXPECT_TRUE(unit->LogBarGraph());
}

TEST(LevelUnits, DecibelsAndPercent)
{
    struct Case {
        bool decibels;
        int decimals;
        bool focus;
        double native;
        const char* row;
        double readBack;
    };
    // -6.02 dB is 20 log10(0.5) rounded, and it reads back as 10^(-6.02 / 20) = 0.500035. Zero
    // shows the floor of -120 dB, which reads back as 1e-6. Percent rounds 0.4 % up to 1 %.
    const Case cases[] = {
        {true, 2, false, 0.5, "-6|.|02| dB", 0.50003453497},
        {true, 2, true, 0.0, "-120|.|00| dB", 0.000001},
        {true, 2, false, 1.0, "0| dB", 1.0},
        {true, 1, false, 2.0, "+6| dB", 1.99526231497},  // 6.0206 at 1 decimal
        {false, 0, false, 0.004, "1| %", 0.01},       // rounded up below 1 %
        {false, 0, false, 0.016, "2| %", 0.02},
        {false, 0, false, 0.0, "0| %", 0.0},
        {false, 2, false, 0.5, "50| %", 0.5},
    };
    for (const Case& c : cases) {
        FakeHost host(1, 0, 2);
        host.focus = c.focus;
        TMultiUnitAttr attr = TAudioLevelAttr();
        attr.decimals = c.decimals;
        // The flag is set only for the case whose native value is above 1.
        attr.flag = c.native > 1;
        auto unit = CreateAudioLevelUnit(host, c.decibels ? LevelUnitFlags::Decibels : LevelUnitFlags::Percent, attr);
        host.unit = unit.get();
        host.Show(c.native);
        EXPECT_EQ(Row(*unit), c.row) << c.native;
        double back = 0;
        ASSERT_TRUE(unit->TokensToValue(&back, true)) << c.row;
        EXPECT_NEAR(back, c.readBack, 1e-9) << c.row;
    }
    FakeHost host;
    // For flags 3 the factory returns no unit.
    EXPECT_EQ(CreateAudioLevelUnit(host, 3, TAudioLevelAttr()), nullptr);
}

TEST(HexUnit, PrefixDigitsAndTyping)
{
    Rig<THexEditUnit> rig(0, 0xFFFF, true, HexWithPrefix);
    EXPECT_EQ(rig.Show(255), "0x|FF");
    // Hex digits are not grouped here, unlike a bare base-16 number token.
    EXPECT_EQ(rig.Show(0xABCD), "0x|ABCD"); // no grouping
    rig.unit.SetFocusedToken(0);
    EXPECT_EQ(rig.unit.OnNewCharacter('g', false), TEditToken::Rejected);
    // The first digit starts a new buffer instead of overwriting into "ABCD", so '1' then 'f'
    // gives 0x1F.
    EXPECT_EQ(rig.unit.OnNewCharacter('1', false), TEditToken::Accepted);
    EXPECT_EQ(rig.unit.OnNewCharacter('f', false), TEditToken::Accepted);
    EXPECT_DOUBLE_EQ(rig.host.Read(), 0x1F);
    EXPECT_EQ(rig.unit.GetNaturalDivision(0), 256);
    Rig<THexEditUnit> plain(0, 0xFFFF, false, HexPlain);
    // 16.9 is cut to 16, shown "10"; rounding would have given "11".
    EXPECT_EQ(plain.Show(16.9), "10");
}

TEST(TimeSignatureUnit, NumeratorAndExponentWithRefusedDenominators)
{
    double value = 0;
    // The encoding is numerator * 256 + exponent, and the denominator is 2 << exponent. So 7/8 is
    // 7 * 256 + 2 = 1794, and 6/8 is 6 * 256 + 2 further down.
    ASSERT_TRUE(TimeSignature::Encode(7, 8, &value));
    EXPECT_EQ(value, 1794);
    for (const int bad : {0, 1, 3, 6, 32, -4, 1 << 30})
        EXPECT_FALSE(TimeSignature::Encode(7, bad, &value)) << bad;
    EXPECT_FALSE(TimeSignature::Encode(0, 4, &value));
    EXPECT_FALSE(TimeSignature::Encode(17, 4, &value));
    int n = 0, d = 0;
    ASSERT_TRUE(TimeSignature::Decode(1794, &n, &d));
    EXPECT_EQ(n * 100 + d, 708);
    // 256 + 4 holds numerator 1 and exponent 4, which is outside 0..3, so decoding fails.
    EXPECT_FALSE(TimeSignature::Decode(256 + 4, &n, &d));
    EXPECT_FALSE(TimeSignature::Decode(256 + 255, &n, &d));
    EXPECT_FALSE(TimeSignature::Decode(-1, &n, &d));

    Rig<TTimeSignatureEditUnit> rig(TimeSignature::MinValue, TimeSignature::MaxValue, true);
    EXPECT_EQ(rig.Show(1794), "7|/|8");
    rig.unit.SetFocusedToken(TTimeSignatureEditUnit::Denominator);
    struct Typed {
        const char* text;
        double value; // NAN: refused
    };
    const Typed typed[] = {
        {"8", 1794}, {"6", 1794}, {"4", 1793}, {"16", 1795}, {"2", 1792}, {"1", NAN}, {"32", NAN}, {"64", NAN},
    };
    for (const Typed& t : typed) {
        rig.host.TypingBuffer() = TWideString();
        for (const char* p = t.text; *p; ++p)
            rig.unit.OnNewCharacter(static_cast<unsigned>(*p), false);
        const double read = rig.host.Read(true);
        if (std::isnan(t.value))
            EXPECT_TRUE(std::isnan(read)) << t.text;
        else
            EXPECT_EQ(read, t.value) << t.text;
    }
    // A refused denominator leaves the value as it was on commit.
    rig.Show(1794);
    rig.unit.SetFocusedToken(TTimeSignatureEditUnit::Denominator);
    rig.host.TypingBuffer() = TWideString();
    rig.unit.OnNewCharacter('3', false);
    rig.unit.OnNewCharacter('2', false);
    rig.host.FormattedDisplay(false);
    EXPECT_EQ(Row(rig.unit), "7|/|8");
    // An exponent outside 0..3 is never shifted: it shows no denominator.
    rig.unit.ValueToTokens(256 * 4 + 200);
    EXPECT_EQ(Row(rig.unit), "4|/|?");
    EXPECT_FALSE(rig.unit.Tokens().GetLast()->IsValid());
    EXPECT_EQ(rig.unit.ComputeExtent(), 0.0f);

    TSliderValue sliders[] = {{0, 6, 0}, {1, 2, 0}};
    // 1794 comes back from the sliders (6, 2). So the numerator slider counts from 0, with 6
    // meaning 7, and the denominator slider holds the exponent 2.
    rig.unit.SlidersToValue(sliders, 2, &value);
    EXPECT_EQ(value, 1794);
    double slider = 0;
    rig.unit.ValueToSlider(1794, 1, 0, &slider);
    EXPECT_EQ(slider, 2);
}

TEST(PitchUnit, NotesOctavesAndCents)
{
    struct Case {
        bool focus;
        double hz;
        const char* row;
    };
    // 455 Hz lies 1200 log2(455 / 440) ≈ 58 cents above A4, which is nearer A#4, so it shows A#
    // with -42 cents.
    const Case cases[] = {
        {false, 440, "A| |4"},
        {true, 440, "A| |4| |0|ct"},
        {false, 455, "A#| |4| |-42|ct"},
        {false, 440 * std::exp2(50.2 / 1200), "A| |4| |+50|ct"},   // -50 cents is written +50 below
        {false, 261.6255653, "C| |4"},
        {false, 30.87, "B| |0"},
    };
    for (const Case& c : cases) {
        Rig<TPitchEditUnit> rig(1, 20000, c.focus, true);
        EXPECT_EQ(rig.Show(c.hz), c.row) << c.hz;
        for (const TEditToken& t : rig.unit.Tokens())
            EXPECT_TRUE(t.IsValid()) << c.row;
        // Showing the value read back gives the same row again, so the rounding to note and cents
        // is stable.
        EXPECT_EQ(rig.Show(rig.host.Read()), c.row);
    }
    Rig<TPitchEditUnit> plain(1, 20000, true, false);
    EXPECT_EQ(plain.Show(455), "A#| |4");
    Rig<TPitchEditUnit> none(0, 20000, false, true);
    // A value of 0 shows "--" in place of any fields.
    EXPECT_EQ(none.Show(0), "--");
}

TEST(PitchUnit, NoteTypingAndSteppingBelowC)
{
    Rig<TPitchEditUnit> rig(1, 20000, true, true);
    rig.Show(261.6255653);
    rig.unit.SetFocusedToken(TPitchEditUnit::Note);
    EXPECT_EQ(rig.unit.OnNewCharacter('c', false), TEditToken::Accepted);     // "C" may become "C#"
    EXPECT_EQ(rig.unit.OnNewCharacter('#', false), TEditToken::Complete);
    EXPECT_EQ(rig.unit.OnNewCharacter('e', false), TEditToken::Complete);     // a full buffer starts over; "E" is whole
    EXPECT_EQ(rig.unit.OnNewCharacter('h', false), TEditToken::Rejected);
    // Only the last, complete "E" counts, as note 4 with C counted as 0, in octave 4.
    EXPECT_NEAR(rig.host.Read(), NoteToFrequency(4, 4, 0), 1e-9);

    rig.Show(261.6255653);
    rig.unit.SetFocusedToken(TPitchEditUnit::Note);
    EXPECT_TRUE(rig.unit.ChangeFocusedTokenBy(-1, false)); // C4 - 1 semitone carries into the octave
    EXPECT_NEAR(rig.host.CurrentValue(), NoteToFrequency(11, 3, 0), 1e-9);
    EXPECT_EQ(Row(rig.unit), "B| |3| |0|ct");

    double slider = 0;
    // A4 at -20 cents gives cents slider 29, and the sliders below give 0 cents with 49. The cents
    // slider is offset by 49.
    rig.unit.ValueToSlider(NoteToFrequency(9, 4, -20), TPitchEditUnit::Cents, 0, &slider);
    EXPECT_EQ(slider, 29);
    TSliderValue sliders[] = {{0, 9, 0}, {1, 1, 3}, {2, 49, 0}};
    double value = 0;
    rig.unit.SlidersToValue(sliders, 3, &value);
    EXPECT_NEAR(value, 440, 1e-9);
}

TEST(MeasureUnit, BarsBeatsAndTicks)
{
    const TTimeMetrics m = Music(48000);
    struct Case {
        int flags;
        double min, value;
        const char* row;
    };
    const double t = 3.25 * 48000; // bar 1, beat 2, tick 480
    // t is 3.25 s: one 2 s bar, two 0.5 s beats and a quarter second, which is 480 ticks. With
    // 0x400000 added, the same time shows each of bar and beat one higher. -25 samples is exactly
    // one tick below zero.
    const Case cases[] = {
        {0x8, 0, t, "1|:|2|:|480"},
        {0x8 | 0x400000, 0, t, "2|:|3|:|480"},
        {0x8 | 0x400000, -1e9, -t, "-1|:|2|:|480"}, // counted from 0 when the range holds negatives
        {0x8, -1e9, -25, "-0|:|0|:|001"},
    };
    for (const Case& c : cases) {
        Rig<TMeasureEditUnit> rig(c.min, 1e9, false, m, c.flags);
        EXPECT_EQ(rig.Show(c.value), c.row);
        for (const TEditToken& tok : rig.unit.Tokens())
            EXPECT_TRUE(tok.IsValid()) << c.row;
        EXPECT_DOUBLE_EQ(rig.host.Read(), c.value) << c.row;
    }
    // Less than a tick below 0 shows no sign; a sample rate of 0 shows no fields.
    Rig<TMeasureEditUnit> tiny(-1e9, 1e9, false, m, 0x8);
    // -3 samples is less than one 25-sample tick, so the value shows as zero without a sign.
    EXPECT_EQ(tiny.Show(-3), "0|:|0|:|000");
    const TTimeMetrics silent = Music(0);
    Rig<TMeasureEditUnit> broken(0, 1e9, false, silent, 0x8);
    EXPECT_EQ(broken.Show(1000), "--");
    EXPECT_TRUE(std::isnan(broken.host.Read()));
    // Every tick of two bars at 44.1 kHz (ticks of 22.97 samples) reads back.
    TTimeMetrics odd = Music(44100);
    Rig<TMeasureEditUnit> rig(0, 1e9, false, odd, 0x8);
    // ASSERT_EQ stops at the first tick that fails to read back, so the loop does not fill the log
    // with one failure per remaining tick.
    for (long tick = 0; tick < 2 * 4 * 960; ++tick) {
        const double value = odd.musicTiming.MeasureToTime(0, 0, tick) * 44100;
        rig.host.Show(value);
        const double bar = rig.unit.FindToken(TMeasureEditUnit::Bar)->StringToValue();
        const double beat = rig.unit.FindToken(TMeasureEditUnit::Beat)->StringToValue();
        const double ticks = rig.unit.FindToken(TMeasureEditUnit::Tick)->StringToValue();
        ASSERT_EQ((bar * 4 + beat) * 960 + ticks, tick);
    }
}

TEST(MeasureUnit, PeriodBarsConvertFirstAndCheckTheRangeAfter)
{
    // The native value is a frequency (1 to 20000 Hz); the fields give a period in samples. One bar is
    // 2 s, a period of 0.5 Hz: below the control's minimum, whatever the period in samples is.
    const TTimeMetrics m = Music(48000);
    Rig<TPeriodMeasureEditUnit> rig(1, 20000, true, m, 0x800008);
    rig.Show(100);
    // 100 Hz is a period of 480 samples, which is 19.2 ticks of 25 samples, shown "019". Reading
    // back gives 19 * 25 = 475 samples, which is 48000 / 475 ≈ 101.05 Hz.
    EXPECT_EQ(Row(rig.unit), "0|:|0|:|019");
    EXPECT_NEAR(rig.host.Read(), 48000 / 475.0, 1e-9);
    rig.unit.SetFocusedToken(TMeasureEditUnit::Bar);
    rig.unit.Tokens().GetFirst()->SetText(u"1"_ws);
    EXPECT_TRUE(std::isnan(rig.host.Read(false)));
    // A 2 s bar is 0.5 Hz, below the minimum of 1. Read(false) gives NaN, while Read(true) gives
    // the minimum.
    EXPECT_DOUBLE_EQ(rig.host.Read(true), 1);
    // A beat of 0.5 s is 2 Hz: in range.
    rig.unit.Tokens().GetFirst()->SetText(u"0"_ws);
    rig.unit.FindToken(TMeasureEditUnit::Beat)->SetText(u"1"_ws);
    rig.unit.FindToken(TMeasureEditUnit::Tick)->SetText(u"000"_ws);
    EXPECT_DOUBLE_EQ(rig.host.Read(false), 2);
}

TEST(FrequencyControl, AttributesGermsAndUnits)
{
    const TFrequencyAttr f;
    EXPECT_EQ(f.value, 100.0);
    EXPECT_EQ(f.min, 1.0);
    EXPECT_EQ(f.max, 20000.0);
    EXPECT_EQ(f.defaultValue, 220.0);
    EXPECT_EQ(f.decimals, 3);
    EXPECT_TRUE(f.flag);
    const TAudioLevelAttr a;
    EXPECT_EQ(a.min, std::exp2(-24));
    EXPECT_EQ(a.decimals, 2);
    ASSERT_EQ(CountUnitGerms(f.unitGerms), 5);
    EXPECT_STREQ(f.unitGerms[1].name, "Pitch");
    EXPECT_EQ(f.unitGerms[2].unitFlags, 0x7C1);
    EXPECT_EQ(CountUnitGerms(a.unitGerms), 2);

    TTimeMetrics m;
    m.sampleRate = 48000;
    FakeHost host(100, 1, 20000);
    struct Case {
        long flags;
        const char* row;
    };
    // At 100 Hz and 48000 samples per second, the rows show a period of 10 ms and one of 480
    // samples, along with G2 at +35 cents and 19 ticks.
    const Case cases[] = {
        {0x10, "100| Hz"},        {0x20, "G| |2| |+35|ct"}, {0x7C1, "10| ms "},
        {0x800008, "0|:|0|:|019"}, {0x4, "480| smp"},
    };
    for (const Case& c : cases) {
        auto unit = CreateFrequencyUnit(host, c.flags, f, &m);
        ASSERT_NE(unit, nullptr) << std::hex << c.flags;
        host.unit = unit.get();
        host.Show(100);
        EXPECT_EQ(Row(*unit), c.row) << std::hex << c.flags;
        // Unlinked before unit goes out of scope at the end of the iteration, so the host never
        // holds a pointer to a freed unit.
        host.unit = nullptr;
    }
    EXPECT_EQ(CreateFrequencyUnit(host, 0x30, f, &m), nullptr);
    // The same flags that gave "480| smp" above give no unit when there are no metrics.
    EXPECT_EQ(CreateFrequencyUnit(host, 0x4, f, nullptr), nullptr);
}

namespace {

// Types keys as the control passes them: a completed field moves the focus on; then the value commits.
void Type(FakeHost& host, TNumericEditUnit& unit, const char* keys)
{
    unit.SetFocusOnFirstToken();
    // Emptied so the first key starts fresh and does not continue earlier typing.
    host.TypingBuffer() = TWideString();
    for (const char* k = keys; *k; ++k)
        if (unit.OnNewCharacter(static_cast<unsigned char>(*k), false) == TEditToken::Complete)
            unit.SetFocusOnNextToken();
    // Commits as the control would, after which the value is read and the row formatted again.
    host.FormattedDisplay(false);
}

} // namespace

TEST(TypedKeys, FieldsTypedInOrderGiveTheValue)
{
    const TTimeMetrics m = Music(48000);
    struct Case {
        const char* keys;
        double value;
        const char* row;
    };
    {
        Rig<TRealNumberEditUnit> real(0, 100, true, 2, u""_ws.c_str(), false);
        // "12" is short of the three places of 0..100, so the '.' completes the integer field and
        // moves on. "250" fills three places and is clamped to 100 on commit.
        const Case cases[] = {{"12.5", 12.5, "12|.|50"}, {"7.05", 7.05, "7|.|05"}, {"250", 100, "100|.|00"}};
        for (const Case& c : cases) {
            real.Show(1);
            Type(real.host, real.unit, c.keys);
            EXPECT_NEAR(real.host.CurrentValue(), c.value, 1e-12) << c.keys;
            EXPECT_EQ(Row(real.unit), c.row) << c.keys;
        }
    }
    {
        Rig<TPitchEditUnit> pitch(1, 20000, false, false);
        pitch.Show(440);
        Type(pitch.host, pitch.unit, "g#3");
        EXPECT_NEAR(pitch.host.CurrentValue(), NoteToFrequency(8, 3, 0), 1e-9);
        EXPECT_EQ(Row(pitch.unit), "G#| |3");
    }
    {
        Rig<TTimeSignatureEditUnit> signature(TimeSignature::MinValue, TimeSignature::MaxValue, true);
        // 1024 + 1 is numerator 4 with exponent 1, that is 4/4.
        signature.Show(1024 + 1);
        Type(signature.host, signature.unit, "6/8");
        EXPECT_EQ(signature.host.CurrentValue(), 6 * 256 + 2);
        EXPECT_EQ(Row(signature.unit), "6|/|8");
    }
    {
        Rig<TMeasureEditUnit> bars(0, 1e9, true, m, 0x8 | 0x400000);
        bars.Show(0);
        Type(bars.host, bars.unit, "3:2:480");
        // Each typed field is one above what MeasureToTime takes, as with this flag in the measure
        // cases above.
        EXPECT_DOUBLE_EQ(bars.host.CurrentValue(), m.musicTiming.MeasureToTime(2, 1, 480) * 48000);
        EXPECT_EQ(Row(bars.unit), "3|:|2|:|480");
    }
}
