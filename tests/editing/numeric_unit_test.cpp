/*
 * Tests numeric edit units for time, hex, real numbers, frequency and period against a FakeHost.
 * The tests cover per-field sliders, bar-graph extent, the range label, string conversion that
 * leaves the row untouched, colour states, focus changes and the committed/modified value model.
 * Each test builds a FakeHost with its bounds, constructs a unit on it, points host.unit back at
 * that unit and calls Show to lay out a value before exercising the unit. Slider flattens
 * TSpinSliderFactory entries, so a whole slider list compares with EXPECT_EQ and prints through
 * operator<<.
 */
#include "edit_fixture.h"

#include "editing/hex_edit_unit.h"
#include "editing/level_frequency_attr.h"
#include "editing/number_token.h"
#include "editing/pitch_edit_unit.h"
#include "editing/real_number_edit_unit.h"
#include "editing/time_edit_unit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A plain copy of the factory's fields; the defaulted == compares every member, so one differing
// step or colour fails the vector comparison.
struct Slider {
    int token, rank, min, max;
    double step;
    long start;
    int color;
    friend bool operator==(const Slider&, const Slider&) = default;
};

// Returns an empty vector when the unit holds no sliders (Sliders() is null), so callers never
// dereference a null list.
std::vector<Slider> SlidersOf(const TNumericEditUnit& unit)
{
    std::vector<Slider> out;
    if (unit.Sliders())
        for (const TSpinSliderFactory& s : *unit.Sliders())
            out.push_back({s.tokenIndex, s.rank, s.min, s.max, s.step, s.start, s.color});
    return out;
}

// Lets gtest print both sides of a failed slider comparison.
std::ostream& operator<<(std::ostream& os, const Slider& s)
{
    return os << "{" << s.token << "," << s.rank << "," << s.min << ".." << s.max << " step " << s.step << " start "
              << s.start << " colour " << s.color << "}";
}

// Metrics with only the sample rate set; every other field keeps its default.
TTimeMetrics Rate(double rate)
{
    TTimeMetrics m;
    m.sampleRate = rate;
    return m;
}

} // namespace

