// Button gadgets: the press cycle (leaving and coming back while pressed), activation by type, exclusive
// groups, the command function, and drop-down menu buttons.

#include "frames/button_gadget.h"
#include "frames/decoration_gadgets.h"
#include "core/menu.h"
#include "frames/menu_button_gadget.h"
#include "menus/speed_menu.h"
#include "menus/speed_menu_enabler.h"
#include "tests/frames/gadget_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// A bar that runs one scripted action each time a drop-down's loop goes idle, and escapes when the script
// is over.
class TScriptedBar : public TGadgetWindow {
public:
    explicit TScriptedBar(TWindow* parent) : TWindow(parent), TGadgetWindow(parent) {}
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_INITMENUPOPUP) ++opened, popup = HMENU(w);
        if (msg == WM_ENTERIDLE && w == MSGF_MENU) {
            const size_t step = idles++;
            if (step < script.size() && script[step])
                script[step]();
            else if (step >= script.size())
                kxp::input::TapKey(VK_ESCAPE);
        }
        return TGadgetWindow::WindowProc(msg, w, l);
    }
    std::vector<std::function<void()>> script;
    size_t idles = 0;
    int opened = 0;
    HMENU popup = nullptr;  // the last menu opened
};

class ButtonGadgetTest : public GadgetTest {
protected:
    void SetUp() override
    {
        GadgetTest::SetUp();
        bar = new TScriptedBar(parent);
        bar->Attr.W = 280;
        // A gadget that keeps the bar's height when buttons come and go after it was created.
        bar->InsertGadget(*new TFixedGadget(4, 30));
    }
    TButtonGadget* AddButton(int id, TButtonGadget::TType type, TButtonGadget::TState state = TButtonGadget::Up)
    {
        auto* button = new TButtonGadget(0, id, type, true, state);
        button->SetText("X");
        bar->InsertGadget(*button);
        return button;
    }
    std::string States() const
    {
        std::string out;
        for (TGadget* g = bar->FirstGadget(); g; g = g->NextGadget())
            if (auto* b = dynamic_cast<TButtonGadget*>(g)) out += b->GetButtonState() == TButtonGadget::Down ? 'D' : 'u';
        return out;
    }

    TScriptedBar* bar = nullptr;
};

TEST_F(ButtonGadgetTest, ActivationChangesTheStateAndFiresByType)
{
    struct TCase {
        TButtonGadget::TType type;
        TButtonGadget::TState before;
        TButtonGadget::TState after;
        bool fires;
    } cases[] = {
        {TButtonGadget::Command, TButtonGadget::Up, TButtonGadget::Up, true},
        {TButtonGadget::Exclusive, TButtonGadget::Up, TButtonGadget::Down, true},
        {TButtonGadget::Exclusive, TButtonGadget::Down, TButtonGadget::Down, true},
        {TButtonGadget::NonExclusive, TButtonGadget::Up, TButtonGadget::Down, true},
        {TButtonGadget::NonExclusive, TButtonGadget::Down, TButtonGadget::Up, true},
        {TButtonGadget::SemiExclusive, TButtonGadget::Up, TButtonGadget::Down, true},
        {TButtonGadget::SemiExclusive, TButtonGadget::Down, TButtonGadget::Up, false},
        {TButtonGadget::RepeatCmd, TButtonGadget::Up, TButtonGadget::Up, true},
        {TButtonGadget::Indicator, TButtonGadget::Up, TButtonGadget::Up, false},
    };
    bar->Create();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.before);
        TButtonGadget* button = AddButton(500, c.type, c.before);
        bar->LayoutSession();
        ClickGadget(*button);
        EXPECT_EQ(button->GetButtonState(), c.after);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(parent->Take(), c.fires ? "cmd 500; " : "");
        bar->Remove(*button);
        delete button;
    }
}

TEST_F(ButtonGadgetTest, LeavingWhilePressedCancelsAndComingBackResumes)
{
    TButtonGadget* button = AddButton(501, TButtonGadget::Command);
    bar->Create();
    const TPoint centre = Centre(*button);
    Press(bar->Handle, centre.x, centre.y);
    EXPECT_TRUE(button->IsPressed());
    MoveTo(bar->Handle, 200, centre.y);
    EXPECT_FALSE(button->IsPressed());
    Release();
    EXPECT_EQ(parent->Take(), "");  // released away from the button: nothing
    Press(bar->Handle, centre.x, centre.y);
    MoveTo(bar->Handle, 200, centre.y);
    MoveTo(bar->Handle, centre.x + 1, centre.y);
    EXPECT_TRUE(button->IsPressed());
    Release();
    EXPECT_EQ(parent->Take(), "cmd 501; ");
}

