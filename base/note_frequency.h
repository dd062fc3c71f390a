#pragma once
// Equal-tempered pitch: notes, octaves and cents against frequencies, with A4 = 440 Hz.
//
// Notes are indexed 0 to 11 from C ("C", "C#", "D", ... "B"); octave 4 holds middle C (261.63 Hz) and A4.
// A cent is a hundredth of a semitone.

// The frequency in hertz of (note, octave, cents). A note index outside 0..11 counts as that many
// semitones from C of the octave: note -1 of octave 4 is B3, note 12 is C5. Cents may be any value.
double NoteToFrequency(int note, int octave, int cents);

// The nearest whole cent to `hz`, written as a note 0..11, an octave and cents in -50..+49 (a frequency
// exactly half-way between two notes belongs to the upper note, with -50 cents). False, with the outputs
// untouched, for a frequency that is 0, negative or not finite.
bool FrequencyToNote(double hz, int* note, int* octave, int* cents);
