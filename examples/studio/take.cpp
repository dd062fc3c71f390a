/*
 * Synthesises the demo takes' audio on demand instead of reading files: each call to Sample
 * computes one value from the recipe, the time and the channel, so the same time always gives the
 * same sample. A hash-based noise source supplies the random parts reproducibly, and Demo maps any
 * integer onto one of the fixed demo takes.
 */
#include "take.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Deterministic noise in -1 .. 1 for a sample index and a channel.
double Noise(std::int64_t index, int channel)
{
    // Multiplies and xor-shifts mix the index and the channel together, so neighbouring samples
    // and the two channels get unrelated values.
    std::uint64_t x = std::uint64_t(index) * 0x9E3779B97F4A7C15ull + std::uint64_t(channel + 1) * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    // The top 53 bits lie in 0 .. 2^53 - 1; divided by 2^52 that is 0 up to just under 2, so
    // subtracting 1 gives -1 up to just under 1.
    return double(x >> 11) / double(1ull << 52) - 1.0;
}

}  // namespace

double TTake::Sample(double time, int channel) const
{
    if (time < 0 || time >= seconds_) return 0;
    // Noise is keyed on the whole sample index, for example time 0.5 gives index 22050, so it does
    // not change within one sample period.
    const double noise = Noise(std::int64_t(time * SampleRate), channel);
    // The right channel plays at 85 percent of the left's level; the tone does not use this.
    const double side = channel == 0 ? 1.0 : 0.85;
    switch (recipe_) {
    case TTakeRecipe::Tone:
        // min(1, time * 4) fades the tone in over its first quarter second.
        return 0.25 * std::sin(TwoPi * 220 * time + channel) * std::min(1.0, time * 4);
    case TTakeRecipe::DrumLoop: {
        const double beat = std::fmod(time, 0.5);
        // A kick whose pitch falls from about 250 Hz to 90 Hz as it decays.
        const double kick = std::exp(-beat * 9) * std::sin(TwoPi * (90 * beat + 160 * (1 - std::exp(-beat * 25)) / 25));
        const double snareTime = std::fmod(time + 0.25, 1.0);
        // The snare restarts at 0.75 s, 1.75 s and so on, and sounds for half a second each time.
        const double snare = snareTime < 0.5 ? std::exp(-snareTime * 18) * noise * 0.55 : 0;
        const double hat = std::exp(-std::fmod(time, 0.125) * 60) * noise * 0.18;
        return side * std::clamp(0.85 * kick + snare + hat, -1.0, 1.0);
    }
    case TTakeRecipe::VoiceMemo: {
        const double syllable = std::pow(std::max(0.0, std::sin(TwoPi * 1.3 * time)), 2);
        const double phrase = 0.55 + 0.45 * std::sin(TwoPi * 0.17 * time + 1.0);
        // The level drops to a tenth after 6.8 s; the 0.04 floor keeps a faint signal between
        // syllables.
        const double envelope = 0.04 + 0.8 * syllable * phrase * (time < 6.8 ? 1.0 : 0.1);
        const double voice = (std::sin(TwoPi * 180 * time) + 0.5 * std::sin(TwoPi * 360 * time + channel)) / 1.5;
        return side * (envelope * voice + 0.02 * noise);
    }
    case TTakeRecipe::StringPad: {
        // A raised cosine over the take's length: 0.25 at the start and end, 0.85 in the middle.
        const double swell = 0.25 + 0.6 * (1 - std::cos(TwoPi * time / seconds_)) / 2;
        const double chord = (std::sin(TwoPi * 196 * time) + std::sin(TwoPi * 247 * time + channel) +
                              std::sin(TwoPi * 294 * time)) / 3;
        return side * swell * chord;
    }
    }
    // Reached only for a recipe value outside the enum.
    return 0;
}

TTake TTake::Demo(int index)
{
    // The double modulo maps negative indices as well: -1 gives ((-1 % 3) + 3) % 3 = 2, the string
    // pad.
    switch (((index % DemoCount) + DemoCount) % DemoCount) {
    case 0: return TTake("Drum loop.wav", TTakeRecipe::DrumLoop);
    case 1: return TTake("Voice memo.wav", TTakeRecipe::VoiceMemo);
    default: return TTake("String pad.wav", TTakeRecipe::StringPad);
    }
}