TEST(NumericUnit, SlidersCutEachFieldByItsNaturalDivision)
{
    // At 44100 Hz, 66150 samples is 1.5 s, and the host's upper bound is 2 h in samples.
    const TTimeMetrics m = Rate(44100);
    FakeHost host(0, 0, 2 * 3600 * 44100.0);
    host.focus = true;
    TTimeEditUnit time(host, m, 0x381);
    host.unit = &time;
    host.Show(66150);
    time.NotifySliderEditing(true);
    // One slider per field: hours step 3600×44100 and stop at 2 because the bound is 2 h;
    // milliseconds step 44100/1000 = 44.1. Colours fall from 4 to 1 across the row.
    const std::vector<Slider> timeSliders = {
        {1, 0, 0, 2, 3600 * 44100.0, 0, 4}, {2, 0, 0, 59, 60 * 44100.0, 0, 3},
        {3, 0, 0, 59, 44100.0, 0, 2},      {4, 0, 0, 999, 44.1, 0, 1},
    };
    EXPECT_EQ(SlidersOf(time), timeSliders);
    EXPECT_TRUE(time.SliderEditing());
    // Counts the clears made so far, so the check below proves that leaving slider editing clears
    // the host exactly once.
    const int clears = host.clears;
    time.NotifySliderEditing(false);
    EXPECT_EQ(time.Sliders(), nullptr);
    EXPECT_EQ(host.clears, clears + 1);

    // Two ranks of 256 for a 16-bit hexadecimal value.
    FakeHost hexHost(0, 0, 0xFFFF);
    THexEditUnit hex(hexHost, HexWithPrefix);
    hexHost.unit = &hex;
    hexHost.Show(0x1234);
    hex.PrepareSliders();
    // Both sliders sit on token 0: rank 1 moves by 256 and rank 0 by 1 over 0..255.
    const std::vector<Slider> hexSliders = {{0, 1, 0, 256, 256, 0, 1}, {0, 0, 0, 255, 1, 0, 1}};
    EXPECT_EQ(SlidersOf(hex), hexSliders);

    // A division of 1 or less cannot cut a range: one slider over the whole of it.
    FakeHost realHost(10, 5, 300);
    TRealNumberEditUnit real(realHost, 0, u""_ws.c_str(), false);
    realHost.unit = &real;
    realHost.Show(10);
    static_cast<TNumberToken*>(real.FindToken(0))->SetNaturalDivision(1);
    real.PrepareSliders();
    // The range is 300 − 5 = 295 and the start is the lower bound 5, the same whether the division
    // is 1 or 0.
    const std::vector<Slider> single = {{0, 0, 0, 295, 1, 5, 1}};
    EXPECT_EQ(SlidersOf(real), single);
    static_cast<TNumberToken*>(real.FindToken(0))->SetNaturalDivision(0);
    real.PrepareSliders();
    EXPECT_EQ(SlidersOf(real), single);

    // The fraction comes last, the logarithmic slider first.
    FakeHost hzHost(100, 1, 200);
    hzHost.focus = true;
    auto hz = CreateFrequencyUnit(hzHost, FrequencyUnitFlags::Hertz, TFrequencyAttr(), nullptr);
    hzHost.unit = hz.get();
    hzHost.Show(100.5);
    hz->PrepareSliders();
    // Token −1 is not a row field. The integer field spans 200 − 1 = 199 from a start of 1, and
    // the fraction field moves by 0.001 over 0..999.
    const std::vector<Slider> hzSliders = {{-1, 0, 0, 10000, 1, 0, 0}, {0, 0, 0, 199, 1, 1, 2}, {1, 0, 0, 999, 0.001, 0, 1}};
    EXPECT_EQ(SlidersOf(*hz), hzSliders);
}

TEST(NumericUnit, ExtentIsAFractionOfTheRangeWithinZeroAndOne)
{
    FakeHost host(25, 0, 100);
    TRealNumberEditUnit unit(host, 0, u""_ws.c_str(), false);
    host.unit = &unit;
    struct Case {
        double min, max, value;
        bool log;
        float extent;
    };
    // Linear: (25 − 0)/(100 − 0) = 0.25, and out-of-range values clamp to 1 or 0. An empty range
    // (5..5) gives 0. Logarithmic: √20000 is halfway between 1 and 20000 in log scale; for 0..99
    // with 9, the shifted values 10 and 100 give log 10 / log 100 = 0.5.
    const Case cases[] = {
        {0, 100, 25, false, 0.25f}, {0, 100, 150, false, 1.0f}, {0, 100, -5, false, 0.0f},
        {5, 5, 5, false, 0.0f},     {1, 20000, std::sqrt(20000.0), true, 0.5f},
        {0, 99, 9, true, 0.5f},     // the scale shifted so that the lower bound maps to 1
        {1, 100, 0.5, true, 0.0f},  // below the bound: clamped
    };
    for (const Case& c : cases) {
        // Every case reuses one model and unit, so the bounds are set before the value that must
        // fall within them.
        host.model.SetMinMax(c.min, c.max);
        host.model.SetInitial(c.value);
        unit.SetLogBarGraph(c.log);
        EXPECT_NEAR(unit.ComputeExtent(), c.extent, 1e-6) << c.value;
    }
}

