#pragma once
// TMessageBar: a one-line bar at the bottom of a frame: a text gadget (30000) stretched across it, and a
// hint text that, while set, replaces the gadgets (a command's hint while a menu or a button is pressed).

#include "frames/gadget_window.h"

#include <optional>
#include <string>

class TTextGadget;

class TMessageBar : public TGadgetWindow {
public:
    static constexpr int TextGadgetId = 30000;
    static constexpr UINT BarId = 32040;
    static constexpr int HintX = 5;

    explicit TMessageBar(TWindow* parent = nullptr, TFont* font = nullptr, TModule* module = nullptr);

    void SetText(const char* text) { SetMessageText(TextGadgetId, text); }
    void SetMessageText(int gadgetId, const char* text);
    // Null removes the hint; a changed hint repaints.
    virtual void SetHintText(const char* text);
    const char* GetHintText() const { return hint_ ? hint_->c_str() : nullptr; }
    void SetHighlightLine(bool on) { highlightLine_ = on; }
    bool GetHighlightLine() const { return highlightLine_; }

    void PaintGadgets(TDC& dc, bool erase, TRect& rect) override;
    void GetInnerRect(TRect& rect) override;
    void GetDesiredSize(TSize& size) override;

private:
    int LineHeight() const { return highlightLine_ ? ::GetSystemMetrics(SM_CYBORDER) : 0; }

    std::optional<std::string> hint_;
    bool highlightLine_ = false;
};
