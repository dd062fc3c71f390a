/*
 * Wraps one FreeType face as a Font with integer, GDI-style metrics. Open loads the face through
 * the shared library, and Configure then sets the pixel size, the synthetic shear and embolden,
 * the vertical metrics, the advances and the line positions; measuring depends on all of these, so
 * Configure has to run first. Advances for code points below 256 are filled once into an array and
 * read without locking, while other advances are loaded on demand into a bounded map under mutex_.
 * Draw holds the same lock while it fetches cached glyph bitmaps, blends them and steps the pen,
 * and then fills the underline and strike-out across the span the pen covered.
 */
#include "platform/text/freetype_font.h"

#include "platform/kernel/utf16.h"

#include <algorithm>
#include <cstring>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace kxp::text {

namespace {

// Shear of a synthesised oblique: x += 0.2126 y, about 12 degrees, as slanted faces lean.
constexpr FT_Fixed kObliqueShear = 0x0366A;
// When the map of other advances reaches this size, it is cleared whole rather than trimmed.
constexpr std::size_t kMaxRememberedAdvances = 65536;

// value * numerator / denominator, rounded half away from zero, in 64 bits.
int ScaleRound(long long value, long long numerator, long long denominator)
{
    // For example, ScaleRound(1901, 16, 2048) is (30416 + 1024) / 2048 = 15, and ScaleRound(-5, 1,
    // 2) is -((5 + 1) / 2) = -3.
    const long long product = value * numerator;
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

struct DesignMetrics {
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    int lineGap = 0;         // external leading in design units
    int strikeOutPosition = 0;
    int strikeOutSize = 0;
};

DesignMetrics ReadDesignMetrics(FT_Face face)
{
    DesignMetrics m;
    m.unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // The OS/2 win metrics are used only when the table exists, is valid and gives a positive
    // height; otherwise the face's ascender and descender serve, and the strike-out values stay
    // zero so that the next block supplies them.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.winAscent = os2->usWinAscent;
        m.winDescent = os2->usWinDescent;
        m.strikeOutPosition = os2->yStrikeoutPosition;
        m.strikeOutSize = os2->yStrikeoutSize;
    } else {
        m.winAscent = std::max<int>(face->ascender, 1);
        m.winDescent = std::max<int>(-face->descender, 0);
    }
    // Fallback strike-out: 22% of the em above the baseline, for example 450 units at 2048 units
    // per em.
    if (m.strikeOutSize <= 0) {
        m.strikeOutPosition = m.unitsPerEm * 22 / 100;
        m.strikeOutSize = std::max<int>(face->underline_thickness, 1);
    }
    if (hhea != nullptr) {
        // The part of the line gap that the win metrics do not already cover.
        const int hheaHeight = hhea->Ascender - hhea->Descender;
        m.lineGap = std::max(0, hhea->Line_Gap - ((m.winAscent + m.winDescent) - hheaHeight));
    }
    return m;
}

}  // namespace

// A negative lfHeight is the em size itself; a positive one is a cell height scaled by unitsPerEm
// over winHeight, so 13 with 2048 and 2384 gives (26624 + 1192) / 2384 = 11. The input is capped
// at 1 << 20 and the result is clamped to 1..kMaxPixelsPerEm.
int FreeTypeFont::PixelsPerEmFor(int lfHeight, int unitsPerEm, int winHeight)
{
    long long ppem = kDefaultPixelsPerEm;
    if (lfHeight < 0)
        ppem = -static_cast<long long>(lfHeight);
    else if (lfHeight > 0)
        ppem = ScaleRound(std::min(lfHeight, 1 << 20), unitsPerEm, std::max(winHeight, 1));
    return int(std::clamp<long long>(ppem, 1, kMaxPixelsPerEm));
}

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(std::shared_ptr<FreeTypeLibrary> library, const FaceFile& file,
                                                 const FontRequest& request, std::string faceName)
{
    if (!library)
        return nullptr;
    FT_Face face = library->OpenFace(file.path);
    if (face == nullptr)
        return nullptr;
    // The handle keeps a reference to the library together with the face, so the library cannot
    // close while this font lives.
    std::unique_ptr<FreeTypeFont> font(new FreeTypeFont(std::make_unique<FaceHandle>(std::move(library), face)));
    font->metrics_.faceName = std::move(faceName);
    font->Configure(file, request);
    return font;
}

FreeTypeFont::FreeTypeFont(std::unique_ptr<FaceHandle> face) : face_(std::move(face)) {}

