/*
 * Shows a frequency as note, octave and optional cents tokens. FrequencyToNote splits the value
 * and NoteToFrequency joins it back, for both the tokens and the popup sliders. The note field is
 * a number token holding names. It accepts typed letters and, while the unit allows overflow, a
 * plain number that the read-back can carry into the octave.
 */
#include "editing/pitch_edit_unit.h"

#include "base/char_case.h"
#include "base/note_frequency.h"
#include "base/static_strings.h"

#include <algorithm>
#include <cmath>

namespace {

// The index of a name is its note number, C being 0 and B 11.
constexpr const char* noteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr int CentsLabelId = 18031;
constexpr int CentsMin = -49, CentsMax = 50;
// Moves the cents range -49..50 to slider positions 0..99.
constexpr int CentsSliderOffset = 49;

// Exact match ignoring case, e.g. "c#" gives 1; anything else gives -1.
int NoteOfName(const TWideString& text)
{
    for (int n = 0; n < 12; ++n) {
        const TWideString name = ToWide(TString<char>(noteNames[n]));
        if (name.Length() != text.Length())
            continue;
        bool same = true;
        for (int i = 0; i < text.Length() && same; ++i)
            same = CharCase::ToUpper(text[i]) == name[i];
        if (same)
            return n;
    }
    return -1;
}

bool CannotBeExtended(const TWideString& text)
{
    const int n = NoteOfName(text);
    // A typed name is complete when no longer name can start with it: every sharp, and E and B,
    // which have no sharp in the table. "C" is Accepted, "C#" Complete.
    return n >= 0 && (TString<char>(noteNames[n]).Length() == 2 || n == 4 || n == 11); // X#, E, B
}

// Note, octave and cents of a frequency with the cents in the token's range -49..+50: -50 cents is
// written as +50 cents above the note below.
bool PitchOf(double hz, int* note, int* octave, int* cents)
{
    if (!FrequencyToNote(hz, note, octave, cents))
        return false;
    // Example: C 4 at -50 cents becomes B 3 at +50; from C the note wraps to 11 and the octave
    // drops.
    if (*cents < CentsMin) {
        *cents += 100;
        if (--*note < 0) {
            *note = 11;
            --*octave;
        }
    }
    return true;
}

} // namespace

TNoteToken::TNoteToken(TNumericEditUnit& unit, int index) : TNumberToken(unit, index, 0, false, 0, 11, 1)
{
    SetNiceInteger(false);
}

const char* TNoteToken::NoteName(int note)
{
    return note >= 0 && note < 12 ? noteNames[note] : nullptr;
}

bool TNoteToken::ValueToString(double value, bool, bool, bool)
{
    // The value is rounded and bounded to ±1e6 before the int cast. Example: 13 while overflow is
    // allowed writes "13", so the unit can carry it; otherwise 13 writes "C#" and -1 writes "B".
    const double whole = std::isfinite(value) ? std::clamp(std::round(value), -1e6, 1e6) : 0.0;
    const int note = static_cast<int>(whole);
    if (note >= 0 && note < 12) {
        SetText(ToWide(TString<char>(noteNames[note])));
        return true;
    }
    if (Unit().AllowTempOverflow())
        SetText(TWideString::FromInteger(note));
    else
        SetText(ToWide(TString<char>(noteNames[((note % 12) + 12) % 12])));
    return false;
}

double TNoteToken::StringToValue(bool* negative) const
{
    if (negative)
        *negative = false;
    const int n = NoteOfName(GetText());
    if (n >= 0)
        return n;
    if (Unit().AllowTempOverflow()) {
        if (negative)
            *negative = GetText().FindFirst(u'-') >= 0;
        // Only during overflow may the text be a number instead of a name.
        return ParseTokenNumber(GetText(), 10);
    }
    return 0;
}

int TNoteToken::ProcessCharacter(unsigned ch, TWideString& typed, const TWideString&)
{
    // Code points above 0xFFFF become 0 and are rejected with every other character except A–G and
    // '#'.
    const unsigned short c = CharCase::ToUpper(static_cast<unsigned short>(ch < 0x10000 ? ch : 0));
    if (!((c >= u'A' && c <= u'G') || c == u'#'))
        return Rejected;
    // A third character starts a new name: "C#" followed by "D" gives "D".
    if (typed.Length() >= 2)
        typed = TWideString();
    typed += c;
    return CannotBeExtended(typed) ? Complete : Accepted;
}

