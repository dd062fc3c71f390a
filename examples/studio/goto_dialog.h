#pragma once
// View > Go to Position...: a modal dialog of the studio's resource script (IDD_GOTO). Its edit field holds
// the position (the start of the selection) as a number in the unit the user picks with its radio buttons;
// switching the unit converts the number. OK takes the position typed and keeps the unit chosen (a number
// that does not read leaves the dialog open, with the field selected); Cancel and Escape change nothing.

#include "platform/win32.h"

#include <string>

enum class TPositionUnit { Seconds, Samples };

struct TGotoPosition {
    double Seconds = 0;
    TPositionUnit Unit = TPositionUnit::Seconds;
};

// The position as the studio reports it: "1.250 s" or "55125 samples".
std::string PositionText(double seconds, TPositionUnit unit);
// The number in the dialog's field: "1.250" or "55125".
std::string PositionNumber(double seconds, TPositionUnit unit);
// Reads a field's number in a unit as seconds: false when it is not a number of that unit (a count of
// samples is a whole number) or is negative.
bool ReadPosition(const std::string& text, TPositionUnit unit, double& seconds);

// Runs the dialog over `owner`; answers IDOK (position.Unit is then the unit chosen), IDCANCEL, or -1 when
// the dialog could not be made.
INT_PTR RunGotoPositionDialog(HINSTANCE resources, HWND owner, TGotoPosition& position);
