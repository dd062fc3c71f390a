/*
 * Converts between sample counts and timecode, in fields and in text. FramesPerSecond and
 * SubFrameDivision read the frame rate and the sub-frame units from the flag word, and every
 * conversion first checks both rates with UsableRates. At 29.97 the conversions count frame
 * numbers over the whole time, adding or removing the dropped numbers. At every other rate they
 * split whole seconds first and count frames in the rest of the second. TimeToString formats the
 * fields that TimeToTimecode yields, StringToIntArray reads the numbers back out of such a text,
 * and GetTimeString formats plain seconds without any frames.
 */
#include "base/time_metrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double NtscRate = 29.97;
constexpr double NtscFrameSeconds = 0.033366700033366704; // 1 / 29.97
constexpr double UnitTolerance = 1e-6;                    // of one sub-frame unit, see the header
constexpr long NtscFramesPerMinute = 1798;                // 60 × 30 - 2 dropped numbers
constexpr long NtscFramesPer10Minutes = 17982;            // 10 × 1800 - 9 × 2
constexpr double MaxUnits = 1e15;                         // beyond any time; keeps counts inside long long

// Pairs a frame-rate code, already masked out of the flag word, with its frames per second;
// FramesPerSecond searches the table in order.
struct RateCode {
    long code;
    double fps;
};
constexpr RateCode rateCodes[] = {
    {0x40000, 24.0}, {0x80000, 25.0}, {0xC0000, NtscRate}, {0x100000, 30.0}, {0x140000, 75.0}, {0x180000, 1000.0},
};

// False for a zero, negative, NaN or infinite rate; every conversion checks this before it divides
// by either rate.
bool UsableRates(const TTimeMetrics& metrics, double fps)
{
    return metrics.sampleRate > 0 && fps > 0 && std::isfinite(metrics.sampleRate) && std::isfinite(fps);
}

// Drop-frame numbering needs both the 29.97 rate and the DropFrame bit of the metrics' own flags,
// not a bit of the flag word passed in.
bool DropsFrames(const TTimeMetrics& metrics, double fps)
{
    return IsNtscRate(fps) && (metrics.flags & TTimeMetrics::DropFrame) != 0;
}

// Pads on the left only when pad is not 0, and never cuts a value: hours 123 at width 2 stay
// "123".
void AppendField(TString<unsigned short>& text, long value, int width, unsigned short pad)
{
    TString<unsigned short> digits = TString<unsigned short>::FromInteger(value);
    if (pad && digits.Length() < width)
        text += TString<unsigned short>(width - digits.Length(), pad);
    text += digits;
}

} // namespace

double FramesPerSecond(long flags, const TTimeMetrics& metrics)
{
    // Only the four code bits count. A code of 0, or one missing from the table, falls back to
    // metrics.frameRate, which can itself be 29.97 and then takes the NTSC paths.
    const long code = flags & TimecodeFlags::RateCodeMask;
    for (const RateCode& r : rateCodes)
        if (r.code == code)
            return r.fps;
    return metrics.frameRate;
}

bool IsNtscRate(double framesPerSecond)
{
    return std::fabs(framesPerSecond - NtscRate) < 1e-9;
}

int SubFrameDivision(long flags)
{
    // With both sub-frame bits set, hundredths win.
    if (flags & TimecodeFlags::HundredthSubFrames)
        return 100;
    return (flags & TimecodeFlags::QuarterSubFrames) ? 4 : 1;
}

