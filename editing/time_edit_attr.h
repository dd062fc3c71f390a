#pragma once
// TTimeEditAttr: the attributes a time control is made from (the control copies them whole), and the
// choice of its unit from the unit flags: 0x2 a timecode, else 0x1 a duration, else 0x4 a plain sample
// count, else 0x8 bars and beats.
//
// The control (a window) comes with the edit controls; it keeps a copy of these attributes, sets its
// value, bounds and default from them, and calls CreateTimeEditUnit whenever its unit flags change.

#include "base/time_metrics.h"
#include "editing/edit_unit_germ.h"
#include "editing/numeric_edit_unit.h"

#include <memory>

namespace TimeControlFlags {
constexpr long Time = 0x1;
constexpr long Timecode = 0x2;
constexpr long SampleCount = 0x4;
constexpr long Measure = 0x8;
} // namespace TimeControlFlags

struct TTimeEditAttr {
    const TEditUnitGerm* unitGerms = nullptr;
    int id = -1;
    long unitFlags = 0;
    int reserved1 = 0;
    double value = 0.0;
    double min = 0.0;
    double max = 2147483647.0;
    double defaultValue = 0.0;
    const TTimeMetrics* metrics = nullptr;
    int reserved2 = 0;
};

// The unit for the flags, or null when they select none (or there are no metrics to count time with).
std::unique_ptr<TNumericEditUnit> CreateTimeEditUnit(TNumericEditHost& host, long unitFlags, const TTimeMetrics* metrics);
