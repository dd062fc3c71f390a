// Blits between DCs: BitBlt, StretchBlt, MaskBlt, TransparentBlt and AlphaBlend.
//
// Colour conversion between monochrome and colour targets follows the Win32 rules: a colour source pixel
// equal to the source DC's background colour becomes 1 (white) in a monochrome destination and every other
// pixel 0 (black); a monochrome source's 0 pixels take the destination DC's text colour and its 1 pixels
// the destination's background colour.
#include "platform/graphics/gdi_paint.h"
#include "platform/graphics/gdi_raster.h"
#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace kxp;
using namespace kxp::gdi;

namespace {

// How source pixels turn into destination pixels before the raster operation.
struct Conversion {
    enum class Kind { None, MonoToColor, ColorToMono } kind = Kind::None;
    Pixel zero = 0;    // mono 0 in colour
    Pixel one = 0;     // mono 1 in colour
    Pixel srcBk = 0;   // colour that becomes mono 1

    static Conversion Between(const Dc& src, const Dc& dst)
    {
        Conversion c;
        if (src.IsMono() && !dst.IsMono()) {
            c.kind = Kind::MonoToColor;
            c.zero = dst.Realize(dst.state.textColor);
            c.one = dst.Realize(dst.state.bkColor);
        } else if (!src.IsMono() && dst.IsMono()) {
            c.kind = Kind::ColorToMono;
            c.srcBk = ToPixel(src.Resolve(src.state.bkColor));
        }
        return c;
    }
    bool Needed() const { return kind != Kind::None; }
    Pixel operator()(Pixel p) const
    {
        switch (kind) {
        case Kind::MonoToColor: return (p & RgbMask) ? one : zero;
        case Kind::ColorToMono: return (p & RgbMask) == srcBk ? RgbMask : 0;
        default: return p & RgbMask;
        }
    }
};

// A stretch mapping from destination offsets [first, first + count) to source offsets (nearest neighbour,
// pixel centres), with mirroring when the two extents differ in sign. Only the visible part of the
// destination is mapped, so absurd extents cost nothing.
std::vector<int> Mapping(int destExtent, int srcExtent, LONG first, LONG count)
{
    const long long n = destExtent < 0 ? -(long long)destExtent : destExtent;
    const long long m = srcExtent < 0 ? -(long long)srcExtent : srcExtent;
    const bool mirror = (destExtent < 0) != (srcExtent < 0);
    std::vector<int> map(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::size_t j = 0; j < map.size(); ++j) {
        const long long i = first + (long long)j;
        const long long k = (2 * i + 1) * m / (2 * n);
        map[j] = int(mirror ? m - 1 - k : k);
    }
    return map;
}

// Normalises a rectangle given by origin and signed extent: a negative extent runs left (or up) from
// the origin pixel, which it includes, so mirroring into [x, x + w) is written (x + w - 1, -w).
RECT Span(int x, int y, int w, int h)
{
    RECT r{x, y, x + w, y + h};
    if (w < 0) r = RECT{x + w + 1, r.top, x + 1, r.bottom};
    if (h < 0) r = RECT{r.left, y + h + 1, r.right, y + 1};
    return r;
}

// Everything a blit needs, resolved once: destination rectangle in surface coordinates, the source
// surface and its rectangle, the stretch maps, and the pixel conversion.
struct BlitPlan {
    RECT dest{};           // surface coordinates of the destination
    RECT src{};            // surface coordinates of the source (normalised)
    RECT mapped{};         // the part of `dest` that can be visible: the maps cover it
    std::vector<int> xmap; // surface column - mapped.left -> source column offset
    std::vector<int> ymap;
    Conversion convert;
    // How a shrinking blit merges the source pixels that fall on one destination pixel (the stretch mode).
    enum class Merge { Nearest, And, Or, Average } merge = Merge::Nearest;
    std::vector<std::pair<int, int>> xblock;  // surface column - mapped.left -> source columns [first, last)
    std::vector<std::pair<int, int>> yblock;

