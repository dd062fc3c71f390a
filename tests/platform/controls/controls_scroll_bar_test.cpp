// The SCROLLBAR control driven by simulated input on the virtual clock: its values and their limits, the
// scroll bar calls with SB_CTL, the requests its parent hears for each part (with the repetition of a held
// button), thumb dragging, the keyboard, disabled arrows, a size grip sizing its window, and its pixels.

#include "platform/windows/screen.h"
#include "tests/platform/test_output.h"
#include "tests/platform/wm_fixture.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

std::string RequestName(WORD code) {
    static const char* const Names[] = {"LINEUP",     "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                        "THUMBTRACK", "TOP",      "BOTTOM", "ENDSCROLL"};
    return code < 9 ? Names[code] : std::to_string(code);
}

// A scroll bar in a borderless parent at the screen's origin, so client and screen coordinates agree.
// The parent writes each request it hears into `trace` ("LINEDOWN THUMBTRACK:45 ENDSCROLL").
class ScrollBarTest : public WmTest {
protected:
    void SetUp() override {
        WmTest::SetUp();
        parent = Top("A", {0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
        for (UINT msg : {WM_HSCROLL, WM_VSCROLL})
            Rec().On("A", msg, [this, msg](HWND, WPARAM w, LPARAM l) {
                EXPECT_EQ(reinterpret_cast<HWND>(l), bar) << "lParam is the control";
                EXPECT_EQ(msg, vertical ? UINT(WM_VSCROLL) : UINT(WM_HSCROLL));
                if (!trace.empty()) trace += ' ';
                trace += RequestName(LOWORD(w));
                if (LOWORD(w) == SB_THUMBTRACK || LOWORD(w) == SB_THUMBPOSITION) {
                    trace += ":" + std::to_string(HIWORD(w));
                    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
                    GetScrollInfo(bar, SB_CTL, &si);
                    trackPositions.push_back(si.nTrackPos);
                }
                if (onRequest) onRequest(LOWORD(w));
                return LRESULT(0);
            });
    }
    // A vertical bar at x 10..27, y 10..210: arrows 17 high, the track from 27 to 193.
    HWND MakeVertical(DWORD style = 0, RECT r = {10, 10, 27, 210}) { return Make(SBS_VERT | style, r); }
    // A horizontal bar at x 10..210, y 10..27.
    HWND MakeHorizontal(DWORD style = 0, RECT r = {10, 10, 210, 27}) { return Make(SBS_HORZ | style, r); }
    HWND Make(DWORD style, RECT r) {
        vertical = (style & SBS_VERT) != 0;
        bar = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(100)), nullptr, nullptr);
        return bar;
    }
    void SetValues(int min, int max, UINT page, int pos) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
    }
    // Presses the left button at (x, y) and releases it `ms` later on the virtual clock; each of `during`
    // (a timer procedure that kills its timer) runs at its time while the button is held.
    void Hold(int x, int y, DWORD ms, std::vector<std::pair<UINT, TIMERPROC>> during = {}) {
        input::MoveMouse(x, y);
        input::PressButton(VK_LBUTTON);
        MSG msg;
        ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // the press, which runs the loop in DispatchMessage
        for (const auto& [at, action] : during) SetTimer(nullptr, 0, at, action);
        SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            input::ReleaseButton(VK_LBUTTON);
        });
        DispatchMessageA(&msg);
        input::PumpMessages();
    }
    int Count(const std::string& request) const {
        int n = 0;
        for (std::size_t at = trace.find(request); at != std::string::npos; at = trace.find(request, at + 1)) ++n;
        return n;
    }

    HWND parent = nullptr;
    HWND bar = nullptr;
    bool vertical = false;
    std::string trace;
    std::vector<int> trackPositions;
    std::function<void(WORD)> onRequest;
};

