#pragma once
// View > Go to Position...: a modal dialog of the studio's resource script (IDD_GOTO) that shows the
// position (the start of the selection) in the unit the user picks with its radio buttons. OK keeps the
// unit chosen; Cancel and Escape leave it as it was.

#include "platform/win32.h"

#include <string>

enum class TPositionUnit { Seconds, Samples };

struct TGotoPosition {
    double Seconds = 0;
    TPositionUnit Unit = TPositionUnit::Seconds;
};

// The position as the dialog shows it: "1.250 s" or "55125 samples".
std::string PositionText(double seconds, TPositionUnit unit);

// Runs the dialog over `owner`; answers IDOK (position.Unit is then the unit chosen), IDCANCEL, or -1 when
// the dialog could not be made.
INT_PTR RunGotoPositionDialog(HINSTANCE resources, HWND owner, TGotoPosition& position);
