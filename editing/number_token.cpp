/*
 * Formats and parses the integer fields of the edit units. ValueToString checks the bounds, adds
 * the offset, and joins sign, padding and digits from FormatWhole or FormatHex. StringToValue
 * strips the grouping blanks, parses with ParseTokenNumber and subtracts the offset. The typing
 * hooks filter characters and keep grouping and the emptied marker consistent.
 * CreateGraphicElement gives padded fields a fixed width. The digit count is cached through
 * SetMaxCharacters and recomputed after any change of base, offset or bounds.
 */
#include "editing/number_token.h"

#include "base/char_case.h"
#include "editing/edit_unit.h"
#include "editing/token_paint_sink.h"

#include <cmath>
#include <cstdio>

namespace {

// At or beyond this magnitude, FormatWhole falls back to snprintf and FormatHex shows 0.
constexpr double ExactIntegerLimit = 9007199254740992.0; // 2^53: every integer below is a double

bool IsBlank(unsigned short c)
{
    return c == u' ' || c == u'\t';
}

void AppendDigits(TWideString& text, unsigned long long value, int base)
{
    // 24 places hold every value below 2^53, which needs at most 16 decimal or 14 hex digits.
    unsigned short buffer[24];
    int n = 0;
    // The do-while writes "0" for zero. Digits come out least significant first and are appended
    // in reverse.
    do {
        const int digit = static_cast<int>(value % static_cast<unsigned>(base));
        buffer[n++] = static_cast<unsigned short>(digit < 10 ? u'0' + digit : u'A' + digit - 10);
        value /= static_cast<unsigned>(base);
    } while (value);
    while (n)
        text += buffer[--n];
}

TWideString RemoveBlanks(const TWideString& text)
{
    TWideString out;
    for (int i = 0; i < text.Length(); ++i)
        if (!IsBlank(text[i]))
            out += text[i];
    return out;
}

// ProcessCharacter answers Complete for these characters instead of Rejected.
bool IsJumpSeparator(unsigned ch)
{
    return ch == u',' || ch == u'.' || ch == u'/' || ch == u':' || ch == u';';
}

} // namespace

TNumberToken::TNumberToken(TEditUnit& unit, int index, unsigned short pad, bool isSigned, double min, double max,
                           long minStep)
    : TEditToken(unit, index), pad_(pad), signed_(isSigned), niceInteger_(pad == 0), min_(min), max_(max),
      minStep_(minStep)
{
}

TNumberToken* TNumberToken::Create(TEditUnit& unit, int index, unsigned short pad, bool isSigned, double min,
                                   double max, long minStep)
{
    return new TNumberToken(unit, index, pad, isSigned, min, max, minStep);
}

TWideString TNumberToken::FormatWhole(double value)
{
    TWideString text;
    // Non-finite and huge values go through "%.0f": 1e20 prints all its digits, and infinity
    // prints "inf". 400 characters hold the longest finite double.
    if (!std::isfinite(value) || std::fabs(value) >= ExactIntegerLimit) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        for (const char* p = buffer; *p; ++p)
            text += static_cast<unsigned short>(*p);
        return text;
    }
    const double whole = std::nearbyint(value); // halves to even, as "%.0lf"
    // -2.5 rounds to -2 and shows "-2". Only a whole number of 0 needs the sign bit of the
    // original value.
    if (std::signbit(whole) && whole != 0)
        text += u'-';
    else if (std::signbit(value) && whole == 0)
        text += u'-'; // "%.0lf" keeps the sign of -0.4 and of -0
    AppendDigits(text, static_cast<unsigned long long>(std::fabs(whole)), 10);
    return text;
}

TWideString TNumberToken::FormatHex(double value)
{
    TWideString text;
    if (!std::isfinite(value) || std::fabs(value) >= ExactIntegerLimit)
        value = 0;
    // Truncation is toward zero: -1.7 gives "-1", and 0x1F.8 gives "1F".
    const double whole = std::trunc(value);
    if (whole < 0)
        text += u'-';
    AppendDigits(text, static_cast<unsigned long long>(std::fabs(whole)), 16);
    return text;
}

