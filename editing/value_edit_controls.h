#pragma once
// The value controls of one unit: TRealNumberEditControl (a number with decimals and a suffix),
// THexEditControl (an integer in base 16) and TTimeSignatureEditControl (a time signature).
//
// The value controls made from attribute records: TTimeEditControl (a sample count as a duration, a
// timecode, a plain count or bars and beats), TAudioLevelEditControl (a linear gain in decibels or
// percent) and TFrequencyEditControl (hertz, pitch, or the period as time, bars or samples). Each copies
// its record, takes value, bounds and default from it, installs the unit menu of its germs and makes its
// unit from the unit flags whenever they change.

#include "editing/hex_edit_unit.h"
#include "editing/level_frequency_attr.h"
#include "editing/numeric_edit_control.h"
#include "editing/time_edit_attr.h"

class TTimeEditControl : public TNumericEditControl {
public:
    TTimeEditControl(TWindow* parent, const TTimeEditAttr& attr, const TRect& rect, int options = 0);
    const TTimeEditAttr& Attributes() const { return attr_; }

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;

private:
    TTimeEditAttr attr_;
};

class TAudioLevelEditControl : public TNumericEditControl {
public:
    TAudioLevelEditControl(TWindow* parent, const TAudioLevelAttr& attr, const TRect& rect, int options = 0);

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;

private:
    TAudioLevelAttr attr_;
};

class TFrequencyEditControl : public TNumericEditControl {
public:
    // `metrics` (not owned, must outlive the control) count the period units; without them those units
    // are not offered.
    TFrequencyEditControl(TWindow* parent, const TFrequencyAttr& attr, const TTimeMetrics* metrics,
                          const TRect& rect, int options = 0);

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;

private:
    TFrequencyAttr attr_;
    const TTimeMetrics* metrics_;
};

class TRealNumberEditControl : public TNumericEditControl {
public:
    // `suffix` (may be null) is copied.
    TRealNumberEditControl(TWindow* parent, int id, const TRect& rect, int decimals, const unsigned short* suffix,
                           bool isSigned, int options = 0);

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;

private:
    int decimals_;
    TWideString suffix_;
    bool signed_;
};

class THexEditControl : public TNumericEditControl {
public:
    THexEditControl(TWindow* parent, int id, const TRect& rect, EHexStyle style, int options = 0);

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;

private:
    EHexStyle style_;
};

class TTimeSignatureEditControl : public TNumericEditControl {
public:
    TTimeSignatureEditControl(TWindow* parent, int id, const TRect& rect, int options = 0);

protected:
    std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) override;
};
