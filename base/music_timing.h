#pragma once
// TMusicTiming: the tempo and time signature that map a time in seconds to bars, beats and ticks.
//
// A beat lasts 60 / tempo seconds; a bar holds `beatsPerBar` beats and a beat `ticksPerBeat` ticks.
// Bars and beats are counted from 0 (the first beat of the first bar is bar 0, beat 0) or, with
// `EOrigin::One`, from 1; ticks always count from 0. Times before 0 give negative bars (the beat and tick
// stay within their ranges: -0.5 beat is bar -1, beat beatsPerBar - 1, tick ticksPerBeat / 2).
//
// A timing is usable when tempo > 0, beatsPerBar >= 1 and ticksPerBeat >= 1; the conversions of an
// unusable timing give 0 and leave their outputs at 0 instead of dividing by zero; so does a time that is
// not finite or beyond about 10^15 ticks.

class TMusicTiming {
public:
    enum class EOrigin { Zero, One };

    double tempo = 120.0;     // beats per minute
    long beatsPerBar = 4;     // numerator of the time signature
    long beatUnit = 4;        // denominator of the time signature (shown only; the beat is the tempo's unit)
    long ticksPerBeat = 960;
    EOrigin origin = EOrigin::Zero;

    bool IsUsable() const { return tempo > 0 && beatsPerBar >= 1 && ticksPerBeat >= 1; }

    // The seconds from the start to (bar, beat, tick). Beats and ticks beyond their ranges, and negative
    // ones, are taken as they stand (bar 0, beat 5 in 4/4 is bar 1, beat 1).
    double MeasureToTime(long bar, long beat, long tick) const;

    // The bar, beat and tick that hold `seconds`: whole ticks, counted down (floor) so that a position
    // never shows a tick it has not reached. A time within a millionth of a tick below a tick boundary
    // counts as reaching it, so that MeasureToTime followed by TimeToMeasure gives back the same fields.
    void TimeToMeasure(double seconds, long* bar, long* beat, long* tick) const;

    // The same timing counting bars and beats from 0.
    TMusicTiming ZeroBased() const;

    double SecondsPerTick() const;
};