    int X(LONG x) const { return xmap[std::size_t(x - mapped.left)]; }
    int Y(LONG y) const { return ymap[std::size_t(y - mapped.top)]; }
};

// The source blocks of a shrinking axis: destination i of n covers [i * m / n, (i + 1) * m / n). Axes
// that grow or mirror keep one (nearest) source pixel per destination pixel.
std::vector<std::pair<int, int>> Blocks(int destExtent, int srcExtent, LONG first, const std::vector<int>& map)
{
    const long long n = destExtent < 0 ? -(long long)destExtent : destExtent;
    const long long m = srcExtent < 0 ? -(long long)srcExtent : srcExtent;
    std::vector<std::pair<int, int>> blocks(map.size());
    const bool shrink = m > n && (destExtent < 0) == (srcExtent < 0);
    for (std::size_t j = 0; j < map.size(); ++j) {
        if (!shrink) {
            blocks[j] = {map[j], map[j] + 1};
            continue;
        }
        const long long i = first + (long long)j;
        const int begin = int(i * m / n);
        const int end = std::max(begin + 1, int((i + 1) * m / n));
        blocks[j] = {begin, end};
    }
    return blocks;
}

void PlanMerge(BlitPlan& plan, int stretchMode, int w, int h, int sw, int sh)
{
    const bool shrinking = std::abs(sw) > std::abs(w) || std::abs(sh) > std::abs(h);
    if (!shrinking || stretchMode == COLORONCOLOR) return;
    plan.merge = stretchMode == BLACKONWHITE   ? BlitPlan::Merge::And
               : stretchMode == WHITEONBLACK   ? BlitPlan::Merge::Or
                                               : BlitPlan::Merge::Average;
    plan.xblock = Blocks(w, sw, plan.mapped.left - plan.dest.left, plan.xmap);
    plan.yblock = Blocks(h, sh, plan.mapped.top - plan.dest.top, plan.ymap);
}

// The merged value of a source block clipped to the source surface.
Pixel MergeBlock(const Surface& s, const BlitPlan& plan, std::pair<int, int> xb, std::pair<int, int> yb)
{
    const int x0 = std::max(0, int(plan.src.left) + xb.first), x1 = std::min(s.width, int(plan.src.left) + xb.second);
    const int y0 = std::max(0, int(plan.src.top) + yb.first), y1 = std::min(s.height, int(plan.src.top) + yb.second);
    Pixel acc = plan.merge == BlitPlan::Merge::And ? RgbMask : 0;
    unsigned long sum[3] = {0, 0, 0};
    unsigned long count = 0;
    for (int y = y0; y < y1; ++y) {
        const Pixel* row = s.Row(y);
        for (int x = x0; x < x1; ++x) {
            const Pixel p = row[x] & RgbMask;
            switch (plan.merge) {
            case BlitPlan::Merge::And: acc &= p; break;
            case BlitPlan::Merge::Or: acc |= p; break;
            default:
                sum[0] += p & 0xFF;
                sum[1] += (p >> 8) & 0xFF;
                sum[2] += (p >> 16) & 0xFF;
                ++count;
                break;
            }
        }
    }
    if (plan.merge != BlitPlan::Merge::Average) return acc;
    if (count == 0) return 0;
    return Pixel(sum[0] / count) | (Pixel(sum[1] / count) << 8) | (Pixel(sum[2] / count) << 16);
}

bool Plan(Dc& dst, Dc& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh, BlitPlan& plan)
{
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return false;
    plan.dest = dst.ToSurface(Span(x, y, w, h));
    plan.src = src.ToSurface(Span(sx, sy, sw, sh));
    plan.mapped = RectIntersect(plan.dest, dst.Clip().Box());
    plan.xmap = Mapping(w, sw, plan.mapped.left - plan.dest.left, plan.mapped.right - plan.mapped.left);
    plan.ymap = Mapping(h, sh, plan.mapped.top - plan.dest.top, plan.mapped.bottom - plan.mapped.top);
    plan.convert = Conversion::Between(src, dst);
    return true;
}

// Runs `row(destRow, y, x0, x1, sourceRowPixels)` for each visible run of the destination whose source
// pixels exist, with the source pixels converted and stretched into a buffer.
template <class F>
void ForEachRun(Dc& dst, const Surface& srcSurface, const BlitPlan& plan, F&& row)
{
    const RECT srcBounds{0, 0, srcSurface.width, srcSurface.height};
    const Region visible = dst.Clip().Clipped(plan.dest);
    std::vector<Pixel> buffer;
    for (const RECT& r : visible.Rects()) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            const LONG sy = plan.src.top + plan.Y(y);
            if (sy < srcBounds.top || sy >= srcBounds.bottom) continue;
            const Pixel* srcRow = srcSurface.Row(int(sy));
            // Columns whose source lies outside the source surface are left alone.
            LONG x = r.left;
            while (x < r.right) {
                auto inside = [&](LONG cx) {
                    const LONG s = plan.src.left + plan.X(cx);
                    return s >= srcBounds.left && s < srcBounds.right;
                };
                while (x < r.right && !inside(x)) ++x;
                LONG end = x;
                while (end < r.right && inside(end)) ++end;
                if (end > x) {
                    const int n = int(end - x);
                    buffer.resize(std::size_t(n));
                    if (plan.merge == BlitPlan::Merge::Nearest) {
                        for (int i = 0; i < n; ++i)
                            buffer[std::size_t(i)] =
                                plan.convert(srcRow[plan.src.left + plan.X(x + i)]);
                    } else {
                        const auto yb = plan.yblock[std::size_t(y - plan.mapped.top)];
                        for (int i = 0; i < n; ++i)
                            buffer[std::size_t(i)] = plan.convert(
                                MergeBlock(srcSurface, plan, plan.xblock[std::size_t(x + i - plan.mapped.left)], yb));
                    }
                    row(dst.Target().Row(int(y)) + x, y, x, n, buffer.data());
                }
                x = end;
            }
        }
    }
}

