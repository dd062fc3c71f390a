#include "platform/graphics/gdi_raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kxp::gdi {

void CopyPixels(Pixel* d, const Pixel* s, int n)
{
    const std::size_t bytes = std::size_t(n) * sizeof(Pixel);
#if defined(__SSE2__)
    const auto overlaps = [&] {
        const auto dd = reinterpret_cast<std::uintptr_t>(d), ss = reinterpret_cast<std::uintptr_t>(s);
        return dd < ss + bytes && ss < dd + bytes;
    };
    if (n < 64 || overlaps()) {
        std::memmove(d, s, bytes);
        return;
    }
    // Up to the destination's first cache-line boundary, then a line a step with aligned stores.
    while (reinterpret_cast<std::uintptr_t>(d) & 63) {
        *d++ = *s++;
        --n;
    }
    for (; n >= 16; n -= 16, d += 16, s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12));
        _mm_store_si128(reinterpret_cast<__m128i*>(d), a);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + 4), b);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + 8), c);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + 12), e);
    }
    std::memcpy(d, s, std::size_t(n) * sizeof(Pixel));
#else
    std::memmove(d, s, bytes);
#endif
}

namespace {

template <int Rop>
inline Pixel Eval(Pixel p, Pixel s, Pixel d)
{
    Pixel r = 0;
    if constexpr (Rop & 0x01) r |= ~p & ~s & ~d;
    if constexpr (Rop & 0x02) r |= ~p & ~s & d;
    if constexpr (Rop & 0x04) r |= ~p & s & ~d;
    if constexpr (Rop & 0x08) r |= ~p & s & d;
    if constexpr (Rop & 0x10) r |= p & ~s & ~d;
    if constexpr (Rop & 0x20) r |= p & ~s & d;
    if constexpr (Rop & 0x40) r |= p & s & ~d;
    if constexpr (Rop & 0x80) r |= p & s & d;
    return r & RgbMask;
}

template <int Rop>
void GenericRow(Pixel* d, const Pixel* s, const Pixel* p, int n)
{
    constexpr bool usesP = RopUsesPattern(BYTE(Rop));
    constexpr bool usesS = RopUsesSource(BYTE(Rop));
    for (int i = 0; i < n; ++i) d[i] = Eval<Rop>(usesP ? p[i] : 0, usesS ? s[i] : 0, d[i]);
}

void CopySource(Pixel* d, const Pixel* s, const Pixel*, int n) { CopyPixels(d, s, n); }
void CopyPattern(Pixel* d, const Pixel*, const Pixel* p, int n) { std::memcpy(d, p, std::size_t(n) * sizeof(Pixel)); }
void AndSource(Pixel* d, const Pixel* s, const Pixel*, int n) { for (int i = 0; i < n; ++i) d[i] &= s[i]; }
void OrSource(Pixel* d, const Pixel* s, const Pixel*, int n) { for (int i = 0; i < n; ++i) d[i] |= s[i]; }
void XorSource(Pixel* d, const Pixel* s, const Pixel*, int n) { for (int i = 0; i < n; ++i) d[i] ^= s[i]; }
void XorPattern(Pixel* d, const Pixel*, const Pixel* p, int n) { for (int i = 0; i < n; ++i) d[i] ^= p[i]; }
void InvertDest(Pixel* d, const Pixel*, const Pixel*, int n) { for (int i = 0; i < n; ++i) d[i] = ~d[i] & RgbMask; }
void InvertSource(Pixel* d, const Pixel* s, const Pixel*, int n) { for (int i = 0; i < n; ++i) d[i] = ~s[i] & RgbMask; }
void Black(Pixel* d, const Pixel*, const Pixel*, int n) { std::fill_n(d, n, Pixel(0)); }
void White(Pixel* d, const Pixel*, const Pixel*, int n) { std::fill_n(d, n, RgbMask); }

template <std::size_t... I>
constexpr std::array<RowOp, 256> MakeTable(std::index_sequence<I...>)
{
    return {&GenericRow<int(I)>...};
}

constexpr std::array<RowOp, 256> GenericTable = MakeTable(std::make_index_sequence<256>());

template <std::size_t... I>
constexpr std::array<Pixel (*)(Pixel, Pixel, Pixel), 256> MakeEvalTable(std::index_sequence<I...>)
{
    return {&Eval<int(I)>...};
}

constexpr std::array<Pixel (*)(Pixel, Pixel, Pixel), 256> EvalTable = MakeEvalTable(std::make_index_sequence<256>());

// 8 x 8 hatch patterns, one byte per row, bit 7 the leftmost pixel.
constexpr std::array<std::array<BYTE, 8>, 6> Hatches{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
}};

int Mod(int a, int m) { return ((a % m) + m) % m; }

