#pragma once
// TNumberToken: an integer field in base 10 or 16 with bounds, padding, a sign and digit grouping.
//
// Formatting (ValueToString) and parsing (StringToValue) apply the token's offset (bars counted from 1
// show value + 1), so the unit always deals in the token's own value. A value outside the bounds is
// clamped on request, or shown as it is and reported (the control paints the token as invalid).

#include "editing/edit_token.h"

class TNumberToken : public TEditToken {
public:
    TNumberToken(TEditUnit& unit, int index, unsigned short pad, bool isSigned, double min, double max, long minStep);
    static TNumberToken* Create(TEditUnit& unit, int index, unsigned short pad, bool isSigned, double min,
                                double max, long minStep);
    TEditToken* CreateClone() const override { return new TNumberToken(*this); }

    void SetNiceInteger(bool on) { niceInteger_ = on; }
    void SetPlusSignAlways(bool on) { plusSignAlways_ = on; }
    void SetDecimals(int decimals) { decimals_ = static_cast<unsigned char>(decimals); }
    void SetBase(int base) { base_ = base == 16 ? 16 : 10; maxCharactersDirty(); }
    void SetOffset(int offset) { offset_ = offset; maxCharactersDirty(); }
    void SetMinMax(double min, double max) { min_ = min; max_ = max; maxCharactersDirty(); }
    void SetNaturalDivision(int division) { naturalDivision_ = division; }
    // The first field of a negative composite value ("-500 ms") carries the sign of the whole value: its
    // bounds then hold its magnitude, so that the sign neither clamps it nor marks it invalid.
    void SetBoundsOnMagnitude(bool on) { boundsOnMagnitude_ = on; }
    int GetBase() const { return base_; }
    int GetOffset() const { return offset_; }
    bool IsSigned() const { return signed_; }
    unsigned short GetPadCharacter() const { return pad_; }
    // The most characters of the unformatted bounds (cached).
    int GetMaxDigits() const;

    bool ValueToString(double value, bool negativeZero, bool clamp, bool formatted) override;
    double StringToValue(bool* negative = nullptr) const override;
    bool IsValid() const override;
    double GetMaxPossibleValue() const override { return max_; }
    double GetMinPossibleValue() const override { return min_; }
    int GetNumDecimals() const override { return decimals_; }
    long GetMinStep() const override { return minStep_; }
    double GetSliderStep() const override { return sliderStep_; }
    void SetSliderStep(double step) override { sliderStep_ = step; }
    int GetNaturalDivision() const override { return naturalDivision_; }
    bool AllowOverflow() const override { return true; }
    int ComputeMaxCharacters() const override;

    int OnNewCharacter(unsigned ch, TWideString& typed) override;
    int OnNewCharacter(unsigned ch, bool isKey) override;
    int ProcessCharacter(unsigned ch, TWideString& typed, const TWideString& text) override;

    void CreateGraphicElement(TTokenPaintSink& sink, int colorState, int caretPos, const TInterval<int>* selection,
                              int width, int placement) const override;

    // The digits of an integer-valued double as "%.0lf" writes them (halves to even), without grouping.
    static TWideString FormatWhole(double value);
    // The upper-case base-16 digits of the truncated value, "-" before a negative one.
    static TWideString FormatHex(double value);

private:
    void maxCharactersDirty() { SetMaxCharacters(-1); }

    unsigned short pad_;
    bool signed_;
    bool niceInteger_;
    bool plusSignAlways_ = true;
    unsigned char decimals_ = 0;
    int base_ = 10;
    int offset_ = 0;
    double min_, max_;
    long minStep_;
    int naturalDivision_ = 1000;
    bool boundsOnMagnitude_ = false;
    double sliderStep_ = 1.0;
};

// Parses a number the way the tokens read their texts: blanks, an optional sign, then digits (and in
// base 10 a fraction); reading stops at the first other character. An empty text reads as 0.
double ParseTokenNumber(const TWideString& text, int base);
