#pragma once
// TNumericEditValue: the value side of a numeric control, without the window: the committed (initial)
// value, the current value, bounds, default, the modified and valid flags, cancel mode and the typing
// buffer, with the two displays that move a value between the control and its unit.
//
// The control adds the window (painting, notifications, timers); it keeps one of these and forwards the
// host calls of its unit to it.
//
// GetValue answers the current value once the user changed it, else the committed one. SetValue with
// keepUnmodified sets a value without making it a user change, so it becomes the committed value too:
// GetValue then answers it, and neither gaining nor losing the focus nor cancelling an edit ever brings
// back an older value.

#include "base/tstring.h"

#include <functional>

class TNumericEditUnit;

class TNumericEditValue {
public:
    using TValidator = std::function<void(double* value)>; // the parent may change a new value

    double Value() const { return modified_ ? current_ : initial_; }
    double Current() const { return current_; }
    double Initial() const { return initial_; }
    double Min() const { return min_; }
    double Max() const { return max_; }
    double Default() const { return default_; }
    bool IsModified() const { return modified_; }
    bool IsValid() const { return valid_; }
    bool AtMin() const { return atMin_; }
    bool AtMax() const { return atMax_; }
    TString<unsigned short>& Typing() { return typing_; }
    const TString<unsigned short>& Typing() const { return typing_; }

    void SetInitial(double value) { initial_ = current_ = value; }
    void SetDefault(double value) { default_ = value; }
    void SetMinMax(double min, double max) { min_ = min; max_ = max; }
    void MarkModified() { modified_ = true; }
    // From now on the formatted display restores the committed value: the edit is abandoned.
    void SetCancelMode() { cancelMode_ = true; }

    // Reads the tokens with clamping (or takes the committed value in cancel mode), lets the validator
    // change a new value, writes it back through the unit and stores it. Returns whether the value changed.
    bool FormattedDisplay(TNumericEditUnit& unit, const TValidator& validate = {});
    // Reads the tokens without clamping; stores whether they form a valid value (and that value).
    bool UnboundDisplay(TNumericEditUnit& unit);
    // Shows v. With keepUnmodified v becomes the committed value; otherwise it is a user change when it
    // differs from the committed value.
    bool SetValue(TNumericEditUnit& unit, double value, bool keepUnmodified, const TValidator& validate = {});

private:
    void UpdateBounds();

    double initial_ = 0.0;
    double current_ = 0.0;
    double default_ = 0.0;
    double min_ = 0.0;
    double max_ = 0.0;
    bool modified_ = false;
    bool valid_ = true;
    bool cancelMode_ = false;
    bool atMin_ = false;
    bool atMax_ = false;
    TString<unsigned short> typing_;
};
