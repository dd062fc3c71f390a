// Showing, placing and dressing a modeless dialog: ShowOrCreate in each state of the dialog, centring over
// a window, the dialog's icon set before or after creation, and a new style that the size grip follows.

#include "dialog_fixture.h"

#include "core/window_placement.h"

using namespace dlgtest;

namespace {

// The icon resource that the icon test loads from the application's module and hands to SetIcon.
constexpr int IDI_APP = 400;
// Named here so the icon test can ask for the small and the big icon apart.
constexpr WPARAM IconSmall = 0, IconBig = 1;  // WM_GETICON

// Midpoint of the window's screen rectangle, halved with integer division; for example, left 100
// and right 401 give 250.
TPoint CentreOf(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

TEST_F(DialogTest, ShowOrCreateShowsHidesRestoresOrCreates)
{
    TWindowPlacement placement;
    placement.showCmd = SW_SHOWNORMAL;
    // Left 40 and top 50, with a width of 440 - 40 = 400 and a height of 350 - 50 = 300, as the
    // placed cases check below.
    placement.rcNormalPosition = RECT{40, 50, 440, 350};
    enum class EStart { None, Visible, Minimized };
    const struct {
        const char* what;
        EStart start;
        const TWindowPlacement* placement;
        bool hidden;
        bool visible;
    } cases[] = {
        {"created and shown", EStart::None, nullptr, false, true},
        {"created, kept hidden", EStart::None, nullptr, true, false},
        {"created at the placement", EStart::None, &placement, false, true},
        {"hidden", EStart::Visible, nullptr, true, false},
        {"restored", EStart::Minimized, nullptr, false, true},
        {"restored at the placement", EStart::Minimized, &placement, false, true},
    };
    // Each case starts from a new dialog: EStart::None leaves it uncreated, so ShowOrCreate must
    // create it; the other states create it and show or minimise it first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = new TSettingsDialog(frame, app.get());
        if (c.start != EStart::None) {
            dialog->Create();
            ::ShowWindow(dialog->Handle, c.start == EStart::Minimized ? SW_MINIMIZE : SW_SHOW);
        }
        EXPECT_EQ(dialog->ShowOrCreate(c.placement, true, c.hidden), dialog);
        ASSERT_NE(dialog->Handle, nullptr);
        EXPECT_EQ(::IsWindowVisible(dialog->Handle) != FALSE, c.visible);
        // No case may end minimised, not even one that was restored from a minimised start.
        EXPECT_FALSE(::IsIconic(dialog->Handle));
        if (c.placement) {
            RECT r{};
            ::GetWindowRect(dialog->Handle, &r);
            EXPECT_EQ(r.left, 40);
            EXPECT_EQ(r.top, 50);
            EXPECT_EQ(r.right - r.left, 400);
            EXPECT_EQ(r.bottom - r.top, 300);
        }
        // The window is closed and the object deleted, so no dialog is left over for the next
        // case.
        dialog->Destroy(IDCANCEL);
        delete dialog;
    }
}

TEST_F(DialogTest, CenterInWindowCentresOverAnyWindowAndKeepsTheMode)
{
    auto* other = new TScriptFrame;
    other->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    other->Attr.X = 500, other->Attr.Y = 300, other->Attr.W = 300, other->Attr.H = 200;
    other->Create();
    auto* dialog = MakeDialog();
    ASSERT_TRUE(dialog->WasCentered());
    const TPoint overFrame = CentreOf(dialog->Handle);

    dialog->CenterInWindow(other);
    const TPoint centre = CentreOf(dialog->Handle), target = CentreOf(other->Handle);
    // One pixel of slack, because halving an odd width or height rounds down.
    EXPECT_LE(std::abs(centre.x - target.x), 1);
    EXPECT_LE(std::abs(centre.y - target.y), 1);
    // The dialog's own centring mode (over its parent) still applies afterwards.
    dialog->SetPosition(ECenterMode::Parent);
    // Exact equality holds because the same centring over the frame is repeated.
    EXPECT_EQ(CentreOf(dialog->Handle), overFrame);
    delete other;
}

TEST_F(DialogTest, TheIconIsSetBeforeOrAfterCreation)
{
    // LoadIcon returns a shared handle for a resource, so the handles below can be compared
    // directly.
    const HICON icon = ::LoadIconA(app->GetHandle(), MAKEINTRESOURCEA(IDI_APP));
    ASSERT_NE(icon, nullptr);
    auto* early = new TSettingsDialog(frame, app.get());
    // Set before the window exists, the icon has to be kept and applied when Create makes the
    // window.
    early->SetIcon(app->GetHandle(), IDI_APP);
    early->Create();
    EXPECT_EQ(HICON(::SendMessageA(early->Handle, WM_GETICON, IconSmall, 0)), icon);

    auto* late = MakeDialog();
    // Before SetIcon the big icon is something else, so the two checks after it show a real
    // change.
    EXPECT_NE(HICON(::SendMessageA(late->Handle, WM_GETICON, IconBig, 0)), icon);
    late->SetIcon(app->GetHandle(), IDI_APP);
    EXPECT_EQ(HICON(::SendMessageA(late->Handle, WM_GETICON, IconSmall, 0)), icon);
    EXPECT_EQ(HICON(::SendMessageA(late->Handle, WM_GETICON, IconBig, 0)), icon);
    EXPECT_EQ(late->GetIcon(), icon);
}

TEST_F(DialogTest, TheGripFollowsANewStyleUnlessTheClientChoseIt)
{
    auto* dialog = MakeDialog();
    const DWORD sizing = DWORD(::GetWindowLongPtrA(dialog->Handle, GWL_STYLE));
    ASSERT_TRUE(sizing & WS_THICKFRAME);
    ASSERT_TRUE(dialog->HasGrip());

    // SetStyle changes both the live window style and Attr.Style; the grip follows WS_THICKFRAME
    // both off and back on.
    dialog->SetStyle(sizing & ~WS_THICKFRAME);
    EXPECT_FALSE(DWORD(::GetWindowLongPtrA(dialog->Handle, GWL_STYLE)) & WS_THICKFRAME);
    EXPECT_EQ(dialog->Attr.Style, sizing & ~WS_THICKFRAME);
    EXPECT_FALSE(dialog->HasGrip());
    dialog->SetStyle(sizing);
    EXPECT_TRUE(dialog->HasGrip());

    // A grip the client switched off stays off.
    dialog->SetGrip(false);
    // After SetGrip(false), a style that has the sizing frame no longer brings the grip back.
    dialog->SetStyle(sizing);
    EXPECT_FALSE(dialog->HasGrip());
}

TEST_F(DialogTest, PageCentringRequestIsKeptForThePropertySheet)
{
    auto* dialog = new TSettingsDialog(frame, app.get());
    EXPECT_FALSE(dialog->GetPropertyPageCentering().Horizontally);
    EXPECT_FALSE(dialog->GetPropertyPageCentering().Vertically);
    // Asked before the dialog exists, the request outlives its start and does not move the dialog itself.
    dialog->CenterInPropertyPage(true, false);
    dialog->SetPosition(ECenterMode::None);
    dialog->Attr.X = 30, dialog->Attr.Y = 40;
    dialog->Create();
    EXPECT_TRUE(dialog->GetPropertyPageCentering().Horizontally);
    EXPECT_FALSE(dialog->GetPropertyPageCentering().Vertically);
    RECT r{};
    ::GetWindowRect(dialog->Handle, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    // Each call sets both flags, so passing false for horizontal clears the earlier request.
    dialog->CenterInPropertyPage(false, true);
    EXPECT_FALSE(dialog->GetPropertyPageCentering().Horizontally);
    EXPECT_TRUE(dialog->GetPropertyPageCentering().Vertically);
    dialog->Destroy(IDCANCEL);
}