int TNumberToken::ComputeMaxCharacters() const
{
    auto unformatted = [&](double v) { return base_ == 16 ? FormatHex(v) : FormatWhole(v); };
    // Both bounds are measured with the offset. For example, bounds -5 and 99 give "-5" and "99",
    // which is 2 characters.
    return std::max(unformatted(min_ + offset_).Length(), unformatted(max_ + offset_).Length());
}

int TNumberToken::GetMaxDigits() const
{
    // A negative count marks the cache as stale. It is recomputed on first use.
    if (GetMaxCharacters() < 0)
        SetMaxCharacters(ComputeMaxCharacters());
    return GetMaxCharacters();
}

bool TNumberToken::ValueToString(double value, bool negativeZero, bool clamp, bool formatted)
{
    // 1. Bounds.
    bool result = true;
    // With bounds on magnitude, a negative value is compared by its magnitude and clamped by sign.
    // Bounds 0..10 turn -12 into -10 when clamping.
    const double sign = boundsOnMagnitude_ && value < 0 ? -1.0 : 1.0;
    if (sign * value < min_) {
        if (clamp)
            value = sign * min_;
        else
            result = false;
    } else if (sign * value > max_) {
        if (clamp)
            value = sign * max_;
        else
            result = false;
    }
    // 2. A composite unit shows "-0" in a higher field of a negative total.
    const bool negative = value < 0 || (value == 0 && negativeZero);
    const double shown = value + offset_;
    TWideString text;
    if (!formatted) {
        // 3. Plain digits, no sign handling, no padding.
        text = base_ == 16 ? FormatHex(shown) : FormatWhole(shown);
    } else {
        // 4. Digits of the magnitude, grouped.
        TWideString digits = base_ == 16 ? FormatHex(std::fabs(std::trunc(shown))) : FormatWhole(std::fabs(shown));
        if (!digits.IsEmpty() && digits[0] == u'-')
            digits.Remove(0, 1); // -0.4 rounds to "-0"; the sign is decided below
        const int digitCount = digits.Length();
        // Only numbers of four or more digits are grouped.
        if (niceInteger_ && digitCount >= 4)
            digits.SetNiceInteger();
        // 5. Sign.
        if (signed_) {
            // A signed field shows "+" for positive values only while plusSignAlways_ is on, which
            // is the default. Zero gets "-" only as a requested negative zero.
            if (value > 0 && plusSignAlways_)
                text += u'+';
            else if (value <= 0 && negative)
                text += u'-';
        } else if (negative) {
            text += u'-';
        }
        // 6. Padding after the sign, keeping a place for the sign when the bounds allow negatives.
        if (pad_) {
            // Maximum 3 digits with digits "5" gives "005". When min is below 0, one place is kept
            // for the sign, giving "-05".
            const int count = GetMaxDigits() - digitCount - (min_ < 0 ? 1 : 0);
            if (count > 0)
                text += TWideString(count, pad_);
        }
        text += digits;
    }
    // 7.
    if (text != GetText())
        SetText(text);
    return result;
}

