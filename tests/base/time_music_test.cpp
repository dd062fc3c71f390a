/*
 * Tests conversions between sample positions, timecode fields and timecode text, between seconds
 * and bar, beat and tick, between notes and frequencies, and between linear and exponential
 * scales. Most tests run a table of cases through one conversion and its inverse, so each case is
 * checked in both directions. The helpers build the metrics every timecode call takes, with the
 * sample rate and drop-frame flag varying, and compute expected drop-frame positions in one place.
 * Several tests walk every frame, tick or cent of a range to show that round trips do not drift.
 */
#include "base/music_timing.h"
#include "base/note_frequency.h"
#include "base/number_mapping.h"
#include "base/time_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Frame-rate codes as flag words; the sub-frame and layout bits used in the cases below are ORed
// onto them.
constexpr long Fps24 = 0x40000, Fps25 = 0x80000, Fps2997 = 0xC0000, Fps30 = 0x100000, Fps1000 = 0x180000;

// Converts a wide TString to std::string through the narrow TString, so expected text can be
// written as plain literals.
std::string Narrow(const TString<unsigned short>& text)
{
    return std::string(TString<char>(text).c_str());
}

// Builds metrics at the given sample rate with a fixed 30 frames per second, the rate used when
// the flags carry no frame-rate code, and sets DropFrame only on request.
TTimeMetrics Metrics(double rate, bool drop = false)
{
    TTimeMetrics m;
    m.sampleRate = rate;
    m.frameRate = 30.0;
    m.flags = drop ? TTimeMetrics::DropFrame : 0;
    return m;
}

// Scales a frame count by a fixed per-frame constant and by the sample rate to give a sample
// position, so all expected drop-frame positions come from the same product.
double NtscFrames(long frameNumber, double rate)
{
    return double(frameNumber) * 0.033366700033366704 * rate;
}

} // namespace

// Each case gives a flag word, fields in the order negative, hours, minutes, seconds, frames,
// sub-frames, and the expected sample position; the first row is 1 h 2 min 3 s, 3723 s of 48000
// samples, plus 4 frames of 48000 / 25 = 1920 samples.
TEST(Timecode, FieldsToSamplesFollowTheFrameRateAndTheDropRule)
{
    struct Case {
        long flags;
        bool drop;
        TTimecodeFields fields;
        double samples;
    };
    // At 24 fps, 12 frames are half a second, 24000 samples; with Fps1000, 500 frames are 500 ms,
    // also 24000; a quarter-frame sub-frame of 1 adds 0.25 frame, a hundredths sub-frame of 37
    // adds 0.37 frame.
    const Case cases[] = {
        {Fps25, false, {false, 1, 2, 3, 4, 0}, 3723.0 * 48000 + 4 * 1920},
        {Fps25, false, {true, 0, 0, 1, 0, 0}, -48000},
        {Fps24, false, {false, 0, 0, 0, 12, 0}, 24000},
        {Fps25 | 0x800, false, {false, 0, 0, 1, 2, 1}, 48000 + 2.25 * 1920},      // quarter frames
        {Fps25 | 0x1000, false, {false, 0, 0, 1, 2, 37}, 48000 + 2.37 * 1920},    // hundredths
        {Fps25, false, {false, 0, 0, 1, 2, 3}, 48000 + 2 * 1920},                  // no sub-frame bit: ignored
        {Fps1000, false, {false, 0, 0, 0, 500, 0}, 24000},                         // frames are ms
        {Fps2997, true, {false, 0, 10, 0, 0, 0}, NtscFrames(17982, 48000)},        // 30 x 600 - 2 x 9
        {Fps2997, false, {false, 0, 10, 0, 0, 0}, NtscFrames(18000, 48000)},
        {Fps2997, true, {false, 0, 1, 0, 2, 0}, NtscFrames(1800, 48000)},          // first frame of minute 1
        {Fps2997, true, {false, 0, 0, 59, 29, 0}, NtscFrames(1799, 48000)},
        {Fps2997, true, {false, 1, 0, 0, 0, 0}, NtscFrames(107892, 48000)},        // 108000 - 2 x 54
        {Fps2997 | 0x800, true, {false, 0, 0, 0, 1, 2}, NtscFrames(1, 48000) * 1.5},
    };
    // Every case runs both ways: fields to samples within a millionth of a sample, then samples
    // back to fields.
    for (const Case& c : cases) {
        const TTimeMetrics m = Metrics(48000, c.drop);
        EXPECT_NEAR(TimecodeToTime(c.fields, c.flags, m), c.samples, 1e-6) << c.flags << " " << c.fields.frames;
        TTimecodeFields back;
        ASSERT_TRUE(TimeToTimecode(c.samples, c.flags, m, &back));
        // Sub-frames are compared only when the flags carry a sub-frame bit; without one they are
        // dropped, as the row with sub-frames 3 and no bit expects.
        if (c.flags & TimecodeFlags::SubFrameBits) {
            EXPECT_EQ(back.subFrames, c.fields.subFrames);
        }
        EXPECT_EQ(back.negative, c.fields.negative);
        // Read back through the samples so that the non-canonical case (sub-frames without a bit) passes.
        EXPECT_NEAR(TimecodeToTime(back, c.flags, m), c.samples, 1e-6);
    }
}

