#pragma once
// The font engine: turns a logical font request into a rasterised face with integer metrics, measures
// text and draws glyph runs into a surface. It knows nothing of device contexts: the text functions of the
// graphics layer (TextOut, ExtTextOut, GetTextMetrics, GetTextExtentPoint32 ...) resolve the DC's font
// with `Font::Get`, then measure and draw through it.
//
// Faces come from FreeType with the DejaVu family; "KxTestFont" is a deterministic face reserved for tests
// (fixed advance and box glyphs), so that a test can compute layout and pixels by hand.

#include "platform/graphics/surface.h"
#include "platform/kernel/win32_types.h"

#include <memory>
#include <span>
#include <string>

namespace kxp::text {

// What a LOGFONT asks for, in device pixels (96 dpi).
struct FontRequest {
    std::string face;          // face name as given ("MS Sans Serif", "Courier New", "KxTestFont" ...)
    int height = 0;            // lfHeight: < 0 character height, > 0 cell height, 0 default size
    int width = 0;             // lfWidth: 0 for the face's natural width
    int weight = 400;          // FW_NORMAL
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE pitchAndFamily = 0;   // FIXED_PITCH / FF_MODERN pick the monospaced face when the name says nothing
    BYTE charSet = 0;

    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
    std::string faceName;      // the name GetTextFace reports: the requested face when it was mapped
    int Height() const { return ascent + descent; }
};

class Font {
public:
    virtual ~Font() = default;

    // The face for a request; equal requests share one object. Never null: an unknown face maps to the
    // default sans face.
    static std::shared_ptr<const Font> Get(const FontRequest& request);

    virtual const FontMetrics& Metrics() const = 0;
    // Advance of one character in whole pixels (cached per face).
    virtual int Advance(char32_t ch) const = 0;
    // Sum of the advances of a run of UTF-16 code units.
    virtual int Extent(std::span<const WCHAR> text) const = 0;

    // Draws a run with its baseline origin at (x, baseline), blending anti-aliased glyph coverage with
    // `color` and touching only pixels inside the clip rectangles (surface coordinates, disjoint). `dx`,
    // when given, holds one advance per code unit and replaces the natural advances. Underline and
    // strike-out lines are drawn when the face asks for them.
    virtual void Draw(const Surface& surface, std::span<const RECT> clip, int x, int baseline,
                      std::span<const WCHAR> text, const int* dx, COLORREF color) const = 0;
};

}  // namespace kxp::text
