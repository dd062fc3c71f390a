#pragma once
// TGauge: a progress bar, drawn by the framework as a solid bar or a row of LEDs, or shown by the system's
// progress control when the native mode asks for it. The decision is taken once, when the window is made;
// range, step and value live in the object in both kinds and are pushed to a native control at set-up.
//
// The title, when not empty, is a format that shows the value (for example "%d%%"). It is used as a format
// only when it holds exactly one integer conversion and nothing else that would read an argument;
// otherwise it is shown as it stands (see FormatGaugeTitle).

#include "core/control.h"

#include <string>

// The title shown for `value`: `title` formatted with it when it holds exactly one integer conversion
// (%d or %i, with flags, width and precision of digits only, "%%" for a percent sign), else `title`
// as it stands. At most `maxLength` characters.
std::string FormatGaugeTitle(const std::string& title, int value, std::size_t maxLength = 31);
// `text` with every '%' doubled, for suffixes that are appended to a title format.
std::string EscapePercent(const std::string& text);

class TGauge : public TControl {
public:
    // The common progress messages.
    static constexpr UINT PbmSetRange = WM_USER + 1;
    static constexpr UINT PbmSetPos = WM_USER + 2;
    static constexpr UINT PbmDeltaPos = WM_USER + 3;
    static constexpr UINT PbmSetStep = WM_USER + 4;
    static constexpr UINT PbmStepIt = WM_USER + 5;
    static constexpr int MaxTitleLength = 31;

    TGauge(TWindow* parent, const char* title, int id, int x, int y, int w, int h, bool horizontal = true,
           int margin = 1, TModule* module = nullptr);
    TGauge(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    TGauge(TWindow* parent, int resId, TModule* module = nullptr);

    // The native mode that new gauges of the calling thread start with (0 when a thread starts).
    static void SetDefaultNativeUse(TNativeUse use);
    static TNativeUse GetDefaultNativeUse();

    void SetRange(int lo, int hi);
    void GetRange(int& lo, int& hi) const { lo = min_, hi = max_; }
    void SetStep(int step);
    int GetStep() const { return step_; }
    void SetValue(int value);
    int GetValue() const { return value_; }
    void DeltaValue(int delta);
    void StepIt();
    void SetLed(int spacing, int percentage) { ledSpacing_ = spacing, ledPercent_ = percentage; }
    void SetColor(const TColor& color) { barColor_ = color; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    void SetNativeUse(TNativeUse use) { native_ = use; }
    bool IsNativeInUse() const { return nativeInUse_; }
    const std::string& GetTitle() const { return title_; }

    virtual void PaintBorder(TDC& dc);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    bool EvEraseBkgnd(HDC);

protected:
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASSA& wc) override;
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;

    // The client less the border and the margin.
    TRect InnerRect() const;
    void InvalidateBar();
    bool NativeWindow() const { return nativeInUse_ && Handle; }
    // The title formatted with `value`, as it is drawn.
    std::string TitleText(int value) const { return FormatGaugeTitle(title_, value, MaxTitleLength); }
    // `text` centred in `inner` where it fits, drawn twice: in `inside` clipped to `bar`, in `outside`
    // clipped to the rest of `inner`.
    static void DrawSplitText(TDC& dc, const std::string& text, const TRect& inner, const TRect& bar,
                              const TColor& inside, const TColor& outside);

    std::string title_;
    TNativeUse native_ = TNativeUse::Nothing;
    bool nativeInUse_ = false;
    int min_ = 0, max_ = 100, value_ = 0, step_ = 10;
    int margin_ = 0;
    bool horizontal_ = true;
    int ledSpacing_ = 0;
    int ledPercent_ = 0;
    TColor barColor_ = TColor::SysHighlight;

private:
    void InitVars();
    void PaintLeds(TDC& dc, const TRect& inner);
    void PaintSolid(TDC& dc, const TRect& inner);
};