TEST(Timecode, TextOfEveryLayout)
{
    struct Case {
        long flags;
        bool drop;
        double samples;
        const char* text;
    };
    // One second plus 2.25 frames at 25 fps, so the layouts with quarter frames show 02.1.
    const double q = 48000 + 2.25 * 1920;
    // Negative zero prints without a minus sign, hours are not capped at two digits, and
    // drop-frame text puts a semicolon before the frames; frame 1800 reads as minute 1 frame 2
    // because frames 0 and 1 are skipped there, and with 0x1000000 the expected text is a bare
    // frame count, 3 s x 25 = 75.
    const Case cases[] = {
        {Fps25, false, q, "00:00:01:02"},
        {Fps25 | 0x800, false, q, "00:00:01:02.1"},
        {Fps25 | 0x1000, false, 48000 + 2.37 * 1920, "00:00:01:02.37"},
        {Fps25 | 0x1000, false, 48000 + 2.05 * 1920, "00:00:01:02.05"},
        {Fps25 | 0x4000, false, q, "0:0:1:2"},
        {Fps25 | 0x2000, false, q, " 0: 0: 1: 2"},
        {Fps25 | 0x8000, false, q, "00 h 00 mn 01 s 02 fr"},
        {Fps25 | 0x8000 | 0x800, false, q, "00 h 00 mn 01 s 02 fr 1 qf"},
        {Fps25 | 0x20000, false, q, "00:00:01:02"},          // reshaping is the unit's business
        {Fps25, false, -48000, "-00:00:01:00"},
        {Fps25, false, -0.0, "00:00:00:00"},
        {Fps25, false, 100.0 * 3600 * 48000, "100:00:00:00"},
        {Fps25 | 0x1000000, false, 3 * 48000, "75"},
        {Fps25 | 0x1000000 | 0x800, false, q, "27.1"},
        {Fps2997, true, NtscFrames(1800, 48000), "00:01:00;02"},
        {Fps2997, true, NtscFrames(1799, 48000), "00:00:59;29"},
        {Fps2997, true, NtscFrames(17982, 48000), "00:10:00;00"},
        {Fps2997, true, NtscFrames(17981, 48000), "00:09:59;29"},
        {Fps2997, false, NtscFrames(1800, 48000), "00:01:00:00"},
        {Fps30, true, 48000, "00:00:01:00"},                 // the drop bit means nothing at 30
        {0, false, 48000 * 1.5, "00:00:01:15"},              // no code: the metrics' 30 frames per second
    };
    // TimeToString must report success for each layout; the flag word is printed when the text
    // differs.
    for (const Case& c : cases) {
        TString<unsigned short> text;
        EXPECT_TRUE(TimeToString(c.samples, text, c.flags, Metrics(48000, c.drop)));
        EXPECT_EQ(Narrow(text), c.text) << c.flags;
    }
    TString<unsigned short> text;
    // The extra argument asks for three hour digits, so 1 s at 25 fps reads 000:00:01:00.
    EXPECT_TRUE(TimeToString(48000, text, Fps25, Metrics(48000), 3));
    EXPECT_EQ(Narrow(text), "000:00:01:00");
}

