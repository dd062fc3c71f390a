/*
 * Turns a sample count into a row of timecode tokens and reads the row back. ValueToTokens decides
 * which fields show from the value, the control's bounds and the focus, gets their amounts from
 * TimeToTimecode (or one frame count), and plans each field's bounds. It then compares the plan
 * with the editable tokens already present: only a change of field or bound rebuilds the row with
 * its separators, otherwise just the texts are set. TokensToValue collects the editable tokens
 * into TTimecodeFields by their index and converts them back through TimecodeToTime. Both give up
 * while Usable is false.
 */
#include "editing/timecode_edit_unit.h"

#include "editing/number_token.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double FrameTolerance = 1e-6; // of a frame, as the base library's timecode functions count

} // namespace

TTimecodeEditUnit::TTimecodeEditUnit(TNumericEditHost& host, const TTimeMetrics& metrics, long flags)
    : TNumericEditUnit(host, (flags & TimecodeUnitFlags::ReshapeWithFocus) != 0), metrics_(&metrics), flags_(flags)
{
    SetSignedComposite(true);
    SetPreferredFocusIndex(Seconds);
}

bool TTimecodeEditUnit::Usable() const
{
    const double fps = GetActualFramesPerSecond();
    return metrics_->sampleRate > 0 && std::isfinite(metrics_->sampleRate) && fps > 0 && std::isfinite(fps);
}

void TTimecodeEditUnit::AddField(int index, unsigned short pad, double min, double max, double sliderStep, bool small)
{
    TNumberToken* token = TNumberToken::Create(*this, index, pad, false, min, max, 1);
    token->SetSliderStep(sliderStep);
    if (small)
        token->SetFont(EditControl().GetFont(TEditHost::SmallFont));
    AddToken(token);
}

void TTimecodeEditUnit::AddSeparator(const TWideString& text, bool suffix, bool small)
{
    TStoneToken* stone = TStoneToken::Create(*this, -1, text.c_str());
    stone->SetSelectIfPreviousSelected(suffix);
    if (small)
        stone->SetFont(EditControl().GetFont(TEditHost::SmallFont));
    AddToken(stone);
}

