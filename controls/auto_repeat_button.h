#pragma once
// TAutoRepeatButton: a platform push button that repeats its command while it is held down: the first
// repeat 300 ms after the press, then one every 100 ms, and after ten repeats in a row one every 33 ms.
// Moving the cursor off the button pauses the repeats and starts the count again. The parent is also told
// when the press starts and ends (PressMessage, 1 then 0).

#include "core/control.h"

class TAutoRepeatButton : public TControl {
public:
    static constexpr UINT PressMessage = 0x87D2;  // posted with 1 at the press and 0 at its end
    static constexpr UINT_PTR FirstTimer = 1, RepeatTimer = 2, FastTimer = 3;
    static constexpr UINT FirstDelayMs = 200, RepeatMs = 100, FastMs = 33;
    static constexpr int RepeatsBeforeFast = 10;

    TAutoRepeatButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                      bool isDefault = false, TModule* module = nullptr);
    TAutoRepeatButton(TWindow* parent, int resId, TModule* module = nullptr);

    int GetRepeatCount() const { return count_; }

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvLButtonDown(UINT keys, TPoint point);
    void EvLButtonUp(UINT keys, TPoint point);
    void EvTimer(UINT_PTR id);
    void EvCaptureChanged(HWND gaining);

protected:
    const char* GetClassName() override { return "BUTTON"; }
    void CleanupWindow() override;

private:
    void StartTimer(UINT_PTR id, UINT periodMs);
    void StopTimer();
    void SendCommand();
    void PostPress(bool pressed);

    UINT_PTR timer_ = 0;
    int count_ = 0;
    bool held_ = false;  // the hold outlasted the first delay, or the button was released
};
