#pragma once
// TTimecodeEditUnit: a sample count shown as a timecode: hours, minutes, seconds, frames and sub-frames
// at the frame rate of the flag word's code (24, 25, 29.97 with or without drop-frame, 30, 75, 1000) or
// of the metrics, separated by ":" or followed by suffixes, or as one count of frames.
//
// The fields come from the base library's timecode functions (TimeToTimecode, TimecodeToTime), which
// are exact inverses: a value read from the tokens shows the same tokens again, drop-frame included.
// Which fields show depends on the value, the bounds and the focus; the row is rebuilt when they change
// and otherwise only its texts are set.

#include "base/time_metrics.h"
#include "editing/numeric_edit_unit.h"

namespace TimecodeUnitFlags {
constexpr long ReshapeWithFocus = 0x20000;  // without the focus, zero fields and frames are hidden
} // namespace TimecodeUnitFlags

class TTimecodeEditUnit : public TNumericEditUnit {
public:
    enum EField { Hours = 1, Minutes = 2, Seconds = 3, Frames = 4, SubFrames = 5 };

    TTimecodeEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, long flags);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;

    // The rate of the flag word's frame-rate code, else the metrics' frame rate.
    double GetActualFramesPerSecond() const { return FramesPerSecond(flags_, *metrics_); }
    long Flags() const { return flags_; }

private:
    bool Usable() const;
    void AddField(int index, unsigned short pad, double min, double max, double sliderStep, bool small);
    void AddSeparator(const TWideString& text, bool suffix, bool small);

    const TTimeMetrics* metrics_;
    long flags_;
};