TEST_F(ScrollBarTest, ClassIsFoundByNameInAnyCaseAndByItsAtom) {
    HWND byName = CreateWindowExA(0, "sCrOlLbAr", nullptr, WS_CHILD, 0, 0, 100, 17, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(kxtest::ClassOf(byName), "ScrollBar");
    HWND byAtom = CreateWindowExA(0, MAKEINTATOM(0x84), nullptr, WS_CHILD, 0, 0, 100, 17, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(byAtom, nullptr);
    EXPECT_EQ(kxtest::ClassOf(byAtom), "ScrollBar");
    // A new bar has Windows' default values: 0 to 100, no page, at 0.
    SCROLLINFO si{sizeof si, SIF_ALL, -1, -1, 9, -1, -1};
    ASSERT_TRUE(GetScrollInfo(byName, SB_CTL, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_EQ(SendMessageA(byName, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarTest, AlignmentStylesGiveTheSystemThicknessAtOneEdge) {
    struct Case {
        DWORD style;
        RECT expected;
    };
    const RECT given{20, 30, 220, 130};  // created with this rectangle
    const Case cases[] = {
        {SBS_HORZ, given},
        {SBS_HORZ | SBS_TOPALIGN, {20, 30, 220, 47}},
        {SBS_HORZ | SBS_BOTTOMALIGN, {20, 113, 220, 130}},
        {SBS_VERT | SBS_LEFTALIGN, {20, 30, 37, 130}},
        {SBS_VERT | SBS_RIGHTALIGN, {203, 30, 220, 130}},
        {SBS_SIZEBOX | SBS_SIZEBOXTOPLEFTALIGN, {20, 30, 37, 47}},
        {SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, {203, 113, 220, 130}},
    };
    for (const Case& c : cases) {
        HWND h = Make(c.style, given);
        RECT r{};
        GetWindowRect(h, &r);  // the parent is at the screen's origin
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << "style " << c.style << ": " << r.left << "," << r.top << ","
                                                << r.right << "," << r.bottom;
        DestroyWindow(h);
    }
}

TEST_F(ScrollBarTest, ScrollInfoIsLimitedAsWindowsLimitsIt) {
    MakeHorizontal();
    struct Case {
        SCROLLINFO set;
        int min, max;
        UINT page;
        int pos;
    };
    const Case cases[] = {
        // nPos at most nMax - (nPage - 1).
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0}, 0, 99, 10, 90},
        // Without a page the position reaches nMax.
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 0, 500, 0}, 0, 99, 0, 99},
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 1, 500, 0}, 0, 99, 1, 99},
        // A page larger than the range is cut to the range's size; nothing is left to scroll.
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 1000, 50, 0}, 0, 99, 100, 0},
        // Below the minimum.
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, -50, 50, 0, -80, 0}, -50, 50, 0, -50},
        // nMax below nMin is taken as nMin.
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 40, 10, 0, 20, 0}, 40, 40, 0, 40},
        // The record without nTrackPos is accepted.
        {{offsetof(SCROLLINFO, nTrackPos), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 2, 9, 0}, 0, 9, 2, 8},
        // A new range limits the page and position kept from before.
        {{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 50, 0}, 0, 99, 50, 50},
        {{sizeof(SCROLLINFO), SIF_RANGE, 0, 19, 0, 0, 0}, 0, 19, 20, 0},
    };
    for (const Case& c : cases) {
        const int answer = int(SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&c.set)));
        EXPECT_EQ(answer, c.pos) << "the new position is answered";
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(SendMessageA(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&got)));
        EXPECT_EQ(got.nMin, c.min);
        EXPECT_EQ(got.nMax, c.max);
        EXPECT_EQ(got.nPage, c.page);
        EXPECT_EQ(got.nPos, c.pos);
        EXPECT_EQ(got.nTrackPos, c.pos) << "not tracking: the track position is the position";
    }
    // A record of a wrong size, or none, changes nothing and answers 0.
    SetValues(0, 99, 10, 30);
    SCROLLINFO bad{sizeof(SCROLLINFO) + 4, SIF_POS, 0, 0, 0, 60, 0};
    EXPECT_EQ(SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&bad)), 0);
    EXPECT_EQ(SendMessageA(bar, SBM_SETSCROLLINFO, TRUE, 0), 0);
    EXPECT_FALSE(SendMessageA(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&bad)));
    EXPECT_FALSE(SendMessageA(bar, SBM_GETSCROLLINFO, 0, 0));
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 30);
}