void TTimecodeEditUnit::ValueToTokens(double native)
{
    // Taken before anything is cleared, so a rebuilt row can put the focus back on the same field.
    const int focusIndex = GetFocusedTokenIndex();
    if (!Usable()) {
        // No timecode without a sample rate and a frame rate: a mark instead of fields.
        Clear();
        AddToken(TStoneToken::Create(*this, -1, u"--"_ws.c_str()));
        return;
    }
    // 1.-2.
    double sign = native < 0 ? -1.0 : 1.0;
    // The sign is kept apart from the magnitude; the fields are computed from the magnitude only.
    const double f = NativeToVisual(std::fabs(native), 0);
    // Without ReshapeWithFocus the frames always show; with it they show only while the control
    // has the focus.
    const bool showFrames = (flags_ & TimecodeUnitFlags::ReshapeWithFocus) ? NumericControl().HasApparentFocus() : true;
    // PadWithSpaces wins over NoPadding; 0 means no pad character at all.
    const unsigned short pad = (flags_ & TimecodeFlags::PadWithSpaces) ? u' ' : (flags_ & TimecodeFlags::NoPadding) ? 0 : u'0';
    const double fps = GetActualFramesPerSecond();
    const double rate = metrics_->sampleRate;
    // Sub-frames count hundredths of a frame with HundredthSubFrames, else quarters.
    const int subDiv = (flags_ & TimecodeFlags::HundredthSubFrames) ? 100 : 4;
    const bool suffixMode = (flags_ & TimecodeFlags::SuffixMode) != 0;
    // The bounds are divided below by the samples in each field's unit to give each field's own
    // bounds.
    const double min = NumericControl().MinValue();
    const double max = NumericControl().MaxValue();

    struct Field {
        bool shown = false;
        long value = 0;
    } h, m, s, fr, sub;
    bool hasSub = false;
    if (flags_ & TimecodeFlags::FramesOnly) {
        // 3. One count of frames; its bound follows the value range, not one second's frames.
        fr.value = static_cast<long>(std::clamp(std::floor(fps * f / rate + FrameTolerance), 0.0, 1e15));
        fr.shown = true;
        if (fr.value == 0)
            sign = 1.0;
    } else {
        // 4.
        TTimecodeFields fields;
        TimeToTimecode(f, flags_, *metrics_, &fields);
        if (!fields.negative && fields.hours == 0 && fields.minutes == 0 && fields.seconds == 0 && fields.frames == 0 &&
            fields.subFrames == 0)
            sign = 1.0; // less than one unit: no "-0"
        // A zero field shows only alongside the frames, so with ReshapeWithFocus and no focus 0 h
        // 1 mn 5 s shows just minutes and seconds.
        h = {fields.hours != 0 || showFrames, fields.hours};
        m = {fields.minutes != 0 || showFrames, fields.minutes};
        s = {fields.seconds != 0 || showFrames, fields.seconds};
        fr = {showFrames, fields.frames};
        hasSub = (flags_ & TimecodeFlags::SubFrameBits) != 0;
        // Sub-frames need SubFrameBits in the flags and show only together with the frames.
        sub = {hasSub && showFrames, fields.subFrames};
    }
    // 5.
    if (!h.shown && !m.shown && !s.shown && !fr.shown && !sub.shown)
        s.shown = true;

    // 6. The fields in order, with their bounds.
    struct Planned {
        int index;
        double min, max, sliderStep;
        long value;
    };
    Planned planned[5];
    int count = 0;
    // The hours may go below zero when the control's minimum is negative; at rate 48000 one hour
    // is 172,800,000 samples.
    if (h.shown)
        planned[count++] = {Hours, std::floor(min / (rate * 3600)), std::floor(max / (rate * 3600)), rate * 3600, h.value};
    // The cap falls below 59 for a short range: a maximum of 90 s at rate 48000 gives
    // floor(4,320,000 / 2,880,000) = 1.
    if (m.shown)
        planned[count++] = {Minutes, 0, std::min(59.0, std::floor(max / (rate * 60))), rate * 60, m.value};
    if (s.shown)
        planned[count++] = {Seconds, 0, std::min(59.0, std::floor(max / rate)), rate, s.value};
    if (fr.shown) {
        // Frames-only rows are bounded by the range alone; otherwise the last frame of a second is
        // trunc(fps - 0.5): 24 at 25 fps, 29 at 29.97 or 30 fps.
        const double framesMax = (flags_ & TimecodeFlags::FramesOnly)
                                     ? std::floor(max / (rate / fps) + FrameTolerance)
                                     : std::min(std::trunc(fps - 0.5), std::floor(max / (rate / fps) + FrameTolerance));
        planned[count++] = {Frames, 0, framesMax, rate / fps, fr.value};
    }
    if (sub.shown)
        planned[count++] = {SubFrames, 0, double(subDiv - 1), rate / (subDiv * fps), sub.value};

    // The row is rebuilt only when its fields or their bounds change: the separators follow from the
    // fields, so a row with the same fields and bounds only needs its texts (and keeps its focus).
    std::vector<TNumberToken*> numbers;
    for (TEditToken& t : Tokens())
        if (t.IsEditable())
            numbers.push_back(static_cast<TNumberToken*>(&t));
    // Only the count, the index and the two bounds of each field decide whether the row is kept.
    bool same = int(numbers.size()) == count;
    for (int i = 0; same && i < count; ++i)
        same = numbers[i]->GetIndex() == planned[i].index && numbers[i]->GetMinPossibleValue() == planned[i].min &&
               numbers[i]->GetMaxPossibleValue() == planned[i].max;
    if (!same) {
        Clear();
        numbers.clear();
        for (int i = 0; i < count; ++i) {
            const Planned& p = planned[i];
            // Frames and sub-frames, and the separators around them, use the small font.
            const bool small = p.index >= Frames;
            if (p.index == SubFrames && !suffixMode)
                AddSeparator(u"."_ws, false, true);
            // Quarter sub-frames (one digit, 0..3) are never padded; hundredths take the row's
            // pad.
            AddField(p.index, p.index == SubFrames && subDiv != 100 ? 0 : pad, p.min, p.max, p.sliderStep, small);
            // Kept in plan order, so the text loop below can pair numbers[i] with planned[i].
            numbers.push_back(static_cast<TNumberToken*>(Tokens().GetLast()));
            switch (p.index) {
            // In suffix mode the separator is a suffix that is selected along with the field
            // before it.
            case Hours: AddSeparator(suffixMode ? u" h "_ws : u":"_ws, suffixMode, false); break;
            case Minutes: AddSeparator(suffixMode ? u" mn "_ws : u":"_ws, suffixMode, false); break;
            case Seconds:
                if (suffixMode)
                    AddSeparator(u" s "_ws, true, false);
                else if (fr.shown)
                    AddSeparator(u". "_ws, false, false);
                break;
            case Frames:
                if (suffixMode)
                    AddSeparator(fps == 1000.0 ? u" ms "_ws : u" fr "_ws, true, true);
                break;
            default:
                if (suffixMode)
                    AddSeparator(subDiv == 100 ? u" hf"_ws : u" qf"_ws, true, true);
                break;
            }
        }
    }
    // 7. Texts; the first field carries the sign of a negative value.
    for (int i = 0; i < count; ++i) {
        const bool negativeFirst = i == 0 && sign < 0;
        // Set on every field, not only the first: a kept token may have been the negative first
        // field of the previous value.
        numbers[i]->SetBoundsOnMagnitude(negativeFirst);
        numbers[i]->ValueToString((negativeFirst ? -1.0 : 1.0) * double(planned[i].value), negativeFirst, false, true);
    }
    // A kept row never lost its focus, so only a rebuilt one restores it.
    if (!same)
        RestoreFocusIndex(focusIndex);
}

bool TTimecodeEditUnit::TokensToValue(double* value, bool clamp)
{
    if (!Usable())
        return false;
    const TEditToken* first = Tokens().GetFirst();
    TTimecodeFields fields;
    // A leading "-" on the first token makes the whole value negative.
    fields.negative = first && first->GetText().BeginsWith(u"-"_ws);
    bool allZero = true;
    for (const TEditToken& t : Tokens()) {
        if (!t.IsEditable())
            continue;
        double v = t.StringToValue();
        // A negative entry in the first nonzero field also marks the value negative and counts as
        // its magnitude.
        if (v < 0 && allZero) {
            fields.negative = true;
            v = -v;
        }
        allZero = allZero && v == 0;
        // Held within ±2e9 before the cast, so an oversized entry cannot overflow the conversion.
        const long whole = static_cast<long>(std::clamp(v, -2e9, 2e9));
        switch (t.GetIndex()) {
        case Hours: fields.hours = whole; break;
        case Minutes: fields.minutes = whole; break;
        case Seconds: fields.seconds = whole; break;
        case Frames: fields.frames = whole; break;
        case SubFrames: fields.subFrames = whole; break;
        default: break;
        }
    }
    *value = VisualToNative(TimecodeToTime(fields, flags_ & ~TimecodeFlags::FramesOnly, *metrics_));
    return TNumericEditUnit::TokensToValue(value, clamp);
}
