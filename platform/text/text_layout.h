#pragma once
// The layout behind DrawText, as a pure function: from text, a rectangle, DT_ flags and a measurer to the
// runs to draw and the rectangle the text needs. It draws nothing and knows no device context, so that it
// can be tested with the test face and reused by anything that formats text.
//
// Steps: 1. split the text into paragraphs at "\r\n", "\n" or "\r" (not with DT_SINGLELINE);
// 2. turn "&x" into an underlined x and "&&" into "&" (not with DT_NOPREFIX); 3. measure every character;
// 4. wrap paragraphs at spaces (DT_WORDBREAK); 5. shorten lines wider than the rectangle (ellipsis flags);
// 6. place lines and runs by the alignment flags; 7. compute the bounding rectangle and the height.
// See platform/text/text.h for the choices where Windows leaves room.

#include "platform/text/font_engine.h"
#include "platform/text/text.h"

#include <optional>
#include <span>
#include <vector>

namespace kxp::text {

// What layout needs to know of a font. Extents must add up: the extent of a run is the sum of the extents
// of its characters (true of every face of the engine, which does not kern).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int Extent(std::span<const WCHAR> text) const = 0;
    // out[i] = the extent of text[0, i), for i in 0 .. text.size() (out holds text.size() + 1 values); inside
    // a surrogate pair the value is unspecified. The default measures one character at a time; a measurer
    // that can do it in one pass overrides it.
    virtual void CumulativeExtents(std::span<const WCHAR> text, std::span<int> out) const;
    virtual int Height() const = 0;  // ascent + descent
    virtual int ExternalLeading() const = 0;
    virtual int AveCharWidth() const = 0;
};

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(const Font& font) : font_(font) {}
    int Extent(std::span<const WCHAR> text) const override { return font_.Extent(text); }
    int Height() const override { return font_.Metrics().Height(); }
    int ExternalLeading() const override { return font_.Metrics().externalLeading; }
    int AveCharWidth() const override { return font_.Metrics().aveCharWidth; }

private:
    const Font& font_;
};

inline constexpr int kDefaultTabLength = 8;  // characters between tab stops

// A piece of a line drawn with one text call; lines split into runs at expanded tabs.
struct TextRun {
    std::vector<WCHAR> text;
    int x = 0;  // left edge of the run
};

// The character a prefix marks, to be underlined.
struct PrefixMark {
    int x = 0;
    int width = 0;
};

struct TextLine {
    int x = 0;      // left edge of the line
    int y = 0;      // top of the line's cell
    int width = 0;
    std::vector<TextRun> runs;            // empty with DT_PREFIXONLY
    std::optional<PrefixMark> prefix;     // none with DT_HIDEPREFIX or DT_NOPREFIX
};

struct TextLayout {
    std::vector<TextLine> lines;
    int lineHeight = 0;
    RECT bounds{};    // what DT_CALCRECT reports
    int height = 0;   // what DrawText returns
    bool clip = true; // drawing stays inside the rectangle (no DT_NOCLIP)
    bool calcRect = false;  // DT_CALCRECT: measure only, draw nothing
};

// `tabLength` is the distance between tab stops in average character widths; DT_TABSTOP in `format`
// overrides it with bits 8..15 (and those bits then carry no flags).
TextLayout LayOutText(std::span<const WCHAR> text, const RECT& rect, UINT format, const TextMeasurer& measurer,
                      int tabLength = kDefaultTabLength);

}  // namespace kxp::text