TEST_F(ScrollBarTest, PositionAndRangeMessages) {
    MakeHorizontal();
    SetValues(0, 99, 10, 0);
    // SBM_SETPOS answers the previous position and limits the new one.
    EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, 500, TRUE), 0);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 90);
    EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, WPARAM(-5), FALSE), 90);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 0);
    // SBM_SETRANGE answers the previous position when the new range moved it, else 0.
    SendMessageA(bar, SBM_SETPOS, 60, FALSE);
    EXPECT_EQ(SendMessageA(bar, SBM_SETRANGE, 0, 200), 0);
    EXPECT_EQ(SendMessageA(bar, SBM_SETRANGEREDRAW, 0, 40), 60);
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 31);  // 40 - (10 - 1)
    int min = -1, max = -1;
    SendMessageA(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 40);
    SendMessageA(bar, SBM_GETRANGE, 0, 0);  // no place to write: nothing is written
    // SBM_ENABLE_ARROWS answers whether anything changed.
    EXPECT_TRUE(SendMessageA(bar, SBM_ENABLE_ARROWS, ESB_DISABLE_LTUP, 0));
    EXPECT_FALSE(SendMessageA(bar, SBM_ENABLE_ARROWS, ESB_DISABLE_LTUP, 0));
    EXPECT_TRUE(SendMessageA(bar, SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0));
}

TEST_F(ScrollBarTest, ScrollBarCallsWithSbCtlWorkOnTheControl) {
    MakeVertical();
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 500, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 90);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 90);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 8, TRUE));
    int min = -1, max = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
    EXPECT_EQ(max, 8);
    SCROLLINFO got{sizeof got, SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nPage, 9u);  // cut to the range's size
    EXPECT_EQ(got.nPos, 0);
    // Unlike a window's own bar, the control stays visible with nothing to scroll; it just has no thumb.
    EXPECT_TRUE(IsWindowVisible(bar));
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    EXPECT_TRUE(info.rgstate[3] & STATE_SYSTEM_INVISIBLE);  // the thumb

    SetValues(0, 99, 10, 45);  // thumb: 166 * 10 / 100 = 16 pixels, 150 * 45 / 90 = 75 down the track
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    const RECT expected{10, 10, 27, 210};
    EXPECT_TRUE(EqualRect(&info.rcScrollBar, &expected));
    EXPECT_EQ(info.dxyLineButton, 17);
    EXPECT_EQ(info.xyThumbTop, 17 + 75);
    EXPECT_EQ(info.xyThumbBottom, 17 + 75 + 16);
    EXPECT_EQ(info.rgstate[0], 0u);

    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH)) << "already so";
    ASSERT_TRUE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_TRUE(info.rgstate[3] & STATE_SYSTEM_INVISIBLE) << "a disabled bar has no thumb";
    info.cbSize = 0;
    EXPECT_FALSE(GetScrollBarInfo(bar, OBJID_CLIENT, &info));

    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(ScrollBarTest, AWindowsOwnBarDescribesItselfToo) {
    HWND w = Top("B", {0, 0, 200, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(w, OBJID_VSCROLL, &info));
    const RECT expected{200 - 17, 0, 200, 300};
    EXPECT_TRUE(EqualRect(&info.rcScrollBar, &expected));
    EXPECT_EQ(info.xyThumbTop, 17);
    ASSERT_TRUE(GetScrollBarInfo(w, OBJID_HSCROLL, &info));
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
}

TEST_F(ScrollBarTest, AClickOnEachPartTellsTheParentItsRequest) {
    struct Case {
        bool vertical;
        POINT at;
        const char* trace;
    };
    // Values 0..99, page 10, at 45: the thumb lies 75 pixels down (or right of) the track's start at 27,
    // 16 pixels long.
    const Case cases[] = {
        {true, {18, 15}, "LINEUP ENDSCROLL"},
        {true, {18, 50}, "PAGEUP ENDSCROLL"},
        {true, {18, 27 + 75 + 8}, "THUMBPOSITION:45 ENDSCROLL"},  // the thumb, released where it was
        {true, {18, 160}, "PAGEDOWN ENDSCROLL"},
        {true, {18, 205}, "LINEDOWN ENDSCROLL"},
        {false, {15, 18}, "LINEUP ENDSCROLL"},
        {false, {50, 18}, "PAGEUP ENDSCROLL"},
        {false, {160, 18}, "PAGEDOWN ENDSCROLL"},
        {false, {205, 18}, "LINEDOWN ENDSCROLL"},
    };
    for (const Case& c : cases) {
        c.vertical ? MakeVertical(WS_TABSTOP) : MakeHorizontal(WS_TABSTOP);
        SetValues(0, 99, 10, 45);
        trace.clear();
        input::Click(c.at.x, c.at.y);
        input::PumpMessages();
        EXPECT_EQ(trace, c.trace) << (c.vertical ? "vertical " : "horizontal ") << c.at.x << "," << c.at.y;
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), bar) << "a tab stop takes the focus";
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 45) << "the application moves the position, not the bar";
        DestroyWindow(bar);
        kxp::AdvanceTime(1000);  // no double click with the next case
    }
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnTheClockWhileThePointerIsOnIt) {
    MakeVertical();
    SetValues(0, 99, 10, 0);
    // At once, then after 400 ms and every 50 ms: 0, 400, 450 ... 950; the release at 1000 is read first.
    Hold(18, 205, 1000);
    EXPECT_EQ(Count("LINEDOWN"), 1 + 12);
    EXPECT_EQ(trace.substr(trace.rfind(' ') + 1), "ENDSCROLL");
    EXPECT_EQ(Count("ENDSCROLL"), 1);

    // Off the arrow from 620 to 820 ms: 0, 400 ... 600, then 850 ... 1000 on it again.
    trace.clear();
    kxp::AdvanceTime(1000);
    Hold(18, 205, 1020,
         {{620, [](HWND, UINT, UINT_PTR id, DWORD) { KillTimer(nullptr, id), input::MoveMouse(100, 205); }},
          {820, [](HWND, UINT, UINT_PTR id, DWORD) { KillTimer(nullptr, id), input::MoveMouse(18, 205); }}});
    EXPECT_EQ(Count("LINEDOWN"), 1 + 5 + 4);
    EXPECT_EQ(Count("ENDSCROLL"), 1);
}

