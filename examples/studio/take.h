#pragma once
// TTake: the audio the studio shows. Takes are synthesised from a recipe (no file is read yet), so every
// run paints the same waveform: a drum loop, a voice memo, a string pad, or the tone of a new take.

#include <string>

enum class TTakeRecipe { Tone, DrumLoop, VoiceMemo, StringPad };

class TTake {
public:
    TTake(std::string name, TTakeRecipe recipe, double seconds = 8.0) : name_(std::move(name)), recipe_(recipe), seconds_(seconds) {}

    const std::string& Name() const { return name_; }
    TTakeRecipe Recipe() const { return recipe_; }
    double Seconds() const { return seconds_; }
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    // The sample of `channel` (0 left, 1 right) at `time` seconds, in -1 .. 1; 0 outside the take.
    double Sample(double time, int channel) const;

    // The demo takes (the sample folder holds a file of each name), and their count.
    static TTake Demo(int index);
    static constexpr int DemoCount = 3;

private:
    std::string name_;
    TTakeRecipe recipe_;
    double seconds_;
};