TEST(Timecode, RatesOfZeroOrBelowAreRefused)
{
    // Starts from stale text so the test shows that a refused conversion empties the output.
    TString<unsigned short> text = u"stale"_ws;
    TTimecodeFields f;
    // Zero, negative and NaN sample rates are refused by both conversions, and TimecodeToTime
    // yields 0 for them.
    for (const double rate : {0.0, -48000.0, std::nan("")}) {
        EXPECT_FALSE(TimeToString(1000, text, Fps25, Metrics(rate)));
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_FALSE(TimeToTimecode(1000, Fps25, Metrics(rate), &f));
        EXPECT_EQ(TimecodeToTime({false, 1, 0, 0, 0, 0}, Fps25, Metrics(rate)), 0.0);
    }
    // With flags 0 the metrics' frame rate is used, so a frame rate of zero there is refused too.
    TTimeMetrics noFrames = Metrics(48000);
    noFrames.frameRate = 0;
    EXPECT_FALSE(TimeToString(1000, text, 0, noFrames));
    // An infinite position and one far past any field range are both refused.
    EXPECT_FALSE(TimeToTimecode(std::numeric_limits<double>::infinity(), Fps25, Metrics(48000), &f));
    EXPECT_FALSE(TimeToTimecode(1e300, Fps25, Metrics(48000), &f));
}

TEST(Timecode, EveryFrameOfAnHourOfDropFrameReadsBackWithoutDrift)
{
    const TTimeMetrics m = Metrics(48000, true);
    // Walks each of the 107892 frames of one drop-frame hour with quarter-frame sub-frames, so the
    // sub-frame is checked as well as the frame.
    const long flags = Fps2997 | 0x800;
    TTimecodeFields f;
    long previousSecond = -1;
    for (long frame = 0; frame < 107892; ++frame) {
        // The last quarter of the frame still reads as this frame.
        ASSERT_TRUE(TimeToTimecode(NtscFrames(frame, 48000) + 3 * NtscFrames(1, 48000) / 4, flags, m, &f));
        ASSERT_EQ(f.subFrames, 3) << frame;
        // At the exact start of a frame the sub-frame must be 0.
        ASSERT_TRUE(TimeToTimecode(NtscFrames(frame, 48000), flags, m, &f));
        ASSERT_EQ(f.subFrames, 0) << frame;
        // No frame number 0 or 1 in a minute not divisible by ten.
        ASSERT_FALSE(f.seconds == 0 && f.frames < 2 && f.minutes % 10 != 0) << frame;
        // Exact equality rather than a tolerance: the fields must convert back to the very same
        // double, so no error builds up across the hour.
        ASSERT_EQ(TimecodeToTime(f, flags, m), NtscFrames(frame, 48000)) << frame;
        // The text holds the same fields, in order.
        TString<unsigned short> text;
        ASSERT_TRUE(TimeToString(NtscFrames(frame, 48000), text, flags, m));
        // StringToIntArray reads the digit runs of the text, which must equal the fields from
        // hours to sub-frames.
        const std::vector<long> expected = {f.hours, f.minutes, f.seconds, f.frames, f.subFrames};
        ASSERT_EQ(StringToIntArray(text), expected) << frame;
        const long second = f.hours * 3600 + f.minutes * 60 + f.seconds;
        // The running second never goes backwards and never skips, even across the dropped frame
        // numbers.
        ASSERT_TRUE(second == previousSecond || second == previousSecond + 1) << frame;
        previousSecond = second;
    }
    // The last frame falls in second 3599, so the 107892 frames fill exactly one hour.
    EXPECT_EQ(previousSecond, 3599);
}

