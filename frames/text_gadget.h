#pragma once
// Gadgets that show a line of text: TTextGadget (the plain one), TModeGadget (a status-bar indicator that
// lights while its key is toggled on or held) and TextGadget (a text with its own colours that can send a
// command on a click).

#include "frames/gadget.h"
#include "graphics/color.h"

#include <memory>
#include <string>

class TFont;

class TTextGadget : public TGadget {
public:
    enum TAlign { Left = 0, Center = 1, Right = 2 };

    // `font` (owned) may be null: the shared gadget font is used, bold when SetBold asks.
    TTextGadget(int id = 0, int borderStyle = Recessed, int align = Left, int numChars = 10,
                const char* text = nullptr, TFont* font = nullptr);
    ~TTextGadget() override;

    const char* GetText() const { return text_.c_str(); }
    // An equal text changes nothing; another asks for a layout and repaints.
    virtual void SetText(const char* text);
    void SetBold(bool bold) { bold_ = bold; }
    int GetNumChars() const { return numChars_; }

    void GetDesiredSize(TSize& size, bool horizontal) override;
    void Paint(TDC& dc) override;

protected:
    virtual const TFont& TextFont() const;
    // The text extent and the font's height and widths, measured on the screen.
    TSize TextExtent() const;
    TEXTMETRICA FontMetrics() const;
    virtual int CharWidth() const { return FontMetrics().tmMaxCharWidth; }
    // Paints the text into `inner` (gadget coordinates).
    void PaintText(TDC& dc, const TRect& inner);

    std::string text_;
    int align_;
    int numChars_;
    std::unique_ptr<TFont> font_;
    bool bold_ = false;
    TColor textColor_ = TColor::SysBtnText;
    TColor backColor_ = TColor::Sys3dFace;
};

class TModeGadget : public TTextGadget {
public:
    TModeGadget(int virtualKey, const char* text, int id = 0, int borderStyle = Recessed, int align = Center,
                TFont* font = nullptr);
    int GetVirtualKey() const { return virtualKey_; }
    // Enabled while a lock key (caps, insert, num, scroll) is toggled on, or another key is held down.
    void OnIdle() override;

private:
    int virtualKey_;
};

class TextGadget : public TTextGadget {
public:
    TextGadget(int id = 0, int borderStyle = Recessed, int align = Left, int numChars = 10, const char* text = nullptr);

    void SetColors(const TColor& text, const TColor& background);
    // Commands posted to the application's main window on a left or right click (0: none).
    void SetClickCommands(int left, int right) { leftCommand_ = left, rightCommand_ = right; }
    // The layout changes only when the length grows or shrinks by more than 3 characters.
    void SetText(const char* text) override;
    void Paint(TDC& dc) override;
    void LButtonUp(UINT modKeys, const TPoint& point) override;
    void RButtonUp(UINT modKeys, const TPoint& point) override;

protected:
    const TFont& TextFont() const override;
    int CharWidth() const override { return FontMetrics().tmAveCharWidth; }

private:
    // Posts `command` to the main window; false when there is none to post.
    bool PostCommand(int command) const;

    int leftCommand_ = 0;
    int rightCommand_ = 0;
};
