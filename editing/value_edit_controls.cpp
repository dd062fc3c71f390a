#include "editing/value_edit_controls.h"

namespace {

// Value, bounds and default of a record, and its first unit, without telling anyone.
template <class Control, class Attr>
void TakeAttributes(Control& control, const Attr& attr, long unitFlags, const TEditUnitGerm* germs)
{
    control.SetMinMax(attr.min, attr.max);
    control.SetDefault(attr.defaultValue);
    control.SetValue(attr.value, false, false, true);
    control.InitUnitGerms(germs);
    control.SelectEditUnit(unitFlags, false);
}

}  // namespace

TTimeEditControl::TTimeEditControl(TWindow* parent, const TTimeEditAttr& attr, const TRect& rect, int options)
    : TWindow(parent), TNumericEditControl(parent, attr.id, rect, options), attr_(attr)
{
    TakeAttributes(*this, attr_, attr_.unitFlags, attr_.unitGerms);
}

std::unique_ptr<TNumericEditUnit> TTimeEditControl::CreateNumericUnit(long unitFlags)
{
    return CreateTimeEditUnit(*this, unitFlags, attr_.metrics);
}

TAudioLevelEditControl::TAudioLevelEditControl(TWindow* parent, const TAudioLevelAttr& attr, const TRect& rect,
                                               int options)
    : TWindow(parent), TNumericEditControl(parent, attr.id, rect, options), attr_(attr)
{
    TakeAttributes(*this, attr_, attr_.initialUnitFlags, attr_.unitGerms);
}

std::unique_ptr<TNumericEditUnit> TAudioLevelEditControl::CreateNumericUnit(long unitFlags)
{
    return CreateAudioLevelUnit(*this, unitFlags, attr_);
}

TFrequencyEditControl::TFrequencyEditControl(TWindow* parent, const TFrequencyAttr& attr, const TTimeMetrics* metrics,
                                             const TRect& rect, int options)
    : TWindow(parent), TNumericEditControl(parent, attr.id, rect, options), attr_(attr), metrics_(metrics)
{
    TakeAttributes(*this, attr_, attr_.initialUnitFlags, attr_.unitGerms);
}

std::unique_ptr<TNumericEditUnit> TFrequencyEditControl::CreateNumericUnit(long unitFlags)
{
    return CreateFrequencyUnit(*this, unitFlags, attr_, metrics_);
}