// A copy of the source area, used when source and destination share pixels so that the source is read
// before it is overwritten.
struct Snapshot {
    std::vector<Pixel> pixels;
    Surface surface;
};

// The surface to read the source rectangle `area` (surface coordinates of the source DC) from. When the
// source is the destination's own surface, the part of `area` inside it is copied first and `area` is
// moved into the copy's coordinates.
const Surface& SourceSurface(Dc& dst, Dc& src, RECT& area, Snapshot& snapshot)
{
    const Surface& s = src.Target();
    if (s.top != dst.Target().top) return s;
    const RECT inside = RectIntersect(area, RECT{0, 0, s.width, s.height});
    const int w = int(inside.right - inside.left);
    const int h = int(inside.bottom - inside.top);
    snapshot.pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(snapshot.pixels.data() + std::size_t(y) * w, s.Row(int(inside.top) + y) + inside.left,
                    std::size_t(w) * sizeof(Pixel));
    snapshot.surface = Surface{snapshot.pixels.data(), w, h, w};
    area = RECT{area.left - inside.left, area.top - inside.top, area.right - inside.left, area.bottom - inside.top};
    return snapshot.surface;
}

BOOL Blit(HDC destHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, int sw, int sh, DWORD rop)
{
    const BYTE rop3 = Rop3Of(rop);
    if (!RopUsesSource(rop3)) return PatBlt(destHandle, x, y, w, h, rop);
    DrawAccess dst(destHandle);
    DrawAccess src(srcHandle, false);
    if (!dst || !src) return FALSE;
    BlitPlan plan;
    if (!Plan(*dst, *src, x, y, w, h, sx, sy, sw, sh, plan)) return TRUE;
    PlanMerge(plan, dst->state.stretchMode, w, h, sw, sh);
    const PatternSource pattern = CurrentBrushPattern(*dst);
    if (RopUsesPattern(rop3) && pattern.IsNull()) return TRUE;
    Snapshot snapshot;
    const Surface& source = SourceSurface(*dst, *src, plan.src, snapshot);
    const RowOp op = RopRow(rop3);
    std::vector<Pixel> patternRow;
    std::vector<BYTE> mask;
    const bool direct = !plan.convert.Needed() && w == sw && h == sh && w > 0 && h > 0;
    if (direct) {
        // Unscaled, unconverted: the operation runs straight on the source rows; a solid pattern row is
        // made once.
        const bool usesPattern = RopUsesPattern(rop3);
        if (usesPattern && pattern.IsSolid()) patternRow.assign(std::size_t(plan.dest.right - plan.dest.left), pattern.SolidPixel());
        const Region visible = dst->Clip().Clipped(plan.dest);
        const RECT srcBounds{0, 0, source.width, source.height};
        const LONG dx = plan.src.left - plan.dest.left;
        const LONG dy = plan.src.top - plan.dest.top;
        for (const RECT& r0 : visible.Rects()) {
            const RECT r = RectIntersect(r0, RECT{srcBounds.left - dx, srcBounds.top - dy, srcBounds.right - dx, srcBounds.bottom - dy});
            const int n = int(r.right - r.left);
            for (LONG yy = r.top; yy < r.bottom; ++yy) {
                const Pixel* p = nullptr;
                if (usesPattern && pattern.IsSolid()) {
                    p = patternRow.data();
                } else if (usesPattern) {
                    patternRow.resize(std::size_t(n));
                    mask.resize(std::size_t(n));
                    pattern.Row(int(r.left), int(yy), n, patternRow.data(), pattern.HasMask() ? mask.data() : nullptr);
                    p = patternRow.data();
                }
                op(dst->Target().Row(int(yy)) + r.left, source.Row(int(yy + dy)) + r.left + dx, p, n);
            }
        }
        return TRUE;
    }
    ForEachRun(*dst, source, plan, [&](Pixel* d, LONG yy, LONG xx, int n, const Pixel* s) {
        const Pixel* p = nullptr;
        if (RopUsesPattern(rop3)) {
            patternRow.resize(std::size_t(n));
            mask.resize(std::size_t(n));
            pattern.Row(int(xx), int(yy), n, patternRow.data(), pattern.HasMask() ? mask.data() : nullptr);
            p = patternRow.data();
        }
        op(d, s, p, n);
    });
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return Blit(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    return Blit(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL MaskBlt(HDC destHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, HBITMAP maskHandle, int mx,
             int my, DWORD rop4)
{
    if (!maskHandle) return BitBlt(destHandle, x, y, w, h, srcHandle, sx, sy, rop4 & 0x00FFFFFF);
    const BYTE fore = Rop3Of(rop4);
    const BYTE back = BYTE((rop4 >> 24) & 0xFF);
    Bitmap* mask = Get<Bitmap>(maskHandle);
    if (!mask || !mask->mono) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawAccess dst(destHandle);
    if (!dst) return FALSE;
    // A missing source is allowed when neither operation reads it.
    Dc* src = srcHandle ? Get<Dc>(srcHandle) : nullptr;
    if (!src && (RopUsesSource(fore) || RopUsesSource(back))) return FALSE;
    if (src && src->SelectedBitmap()) src->SelectedBitmap()->Pull();
    const PatternSource pattern = CurrentBrushPattern(*dst);
    Snapshot snapshot;
    RECT srcArea = src ? src->ToSurface(RECT{sx, sy, sx + w, sy + h}) : RECT{};
    const Surface* source = src ? &SourceSurface(*dst, *src, srcArea, snapshot) : nullptr;
    const Conversion convert = src ? Conversion::Between(*src, *dst) : Conversion{};
    const RECT destRect = dst->ToSurface(RECT{x, y, x + w, y + h});
    const LONG sdx = srcArea.left - destRect.left;
    const LONG sdy = srcArea.top - destRect.top;
    std::vector<Pixel> patternRow(1);
    const Region visible = dst->Clip().Clipped(destRect);
    for (const RECT& r : visible.Rects()) {
        for (LONG yy = r.top; yy < r.bottom; ++yy) {
            for (LONG xx = r.left; xx < r.right; ++xx) {
                const LONG mxx = mx + (xx - destRect.left);
                const LONG myy = my + (yy - destRect.top);
                // The mask's 1 bits select the foreground operation, 0 bits (and beyond the mask) the background.
                const bool on = mxx >= 0 && myy >= 0 && mxx < mask->width && myy < mask->height &&
                                (mask->surface.Row(int(myy))[mxx] & RgbMask);
                Pixel s = 0;
                if (source) {
                    const LONG sxx = xx + sdx;
                    const LONG syy = yy + sdy;
                    if (sxx < 0 || syy < 0 || sxx >= source->width || syy >= source->height) continue;
                    s = convert(source->Row(int(syy))[sxx]);
                }
                pattern.Row(int(xx), int(yy), 1, patternRow.data(), nullptr);
                Pixel* d = dst->Target().Row(int(yy)) + xx;
                *d = ApplyRop(on ? fore : back, patternRow[0], s, *d);
            }
        }
    }
    return TRUE;
}

BOOL TransparentBlt(HDC destHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, int sw, int sh,
                    UINT transparent)
{
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawAccess dst(destHandle);
    DrawAccess src(srcHandle, false);
    if (!dst || !src) return FALSE;
    BlitPlan plan;
    Plan(*dst, *src, x, y, w, h, sx, sy, sw, sh, plan);
    // The key is compared with the source pixels as the source stores them.
    const Pixel key = src->IsMono() ? ((ToPixel(src->Resolve(transparent)) == RgbMask) ? RgbMask : 0)
                                    : ToPixel(src->Resolve(transparent));
    const Conversion convert = plan.convert;
    plan.convert = Conversion{};  // compare raw pixels, convert after
    Snapshot snapshot;
    const Surface& source = SourceSurface(*dst, *src, plan.src, snapshot);
    if (w == sw && h == sh && !convert.Needed()) {
        // Unscaled: compare and copy straight from the source rows.
        const LONG dx = plan.src.left - plan.dest.left;
        const LONG dy = plan.src.top - plan.dest.top;
        const Region visible = dst->Clip().Clipped(plan.dest);
        for (const RECT& r0 : visible.Rects()) {
            const RECT r = RectIntersect(r0, RECT{-dx, -dy, source.width - dx, source.height - dy});
            for (LONG yy = r.top; yy < r.bottom; ++yy) {
                const Pixel* s = source.Row(int(yy + dy)) + dx;
                Pixel* d = dst->Target().Row(int(yy));
                for (LONG xx = r.left; xx < r.right; ++xx)
                    if ((s[xx] & RgbMask) != key) d[xx] = s[xx] & RgbMask;
            }
        }
        return TRUE;
    }
    ForEachRun(*dst, source, plan, [&](Pixel* d, LONG, LONG, int n, const Pixel* s) {
        for (int i = 0; i < n; ++i)
            if ((s[i] & RgbMask) != key) d[i] = convert(s[i]);
    });
    return TRUE;
}

BOOL AlphaBlend(HDC destHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend)
{
    if (blend.BlendOp != AC_SRC_OVER || w < 0 || h < 0 || sw < 0 || sh < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DrawAccess dst(destHandle);
    DrawAccess src(srcHandle, false);
    if (!dst || !src) return FALSE;
    // The source rectangle must lie inside the source surface.
    const RECT s = src->ToSurface(RECT{sx, sy, sx + sw, sy + sh});
    if (s.left < 0 || s.top < 0 || s.right > src->Target().width || s.bottom > src->Target().height) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BlitPlan plan;
    if (!Plan(*dst, *src, x, y, w, h, sx, sy, sw, sh, plan)) return TRUE;
    plan.convert = Conversion{};  // alpha needs the raw source pixel (its top byte)
    const unsigned constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    Snapshot snapshot;
    const Surface& source = SourceSurface(*dst, *src, plan.src, snapshot);
    // Row buffers lose the alpha byte (RgbMask), so read it again from the source.
    const Region visible = dst->Clip().Clipped(plan.dest);
    for (const RECT& r : visible.Rects()) {
        for (LONG yy = r.top; yy < r.bottom; ++yy) {
            const Pixel* srow = source.Row(int(plan.src.top + plan.Y(yy)));
            Pixel* d = dst->Target().Row(int(yy));
            for (LONG xx = r.left; xx < r.right; ++xx) {
                const Pixel sp = srow[plan.src.left + plan.X(xx)];
                // Premultiplied source: result = src * ca + dst * (1 - srcAlpha * ca), per channel.
                const unsigned a = perPixel ? ((sp >> 24) * constant + 127) / 255 : constant;
                Pixel out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const unsigned sc = (sp >> shift) & 0xFF;
                    const unsigned dc = (d[xx] >> shift) & 0xFF;
                    const unsigned scaled = (sc * constant + 127) / 255;
                    unsigned v = scaled + (dc * (255 - a) + 127) / 255;
                    if (v > 255) v = 255;
                    out |= Pixel(v) << shift;
                }
                d[xx] = out;
            }
        }
    }
    return TRUE;
}
