/*
 * Carries out the numeric control's editing through its tokens. Typed characters reach the focused
 * token through the host's typing buffer. A step writes new text into the focused token, then lets
 * the host's formatted display read the row back and rewrite it; since that may replace every
 * token, stepping puts the focus back by index. TRowKeeper lets ConvertAsString and
 * BuildRangeLabel run ValueToTokens on copies and then return the live row unchanged.
 * PrepareSliders turns the editable tokens into an ordered list of slider factories, which lasts
 * only while NotifySliderEditing reports the popup open.
 */
#include "editing/numeric_edit_unit.h"

#include "base/static_strings.h"
#include "editing/number_token.h"
#include "editing/token_paint_sink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Id of the static string that opens the range label, read through GetStaticString in
// BuildRangeLabel.
constexpr int RangeLabelTextId = 19025;
// Natural division answered when no token has the asked index.
constexpr int DefaultNaturalDivision = 1000;
// Top position of the logarithmic whole-value slider, so it runs over 0..10000.
constexpr int LogSliderSteps = 10000;

// Scale of a fraction with that many digits, e.g. 3 gives 1000; also used as 1/Power10 for the
// step of one last digit.
double Power10(int decimals)
{
    return std::pow(10.0, decimals);
}

// Pads on the left up to width and leaves longer text as it is, e.g. "7" with width 3 and '0'
// becomes "007".
TWideString PadLeft(TWideString text, int width, unsigned short pad)
{
    if (text.Length() < width)
        text.Insert(0, TWideString(width - text.Length(), pad));
    return text;
}

} // namespace

// Sets the row aside for a conversion that must leave no trace: the live tokens are moved aside (so that
// every pointer to them stays good), copies take their place for the conversion, and the originals and
// the focus come back at the end.
class TNumericEditUnit::TRowKeeper {
public:
    // The focused pointer is taken before the tokens move, because afterwards only the originals
    // are in aside_ and the focus would be lost.
    explicit TRowKeeper(TNumericEditUnit& unit) : unit_(unit), focused_(unit.FocusedToken())
    {
        while (TEditToken* t = unit.Tokens().GetFirst())
            aside_.Append(t);
        for (const TEditToken& t : aside_)
            unit.AddToken(t.CreateClone());
        // The clones get the focus by index, so a conversion that asks for the focused index sees
        // the same field as before.
        unit.RestoreFocusIndex(focused_ ? focused_->GetIndex() : -1);
    }
    // Flush drops the clones and whatever the conversion built, before the originals return; the
    // focus then goes back by pointer to the original token.
    ~TRowKeeper()
    {
        unit_.Tokens().Flush();
        while (TEditToken* t = aside_.GetFirst())
            unit_.AddToken(t);
        unit_.RestoreFocus(focused_);
    }
    // Copying is removed because two keepers would each put the same set-aside tokens back.
    TRowKeeper(const TRowKeeper&) = delete;
    TRowKeeper& operator=(const TRowKeeper&) = delete;

private:
    TNumericEditUnit& unit_;
    TEditToken* focused_;
    TDoubleList<TEditToken> aside_;
};

TNumericEditUnit::TNumericEditUnit(TNumericEditHost& host, bool reshapeWithFocus)
    : TEditUnit(host, reshapeWithFocus), host_(host)
{
}

// The range check that subclasses call last. Example with bounds 0..100: 120 becomes 100 when
// clamping; without clamping the call fails and *value keeps 120.
bool TNumericEditUnit::TokensToValue(double* value, bool clamp)
{
    const double lo = host_.MinValue();
    const double hi = host_.MaxValue();
    if (*value < lo || *value > hi) {
        if (!clamp)
            return false;
        *value = *value < lo ? lo : hi;
    }
    return true;
}

// Outside insert mode the token appends to the host's shared typing buffer, so digits typed one
// after another build one number; IsBeingTyped reads the same buffer.
int TNumericEditUnit::OnNewCharacter(unsigned ch, bool isKey)
{
    TEditToken* token = FocusedToken();
    if (!token)
        return TEditToken::Rejected;
    if (InsertMode())
        return token->OnNewCharacter(ch, isKey);
    return token->OnNewCharacter(ch, host_.TypingBuffer());
}