TEST_F(ButtonGadgetTest, ExclusiveGroupsAreRunsOfNeighboursAndKeepOneDown)
{
    TButtonGadget* one = AddButton(601, TButtonGadget::Exclusive);
    TButtonGadget* two = AddButton(602, TButtonGadget::Exclusive, TButtonGadget::Down);
    TButtonGadget* three = AddButton(603, TButtonGadget::Exclusive);
    bar->InsertGadget(*new TSeparatorGadget());  // ends the first group
    TButtonGadget* four = AddButton(604, TButtonGadget::Exclusive, TButtonGadget::Down);
    AddButton(605, TButtonGadget::Exclusive);
    bar->Create();
    EXPECT_EQ(States(), "uDuDu");
    ClickGadget(*three);
    EXPECT_EQ(States(), "uuDDu");
    ClickGadget(*one);
    EXPECT_EQ(States(), "DuuDu");
    EXPECT_EQ(parent->Take(), "cmd 603; cmd 601; ");
    // Setting a state goes through the group as well.
    two->SetButtonState(TButtonGadget::Down);
    EXPECT_EQ(States(), "uDuDu");
    four->SetButtonState(TButtonGadget::Up);
    EXPECT_EQ(States(), "uDuuu");
}

// A frame that notes the hints a bar asks it to show: the command, or "none" when the hint is cleared.
class THintFrame : public TFrameWindow {
public:
    THintFrame() : TWindow(nullptr, "hints"), TFrameWindow(nullptr, "hints") {}
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_MENUSELECT && !l)
            hints += HIWORD(w) == 0xFFFF ? std::string("none; ") : std::to_string(LOWORD(w)) + "; ";
        return TFrameWindow::WindowProc(msg, w, l);
    }
    std::string hints;
};

TEST_F(ButtonGadgetTest, HintsFollowThePressOrTheHoverByHintMode)
{
    auto* frame = MakeTop<THintFrame>();
    auto* hinting = new TGadgetWindow(frame);
    hinting->Attr.W = 200;
    auto* button = new TButtonGadget(0, 901, TButtonGadget::Command);
    button->SetText("X");
    hinting->InsertGadget(*button);
    hinting->Create();
    const TPoint centre = Centre(*button);
    // Mode 1 (the default): while pressed.
    MoveTo(hinting->Handle, centre.x, centre.y);
    EXPECT_EQ(frame->hints, "");
    Press(hinting->Handle, centre.x, centre.y);
    EXPECT_EQ(frame->hints, "901; ");
    Release();
    EXPECT_EQ(frame->hints, "901; none; ");
    // Mode 2: while the pointer is over the button.
    frame->hints.clear();
    hinting->SetHintMode(TGadgetWindow::EnterHints);
    MoveTo(hinting->Handle, 150, centre.y);
    EXPECT_EQ(frame->hints, "none; ");
    MoveTo(hinting->Handle, centre.x, centre.y);
    EXPECT_EQ(frame->hints, "none; 901; ");
    delete frame;
}

TEST_F(ButtonGadgetTest, InTheFlatLookTheHoverIsTrackedWhileAnotherGadgetHoldsTheCapture)
{
    TGadgetWindow::EnableFlatStyle(true);
    TButtonGadget* first = AddButton(911, TButtonGadget::Command);
    TButtonGadget* second = AddButton(912, TButtonGadget::Command);
    bar->Create();
    Press(bar->Handle, Centre(*first).x, Centre(*first).y);
    MoveTo(bar->Handle, Centre(*second).x, Centre(*second).y);
    EXPECT_EQ(bar->GetCapture(), first);
    EXPECT_FALSE(first->IsPressed());  // left while pressed
    EXPECT_TRUE(second->IsMouseOver());
    EXPECT_EQ(bar->GetAtMouse(), second);
    Release();
    EXPECT_EQ(parent->Take(), "");
}

// The command function: executes 701 itself, and leaves others to the window; gives 702 and 704 tips of
// their own.
std::vector<std::pair<int, int>> calls;
bool CommandFunction(long data, int id, EMenuOpcode op, void*, TSpeedMenuEnabler* enabler, TSpeedMenu*)
{
    if (op == MenuToolTip) {
        if (id == 702) enabler->SetText("Stop playing");
        if (id == 704) enabler->SetText("Rock && &Roll\tCtrl+R");
        return false;
    }
    calls.emplace_back(id, int(op));
    return data == 1 && id == 701 && int(op) == TButtonGadget::OpExecute;
}
const TSpeedMenuGerm germs[] = {
    {701, nullptr, "&Play\tSpace"},
    {TSpeedMenuGerm::Separator},
    {702, nullptr, "Stop"},
    {0},
};

