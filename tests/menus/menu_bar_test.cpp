// The menu bar window: sliding from one drop-down to the next while the pointer moves along the buttons,
// and the press-hold-release gesture that the 300 ms timer tells from a click.

#include "menus/menu_bar.h"
#include "platform/kernel/clock.h"
#include "tests/core/core_fixture.h"

#include <functional>

namespace kxtest {
namespace {

// A bar that runs one scripted action each time a drop-down's loop goes idle, before the bar itself looks.
class TScriptedBar : public TMenuBar {
public:
    explicit TScriptedBar(TWindow* parent) : TMenuBar(parent) {}
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_INITMENUPOPUP) opened.push_back(HMENU(w));
        if (msg == WM_ENTERIDLE && w == MSGF_MENU) {
            const size_t step = idles++;
            if (step < script.size() && script[step]) script[step]();
            else if (step >= script.size()) kxp::input::TapKey(VK_ESCAPE);  // the script is over: leave
        }
        return TMenuBar::WindowProc(msg, w, l);
    }
    std::vector<std::function<void()>> script;
    std::vector<HMENU> opened;
    size_t idles = 0;
};

class MenuBarTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        frame = MakeTop<TWindow>(static_cast<TWindow*>(nullptr), "Frame");
        bar = new TScriptedBar(frame);
        bar->Attr.W = 280;
        bar->Create();
        for (const char* name : {"&File", "&Edit", "&View"}) {
            HMENU popup = ::CreatePopupMenu();
            ::AppendMenuA(popup, MF_STRING, 1, "One");
            ::AppendMenuA(popup, MF_STRING, 2, "Two");
            popups.push_back(popup);
            bar->AddButton(name, popup);
        }
    }
    void TearDown() override
    {
        delete frame;
        for (HMENU popup : popups) ::DestroyMenu(popup);
        CoreTest::TearDown();
    }
    // The screen point at the centre of button `index`.
    POINT Centre(int index) const
    {
        const TRect r = bar->ButtonRect(index);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(bar->Handle, &p);
        return p;
    }
    // A screen point of the frame far from the bar and from any drop-down.
    POINT Elsewhere() const
    {
        POINT p{260, 150};
        ::ClientToScreen(frame->Handle, &p);
        return p;
    }
    TWindow* frame = nullptr;
    TScriptedBar* bar = nullptr;
    std::vector<HMENU> popups;
};

TEST_F(MenuBarTest, MovingAlongTheButtonsSlidesFromDropDownToDropDown)
{
    ASSERT_EQ(bar->ButtonCount(), 3);
    ASSERT_LT(bar->ButtonRect(0).right, bar->ButtonRect(1).right);
    bar->script = {
        [&] { kxp::input::MoveMouse(Centre(1).x, Centre(1).y); },  // File open: on to Edit
        [&] { kxp::input::MoveMouse(Centre(2).x, Centre(2).y); },  // Edit open: on to View
        [&] { kxp::input::MoveMouse(Centre(2).x, Centre(2).y + 1); },  // View open: stays on View
    };
    kxp::input::Click(Centre(0).x, Centre(0).y);
    kxp::input::PumpMessages();
    EXPECT_EQ(bar->opened, (std::vector<HMENU>{popups[0], popups[1], popups[2]}));
    EXPECT_EQ(bar->OpenButton(), -1);
}

TEST_F(MenuBarTest, PressHeldPastTheTimerAndReleasedElsewhereCancels)
{
    const ULONGLONG start = kxp::ClockNow();
    ULONGLONG releasedAt = 0;
    bar->script = {
        nullptr,  // the press opened File; the loop waits for the timer
        [&] {
            releasedAt = kxp::ClockNow();
            kxp::input::MoveMouse(Elsewhere().x, Elsewhere().y);
            kxp::input::ReleaseButton(VK_LBUTTON);
        },
        [&] { ADD_FAILURE() << "the drop-down stayed open after the release"; },
    };
    kxp::input::MoveMouse(Centre(0).x, Centre(0).y);
    kxp::input::PressButton(VK_LBUTTON);
    kxp::input::PumpMessages();
    EXPECT_GE(releasedAt, start + TMenuBar::SlideTimerMs);
    EXPECT_EQ(bar->idles, 2u);
    EXPECT_EQ(bar->opened, std::vector<HMENU>{popups[0]});
}

TEST_F(MenuBarTest, AReleaseBeforeTheTimerIsAClickThatKeepsTheMenuOpen)
{
    bool stillOpen = false;
    bar->script = {
        [&] {
            kxp::input::MoveMouse(Elsewhere().x, Elsewhere().y);
            kxp::input::ReleaseButton(VK_LBUTTON);
        },
        nullptr,  // the timer fires with the button up
        [&] {
            stillOpen = bar->OpenButton() == 0;
            kxp::input::TapKey(VK_ESCAPE);
        },
    };
    kxp::input::MoveMouse(Centre(0).x, Centre(0).y);
    kxp::input::PressButton(VK_LBUTTON);
    kxp::input::PumpMessages();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(bar->opened, std::vector<HMENU>{popups[0]});
}

}  // namespace
}  // namespace kxtest