// The buffer is emptied too, so the next character starts a new entry instead of extending the
// cleared one.
void TNumericEditUnit::ClearFocusedToken()
{
    if (TEditToken* token = FocusedToken()) {
        token->ClearFocusedToken();
        host_.TypingBuffer() = TWideString();
    }
}

// A new focus starts an empty entry, and the unbounded display re-reads the row without clamping
// to refresh the valid flag.
void TNumericEditUnit::OnNewFocusedToken()
{
    host_.TypingBuffer() = TWideString();
    host_.UnboundDisplay();
}

// --- Stepping.

double TNumericEditUnit::OnDeltaChange(const TEditToken&, double value, long delta) const
{
    // Without a scroll scale, and for steps of exactly 1, the step is added. Larger steps are
    // percentages: value 200 with delta 10 gives 200 * 1.1 = 220; delta -10 gives 200 / 1.1 =
    // 181.8, truncated to 181.
    if (ScrollScale() == 0 || delta == 1 || delta == -1)
        return value + double(delta);
    double next = delta > 1 ? value * (double(delta) + 100) * 0.01 : value / ((double(-delta) + 100) * 0.01);
    next = std::trunc(next);
    // A multiplicative step always moves: from 0 (which no factor moves) by the step itself, and by one
    // unit in the factor's direction when the factor is too small to reach the next integer.
    if (value == 0)
        return double(delta);
    // Example: value 3, delta 10 gives 3.3, truncated to 3, so the result is 4; value -3, delta 10
    // gives -3, so the result is -4, growing the magnitude.
    if (next == value)
        next = value + ((delta > 0) == (value > 0) ? 1.0 : -1.0);
    return next;
}

bool TNumericEditUnit::ProcessStep(int* delta)
{
    // A composite value whose first field carries "-" steps by its magnitude: "up" moves it towards 0.
    // The total is negative as soon as one field up to the focused one is not 0; if all are 0, a step up
    // makes the value positive by dropping the sign.
    TEditToken* first = Tokens().GetFirst();
    TEditToken* focused = FocusedToken();
    // Nothing to do without a sign token, or when the focus is on the first field itself, or when
    // that field has no leading "-".
    if (!HasSignToken() || !first || !focused || focused == first || !first->GetText().BeginsWith(u"-"_ws))
        return false;
    for (TEditToken* t = first; t; t = Tokens().Next(t)) {
        if (ParseTokenNumber(t->GetText(), 10) != 0) {
            *delta = -*delta;
            return true;
        }
        if (t == focused)
            break;
    }
    // Example: fields "-0" and "00" with focus on the second: every field is 0, so a step up
    // writes "0" into the first and the delta stays as it was; a step down leaves the "-".
    if (*delta > 0)
        first->SetText(u"0"_ws);
    return false;
}

// Returns true when the whole value was rewritten instead of the fraction text. The digit text is
// padded on the right and cut to the token's digit count, so "5" with two digits reads as 50
// hundredths.
bool TNumericEditUnit::StepFraction(TEditToken& token, int delta)
{
    const int d = token.GetNumDecimals();
    const double visual = NativeToVisual(host_.CurrentValue(), d);
    // The sign of the caller's delta is kept for the whole-value path below, which steps the value
    // itself rather than its magnitude.
    const int signedDelta = delta;
    if (visual < 0)
        delta = -delta; // steps move the magnitude
    TWideString digits = token.GetText();
    if (digits.Length() < d)
        digits += TWideString(d - digits.Length(), u'0');
    digits.KeepLeft(d);
    // Example with two digits: "03" plus 5 writes "08"; "03" minus 5 gives -2 and writes value +
    // (-0.05) whole. "99" plus 5 writes "104", which the real-number unit's read-back divides by
    // 100 as 1.04, carrying into the integer.
    const long long sum = static_cast<long long>(ParseTokenNumber(digits, 10)) + delta;
    if (sum < 0) {
        // The fraction went below 0: borrow from the integer part by writing the stepped value whole.
        ValueToTokens(VisualToNative(visual + double(signedDelta) / Power10(d)));
        return true;
    }
    token.SetText(PadLeft(TWideString::FromInteger(sum), d, u'0'));
    return false;
}

