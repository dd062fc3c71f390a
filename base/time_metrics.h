#pragma once
// TTimeMetrics and the timecode family: how a sample count is written as hours, minutes, seconds, frames
// and sub-frames, and read back.
//
// A time is a count of samples at `sampleRate` samples per second. A timecode counts frames at a frame
// rate chosen by the flag word's frame-rate code (or the metrics' own `frameRate`); at 29.97 frames per
// second it counts 30 frame numbers per second and, with the drop-frame bit of the metrics, skips frame
// numbers 0 and 1 at the start of every minute that is not a multiple of ten. One frame number then
// lasts 1 / 29.97 s.
//
// TimecodeToTime and TimeToTimecode are exact inverses on whole sub-frame units: the time of a timecode
// reads back as the same fields; a time between two units reads as the earlier one (a time within a
// millionth of a unit below a boundary counts as reaching it, so that the rounding of a computed time never
// moves it one frame back).

#include "base/music_timing.h"
#include "base/tstring.h"

#include <vector>

struct TTimeMetrics {
    static constexpr long DropFrame = 0x1;  // bit of `flags`: 29.97 timecode drops frame numbers

    double sampleRate = 44100.0;  // samples per second
    double frameRate = 30.0;      // frames per second when the flag word names no frame-rate code
    long flags = 0;
    TMusicTiming musicTiming;
};

// Bits of the unit flag word that the timecode family reads.
namespace TimecodeFlags {
constexpr long QuarterSubFrames = 0x800;     // a sub-frame field of quarter frames
constexpr long HundredthSubFrames = 0x1000;  // a sub-frame field of hundredths of a frame
constexpr long SubFrameBits = QuarterSubFrames | HundredthSubFrames;
constexpr long PadWithSpaces = 0x2000;
constexpr long NoPadding = 0x4000;           // when PadWithSpaces is clear; else fields are padded with "0"
constexpr long SuffixMode = 0x8000;          // fields followed by " h ", " mn ", " s ", " fr " suffixes
constexpr long RateCodeMask = 0x3C0000;
constexpr long FramesOnly = 0x1000000;       // the whole time as one frame count
} // namespace TimecodeFlags

// The frame rate of a flag word: code 0x40000 24, 0x80000 25, 0xC0000 29.97, 0x100000 30, 0x140000 75,
// 0x180000 1000; any other code gives the metrics' frame rate.
double FramesPerSecond(long flags, const TTimeMetrics& metrics);
bool IsNtscRate(double framesPerSecond);  // 29.97
// Sub-frame units per frame: 100 for hundredths, 4 for quarters, 1 when the flags ask for no sub-frames.
int SubFrameDivision(long flags);

struct TTimecodeFields {
    bool negative = false;
    long hours = 0, minutes = 0, seconds = 0, frames = 0, subFrames = 0;
};

// The samples of a timecode (the sign applied). Fields beyond their usual ranges count as they stand.
// Returns 0 when the sample rate or the frame rate is 0 or negative (nothing is divided by them).
double TimecodeToTime(const TTimecodeFields& fields, long flags, const TTimeMetrics& metrics);

// The fields of a time: false (and fields of 0) when the sample rate or frame rate is 0, negative or not a
// number, or the time is not finite or beyond 10^15 sub-frame units (no time of any recording).
bool TimeToTimecode(double samples, long flags, const TTimeMetrics& metrics, TTimecodeFields* fields);

// Writes the timecode of `samples` into `text`: "-" for a negative time that is not 0, then
// hours ":" minutes ":" seconds ":" frames, with ";" before the frames of drop-frame timecode, and "."
// sub-frames when a sub-frame bit is set. Fields are padded to 2 digits (hours to `hourDigits`, 2 when
// 0) with "0", with spaces under PadWithSpaces, not at all under NoPadding; sub-frames are padded only
// when they are hundredths. SuffixMode writes "1 h 02 mn 03 s 04 fr 2 qf" ("hf" for hundredths) instead;
// FramesOnly writes the whole time as one count of frames (and sub-frames). Every other bit is ignored.
// Returns false with an empty text when TimeToTimecode fails.
bool TimeToString(double samples, TString<unsigned short>& text, long flags, const TTimeMetrics& metrics,
                  int hourDigits = 0);

// The decimal integers of a text, in order: every run of digits is one number; everything else (signs
// included) separates them. A run of more than 18 digits ends the scan (it is no field of a time), so
// that a damaged text yields only the numbers read before it.
std::vector<long> StringToIntArray(const TString<unsigned short>& text);

// A duration for people: "[-]m:ss" below one hour, "[-]h:mm:ss" from one hour, with "." and `decimals`
// digits of the second (0 to 6; rounded, the carry reaching the minutes and hours). A time that is not
// finite, or beyond 10^12 s, gives "-:--".
TString<char> GetTimeString(double seconds, int decimals);
