#pragma once
// TTimeSignatureEditUnit: a time signature "7/8" held as one integer, numerator × 256 + exponent, where
// the denominator is 2 << exponent and the exponent lies in 0..3 (2, 4, 8, 16). A denominator outside
// these is refused, typed or given, and never turned into a shift.

#include "editing/number_token.h"
#include "editing/numeric_edit_unit.h"

namespace TimeSignature {
constexpr double MinValue = 256;    // 1/2
constexpr double MaxValue = 4099;   // 16/16
constexpr int MaxExponent = 3;

// The value of numerator/denominator; false for a numerator outside 1..16 or a denominator that is not
// 2, 4, 8 or 16.
bool Encode(int numerator, int denominator, double* value);
// The numerator and denominator of a value; false when its exponent lies outside 0..3.
bool Decode(double value, int* numerator, int* denominator);
} // namespace TimeSignature

class TTimeSignatureToken : public TNumberToken {
public:
    TTimeSignatureToken(TNumericEditUnit& unit, int index, bool numerator);
    TEditToken* CreateClone() const override { return new TTimeSignatureToken(*this); }

    // The denominator token shows the denominator of an exponent; clamp limits the exponent to 0..3.
    bool ValueToString(double value, bool negativeZero, bool clamp, bool formatted) override;
    // The denominator token reads a typed denominator n > 0 as the exponent round(log2 n) - 1, and 0 or
    // less (or no digits at all) as it stands; IsValid then refuses what lies outside 0..3.
    double StringToValue(bool* negative = nullptr) const override;
    bool AllowOverflow() const override { return false; }
    int ComputeMaxCharacters() const override { return 2; }

private:
    bool numerator_;
};

class TTimeSignatureEditUnit : public TNumericEditUnit {
public:
    enum EToken { Numerator = 0, Denominator = 1 };

    explicit TTimeSignatureEditUnit(TNumericEditHost& host);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;
    bool CanDisplayRangeAsBar() const override { return false; }
    float ComputeExtent() const override { return 0.0f; }
    void PrepareSliders() override;
    void ValueToSlider(double value, int tokenIndex, long start, double* out) override;
    void SlidersToValue(const TSliderValue* values, int count, double* value) override;
};
