#pragma once
// TTokenLinePainting: the line painting of an edit unit's tokens, the sink the units draw through.
//
// Every run a token paints becomes a text element of one TLinePainting: the run's text in its font (the
// painting's default font when the run has none, its bold variant when the run asks for bold), its colours,
// its least width and its placement (the placement values are the elements' position flags). The painting
// remembers, for each element, the token and the character of the token the element starts at, so that a
// point on the painted line maps back to a token and a character in it. The caret of a run becomes the
// line's caret.
//
// Elements are added only through AddRun and removed only by Clear, so the record of tokens always
// matches the line. The tokens are not owned: a line painted from a row that has since been rebuilt still
// answers hit tests with the old token pointers, which the unit only compares with its live tokens.

#include "editing/token_paint_sink.h"
#include "graphics/gdi_object.h"
#include "graphics/line_painting.h"

#include <memory>
#include <vector>

class TDC;

class TTokenLinePainting : public TTokenPaintSink {
public:
    // `defaultFont` (not owned, must outlive the painting) draws the runs without a font of their own; with
    // none, the default interface font. `withBar` keeps room behind the line for a range bar.
    explicit TTokenLinePainting(const TFont* defaultFont = nullptr, bool withBar = false);
    TTokenLinePainting(const TTokenLinePainting&) = delete;
    TTokenLinePainting& operator=(const TTokenLinePainting&) = delete;

    void AddRun(TTokenRun run) override;
    // The width of `text` in `font` (the default font for null), measured as a text element would be.
    int MeasureText(TFont* font, const TWideString& text) override;

    // Deletes every element and forgets the caret.
    void Clear();
    bool IsEmpty() const { return line_.IsEmpty(); }
    int GetCount() const { return line_.GetCount(); }

    // Lays the line out on a screen device context and returns (total width, line height).
    TSize ComputeSize(int xOrigin = 0) { return line_.ComputeSize(xOrigin); }
    // Draws the line into `rect` of `dc`; see TLinePainting::DrawLine.
    TSize DrawLine(TDC& dc, const TRect& rect, int xOrigin, const TColor& background, int backgroundSlot = -1,
                   double barFraction = 0.0)
    {
        return line_.DrawLine(dc, rect, xOrigin, background, backgroundSlot, barFraction);
    }
    bool& CaretVisibility() { return line_.CaretVisibility(); }
    bool HasCaret() const { return line_.GetElementWithCaret() != nullptr; }

    // The token under `point` (client coordinates) of the line drawn into `client` from `xOrigin`, and the
    // character in it: the line is laid out in `client` widened to x from -10000 to 10000, so that points
    // beside a scrolled line still find it. A point in the right half of a character gives the index after
    // it (where a click puts the caret); a point in a run's least width past its text gives the run's end.
    // False for no element, or for an element that belongs to no token (a label's text).
    bool FindTokenAt(const TPoint& point, const TRect& client, int xOrigin, const TEditToken** token,
                     int* charOffset);

    // How far the hit test's layout reaches on either side of the client rectangle's origin.
    static constexpr int HitReach = 10000;

private:
    // The token and characters an element shows.
    struct TElementSource {
        const TLineElement* element;
        const TEditToken* token;
        int firstChar;
        int tokenLength;  // the token's text length when painted: a caret's room after it is no character
    };

    const TFont& FontOf(const TTokenRun& run);
    const TFont& BoldOf(const TFont& font);

    const TFont* defaultFont_;
    std::unique_ptr<TFont> guiFont_;               // the default interface font when none was given
    std::vector<std::unique_ptr<TFont>> boldFonts_; // bold variants made on demand, one per base font
    std::vector<HFONT> boldBases_;                  // the base font of each bold variant
    TLinePainting line_;                            // after the fonts: its elements go before them
    std::vector<TElementSource> sources_;
};
