#pragma once
// TRealNumberEditUnit: a real number with an optional suffix ("12.50 dB"): an integer token, and with
// decimals a "." and a fraction token that show while the control has the focus or the fraction is not
// 0. TPercentEditUnit and TDecibelEditUnit show a linear gain as percent or decibels;
// TPeriodSampleEditUnit shows the period of a frequency in samples.
//
// The fraction is rounded to the decimals with its carry: 1.999 at 2 decimals shows 2.00.

#include "base/time_metrics.h"
#include "editing/numeric_edit_unit.h"

class TRealNumberEditUnit : public TNumericEditUnit {
public:
    enum EToken { Integer = 0, Fraction = 1 };

    TRealNumberEditUnit(TNumericEditHost& host, int decimals, const unsigned short* suffix, bool isSigned);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;

    int Decimals() const { return decimals_; }
    const TWideString& Suffix() const { return suffix_; }

private:
    TWideString suffix_;
    int decimals_;
    bool signed_;
};

class TPercentEditUnit : public TRealNumberEditUnit {
public:
    TPercentEditUnit(TNumericEditHost& host, int decimals, bool isSigned);
    double NativeToVisual(double native, int decimals) const override;
    double VisualToNative(double visual) const override { return visual * 0.01; }
};

class TDecibelEditUnit : public TRealNumberEditUnit {
public:
    TDecibelEditUnit(TNumericEditHost& host, int decimals, bool isSigned);
    double NativeToVisual(double native, int decimals) const override;
    double VisualToNative(double visual) const override;
};

class TPeriodSampleEditUnit : public TRealNumberEditUnit {
public:
    TPeriodSampleEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics);
    double NativeToVisual(double native, int decimals) const override;
    double VisualToNative(double visual) const override;

private:
    const TTimeMetrics* metrics_;
};

// The closest multiple of 10^-decimals.
double RoundToDecimals(double value, int decimals);
