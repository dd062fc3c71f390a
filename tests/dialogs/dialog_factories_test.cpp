// The dialog's factories put the framework's controls on the controls of a template: glyph buttons from a
// bitmap or an icon, the etched group box (with or without a check box in its caption), the list box and
// the icon static. Made before the dialog exists or after it started, the same objects must end up on the
// template's windows, replacing what the start attached.

#include "dialog_fixture.h"

#include "controls/glyph_button.h"
#include "controls/group_box_ex.h"
#include "controls/list_box.h"
#include "dialogs/icon_control.h"
#include "graphics/dc.h"
#include "menus/speed_menu.h"
#include "platform/windows/input.h"

#include <utility>

using namespace dlgtest;

namespace {

constexpr int IDD_EXTRAS = 103;
constexpr int IDC_EXTRAS = 140, IDC_PAINT = 141, IDC_ICON_BUTTON = 142, IDC_LIST = 143, IDC_PICTURE = 144,
              IDC_PLAIN = 145, IDC_MORE = 146;
constexpr int IDM_MORE = 600, CM_FIRST = 601, CM_SECOND = 602, CM_ADDED = 603;
constexpr int IDI_APP = 400;

class TExtrasDialog : public Dialog {
public:
    TExtrasDialog(TWindow* parent, TModule* module) : TWindow(parent, nullptr, module), Dialog(parent, IDD_EXTRAS, module) {}

    void MakeControls()
    {
        box = CreateGroupBoxEx(IDC_EXTRAS, TGroupBoxEx::HasCheckBox, true);
        plain = CreateGroupBox(IDC_PLAIN);
        paint = CreateBitmapButton(IDC_PAINT, IDB_RED);
        iconButton = CreateIconButton(IDC_ICON_BUTTON, IDI_APP);
        list = CreateListBox(IDC_LIST);
        picture = CreateIconControl(IDC_PICTURE, IDI_APP);
    }

    TGroupBoxEx* box = nullptr;
    TGroupBoxEx* plain = nullptr;
    TGlyphButton* paint = nullptr;
    TGlyphButton* iconButton = nullptr;
    TListBox* list = nullptr;
    TIconControl* picture = nullptr;
    std::string commands;
    std::string menuItems;  // the items of the menu that opened
    RECT menuRect{};
    // What a user does the first time the menu waits for input. A menu that waits with no action left (its
    // input used up without a choice) is closed, so a failed choice ends the test instead of hanging it.
    std::function<void(HWND popupWindow)> whileMenuWaits;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_INITMENUPOPUP) {
            const HMENU menu = HMENU(wParam);
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) menuItems += std::to_string(::GetMenuItemID(menu, i)) + " ";
        }
        if (msg == WM_ENTERIDLE && wParam == MSGF_MENU) {
            ::GetWindowRect(HWND(lParam), &menuRect);
            if (auto act = std::exchange(whileMenuWaits, nullptr)) act(HWND(lParam));
            else ::EndMenu();
        }
        return Dialog::WindowProc(msg, wParam, lParam);
    }

    LRESULT EvCommand(UINT id, HWND control, UINT code) override
    {
        commands += std::to_string(id) + "/" + std::to_string(code) + " ";
        return Dialog::EvCommand(id, control, code);
    }
};

// A dialog whose menu button's speed menu gets an item and a check mark before it shows, and which records
// the choice before passing it on.
class TChoosingDialog : public TExtrasDialog {
public:
    TChoosingDialog(TWindow* parent, TModule* module) : TWindow(parent, nullptr, module), TExtrasDialog(parent, module) {}

    // The framework greys the items of an open menu whose commands nobody handles: these are handled.
    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override
    {
        using T = TChoosingDialog;
        static constexpr auto table = ResponseTable<T>(Command<CM_FIRST, &T::CmChoice>, Command<CM_SECOND, &T::CmChoice>,
                                                       Command<CM_ADDED, &T::CmChoice>);
        return SearchTables<T, TExtrasDialog>(this, table, info, match);
    }
    void CmChoice() {}

    void OnPreMenu(TSpeedMenu& menu) override
    {
        preMenu += std::to_string(menu.GetButtonId()) + (menu.GetCommandTargetWindow() == Handle ? " dialog" : " other");
        menu.Append(CM_ADDED, "&Added");
        menu.Check(CM_SECOND);
        shown = menu.Handle();
    }
    void OnMenuSelect(TSpeedMenu& menu, int command) override
    {
        selected += std::to_string(menu.GetButtonId()) + ":" + std::to_string(command) + " ";
        Dialog::OnMenuSelect(menu, command);
    }