double ParseTokenNumber(const TWideString& text, int base)
{
    int i = 0;
    const int n = text.Length();
    // Leading blanks and one sign are skipped. An empty or digitless text reads as 0.
    while (i < n && IsBlank(text[i]))
        ++i;
    bool minus = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        minus = text[i++] == u'-';
    double value = 0;
    if (base == 16) {
        // Hex reading accepts upper- and lower-case digits and no fraction.
        for (; i < n; ++i) {
            const unsigned short c = CharCase::ToUpper(text[i]);
            const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        return minus ? -value : value;
    }
    long long whole = 0;
    int digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
        whole = digits < 18 ? whole * 10 + (text[i] - u'0') : whole;
    // Longer texts, and texts with '.', 'e' or 'E' after the digits, go to strtod over the whole
    // text. That text has its sign and blanks and is cut at 400 characters. For example, "12.5"
    // reads as 12.5.
    if (digits >= 18 || (i < n && (text[i] == u'.' || text[i] == u'e' || text[i] == u'E'))) {
        // Long or fractional texts: the library's reading of decimals.
        TString<char> narrow;
        for (int k = 0; k < n && k < 400; ++k)
            narrow += static_cast<char>(text[k] < 128 ? text[k] : '?');
        return std::strtod(narrow.c_str(), nullptr);
    }
    value = static_cast<double>(whole);
    return minus ? -value : value;
}

double TNumberToken::StringToValue(bool* negative) const
{
    // The negative flag reports any '-' in the text, so "-0" counts as negative although its value
    // is 0.
    const TWideString text = niceInteger_ ? RemoveBlanks(GetText()) : GetText();
    if (negative)
        *negative = text.FindFirst(u'-') >= 0;
    return ParseTokenNumber(text, base_) - offset_;
}

bool TNumberToken::IsValid() const
{
    double v = StringToValue();
    if (boundsOnMagnitude_)
        v = std::fabs(v);
    return min_ <= v && v <= max_;
}

// --- Typing.

int TNumberToken::OnNewCharacter(unsigned ch, TWideString& typed)
{
    // The base class sees the text and the typed buffer without grouping blanks. Grouping is put
    // back afterwards. A typed buffer that is only the empty marker is left as it is.
    typed.Trim();
    if (!IsEmptied())
        SetText(RemoveBlanks(GetText()));
    const int result = TEditToken::OnNewCharacter(ch, typed);
    if (niceInteger_) {
        if (!(typed.Length() == 1 && typed[0] == EmptyMarker))
            typed = RemoveBlanks(typed);
        if (!IsEmptied()) {
            TWideString grouped = GetText();
            grouped.SetNiceInteger();
            SetText(grouped);
        }
    }
    return result;
}

int TNumberToken::OnNewCharacter(unsigned ch, bool isKey)
{
    // The call fills the digit cache before the base class reads the limit.
    GetMaxDigits(); // the insert-mode limit is the digits of the bounds
    if (isKey || !IsEmptied())
        return TEditToken::OnNewCharacter(ch, isKey);
    // An emptied token's marker gives way to the character typed; a character the token refuses leaves
    // the marker, so that the caret behind it still lies in the token's text.
    SetText({});
    const int result = TEditToken::OnNewCharacter(ch, isKey);
    // Only Accepted and Complete keep the new character; any other answer restores the marker.
    if (result != Accepted && result != Complete)
        SetText(TWideString(1, EmptyMarker));
    return result;
}

int TNumberToken::ProcessCharacter(unsigned ch, TWideString& typed, const TWideString&)
{
    // Characters beyond 16 bits become 0 and are rejected. Lower-case hex digits pass through
    // ToUpper.
    const unsigned short c = CharCase::ToUpper(static_cast<unsigned short>(ch < 0x10000 ? ch : 0));
    const bool accepted = (c >= u'0' && c <= u'9') || c == u'-' || (c == u'+' && signed_) ||
                          (base_ == 16 && c >= u'A' && c <= u'F');
    if (!accepted)
        return IsJumpSeparator(ch) ? Complete : Rejected;
    // A full buffer, or a sign, starts the field over.
    if (typed.Length() >= GetMaxDigits() || c == u'+' || c == u'-')
        typed = TWideString();
    typed += c;
    // Filling the last digit answers Complete; any shorter entry answers Accepted.
    return typed.Length() == GetMaxDigits() ? Complete : Accepted;
}

void TNumberToken::CreateGraphicElement(TTokenPaintSink& sink, int colorState, int caretPos,
                                        const TInterval<int>* selection, int width, int placement) const
{
    // Space padding measures the maximum digits of '0' in the token's font, else the host's
    // default font. Other pad characters pass width -1. All padded fields are placed right on the
    // baseline.
    if (pad_) {
        // Padded fields keep one width whatever their digits: as wide as the maximum digits of "0".
        width = pad_ == u' ' ? sink.MeasureText(GetFont() ? GetFont() : Host().GetFont(TEditHost::DefaultFont),
                                                TWideString(GetMaxDigits(), u'0'))
                             : -1;
        placement = TokenPlacement::RightOnBaseline;
    }
    TEditToken::CreateGraphicElement(sink, colorState, caretPos, selection, width, placement);
}
