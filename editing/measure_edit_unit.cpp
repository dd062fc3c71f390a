/*
 * Shows a sample count as bar, beat and tick tokens and reads it back. ValueToTokens rebuilds
 * every token on each call from the zero-based music timing, takes the bar bounds from the
 * control's visual range, and keeps the focused token. TokensToValue turns the fields into
 * seconds, then samples, then the native value. Without a positive finite sample rate and usable
 * timing, the unit shows "--" and reads nothing. The period subclass only replaces the
 * native/visual conversion, sending the sample rate and the value to PeriodConversion in both
 * directions.
 */
#include "editing/measure_edit_unit.h"

#include "base/number_mapping.h"
#include "editing/number_token.h"
#include "editing/time_edit_unit.h"

#include <algorithm>
#include <cmath>

TMeasureEditUnit::TMeasureEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, int flags)
    : TNumericEditUnit(host, false), metrics_(&metrics), flags_(flags)
{
    SetSignedComposite(true);
}

bool TMeasureEditUnit::Usable() const
{
    return metrics_->sampleRate > 0 && std::isfinite(metrics_->sampleRate) && metrics_->musicTiming.IsUsable();
}

void TMeasureEditUnit::ValueToTokens(double native)
{
    // The focus index is taken before Clear destroys the tokens, then restored at step 4.
    const int focusIndex = GetFocusedTokenIndex();
    Clear();
    if (!Usable()) {
        AddToken(TStoneToken::Create(*this, -1, u"--"_ws.c_str()));
        return;
    }
    // The units count from 0; counting from 1 is the tokens' offset.
    const TMusicTiming timing = metrics_->musicTiming.ZeroBased();
    const double rate = metrics_->sampleRate;
    // 1.
    const double v = double(RoundToClosestInteger(NativeToVisual(std::fabs(native), 0)));
    // The value was rounded to whole samples, which may put it up to half a sample before the tick it
    // was made from: half a sample more keeps every tick that a value read from the tokens names.
    long bar, beat, tick;
    timing.TimeToMeasure((v + 0.5) / rate, &bar, &beat, &tick);
    // For example, native -0.2 rounds to 0 samples and gives 0:0:0. The sign then stays +1, so no
    // "-0:0:0" is shown.
    const double sign = native < 0 && (bar != 0 || beat != 0 || tick != 0) ? -1.0 : 1.0; // no "-0" for 0
    // 2. Bar bounds, negated for a negative bound.
    double lo, hi;
    GetMinMaxVisualValues(&lo, &hi);
    long loBar, hiBar, unused1, unused2;
    timing.TimeToMeasure(std::fabs(lo) / rate, &loBar, &unused1, &unused2);
    timing.TimeToMeasure(std::fabs(hi) / rate, &hiBar, &unused1, &unused2);
    const double minBar = lo < 0 ? -double(loBar) : double(loBar);
    const double maxBar = hi < 0 ? -double(hiBar) : double(hiBar);
    // Counting from 1 needs both the flag and a lower bound that is not negative.
    const bool fromOne = (flags_ & MeasureUnitFlags::CountFromOne) && lo >= 0;
    // 3.
    TNumberToken* barToken = TNumberToken::Create(*this, Bar, 0, false, minBar, maxBar, 1);
    // Each slider step is the number of samples in one bar, beat or tick.
    barToken->SetSliderStep(timing.MeasureToTime(1, 0, 0) * rate);
    if (sign < 0)
        barToken->SetBoundsOnMagnitude(true);
    TNumberToken* beatToken = TNumberToken::Create(*this, Beat, 0, false, 0, double(timing.beatsPerBar - 1), 1);
    beatToken->SetSliderStep(timing.MeasureToTime(0, 1, 0) * rate);
    // Ticks are padded with '0' to the digits of their upper bound. With 960 ticks per beat the
    // bound is 959, so tick 5 shows "005".
    TNumberToken* tickToken = TNumberToken::Create(*this, Tick, u'0', false, 0, double(timing.ticksPerBeat - 1), 1);
    tickToken->SetSliderStep(timing.MeasureToTime(0, 0, 1) * rate);
    tickToken->SetFont(EditControl().GetFont(TEditHost::SmallFont));
    // Ticks keep offset 0; only bars and beats count from 1.
    if (fromOne) {
        barToken->SetOffset(1);
        beatToken->SetOffset(1);
    }
    AddToken(barToken);
    AddToken(TStoneToken::Create(*this, -1, u":"_ws.c_str()));
    AddToken(beatToken);
    AddToken(TStoneToken::Create(*this, -1, u":"_ws.c_str()));
    AddToken(tickToken);
    // Passing sign < 0 as negativeZero lets bar 0 of a negative value show "-0". Beats and ticks
    // are always written as magnitudes.
    barToken->ValueToString(sign * double(bar), sign < 0, false, true);
    beatToken->ValueToString(double(beat), false, false, true);
    tickToken->ValueToString(double(tick), false, false, true);
    // 4.
    RestoreFocusIndex(focusIndex);
}

bool TMeasureEditUnit::TokensToValue(double* value, bool clamp)
{
    if (!Usable())
        return false;
    const TEditToken* first = Tokens().GetFirst();
    // A "-0" bar parses as -0, which is not below 0. The sign is therefore read from the first
    // token's text.
    double sign = first && first->GetText().BeginsWith(u"-"_ws) ? -1.0 : 1.0;
    bool allZero = true;
    double field[4] = {};
    for (const TEditToken& t : Tokens()) {
        if (!t.IsEditable() || t.GetIndex() < Bar || t.GetIndex() > Tick)
            continue;
        double v = t.StringToValue();
        // A minus on a field while every earlier field is 0 makes the whole value negative. For
        // example, "0:-2:0" reads as sign -1 with beat 2.
        if (v < 0 && allZero) {
            sign = -1.0;
            v = -v;
        }
        allZero = allZero && v == 0;
        // Fields are indexed by EField, 1 to 3; slot 0 stays unused.
        field[t.GetIndex()] = v;
    }
    const TMusicTiming timing = metrics_->musicTiming.ZeroBased();
    // The time of the fields, then its native value, then the range check.
    auto whole = [sign](double v) { return static_cast<long>(std::clamp(sign * v, -2e9, 2e9)); };
    const double seconds = timing.MeasureToTime(whole(field[Bar]), whole(field[Beat]), whole(field[Tick]));
    *value = VisualToNative(seconds * metrics_->sampleRate);
    return TNumericEditUnit::TokensToValue(value, clamp);
}

// The same PeriodConversion call serves both directions, with only the value argument changing.
double TPeriodMeasureEditUnit::NativeToVisual(double native, int) const
{
    return PeriodConversion(Metrics().sampleRate, native);
}

double TPeriodMeasureEditUnit::VisualToNative(double visual) const
{
    return PeriodConversion(Metrics().sampleRate, visual);
}