TEST_F(ButtonGadgetTest, CommandButtonsExecuteThroughTheirFunctionAndTakeTipsFromTheirTable)
{
    calls.clear();
    TButtonGadget* play = TButtonGadget::NewCommandButton(0, 701, &CommandFunction, germs, 1);
    TButtonGadget* stop = TButtonGadget::NewCommandButton(0, 702, &CommandFunction, germs, 1);
    TButtonGadget* other = TButtonGadget::NewCommandButton(0, 703, &CommandFunction, germs, 1);
    for (TButtonGadget* b : {play, stop, other}) b->SetText("X"), bar->InsertGadget(*b);
    bar->Create();
    ClickGadget(*play);
    ClickGadget(*stop);
    EXPECT_EQ(parent->Take(), "cmd 702; ");  // 701 was taken by the function
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{701, 2}, {702, 2}}));
    TString<char> tip;
    ASSERT_TRUE(play->GetToolTipText(&tip));
    EXPECT_STREQ(tip.c_str(), "Play");
    EXPECT_FALSE(other->GetToolTipText(&tip));  // not in the table
}

const TSpeedMenuGerm subGerms[] = {
    {704, nullptr, "Genre"},
    {0},
};

TEST_F(ButtonGadgetTest, TipsAreTheFunctionsAnswerStartingFromTheGermsText)
{
    const TSpeedMenuGerm tipGerms[] = {
        {701, nullptr, "&Play\tSpace"},
        {702, nullptr, "Stop"},
        {TSpeedMenuGerm::SubMenu, nullptr, "More", 0, 0, 0, nullptr, subGerms},
        {705, nullptr, ""},
        {0},
    };
    const struct {
        int id;
        const char* tip;  // null: no tip
    } cases[] = {
        {701, "Play"},          // the germ's text, without its mnemonic and accelerator
        {702, "Stop playing"},  // the function's text
        {704, "Rock & Roll"},   // from a sub-menu's table; a doubled ampersand is a plain one
        {705, nullptr},         // an empty text
        {703, nullptr},         // not in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<TButtonGadget> button(TButtonGadget::NewCommandButton(0, c.id, &CommandFunction, tipGerms));
        TString<char> tip;
        ASSERT_EQ(button->GetToolTipText(&tip), c.tip != nullptr);
        if (c.tip) {
            EXPECT_STREQ(tip.c_str(), c.tip);
        }
    }
    TButtonGadget plain(0, 702);  // without a function
    TString<char> tip;
    EXPECT_FALSE(plain.GetToolTipText(&tip));
}

// The drop-down's function: names item 702 while the menu is built, adds 709 when it is about to show,
// executes the choice.
bool DropDownFunction(long, int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler, TSpeedMenu* menu)
{
    switch (op) {
    case MenuInitItem:
        if (enabler->GetId() == 702) enabler->SetText("Stop &now");
        return false;
    case MenuAboutToShow:
        calls.emplace_back(id, int(op));
        EXPECT_EQ(param, menu);
        menu->Append(709, "Added");
        return false;
    case MenuExecute: calls.emplace_back(id, int(op)); return true;
    default: return false;
    }
}

TEST_F(ButtonGadgetTest, AMenuButtonDropsItsMenuShowsDownMeanwhileAndHandsTheChoiceToItsFunction)
{
    calls.clear();
    auto* button = new TMenuButtonGadget("Takes", &DropDownFunction, germs, "takes", 0, 800);
    bar->InsertGadget(*button);
    bar->Create();
    bool downWhileOpen = false;
    std::vector<std::string> texts;
    bar->script = {[&] {
                       downWhileOpen = button->IsPressed() && button->IsMenuOpen();
                       const TMenu open(bar->popup, false);
                       for (int i = 0; i < open.GetMenuItemCount(); ++i) {
                           // Without the mnemonics, which the pop-up's initialisation assigns afresh.
                           std::string text = open.GetMenuString(UINT(i), MF_BYPOSITION);
                           std::erase(text, '&');
                           texts.push_back(text);
                       }
                       kxp::input::TapKey(VK_DOWN);
                   },
                   [] { kxp::input::TapKey(VK_RETURN); }};
    ClickGadget(*button);
    EXPECT_EQ(bar->opened, 1);
    EXPECT_TRUE(downWhileOpen);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsMenuOpen());
    // A speed menu: the function named its items while it was built and added one before it showed.
    EXPECT_EQ(texts, (std::vector<std::string>{"Play\tSpace", "", "Stop now", "Added"}));
    // Filled with the button's identifier, then the first item chosen and executed by the function.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{800, 7}, {701, 2}}));
    EXPECT_EQ(parent->Take(), "");  // a drop-down never fires its own command
}

TEST_F(ButtonGadgetTest, APressRightAfterTheMenuClosedDoesNotOpenItAgain)
{
    auto* button = new TMenuButtonGadget("Takes", &DropDownFunction, germs, "takes", 0, 800);
    bar->InsertGadget(*button);
    bar->Create();
    ClickGadget(*button);  // the empty script escapes at once
    EXPECT_EQ(bar->opened, 1);
    Wait(TDropDownMenu::ReopenGuardMs - 1);
    ClickGadget(*button);
    EXPECT_EQ(bar->opened, 1);
    Wait(1);
    ClickGadget(*button);
    EXPECT_EQ(bar->opened, 2);
}

}  // namespace
}  // namespace kxtest
