#include "goto_dialog.h"

#include "studio_ids.h"
#include "take.h"

#include <cmath>
#include <cstdio>

namespace {

TPositionUnit CheckedUnit(HWND dialog)
{
    return ::IsDlgButtonChecked(dialog, IDC_UNIT_SAMPLES) == BST_CHECKED ? TPositionUnit::Samples : TPositionUnit::Seconds;
}

void ShowPosition(HWND dialog, const TGotoPosition& position)
{
    ::SetDlgItemTextA(dialog, IDC_POSITION, PositionText(position.Seconds, CheckedUnit(dialog)).c_str());
}

// The dialog's state lives in the caller's TGotoPosition, whose address DWLP_USER keeps.
INT_PTR GotoProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* position = reinterpret_cast<TGotoPosition*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        position = reinterpret_cast<TGotoPosition*>(lParam);
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ::CheckRadioButton(dialog, IDC_UNIT_SECONDS, IDC_UNIT_SAMPLES,
                           position->Unit == TPositionUnit::Samples ? IDC_UNIT_SAMPLES : IDC_UNIT_SECONDS);
        ShowPosition(dialog, *position);
        return TRUE;  // the checked unit, the first tab stop, takes the focus
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_UNIT_SECONDS:
        case IDC_UNIT_SAMPLES:
            if (position) ShowPosition(dialog, *position);
            return TRUE;
        case IDOK:
            if (position) position->Unit = CheckedUnit(dialog);
            ::EndDialog(dialog, IDOK);
            return TRUE;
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

std::string PositionText(double seconds, TPositionUnit unit)
{
    char text[48];
    if (unit == TPositionUnit::Samples)
        std::snprintf(text, sizeof text, "%lld samples", static_cast<long long>(std::llround(seconds * TTake::SampleRate)));
    else
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

INT_PTR RunGotoPositionDialog(HINSTANCE resources, HWND owner, TGotoPosition& position)
{
    return ::DialogBoxParamA(resources, MAKEINTRESOURCEA(IDD_GOTO), owner, &GotoProc, reinterpret_cast<LPARAM>(&position));
}