double TimecodeToTime(const TTimecodeFields& f, long flags, const TTimeMetrics& metrics)
{
    const double fps = FramesPerSecond(flags, metrics);
    if (!UsableRates(metrics, fps))
        return 0.0;
    const double rate = metrics.sampleRate;
    const int division = SubFrameDivision(flags);
    const double sign = f.negative ? -1.0 : 1.0;
    // Example: 00:01:00;02 with drop frame gives totalMinutes 1 and number 1800 - 2 = 1798, plus
    // frame 2, so 1800 frames of 1/29.97 s each.
    if (IsNtscRate(fps)) {
        // Whole frame numbers: 30 per second, less the dropped ones of every minute not divisible by ten.
        const long long totalMinutes = 60LL * f.hours + f.minutes;
        const long long totalSeconds = 3600LL * f.hours + 60LL * f.minutes + f.seconds;
        const double frame = double(f.frames) + (division > 1 ? double(f.subFrames) / division : 0.0);
        long long number = 30 * totalSeconds;
        if (DropsFrames(metrics, fps))
            number -= 2 * (totalMinutes - totalMinutes / 10);
        return sign * (double(number) + frame) * NtscFrameSeconds * rate;
    }
    // Example at 25 fps and 44100 samples per second: 00:00:01:12 gives 44100 + 12 × 1764 = 65268
    // samples.
    double value = double(f.hours) * rate * 3600 + double(f.minutes) * rate * 60 + double(f.seconds) * rate +
                   double(f.frames) * rate / fps;
    if (division > 1)
        value += double(f.subFrames) * rate / (fps * division);
    return sign * value;
}

bool TimeToTimecode(double samples, long flags, const TTimeMetrics& metrics, TTimecodeFields* fields)
{
    *fields = TTimecodeFields();
    const double fps = FramesPerSecond(flags, metrics);
    if (!UsableRates(metrics, fps) || !std::isfinite(samples))
        return false;
    const double rate = metrics.sampleRate;
    const int division = SubFrameDivision(flags);
    const double magnitude = std::fabs(samples);
    // Checks the count of sub-frame units before any cast, so that each later count fits in a long
    // long.
    if (magnitude / rate * fps * division > MaxUnits)
        return false;
    long long seconds = 0;
    long long units = 0; // sub-frame units inside the second (or, at 29.97, in the whole time)
    if (IsNtscRate(fps)) {
        // At 29.97 the units cover the whole time. Example: 1800 frames of time with no sub-frames
        // gives units 1800 and number 1800.
        units = static_cast<long long>(std::floor(magnitude / (NtscFrameSeconds * rate) * division + UnitTolerance));
        long long number = units / division;
        if (DropsFrames(metrics, fps)) {
            // Put the dropped numbers back: 18 per ten minutes, 2 per further started minute.
            const long long tens = number / NtscFramesPer10Minutes;
            const long long rest = number % NtscFramesPer10Minutes;
            // Continuing with number 1800: tens is 0 and rest is 1800, which adds 2 × (1798 /
            // 1798) = 2, giving 1802, so seconds 60 and frames 2, which is 00:01:00;02 back again.
            number += 18 * tens + (rest >= 2 ? 2 * ((rest - 2) / NtscFramesPerMinute) : 0);
        }
        seconds = number / 30;
        fields->frames = static_cast<long>(number % 30);
        fields->subFrames = static_cast<long>(units % division);
    } else {
        // The tolerance here is a millionth of one unit, expressed in seconds. The rest is clamped
        // at 0 because that tolerance can make seconds × rate slightly exceed the magnitude.
        seconds = static_cast<long long>(std::floor(magnitude / rate + UnitTolerance / (fps * division)));
        const double rest = std::max(0.0, magnitude - double(seconds) * rate);
        units = static_cast<long long>(std::floor(rest * fps * division / rate + UnitTolerance));
        fields->frames = static_cast<long>(units / division);
        fields->subFrames = static_cast<long>(units % division);
    }
    fields->hours = static_cast<long>(seconds / 3600);
    fields->minutes = static_cast<long>(seconds / 60 % 60);
    fields->seconds = static_cast<long>(seconds % 60);
    // A negative time that reads as all zeros is not marked negative, so no "-0" ever appears in
    // the text.
    fields->negative = samples < 0 && (seconds != 0 || units != 0);
    return true;
}

