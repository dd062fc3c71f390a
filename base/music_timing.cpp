/*
 * Converts between seconds and (bar, beat, tick) through one tick count. Tempo and ticksPerBeat
 * turn seconds into ticks, and beatsPerBar splits ticks into bars, shifting by one when counting
 * from 1.
 */
#include "base/music_timing.h"

#include <cmath>

namespace {

constexpr double TickTolerance = 1e-6; // of a tick: absorbs the rounding of a time computed from ticks

// Floor division for a positive divisor, with the remainder kept in 0..b-1: -480 over 3840 gives
// -1, remainder 3360.
long FloorDiv(long long a, long long b, long long* remainder)
{
    long long q = a / b;
    long long r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    *remainder = r;
    return static_cast<long>(q);
}

} // namespace

double TMusicTiming::SecondsPerTick() const
{
    return IsUsable() ? 60.0 / tempo / double(ticksPerBeat) : 0.0;
}

double TMusicTiming::MeasureToTime(long bar, long beat, long tick) const
{
    if (!IsUsable())
        return 0.0;
    if (origin == EOrigin::One) {
        --bar;
        --beat;
    }
    const double ticks = (double(bar) * double(beatsPerBar) + double(beat)) * double(ticksPerBeat) + double(tick);
    // At 120 bpm in 4/4 with 960 ticks, bar 1 beat 0 is 3840 ticks, and 3840 × 60 / (120 × 960) =
    // 2 seconds.
    return ticks * 60.0 / (tempo * double(ticksPerBeat));
}

void TMusicTiming::TimeToMeasure(double seconds, long* bar, long* beat, long* tick) const
{
    long b = 0, bt = 0, t = 0;
    if (IsUsable() && std::isfinite(seconds) && std::fabs(seconds * tempo * double(ticksPerBeat)) < 1e17) {
        const long long ticks =
            static_cast<long long>(std::floor(seconds * tempo * double(ticksPerBeat) / 60.0 + TickTolerance));
        long long rest = 0;
        // -0.25 s at 120 bpm is -480 ticks, which is bar -1 with 3360 left over; 3360 / 960 is
        // beat 3 and 3360 % 960 is tick 480.
        b = FloorDiv(ticks, static_cast<long long>(beatsPerBar) * ticksPerBeat, &rest);
        bt = static_cast<long>(rest / ticksPerBeat);
        t = static_cast<long>(rest % ticksPerBeat);
        if (origin == EOrigin::One) {
            ++b;
            ++bt;
        }
    }
    if (bar)
        *bar = b;
    if (beat)
        *beat = bt;
    if (tick)
        *tick = t;
}

TMusicTiming TMusicTiming::ZeroBased() const
{
    TMusicTiming copy = *this;
    copy.origin = EOrigin::Zero;
    return copy;
}
