// The framework's controls on the controls of a dialog template: the group boxes, to each of which the
// dialog attaches the framework's own group box (which paints the etched frame, lets clicks through to
// what lies inside, and leaves other controls plain), and an owner-drawn list box taken as a list with
// check squares.

#include "dialog_fixture.h"

#include "controls/check_box_list.h"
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

constexpr int IDD_CHANNELS = 102;
constexpr int IDC_CHANNELS = 130;

// A dialog whose template list shows which channels are on; the list toggles them through the dialog.
class TChannelsDialog : public Dialog {
public:
    explicit TChannelsDialog(TWindow* parent, TModule* module)
        : TWindow(parent, nullptr, module), Dialog(parent, IDD_CHANNELS, module),
          list(new CheckBoxList(this, IDC_CHANNELS, &IsOn))
    {
    }
    static bool IsOn(CheckBoxList* list, unsigned index)
    {
        const auto* dialog = dynamic_cast<TChannelsDialog*>(list->GetParentObject());
        if (!dialog) return false;
        return index < dialog->on.size() && dialog->on[index];
    }
    LRESULT EvCommand(UINT id, HWND datum, UINT code) override
    {
        const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(datum));
        if (id == IDC_CHANNELS && code == 0 && index < on.size()) on[index] = !on[index];
        return Dialog::EvCommand(id, datum, code);
    }
    CheckBoxList* list;
    std::vector<bool> on = {true, false};
};

TEST_F(DialogTest, AnOwnerDrawnListOfATemplateTogglesItsChecksThroughTheDialog)
{
    auto* dialog = new TChannelsDialog(frame, app.get());
    dialog->Create();
    CheckBoxList* list = dialog->list;
    ASSERT_EQ(list->Handle, ::GetDlgItem(dialog->Handle, IDC_CHANNELS));
    list->AddString("Left");
    list->AddString("Right");
    // The rows are as high as the dialog's font.
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, HGDIOBJ(::SendMessageA(dialog->Handle, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_EQ(list->GetItemHeight(), metrics.tmHeight);
    EXPECT_EQ(::SendMessageA(list->Handle, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
    ::UpdateWindow(list->Handle);
    Pump();
    EXPECT_EQ(list->GetCheckZoneWidth(), metrics.tmHeight + 1);
    // A click on the second item's square turns it on; one on its text does nothing more.
    RECT row{};
    ::SendMessageA(list->Handle, LB_GETITEMRECT, 1, LPARAM(&row));
    POINT square{row.left + 4, row.top + 3}, text{row.left + list->GetCheckZoneWidth() + 20, row.top + 3};
    ::ClientToScreen(list->Handle, &square);
    ::ClientToScreen(list->Handle, &text);
    kxp::input::Click(square.x, square.y);
    Pump();
    EXPECT_EQ(dialog->on, (std::vector<bool>{true, true}));
    kxp::input::Click(text.x, text.y);
    Pump();
    EXPECT_EQ(dialog->on, (std::vector<bool>{true, true}));
    EXPECT_EQ(::SendMessageA(list->Handle, LB_GETCURSEL, 0, 0), 1);
    dialog->Destroy();
    delete dialog;
}

}  // namespace
