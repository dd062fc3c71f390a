// The dialog classes on live templates: binding and the order of the start, placement, transfers, radio
// and combo helpers, enabling rules, the grip and the background erase.

#include "dialog_fixture.h"

#include "core/control.h"
#include "core/early_init.h"
#include "dialogs/dialog_help.h"
#include "dialogs/idle_enabler.h"
#include "editing/value_edit_controls.h"
#include "graphics/color.h"
#include "graphics/window_dc.h"

using namespace dlgtest;

namespace {

std::string Joined(const std::vector<std::string>& trace)
{
    std::string all;
    for (const auto& step : trace) all += (all.empty() ? "" : " | ") + step;
    return all;
}

}  // namespace

TEST_F(DialogTest, StartRunsInOrderAndBindsTheManagersWindow)
{
    TTempFolder folder;
    std::vector<std::string> trace;
    auto* dialog = new TSettingsDialog(frame, app.get(), &trace);
    dialog->configFile = folder.Name("settings.set").c_str();
    dialog->SetFocusedControl(IDC_NAME);
    dialog->Create();
    ASSERT_NE(dialog->Handle, nullptr);
    EXPECT_EQ(GetWindowPtr(dialog->Handle), dialog);
    // The font before the start; the position (centred) and the sizing tags before the set-up; the
    // configuration after it; the rules after that; the focus last, where the dialog put it.
    // (Activation runs the rules again afterwards.)
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(Joined({trace.begin(), trace.begin() + 4}), "font | setup centred=1 sizer=1 | load | rule");
    for (std::size_t i = 4; i < trace.size(); ++i) EXPECT_EQ(trace[i], "rule");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog->Handle, IDC_NAME));
    EXPECT_TRUE(dialog->HasGrip());  // the template has a sizing frame
    EXPECT_TRUE(dialog->IsSetupDone());
    // The tags are cut from the texts.
    char text[32] = {};
    ::GetDlgItemTextA(dialog->Handle, IDOK, text, sizeof text);
    EXPECT_STREQ(text, "OK");
    // Controls without an object of their own got a plain one, reachable by identifier.
    ASSERT_NE(dialog->ChildWithId(IDC_NOTE), nullptr);
    EXPECT_EQ(dialog->ChildWithId(IDC_NOTE)->Handle, ::GetDlgItem(dialog->Handle, IDC_NOTE));

    // Centred over the frame.
    RECT r, f;
    ::GetWindowRect(dialog->Handle, &r);
    ::GetWindowRect(frame->Handle, &f);
    EXPECT_NEAR((r.left + r.right) / 2, (f.left + f.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (f.top + f.bottom) / 2, 1);

    dialog->Destroy(IDCANCEL);
    EXPECT_EQ(dialog->Handle, nullptr);
}

TEST_F(DialogTest, AttributePositionWinsOverCentring)
{
    auto* dialog = new TSettingsDialog(frame, app.get());
    dialog->Attr.X = 33, dialog->Attr.Y = 0;
    dialog->Create();
    RECT r;
    ::GetWindowRect(dialog->Handle, &r);
    EXPECT_EQ(r.left, 33);
    EXPECT_EQ(r.top, 0);
    EXPECT_FALSE(dialog->WasCentered());
}