bool TNumericEditUnit::ChangeFocusedTokenBy(int delta, bool notify)
{
    // 1.
    host_.TypingBuffer() = TWideString();
    const double before = host_.CurrentValue();
    TEditToken* token = FocusedToken();
    if (!token)
        return false;
    // Kept because the formatted display below may rebuild the row and leave no focused token.
    const int focusIndex = token->GetIndex();
    // 2. The smallest step of the token.
    const long minStep = token->GetMinStep();
    // Example: with a smallest step of 5, a delta of 1 becomes 5 and -1 becomes -5.
    if (std::labs(delta) < minStep)
        delta = delta < 0 ? -static_cast<int>(minStep) : static_cast<int>(minStep);
    // 3.
    SetTempOverflow(true);
    if (token->GetNumDecimals() > 0) {
        // 4. The digits of a fraction.
        StepFraction(*token, delta);
    } else {
        // 5. A whole field.
        double v = token->StringToValue();
        // May turn the delta around so that a negative composite value steps by its magnitude.
        ProcessStep(&delta);
        v = OnDeltaChange(*token, v, delta);
        // Out-of-range values are clamped here only when the token allows no overflow; otherwise
        // the read-back carries them.
        token->ValueToString(v, false, !token->AllowOverflow(), false);
    }
    // 6. The control reads the tokens back (carry, clamp) and writes the value again.
    host_.MarkModified();
    host_.FormattedDisplay(notify);
    SetTempOverflow(false);
    if (!FocusedToken())
        SetFocusedToken(focusIndex);
    // The answer compares the host's value before and after, so a step swallowed by clamping
    // reports false.
    return host_.CurrentValue() != before;
}

bool TNumericEditUnit::JumpToBound(bool toMax)
{
    host_.TypingBuffer() = TWideString();
    const double before = host_.CurrentValue();
    TEditToken* token = FocusedToken();
    if (!token)
        return false;
    int probe = 1;
    // The value counts as negative for a fraction token whose visual value is below 0, or when the
    // sign rule applies; if every field up to the focus is 0, the positive probe also drops the
    // "-" from the first field.
    const bool negative =
        (token->GetNumDecimals() > 0 && NativeToVisual(before, 8) < 0) || ProcessStep(&probe);
    // For a negative value the largest value is reached with the smallest magnitude, so the bound
    // is swapped.
    const bool useMax = negative ? !toMax : toMax;
    token->ValueToString(useMax ? token->GetMaxPossibleValue() : token->GetMinPossibleValue(), false, false, true);
    host_.MarkModified();
    host_.FormattedDisplay(false);
    return host_.CurrentValue() != before;
}

bool TNumericEditUnit::SetMaxFocusedTokenValue()
{
    return JumpToBound(true);
}

bool TNumericEditUnit::SetMinFocusedTokenValue()
{
    return JumpToBound(false);
}

bool TNumericEditUnit::SetFocusedTokenValue(long value)
{
    TEditToken* token = FocusedToken();
    // Writes only the token text; no read-back or display follows, and false comes without a
    // focused token.
    return token && token->ValueToString(double(value), false, false, true);
}

// --- Reading without disturbing.

double TNumericEditUnit::GetTokenRange() const
{
    const TEditToken* token = FocusedToken();
    // 0 when nothing is focused.
    return token ? token->GetMaxPossibleValue() - token->GetMinPossibleValue() : 0.0;
}

TWideString TNumericEditUnit::ConvertAsString(double native)
{
    // The keeper outlives the loop, so the text is taken from the copies and the live row returns
    // only after the result is built.
    const TRowKeeper keep(*this);
    ValueToTokens(native);
    TWideString text;
    // Separators and the suffix are included, since every token's text is joined.
    for (const TEditToken& t : Tokens())
        text += t.GetText();
    return text;
}

bool TNumericEditUnit::GetMinMaxTokenValues(int tokenIndex, double* min, double* max) const
{
    // Only an editable token matches the index; without one both outputs are 0 and the call
    // returns false.
    const TEditToken* token =
        Tokens().FindFirstThat([tokenIndex](const TEditToken& t) { return t.GetIndex() == tokenIndex && t.IsEditable(); });
    *min = token ? token->GetMinPossibleValue() : 0.0;
    *max = token ? token->GetMaxPossibleValue() : 0.0;
    return token != nullptr;
}

