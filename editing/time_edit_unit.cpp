#include "editing/time_edit_unit.h"

#include "base/number_mapping.h"
#include "editing/number_token.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FieldCount = 6;
constexpr double FloorTolerance = 1e-9; // a quotient of exact multiples never floors one unit short

struct FieldSpec {
    int index;
    long allowFlag;         // 0: always allowed
    double unitSeconds;     // 0: one sample
    const char16_t* suffix;
    const char16_t* compact;
};

const FieldSpec fieldSpecs[FieldCount] = {
    {TTimeEditUnit::Hours, 0, 3600, u" h ", u"h "},
    {TTimeEditUnit::Minutes, TimeUnitFlags::Minutes, 60, u" mn ", u"mn "},
    {TTimeEditUnit::Seconds, TimeUnitFlags::Seconds, 1, u" s ", u"s "},
    {TTimeEditUnit::Milliseconds, TimeUnitFlags::Milliseconds, 0.001, u" ms ", u"ms "},
    {TTimeEditUnit::Microseconds, TimeUnitFlags::Microseconds, 0.000001, u" \u00B5s", u"\u00B5s"},
    {TTimeEditUnit::Samples, TimeUnitFlags::Samples, 0, u" smp", u"smp"},
};

enum { H, M, S, MS, US, SMP };

TWideString Text(const char16_t* text)
{
    TWideString out;
    for (; *text; ++text)
        out += static_cast<unsigned short>(*text);
    return out;
}

bool UsableRate(double rate)
{
    return rate > 0 && std::isfinite(rate);
}

} // namespace

double PeriodConversion(double sampleRate, double x)
{
    return sampleRate / std::max(x, 0.000001);
}

TTimeEditUnit::TTimeEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, long flags)
    : TNumericEditUnit(host, true), metrics_(&metrics), flags_(flags)
{
    SetSignedComposite(true);
    SetPreferredFocusIndex(Seconds);
}

