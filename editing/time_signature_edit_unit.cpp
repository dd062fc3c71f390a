/*
 * Holds a time signature as one number, numerator × 256 + exponent, and edits it as a numerator
 * token, a "/" stone and a denominator token that shows 2 << exponent. ValueToTokens builds the
 * three tokens once and then only sets their texts; TokensToValue reads them back in the same
 * order. The sliders work on the numerator minus one and on the exponent, and SlidersToValue packs
 * them back into the same form.
 */
#include "editing/time_signature_edit_unit.h"

#include <algorithm>
#include <cmath>

namespace {

// Top of the numerator range used by Encode, the numerator token's bounds and the numerator
// slider.
constexpr int NumeratorMax = 16;

bool ExponentInRange(double exponent)
{
    // A fractional exponent such as 1.5 is refused as well as one outside 0..MaxExponent.
    return exponent >= 0 && exponent <= TimeSignature::MaxExponent && exponent == std::floor(exponent);
}

} // namespace

bool TimeSignature::Encode(int numerator, int denominator, double* value)
{
    if (numerator < 1 || numerator > NumeratorMax)
        return false;
    // Example: 7/8 matches at exponent 2 (2 << 2 = 8), giving 7 × 256 + 2 = 1794.
    for (int exponent = 0; exponent <= MaxExponent; ++exponent)
        if (denominator == (2 << exponent)) {
            *value = double(numerator) * 256 + exponent;
            return true;
        }
    return false;
}

bool TimeSignature::Decode(double value, int* numerator, int* denominator)
{
    // The negated test also refuses NaN, which fails every comparison.
    if (!(value >= 0) || value > 65535)
        return false;
    const long v = static_cast<long>(value);
    // Example: 1794 gives exponent 2 and numerator 7, so 7/8; the outputs are written only after
    // the exponent passes.
    const long exponent = v % 256;
    if (exponent > MaxExponent)
        return false;
    *numerator = static_cast<int>((v / 256) & 0xFF);
    *denominator = 2 << exponent;
    return true;
}

TTimeSignatureToken::TTimeSignatureToken(TNumericEditUnit& unit, int index, bool numerator)
    : TNumberToken(unit, index, 0, false, numerator ? 1 : 0, numerator ? NumeratorMax : TimeSignature::MaxExponent, 1),
      numerator_(numerator)
{
    SetNiceInteger(false);
}

bool TTimeSignatureToken::ValueToString(double value, bool negativeZero, bool clamp, bool formatted)
{
    if (numerator_)
        return TNumberToken::ValueToString(value, negativeZero, clamp, formatted);
    bool result = true;
    if (!ExponentInRange(value)) {
        if (!clamp || !std::isfinite(value)) {
            // The text "?" has no digits, so StringToValue reads it back as -1 and TokensToValue
            // refuses it.
            SetText(u"?"_ws); // no denominator to show: never a shift by this exponent
            return false;
        }
        // With clamp, a finite exponent is floored and held in 0..3; the text is shown but the
        // result still reports the change.
        value = std::clamp(std::floor(value), 0.0, double(TimeSignature::MaxExponent));
        result = false;
    }
    SetText(TWideString::FromInteger(2 << static_cast<int>(value)));
    return result;
}

double TTimeSignatureToken::StringToValue(bool* negative) const
{
    if (numerator_)
        return TNumberToken::StringToValue(negative);
    const TWideString& text = GetText();
    if (negative)
        *negative = text.FindFirst(u'-') >= 0;
    bool hasDigit = false;
    for (int i = 0; i < text.Length(); ++i)
        hasDigit = hasDigit || (text[i] >= u'0' && text[i] <= u'9');
    // -1 lies outside 0..3, so an empty denominator never yields a value.
    if (!hasDigit)
        return -1; // nothing typed: no exponent
    const double n = ParseTokenNumber(text, 10);
    // Example: typed 8 gives round(log2 8) - 1 = 2, the exponent of 8.
    return n > 0 ? std::round(std::log2(n)) - 1 : n;
}

TTimeSignatureEditUnit::TTimeSignatureEditUnit(TNumericEditHost& host) : TNumericEditUnit(host, false)
{
}

void TTimeSignatureEditUnit::ValueToTokens(double native)
{
    if (Tokens().IsEmpty()) {
        AddToken(new TTimeSignatureToken(*this, Numerator, true));
        AddToken(TStoneToken::Create(*this, -1, u"/"_ws.c_str()));
        AddToken(new TTimeSignatureToken(*this, Denominator, false));
    }
    // A non-finite value shows as numerator 0 and exponent 0.
    const long v = std::isfinite(native) ? static_cast<long>(std::clamp(native, 0.0, 65535.0)) : 0;
    Tokens().GetFirst()->ValueToString(double((v / 256) % 256), false, false, true);
    // An exponent above 3 (possible from v % 256) is not clamped here, so the token shows "?".
    Tokens().GetLast()->ValueToString(double(v % 256), false, false, true);
}

bool TTimeSignatureEditUnit::TokensToValue(double* value, bool clamp)
{
    if (Tokens().IsEmpty())
        return false;
    const double numerator = Tokens().GetFirst()->StringToValue();
    const double exponent = Tokens().GetLast()->StringToValue();
    // A denominator that is not 2, 4, 8 or 16 makes no time signature, clamped or not.
    if (!ExponentInRange(exponent) || !(numerator >= 1 && numerator <= 255))
        return false;
    *value = exponent + 256 * numerator;
    return TNumericEditUnit::TokensToValue(value, clamp);
}

void TTimeSignatureEditUnit::PrepareSliders()
{
    ResetSliders();
    AddSlider(Denominator, 0, 0, TimeSignature::MaxExponent, 1.0, 0, 2);
    // The numerator slider runs one below the numerator: 0..15 stands for 1..16.
    AddSlider(Numerator, 0, 0, NumeratorMax - 1, 1.0, 0, 1);
}

void TTimeSignatureEditUnit::ValueToSlider(double value, int tokenIndex, long, double* out)
{
    int numerator = 1, denominator = 2;
    // When Decode refuses the value, the defaults 1/2 put both sliders at 0.
    TimeSignature::Decode(value, &numerator, &denominator);
    *out = tokenIndex == Numerator ? numerator - 1 : std::log2(double(denominator)) - 1;
}

void TTimeSignatureEditUnit::SlidersToValue(const TSliderValue* values, int count, double* value)
{
    // A slider missing from `values` counts as 0, so none at all gives 256, the value of 1/2.
    int numeratorSlider = 0, exponent = 0;
    for (int i = 0; i < count; ++i) {
        if (values[i].tokenIndex == Numerator)
            numeratorSlider = values[i].position;
        else if (values[i].tokenIndex == Denominator)
            exponent = std::clamp(values[i].position, 0, TimeSignature::MaxExponent);
    }
    *value = double(numeratorSlider + 1) * 256 + exponent;
}
