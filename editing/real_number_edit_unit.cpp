/*
 * Number units of one integer field or an integer and a fraction field, plus an optional suffix.
 * Percent, decibel and sample-period units differ only in how a native value maps to the shown
 * one. The base class's ValueToTokens and TokensToValue carry the value through those conversions.
 */
#include "editing/real_number_edit_unit.h"

#include "base/number_mapping.h"
#include "editing/number_token.h"
#include "editing/time_edit_unit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SilentGain = 0.000001; // -120 dB: the decibel scale never takes the log of less
constexpr double TinyPercentGain = 0.01; // below it percent values round up, so a gain never shows 0 %

// Copies the 16-bit units up to the terminator.
TWideString FromLiteral(const char16_t* text)
{
    TWideString out;
    for (; *text; ++text)
        out += static_cast<unsigned short>(*text);
    return out;
}

} // namespace

// Example: 1.2349 with 2 decimals gives 123.49, rounded to 123, so 1.23.
double RoundToDecimals(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return double(RoundToClosestInteger(value * scale)) / scale;
}

// Decimals are limited to 0..9. With a fraction the row changes with the focus, since the fraction
// field shows then.
TRealNumberEditUnit::TRealNumberEditUnit(TNumericEditHost& host, int decimals, const unsigned short* suffix, bool isSigned)
    : TNumericEditUnit(host, decimals > 0), suffix_(suffix), decimals_(std::clamp(decimals, 0, 9)), signed_(isSigned)
{
    SetPreferredFocusIndex(Integer);
}

void TRealNumberEditUnit::ValueToTokens(double native)
{
    const double v = NativeToVisual(native, decimals_);
    double lo, hi;
    GetMinMaxVisualValues(&lo, &hi);
    const TWideString suffixText = u" "_ws + suffix_;
    // Without decimals the tokens are made once; later calls only update bounds and text.
    if (decimals_ == 0) {
        // 1. One number token, built once; its bounds follow the control's.
        if (Tokens().IsEmpty()) {
            AddToken(TNumberToken::Create(*this, Integer, 0, lo < 0, lo, hi, 1));
            if (!suffix_.IsEmpty()) {
                TStoneToken* suffix = TStoneToken::Create(*this, 1, suffixText.c_str());
                suffix->SetSelectIfPreviousSelected(true);
                AddToken(suffix);
            }
        }
        auto* number = static_cast<TNumberToken*>(Tokens().GetFirst());
        number->SetMinMax(lo, hi);
        number->ValueToString(v, false, false, true);
        return;
    }
    // 2. Integer and fraction, rebuilt every time. The fraction is rounded with its carry.
    const int focusIndex = GetFocusedTokenIndex();
    Clear();
    // Example with 2 decimals: -3.456 scales to 346, giving "-3" and "46". At -0.004 the scaled
    // value is 0, so no "-" shows. At -0.5 the whole part is 0 and the negative flag keeps the
    // sign.
    const long long scale = static_cast<long long>(std::llround(std::pow(10.0, decimals_)));
    const long long scaled = RoundToClosestInteger(std::fabs(v) * double(scale));
    const bool negative = v < 0 && scaled != 0;
    const double whole = double(scaled / scale);
    const long long fraction = scaled % scale;

    TNumberToken* integer = TNumberToken::Create(*this, Integer, 0, signed_ || lo < 0, std::floor(lo), hi, 1);
    AddToken(integer);
    integer->ValueToString(negative ? -whole : whole, negative, false, true);
    // A zero fraction is hidden unless the control looks focused.
    if (NumericControl().HasApparentFocus() || fraction != 0) {
        AddToken(TStoneToken::Create(*this, -1, u"."_ws.c_str()));
        TNumberToken* digits = TNumberToken::Create(*this, Fraction, u'0', false, 0, double(scale - 1), 1);
        digits->SetDecimals(decimals_);
        AddToken(digits);
        digits->ValueToString(double(fraction), false, false, true);
    }
    if (!suffix_.IsEmpty())
        AddToken(TStoneToken::Create(*this, -1, suffixText.c_str()));
    RestoreFocusIndex(focusIndex);
}

bool TRealNumberEditUnit::TokensToValue(double* value, bool clamp)
{
    const TEditToken* integer = Tokens().GetFirst();
    if (!integer)
        return false;
    // With a shown fraction the row is integer, ".", fraction, so the third token is the digits.
    const TEditToken* third = Tokens()[2];
    double visual;
    if (decimals_ > 0 && third && third->IsEditable()) {
        TWideString digits = third->GetText();
        if (digits.Length() < decimals_)
            digits += TWideString(decimals_ - digits.Length(), u'0');
        const double fraction = ParseTokenNumber(digits, 10) / std::pow(10.0, decimals_);
        visual = std::fabs(integer->StringToValue()) + fraction;
        // The sign is read from the text because "-0" parses as 0: "-0" "." "5" reads as -0.5.
        if (integer->GetText().FindFirst(u'-') >= 0)
            visual = -visual;
    } else {
        visual = integer->StringToValue();
    }
    *value = VisualToNative(visual);
    return TNumericEditUnit::TokensToValue(value, clamp);
}

TPercentEditUnit::TPercentEditUnit(TNumericEditHost& host, int decimals, bool isSigned)
    : TRealNumberEditUnit(host, decimals, FromLiteral(u"%").c_str(), isSigned)
{
}

double TPercentEditUnit::NativeToVisual(double native, int decimals) const
{
    const double percent = native * 100;
    // Gains below 0.01 round up, so any positive gain shows above 0: 0.004 with 0 decimals is 0.4
    // %, shown as 1 %.
    if (native < TinyPercentGain) {
        const double scale = std::pow(10.0, decimals);
        return std::ceil(percent * scale) / scale;
    }
    return RoundToDecimals(percent, decimals);
}

TDecibelEditUnit::TDecibelEditUnit(TNumericEditHost& host, int decimals, bool isSigned)
    : TRealNumberEditUnit(host, decimals, FromLiteral(u"dB").c_str(), isSigned)
{
}

double TDecibelEditUnit::NativeToVisual(double native, int decimals) const
{
    // Gains at or below SilentGain show as -120 dB.
    return RoundToDecimals(20.0 * std::log10(std::max(native, SilentGain)), decimals);
}

double TDecibelEditUnit::VisualToNative(double visual) const
{
    // The inverse of the decibel scale, e.g. -6 dB gives about 0.501.
    return std::pow(10.0, visual * 0.05);
}

TPeriodSampleEditUnit::TPeriodSampleEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics)
    : TRealNumberEditUnit(host, 3, FromLiteral(u"smp").c_str(), false), metrics_(&metrics)
{
}

double TPeriodSampleEditUnit::NativeToVisual(double native, int) const
{
    // The same conversion serves both directions; the decimals are not used.
    return PeriodConversion(metrics_->sampleRate, native);
}

double TPeriodSampleEditUnit::VisualToNative(double visual) const
{
    return PeriodConversion(metrics_->sampleRate, visual);
}