TEST_F(DialogTest, TransferCarriesValuesBothWaysButNeverThe900Range)
{
    auto* dialog = new TSettingsDialog(frame, app.get());
    dialog->CreateCheckBox(IDC_OPTION, true);
    dialog->CreateEditControl(IDC_NAME, "first");
    dialog->CreateEditControl(IDC_KEPT, "from the item");
    dialog->Create();
    const HWND h = dialog->Handle;

    // Into the controls at the start: 950 keeps its template text.
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_OPTION), UINT(BST_CHECKED));
    EXPECT_EQ(std::string(dialog->GetText(IDC_NAME).c_str()), "first");
    EXPECT_EQ(dialog->GetTextLength(IDC_KEPT), 0);

    // Out of the controls: 950's item keeps its own value.
    ::CheckDlgButton(h, IDC_OPTION, BST_UNCHECKED);
    ::SetDlgItemTextA(h, IDC_NAME, "typed");
    ::SetDlgItemTextA(h, IDC_KEPT, "typed too");
    dialog->TransferData(TransferGetData);
    EXPECT_EQ(dialog->GetItemCheck(IDC_OPTION), unsigned(BST_UNCHECKED));
    EXPECT_STREQ(dialog->GetItemText(IDC_NAME), "typed");
    EXPECT_STREQ(dialog->GetItemText(IDC_KEPT), "from the item");

    // And in again: the control of 950 keeps what was typed.
    dialog->SetItemText(IDC_NAME, "set");
    dialog->SetItemLong(IDC_KEPT, 7);
    dialog->TransferData(TransferSetData);
    EXPECT_EQ(std::string(dialog->GetText(IDC_NAME).c_str()), "set");
    EXPECT_EQ(std::string(dialog->GetText(IDC_KEPT).c_str()), "typed too");
    EXPECT_EQ(dialog->GetItemLong(IDC_KEPT), 7);

    // Value access with a transfer reads the control first.
    ::SetDlgItemTextA(h, IDC_NAME, "-42");
    EXPECT_EQ(dialog->GetItemLong(IDC_NAME, true), -42);
}

TEST_F(DialogTest, RadioGroupHelpers)
{
    auto* dialog = MakeDialog();
    const HWND h = dialog->Handle;
    EXPECT_EQ(dialog->CreateRadioGroup(IDC_RADIO, 3, 20, {10, 20, 30}), IDC_RADIO + 2);
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_RADIO + 1), UINT(BST_CHECKED));
    EXPECT_EQ(dialog->QueryRadioGroup(IDC_RADIO), 20);
    EXPECT_EQ(dialog->GetRadioChecked(IDC_RADIO, IDC_RADIO + 2), IDC_RADIO + 1);

    // The user's choice is read from the buttons.
    ::CheckRadioButton(h, IDC_RADIO, IDC_RADIO + 2, IDC_RADIO + 2);
    EXPECT_EQ(dialog->QueryRadioGroup(IDC_RADIO), 30);

    dialog->ResetRadioGroup(IDC_RADIO, 10);
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_RADIO), UINT(BST_CHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(h, IDC_RADIO + 2), UINT(BST_UNCHECKED));

    // Nothing selected: the first button's value, or the default when asked for.
    dialog->ResetRadioGroup(IDC_RADIO, 99);
    EXPECT_EQ(dialog->GetRadioChecked(IDC_RADIO, IDC_RADIO + 2, true), 0);
    EXPECT_EQ(dialog->QueryRadioGroup(IDC_RADIO), 10);
    EXPECT_EQ(dialog->QueryRadioGroup(IDC_RADIO, true, -5), -5);
}

TEST_F(DialogTest, ComboValuesAreBoundsChecked)
{
    // Values only: the items answer without a combo box control in the template.
    auto* dialog = MakeDialog();
    const int id = 300;
    dialog->CreateCombo(id, 7, {{"five", 5}, {"seven", 7}});
    EXPECT_EQ(dialog->GetComboValue(id), 7);
    dialog->ResetCombo(id, 42);  // no entry has it: no selection
    EXPECT_EQ(dialog->GetComboValue(id), -1);
    dialog->FindItem(id).SetValue(2);  // past the last entry
    EXPECT_EQ(dialog->GetComboValue(id), -1);
    dialog->FindItem(id).SetValue(-7);
    EXPECT_EQ(dialog->GetComboValue(id), -1);
    EXPECT_EQ(dialog->GetComboValue(999), -1);
}