TEST(NumericUnit, RangeLabelShowsTheBoundsAndLeavesTheRowAlone)
{
    FakeHost host(25, 0, 100);
    host.focus = true;
    TRealNumberEditUnit unit(host, 0, u"Hz"_ws.c_str(), false);
    host.unit = &unit;
    host.Show(25);
    unit.SetFocusedToken(0);
    CollectingSink sink;
    unit.BuildRangeLabel(sink);
    // The sink's runs are joined with "|"; run 1 is the lower bound "0", drawn on the info
    // background.
    EXPECT_EQ(sink.Texts(), "Range |0| Hz|  /  |100| Hz");
    EXPECT_EQ(sink.runs[1].background, TColor::SysInfoBk);
    EXPECT_EQ(Row(unit), "25| Hz");
    EXPECT_EQ(unit.GetFocusedTokenIndex(), 0);
    EXPECT_NE(unit.FocusedToken(), nullptr);
    EXPECT_EQ(host.palette.normalBackground, TColor::Transparent);
    // Here the label size is the given size grown by 10 in width and 6 in height.
    EXPECT_EQ(unit.RangeLabelSize({80, 14}), TSize(90, 20));
    EXPECT_EQ(unit.RangeLabelBarPixels(90), 22); // ceil(88 x 0.25)

    // Bounds whose visual values run the other way round are exchanged (a period: high hertz, short period).
    const TTimeMetrics m = Rate(48000);
    FakeHost periodHost(100, 10, 1000);
    TPeriodTimeEditUnit period(periodHost, m, 0x7C1);
    periodHost.unit = &period;
    periodHost.Show(100);
    // Clears the earlier runs so that Texts reports only the period label.
    sink.runs.clear();
    period.BuildRangeLabel(sink);
    // The bounds 10 and 1000 become 100 ms and 1 ms, so the label lists 1 ms first.
    EXPECT_EQ(sink.Texts(), "Range |1| ms |  /  |100| ms ");
}

TEST(NumericUnit, ConvertAsStringLeavesTheRowAsItWas)
{
    const TTimeMetrics m = Rate(44100);
    FakeHost host(0, 0, 2 * 3600 * 44100.0);
    host.focus = true;
    TTimeEditUnit unit(host, m, 0x381);
    host.unit = &unit;
    host.Show(66150);
    unit.SetFocusedToken(TTimeEditUnit::Milliseconds);
    unit.FocusedToken()->SetText(u"7"_ws); // typed, not committed
    // A snapshot of the row, the focused token object and the undo count, all compared after the
    // conversion.
    const std::string before = Row(unit);
    const TEditToken* focused = unit.FocusedToken();
    const int undoRecords = static_cast<int>(host.undo.size());
    // 3725.5 s = 3600 + 120 + 5 + 0.5, giving 1 h 2 mn 5 s 500 ms.
    EXPECT_EQ(Narrow(unit.ConvertAsString(3725.5 * 44100)), "1 h 2 mn 5 s 500 ms ");
    EXPECT_EQ(Row(unit), before);
    EXPECT_EQ(unit.FocusedToken(), focused); // the same token object: pointers held elsewhere stay good
    EXPECT_EQ(static_cast<int>(host.undo.size()), undoRecords);
}

TEST(NumericUnit, ColourStatesOfFocusTypingInvalidAndDisabled)
{
    const TTimeMetrics m = Rate(44100);
    FakeHost host(0, 0, 2 * 44100.0);
    host.focus = true;
    TTimeEditUnit unit(host, m, 0x381);
    host.unit = &unit;
    host.Show(66150); // 1 s 500 ms
    unit.SetFocusedToken(TTimeEditUnit::Seconds);
    // Renders each run as "text:state"; a black background means typing, and "!" marks the invalid
    // text colour.
    auto states = [&] {
        CollectingSink sink;
        unit.TokensToLinePainting(sink, false);
        std::string out;
        for (const TTokenRun& r : sink.runs) {
            out += (out.empty() ? "" : " ") + Narrow(r.text) + ":";
            out += r.background == TColor::Black ? "typing" : r.background == host.palette.highlightBackground ? "high" : "plain";
            if (r.textColor == host.palette.invalidText)
                out += "!";
        }
        return out;
    };
    EXPECT_EQ(states(), "1:high  s :high 500:plain  ms :plain");
    // The host's upper bound is 2 s, so the seconds field takes one digit and '9' completes it.
    EXPECT_EQ(unit.OnNewCharacter('9', false), TEditToken::Complete); // at most 2 s: one digit
    host.UnboundDisplay(); // 9 s is beyond 2 s: the whole value is invalid
    EXPECT_EQ(states(), "9:typing!  s :high! 500:plain!  ms :plain!");
    host.enabled = false;
    CollectingSink sink;
    unit.TokensToLinePainting(sink, false);
    // With the host disabled, runs use the disabled background whatever their focus.
    EXPECT_EQ(sink.runs[0].background, host.palette.disabledBackground);
}

