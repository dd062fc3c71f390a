/*
 * Picks the edit unit for a time control's flags. A sample count without time or timecode needs no
 * metrics and is a plain integer. Every other unit counts with the metrics, checked in the order
 * timecode, time, measure.
 */
#include "editing/time_edit_attr.h"

#include "editing/measure_edit_unit.h"
#include "editing/real_number_edit_unit.h"
#include "editing/time_edit_unit.h"
#include "editing/timecode_edit_unit.h"

std::unique_ptr<TNumericEditUnit> CreateTimeEditUnit(TNumericEditHost& host, long unitFlags, const TTimeMetrics* metrics)
{
    // Flags 0x5 (time plus sample count) skip this branch and give a duration unit.
    if (unitFlags & TimeControlFlags::SampleCount && !(unitFlags & (TimeControlFlags::Time | TimeControlFlags::Timecode)))
        return std::make_unique<TRealNumberEditUnit>(host, 0, u"smp"_ws.c_str(), false);
    if (!metrics)
        return nullptr;
    if (unitFlags & TimeControlFlags::Timecode)
        return std::make_unique<TTimecodeEditUnit>(host, *metrics, unitFlags);
    if (unitFlags & TimeControlFlags::Time)
        return std::make_unique<TTimeEditUnit>(host, *metrics, unitFlags);
    if (unitFlags & TimeControlFlags::Measure)
        return std::make_unique<TMeasureEditUnit>(host, *metrics, static_cast<int>(unitFlags));
    return nullptr;
}