// Solid spans are the most common operation of all; built for AVX2 too, chosen at load time, so that
// a fill runs at the speed of memset.
__attribute__((target_clones("avx2", "default"))) void FillPixels(Pixel* d, int n, Pixel value)
{
    for (int i = 0; i < n; ++i) d[i] = value;
}

}  // namespace

RowOp RopRow(BYTE rop)
{
    switch (rop) {
    case 0xCC: return CopySource;
    case 0xF0: return CopyPattern;
    case 0x88: return AndSource;
    case 0xEE: return OrSource;
    case 0x66: return XorSource;
    case 0x5A: return XorPattern;
    case 0x55: return InvertDest;
    case 0x33: return InvertSource;
    case 0x00: return Black;
    case 0xFF: return White;
    default: return GenericTable[rop];
    }
}

Pixel ApplyRop(BYTE rop, Pixel p, Pixel s, Pixel d) { return EvalTable[rop](p, s, d); }

BYTE Rop2ToRop3(int rop2)
{
    const int code = (rop2 - 1) & 0xF;  // bit (P * 2 + D) gives the result
    BYTE rop = 0;
    for (int i = 0; i < 8; ++i) {
        const int p = (i >> 2) & 1;
        const int d = i & 1;
        if ((code >> (p * 2 + d)) & 1) rop |= BYTE(1 << i);
    }
    return rop;
}

PatternSource PatternSource::Solid(Pixel pixel)
{
    PatternSource p;
    p.solid_ = pixel & RgbMask;
    return p;
}

PatternSource PatternSource::FromBrush(const Dc& dc, const Brush* brush)
{
    PatternSource p;
    if (!brush || brush->style == BS_NULL) {
        p.null_ = true;
        return p;
    }
    if (brush->dcBrush) return Solid(dc.Realize(dc.state.dcBrushColor));
    if (brush->style == BS_SOLID) return Solid(dc.Realize(brush->color));
    // The tile is anchored at the brush origin, which counts from the DC's device origin.
    p.org_ = POINT{dc.Origin().x + dc.state.brushOrg.x, dc.Origin().y + dc.state.brushOrg.y};
    if (brush->style == BS_HATCHED) {
        p.width_ = p.height_ = 8;
        const Pixel fore = dc.Realize(brush->color);
        const Pixel back = dc.Realize(dc.state.bkColor);
        const bool opaque = dc.state.bkMode == OPAQUE;
        const auto& bits = Hatches[std::size_t(std::clamp(brush->hatch, 0, 5))];
        p.tile_.resize(64);
        if (!opaque) p.mask_.resize(64);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = (bits[std::size_t(y)] >> (7 - x)) & 1;
                p.tile_[std::size_t(y * 8 + x)] = on ? fore : back;
                if (!opaque) p.mask_[std::size_t(y * 8 + x)] = on;
            }
        }
        return p;
    }
    const Pattern& pattern = *brush->pattern;
    p.width_ = pattern.width;
    p.height_ = pattern.height;
    p.tile_ = pattern.pixels;
    if (pattern.mono && !dc.IsMono()) {
        const Pixel zero = dc.Realize(dc.state.textColor);
        const Pixel one = dc.Realize(dc.state.bkColor);
        for (Pixel& px : p.tile_) px = px ? one : zero;
    } else if (!pattern.mono && dc.IsMono()) {
        for (Pixel& px : p.tile_) px = dc.Realize(ToColorRef(px));
    }
    if (p.tile_.empty()) p.null_ = true;
    return p;
}

void PatternSource::Row(int x, int y, int n, Pixel* out, BYTE* mask) const
{
    if (tile_.empty()) {
        std::fill_n(out, n, solid_);
        if (mask) std::fill_n(mask, n, BYTE(1));
        return;
    }
    const std::size_t row = std::size_t(Mod(y - org_.y, height_)) * std::size_t(width_);
    int tx = Mod(x - org_.x, width_);
    for (int i = 0; i < n; ++i) {
        out[i] = tile_[row + std::size_t(tx)];
        if (mask) mask[i] = mask_.empty() ? 1 : mask_[row + std::size_t(tx)];
        if (++tx == width_) tx = 0;
    }
}

void PatternSource::CopyRow(int x, int y, int n, Pixel* d) const
{
    if (tile_.empty()) {
        std::fill_n(d, n, solid_);
        return;
    }
    const Pixel* row = tile_.data() + std::size_t(Mod(y - org_.y, height_)) * std::size_t(width_);
    const int tx = Mod(x - org_.x, width_);
    // One period: the tile row from its phase to its end, then from its start.
    const int head = std::min(n, width_ - tx);
    std::memcpy(d, row + tx, std::size_t(head) * sizeof(Pixel));
    const int wrap = std::min(n - head, tx);
    std::memcpy(d + head, row, std::size_t(wrap) * sizeof(Pixel));
    // The row repeats with the tile's width, so what is written already is the source of what follows.
    for (int done = head + wrap; done < n;) {
        const int k = std::min(done, n - done);
        std::memcpy(d + done, d, std::size_t(k) * sizeof(Pixel));
        done += k;
    }
}

