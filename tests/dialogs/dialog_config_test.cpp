// A dialog's size and position in its configuration file: restored exactly across runs (margins
// included), the normal position of a maximized dialog, a rectangle on no screen, a damaged file.

#include "dialog_fixture.h"

#include <fstream>

using namespace dlgtest;

namespace {

RECT WindowRect(HWND h)
{
    RECT r;
    ::GetWindowRect(h, &r);
    return r;
}

}  // namespace

class DialogConfigTest : public DialogTest {
protected:
    TSettingsDialog* Open()
    {
        auto* dialog = new TSettingsDialog(frame, app.get());
        dialog->configFile = file;
        dialog->extraMargin = TSize(10, 20);  // saved without it, loaded with it added back
        dialog->Create();
        return dialog;
    }
    RECT TemplateRect()
    {
        auto* plain = new TSettingsDialog(frame, app.get());
        plain->Create();
        const RECT r = WindowRect(plain->Handle);
        plain->Destroy(IDCANCEL);
        return r;
    }

    TTempFolder folder;
    std::string file = folder.Name("dialog.set").c_str();
};

TEST_F(DialogConfigTest, SizeAndPositionComeBackExactly)
{
    auto* first = Open();
    ::SetWindowPos(first->Handle, nullptr, 40, 50, 420, 310, SWP_NOZORDER);
    first->Destroy(IDCANCEL);

    // Twice: a size that shrank by the margins on each run would show on the second.
    for (int run = 0; run < 2; ++run) {
        auto* again = Open();
        const RECT r = WindowRect(again->Handle);
        EXPECT_EQ(r.left, 40) << run;
        EXPECT_EQ(r.top, 50) << run;
        EXPECT_EQ(r.right - r.left, 420) << run;
        EXPECT_EQ(r.bottom - r.top, 310) << run;
        again->Destroy(IDCANCEL);
    }
}

TEST_F(DialogConfigTest, MaximizedDialogSavesItsNormalPlace)
{
    auto* first = Open();
    ::SetWindowPos(first->Handle, nullptr, 60, 70, 400, 300, SWP_NOZORDER);
    ::ShowWindow(first->Handle, SW_MAXIMIZE);
    first->Destroy(IDCANCEL);

    auto* again = Open();
    const RECT r = WindowRect(again->Handle);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
}

TEST_F(DialogConfigTest, RectangleOnNoScreenIsIgnored)
{
    const RECT expected = TemplateRect();
    auto* first = Open();
    ::SetWindowPos(first->Handle, nullptr, 30000, 30000, 400, 300, SWP_NOZORDER);
    first->Destroy(IDCANCEL);

    auto* again = Open();
    const RECT r = WindowRect(again->Handle);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right - r.left, expected.right - expected.left);
}

TEST_F(DialogConfigTest, DamagedFileLoadsDefaultsAndIsKeptAside)
{
    const RECT expected = TemplateRect();
    std::ofstream(file, std::ios::binary) << "[Setup]\n[MainSettings\nX=5\n\x01\x02 garbage";
    auto* dialog = Open();
    const RECT r = WindowRect(dialog->Handle);
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    dialog->Destroy(IDCANCEL);
    EXPECT_TRUE(folder.Exists("dialog.set.damaged"));
}