void FreeTypeFont::Configure(const FaceFile& file, const FontRequest& request)
{
    FT_Face face = face_->get();
    const DesignMetrics design = ReadDesignMetrics(face);
    const int winHeight = design.winAscent + design.winDescent;
    pixelsPerEm_ = PixelsPerEmFor(request.height, design.unitsPerEm, winHeight);
    const int em = pixelsPerEm_;
    const int upem = design.unitsPerEm;

    // 1. Size and style.
    FT_Set_Pixel_Sizes(face, FT_UInt(em), FT_UInt(em));
    // Embedded bitmaps are skipped, so every glyph comes from its outline, the only form that the
    // shear and embolden act on.
    loadFlags_ = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL;
    if (file.synthesizeOblique) {
        // The matrix in 16.16 fixed point is {xx, xy, yx, yy}, so only the xy term leans the
        // glyph.
        FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }
    // For example, an em of 48 emboldens by 2 pixels and an em of 13 by 1; LoadAdvance adds the
    // same amount to every advance.
    if (file.synthesizeBold)
        emboldenPixels_ = std::max(1, em / 24);

    // 2. Vertical metrics. A positive lfHeight asks for an exact cell height, unless it was out of range.
    metrics_.ascent = ScaleRound(design.winAscent, em, upem);
    metrics_.descent = ScaleRound(design.winDescent, em, upem);
    const bool exactCell = request.height > 0 && PixelsPerEmFor(request.height, upem, winHeight) < kMaxPixelsPerEm;
    // When the requested cell height is in range, ascent is capped at it and descent takes the
    // rest, so ascent + descent equals the request exactly: scaled values of 11 and 3 against a
    // request of 13 become 11 and 2.
    if (exactCell) {
        metrics_.ascent = std::min(metrics_.ascent, request.height);
        metrics_.descent = request.height - metrics_.ascent;
    }
    // Internal leading is whatever the cell holds beyond the em, and never less than zero.
    metrics_.internalLeading = std::max(0, metrics_.ascent + metrics_.descent - em);
    metrics_.externalLeading = ScaleRound(design.lineGap, em, upem);

    // 3. Advances, then the horizontal scale that a requested average width asks for.
    for (unsigned ch = 0; ch < 256; ++ch)
        latinGlyph_[ch] = FT_Get_Char_Index(face, ch);
    FillLatinAdvances();
    // The horizontal size is scaled so that the advance of 'x' approaches the requested width;
    // with an em of 16, an 'x' advance of 8 and a width of 10, xEm becomes 20 and all 256 advances
    // are loaded again.
    if (request.width > 0 && latinAdvance_['x'] > 0) {
        const int xEm = std::clamp(ScaleRound(em, std::min(request.width, 1 << 20), latinAdvance_['x']), 1,
                                   kMaxPixelsPerEm);
        FT_Set_Pixel_Sizes(face, FT_UInt(xEm), FT_UInt(em));
        FillLatinAdvances();
    }
    metrics_.aveCharWidth = latinAdvance_['x'];
    // The maximum covers codes 0x20 to 0xFF only, leaving out the control codes.
    metrics_.maxCharWidth = *std::max_element(latinAdvance_.begin() + 0x20, latinAdvance_.end());

    // 4. What the request only reports.
    metrics_.weight = request.weight <= 0 ? 400 : std::min(request.weight, 1000);
    metrics_.italic = request.italic;
    metrics_.underline = request.underline;
    metrics_.strikeOut = request.strikeOut;
    metrics_.fixedPitch = FT_IS_FIXED_WIDTH(face);

    // 5. Underline and strike-out. The underline keeps a free row under the glyphs that sit on the
    //    baseline, and stays inside the cell, as far as the descent has room for both.
    underline_.thickness = std::max(1, ScaleRound(face->underline_thickness, em, upem));
    // FreeType puts underline_position below the baseline as a negative value, so the negation
    // gives a downward offset from the baseline.
    const int centre = ScaleRound(-face->underline_position, em, upem);
    underline_.offset = std::max(1, centre - underline_.thickness / 2);
    // This cap comes after the minimum of 1, so it wins: with a descent of 1 and a thickness of 1
    // the offset becomes 0, and the underline stays inside the cell.
    underline_.offset = std::min(underline_.offset, std::max(0, metrics_.descent - underline_.thickness));
    strikeOut_.thickness = std::max(1, ScaleRound(design.strikeOutSize, em, upem));
    // The strike-out offset is negative, which places it above the baseline.
    strikeOut_.offset = -std::max(1, ScaleRound(design.strikeOutPosition, em, upem));
}

// Every call loads all 256 glyphs again, so Configure pays this twice when a width is requested.
void FreeTypeFont::FillLatinAdvances()
{
    for (unsigned ch = 0; ch < 256; ++ch)
        latinAdvance_[ch] = LoadAdvance(latinGlyph_[ch]);
}

int FreeTypeFont::LoadAdvance(FT_UInt glyph) const
{
    FT_Face face = face_->get();
    if (FT_Load_Glyph(face, glyph, loadFlags_) != 0)
        return 0;
    // The 26.6 advance is rounded to whole pixels: 500 becomes (500 + 32) >> 6 = 8, plus any
    // embolden.
    return int((face->glyph->advance.x + 32) >> 6) + emboldenPixels_;
}

FT_UInt FreeTypeFont::GlyphIndex(char32_t ch) const
{
    return ch < 256 ? latinGlyph_[ch] : FT_Get_Char_Index(face_->get(), ch);
}

