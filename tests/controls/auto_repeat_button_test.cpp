// Buttons that act while held: the auto-repeat button's three rates on the clock, its pause outside the
// button and its press messages, and the instant button that acts at the press.

#include "controls/auto_repeat_button.h"
#include "controls/instant_button.h"
#include "tests/controls/control_fixture.h"

#include <vector>

namespace {

using kxtest::ControlTest;

constexpr int RepeatId = 40;
constexpr int InstantId = 41;

class AutoRepeatTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        button = new TAutoRepeatButton(parent, RepeatId, "+", 20, 20, 40, 24);
        button->Create();
        Pump();
    }
    // The milliseconds since `start` at which repeat commands arrived during the next `ms` milliseconds.
    std::vector<DWORD> RepeatsDuring(DWORD ms, DWORD start)
    {
        std::vector<DWORD> times;
        for (DWORD i = 0; i < ms; ++i) {
            Wait(1);
            const std::string trace = parent->Take();
            for (std::size_t at = trace.find("cmd 40/0"); at != std::string::npos; at = trace.find("cmd 40/0", at + 1))
                times.push_back(::GetTickCount() - start);
        }
        return times;
    }

    TAutoRepeatButton* button = nullptr;
};

TEST_F(AutoRepeatTest, HoldingRepeatsAfter300MsEvery100AndAfterTenEvery33)
{
    const DWORD start = ::GetTickCount();
    Press(button->Handle, 10, 10);
    EXPECT_EQ(parent->Take(), "press 1; ");
    const std::vector<DWORD> times = RepeatsDuring(1500, start);
    const std::vector<DWORD> expected = {300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200,
                                         1300, 1333, 1366, 1399, 1432, 1465, 1498};
    EXPECT_EQ(times, expected);
    // The release brings the ordinary click, then the end of the press (posted).
    Release();
    EXPECT_EQ(parent->Take(), "cmd 40/0; press 0; ");
    EXPECT_TRUE(RepeatsDuring(500, start).empty());
}

TEST_F(AutoRepeatTest, LeavingTheButtonPausesTheRepeatsAndStartsTheCountAgain)
{
    const DWORD start = ::GetTickCount();
    Press(button->Handle, 10, 10);
    parent->Take();
    EXPECT_EQ(RepeatsDuring(550, start).size(), 3u);  // 300, 400, 500
    MoveTo(button->Handle, 200, 10);
    EXPECT_TRUE(RepeatsDuring(300, start).empty());
    EXPECT_EQ(button->GetRepeatCount(), 0);
    MoveTo(button->Handle, 10, 10);
    // Ten more repeats at 100 ms before the fast rate.
    const std::vector<DWORD> times = RepeatsDuring(1100, start);
    ASSERT_GE(times.size(), 11u);
    for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(times[i] - times[i - 1], 100u) << i;
    EXPECT_EQ(times[10] - times[9], 100u);
    if (times.size() > 11) {
        EXPECT_EQ(times[11] - times[10], 33u);
    }
    Release();
}

TEST_F(AutoRepeatTest, AQuickClickSendsOnlyTheOrdinaryClick)
{
    Press(button->Handle, 10, 10);
    Wait(50);
    Release();
    EXPECT_EQ(parent->Take(), "press 1; cmd 40/0; press 0; ");
    // A press taken away before the first tick, without a release, still counts once.
    Press(button->Handle, 10, 10);
    ::ReleaseCapture();
    Pump();
    EXPECT_EQ(parent->Take(), "press 1; cmd 40/0; press 0; ");
    kxp::input::ReleaseButton(VK_LBUTTON);
    Pump();
}

TEST_F(AutoRepeatTest, AnInstantButtonSendsItsCommandAtThePress)
{
    const HWND platformButton = ::CreateWindowExA(0, "BUTTON", "Now", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 20,
                                                  50, 24, parent->Handle, HMENU(InstantId), nullptr, nullptr);
    ASSERT_NE(platformButton, nullptr);
    auto* instant = new InstantButton(parent, InstantId);
    instant->Create();
    Press(instant->Handle, 10, 10);
    EXPECT_EQ(parent->Take(), "cmd 41/0; ");
    Release();
    EXPECT_EQ(parent->Take(), "cmd 41/0; ");  // the platform button's own click at the release
}

}  // namespace