    std::string preMenu;
    std::string selected;
    HMENU shown = nullptr;
};

COLORREF GlyphPixel(const TBitmap* glyph, int x, int y)
{
    TMemoryDC dc(*glyph);
    return ::GetPixel(dc, x, y);
}

}  // namespace

TEST_F(DialogTest, FactoriesPutTheFrameworksControlsOnTheTemplate)
{
    for (const bool beforeCreation : {true, false}) {
        SCOPED_TRACE(beforeCreation ? "made before creation" : "made after the start");
        auto* dialog = new TExtrasDialog(frame, app.get());
        if (beforeCreation) dialog->MakeControls();
        dialog->Create();
        if (!beforeCreation) dialog->MakeControls();

        // Each object is the one the template's window reaches, and the dialog finds it by id.
        const struct {
            int id;
            TWindow* object;
        } made[] = {{IDC_EXTRAS, dialog->box},   {IDC_PLAIN, dialog->plain}, {IDC_PAINT, dialog->paint},
                    {IDC_ICON_BUTTON, dialog->iconButton}, {IDC_LIST, dialog->list}, {IDC_PICTURE, dialog->picture}};
        for (const auto& m : made) {
            SCOPED_TRACE(m.id);
            ASSERT_NE(m.object, nullptr);
            EXPECT_EQ(TWindow::GetWindowPtr(::GetDlgItem(dialog->Handle, m.id), app.get()), m.object);
            EXPECT_EQ(dialog->GetControl(m.id), m.object);
        }

        // The group box asked for a check box has one, checked; the plain one has none.
        EXPECT_TRUE(dialog->box->GetOptions() & TGroupBoxEx::HasCheckBox);
        EXPECT_TRUE(dialog->box->IsChecked());
        EXPECT_FALSE(dialog->box->GetCheckRect().IsEmpty());
        EXPECT_EQ(::SendMessageA(dialog->box->Handle, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
        EXPECT_EQ(dialog->plain->GetOptions(), 0);
        EXPECT_TRUE(dialog->plain->GetCheckRect().IsEmpty());

        // The glyphs: the red bitmap, and the icon (blue at its centre) drawn on the button face.
        const TBitmap* red = dialog->paint->GetGlyph(TGlyphButton::GlyphUp);
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(GlyphPixel(red, 1, 1), RGB(255, 0, 0));
        const TBitmap* icon = dialog->iconButton->GetGlyph(TGlyphButton::GlyphUp);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Width(), 32);
        EXPECT_EQ(icon->Height(), 32);
        EXPECT_EQ(GlyphPixel(icon, 16, 16), RGB(0, 0x80, 0xFF));

        // The list box wrapper reaches the template's list, and the icon static shows the icon until reset.
        EXPECT_EQ(dialog->list->AddString("one"), 0);
        EXPECT_EQ(::SendMessageA(dialog->list->Handle, LB_GETCOUNT, 0, 0), 1);
        EXPECT_NE(::SendMessageA(dialog->picture->Handle, STM_GETICON, 0, 0), 0);
        dialog->ResetIconControl(IDC_PICTURE, 0);
        EXPECT_EQ(::SendMessageA(dialog->picture->Handle, STM_GETICON, 0, 0), 0);

        dialog->Destroy(IDCANCEL);
        delete dialog;
    }
}

TEST_F(DialogTest, ACheckedGroupBoxTransfersItsStateBothWays)
{
    auto* dialog = new TExtrasDialog(frame, app.get());
    dialog->Create();
    dialog->MakeControls();
    EXPECT_EQ(dialog->GetItemCheck(IDC_EXTRAS, true), unsigned(BST_CHECKED));

    // The user clears the caption's check box; the dialog reads the box's own state.
    ::SetFocus(dialog->box->Handle);
    ::SendMessageA(dialog->box->Handle, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageA(dialog->box->Handle, WM_KEYUP, VK_SPACE, 0);
    ASSERT_FALSE(dialog->box->IsChecked());
    dialog->TransferData(TransferGetData);
    EXPECT_EQ(dialog->GetItemCheck(IDC_EXTRAS), unsigned(BST_UNCHECKED));

    // And the value set by the code reaches the box.
    dialog->SetItemCheck(IDC_EXTRAS, BST_CHECKED, true);
    EXPECT_TRUE(dialog->box->IsChecked());
    dialog->Destroy(IDCANCEL);
    delete dialog;
}

TEST_F(DialogTest, AMenuButtonDropsItsMenuUnderItself)
{
    auto* dialog = new TExtrasDialog(frame, app.get());
    dialog->Create();
    TControl* more = dialog->CreateMenuButton(IDC_MORE, IDM_MORE);
    ASSERT_EQ(TWindow::GetWindowPtr(::GetDlgItem(dialog->Handle, IDC_MORE), app.get()), more);
    ::SendMessageA(dialog->Handle, WM_COMMAND, MAKEWPARAM(IDC_MORE, BN_CLICKED), reinterpret_cast<LPARAM>(more->Handle));
    // The menu resource's pop-up opened (and was closed while it waited); the click itself is the menu's.
    EXPECT_EQ(dialog->menuItems, std::to_string(CM_FIRST) + " " + std::to_string(CM_SECOND) + " ");
    EXPECT_EQ(dialog->commands, "");
    RECT button{};
    ::GetWindowRect(more->Handle, &button);
    EXPECT_EQ(dialog->menuRect.left, button.left);
    EXPECT_EQ(dialog->menuRect.top, button.bottom);
    // Other buttons' clicks pass as before.
    dialog->menuItems.clear();
    ::SendMessageA(dialog->Handle, WM_COMMAND, MAKEWPARAM(IDC_PAINT, BN_CLICKED), 0);
    EXPECT_EQ(dialog->commands, std::to_string(IDC_PAINT) + "/0 ");
    EXPECT_EQ(dialog->menuItems, "");
}

TEST_F(DialogTest, AMenuButtonsSpeedMenuIsPreparedAndItsChoiceSelected)
{
    // A choice by the keyboard, by a click on an item, and none (Escape); what OnPreMenu added is choosable.
    const struct {
        const char* name;
        std::function<void(HWND owner, HMENU menu)> act;
        int chosen;  // 0: none
    } cases[] = {
        {"down and return", [](HWND, HMENU) { kxp::input::TapKey(VK_DOWN); kxp::input::TapKey(VK_RETURN); }, CM_FIRST},
        {"mnemonic of the added item", [](HWND, HMENU) { kxp::input::TapKey('A'); }, CM_ADDED},
        {"click on the second item",
         [](HWND owner, HMENU menu) {
             RECT item{};
             ::GetMenuItemRect(owner, menu, 1, &item);
             kxp::input::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
         },
         CM_SECOND},
        {"escape", [](HWND, HMENU) { kxp::input::TapKey(VK_ESCAPE); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new TChoosingDialog(frame, app.get());
        dialog->Create();
        TControl* more = dialog->CreateMenuButton(IDC_MORE, IDM_MORE);
        bool checkedWhileOpen = false;
        dialog->whileMenuWaits = [&](HWND) {
            checkedWhileOpen = (::GetMenuState(dialog->shown, CM_SECOND, MF_BYCOMMAND) & MF_CHECKED) != 0;
            c.act(dialog->Handle, dialog->shown);
        };
        ::SendMessageA(dialog->Handle, WM_COMMAND, MAKEWPARAM(IDC_MORE, BN_CLICKED), reinterpret_cast<LPARAM>(more->Handle));

        EXPECT_EQ(dialog->preMenu, std::to_string(IDC_MORE) + " dialog");
        EXPECT_TRUE(checkedWhileOpen);
        EXPECT_EQ(dialog->menuItems,
                  std::to_string(CM_FIRST) + " " + std::to_string(CM_SECOND) + " " + std::to_string(CM_ADDED) + " ");
        if (c.chosen) {
            EXPECT_EQ(dialog->selected, std::to_string(IDC_MORE) + ":" + std::to_string(c.chosen) + " ");
            EXPECT_EQ(dialog->commands, std::to_string(c.chosen) + "/0 ");  // the default sends it on
        } else {
            EXPECT_EQ(dialog->selected, "");
            EXPECT_EQ(dialog->commands, "");
        }
        delete dialog;
    }
}