TEST_F(ScrollBarTest, AHeldPageAreaStopsWhenTheThumbReachesThePointer) {
    MakeVertical();
    SetValues(0, 99, 10, 0);
    onRequest = [this](WORD code) {
        if (code == SB_PAGEDOWN) SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 10, TRUE);
    };
    // The pointer at y 150: the thumb (16 high, 27 + 150 * pos / 90 from the top) covers it from pos 70.
    Hold(18, 150, 3000);
    EXPECT_EQ(Count("PAGEDOWN"), 7);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 70);
    EXPECT_EQ(Count("ENDSCROLL"), 1);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    MakeVertical();
    SetValues(0, 99, 10, 0);  // thumb from y 27 to 43; 150 pixels of travel for 90 positions
    input::MoveMouse(18, 30);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(18, 30 + 75);   // half-way: 45
    input::MoveMouse(18, 30 + 75);   // no change: nothing sent
    input::MoveMouse(40, 31);        // off to the side, one pixel down: 0.6 rounds to 1
    input::MoveMouse(18, 290);       // past the end: 90
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    EXPECT_EQ(trace, "THUMBTRACK:45 THUMBTRACK:1 THUMBTRACK:90 THUMBPOSITION:90 ENDSCROLL");
    EXPECT_EQ(trackPositions, (std::vector<int>{45, 1, 90, 90})) << "SIF_TRACKPOS while dragging";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the application moves the position, not the bar";
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &si);
    EXPECT_EQ(si.nTrackPos, 0) << "after the drag the track position is the position again";

    // A range beyond 16 bits: the request's word is cut, SIF_TRACKPOS carries the whole position.
    trace.clear();
    trackPositions.clear();
    kxp::AdvanceTime(1000);
    SetValues(0, 1000000, 0, 0);  // a square thumb from y 27 to 44
    input::MoveMouse(18, 30);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(18, 290);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    EXPECT_EQ(trace, "THUMBTRACK:" + std::to_string(1000000 & 0xFFFF) + " THUMBPOSITION:" +
                         std::to_string(1000000 & 0xFFFF) + " ENDSCROLL");
    EXPECT_EQ(trackPositions, (std::vector<int>{1000000, 1000000}));
}

