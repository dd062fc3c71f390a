/*
 * Builds the null-terminated germ tables that pair each unit's flags with its name, fills the
 * defaults of the level and frequency records, and maps unit flags to a new edit unit. Level
 * units, hertz and pitch are matched by equality. Period units are matched by bit, tested in the
 * order time, bars, samples, so flags holding several period bits get the first of these.
 */
#include "editing/level_frequency_attr.h"

#include "base/static_strings.h"
#include "editing/measure_edit_unit.h"
#include "editing/pitch_edit_unit.h"
#include "editing/real_number_edit_unit.h"
#include "editing/time_edit_unit.h"

namespace {

// The lower gain bound is above 0, so its decibel value stays finite: 20·log10(2^-24) is about
// -144.5 dB.
constexpr double SmallestGain = 5.960464477539063e-08; // 2^-24
// Ids handed to GetStaticString for the unit names in the germ tables.
constexpr int DecibelsName = 19032, PercentName = 19033;
constexpr int HertzName = 19027, PitchName = 19028, PeriodTimeName = 19029, PeriodBarsName = 19030,
              PeriodSamplesName = 19031;

} // namespace

const TEditUnitGerm* AudioLevelUnitGerms()
{
    // The static table is built on the first call and returned on every call after. The zero-flag
    // entry ends it for CountUnitGerms.
    static const TEditUnitGerm table[] = {
        {LevelUnitFlags::Decibels, GetStaticString(DecibelsName)},
        {LevelUnitFlags::Percent, GetStaticString(PercentName)},
        {0, nullptr},
    };
    return table;
}

const TEditUnitGerm* FrequencyUnitGerms()
{
    static const TEditUnitGerm table[] = {
        {FrequencyUnitFlags::Hertz, GetStaticString(HertzName)},
        {FrequencyUnitFlags::Pitch, GetStaticString(PitchName)},
        {FrequencyUnitFlags::PeriodTimeUnit, GetStaticString(PeriodTimeName)},
        {FrequencyUnitFlags::PeriodBarsUnit, GetStaticString(PeriodBarsName)},
        {FrequencyUnitFlags::PeriodSamples, GetStaticString(PeriodSamplesName)},
        {0, nullptr},
    };
    return table;
}

int CountUnitGerms(const TEditUnitGerm* germs)
{
    int count = 0;
    // Counts entries up to the terminating zero flags. A null table counts 0.
    while (germs && germs[count].unitFlags != 0)
        ++count;
    return count;
}

TAudioLevelAttr::TAudioLevelAttr()
{
    value = 1.0;
    min = SmallestGain;
    max = 1.0;
    defaultValue = 1.0;
    unitGerms = AudioLevelUnitGerms();
    decimals = 2;
    // Off: level values are unsigned.
    flag = false;
}

TFrequencyAttr::TFrequencyAttr()
{
    value = 100.0;
    min = 1.0;
    max = 20000.0;
    defaultValue = 220.0;
    unitGerms = FrequencyUnitGerms();
    decimals = 3;
    // On: pitch is shown with cents.
    flag = true;
}

std::unique_ptr<TNumericEditUnit> CreateAudioLevelUnit(TNumericEditHost& host, long unitFlags, const TMultiUnitAttr& attr)
{
    if (unitFlags == LevelUnitFlags::Decibels)
        return std::make_unique<TDecibelEditUnit>(host, attr.decimals, attr.flag);
    if (unitFlags == LevelUnitFlags::Percent)
        return std::make_unique<TPercentEditUnit>(host, attr.decimals, attr.flag);
    // Any other flags, including a combination of both level bits, select no unit.
    return nullptr;
}

std::unique_ptr<TNumericEditUnit> CreateFrequencyUnit(TNumericEditHost& host, long unitFlags, const TMultiUnitAttr& attr,
                                                      const TTimeMetrics* metrics)
{
    if (unitFlags == FrequencyUnitFlags::Hertz) {
        auto unit = std::make_unique<TRealNumberEditUnit>(host, attr.decimals, u"Hz"_ws.c_str(), false);
        unit->SetLogBarGraph(true);
        unit->SetScrollScale(1);
        return unit;
    }
    if (unitFlags == FrequencyUnitFlags::Pitch)
        return std::make_unique<TPitchEditUnit>(host, attr.flag);
    // Only the period units need the metrics. Without them, every remaining flag selects nothing.
    if (!metrics)
        return nullptr;
    // PeriodTimeUnit 0x7C1 holds bit 0x1 and so reaches the time unit with all its flags.
    // PeriodBarsUnit 0x800008 lacks 0x1 but holds 0x8, so it reaches the bars unit.
    if (unitFlags & FrequencyUnitFlags::PeriodTime)
        return std::make_unique<TPeriodTimeEditUnit>(host, *metrics, static_cast<int>(unitFlags));
    if (unitFlags & FrequencyUnitFlags::PeriodBars)
        return std::make_unique<TPeriodMeasureEditUnit>(host, *metrics, static_cast<int>(unitFlags));
    if (unitFlags & FrequencyUnitFlags::PeriodSamples)
        return std::make_unique<TPeriodSampleEditUnit>(host, *metrics);
    return nullptr;
}