namespace {

void FillSpan(const Surface& s, LONG left, LONG right, LONG y, const PatternSource& pattern, BYTE rop,
              RowOp op, std::vector<Pixel>& row, std::vector<BYTE>& mask, std::vector<Pixel>& scratch)
{
    const int n = int(right - left);
    Pixel* d = s.Row(int(y)) + left;
    if (rop == 0xF0 && pattern.IsSolid()) {
        FillPixels(d, n, pattern.SolidPixel());
        return;
    }
    if (!RopUsesPattern(rop)) {
        op(d, nullptr, nullptr, n);
        return;
    }
    if (rop == 0xF0 && !pattern.HasMask()) {
        pattern.CopyRow(int(left), int(y), n, d);
        return;
    }
    if (std::size_t(n) > row.size()) {
        row.resize(std::size_t(n));
        mask.resize(std::size_t(n));
        scratch.resize(std::size_t(n));
    }
    if (!pattern.HasMask()) {
        pattern.Row(int(left), int(y), n, row.data(), nullptr);
        op(d, nullptr, row.data(), n);
        return;
    }
    // Masked pattern (transparent hatch): only the pixels the pattern paints take the result.
    pattern.Row(int(left), int(y), n, row.data(), mask.data());
    std::copy_n(d, n, scratch.data());
    op(scratch.data(), nullptr, row.data(), n);
    for (int i = 0; i < n; ++i)
        if (mask[std::size_t(i)]) d[i] = scratch[std::size_t(i)];
}

void FillClipped(Dc& dc, const Region& area, const PatternSource& pattern, BYTE rop)
{
    if (pattern.IsNull() && RopUsesPattern(rop)) return;
    const Surface& s = dc.Target();
    if (s.IsEmpty()) return;
    const RowOp op = RopRow(rop);
    std::vector<Pixel> row;
    std::vector<BYTE> mask;
    std::vector<Pixel> scratch;
    for (const RECT& r : area.Rects())
        for (LONG y = r.top; y < r.bottom; ++y) FillSpan(s, r.left, r.right, y, pattern, rop, op, row, mask, scratch);
}

#if defined(__SSE2__)
// Writes n pixels of a row that repeats every 4 x R pixels (the laid row holds it whole): one period is
// loaded into registers at the destination's alignment, and the loop then only stores, as a memset does,
// instead of reading every pixel it writes.
template <int R>
void StorePeriodicRow(Pixel* d, const Pixel* laid, int n)
{
    const int head = std::min(n, int((16 - reinterpret_cast<std::uintptr_t>(d) % 16) % 16 / sizeof(Pixel)));
    std::memcpy(d, laid, std::size_t(head) * sizeof(Pixel));
    int i = head;
    if (n - head >= 4 * R) {
        __m128i period[R];
        for (int j = 0; j < R; ++j) period[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(laid + head + 4 * j));
        for (; i + 4 * R <= n; i += 4 * R)
            for (int j = 0; j < R; ++j) _mm_store_si128(reinterpret_cast<__m128i*>(d + i + 4 * j), period[j]);
    }
    std::memcpy(d + i, laid + i, std::size_t(n - i) * sizeof(Pixel));
}
#endif

// A tiled copy onto a rectangle of the surface: each tile row is laid out once for the rectangle's
// width, in buffers that stay in the nearer caches, and the surface rows are then written from top to
// bottom, each from its laid row. Writing in memory order lets the prefetcher and the memory's open pages
// work for the copy (laying one tile row at a time and copying it onto every row it falls on, a tile's
// height apart, cost 10-20% more over 1080p). A tile up to 32 pixels wide, in whole 16-byte units, is
// stored from registers: over 1080p that is 1.1x a memset of the area, against 1.7-2.0x for row copies.
void TileRect(const Surface& s, const RECT& r, const PatternSource& pattern)
{
    const int n = int(r.right - r.left);
    const LONG rows = std::min<LONG>(pattern.Height(), r.bottom - r.top);
    // Each buffer sits at the same offset within a cache line as the rows it is copied to: block copies
    // between differently aligned addresses run at a fraction of the speed on some CPUs.
    constexpr std::size_t Line = 64 / sizeof(Pixel);
    const auto lineOffset = [](const Pixel* p) { return (reinterpret_cast<std::uintptr_t>(p) / sizeof(Pixel)) % Line; };
    const std::size_t stride = (std::size_t(n) + 2 * Line) / Line * Line;
    const std::size_t bytes = std::size_t(n) * sizeof(Pixel);
    // The laid rows of a tall tile would not stay in the cache: then one row at a time, copied onto every
    // row it falls on.
    constexpr std::size_t CacheBudget = 256 * 1024;
    if (stride * std::size_t(rows) * sizeof(Pixel) > CacheBudget) {
        std::vector<Pixel> buffer(stride, 0);
        Pixel* laid = buffer.data() + (Line + lineOffset(s.Row(int(r.top)) + r.left) - lineOffset(buffer.data())) % Line;
        for (LONG first = r.top; first < r.top + rows; ++first) {
            pattern.CopyRow(int(r.left), int(first), n, laid);
            for (LONG y = first; y < r.bottom; y += pattern.Height()) std::memcpy(s.Row(int(y)) + r.left, laid, bytes);
        }
        return;
    }
    std::vector<Pixel> buffer(stride * std::size_t(rows) + Line, 0);
    Pixel* const base = buffer.data() + (Line - lineOffset(buffer.data())) % Line;
    std::vector<const Pixel*> laid;
    laid.reserve(std::size_t(rows));
    for (LONG k = 0; k < rows; ++k) {
        Pixel* row = base + stride * std::size_t(k) + lineOffset(s.Row(int(r.top + k)) + r.left);
        pattern.CopyRow(int(r.left), int(r.top + k), n, row);
        laid.push_back(row);
    }
    // A tile row of whole 16-byte units, up to eight of them, repeats from registers.
    void (*copy)(Pixel*, const Pixel*, int) = nullptr;
#if defined(__SSE2__)
    if (pattern.Width() % 4 == 0) {
        switch (pattern.Width() / 4) {
        case 1: copy = &StorePeriodicRow<1>; break;
        case 2: copy = &StorePeriodicRow<2>; break;
        case 3: copy = &StorePeriodicRow<3>; break;
        case 4: copy = &StorePeriodicRow<4>; break;
        case 5: copy = &StorePeriodicRow<5>; break;
        case 6: copy = &StorePeriodicRow<6>; break;
        case 7: copy = &StorePeriodicRow<7>; break;
        case 8: copy = &StorePeriodicRow<8>; break;
        default: break;
        }
    }
#endif
    std::size_t k = 0;
    for (LONG y = r.top; y < r.bottom; ++y) {
        if (copy) copy(s.Row(int(y)) + r.left, laid[k], n);
        else std::memcpy(s.Row(int(y)) + r.left, laid[k], bytes);
        if (++k == laid.size()) k = 0;
    }
}

}  // namespace

