#pragma once
// "KxTestFont": a face with no outlines, for tests that compute layout and pixels by hand, and the last
// resort when no font file can be opened. All sizes are whole pixels:
//
//   em       = -lfHeight when lfHeight < 0, lfHeight when lfHeight > 0 (the face has no internal leading,
//              so character and cell height are the same), kDefaultEmHeight when lfHeight == 0;
//              clamped to 1 .. kMaxEmHeight
//   ascent   = em - em / 4          descent = em / 4          internal and external leading = 0
//   advance  = lfWidth when lfWidth > 0, otherwise (em + 1) / 2, for every code unit except a low surrogate,
//              which advances 0 (it completes the character its high surrogate began)
//   aveCharWidth = maxCharWidth = advance; the face is fixed-pitch; weight and italic are only reported
//
// A glyph is a solid box in the text colour (full coverage, no anti-aliasing): columns
// [pen, pen + max(1, advance - 1)) and rows [baseline - ascent, baseline), leaving one free column between
// neighbours. Spaces (U+0020, U+00A0), control characters (below U+0020, U+007F) and low surrogates draw
// nothing. The underline is the single row `baseline`, the strike-out the single row
// `baseline - ascent / 2`; both run from the start of the run to the pen position after its last character.

#include "platform/text/font_engine.h"

namespace kxp::text {

class TestFont final : public Font {
public:
    static constexpr const char* FaceName = "KxTestFont";
    static constexpr int kDefaultEmHeight = 11;   // the 8-point default GUI size at 96 dpi
    static constexpr int kMaxEmHeight = 2048;

    // `faceName` is what GetTextFace reports: "KxTestFont", or the requested name when this face stands in
    // for a font that could not be opened.
    TestFont(const FontRequest& request, std::string faceName);

    const FontMetrics& Metrics() const override { return metrics_; }
    int Advance(char32_t ch) const override;
    int Extent(std::span<const WCHAR> text) const override;
    void Draw(const Surface& surface, std::span<const RECT> clip, int x, int baseline,
              std::span<const WCHAR> text, const int* dx, COLORREF color) const override;

    static int EmHeight(int lfHeight);

private:
    FontMetrics metrics_;
    int advance_ = 0;
};

}  // namespace kxp::text