void TTimeEditUnit::ValueToTokens(double native)
{
    const double rate = metrics_->sampleRate;
    const int focusIndex = GetFocusedTokenIndex();
    Clear();
    if (!UsableRate(rate)) {
        // No time can be written without a sample rate: a mark instead of fields, and no value read back.
        AddToken(TStoneToken::Create(*this, -1, u"--"_ws.c_str()));
        return;
    }
    // 1. Sign, magnitude in whole samples, bounds.
    const double g = double(RoundToClosestInteger(NativeToVisual(std::fabs(native), 0)));
    double sign = native < 0 && g != 0 ? -1.0 : 1.0; // a value that rounds to 0 shows no "-0"
    double lo, hi;
    GetMinMaxVisualValues(&lo, &hi);
    const bool focus = NumericControl().HasApparentFocus();

    double unit[FieldCount];
    bool allowed[FieldCount];
    for (int i = 0; i < FieldCount; ++i) {
        unit[i] = fieldSpecs[i].unitSeconds > 0 ? rate * fieldSpecs[i].unitSeconds : 1.0;
        allowed[i] = fieldSpecs[i].allowFlag == 0 || (flags_ & fieldSpecs[i].allowFlag) != 0;
    }
    // With no field below the hours allowed, the seconds field carries the rest.
    if (!std::any_of(allowed + M, allowed + FieldCount, [](bool a) { return a; }))
        allowed[S] = true;

    // 2.-7. Each allowed field takes its whole units (floored when a smaller field follows, else rounded);
    // a field that is not allowed leaves its amount to the next allowed one.
    double value[FieldCount] = {};
    double restAfter[FieldCount] = {};
    double rest = g;
    for (int i = H; i < SMP; ++i) {
        if (allowed[i]) {
            const bool smallerFollows = std::any_of(allowed + i + 1, allowed + FieldCount, [](bool a) { return a; });
            const double q = rest / unit[i];
            value[i] = smallerFollows ? std::floor(q + FloorTolerance) : double(RoundToClosestInteger(q));
            rest = std::max(0.0, rest - value[i] * unit[i]);
        }
        restAfter[i] = rest;
    }
    value[SMP] = allowed[SMP] ? double(RoundToClosestInteger(rest)) : 0.0;

    bool shown[FieldCount] = {};
    shown[H] = value[H] != 0 || (focus && hi >= unit[H]);
    shown[M] = allowed[M] && (value[M] != 0 || (focus && hi >= unit[M]));
    shown[S] = allowed[S] && (value[S] != 0 || (focus && hi >= rate));
    shown[MS] = allowed[MS] && !(value[MS] == 0 && !focus && (restAfter[MS] != 0 || hi >= rate));
    shown[US] = allowed[US] && (focus || value[US] != 0);
    shown[SMP] = allowed[SMP] && (value[SMP] != 0 || focus);
    // 8.
    if (!std::any_of(shown, shown + FieldCount, [](bool s) { return s; }))
        shown[S] = true;

    // 9.-10. The shown fields with their suffixes; the first carries the sign of a negative value.
    bool first = true;
    for (int i = H; i < FieldCount; ++i) {
        if (!shown[i])
            continue;
        double min = 0, max;
        long minStep = 1;
        if (i == H) {
            min = std::floor(lo / unit[H]);
            max = std::floor(hi / unit[H]);
        } else if (i == SMP) {
            const double perMs = std::floor(rate * 0.001);
            int parent = S;
            while (parent > H && !allowed[parent])
                --parent;
            max = shown[MS] ? (value[SMP] == perMs ? perMs : perMs - 1) : unit[parent] - 1;
            max = std::max(0.0, std::min(max, std::floor(hi)));
        } else {
            // The cap of a field is one unit of the next larger allowed field: 59 minutes under hours,
            // 3599 seconds when minutes are not allowed.
            int parent = i - 1;
            while (parent > H && !allowed[parent])
                --parent;
            const double cap = std::round(unit[parent] / unit[i]) - 1;
            max = std::min(cap, std::floor(hi / unit[i] + FloorTolerance));
            // One step is at least one sample's worth of the field (bounded for absurdly low rates).
            if (i == MS)
                minStep = static_cast<long>(std::min(std::ceil(1000.0 / rate), 1e9));
            else if (i == US)
                minStep = static_cast<long>(std::min(std::ceil(1000000.0 / rate), 1e9));
        }
        TNumberToken* token = TNumberToken::Create(*this, fieldSpecs[i].index, 0, false, min, max, minStep);
        token->SetSliderStep(unit[i]);
        if (first && sign < 0)
            token->SetBoundsOnMagnitude(true);
        AddToken(token);
        token->ValueToString(sign * value[i], first && sign < 0 && i != SMP, false, true);
        TStoneToken* suffix = TStoneToken::Create(
            *this, -1, Text((flags_ & TimeUnitFlags::CompactSuffixes) ? fieldSpecs[i].compact : fieldSpecs[i].suffix).c_str());
        suffix->SetSelectIfPreviousSelected(true);
        AddToken(suffix);
        first = false;
        sign = 1.0;
    }
    // 11.
    RestoreFocusIndex(focusIndex);
}

bool TTimeEditUnit::TokensToValue(double* value, bool clamp)
{
    const double rate = metrics_->sampleRate;
    if (!UsableRate(rate))
        return false;
    const TEditToken* first = Tokens().GetFirst();
    double sign = first && first->GetText().BeginsWith(u"-"_ws) ? -1.0 : 1.0;
    double total = 0;
    for (const TEditToken& t : Tokens()) {
        if (!t.IsEditable())
            continue;
        double v = t.StringToValue();
        if (v < 0 && total == 0) {
            sign = -1.0;
            v = -v;
        }
        const int i = t.GetIndex() - Hours;
        if (i < 0 || i >= FieldCount)
            continue;
        total += sign * v * (fieldSpecs[i].unitSeconds > 0 ? rate * fieldSpecs[i].unitSeconds : 1.0);
    }
    *value = VisualToNative(total);
    return TNumericEditUnit::TokensToValue(value, clamp);
}

double TPeriodTimeEditUnit::NativeToVisual(double native, int) const
{
    return PeriodConversion(Metrics().sampleRate, native);
}

double TPeriodTimeEditUnit::VisualToNative(double visual) const
{
    return PeriodConversion(Metrics().sampleRate, visual);
}