bool TimeToString(double samples, TString<unsigned short>& text, long flags, const TTimeMetrics& metrics,
                  int hourDigits)
{
    text = TString<unsigned short>();
    TTimecodeFields f;
    if (!TimeToTimecode(samples, flags, metrics, &f))
        return false;
    const double fps = FramesPerSecond(flags, metrics);
    const int division = SubFrameDivision(flags);
    const unsigned short pad = (flags & TimecodeFlags::PadWithSpaces) ? u' '
                               : (flags & TimecodeFlags::NoPadding) ? 0
                                                                    : u'0';
    // Quarter units are one digit (0 to 3), so only hundredths get the padding.
    const unsigned short subPad = division == 100 ? pad : 0;
    if (f.negative)
        text += u'-';
    if (flags & TimecodeFlags::FramesOnly) {
        // Counts straight from the samples at fps, so at 29.97 this is the count of frames, not a
        // drop-frame label. Example: 1.5 s at 25 fps in quarters is 150 units, written "37.2".
        const long long frameNumber = static_cast<long long>(
            std::floor(std::fabs(samples) * fps / metrics.sampleRate * division + UnitTolerance));
        text += TString<unsigned short>::FromInteger(frameNumber / division);
        if (division > 1) {
            text += u'.';
            AppendField(text, static_cast<long>(frameNumber % division), 2, subPad);
        }
        return true;
    }
    if (flags & TimecodeFlags::SuffixMode) {
        AppendField(text, f.hours, hourDigits > 0 ? hourDigits : 2, pad);
        text += u" h "_ws;
        AppendField(text, f.minutes, 2, pad);
        text += u" mn "_ws;
        AppendField(text, f.seconds, 2, pad);
        text += u" s "_ws;
        AppendField(text, f.frames, 2, pad);
        text += u" fr"_ws;
        if (division > 1) {
            text += u' ';
            AppendField(text, f.subFrames, 2, subPad);
            text += division == 100 ? u" hf"_ws : u" qf"_ws;
        }
        return true;
    }
    AppendField(text, f.hours, hourDigits > 0 ? hourDigits : 2, pad);
    text += u':';
    AppendField(text, f.minutes, 2, pad);
    text += u':';
    AppendField(text, f.seconds, 2, pad);
    text += DropsFrames(metrics, fps) ? u';' : u':';
    AppendField(text, f.frames, 2, pad);
    if (division > 1) {
        text += u'.';
        AppendField(text, f.subFrames, 2, subPad);
    }
    return true;
}

std::vector<long> StringToIntArray(const TString<unsigned short>& text)
{
    constexpr int MaxDigits = 18;
    std::vector<long> values;
    long long current = 0;
    int digits = 0;
    // Runs one step past the end with a 0 character, so that a final run of digits is still
    // stored.
    for (int i = 0; i <= text.Length(); ++i) {
        const unsigned short c = i < text.Length() ? text[i] : 0;
        if (c >= u'0' && c <= u'9') {
            // The overlong run itself is dropped; only the numbers before it are returned.
            if (++digits > MaxDigits)
                return values;
            current = current * 10 + (c - u'0');
        } else if (digits > 0) {
            values.push_back(static_cast<long>(current));
            current = 0;
            digits = 0;
        }
    }
    return values;
}

TString<char> GetTimeString(double seconds, int decimals)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12)
        return "-:--";
    decimals = std::clamp(decimals, 0, 6);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounding happens before the split, so the carry reaches the minutes. Example: 59.96 s with 1
    // decimal gives 600 units, which is written "1:00.0".
    const long long units = static_cast<long long>(std::llround(std::fabs(seconds) * double(scale)));
    const long long whole = units / scale;
    TString<char> text;
    // A negative time that rounds to 0 is written without "-".
    if (units != 0 && seconds < 0)
        text += '-';
    const long long hours = whole / 3600;
    // Example: 3725 s gives "1:02:05", with the minutes padded to 2 digits only when hours are
    // shown; 75 s gives "1:15".
    if (hours > 0) {
        text += TString<char>::FromInteger(hours);
        text += ':';
        text += TString<char>::FromInteger(whole / 60 % 60, 10, 2);
    } else {
        text += TString<char>::FromInteger(whole / 60);
    }
    text += ':';
    text += TString<char>::FromInteger(whole % 60, 10, 2);
    if (decimals > 0) {
        text += '.';
        text += TString<char>::FromInteger(units % scale, 10, decimals);
    }
    return text;
}
