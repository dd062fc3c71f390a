#pragma once
// TEditUnitGerm: one entry of a value control's unit menu: the unit flags that select the unit and the
// name shown. A table ends with an entry whose flags are 0.

struct TEditUnitGerm {
    long unitFlags = 0;
    const char* name = nullptr;
};

// The unit menus of the audio level control (decibels, percent) and of the frequency control (hertz,
// pitch, period as time, bars or samples). Their names are the application's static texts, read when a
// table is first asked for.
const TEditUnitGerm* AudioLevelUnitGerms();
const TEditUnitGerm* FrequencyUnitGerms();

// The entries of a table before its end.
int CountUnitGerms(const TEditUnitGerm* germs);
