/*
 * Converts pitches to frequencies and back by counting semitones or cents from A4 and scaling 440
 * Hz by powers of two.
 */
#include "base/note_frequency.h"

#include <cmath>

namespace {

constexpr double ConcertA = 440.0;
constexpr int ConcertANote = 9;      // A
constexpr int ConcertAOctave = 4;
constexpr double MaxCents = 1e12;    // far beyond hearing; keeps the cent count inside long long

long long FloorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

double NoteToFrequency(int note, int octave, int cents)
{
    const double semitones =
        (double(octave) - ConcertAOctave) * 12.0 + double(note) - ConcertANote + double(cents) / 100.0;
    // C4 is -9 semitones from A4: 440 × 2^(-9/12) ≈ 261.63 Hz.
    return ConcertA * std::exp2(semitones / 12.0);
}

bool FrequencyToNote(double hz, int* note, int* octave, int* cents)
{
    if (!(hz > 0) || !std::isfinite(hz))
        return false;
    // Cents above C0 (A4 is 4 octaves and 9 semitones above it).
    const double fromC0 = 1200.0 * std::log2(hz / ConcertA) + (ConcertAOctave * 12 + ConcertANote) * 100.0;
    if (std::fabs(fromC0) > MaxCents)
        return false;
    const long long total = std::llround(fromC0);
    // Adding 50 before flooring keeps cents in -50..+49: 4950 cents gives semitone 50 and cents
    // -50.
    const long long semitone = FloorDiv(total + 50, 100);
    *cents = static_cast<int>(total - semitone * 100);
    *octave = static_cast<int>(FloorDiv(semitone, 12));
    *note = static_cast<int>(semitone - FloorDiv(semitone, 12) * 12);
    return true;
}