TEST_F(DialogTest, RulesRunOnActivation)
{
    auto* dialog = MakeDialog();
    const HWND dependent = ::GetDlgItem(dialog->Handle, IDC_DEPENDENT);
    ::CheckDlgButton(dialog->Handle, IDC_OPTION, BST_CHECKED);
    ::SendMessageA(dialog->Handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(::IsWindowEnabled(dependent));
    ::CheckDlgButton(dialog->Handle, IDC_OPTION, BST_UNCHECKED);
    ::SendMessageA(dialog->Handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(::IsWindowEnabled(dependent));
}

TEST_F(DialogTest, GripAnswersTheCornerAndSetsTheLeastSize)
{
    auto* dialog = MakeDialog();
    const TRect grip = dialog->GetGripRect();
    POINT inside{grip.left + 2, grip.top + 2}, outside{grip.left - 20, grip.top - 20};
    ::ClientToScreen(dialog->Handle, &inside);
    ::ClientToScreen(dialog->Handle, &outside);
    EXPECT_EQ(::SendMessageA(dialog->Handle, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTBOTTOMRIGHT);
    EXPECT_EQ(::SendMessageA(dialog->Handle, WM_NCHITTEST, 0, MAKELPARAM(outside.x, outside.y)), HTCLIENT);

    MINMAXINFO info{};
    ::SendMessageA(dialog->Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, dialog->GetOriginalSize(false).cx);
    EXPECT_EQ(info.ptMinTrackSize.y, dialog->GetOriginalSize(false).cy);
}

TEST_F(DialogTest, CaptionDoubleClickFoldsWithoutMovingTheTaggedControls)
{
    auto* dialog = MakeDialog();
    RECT window{};
    ::GetWindowRect(dialog->Handle, &window);
    const int fullHeight = window.bottom - window.top;
    // A first layout, so that the sizer has its starting sizes.
    ::SetWindowPos(dialog->Handle, nullptr, 0, 0, window.right - window.left + 10, fullHeight, SWP_NOMOVE | SWP_NOZORDER);
    const TRect ok = dialog->GetPositionInDialog(IDOK);

    // Folded to the caption: the sizer leaves the controls (tagged to follow the height) where they are,
    // and the least size no longer holds the dialog open.
    ::SendMessageA(dialog->Handle, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ASSERT_TRUE(dialog->IsFolded());
    ::GetWindowRect(dialog->Handle, &window);
    EXPECT_LT(window.bottom - window.top, fullHeight / 2);
    EXPECT_EQ(dialog->GetPositionInDialog(IDOK), ok);
    MINMAXINFO info{};
    info.ptMinTrackSize = POINT{1, 1};
    ::SendMessageA(dialog->Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_LT(info.ptMinTrackSize.y, fullHeight);

    // And open again at its height, the controls unmoved.
    ::SendMessageA(dialog->Handle, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(dialog->IsFolded());
    ::GetWindowRect(dialog->Handle, &window);
    EXPECT_EQ(window.bottom - window.top, fullHeight);
    EXPECT_EQ(dialog->GetPositionInDialog(IDOK), ok);
}

TEST_F(DialogTest, BackgroundShowsThroughCheckBoxesButNotEdits)
{
    auto* dialog = new TSettingsDialog(frame, app.get());
    dialog->SetBackgroundBitmap(IDB_RED);
    dialog->Attr.X = 100, dialog->Attr.Y = 100;
    dialog->Create();
    ::ShowWindow(dialog->Handle, SW_SHOW);
    ::UpdateWindow(dialog->Handle);

    auto screenPixel = [&](int id, int dx) {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dialog->Handle, id), &r);
        return TScreenDC().GetPixel(TPoint(r.right - dx, (r.top + r.bottom) / 2)).GetValue();
    };
    auto clientPixel = [&](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(dialog->Handle, &p);
        return TScreenDC().GetPixel(TPoint(p.x, p.y)).GetValue();
    };
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(clientPixel(2, 2), red);                         // the dialog's own background
    EXPECT_EQ(screenPixel(IDC_OPTION, 4), red);                // past the check box's text
    EXPECT_EQ(screenPixel(IDC_NAME, 6), ::GetSysColor(COLOR_WINDOW));  // the edit's own background
}

TEST_F(DialogTest, NoModalDialogWhileNoneRuns)
{
    MakeDialog();
    ::SetFocus(frame->Handle);
    EXPECT_FALSE(ExistActiveModalDialog());
    EXPECT_EQ(GetNumModalDialogs(), 0);
}

TEST_F(DialogTest, DialogOutsideFramesRunsItsRulesThroughTheIdleList)
{
    // Parentless: no frame's idle pass reaches it, so it puts itself on the idle list while it exists.
    const int before = IdleEnabler::Count();
    auto dialog = std::make_unique<TSettingsDialog>(nullptr, app.get());
    dialog->Create();
    EXPECT_EQ(IdleEnabler::Count(), before + 1);
    const HWND dependent = ::GetDlgItem(dialog->Handle, IDC_DEPENDENT);
    ::CheckDlgButton(dialog->Handle, IDC_OPTION, BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(dependent));  // nothing ran the rules yet
    IdleEnabler::RunIdleEnablers();
    EXPECT_TRUE(::IsWindowEnabled(dependent));
    // The application's idle pass walks the list, after the main window.
    ::CheckDlgButton(dialog->Handle, IDC_OPTION, BST_UNCHECKED);
    app->OnIdle();
    EXPECT_FALSE(::IsWindowEnabled(dependent));
    dialog->Destroy(IDCANCEL);
    EXPECT_EQ(IdleEnabler::Count(), before);
    IdleEnabler::RunIdleEnablers();  // a closed dialog is off the list
}

TEST_F(DialogTest, HelpRequestsReachTheRegisteredHelpService)
{
    struct THelp : TDialogHelpService {
        void HelpOnDialog(Dialog& dialog) override { asked += "dialog " + std::to_string(dialog.Attr.Id) + ";"; }
        void HelpOnControl(Dialog&, int id, const TPoint& p) override
        {
            asked += "control " + std::to_string(id) + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
        }
        std::string asked;
    } help;
    auto* dialog = MakeDialog();
    const HWND name = ::GetDlgItem(dialog->Handle, IDC_NAME);

    // Without a service nothing happens.
    ::SendMessageA(dialog->Handle, WM_COMMAND, CM_HELP, 0);
    RegisterDialogHelpService(&help);
    ::SendMessageA(dialog->Handle, WM_COMMAND, CM_HELP, 0);
    ::SendMessageA(dialog->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(name), MAKELPARAM(70, 80));
    // On the dialog itself, or with context help off, no control is asked about.
    ::SendMessageA(dialog->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog->Handle), MAKELPARAM(1, 1));
    dialog->UseContextHelp(false);
    ::SendMessageA(dialog->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(name), MAKELPARAM(70, 80));
    RegisterDialogHelpService(nullptr);
    EXPECT_EQ(help.asked, "dialog 100;control 102 at 70,80;");
}

TEST_F(DialogTest, HelpKeyReachesOnHelpAndNumericEditsKeepTheirRightClick)
{
    struct THelpDialog : TSettingsDialog {
        THelpDialog(TWindow* parent, TModule* module) : TWindow(parent, nullptr, module), TSettingsDialog(parent, module) {}
        bool OnHelp(HELPINFO* info) override
        {
            helpFor = info ? info->iCtrlId : -1;
            return true;
        }
        int helpFor = 0;
    };
    struct THelp : TDialogHelpService {
        void HelpOnDialog(Dialog&) override {}
        void HelpOnControl(Dialog&, int id, const TPoint&) override { asked += std::to_string(id) + ";"; }
        std::string asked;
    } help;
    auto* dialog = new THelpDialog(frame, app.get());
    dialog->Create();
    ASSERT_NE(dialog->Handle, nullptr);

    // F1 on a control: the dialog's OnHelp gets the request and its answer.
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = IDC_NAME;
    info.hItemHandle = ::GetDlgItem(dialog->Handle, IDC_NAME);
    EXPECT_EQ(::SendMessageA(dialog->Handle, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(dialog->helpFor, IDC_NAME);

    // A right click on a numeric edit opens its sliders, not help; on an ordinary edit it asks for help.
    auto* numeric = new TRealNumberEditControl(dialog, 130, TRect(10, 10, 80, 30), 0, nullptr, false);
    numeric->Create();
    ASSERT_NE(numeric->Handle, nullptr);
    RegisterDialogHelpService(&help);
    ::SendMessageA(dialog->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(numeric->Handle), MAKELPARAM(20, 20));
    ::SendMessageA(dialog->Handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(::GetDlgItem(dialog->Handle, IDC_NAME)),
                   MAKELPARAM(20, 20));
    RegisterDialogHelpService(nullptr);
    EXPECT_EQ(help.asked, "102;");
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, TransferReplacesATextThatOnlyBeginsLikeTheItems)
{
    // Long texts: the control's text is compared whole, not by a prefix that happens to match the item.
    auto* dialog = MakeDialog();
    const std::string itemText(1023, 'a'), controlText(1500, 'a');
    ::SetDlgItemTextA(dialog->Handle, IDC_NAME, controlText.c_str());
    ASSERT_EQ(dialog->GetTextLength(IDC_NAME), 1500);
    dialog->SetItemText(IDC_NAME, itemText.c_str(), true);
    EXPECT_EQ(dialog->GetTextLength(IDC_NAME), 1023);
    EXPECT_TRUE(std::string(dialog->GetText(IDC_NAME).c_str()) == itemText);
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, ControlsArePlacedInTheDialogsClientCoordinates)
{
    auto* dialog = MakeDialog();
    const HWND name = ::GetDlgItem(dialog->Handle, IDC_NAME);
    RECT screen{};
    ::GetWindowRect(name, &screen);
    POINT corner{screen.left, screen.top};
    ::ScreenToClient(dialog->Handle, &corner);
    const TRect start = dialog->GetPositionInDialog(IDC_NAME);
    EXPECT_EQ(start.left, corner.x);
    EXPECT_EQ(start.top, corner.y);
    EXPECT_EQ(start.Width(), screen.right - screen.left);
    EXPECT_EQ(start.Height(), screen.bottom - screen.top);

    dialog->MovePositionBy(IDC_NAME, 5, -3);
    EXPECT_EQ(dialog->GetPositionInDialog(IDC_NAME), TRect(start.left + 5, start.top - 3, start.right + 5, start.bottom - 3));
    dialog->SetPositionInDialog(IDC_NAME, TRect(12, 34, 112, 54));
    EXPECT_EQ(dialog->GetPositionInDialog(IDC_NAME), TRect(12, 34, 112, 54));
    // An identifier without control: nothing to place.
    EXPECT_EQ(dialog->GetPositionInDialog(4321), TRect());
    dialog->MovePositionBy(4321, 1, 1);
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, HiddenHelpButtonCentresOkAndCancelAndTheirTagsStartFromThere)
{
    // The client's start-up record asks for no help buttons; it is taken back at the end.
    static TEarlyInitInfo info;
    info.HideHelpButton = true;
    ASSERT_TRUE(VeryFirstInit(&info));
    struct TRestore {
        ~TRestore() { VeryFirstInit(nullptr); }
    } restore;
    struct TPairDialog : Dialog {
        TPairDialog(TWindow* parent, TModule* module) : TWindow(parent, nullptr, module), Dialog(parent, 104, module) {}
    };
    auto* dialog = new TPairDialog(frame, app.get());
    dialog->Create();
    ASSERT_NE(dialog->Handle, nullptr);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog->Handle, int(CM_HELP))));

    // The pair keeps its spacing and is centred across the client area.
    RECT client{};
    ::GetClientRect(dialog->Handle, &client);
    const TRect ok = dialog->GetPositionInDialog(IDOK), cancel = dialog->GetPositionInDialog(IDCANCEL);
    EXPECT_NEAR(ok.left + cancel.right, client.right, 1);
    EXPECT_EQ(ok.top, cancel.top);

    // Growing by 100 pixels moves both by half of it from where they were centred.
    RECT window{};
    ::GetWindowRect(dialog->Handle, &window);
    ::SetWindowPos(dialog->Handle, nullptr, 0, 0, window.right - window.left + 100, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(dialog->GetPositionInDialog(IDOK), TRect(ok.left + 50, ok.top, ok.right + 50, ok.bottom));
    EXPECT_EQ(dialog->GetPositionInDialog(IDCANCEL), TRect(cancel.left + 50, cancel.top, cancel.right + 50, cancel.bottom));
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, ItemsLiveInTheDialogItemHeap)
{
    TDialogItemHeap& heap = DialogItemHeap();
    const std::size_t before = heap.BytesInUse();
    auto* dialog = MakeDialog();
    const std::size_t started = heap.BytesInUse();
    EXPECT_GE(started, before + sizeof(DialogItem));  // the edit's item, made by the constructor
    for (int id = 1000; id < 1010; ++id) dialog->SetItemLong(id, id);
    EXPECT_GE(heap.BytesInUse(), started + 10 * sizeof(DialogItem));
    EXPECT_EQ(dialog->GetItemLong(1005), 1005);
    dialog->Destroy(IDCANCEL);
    delete dialog;
    EXPECT_EQ(heap.BytesInUse(), before);
}

namespace {

// The colour the dialog's own striped picture puts at client x: tiled in copies of 8 pixels from the left
// edge, or stretched once over the client's width.
COLORREF StripeAt(int x, int clientWidth, bool stretched)
{
    const int column = stretched ? x * 8 / clientWidth : x % 8;
    return column < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

TRect ChildRectInClient(HWND dialog, int id)
{
    RECT r;
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return TRect(r);
}

}  // namespace

TEST_F(DialogTest, OwnBackgroundPictureIsTiledOrStretchedAroundTheControlsThatPaintThemselves)
{
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "stretched" : "tiled");
        auto* dialog = new TSettingsDialog(frame, app.get());
        dialog->SetBackgroundBitmap(IDB_STRIPES, stretched);
        dialog->Attr.X = 100, dialog->Attr.Y = 100;
        dialog->Create();
        ::ShowWindow(dialog->Handle, SW_SHOW);
        ::UpdateWindow(dialog->Handle);

        // The picture with a palette of its colour table.
        ASSERT_NE(dialog->GetBackgroundDib(), nullptr);
        EXPECT_EQ(dialog->GetBackgroundDib()->Size(), TSize(8, 8));
        ASSERT_NE(dialog->GetBackgroundPalette(), nullptr);
        ASSERT_EQ(dialog->GetBackgroundPalette()->GetNumEntries(), 4);
        PALETTEENTRY entries[4] = {};
        dialog->GetBackgroundPalette()->GetPaletteEntries(0, 4, entries);
        EXPECT_EQ(TColor(entries[1]).GetValue(), RGB(255, 0, 0));
        EXPECT_EQ(TColor(entries[2]).GetValue(), RGB(0, 0, 255));

        // The erase alone, into a picture filled with a marker: the edit is left out, the check box is not.
        RECT client;
        ::GetClientRect(dialog->Handle, &client);
        const int width = client.right;
        TScreenDC screen;
        TBitmap picture(screen, client.right, client.bottom);
        TMemoryDC dc(picture);
        const COLORREF marker = RGB(1, 2, 3);
        {
            TBrush fill(marker);
            dc.FillRect(TRect(client), fill.GetHandle());
        }
        const HGDIOBJ paletteBefore = ::GetCurrentObject(dc, OBJ_PAL);
        EXPECT_EQ(::SendMessageA(dialog->Handle, WM_ERASEBKGND, WPARAM(HDC(dc)), 0), 1);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PAL), paletteBefore);  // the DC's own palette is back
        for (const int x : {1, 5, 9, 13, width / 4, width * 3 / 4, width - 2}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(dc.GetPixel(TPoint(x, 1)).GetValue(), StripeAt(x, width, stretched));
        }
        const TRect edit = ChildRectInClient(dialog->Handle, IDC_NAME);
        EXPECT_EQ(dc.GetPixel(TPoint(edit.left + 3, edit.top + 3)).GetValue(), marker);
        const TRect check = ChildRectInClient(dialog->Handle, IDC_OPTION);
        const TPoint inCheck(check.right - 4, (check.top + check.bottom) / 2);
        EXPECT_EQ(dc.GetPixel(inCheck).GetValue(), StripeAt(inCheck.x, width, stretched));

        // On the screen the check box paints its text over the picture, which shows past the text.
        POINT p{inCheck.x, inCheck.y};
        ::ClientToScreen(dialog->Handle, &p);
        EXPECT_EQ(TScreenDC().GetPixel(TPoint(p.x, p.y)).GetValue(), StripeAt(inCheck.x, width, stretched));

        // The palette messages realise the palette and repaint, except for the dialog's own change.
        const struct {
            UINT message;
            HWND changer;
            LRESULT answer;
            bool repaints;
        } paletteCases[] = {
            {WM_QUERYNEWPALETTE, nullptr, 1, true},
            {WM_PALETTECHANGED, frame->Handle, 0, true},
            {WM_PALETTECHANGED, dialog->Handle, 0, false},
        };
        for (const auto& c : paletteCases) {
            SCOPED_TRACE(c.message);
            ::ValidateRect(dialog->Handle, nullptr);
            EXPECT_EQ(::SendMessageA(dialog->Handle, c.message, WPARAM(c.changer), 0), c.answer);
            EXPECT_EQ(::GetUpdateRect(dialog->Handle, nullptr, FALSE) != FALSE, c.repaints);
        }

        // Picture and palette go with the window.
        const auto dib = reinterpret_cast<HGDIOBJ>(dialog->GetBackgroundDib()->GetHandle());
        const auto palette = reinterpret_cast<HGDIOBJ>(dialog->GetBackgroundPalette()->GetHandle());
        dialog->Destroy(IDCANCEL);
        EXPECT_EQ(dialog->GetBackgroundDib(), nullptr);
        EXPECT_EQ(dialog->GetBackgroundPalette(), nullptr);
        EXPECT_EQ(::GetObjectType(dib), 0u);
        EXPECT_EQ(::GetObjectType(palette), 0u);
        delete dialog;
    }
}

