#pragma once
// TGroupBoxEx: an etched group box whose caption may carry a check box. With the check box the caption,
// the square and the gap between them form the hot area: a click or the space bar there switches the
// state, and the parent hears of every change (by the user or the program) through WM_COMMAND with the
// code CheckNotifyCode. The rest of the box answers HTTRANSPARENT, so that clicks there reach the window
// below (the dialog, or the controls the box surrounds).
//
// The check state lives in the object and survives re-creation of the window. Only the hot area is
// repainted when the state, the focus, the press or the enabled state changes; the background is the
// parent's.

#include "core/control.h"
#include "graphics/gdi_object.h"

#include <memory>
#include <string>

class TGroupBoxEx : public TControl {
public:
    static constexpr int HasCheckBox = 0x1;
    static constexpr int SharedCaptionFont = 0x2;  // the bold caption font; a leading blank is dropped
    static constexpr UINT CheckNotifyCode = 0x87D8;

    TGroupBoxEx(TWindow* parent, int id, int options, bool checked);
    TGroupBoxEx(TWindow* parent, int id, int x, int y, int w, int h, int options, bool checked);
    static TGroupBoxEx* New(TWindow* parent, int id, int options, bool checked);
    // Attaches to an existing group box (a "BUTTON" of style BS_GROUPBOX, as dialog templates make): the
    // object subclasses it, keeps its text and font, and paints it with the etched look. Such a box has
    // no check box (a template cannot ask for one).
    explicit TGroupBoxEx(HWND handle, TModule* module = nullptr);

    bool IsChecked() override { return checked_; }
    void SetCheck(bool check) override;
    void Switch() { SetCheck(!checked_); }
    void SetWindowText(const char* text) override;

    int GetOptions() const { return options_; }
    bool IsPressed() const { return pressed_; }
    const std::string& GetCaption() const { return caption_; }
    // The geometry computed by InitSizes, in client coordinates.
    const TRect& GetCheckRect() const { return checkRect_; }
    const TRect& GetCaptionRect() const { return captionRect_; }
    const TRect& GetGapRect() const { return gapRect_; }
    const TRect& GetFrameRect() const { return frameRect_; }
    TRect GetUnderline() const { return underline_; }  // (x1, y, x2, y + 1); empty without a mnemonic
    bool HotAreaContains(const TPoint& point) const;

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    LRESULT EvNCHitTest(TPoint screen);
    void EvLButtonDown(UINT keys, TPoint point);
    void EvMouseMove(UINT keys, TPoint point);
    void EvLButtonUp(UINT keys, TPoint point);
    void EvCaptureChanged(HWND gaining);
    void EvKeyDown(UINT key);
    void EvKeyUp(UINT key);
    void EvSetFocus(HWND);
    void EvKillFocus(HWND);
    void EvEnable(bool enabled);
    void EvSize(UINT, TSize) { InitSizes(); }
    LRESULT EvGetDlgCode() { return (options_ & HasCheckBox) ? DLGC_BUTTON : DLGC_STATIC; }
    void EvSetFont(HFONT font, bool redraw);
    HFONT EvGetFont() { return font_; }
    bool EvEraseBkgnd(HDC) { return true; }
    // Paints through Paint even when attached to a system group box, whose own look it replaces.
    void EvPaint();

protected:
    const char* GetClassName() override { return "KxGroupBox"; }
    void GetWindowClass(WNDCLASSA& wc) override;
    void SetupWindow() override;
    void Paint(TDC& dc, bool erase, TRect& rect, void* param) override;
    // Tells the parent of the new state.
    virtual void OnNewState();

    void InitSizes();
    void InvalidateHotArea();

private:
    void Init(int options, bool checked);
    HFONT CaptionFont();
    void PaintFrameLines(TDC& dc, const TRect& client);
    void PaintCaption(TDC& dc);

    int options_ = 0;
    bool checked_ = false;
    bool enabled_ = true;
    bool focused_ = false;
    bool pressed_ = false;
    int baseUnit_ = 0;
    HFONT font_ = nullptr;
    std::unique_ptr<TFont> boldFont_;
    TColor textColor_ = TColor::SysBtnText;
    std::string caption_;
    int mnemonic_ = -1;  // index in caption_ of the mnemonic character, -1 without one
    TRect checkRect_, captionRect_, gapRect_, frameRect_, underline_;
};
