#pragma once
// The attributes of the two multi-unit controls, the audio level control (decibels or percent of a
// linear gain) and the frequency control (hertz, pitch, or the period as time, bars or samples), and the
// choice of their unit from the unit flags. Both records share one layout; each has its own defaults.
//
// The controls (windows) come with the edit controls; they copy their record, set value, bounds and
// default from it, select the initial unit without notifying, install the germ table, and create their
// unit through these functions on every change of unit.

#include "base/time_metrics.h"
#include "editing/edit_unit_germ.h"
#include "editing/numeric_edit_unit.h"

#include <memory>

namespace LevelUnitFlags {
constexpr long Decibels = 0x1;
constexpr long Percent = 0x2;
} // namespace LevelUnitFlags

namespace FrequencyUnitFlags {
constexpr long Hertz = 0x10;          // tested by equality
constexpr long Pitch = 0x20;          // tested by equality
constexpr long PeriodTime = 0x1;      // bit
constexpr long PeriodBars = 0x8;      // bit
constexpr long PeriodSamples = 0x4;   // bit
constexpr long PeriodTimeUnit = 0x7C1;
constexpr long PeriodBarsUnit = 0x800008;
} // namespace FrequencyUnitFlags

struct TMultiUnitAttr {
    int id = -1;
    long initialUnitFlags = 0;  // the caller sets one of the table's units
    double value;
    double min;
    double max;
    double defaultValue;
    const TEditUnitGerm* unitGerms;
    int decimals;
    bool flag;                  // audio level: signed values; frequency: pitch with cents
};

struct TAudioLevelAttr : TMultiUnitAttr {
    TAudioLevelAttr();
};

struct TFrequencyAttr : TMultiUnitAttr {
    TFrequencyAttr();
};

// The unit for the flags, or null when they select none.
std::unique_ptr<TNumericEditUnit> CreateAudioLevelUnit(TNumericEditHost& host, long unitFlags, const TMultiUnitAttr& attr);
// Period units need the metrics; without them those flags select none.
std::unique_ptr<TNumericEditUnit> CreateFrequencyUnit(TNumericEditHost& host, long unitFlags, const TMultiUnitAttr& attr,
                                                      const TTimeMetrics* metrics);
