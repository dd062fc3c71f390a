#pragma once
// TLinePainting: one line of mixed content (text runs, bitmaps, icons, fixed spaces) laid out left to right,
// drawn flicker-free through a pooled off-screen bitmap, hit-tested to a character, with an inverted caret
// and an optional bar behind it that shows where a value lies in its range.
//
// Layout: every element is measured; the line's height is the largest ascent plus the largest descent of
// its text runs; the line is centred in the rectangle's height, and each element sits on the common
// baseline, centred, or at the line's top by its flags. The layout is redone when an element is added or
// changed, or when the height or x origin it was made for change.

#include "base/double_list.h"
#include "graphics/line_elements.h"

class TDC;

class TLinePainting {
public:
    explicit TLinePainting(bool withBar = false) : withBar_(withBar) {}
    TLinePainting(const TLinePainting&) = delete;
    TLinePainting& operator=(const TLinePainting&) = delete;

    // The painting owns what it is given.
    TLineElement* Add(TLineElement* element);
    TLineElement* Prepend(TLineElement* element);
    TSpaceElement* AddSpace(int width);
    // Deletes every element and forgets the caret.
    void Clear();
    bool IsEmpty() const { return elements_.IsEmpty(); }
    int GetCount() const { return elements_.GetCount(); }
    // Calls `callback` on each element in order until it returns false.
    void ForEachElement(bool (*callback)(TLineElement& element, void* data), void* data);

    // The caret before character `index` of `element` (a text element of this line); null for none.
    void SetCaretPosition(TLineElement* element, int index);
    int GetCaretX() const { return caretX_; }
    int GetCaretIndex() const { return caretIndex_; }
    TLineElement* GetElementWithCaret() const { return caretElement_; }
    bool& CaretVisibility() { return caretVisible_; }

    // Lays out on a screen DC (height 0) and returns (total width, line height).
    TSize ComputeSize(int xOrigin = 0);
    // Draws into `rect` of `dc`; the bar fraction (clamped to 0 .. 1) counts only for a painting made with
    // a bar. Returns (total width, line height), or (0, 0) when no off-screen bitmap could be had.
    TSize DrawLine(TDC& dc, const TRect& rect, int xOrigin, const TColor& background, int backgroundSlot = -1,
                   double barFraction = 0.0);
    // The element under `point` (coordinates of `dc`, as `rect`), and the character index in it when asked.
    TLineElement* FindAt(TDC& dc, const TPoint& point, const TRect& rect, int xOrigin, int* charIndex = nullptr,
                         bool upperHalf = false);

    // The element rectangles are in the coordinates of the last layout: DrawLine lays out relative to the
    // rectangle's top-left corner, ComputeSize and FindAt the same way.
    int GetTotalWidth() const { return totalWidth_; }
    int GetLineHeight() const { return lineHeight_; }
    // An element changed in place: the next use lays out again.
    void Invalidate() { dirty_ = true; }

    // The device context's text state while the elements draw: each value is set only when it changes.
    class TDcState {
    public:
        void Font(TDC& dc, HFONT font);
        void BkMode(TDC& dc, int mode);
        void BkColor(TDC& dc, COLORREF colour);
        void TextColor(TDC& dc, COLORREF colour);
        void Reset() { *this = TDcState(); }

    private:
        HFONT font_ = nullptr;
        int bkMode_ = 0;
        COLORREF bkColour_ = CLR_INVALID, textColour_ = CLR_INVALID;
    };
    TDcState& DcState() { return dcState_; }

    // The bar's colour on true-colour displays and on displays of 256 colours or fewer.
    static constexpr COLORREF BarColour = 0xFFD5E7;
    static constexpr COLORREF PaletteBarColour = 0xFFFF00;

private:
    void UpdateSizeData(TDC& dc, int height, int xOrigin);
    void PaintBackground(TDC& dc, const TRect& rect, const TColor& background, int slot);

    TDoubleList<TLineElement> elements_;
    bool dirty_ = true;
    bool withBar_;
    int totalWidth_ = 0, lineHeight_ = 0;
    int laidOutHeight_ = -1, laidOutOrigin_ = 0;
    TLineElement* caretElement_ = nullptr;
    int caretIndex_ = 0;
    int caretX_ = 0;
    bool caretVisible_ = true;
    TDcState dcState_;
};
