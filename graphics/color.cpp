/*
 * Keeps a process-wide table of system colour overrides and performs colour arithmetic on TColor.
 * Each entry is an atomic holding either a raw colour value or the NoColorOverride marker. The
 * used flag records whether any override was ever set since the last reset. GetSystemColor reads
 * an override first and falls back to the platform colour. The TColor helpers all resolve their
 * colours through that lookup, so overrides change their results too.
 */
#include "graphics/color.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

struct TOverrideTable {
    std::array<std::atomic<std::uint32_t>, SystemColorCount> entries;
    std::atomic<bool> used{false};

    TOverrideTable()
    {
        for (auto& e : entries) e.store(NoColorOverride, std::memory_order_relaxed);
    }
};

TOverrideTable& Overrides()
{
    static TOverrideTable table;
    return table;
}

BYTE Clamp255(long long v) { return BYTE(std::clamp<long long>(v, 0, 255)); }

}  // namespace

bool SetSystemColor(int index, const TColor& color)
{
    if (index < 0 || index >= SystemColorCount) return false;
    Overrides().entries[std::size_t(index)].store(color.GetRawValue());
    Overrides().used.store(true);
    return true;
}

COLORREF GetSystemColor(int index)
{
    if (index >= 0 && index < SystemColorCount) {
        const std::uint32_t value = Overrides().entries[std::size_t(index)].load();
        // An override may itself name a system colour; it is resolved with overrides bypassed, so
        // it can never lead back into this table.
        if (value != NoColorOverride) return TColor(value).GetValue(true);
    }
    return GetSysColor(index);
}

bool UseAltSystemColors() { return Overrides().used.load(); }

void ResetSystemColors()
{
    for (auto& e : Overrides().entries) e.store(NoColorOverride);
    Overrides().used.store(false);
}

COLORREF TColor::GetValue(bool bypassOverrides) const
{
    if (!IsSysColor()) return value_;
    return bypassOverrides ? GetSysColor(Index()) : GetSystemColor(Index());
}

TColor TColor::GetInverse() const
{
    if (IsSpecialColor()) return *this;
    const COLORREF c = GetValue();
    return TColor(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

int TColor::GetGreyValue() const
{
    const COLORREF c = GetValue();
    // The weights sum to 100, so white stays 255 and any result stays within 0..255.
    return (59 * GetGValue(c) + 30 * GetRValue(c) + 11 * GetBValue(c)) / 100;
}

TColor TColor::Enlight(double factor) const
{
    const COLORREF c = GetValue();
    auto scale = [factor](BYTE channel) {
        const double v = std::trunc(channel * factor);
        // Example: a channel of 200 with factor 1.5 gives 300, clamped to 255; a NaN factor gives
        // 0.
        return std::isnan(v) ? BYTE(0) : BYTE(std::clamp(v, 0.0, 255.0));
    };
    return TColor(scale(GetRValue(c)), scale(GetGValue(c)), scale(GetBValue(c)));
}

TColor TColor::ComputeAverage(const TColor& c1, int w1, const TColor& c2, int w2)
{
    long long a = w1, b = w2;
    // Weights that sum to zero, including two zero weights, count as an equal mix.
    if (a + b == 0) a = b = 1;
    const COLORREF x = c1.GetValue(), y = c2.GetValue();
    // The sums use long long, so large weights do not overflow. Example: red (255,0,0) with weight
    // 3 and blue (0,0,255) with weight 1 give red 765/4 = 191 and blue 255/4 = 63.
    auto mix = [&](BYTE p, BYTE q) { return Clamp255((a * p + b * q) / (a + b)); };
    return TColor(mix(GetRValue(x), GetRValue(y)), mix(GetGValue(x), GetGValue(y)), mix(GetBValue(x), GetBValue(y)));
}
