#pragma once
// TPitchEditUnit: a frequency shown as a musical pitch: note name, octave and, optionally, cents
// ("A# 4 -42 ct"). TNoteToken is the note-name field.

#include "editing/number_token.h"
#include "editing/numeric_edit_unit.h"

class TNoteToken : public TNumberToken {
public:
    TNoteToken(TNumericEditUnit& unit, int index);
    TEditToken* CreateClone() const override { return new TNoteToken(*this); }

    static const char* NoteName(int note);  // "C" ... "B" for 0..11, null otherwise

    // Names for 0..11. Outside, during a step the number itself (so the unit can carry into the octave),
    // otherwise the name of the same note in its octave; both report false.
    bool ValueToString(double value, bool negativeZero, bool clamp, bool formatted) override;
    // A name, ignoring case; during a step a number as it stands; anything else reads as 0 (C).
    double StringToValue(bool* negative = nullptr) const override;
    int ProcessCharacter(unsigned ch, TWideString& typed, const TWideString& text) override;
    int ComputeMaxCharacters() const override { return 2; }
};

class TPitchEditUnit : public TNumericEditUnit {
public:
    enum EToken { Note = 0, Octave = 1, Cents = 2 };

    TPitchEditUnit(TNumericEditHost& host, bool withCents);

    void ValueToTokens(double native) override;
    bool TokensToValue(double* value, bool clamp) override;
    void ValueToSlider(double value, int tokenIndex, long start, double* out) override;
    void SlidersToValue(const TSliderValue* values, int count, double* value) override;

private:
    bool withCents_;
};
