// Every control kind of the platform in one dialog from the test script, in the states that change their
// look (text, selection, password, read-only, disabled, checked, indeterminate, scrolled, default button),
// compared with a golden picture. The caret is kept out of the picture: the focus rests on a button.
#include "platform/controls/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"
#include "tests/platform/data/resource_ids.h"
#include "tests/platform/golden.h"
#include "tests/platform/wm_fixture.h"

#include <vector>

namespace {

using kxtest::WmTest;

INT_PTR GalleryProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class ControlGallery : public WmTest {};

// The dialog's window as it stands on the screen.
kxp::Surface Photograph(HWND window, std::vector<kxp::Pixel>& pixels) {
    RECT r{};
    GetWindowRect(window, &r);
    const kxp::Surface& screen = kxp::ScreenSurface();
    for (int y = r.top; y < r.bottom; ++y) pixels.insert(pixels.end(), screen.Row(y) + r.left, screen.Row(y) + r.right);
    return kxp::Surface{pixels.data(), r.right - r.left, r.bottom - r.top, r.right - r.left};
}

TEST_F(ControlGallery, EveryControlKindInADialogPaintsAsItsGoldenPicture) {
    HWND owner = Top("A", {0, 0, 400, 300});
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_GALLERY), owner, &GalleryProc, 0);
    ASSERT_TRUE(dialog);
    SetDlgItemTextA(dialog, IDC_G_EDIT, "selected text");
    SendDlgItemMessageA(dialog, IDC_G_EDIT, EM_SETSEL, 0, 8);
    SetDlgItemTextA(dialog, IDC_G_PASSWORD, "secret");
    SetDlgItemTextA(dialog, IDC_G_READONLY, "read only");
    SetDlgItemTextA(dialog, IDC_G_DISABLED, "disabled");
    SetDlgItemTextA(dialog, IDC_G_NOTES, "first line\r\nsecond line wraps at the edge of the field\r\nthird\r\nfourth\r\nfifth");
    SendDlgItemMessageA(dialog, IDC_G_NOTES, EM_LINESCROLL, 0, 1);
    CheckDlgButton(dialog, IDC_G_CHECK, BST_CHECKED);
    CheckDlgButton(dialog, IDC_G_THREESTATE, BST_INDETERMINATE);
    CheckRadioButton(dialog, IDC_G_RADIO1, IDC_G_RADIO2, IDC_G_RADIO2);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 20, 40, 0};
    SetScrollInfo(GetDlgItem(dialog, IDC_G_HSCROLL), SB_CTL, &info, TRUE);
    info.nPos = 0;
    SetScrollInfo(GetDlgItem(dialog, IDC_G_VSCROLL), SB_CTL, &info, TRUE);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
    // Shown once its controls are set, as a dialog filled in WM_INITDIALOG is.
    SetWindowPos(dialog, HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    kxp::input::PumpMessages();

    // The default follows the focus onto Cancel; the caret is nowhere.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDOK);
    std::vector<kxp::Pixel> pixels;
    EXPECT_TRUE(kxtest::MatchesGolden(Photograph(dialog, pixels), "dialog_gallery"));
    DestroyWindow(dialog);
}

}  // namespace