// The caller must hold mutex_. A glyph that fails to load is remembered with an advance of 0.
int FreeTypeFont::OtherAdvance(char32_t ch) const
{
    const auto it = otherAdvance_.find(ch);
    if (it != otherAdvance_.end())
        return it->second;
    if (otherAdvance_.size() >= kMaxRememberedAdvances)
        otherAdvance_.clear();
    const int advance = LoadAdvance(GlyphIndex(ch));
    otherAdvance_.emplace(ch, advance);
    return advance;
}

int FreeTypeFont::Advance(char32_t ch) const
{
    if (ch < 256)
        return latinAdvance_[ch];
    const std::lock_guard lock(mutex_);
    return OtherAdvance(ch);
}

// A unit below 256 ends the locked inner loop, so mixed text takes the lock once for each run of
// higher units, and each surrogate pair is decoded into one code point. The total is clamped to
// kCoordLimit.
int FreeTypeFont::Extent(std::span<const WCHAR> text) const
{
    // The hot path of GetTextExtentPoint32: Latin text sums the array without locking.
    long long total = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const WCHAR unit = text[i];
        if (unit < 256) {
            total += latinAdvance_[unit];
            ++i;
            continue;
        }
        const std::lock_guard lock(mutex_);
        while (i < n && text[i] >= 256)
            total += OtherAdvance(NextCodePoint(text, i));
    }
    return int(std::min<long long>(total, kCoordLimit));
}

// Bitmaps are cached by glyph index, so code points that share a glyph share one bitmap. A failed
// load or render caches an empty glyph, which stops later calls from retrying it.
const GlyphBitmap& FreeTypeFont::Glyph(char32_t ch) const
{
    const FT_UInt index = GlyphIndex(ch);
    if (const GlyphBitmap* cached = glyphs_.Find(index))
        return *cached;
    GlyphBitmap glyph;
    FT_Face face = face_->get();
    FT_GlyphSlot slot = face->glyph;
    if (FT_Load_Glyph(face, index, loadFlags_) == 0) {
        if (emboldenPixels_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, emboldenPixels_ * 64);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = int(bitmap.width);
            glyph.height = int(bitmap.rows);
            glyph.coverage.resize(std::size_t(glyph.width) * glyph.height);
            // Rows are copied at the absolute pitch into a buffer packed at exactly width bytes
            // per row.
            const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
            for (int row = 0; row < glyph.height; ++row) {
                // A negative pitch stores the bottom row first.
                const int sourceRow = bitmap.pitch < 0 ? glyph.height - 1 - row : row;
                std::memcpy(glyph.coverage.data() + std::size_t(row) * glyph.width,
                            bitmap.buffer + std::size_t(sourceRow) * stride, std::size_t(glyph.width));
            }
            // 256 grey levels are what FT_RENDER_MODE_NORMAL gives; anything else is scaled to them.
            if (bitmap.num_grays != 256 && bitmap.num_grays > 1)
                for (std::uint8_t& c : glyph.coverage)
                    c = std::uint8_t(std::min(255, c * 255 / (bitmap.num_grays - 1)));
        }
    }
    return glyphs_.Insert(index, std::move(glyph));
}

void FreeTypeFont::Draw(const Surface& surface, std::span<const RECT> clip, int x, int baseline,
                        std::span<const WCHAR> text, const int* dx, COLORREF color) const
{
    // x and baseline pass through StepPen as the later pen steps do.
    const Pixel pixel = ToPixel(color);
    x = StepPen(0, x);
    baseline = StepPen(0, baseline);
    int pen = x;
    {
        const std::lock_guard lock(mutex_);
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t first = i;
            const char32_t ch = NextCodePoint(text, i);
            const GlyphBitmap& glyph = Glyph(ch);  // used before the next lookup can evict it
            BlendGlyph(surface, clip, pen + glyph.left, baseline - glyph.top, glyph, pixel);
            // Every dx entry of the code point is summed, so both units of a surrogate pair move
            // the pen.
            if (dx != nullptr) {
                long long step = 0;
                for (std::size_t k = first; k < i; ++k)
                    step += dx[k];
                pen = StepPen(pen, step);
            } else {
                pen = StepPen(pen, ch < 256 ? latinAdvance_[ch] : OtherAdvance(ch));
            }
        }
    }
    // min and max keep the line rectangles well formed when negative dx values leave the pen left
    // of its start.
    const LONG left = std::min(x, pen);
    const LONG right = std::max(x, pen);
    if (metrics_.underline)
        FillClipped(surface, clip,
                    RECT{left, baseline + underline_.offset, right,
                         baseline + underline_.offset + underline_.thickness},
                    pixel);
    if (metrics_.strikeOut)
        FillClipped(surface, clip,
                    RECT{left, baseline + strikeOut_.offset, right,
                         baseline + strikeOut_.offset + strikeOut_.thickness},
                    pixel);
}

}  // namespace kxp::text
