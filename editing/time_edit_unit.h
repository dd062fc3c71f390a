#pragma once
// TTimeEditUnit: a sample count shown as a duration in hours, minutes, seconds, milliseconds,
// microseconds and samples ("1 h 02 mn 03 s 250 ms"); TPeriodTimeEditUnit: the same for the length of
// one period of a frequency.
//
// The flag word says which fields may appear; the value, the bounds and the control's focus say which
// of them do. A field the flags do not allow never hides part of the value: its amount goes to the next
// smaller allowed field, whose cap grows to match (seconds only: 90 s shows "90 s"). The row is rebuilt
// by every ValueToTokens; the first shown field carries the sign of a negative value.

#include "base/time_metrics.h"
#include "editing/numeric_edit_unit.h"

namespace TimeUnitFlags {
constexpr long Samples = 0x4;
constexpr long Minutes = 0x80;
constexpr long Seconds = 0x100;
constexpr long Milliseconds = 0x200;
constexpr long Microseconds = 0x400;
constexpr long CompactSuffixes = 0x20000;
} // namespace TimeUnitFlags

class TTimeEditUnit : public TNumericEditUnit {
public:
    enum EField { Hours = 1, Minutes = 2, Seconds = 3, Milliseconds = 4, Microseconds = 5, Samples = 6 };

    TTimeEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, long flags);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;

    const TTimeMetrics& Metrics() const { return *metrics_; }
    long Flags() const { return flags_; }

private:
    const TTimeMetrics* metrics_;
    long flags_;
};

class TPeriodTimeEditUnit : public TTimeEditUnit {
public:
    TPeriodTimeEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, int flags)
        : TTimeEditUnit(host, metrics, flags)
    {
    }
    double NativeToVisual(double native, int decimals) const override;
    double VisualToNative(double visual) const override;
};

// The period conversion shared by the period units: sample rate ÷ x, never dividing by less than 0.000001.
double PeriodConversion(double sampleRate, double x);
