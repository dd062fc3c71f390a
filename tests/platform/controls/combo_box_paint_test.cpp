// The COMBOBOX's look, compared with a golden picture: the three styles closed (a selection field, an
// edit field, a simple combo's list), a disabled one, and one with its list dropped over the window.

#include "tests/platform/controls/combo_box_fixture.h"

#include "platform/windows/screen.h"
#include "tests/platform/golden.h"

namespace {

using kxtest::ComboBoxTest;

// The window's area of the screen, the pop-up list over it included.
kxp::Surface Photograph(HWND window, std::vector<kxp::Pixel>& pixels) {
    RECT r{};
    GetWindowRect(window, &r);
    const kxp::Surface& screen = kxp::ScreenSurface();
    for (int y = r.top; y < r.bottom; ++y) pixels.insert(pixels.end(), screen.Row(y) + r.left, screen.Row(y) + r.right);
    return kxp::Surface{pixels.data(), r.right - r.left, r.bottom - r.top, r.right - r.left};
}

TEST_F(ComboBoxTest, TheStylesClosedDisabledAndDroppedPaintAsTheirGoldenPicture) {
    SetWindowPos(parent, nullptr, 0, 0, 360, 170, SWP_NOMOVE | SWP_NOZORDER);
    const std::vector<std::string> fruit{"apple", "banana", "cherry", "damson", "elderberry"};
    HWND list = Make(CBS_DROPDOWNLIST, {10, 10, 110, 110});
    Add(list, fruit);
    Send(list, CB_SETCURSEL, 1);
    HWND edit = Make(CBS_DROPDOWN, {10, 40, 110, 140});
    Add(edit, fruit);
    SetWindowTextA(edit, "typed text");
    HWND simple = Make(CBS_SIMPLE, {10, 70, 110, 130});
    Add(simple, fruit);
    Send(simple, CB_SETCURSEL, 2);
    HWND disabled = Make(CBS_DROPDOWNLIST, {130, 10, 230, 110});
    Add(disabled, fruit);
    Send(disabled, CB_SETCURSEL, 0);
    EnableWindow(disabled, FALSE);
    HWND dropped = Make(CBS_DROPDOWNLIST, {250, 10, 340, 70});
    Add(dropped, fruit);
    Send(dropped, CB_SETCURSEL, 3);
    SetFocus(parent);  // no caret and no focus highlight in the picture
    Send(dropped, CB_SHOWDROPDOWN, TRUE);
    kxp::input::PumpMessages();
    ASSERT_TRUE(Dropped(dropped));
    std::vector<kxp::Pixel> pixels;
    EXPECT_TRUE(kxtest::MatchesGolden(Photograph(parent, pixels), "combo_box_styles"));
}

}  // namespace