void FillRect(Dc& dc, const RECT& area, const PatternSource& pattern, BYTE rop)
{
    if (RectEmpty(area)) return;
    const Region& clip = dc.Clip();
    if (clip.IsRect()) {
        const RECT r = RectIntersect(area, clip.Box());
        if (RectEmpty(r)) return;
        if (pattern.IsNull() && RopUsesPattern(rop)) return;
        const Surface& s = dc.Target();
        if (rop == 0xF0 && !pattern.IsSolid() && !pattern.HasMask()) {
            TileRect(s, r, pattern);
            return;
        }
        const RowOp op = RopRow(rop);
        std::vector<Pixel> row;
        std::vector<BYTE> mask;
        std::vector<Pixel> scratch;
        for (LONG y = r.top; y < r.bottom; ++y) FillSpan(s, r.left, r.right, y, pattern, rop, op, row, mask, scratch);
        return;
    }
    FillClipped(dc, clip.Clipped(area), pattern, rop);
}

void FillRegion(Dc& dc, const Region& region, const PatternSource& pattern, BYTE rop)
{
    FillClipped(dc, Region::Combine(region, dc.Clip(), Region::Op::And), pattern, rop);
}

void PlotPixel(Dc& dc, LONG x, LONG y, Pixel color, BYTE rop)
{
    const Region& clip = dc.Clip();
    if (clip.IsRect()) {
        const RECT& b = clip.Box();
        if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return;
    } else if (!clip.Contains(x, y)) {
        return;
    }
    Pixel* d = dc.Target().Row(int(y)) + x;
    *d = rop == 0xF0 ? color : ApplyRop(rop, color, 0, *d);
}

PatternSource CurrentBrushPattern(const Dc& dc) { return PatternSource::FromBrush(dc, dc.CurrentBrush()); }

Pixel PenPixel(const Dc& dc, const Pen& pen) { return dc.Realize(pen.dcPen ? dc.state.dcPenColor : pen.color); }

}  // namespace kxp::gdi
