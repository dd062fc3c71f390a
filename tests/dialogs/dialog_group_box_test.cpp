// The group boxes of a dialog template: the dialog attaches the framework's own group box to each, which
// paints the etched frame, lets clicks through to what lies inside, and leaves other controls plain.

#include "dialog_fixture.h"

#include "controls/group_box_ex.h"
#include "platform/windows/input.h"
#include "platform/windows/screen.h"

using namespace dlgtest;

namespace {

constexpr int IDD_LEVELS = 101;
constexpr int IDC_BOX = 120, IDC_RESET = 121, IDC_PEAK = 122;

class TLevelsDialog : public Dialog {
public:
    explicit TLevelsDialog(TWindow* parent, TModule* module)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_LEVELS, module)
    {
    }
    std::string trace;
    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        trace += "cmd " + std::to_string(id) + "/" + std::to_string(code) + "; ";
        return Dialog::EvCommand(id, control, code);
    }
};

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

TEST_F(DialogTest, GroupBoxesOfATemplateGetTheFrameworksGroupBox)
{
    auto* dialog = new TLevelsDialog(frame, app.get());
    dialog->Create();
    const HWND boxHandle = ::GetDlgItem(dialog->Handle, IDC_BOX);
    auto* box = dynamic_cast<TGroupBoxEx*>(TWindow::GetWindowPtr(boxHandle, app.get()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Attr.Id, UINT_PTR(IDC_BOX));
    EXPECT_EQ(dialog->ChildWithId(IDC_BOX), box);
    // Only the group box: the button and the label get plain objects.
    for (const int id : {IDC_RESET, IDC_PEAK}) {
        TWindow* other = TWindow::GetWindowPtr(::GetDlgItem(dialog->Handle, id), app.get());
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(dynamic_cast<TGroupBoxEx*>(other), nullptr);
    }
    // The caption without its marker, measured in the dialog's font; no check box.
    EXPECT_EQ(box->GetCaption(), "Levels");
    EXPECT_FALSE(box->GetCaptionRect().IsEmpty());
    EXPECT_TRUE(box->GetCheckRect().IsEmpty());
    EXPECT_EQ(::SendMessageA(boxHandle, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(HFONT(::SendMessageA(boxHandle, WM_GETFONT, 0, 0)), HFONT(::SendMessageA(dialog->Handle, WM_GETFONT, 0, 0)));

    // The etched frame: the dark line down the left edge, the light one beside it.
    ::UpdateWindow(dialog->Handle);
    Pump();
    RECT r{};
    ::GetWindowRect(boxHandle, &r);
    const int y = (r.top + r.bottom) / 2;
    EXPECT_EQ(kxp::ScreenPixel(r.left, y), ::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(kxp::ScreenPixel(r.left + 1, y), ::GetSysColor(COLOR_3DHILIGHT));

    // The box lets the mouse through: its inside answers HTTRANSPARENT, and the button inside takes a click.
    EXPECT_EQ(::SendMessageA(boxHandle, WM_NCHITTEST, 0, MAKELPARAM(r.left + 10, y)), HTTRANSPARENT);
    RECT button{};
    ::GetWindowRect(::GetDlgItem(dialog->Handle, IDC_RESET), &button);
    kxp::input::Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    Pump();
    EXPECT_NE(dialog->trace.find("cmd 121/0; "), std::string::npos) << dialog->trace;
    dialog->Destroy();
    delete dialog;
}

}  // namespace
