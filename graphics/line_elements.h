#pragma once
// The elements of a line painting: text runs with their own font and colours, bitmaps, icons and fixed
// spaces. Each knows its size, draws itself at the rectangle the layout gave it and, for text, finds the
// character under a point and the x of a caret. Elements belong to the painting they are added to.
//
// Text is held as 16-bit units and shown in the system code page, one byte per unit (a unit the code page
// cannot show becomes '?'), so character indexes are the same in both forms.

#include "base/double_list.h"
#include "base/geometry.h"
#include "base/tstring.h"
#include "graphics/color.h"
#include "platform/win32.h"

#include <string>
#include <vector>

class TBitmap;
class TDC;
class TFont;
class TIcon;
class TLinePainting;

class TLineElement : public TListElement {
public:
    // How the element's content sits: within its least width, and against the line.
    enum EAbsolutePosition : unsigned {
        LeftInMinWidth = 0x1,
        CentredInMinWidth = 0x2,
        RightInMinWidth = 0x4,
        CentredVertically = 0x20,
        OnBaseline = 0x40,
    };

    TRect rect;             // after layout; right and bottom exclusive
    int descent = -1;       // the font's descent for text, -1 for every other kind
    int minWidth = -1;      // the least width, -1 for none
    int contentWidth = 0;   // the width of what the element shows (ComputeSize)
    unsigned flags = 0;
    TLinePainting* painting = nullptr;

    // Measures the element and sets contentWidth; returns its width and height.
    virtual TSize ComputeSize(TDC& dc) = 0;
    virtual void Draw(TDC& dc) = 0;
    // The character index under `point` (-1 for none or past the end); with `upperHalf` a point in the
    // right half of a character gives the next index.
    virtual int FindAtomA(TDC& dc, const TPoint& point, bool upperHalf);
    // The x of a caret before character `index`.
    virtual int ComputeCaretPosition(TDC& dc, int index);

    virtual bool IsText() const { return false; }
    // Where the content starts inside the element, by its least width and alignment flags.
    int AdjustLeftPosition(int left) const;
};

class TTextElement : public TLineElement {
public:
    static TTextElement* Create(const TString<unsigned short>& text, const TFont& font, const TColor& background,
                                const TColor& textColour, int minWidth = -1, unsigned flags = OnBaseline);

    void SetText(const TString<unsigned short>& text);
    void SetColors(const TColor& background, const TColor& textColour);
    const TString<unsigned short>& GetText() const { return text_; }
    const std::string& GetShownText() const { return shown_; }
    int Length() const { return int(shown_.size()); }

    TSize ComputeSize(TDC& dc) override;
    void Draw(TDC& dc) override;
    int FindAtomA(TDC& dc, const TPoint& point, bool upperHalf) override;
    int ComputeCaretPosition(TDC& dc, int index) override;
    bool IsText() const override { return true; }

private:
    TTextElement(const TString<unsigned short>& text, HFONT font, const TColor& background, const TColor& textColour);

    TString<unsigned short> text_;
    std::string shown_;        // the code-page form
    std::vector<int> rights_;  // the right edge of each character from the text's start (ComputeSize)
    HFONT font_;
    TColor background_, textColour_;
};

class TBitmapElement : public TLineElement {
public:
    // The bitmap is the caller's and must outlive the element.
    static TBitmapElement* Create(const TBitmap& bitmap, int leftMargin = 0, int rightMargin = 0,
                                  unsigned flags = CentredVertically);
    TSize ComputeSize(TDC& dc) override;
    void Draw(TDC& dc) override;

private:
    TBitmapElement(HBITMAP bitmap, int leftMargin, int rightMargin);
    HBITMAP bitmap_;
    int leftMargin_, rightMargin_;
    TSize size_;
};

class TIconElement : public TLineElement {
public:
    // The icon is the caller's and must outlive the element.
    static TIconElement* Create(const TIcon& icon, int leftMargin = 0, int rightMargin = 0,
                                unsigned flags = CentredVertically);
    TSize ComputeSize(TDC& dc) override;
    void Draw(TDC& dc) override;

private:
    TIconElement(HICON icon, TSize size, int leftMargin, int rightMargin);
    HICON icon_;
    TSize size_;
    int leftMargin_, rightMargin_;
};

class TSpaceElement : public TLineElement {
public:
    static TSpaceElement* Create(int width);
    TSize ComputeSize(TDC&) override { return TSize(contentWidth = width_, 0); }
    void Draw(TDC&) override {}

private:
    explicit TSpaceElement(int width) : width_(width) { flags = LeftInMinWidth | CentredVertically; }
    int width_;
};
