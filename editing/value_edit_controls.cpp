/*
 * Builds the numeric edit controls of each kind and supplies each one's unit factory. The
 * record-based controls copy their record into attr_ in the initializer list and then apply that
 * copy through TakeAttributes. Their CreateNumericUnit later reads the same copy, so the caller's
 * record need not outlive the control. The other three controls keep only a few parameters and
 * make the same unit whatever unit flags they are given.
 */
#include "editing/value_edit_controls.h"

#include "editing/real_number_edit_unit.h"
#include "editing/time_signature_edit_unit.h"

namespace {

// Value, bounds and default of a record, and its first unit, without telling anyone.
template <class Control, class Attr>
void TakeAttributes(Control& control, const Attr& attr, long unitFlags, const TEditUnitGerm* germs)
{
    // The steps run in this order: bounds, default, value, then the germs. The first unit is
    // selected only after InitUnitGerms has installed the germs.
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
    // Members are initialized before the body runs, so attr_ is already a full copy here. The time
    // record names its flags unitFlags, while the level and frequency records use
    // initialUnitFlags.
    TakeAttributes(*this, attr_, attr_.unitFlags, attr_.unitGerms);
}

std::unique_ptr<TNumericEditUnit> TTimeEditControl::CreateNumericUnit(long unitFlags)
{
    // The unit is built from the control itself and the metrics held in the copied record.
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
    // metrics_ may be null and is passed on unchanged to every unit the control makes.
    TakeAttributes(*this, attr_, attr_.initialUnitFlags, attr_.unitGerms);
}

std::unique_ptr<TNumericEditUnit> TFrequencyEditControl::CreateNumericUnit(long unitFlags)
{
    return CreateFrequencyUnit(*this, unitFlags, attr_, metrics_);
}

// A null suffix becomes an empty string, so suffix_ is always a valid string.
TRealNumberEditControl::TRealNumberEditControl(TWindow* parent, int id, const TRect& rect, int decimals,
                                               const unsigned short* suffix, bool isSigned, int options)
    : TWindow(parent), TNumericEditControl(parent, id, rect, options), decimals_(decimals),
      suffix_(suffix ? TWideString(suffix) : TWideString()), signed_(isSigned)
{
}

std::unique_ptr<TNumericEditUnit> TRealNumberEditControl::CreateNumericUnit(long)
{
    // An empty suffix_ goes back to the unit as null, so a null suffix and an empty one behave the
    // same. The unit flags are ignored.
    return std::make_unique<TRealNumberEditUnit>(*this, decimals_, suffix_.IsEmpty() ? nullptr : suffix_.c_str(),
                                                 signed_);
}

THexEditControl::THexEditControl(TWindow* parent, int id, const TRect& rect, EHexStyle style, int options)
    : TWindow(parent), TNumericEditControl(parent, id, rect, options), style_(style)
{
}

std::unique_ptr<TNumericEditUnit> THexEditControl::CreateNumericUnit(long)
{
    // The unit flags are ignored; every unit gets the style fixed at construction.
    return std::make_unique<THexEditUnit>(*this, style_);
}

TTimeSignatureEditControl::TTimeSignatureEditControl(TWindow* parent, int id, const TRect& rect, int options)
    : TWindow(parent), TNumericEditControl(parent, id, rect, options)
{
}

std::unique_ptr<TNumericEditUnit> TTimeSignatureEditControl::CreateNumericUnit(long)
{
    return std::make_unique<TTimeSignatureEditUnit>(*this);
}
