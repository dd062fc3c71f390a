#include "goto_dialog.h"

#include "studio_ids.h"
#include "take.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

TPositionUnit CheckedUnit(HWND dialog)
{
    return ::IsDlgButtonChecked(dialog, IDC_UNIT_SAMPLES) == BST_CHECKED ? TPositionUnit::Samples : TPositionUnit::Seconds;
}

std::string FieldText(HWND dialog)
{
    char text[64] = {};
    ::GetDlgItemTextA(dialog, IDC_POSITION, text, sizeof text);
    return text;
}

// What the dialog keeps while it is open: the caller's record and the unit the field is written in.
struct TGotoState {
    TGotoPosition* Position;
    TPositionUnit FieldUnit;
};

void ShowPosition(HWND dialog, TGotoState& state, double seconds)
{
    state.FieldUnit = CheckedUnit(dialog);
    ::SetDlgItemTextA(dialog, IDC_POSITION, PositionNumber(seconds, state.FieldUnit).c_str());
}

// Gives the field the focus with its text selected, after a beep: what was typed does not read.
void RefuseField(HWND dialog)
{
    ::MessageBeep(MB_OK);
    ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_POSITION)), TRUE);
}

// The state lives on RunGotoPositionDialog's stack while the dialog runs; DWLP_USER keeps its address.
INT_PTR GotoProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TGotoState*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        state = reinterpret_cast<TGotoState*>(lParam);
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ::CheckRadioButton(dialog, IDC_UNIT_SECONDS, IDC_UNIT_SAMPLES,
                           state->Position->Unit == TPositionUnit::Samples ? IDC_UNIT_SAMPLES : IDC_UNIT_SECONDS);
        ShowPosition(dialog, *state, state->Position->Seconds);
        return TRUE;  // the field, the first tab stop, takes the focus with its text selected
    case WM_COMMAND:
        if (!state) return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_UNIT_SECONDS:
        case IDC_UNIT_SAMPLES: {
            // The number typed so far, converted to the new unit; one that does not read stays as it is.
            double seconds = 0;
            if (CheckedUnit(dialog) != state->FieldUnit && ReadPosition(FieldText(dialog), state->FieldUnit, seconds))
                ShowPosition(dialog, *state, seconds);
            return TRUE;
        }
        case IDOK: {
            double seconds = 0;
            if (!ReadPosition(FieldText(dialog), state->FieldUnit, seconds)) {
                RefuseField(dialog);
                return TRUE;
            }
            state->Position->Seconds = seconds;
            state->Position->Unit = CheckedUnit(dialog);
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

std::string PositionNumber(double seconds, TPositionUnit unit)
{
    char text[48];
    if (unit == TPositionUnit::Samples)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(seconds * TTake::SampleRate)));
    else
        std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string PositionText(double seconds, TPositionUnit unit)
{
    return PositionNumber(seconds, unit) + (unit == TPositionUnit::Samples ? " samples" : " s");
}

bool ReadPosition(const std::string& text, TPositionUnit unit, double& seconds)
{
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    errno = 0;
    const double value = unit == TPositionUnit::Samples ? double(std::strtoll(begin, &end, 10)) : std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value) || value < 0) return false;
    while (*end == ' ') ++end;
    if (*end) return false;
    seconds = unit == TPositionUnit::Samples ? value / TTake::SampleRate : value;
    return true;
}

INT_PTR RunGotoPositionDialog(HINSTANCE resources, HWND owner, TGotoPosition& position)
{
    TGotoState state{&position, position.Unit};
    return ::DialogBoxParamA(resources, MAKEINTRESOURCEA(IDD_GOTO), owner, &GotoProc, reinterpret_cast<LPARAM>(&state));
}
