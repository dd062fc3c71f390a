#pragma once
// TNumericEditUnit: the unit of a numeric control. Converts between the control's value and the tokens,
// steps the focused token, jumps to its bounds, prepares the popup sliders and builds the range label.
//
// Native and visual values: the control stores a native value (a gain, a sample count, a period); the
// tokens show a visual one (decibels, seconds, percent). NativeToVisual/VisualToNative convert; they are
// the identity unless a unit says otherwise.
//
// Stepping re-enters the control: the step writes the token, then asks the control's formatted display
// to read the tokens back (carrying or clamping what overflowed) and to write the value again through
// ValueToTokens, which may rebuild the whole row.

#include "editing/edit_unit.h"
#include "editing/slider_germs.h"

#include <memory>

class TNumberToken;

class TNumericEditUnit : public TEditUnit {
public:
    TNumericEditUnit(TNumericEditHost& host, bool reshapeWithFocus);

    TNumericEditHost& NumericControl() const { return host_; }

    // --- The unit contract.
    // Reads the tokens; false when they form no valid value. The base version is the range check that
    // every unit ends with: a value outside the control's bounds becomes that bound with `clamp`, and is
    // refused without it.
    virtual bool TokensToValue(double* value, bool clamp) = 0;
    // Builds the row if it is empty, then sets every token's text from the value.
    virtual void ValueToTokens(double native) = 0;
    virtual double NativeToVisual(double native, int decimals) const { (void)decimals; return native; }
    virtual double VisualToNative(double visual) const { return visual; }

    // --- Sliders.
    virtual void PrepareSliders();
    virtual void SlidersToValue(const TSliderValue* values, int count, double* value) { (void)values; (void)count; (void)value; }
    virtual void ValueToSlider(double value, int tokenIndex, long start, double* out);
    void NotifySliderEditing(bool open);
    void AddSlider(int tokenIndex, int rank, int min, int max, double step, long start, int color, bool logarithmic = false);
    const TDoubleList<TSpinSliderFactory>* Sliders() const { return sliders_.get(); }
    void ResetSliders() { sliders_.reset(); }

    // --- Stepping (each returns whether the control's value changed).
    virtual double OnDeltaChange(const TEditToken& token, double value, long delta) const;
    bool ChangeFocusedTokenBy(int delta, bool notify);
    bool SetMaxFocusedTokenValue();
    bool SetMinFocusedTokenValue();
    bool SetFocusedTokenValue(long value);
    // The sign rule: a negative composite value steps by its magnitude. See the source for the rule.
    bool ProcessStep(int* delta);

    // --- Reading without disturbing.
    virtual double GetTokenRange() const;
    // The text the unit would show for a value; the row, its texts and the focus stay as they were.
    virtual TWideString ConvertAsString(double native);
    bool GetMinMaxTokenValues(int tokenIndex, double* min, double* max) const;
    void GetMinMaxVisualValues(double* lo, double* hi) const;
    int GetNaturalDivision(int tokenIndex) const;

    // --- The range label: "Range <lower>  /  <upper>" built into a sink, its size around the line and the
    // length of its bar. The popup text that shows it calls these.
    void BuildRangeLabel(TTokenPaintSink& sink);
    TSize RangeLabelSize(const TSize& lineSize) const;
    int RangeLabelBarPixels(int labelWidth) const;

    int OnNewCharacter(unsigned ch, bool isKey) override;
    void ClearFocusedToken() override;
    float ComputeExtent() const override;
    void OnNewFocusedToken() override;

protected:
    bool ValueIsValid() const override { return host_.IsValueValid(); }
    bool IsBeingTyped() const override { return !host_.TypingBuffer().IsEmpty(); }
    // The digits of a fraction token after a step that went below 0 borrow from the integer part.
    bool StepFraction(TEditToken& token, int delta);
    bool JumpToBound(bool toMax);

private:
    class TRowKeeper;

    TNumericEditHost& host_;
    std::unique_ptr<TDoubleList<TSpinSliderFactory>> sliders_;
};
