/*
 * Keeps the control's values and flags and moves them through the unit: the formatted display
 * reads the row with clamping and writes it back, the unbounded one only reads.
 */
#include "editing/numeric_edit_value.h"

#include "editing/numeric_edit_unit.h"

void TNumericEditValue::UpdateBounds()
{
    // Exact comparison: a value only near a bound sets neither flag.
    atMin_ = current_ == min_;
    atMax_ = current_ == max_;
}

bool TNumericEditValue::FormattedDisplay(TNumericEditUnit& unit, const TValidator& validate)
{
    const double before = current_;
    double value = current_;
    // Cancel mode brings back the committed value; a row that cannot be read keeps the current
    // value.
    if (cancelMode_)
        value = initial_;
    else if (!unit.TokensToValue(&value, true))
        value = current_;
    if (validate && value != current_)
        validate(&value);
    current_ = value;
    unit.ValueToTokens(value);
    valid_ = true;
    UpdateBounds();
    return current_ != before;
}

bool TNumericEditValue::UnboundDisplay(TNumericEditUnit& unit)
{
    double value = current_;
    // An unreadable or out-of-range row leaves the current value and only clears the valid flag.
    valid_ = unit.TokensToValue(&value, false);
    if (valid_)
        current_ = value;
    UpdateBounds();
    return valid_;
}

bool TNumericEditValue::SetValue(TNumericEditUnit& unit, double value, bool keepUnmodified, const TValidator& validate)
{
    if (keepUnmodified) {
        initial_ = value;
        modified_ = false;
    } else {
        modified_ = value != initial_;
    }
    current_ = value;
    if (validate)
        validate(&current_);
    // The tokens are written, then read back clamped; this second pass gets no validator.
    unit.ValueToTokens(current_);
    return FormattedDisplay(unit);
}