TPitchEditUnit::TPitchEditUnit(TNumericEditHost& host, bool withCents) : TNumericEditUnit(host, true), withCents_(withCents)
{
    SetLogBarGraph(true);
    SetPreferredFocusIndex(Note);
}

// The row is rebuilt on every call, so the focused index is saved first and restored at the end.
void TPitchEditUnit::ValueToTokens(double native)
{
    const int focusIndex = GetFocusedTokenIndex();
    Clear();
    int note, octave, cents;
    if (!PitchOf(native, &note, &octave, &cents)) {
        // No pitch for a frequency of 0 or below.
        AddToken(TStoneToken::Create(*this, -1, u"--"_ws.c_str()));
        return;
    }
    // The octave field's bounds come from the control's bounds, starting from -1..10.
    int n, loOctave = -1, hiOctave = 10, c;
    if (!PitchOf(NumericControl().MinValue(), &n, &loOctave, &c))
        loOctave = -1; // below every audible octave
    PitchOf(NumericControl().MaxValue(), &n, &hiOctave, &c);

    TNoteToken* noteToken = new TNoteToken(*this, Note);
    AddToken(noteToken);
    noteToken->ValueToString(note, false, false, true);
    AddToken(TStoneToken::Create(*this, -1, u" "_ws.c_str()));
    TNumberToken* octaveToken = TNumberToken::Create(*this, Octave, 0, true, loOctave, hiOctave, 1);
    octaveToken->SetPlusSignAlways(false);
    AddToken(octaveToken);
    octaveToken->ValueToString(octave, false, false, true);
    // Zero cents are hidden unless the control looks focused.
    if (withCents_ && (cents != 0 || NumericControl().HasApparentFocus())) {
        AddToken(TStoneToken::Create(*this, -1, u" "_ws.c_str()));
        TNumberToken* centsToken = TNumberToken::Create(*this, Cents, 0, true, CentsMin, CentsMax, 1);
        centsToken->SetFont(EditControl().GetFont(TEditHost::SmallFont));
        AddToken(centsToken);
        centsToken->ValueToString(cents, false, false, true);
        TStoneToken* label = new TStoneToken(*this, -1, ToWide(TString<char>(GetStaticString(CentsLabelId))));
        label->SetFont(EditControl().GetFont(TEditHost::SmallFont));
        label->SetSelectIfPreviousSelected(true);
        AddToken(label);
    }
    RestoreFocusIndex(focusIndex);
}

bool TPitchEditUnit::TokensToValue(double* value, bool clamp)
{
    const TEditToken* note = FindToken(Note);
    const TEditToken* octave = FindToken(Octave);
    if (!note || !octave)
        return false;
    const TEditToken* cents = FindToken(Cents);
    // Each field is bounded to ±1e6 before the int cast.
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    *value = NoteToFrequency(whole(note->StringToValue()), whole(octave->StringToValue()),
                             cents ? whole(cents->StringToValue()) : 0);
    // The range check runs on the joined frequency; a missing cents field counts as 0.
    if (!TNumericEditUnit::TokensToValue(value, clamp))
        return false;
    *value = VisualToNative(*value);
    return true;
}

void TPitchEditUnit::ValueToSlider(double value, int tokenIndex, long start, double* out)
{
    int note = 0, octave = 0, cents = 0;
    PitchOf(value, &note, &octave, &cents);
    *out = tokenIndex == Note ? note : tokenIndex == Octave ? octave - start : cents + CentsSliderOffset;
}

void TPitchEditUnit::SlidersToValue(const TSliderValue* values, int count, double* value)
{
    int note = 0, octave = 4, cents = 0;
    // Each slider then replaces only its own field of the current pitch.
    PitchOf(*value, &note, &octave, &cents);
    for (int i = 0; i < count; ++i) {
        const TSliderValue& s = values[i];
        if (s.tokenIndex == Note)
            note = s.position;
        else if (s.tokenIndex == Octave)
            octave = static_cast<int>(s.position + s.start);
        else if (s.tokenIndex == Cents)
            cents = s.position - CentsSliderOffset;
    }
    *value = NoteToFrequency(note, octave, cents);
}