TEST_F(DialogTest, PictureWithoutColourTableHasNoPaletteToRealise)
{
    auto* dialog = MakeDialog();
    dialog->SetBackgroundBitmap(IDB_RED);  // after the start: loaded at once
    ASSERT_NE(dialog->GetBackgroundDib(), nullptr);
    EXPECT_EQ(dialog->GetBackgroundPalette(), nullptr);
    ::ValidateRect(dialog->Handle, nullptr);
    EXPECT_EQ(::SendMessageA(dialog->Handle, WM_QUERYNEWPALETTE, 0, 0), 0);
    EXPECT_FALSE(::GetUpdateRect(dialog->Handle, nullptr, FALSE));
    // A missing resource leaves the plain background.
    dialog->SetBackgroundBitmap(999);
    EXPECT_EQ(dialog->GetBackgroundDib(), nullptr);
    dialog->Destroy(IDCANCEL);
}

TEST_F(DialogTest, ColouredControlsTakeTheOverriddenFaceBrush)
{
    struct TRestoreColors {
        ~TRestoreColors() { ResetSystemColors(); }
    } restore;
    const COLORREF overridden = RGB(10, 200, 30);
    for (const bool alternative : {true, false}) {
        SCOPED_TRACE(alternative ? "face colour overridden" : "system colours");
        ResetSystemColors();
        if (alternative) SetSystemColor(COLOR_BTNFACE, TColor(overridden));
        const COLORREF face = alternative ? overridden : ::GetSysColor(COLOR_BTNFACE);
        auto* dialog = MakeDialog();
        // A red text on the face colour, and a control with a background colour of its own.
        dialog->CreateStaticControl(IDC_NOTE)->SetTextColor(TColor(255, 0, 0));
        TControl* own = dialog->CreateEditControl(IDC_NAME, "x");
        own->SetBkgndColor(TColor(0, 0, 200));

        TClientDC dc(dialog->Handle);
        auto colorOf = [&](int id, UINT message) {
            return HBRUSH(::SendMessageA(dialog->Handle, message, WPARAM(HDC(dc)),
                                         LPARAM(::GetDlgItem(dialog->Handle, id))));
        };
        auto brushColor = [](HBRUSH brush) {
            LOGBRUSH log{};
            return ::GetObjectA(brush, sizeof log, &log) ? log.lbColor : CLR_INVALID;
        };
        const HBRUSH faceBrush = colorOf(IDC_NOTE, WM_CTLCOLORSTATIC);
        EXPECT_EQ(brushColor(faceBrush), face);
        EXPECT_EQ(::GetBkColor(dc), face);
        EXPECT_EQ(::GetTextColor(dc), RGB(255, 0, 0));
        EXPECT_EQ(faceBrush == ::GetSysColorBrush(COLOR_BTNFACE), !alternative);
        EXPECT_EQ(brushColor(colorOf(IDC_NAME, WM_CTLCOLOREDIT)), RGB(0, 0, 200));
        EXPECT_EQ(::GetBkColor(dc), RGB(0, 0, 200));

        dialog->Destroy(IDCANCEL);
        // The dialog's own brush goes with the window; the system's stays.
        EXPECT_EQ(::GetObjectType(reinterpret_cast<HGDIOBJ>(faceBrush)) != 0, !alternative);
    }
}