TEST(NumericUnit, FocusChangesResetTheUndoRecordAndCarryTheSelection)
{
    const TTimeMetrics m = Rate(44100);
    FakeHost host(0, 0, 2 * 3600 * 44100.0);
    host.focus = true;
    TTimeEditUnit unit(host, m, 0x381);
    host.unit = &unit;
    host.Show(66150);
    unit.SetFocusedToken(TTimeEditUnit::Seconds);
    host.undo.clear();
    host.selection = {0, 1};
    EXPECT_TRUE(unit.SetFocusOnNextToken());
    EXPECT_EQ(unit.GetFocusedTokenIndex(), TTimeEditUnit::Milliseconds);
    // The new selection {0, 3} spans the three characters of "500" in the milliseconds field.
    EXPECT_EQ(host.selection, (TInterval<int>{0, 3}));
    EXPECT_EQ(host.undo, std::vector<std::string>{"reset"});
    unit.SetFocusedToken(TTimeEditUnit::Milliseconds); // no change: no reset
    EXPECT_EQ(host.undo.size(), 1u);
}

TEST(NumericValue, SettingAValueKeptUnmodifiedMakesItTheCommittedValue)
{
    FakeHost host(1, 0, 100);
    TRealNumberEditUnit unit(host, 2, u""_ws.c_str(), false);
    host.unit = &unit;
    TNumericEditValue& v = host.model;
    // The third argument true makes 5 the committed value, so the model reports no modification.
    v.SetValue(unit, 5, true);
    EXPECT_EQ(v.Value(), 5);
    EXPECT_FALSE(v.IsModified());
    // Gaining the focus reshapes the row (a fraction appears) and changes no value.
    host.focus = true;
    // The unit was built with 2 decimals, so focus adds ".00"; FormattedDisplay returns false here
    // and the value stays 5.
    EXPECT_FALSE(v.FormattedDisplay(unit));
    EXPECT_EQ(Row(unit), "5|.|00");
    EXPECT_EQ(v.Value(), 5);
    host.focus = false;
    v.FormattedDisplay(unit);
    EXPECT_EQ(v.Value(), 5);
    // A user change is the value until it is cancelled, which brings back the committed 5.
    v.SetValue(unit, 7, false);
    EXPECT_TRUE(v.IsModified());
    EXPECT_EQ(v.Value(), 7);
    v.SetCancelMode();
    v.FormattedDisplay(unit);
    EXPECT_EQ(v.Current(), 5);
    EXPECT_EQ(Row(unit), "5");
    // Setting the committed value back is no user change.
    FakeHost other(3, 0, 10);
    TRealNumberEditUnit otherUnit(other, 0, u""_ws.c_str(), false);
    other.unit = &otherUnit;
    // 3 equals the host's initial value, so setting it counts as no change; 20 is then clamped to
    // the bound 10.
    other.model.SetValue(otherUnit, 3, false);
    EXPECT_FALSE(other.model.IsModified());
    other.model.SetValue(otherUnit, 20, false);
    EXPECT_EQ(other.model.Current(), 10); // clamped by the formatted display
    EXPECT_TRUE(other.model.AtMax());
}
