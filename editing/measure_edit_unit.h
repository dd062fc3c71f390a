#pragma once
// TMeasureEditUnit: a sample count shown as bars, beats and ticks of the metrics' music timing
// ("12:3:0480"), counted from 0, or from 1 with flag 0x400000 when the range holds no negative value.
// TPeriodMeasureEditUnit shows the period of a frequency the same way.

#include "base/time_metrics.h"
#include "editing/numeric_edit_unit.h"

namespace MeasureUnitFlags {
constexpr long CountFromOne = 0x400000;
} // namespace MeasureUnitFlags

class TMeasureEditUnit : public TNumericEditUnit {
public:
    enum EField { Bar = 1, Beat = 2, Tick = 3 };

    TMeasureEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, int flags);

    void ValueToTokens(double native) override;
    // Converts the fields first, then checks the value against the control's range, as every unit does.
    bool TokensToValue(double* value, bool clamp) override;

    const TTimeMetrics& Metrics() const { return *metrics_; }

private:
    bool Usable() const;

    const TTimeMetrics* metrics_;
    int flags_;
};

class TPeriodMeasureEditUnit : public TMeasureEditUnit {
public:
    using TMeasureEditUnit::TMeasureEditUnit;
    double NativeToVisual(double native, int decimals) const override;
    double VisualToNative(double visual) const override;
};