TEST_F(ScrollBarTest, AParentThatDestroysTheBarInItsHandlerEndsTheGesture) {
    struct Case {
        POINT press;
        POINT move;
        const char* trace;
    };
    const Case cases[] = {
        {{18, 205}, {18, 205}, "LINEDOWN"},         // a held arrow, destroyed at its first request
        {{18, 160}, {18, 160}, "PAGEDOWN"},         // a held page area
        {{18, 30}, {18, 105}, "THUMBTRACK:45"},     // a dragged thumb, destroyed at its first move
    };
    for (const Case& c : cases) {
        MakeVertical();
        SetValues(0, 99, 10, 0);
        trace.clear();
        onRequest = [this](WORD) { DestroyWindow(bar); };
        input::MoveMouse(c.press.x, c.press.y);
        input::PressButton(VK_LBUTTON);
        input::MoveMouse(c.move.x, c.move.y);
        input::PumpMessages();
        kxp::AdvanceTime(1000);  // a repetition would be due
        input::PumpMessages();
        input::ReleaseButton(VK_LBUTTON);
        input::PumpMessages();
        EXPECT_EQ(trace, c.trace) << "nothing after the bar is gone, not even SB_ENDSCROLL";
        EXPECT_FALSE(IsWindow(bar));
        EXPECT_EQ(GetCapture(), nullptr);
        onRequest = nullptr;
        kxp::AdvanceTime(1000);
    }
}

TEST_F(ScrollBarTest, KeysWhenFocusedSendARequestAndTheEnd) {
    struct Case {
        int key;
        const char* request;
    };
    const Case cases[] = {
        {VK_UP, "LINEUP"},    {VK_LEFT, "LINEUP"},     {VK_DOWN, "LINEDOWN"}, {VK_RIGHT, "LINEDOWN"},
        {VK_PRIOR, "PAGEUP"}, {VK_NEXT, "PAGEDOWN"},   {VK_HOME, "TOP"},      {VK_END, "BOTTOM"},
    };
    MakeVertical(WS_TABSTOP);
    SetFocus(bar);
    for (const Case& c : cases) {
        trace.clear();
        input::TapKey(c.key);
        input::PumpMessages();
        EXPECT_EQ(trace, std::string(c.request) + " ENDSCROLL") << "key " << c.key;
    }
    trace.clear();
    input::TapKey('A');
    input::PumpMessages();
    EXPECT_EQ(trace, "");
}

TEST_F(ScrollBarTest, DisabledArrowsAndADisabledBarIgnoreTheMouse) {
    MakeVertical();
    SetValues(0, 99, 10, 45);
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP);
    input::Click(18, 15);  // the up arrow
    input::PumpMessages();
    EXPECT_EQ(trace, "");
    kxp::AdvanceTime(1000);
    input::Click(18, 205);  // the down arrow still works
    input::PumpMessages();
    EXPECT_EQ(trace, "LINEDOWN ENDSCROLL");

    // Both arrows disabled: no thumb, so no page areas either.
    trace.clear();
    kxp::AdvanceTime(1000);
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH);
    for (int y : {15, 50, 110, 160, 205}) {
        input::Click(18, y);
        input::PumpMessages();
        kxp::AdvanceTime(1000);
    }
    EXPECT_EQ(trace, "");
}

TEST_F(ScrollBarTest, ASizeGripSizesItsTopLevelWindow) {
    HWND frame = Top("B", {100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    RECT client{};
    GetClientRect(frame, &client);
    HWND grip = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                0, 0, client.right, client.bottom, frame, nullptr, nullptr, nullptr);
    RECT g{};
    GetWindowRect(grip, &g);
    EXPECT_EQ(g.right - g.left, GetSystemMetrics(SM_CXVSCROLL));
    input::MoveMouse(g.left + 8, g.top + 8);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(g.left + 48, g.top + 38);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    RECT r{};
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.right - r.left, 300 + 40);
    EXPECT_EQ(r.bottom - r.top, 200 + 30);
    EXPECT_EQ(GetCapture(), nullptr);

    // A window without a sizing frame is not sized.
    kxp::AdvanceTime(1000);
    SetWindowLongA(frame, GWL_STYLE, GetWindowLongA(frame, GWL_STYLE) & ~WS_THICKFRAME);
    GetWindowRect(grip, &g);
    input::MoveMouse(g.left + 8, g.top + 8);
    input::PressButton(VK_LBUTTON);
    input::MoveMouse(g.left + 48, g.top + 38);
    input::ReleaseButton(VK_LBUTTON);
    input::PumpMessages();
    RECT after{};
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&after, &r));
}