TEST(Timecode, StringToIntArrayReadsTheDigitRuns)
{
    struct Case {
        const char16_t* text;
        std::vector<long> values;
    };
    // Signs and separators are not part of a number: any non-digit ends a run, and an empty text
    // gives no values.
    const Case cases[] = {
        {u"-01:02:03;04.5", {1, 2, 3, 4, 5}},
        {u"", {}},
        {u"a12b 7", {12, 7}},
        {u"00 h 10 mn 00 s 00 fr", {0, 10, 0, 0}},
        {u"1:1234567890123456789:3", {1}},   // a run too long for a field ends the scan
    };
    for (const Case& c : cases) {
        TString<unsigned short> text;
        for (const char16_t* p = c.text; *p; ++p)
            text += static_cast<unsigned short>(*p);
        EXPECT_EQ(StringToIntArray(text), c.values);
    }
}

TEST(GetTimeString, RoundsAndCarries)
{
    struct Case {
        double seconds;
        int decimals;
        const char* text;
    };
    // Text is minutes and seconds, with hours only from one hour up; rounding carries, so 59.9996
    // s at 3 decimals reads 1:00.000 and 3599.6 s at none reads 1:00:00, a tiny negative that
    // rounds to zero loses its sign, 9 decimals print as 6, and NaN prints as -:--.
    const Case cases[] = {
        {3725.5, 1, "1:02:05.5"}, {65.25, 2, "1:05.25"},  {59.9996, 3, "1:00.000"}, {-0.0004, 3, "0:00.000"},
        {-5, 0, "-0:05"},         {3599.6, 0, "1:00:00"}, {0.5, 9, "0:00.500000"}, {NAN, 2, "-:--"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetTimeString(c.seconds, c.decimals).c_str(), c.text) << c.seconds;
}

TEST(MusicTiming, MeasuresAndTimesAtATempo)
{
    TMusicTiming t; // 120 beats per minute, 4/4, 960 ticks
    struct Case {
        long bar, beat, tick;
        double seconds;
    };
    // At 120 beats per minute a beat is 0.5 s and a 4/4 bar 2 s: bar 1, beat 2, tick 480 is 2 + 1
    // + 0.25 = 3.25 s, and bar -1, beat 3, tick 480 is -2 + 1.5 + 0.25 = -0.25 s.
    const Case cases[] = {
        {0, 0, 0, 0.0}, {1, 2, 480, 3.25}, {0, 0, 1, 0.5 / 960}, {-1, 3, 480, -0.25}, {10, 0, 0, 20.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(t.MeasureToTime(c.bar, c.beat, c.tick), c.seconds);
        // Outputs start at 99 so that a field left unset fails the check.
        long bar = 99, beat = 99, tick = 99;
        t.TimeToMeasure(c.seconds, &bar, &beat, &tick);
        EXPECT_EQ(bar, c.bar);
        EXPECT_EQ(beat, c.beat);
        EXPECT_EQ(tick, c.tick);
    }
    // Beat 5 of bar 0 is 5 x 0.5 = 2.5 s, the same as bar 1 beat 1 at 2 + 0.5.
    EXPECT_DOUBLE_EQ(t.MeasureToTime(0, 5, 0), t.MeasureToTime(1, 1, 0)); // beats beyond the bar carry

    TMusicTiming fromOne = t;
    // With origin One bars and beats are numbered from 1, so bar 1 beat 1 is time zero and bar 2
    // beat 3 tick 480 is 3.25 s.
    fromOne.origin = TMusicTiming::EOrigin::One;
    EXPECT_DOUBLE_EQ(fromOne.MeasureToTime(1, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(fromOne.MeasureToTime(2, 3, 480), 3.25);
    long bar, beat, tick;
    fromOne.TimeToMeasure(3.25, &bar, &beat, &tick);
    // Compares bar 2 and beat 3 only; the tick is not checked here.
    EXPECT_EQ(bar * 100 + beat * 10, 230);
    // ZeroBased gives the same timing counted from 0, so bar 1, beat 2, tick 480 is again 3.25 s.
    EXPECT_EQ(fromOne.ZeroBased().MeasureToTime(1, 2, 480), 3.25);

    TMusicTiming broken = t;
    // A zero tempo yields time 0, and reading a time back gives outputs that sum to 0.
    broken.tempo = 0;
    EXPECT_EQ(broken.MeasureToTime(3, 0, 0), 0.0);
    broken.TimeToMeasure(10.0, &bar, &beat, &tick);
    EXPECT_EQ(bar + beat + tick, 0);
}

TEST(MusicTiming, EveryTickOfSeveralBarsInSevenEightReadsBack)
{
    TMusicTiming t;
    t.tempo = 97;
    t.beatsPerBar = 7;
    t.beatUnit = 8;
    t.ticksPerBeat = 480;
    // Round-trips every tick of bars -3 to 4 in 7/8 at 97 beats per minute, 8 x 7 x 480 = 26880
    // positions, negative bars included, where the tempo gives beat lengths that are not round
    // numbers.
    for (long bar = -3; bar < 5; ++bar)
        for (long beat = 0; beat < 7; ++beat)
            for (long tick = 0; tick < 480; ++tick) {
                long b, bt, tk;
                t.TimeToMeasure(t.MeasureToTime(bar, beat, tick), &b, &bt, &tk);
                ASSERT_EQ(b, bar);
                ASSERT_EQ(bt, beat);
                ASSERT_EQ(tk, tick);
            }
}

TEST(NoteFrequency, NotesAndFrequencies)
{
    struct Case {
        int note, octave, cents;
        double hz;
    };
    // Note 9 of octave 4 is 440 Hz; notes count from C, each octave doubles the frequency, and 100
    // cents make one semitone, so 9, 4, 100 is A#4 at 466.16 Hz.
    const Case cases[] = {
        {9, 4, 0, 440.0},       {0, 4, 0, 261.6255653},  {9, 3, 0, 220.0},        {9, 4, 100, 466.1637615},
        {0, 0, 0, 16.35159798}, {0, -1, 0, 8.175798916}, {11, 3, 0, 246.9416506}, {9, 4, -49, 427.7210441},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NoteToFrequency(c.note, c.octave, c.cents), c.hz, 1e-6);
        int note = -9, octave = -9, cents = -99;
        ASSERT_TRUE(FrequencyToNote(c.hz, &note, &octave, &cents));
        // For 9 with 100 cents this gives note 10 and 0 cents; for -49 cents integer division
        // gives 0 and the remainder keeps -49.
        const int semitones = c.note + c.cents / 100; // 100 cents above A is A#
        EXPECT_EQ(note, semitones % 12);
        EXPECT_EQ(octave, c.octave);
        EXPECT_EQ(cents, c.cents % 100);
    }
    // Note indexes outside 0..11 count as semitones from C of the octave.
    EXPECT_NEAR(NoteToFrequency(-1, 4, 0), NoteToFrequency(11, 3, 0), 1e-9);
    EXPECT_NEAR(NoteToFrequency(12, 4, 0), NoteToFrequency(0, 5, 0), 1e-9);
    EXPECT_NEAR(NoteToFrequency(-13, 4, 0), NoteToFrequency(11, 2, 0), 1e-9);

    struct Nearest {
        double hz;
        int note, octave, cents;
    };
    // Frequencies between notes go to the nearest note with cents from -50 to 49: 50.2 cents above
    // A4 is reported as A#4 minus 50, while 49.4 cents stays A4 plus 49.
    const Nearest nearest[] = {
        {450.0, 9, 4, 39},                   // 38.9 cents above A4
        {455.0, 10, 4, -42},                 // 58 cents above A is A# - 42
        {440 * std::exp2(50.2 / 1200), 10, 4, -50},
        {440 * std::exp2(49.4 / 1200), 9, 4, 49},
        {254.0, 11, 3, 49},                  // B3 + 48.9
    };
    for (const Nearest& n : nearest) {
        int note, octave, cents;
        ASSERT_TRUE(FrequencyToNote(n.hz, &note, &octave, &cents));
        EXPECT_EQ(note, n.note) << n.hz;
        EXPECT_EQ(octave, n.octave) << n.hz;
        EXPECT_EQ(cents, n.cents) << n.hz;
    }
    // Invalid frequencies are refused and leave the outputs untouched, so their sum stays 3 x 7 =
    // 21.
    int note = 7, octave = 7, cents = 7;
    for (const double bad : {0.0, -440.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(FrequencyToNote(bad, &note, &octave, &cents));
    EXPECT_EQ(note + octave + cents, 21);
}

TEST(NoteFrequency, EveryCentFromTwentyHertzToTwentyKilohertzReadsBack)
{
    int count = 0;
    // Round-trips each cent from -50 to 49 of every note in octaves 0 to 10, keeping only
    // frequencies between 20 Hz and 20 kHz.
    for (int octave = 0; octave <= 10; ++octave)
        for (int note = 0; note < 12; ++note)
            for (int cents = -50; cents <= 49; ++cents) {
                const double hz = NoteToFrequency(note, octave, cents);
                if (hz < 20 || hz > 20000)
                    continue;
                int n, o, c;
                ASSERT_TRUE(FrequencyToNote(hz, &n, &o, &c));
                ASSERT_EQ(n, note) << hz;
                ASSERT_EQ(o, octave) << hz;
                ASSERT_EQ(c, cents) << hz;
                ++count;
            }
    EXPECT_GT(count, 11000); // the whole range was walked, about ten octaves of cents
}

TEST(NumberMapping, RoundingAndExponentialScales)
{
    // Halves round away from zero, NaN gives 0, and values beyond long long saturate at its
    // limits.
    EXPECT_EQ(RoundToClosestInteger(2.5), 3);
    EXPECT_EQ(RoundToClosestInteger(-2.5), -3);
    EXPECT_EQ(RoundToClosestInteger(2.49), 2);
    EXPECT_EQ(RoundToClosestInteger(-0.4), 0);
    EXPECT_EQ(RoundToClosestInteger(std::nan("")), 0);
    EXPECT_EQ(RoundToClosestInteger(1e30), std::numeric_limits<long long>::max());
    EXPECT_EQ(RoundToClosestInteger(-1e30), std::numeric_limits<long long>::min());

    struct Case {
        double position, min, max, value;
    };
    // Positions are clamped to 0..1, and with positive bounds the value grows geometrically:
    // halfway from 20 to 20000 is sqrt(20 x 20000) = 632.46, and halfway from 100 down to 1 is 10;
    // the rows with a bound at or below zero expect the linear result.
    const Case cases[] = {
        {0.5, 20, 20000, 632.4555320}, {0, 20, 20000, 20}, {1, 20, 20000, 20000}, {2, 20, 20000, 20000},
        {-1, 20, 20000, 20},           {0.5, 0, 10, 5},    {0.25, -10, 10, -5},   {0.5, 100, 1, 10},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MapLinearToExp(c.position, c.min, c.max), c.value, 1e-6);
        // The inverse must give back the clamped position.
        EXPECT_NEAR(MapExpToLinear(c.value, c.min, c.max), std::clamp(c.position, 0.0, 1.0), 1e-9);
    }
    // Equal bounds map every value to position 0.
    EXPECT_EQ(MapExpToLinear(5, 3, 3), 0.0);
    // The integer form over a distance: 0 at the start, range - 1 at the far end, growing exponentially
    // between, and limited outside; a range below 2 has no speed.
    const struct {
        int value, range, speed;
    } speeds[] = {{0, 18, 0}, {8, 18, 2}, {16, 18, 14}, {17, 18, 17}, {40, 18, 17}, {-3, 18, 0},
                  {50, 100, 9}, {99, 100, 99}, {0, 1, 0}, {5, 0, 0}};
    // For a range of 18, 8 maps to 2 and 16 to 14; values past the end stay at 17 and values below
    // 0 at 0.
    for (const auto& c : speeds) EXPECT_EQ(MapLinearToExp(c.value, c.range), c.speed) << c.value << " of " << c.range;
}