void TNumericEditUnit::GetMinMaxVisualValues(double* lo, double* hi) const
{
    const int decimals = GetNumDecimals();
    *lo = NativeToVisual(host_.MinValue(), decimals);
    *hi = NativeToVisual(host_.MaxValue(), decimals);
    // NativeToVisual need not keep the order of the bounds, so they are swapped to keep lo <= hi.
    if (*lo > *hi)
        std::swap(*lo, *hi);
}

int TNumericEditUnit::GetNaturalDivision(int tokenIndex) const
{
    const TEditToken* token = FindToken(tokenIndex);
    return token ? token->GetNaturalDivision() : DefaultNaturalDivision;
}

void TNumericEditUnit::ValueToSlider(double, int tokenIndex, long, double* out)
{
    const TEditToken* token = FindToken(tokenIndex);
    *out = token ? token->StringToValue() : 0.0;
}

float TNumericEditUnit::ComputeExtent() const
{
    if (!CanDisplayRangeAsBar())
        return 0.0f;
    double lo, hi;
    GetMinMaxVisualValues(&lo, &hi);
    // An empty range has no bar.
    if (lo == hi)
        return 0.0f;
    const double v = NativeToVisual(host_.CurrentValue(), GetNumDecimals());
    double fraction;
    if (LogBarGraph()) {
        // Example: lo -9, hi 90 gives shift 10, so l = 1, h = 100; a value of 0 gives x = 10 and
        // log(10)/log(100) = 0.5. With lo above 0 there is no shift.
        const double shift = lo > 0 ? 0.0 : 1.0 - lo; // the lower bound maps to 1
        const double l = lo + shift, h = hi + shift, x = v + shift;
        fraction = x > 0 && h != l ? std::log(x / l) / std::log(h / l) : 0.0;
    } else {
        // Example: lo 0, hi 200, value 50 gives 0.25; values outside the range are clamped to 0 or
        // 1 below.
        fraction = (v - lo) / (hi - lo);
    }
    if (std::isnan(fraction))
        return 0.0f;
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

// --- Sliders.

void TNumericEditUnit::AddSlider(int tokenIndex, int rank, int min, int max, double step, long start, int color,
                                 bool logarithmic)
{
    // The list is created on first use. Prepending puts the latest slider first: tokens are
    // visited last to first, so the first token's sliders lead and each token's higher ranks come
    // before its lower ones.
    if (!sliders_)
        sliders_ = std::make_unique<TDoubleList<TSpinSliderFactory>>();
    sliders_->Prepend(new TSpinSliderFactory(tokenIndex, rank, min, max, step, start, logarithmic, color));
}

void TNumericEditUnit::PrepareSliders()
{
    sliders_.reset();
    const TEditToken* decimalToken = nullptr;
    int i = 0;
    // 1. Editable tokens from the last to the first, cut into ranks of one natural division each.
    for (TEditToken* t = Tokens().GetLast(); t; t = Tokens().Prev(t)) {
        if (!t->IsEditable())
            continue;
        // Colors cycle through 1..6 over the editable tokens, the fraction token counted too.
        const int color = i % 6 + 1;
        ++i;
        if (t->GetNumDecimals() > 0) {
            decimalToken = t;
            continue;
        }
        const double range = t->GetMaxPossibleValue() - t->GetMinPossibleValue();
        // Empty, negative, NaN or infinite ranges give no slider.
        if (!(range > 0) || !std::isfinite(range))
            continue;
        const long long d = t->GetNaturalDivision();
        long long e = static_cast<long long>(std::llround(t->GetMinPossibleValue()));
        long long remaining = static_cast<long long>(std::ceil(range));
        double step = t->GetSliderStep();
        if (d <= 1) {
            // No division to cut by: one slider over the whole range.
            AddSlider(t->GetIndex(), 0, 0, static_cast<int>(std::min<long long>(remaining, 0x7FFFFFFF)), step, static_cast<long>(e), color);
            continue;
        }
        // Example: range 0..9999 with division 10 gives three sliders of 0..9 and a last one of
        // 0..10, the step growing tenfold each rank. A range of 59 with division 60 gives one
        // slider 0..59.
        for (int rank = 0; remaining > 0; ++rank) {
            // The remainder made non-negative: e = -3 with d = 10 gives 7.
            const long long o = ((e % d) + d) % d;
            long long max;
            if (remaining >= 2 * d) {
                max = std::min(remaining, d - 1 - o);
            } else {
                max = remaining;
                remaining = 0;
            }
            AddSlider(t->GetIndex(), rank, 0, static_cast<int>(std::min<long long>(max, 0x7FFFFFFF)), step, static_cast<long>(o), color);
            e = static_cast<long long>(std::llround(double(e) / double(d)));
            if (remaining > 0)
                remaining = (remaining + d - 1) / d;
            step *= double(d);
        }
    }
    // 2. The fraction last.
    if (decimalToken) {
        const int decimals = decimalToken->GetNumDecimals();
        // Example: 3 digits give positions 0..999, each worth 0.001.
        const int top = static_cast<int>(Power10(decimals)) - 1;
        const int color = 1;
        if (!sliders_)
            sliders_ = std::make_unique<TDoubleList<TSpinSliderFactory>>();
        sliders_->Append(new TSpinSliderFactory(decimalToken->GetIndex(), 0, 0, top, 1.0 / Power10(decimals), 0,
                                                false, color));
    }
    // 3. The logarithmic slider of the whole value first.
    if (LogBarGraph())
        AddSlider(-1, 0, 0, LogSliderSteps, 1.0, 0, 0, true);
}

void TNumericEditUnit::NotifySliderEditing(bool open)
{
    SetSliderEditing(open);
    if (open) {
        // The sliders are rebuilt from the current tokens each time the popup opens.
        PrepareSliders();
        return;
    }
    // On close the factories are dropped, then the painting is cleared and the host told.
    sliders_.reset();
    host_.ClearPainting();
    host_.SliderEditingEnded();
}

// --- The range label.

void TNumericEditUnit::BuildRangeLabel(TTokenPaintSink& sink)
{
    // The label converts the bounds on copies of the row, in the tooltip's background.
    const TRowKeeper keep(*this);
    TEditPalette& palette = NumericControl().Palette();
    const TColor background = palette.normalBackground;
    // The row is painted with the tooltip background until the original is put back at the end.
    palette.normalBackground = TColor::SysInfoBk;

    double lower = host_.MinValue(), upper = host_.MaxValue();
    const int decimals = GetNumDecimals();
    // The bounds are ordered by their visual values, so the lower shown number comes first.
    if (NativeToVisual(lower, decimals) > NativeToVisual(upper, decimals))
        std::swap(lower, upper);

    auto addText = [&](const TWideString& text) {
        TTokenRun run;
        run.text = text;
        run.font = NumericControl().GetFont(TEditHost::DefaultFont);
        // Plain text takes the first token's colors to match the painted tokens, or the palette's
        // when the row is empty.
        if (const TEditToken* first = Tokens().GetFirst()) {
            first->GetColors(&run.background, &run.textColor, 0);
        } else {
            run.background = palette.normalBackground;
            run.textColor = palette.normalText;
        }
        sink.AddRun(std::move(run));
    };
    addText(TWideString(TString<char>(GetStaticString(RangeLabelTextId))) + u" "_ws);
    ValueToTokens(lower);
    TokensToLinePainting(sink, true);
    addText(u"  /  "_ws);
    ValueToTokens(upper);
    TokensToLinePainting(sink, true);
    palette.normalBackground = background;
}

TSize TNumericEditUnit::RangeLabelSize(const TSize& lineSize) const
{
    // The line plus 10 pixels of width and 2 of height, and 4 more height when a bar is shown
    // under it.
    return TSize(lineSize.cx + 10, lineSize.cy + 2 + (CanDisplayRangeAsBar() ? 4 : 0));
}

int TNumericEditUnit::RangeLabelBarPixels(int labelWidth) const
{
    // Example: a label 102 pixels wide at extent 0.25 gives ceil(100 * 0.25) = 25; widths below 2
    // give 0.
    return static_cast<int>(std::ceil(double(std::max(0, labelWidth - 2)) * ComputeExtent()));
}