// The pixels of a horizontal bar at x 10..210, y 10..27 with values 0..99, page 10, at 90: arrows 17
// wide, the thumb from x 177 to 193, the track in the brush the parent answers.
class ScrollBarPixels : public ScrollBarTest {
protected:
    void SetUp() override {
        ScrollBarTest::SetUp();
        track = CreateSolidBrush(RGB(200, 0, 0));
        Rec().On("A", WM_CTLCOLORSCROLLBAR, [this](HWND, WPARAM, LPARAM l) {
            EXPECT_EQ(reinterpret_cast<HWND>(l), bar);
            return reinterpret_cast<LRESULT>(track);
        });
        MakeHorizontal(WS_TABSTOP);
        input::PumpMessages();     // the parent paints, then the bar
        SetValues(0, 99, 10, 90);  // which is painted again at once
    }
    void TearDown() override {
        DestroyWindow(parent);
        DeleteObject(track);
        ScrollBarTest::TearDown();
    }
    static int CountIn(RECT r, COLORREF color) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += kxp::ScreenPixel(x, y) == color;
        return n;
    }
    HBRUSH track = nullptr;
};

TEST_F(ScrollBarPixels, TrackThumbAndArrows) {
    const auto dir = TestOutput() / "controls";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(kxp::SaveScreenshot((dir / "scroll_bar.png").string(), parent));
    EXPECT_EQ(CountIn({27, 10, 177, 27}, RGB(200, 0, 0)), 150 * 17) << "the track is the parent's brush";
    EXPECT_EQ(kxp::ScreenPixel(177, 18), GetSysColor(COLOR_3DLIGHT)) << "the thumb's raised edge";
    EXPECT_EQ(kxp::ScreenPixel(192, 18), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(CountIn({180, 13, 190, 24}, GetSysColor(COLOR_3DFACE)), 10 * 11);
    const RECT left{12, 12, 25, 25}, right{195, 12, 208, 25};  // the arrows inside their edges
    EXPECT_GT(CountIn(left, GetSysColor(COLOR_BTNTEXT)), 4) << "the arrow glyph";
    EXPECT_EQ(CountIn(left, GetSysColor(COLOR_BTNTEXT)), CountIn(right, GetSysColor(COLOR_BTNTEXT)));

    // A disabled arrow draws its glyph in the shadow colour (embossed) instead of the text colour.
    const int shadows = CountIn(right, GetSysColor(COLOR_BTNSHADOW));
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP);
    UpdateWindow(bar);
    EXPECT_EQ(CountIn(left, GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_GT(CountIn(left, GetSysColor(COLOR_BTNSHADOW)), shadows + 4);
    EXPECT_EQ(shadows, 0);
    EXPECT_GT(CountIn(right, GetSysColor(COLOR_BTNTEXT)), 4);
}

TEST_F(ScrollBarPixels, FocusAndAHeldPageArea) {
    const RECT inside{180, 13, 190, 24};  // inside the thumb's edges
    SetFocus(bar);
    UpdateWindow(bar);
    EXPECT_LT(CountIn(inside, GetSysColor(COLOR_3DFACE)), 10 * 11) << "a focus rectangle in the thumb";
    SetFocus(parent);
    UpdateWindow(bar);
    EXPECT_EQ(CountIn(inside, GetSysColor(COLOR_3DFACE)), 10 * 11);

    // While the page area is held it is drawn dark; afterwards in the track brush again.
    COLORREF held = CLR_INVALID;
    onRequest = [&](WORD code) {
        if (code == SB_PAGEUP) held = kxp::ScreenPixel(100, 18);
    };
    input::Click(100, 18);
    input::PumpMessages();
    EXPECT_EQ(trace, "PAGEUP ENDSCROLL");
    EXPECT_EQ(held, GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(kxp::ScreenPixel(100, 18), RGB(200, 0, 0));
}

}  // namespace
