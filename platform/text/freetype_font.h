#pragma once
// A face rendered by FreeType at one size. All metrics are whole pixels, computed once when the face opens:
//
//   pixels per em  = -lfHeight when lfHeight < 0; for lfHeight > 0 (a cell height) the em that makes
//                    winAscent + winDescent fill the cell, rounded; for lfHeight == 0 the default 11
//                    (8 points at 96 dpi); clamped to 1 .. kMaxPixelsPerEm
//   ascent         = winAscent scaled to the em and rounded
//   descent        = winDescent scaled and rounded; for a positive lfHeight, the rest of the cell, so that
//                    ascent + descent is exactly the requested cell height
//   internalLeading = ascent + descent - pixels per em (never below 0)
//   externalLeading = the part of the font's line gap that its win metrics do not already hold, scaled
//   aveCharWidth   = the advance of "x": the lower-case letters set the average width of running text,
//                    and one glyph keeps the value exact and cheap (OS/2 xAvgCharWidth averages every glyph
//                    of a large font and comes out far too wide)
//   maxCharWidth   = the widest advance of U+0020..U+00FF
//   underline      = the font's underline, at least one row below the baseline, kept inside the descent
//   strike-out     = the font's strike-out stroke, above the baseline
//   lfWidth > 0    = the face is scaled horizontally so that the average width becomes lfWidth
//
// Glyphs are hinted (native TrueType hinting, engine pinned by FreeTypeLibrary) and rendered as 8-bit grey
// coverage at whole-pixel pen positions, so an advance is always an integer and a glyph image is the same
// wherever it is drawn. Advances of U+0000..U+00FF sit in an array filled when the face opens; others are
// looked up once and remembered. There is no kerning: the extent of a run is the sum of its advances, as
// GetTextExtentPoint32 reports it.
//
// Thread-safety: Metrics, and Advance/Extent of Latin text, only read. Other lookups and Draw lock the face.

#include "platform/text/font_engine.h"
#include "platform/text/font_mapping.h"
#include "platform/text/freetype_library.h"
#include "platform/text/glyph_cache.h"

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kxp::text {

class FreeTypeFont final : public Font {
public:
    static constexpr int kDefaultPixelsPerEm = 11;
    static constexpr int kMaxPixelsPerEm = 512;
    static constexpr std::size_t kGlyphCacheBytes = 2 << 20;

    // Null when the file cannot be opened as a scalable font.
    static std::unique_ptr<FreeTypeFont> Open(std::shared_ptr<FreeTypeLibrary> library, const FaceFile& file,
                                              const FontRequest& request, std::string faceName);

    const FontMetrics& Metrics() const override { return metrics_; }
    int Advance(char32_t ch) const override;
    int Extent(std::span<const WCHAR> text) const override;
    void Draw(const Surface& surface, std::span<const RECT> clip, int x, int baseline,
              std::span<const WCHAR> text, const int* dx, COLORREF color) const override;

    int PixelsPerEm() const { return pixelsPerEm_; }

    // A horizontal line of the face: rows [baseline + offset, baseline + offset + thickness).
    struct Stroke {
        int offset = 0;
        int thickness = 1;
    };
    Stroke Underline() const { return underline_; }
    Stroke StrikeOut() const { return strikeOut_; }

    // Pixels per em for an lfHeight, given the face's design units per em and win ascent + descent.
    static int PixelsPerEmFor(int lfHeight, int unitsPerEm, int winHeight);

private:
    explicit FreeTypeFont(std::unique_ptr<FaceHandle> face);

    void Configure(const FaceFile& file, const FontRequest& request);
    void FillLatinAdvances();
    // These run under mutex_ (or in the constructor, before the face is shared).
    int LoadAdvance(FT_UInt glyph) const;
    FT_UInt GlyphIndex(char32_t ch) const;
    const GlyphBitmap& Glyph(char32_t ch) const;
    int OtherAdvance(char32_t ch) const;

    std::unique_ptr<FaceHandle> face_;
    FontMetrics metrics_;
    int pixelsPerEm_ = kDefaultPixelsPerEm;
    FT_Int32 loadFlags_ = 0;
    int emboldenPixels_ = 0;  // > 0 when bold is synthesised
    Stroke underline_;
    Stroke strikeOut_;
    std::array<int, 256> latinAdvance_{};
    std::array<FT_UInt, 256> latinGlyph_{};

    mutable std::mutex mutex_;
    mutable std::unordered_map<char32_t, int> otherAdvance_;
    mutable GlyphCache glyphs_{kGlyphCacheBytes};
};

}  // namespace kxp::text
