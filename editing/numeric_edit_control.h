#pragma once
// TNumericEditControl: an edit control of a double value with bounds, a default and two steps. The value
// is stepped by keys, the wheel, the spin buttons (repeating every 60 ms while held) and vertical drags;
// typed characters collect in a typing buffer that commits 1000 ms after the last key or when the focus
// leaves; a value history and a unit menu are offered through the border buttons, and the range of the
// value shows in a label when the mouse rests on the control.
//
// The parent hears of the value: before a new value is taken, WM_COMMAND with code ValidateCode lets it
// change the double that lParam points to; after a change, its OnNewControlValue(control) is asked first
// (IsTracking says whether the change is part of a gesture still going on), and when that answers false
// WM_COMMAND comes with code TrackingCode during a gesture and ChangedCode otherwise, lParam pointing to
// the value.

#include "editing/edit_control.h"
#include "editing/numeric_edit_unit.h"
#include "editing/numeric_edit_value.h"
#include "editing/value_history.h"

#include <memory>
#include <string>

class TNumericEditControl : public TEditControl, public TNumericEditHost {
public:
    static constexpr WORD ValidateCode = 0x87D3;
    static constexpr WORD ChangedCode = 0x87D4;
    static constexpr WORD TrackingCode = 0x87D5;
    // Asks the control to open its popup sliders.
    static constexpr UINT OpenSlidersMessage = 34780;
    static constexpr int RangeLabelDelayMs = 1000;
    static constexpr int EmptyHistoryStringId = 19026;

    TNumericEditControl(TWindow* parent, int id, int options);
    TNumericEditControl(TWindow* parent, int id, const TRect& rect, int options);
    ~TNumericEditControl() override;

    // --- Value.
    void SetValue(double v, bool notify = false, bool tracking = false, bool keepUnmodified = true);
    void SetValue(long v, bool notify = false, bool tracking = false, bool keepUnmodified = true)
    {
        SetValue(double(v), notify, tracking, keepUnmodified);
    }
    void SetValue(float v, bool notify = false, bool tracking = false, bool keepUnmodified = true)
    {
        SetValue(double(v), notify, tracking, keepUnmodified);
    }
    void SetValue(int v, bool notify = false, bool tracking = false, bool keepUnmodified = true)
    {
        SetValue(double(v), notify, tracking, keepUnmodified);
    }
    // The current value once the user changed it, else the committed one; with flush a pending commit of
    // typed characters runs first.
    void GetValue(double* value, bool flush = false);
    void GetValue(float* value, bool flush = false);
    void GetValue(long* value, bool flush = false);  // truncated towards zero
    double Value(bool flush = false)
    {
        double v = 0;
        GetValue(&v, flush);
        return v;
    }
    // Whether the tokens form a value without clamping.
    bool IsValidValue();
    void SetMin(double min);
    void SetMax(double max);
    void SetMinMax(double min, double max);
    double MinValue() const override { return value_.Min(); }
    double MaxValue() const override { return value_.Max(); }
    void SetStep(long small, long large);
    long SmallStep() const { return smallStep_; }
    long LargeStep() const { return largeStep_; }
    void SetDefault(double value) { value_.SetDefault(value); }
    void SetDefaultValue();
    void SetCancelMode() override;
    // Whether the change the parent is told of belongs to a gesture still going on.
    bool IsTracking() const { return tracking_; }
    TNumericEditUnit* CurrentEditUnit() const { return static_cast<TNumericEditUnit*>(EditUnit()); }
    const TNumericEditValue& ValueModel() const { return value_; }

    // --- History.
    void AllowHistory(const char* name, int size, bool restoreOnLoad);
    const TValueHistory& History() const { return history_; }
    void OnSaveConfig(TConfig& config, long version) override;
    void OnLoadConfig(TConfig& config, long version) override;

    // --- The numeric host (what the unit asks of its control).
    double CurrentValue() const override { return value_.Current(); }
    TWideString& TypingBuffer() override { return value_.Typing(); }
    bool IsValueValid() const override { return value_.IsValid(); }
    void MarkModified() override;
    void FormattedDisplay(bool notify) override;
    void UnboundDisplay() override;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;

protected:
    // The unit for the flags; null when they select none.
    virtual std::unique_ptr<TNumericEditUnit> CreateNumericUnit(long unitFlags) = 0;
    std::unique_ptr<TEditUnit> CreateEditUnit(long unitFlags) final;

    // Opens the popup sliders of the unit (TPopupSlider::CreateInstance with the unit, horizontal when the
    // popup slider's horizontal setting is on). The popup slider window is not part of the framework yet:
    // the base version opens nothing and answers false; a control that has one overrides this.
    virtual bool OpenPopupSliders() { return false; }

    void SetupNewEditUnit() override;
    void ValidateInput() override;
    void OnGetFocus() override;
    void OnLooseFocus() override;
    void OnSpinnerDown(EButton button, unsigned modifiers) override;
    void OnSpinnerUp() override;
    bool CanFlashCaret() const override { return value_.Typing().IsEmpty(); }
    bool IsBeingTyped() const override { return !value_.Typing().IsEmpty(); }
    void ClearFocusedToken() override;
    void OnInputCharacter(unsigned ch, bool isKey) override;
    bool OnKeyDown(unsigned key) override;
    void OnDoubleClick(unsigned modifiers, const TPoint& point) override;
    void OnMouseMove(unsigned modifiers, const TPoint& point) override;
    void OnLButtonDown(unsigned modifiers, const TPoint& point) override;
    void OnLButtonUp(unsigned modifiers, const TPoint& point) override;
    void ParentNotifyNewString(bool final) override;
    bool IsButtonEnabled(EButton button) const override;
    void ShowHistoryMenu(const TRect& screenRect, bool) override;
    LPCSTR CursorAt(const TPoint& point) const override;
    void CleanupWindow() override;

private:
    void Construct();
    void EvMouseWheel(UINT keys, int delta, TPoint screen);
    void EvRButtonDown(UINT modifiers, TPoint point);
    void EvOpenSliders();

    // Lets the parent change a new value (WM_COMMAND, ValidateCode).
    void ParentValidate(double* value);
    // Tells the parent of the value: OnNewControlValue, else WM_COMMAND.
    void ParentNotifyValue(bool tracking);
    void Display(bool formatted, bool notify);
    // Steps the focused token as keys do: notifies without tracking, beeps when nothing changed.
    void StepBy(int delta, bool tracking);
    void PasteValue();
    bool ParseThroughUnit(const std::string& text, double* value);
    void DragTo(const TPoint& point, unsigned modifiers);
    void EndDrag();
    TRect RangeLabelBound() const;

    TNumericEditValue value_;
    long smallStep_ = 1;
    long largeStep_ = 10;
    bool tracking_ = false;
    bool trackingContext_ = false;   // the steps now under way are part of a gesture
    bool notifiedTracking_ = false;  // the last notification was a tracking one
    double notifiedValue_ = 0.0;
    bool everNotified_ = false;
    int pixelsPerInch_ = 96;
    // Dragging.
    bool dragging_ = false;
    bool dragMoved_ = false;
    TPoint dragStart_;
    double dragStartValue_ = 0.0;
    int dragDelta_ = 0;
    // History.
    TValueHistory history_;
    std::string historyName_;
    int historySize_ = 0;
    bool historyRestore_ = false;
    bool historyLoaded_ = false;
};
