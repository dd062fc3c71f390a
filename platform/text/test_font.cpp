/*
 * Implements the test face. EmHeight turns a requested height into pixels, and the constructor
 * derives the metrics and the single advance from it. Advance and Extent charge that advance per
 * code unit, except for low surrogates. Draw fills one box per drawn unit through FillClipped,
 * then the underline and strike-out rows across the run, with every pen position kept in range by
 * StepPen.
 */
#include "platform/text/test_font.h"

#include "platform/text/glyph_raster.h"

#include <algorithm>

namespace kxp::text {

namespace {

bool IsLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool DrawsNothing(WCHAR unit)
{
    return unit <= 0x20 || unit == 0x7F || unit == 0xA0 || IsLowSurrogate(unit);
}

}  // namespace

int TestFont::EmHeight(int lfHeight)
{
    if (lfHeight == 0)
        return kDefaultEmHeight;
    // Compare before negating: -INT_MIN does not exist.
    if (lfHeight < -kMaxEmHeight || lfHeight > kMaxEmHeight)
        return kMaxEmHeight;
    // For example, -12 and 12 both give 12, and -5000 gives kMaxEmHeight.
    return lfHeight < 0 ? -lfHeight : lfHeight;
}

TestFont::TestFont(const FontRequest& request, std::string faceName)
{
    const int em = EmHeight(request.height);
    // With lfWidth 0 and em 11, the advance is (11 + 1) / 2 = 6, the ascent 11 - 2 = 9 and the
    // descent 2.
    advance_ = request.width > 0 ? std::min(request.width, kMaxEmHeight) : (em + 1) / 2;
    metrics_.ascent = em - em / 4;
    metrics_.descent = em / 4;
    metrics_.aveCharWidth = advance_;
    metrics_.maxCharWidth = advance_;
    metrics_.weight = request.weight;
    metrics_.italic = request.italic;
    metrics_.underline = request.underline;
    metrics_.strikeOut = request.strikeOut;
    metrics_.fixedPitch = true;
    metrics_.faceName = std::move(faceName);
}

int TestFont::Advance(char32_t ch) const
{
    return ch >= 0xDC00 && ch <= 0xDFFF ? 0 : advance_;
}

int TestFont::Extent(std::span<const WCHAR> text) const
{
    long long units = 0;
    for (const WCHAR unit : text)
        units += IsLowSurrogate(unit) ? 0 : 1;
    // Counted in long long and capped at kCoordLimit, so a long text cannot overflow int; a
    // surrogate pair counts once, through its high unit.
    return int(std::min<long long>(units * advance_, kCoordLimit));
}

void TestFont::Draw(const Surface& surface, std::span<const RECT> clip, int x, int baseline,
                    std::span<const WCHAR> text, const int* dx, COLORREF color) const
{
    const Pixel pixel = ToPixel(color);
    // Advance 6 gives 5-pixel boxes with one free column; advance 1 still gives 1-pixel boxes,
    // with no gap.
    const int boxWidth = std::max(1, advance_ - 1);
    baseline = StepPen(0, baseline);
    const int top = baseline - metrics_.ascent;
    int pen = StepPen(0, x);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!DrawsNothing(text[i]))
            FillClipped(surface, clip, RECT{pen, top, pen + boxWidth, baseline}, pixel);
        // A non-null dx gives one step per code unit, low surrogates included, in place of the
        // face's own advance.
        pen = StepPen(pen, dx ? dx[i] : (IsLowSurrogate(text[i]) ? 0 : advance_));
    }
    // Negative dx steps can leave the pen left of the start, so the lines run from the smaller end
    // to the larger.
    const LONG left = std::min(StepPen(0, x), pen);
    const LONG right = std::max(StepPen(0, x), pen);
    if (metrics_.underline)
        FillClipped(surface, clip, RECT{left, baseline, right, baseline + 1}, pixel);
    if (metrics_.strikeOut) {
        const int row = baseline - metrics_.ascent / 2;
        FillClipped(surface, clip, RECT{left, row, right, row + 1}, pixel);
    }
}

}  // namespace kxp::text
