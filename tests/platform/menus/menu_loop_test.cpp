// The modal menu loop of TrackPopupMenu: the messages the owner receives for keyboard and mouse sessions,
// choosing, cancelling, mnemonics, owner-drawn items, placement, and timers inside the loop.

#include "tests/platform/golden.h"
#include "tests/platform/wm_fixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using kxtest::WmTest;
namespace input = kxp::input;

inline constexpr UINT CmNew = 10, CmOpen = 11, CmExit = 12, CmPaint = 13, CmOne = 21, CmTwo = 22;

class MenuLoop : public WmTest {
public:
    void SetUp() override
    {
        WmTest::SetUp();
        owner = Top("A", {0, 0, 400, 300});
        // Paint (owner-drawn), New, Open, ---, Recent (One, Two), Exit (grey)
        menu = CreatePopupMenu();
        recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, CmOne, "&One");
        AppendMenuA(recent, MF_STRING, CmTwo, "&Two");
        MENUITEMINFOA painted{};
        painted.cbSize = sizeof(painted);
        painted.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STRING;
        painted.fType = MFT_OWNERDRAW;
        painted.wID = CmPaint;
        painted.dwItemData = 77;
        char paintText[] = "&Paint";
        painted.dwTypeData = paintText;
        InsertMenuItemA(menu, 0, TRUE, &painted);
        AppendMenuA(menu, MF_STRING, CmNew, "&New\tCtrl+N");
        AppendMenuA(menu, MF_STRING, CmOpen, "&Open");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_POPUP, UINT_PTR(recent), "&Recent");
        AppendMenuA(menu, MF_STRING | MF_GRAYED, CmExit, "E&xit");

        Log(WM_ENTERMENULOOP, "ENTER");
        Log(WM_EXITMENULOOP, "EXIT");
        Log(WM_INITMENU, "INIT", [this](WPARAM w, LPARAM) { return Name(HMENU(w)); });
        Log(WM_INITMENUPOPUP, "POPUP", [this](WPARAM w, LPARAM l) { return Name(HMENU(w)) + "," + std::to_string(l); });
        Log(WM_UNINITMENUPOPUP, "UNINIT", [this](WPARAM w, LPARAM) { return Name(HMENU(w)); });
        Log(WM_MENUSELECT, "SELECT", [this](WPARAM w, LPARAM l) {
            return std::to_string(LOWORD(w)) + "," + Hex(HIWORD(w)) + "," + Name(HMENU(l));
        });
        Log(WM_COMMAND, "COMMAND", [](WPARAM w, LPARAM) { return std::to_string(LOWORD(w)); });
        Log(WM_MENUCHAR, "MENUCHAR", [](WPARAM w, LPARAM) { return std::string(1, char(LOWORD(w))); });
        Log(WM_ENTERIDLE, "IDLE");
        Rec().On("A", WM_MEASUREITEM, [this](HWND, WPARAM, LPARAM l) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            log += "MEASURE(" + std::to_string(mis->itemID) + "," + std::to_string(mis->itemData) + ") ";
            mis->itemWidth = 50;
            mis->itemHeight = 24;
            return LRESULT(TRUE);
        });
        Rec().On("A", WM_DRAWITEM, [this](HWND, WPARAM, LPARAM l) {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            EXPECT_EQ(dis->CtlType, ODT_MENU);
            EXPECT_EQ(dis->itemData, 77u);
            EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 24);
            log += std::string("DRAW(") + ((dis->itemState & ODS_SELECTED) ? "selected" : "plain") + ") ";
            return LRESULT(TRUE);
        });
        // A safety net that also shows timers run inside the loop: a session that never ends is ended.
        SetTimer(owner, 99, 60000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        WmTest::TearDown();
    }
    using Format = std::function<std::string(WPARAM, LPARAM)>;
    void Log(UINT msg, std::string name, Format format = nullptr)
    {
        Rec().On("A", msg, [this, name, format, msg](HWND, WPARAM w, LPARAM l) {
            log += name + (format ? "(" + format(w, l) + ")" : "") + " ";
            if (msg == WM_ENTERIDLE && onIdle) onIdle(HWND(l));
            if (msg == WM_MENUCHAR) return menuCharAnswer;
            return LRESULT(0);
        });
    }
    std::string Name(HMENU m) const { return m == menu ? "menu" : m == recent ? "recent" : m == nullptr ? "0" : "?"; }
    static std::string Hex(WORD v)
    {
        char b[8];
        std::snprintf(b, sizeof(b), "%X", unsigned(v));
        return b;
    }
    // Runs the loop at (100, 100) and returns its result; the log is what the owner saw meanwhile.
    UINT Track(UINT flags = TPM_RETURNCMD)
    {
        log.clear();
        return UINT(TrackPopupMenu(menu, flags, 100, 100, 0, owner, nullptr));
    }
    void Tap(std::initializer_list<int> keys)
    {
        for (int k : keys) input::TapKey(k);
    }
    POINT Centre(HMENU m, UINT item)
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(owner, m, item, &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU recent = nullptr;
    std::string log;
    LRESULT menuCharAnswer = 0;
    std::function<void(HWND)> onIdle;
};

TEST_F(MenuLoop, KeyboardSessionWithSubMenuAndOwnerDrawnItem)
{
    // Down to Paint, New, Open, over the separator to Recent; Right opens it on One; Down, Enter picks Two.
    Tap({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Track(0), UINT(TRUE));
    EXPECT_EQ(log,
              "ENTER INIT(menu) POPUP(menu,0) MEASURE(13,77) DRAW(plain) "
              "DRAW(selected) SELECT(13,180,menu) DRAW(plain) SELECT(10,80,menu) SELECT(11,80,menu) "
              "SELECT(4,90,menu) POPUP(recent,4) SELECT(21,80,recent) SELECT(22,80,recent) "
              "UNINIT(recent) UNINIT(menu) SELECT(0,FFFF,0) EXIT ");
    log.clear();
    input::PumpMessages();  // the command is posted, not sent
    EXPECT_EQ(log, "COMMAND(22) ");
}

TEST_F(MenuLoop, MouseSessionHoversIntoTheSubMenuAndClicks)
{
    int step = 0;
    onIdle = [&](HWND) {
        // Each time the loop waits, the next gesture: hover Recent, hover Two, click Two.
        switch (step++) {
        case 0: {
            const POINT p = Centre(menu, 4);
            input::MoveMouse(p.x, p.y);
            break;
        }
        case 1: {
            const POINT p = Centre(recent, 1);
            input::MoveMouse(p.x, p.y);
            break;
        }
        case 2: {
            const POINT p = Centre(recent, 1);
            input::Click(p.x, p.y);
            break;
        }
        default: break;
        }
    };
    EXPECT_EQ(Track(), CmTwo);
    EXPECT_EQ(log,
              "ENTER INIT(menu) POPUP(menu,0) MEASURE(13,77) DRAW(plain) IDLE "
              "SELECT(4,8090,menu) POPUP(recent,4) IDLE SELECT(22,8080,recent) IDLE "
              "UNINIT(recent) UNINIT(menu) SELECT(0,FFFF,0) EXIT ");
    log.clear();
    input::PumpMessages();
    EXPECT_EQ(log, "");  // TPM_RETURNCMD: no command message
}

TEST_F(MenuLoop, ResultsOfKeyboardAndMouseInput)
{
    const struct {
        const char* name;
        std::function<void(MenuLoop&)> queue;
        UINT result;
    } cases[] = {
        {"escape", [](MenuLoop& t) { t.Tap({VK_DOWN, VK_ESCAPE}); }, 0},
        {"escape closes only the sub-menu",
         [](MenuLoop& t) { t.Tap({VK_UP, VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_RETURN}); }, CmOpen},
        {"left closes the sub-menu", [](MenuLoop& t) { t.Tap({VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}); },
         0},  // back on Recent, Down reaches the grey Exit: Enter does nothing, the timer ends the loop
        {"up wraps to the last item", [](MenuLoop& t) { t.Tap({VK_UP, VK_UP, VK_UP, VK_RETURN}); }, CmOpen},
        {"grey items are not chosen", [](MenuLoop& t) { t.Tap({VK_UP, VK_RETURN}); }, 0},
        {"mnemonic", [](MenuLoop&) { input::TypeText("o"); }, CmOpen},
        {"mnemonic of an owner-drawn item", [](MenuLoop&) { input::TypeText("P"); }, CmPaint},
        {"mnemonics through a sub-menu", [](MenuLoop&) { input::TypeText("rt"); }, CmTwo},
        {"mnemonic of a grey item", [](MenuLoop&) { input::TypeText("x"); }, 0},
        {"click outside", [](MenuLoop&) { input::Click(390, 290); }, 0},
        {"cancel mode posted", [](MenuLoop& t) { PostMessageA(t.owner, WM_CANCELMODE, 0, 0); }, 0},
        {"cancel mode sent to the owner",
         [](MenuLoop& t) {
             t.onIdle = [&t](HWND) {
                 t.onIdle = nullptr;
                 SendMessageA(t.owner, WM_CANCELMODE, 0, 0);  // its default processing ends the loop
             };
         },
         0},
    };
    // These leave the menu open: only the safety timer ends them, a minute of virtual time later.
    const std::set<std::string> endedByTimer = {"left closes the sub-menu", "grey items are not chosen",
                                                "mnemonic of a grey item"};
    for (const auto& c : cases) {
        c.queue(*this);
        const ULONGLONG before = kxp::ClockNow();
        EXPECT_EQ(Track(), c.result) << c.name;
        EXPECT_EQ(kxp::ClockNow() - before >= 60000, endedByTimer.count(c.name) == 1) << c.name;
        EXPECT_NE(log.find("EXIT"), std::string::npos) << c.name;
        EXPECT_EQ(MenuItemFromPoint(owner, menu, POINT{120, 120}), -1) << c.name;  // closed again
    }
}

TEST_F(MenuLoop, UnmatchedLettersAskTheOwner)
{
    const struct {
        LRESULT answer;
        UINT result;
    } cases[] = {
        {MAKELRESULT(0, MNC_CLOSE), 0},
        {MAKELRESULT(2, MNC_EXECUTE), CmOpen},
        {MAKELRESULT(1, MNC_SELECT), CmNew},  // then Enter
        {MAKELRESULT(0, MNC_IGNORE), 0},      // a beep; the timer ends the loop
    };
    for (const auto& c : cases) {
        menuCharAnswer = c.answer;
        input::TypeText("q");
        if (HIWORD(c.answer) == MNC_SELECT) Tap({VK_RETURN});
        EXPECT_EQ(Track(), c.result) << HIWORD(c.answer);
        EXPECT_NE(log.find("MENUCHAR(q)"), std::string::npos) << log;
    }
    EXPECT_FALSE(kxp::BeepLog().empty());
}

TEST_F(MenuLoop, NoNotifyAndTimersInsideTheLoop)
{
    Tap({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_NONOTIFY), CmNew);
    EXPECT_EQ(log, "ENTER MEASURE(13,77) DRAW(plain) DRAW(selected) DRAW(plain) EXIT ");
    // Nothing queued: the loop idles, the clock jumps to the timer, whose EndMenu ends the loop.
    EXPECT_EQ(Track(), 0u);
    EXPECT_EQ(log, "ENTER INIT(menu) POPUP(menu,0) MEASURE(13,77) DRAW(plain) IDLE UNINIT(menu) SELECT(0,FFFF,0) EXIT ");
    EXPECT_FALSE(EndMenu());  // no loop now
}

TEST_F(MenuLoop, PlacementStaysOnScreenAndOffTheExcludedRectangle)
{
    RECT seen{};
    onIdle = [&](HWND popup) {
        GetWindowRect(popup, &seen);
        EndMenu();
    };
    const auto place = [&](UINT flags, int x, int y, const RECT* exclude) {
        TPMPARAMS params{sizeof(TPMPARAMS), exclude != nullptr ? *exclude : RECT{}};
        TrackPopupMenuEx(menu, flags | TPM_RETURNCMD, x, y, owner, exclude != nullptr ? &params : nullptr);
        return seen;
    };
    const RECT plain = place(0, 100, 100, nullptr);
    const int w = plain.right - plain.left, h = plain.bottom - plain.top;
    EXPECT_EQ(plain.left, 100);
    EXPECT_EQ(plain.top, 100);
    EXPECT_EQ(place(TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 300, 300, nullptr).left, 300 - w);
    EXPECT_EQ(seen.top, 300 - h);
    EXPECT_EQ(place(TPM_CENTERALIGN | TPM_VCENTERALIGN, 300, 300, nullptr).left, 300 - w / 2);
    EXPECT_EQ(seen.top, 300 - h / 2);
    // Near the screen's right and bottom edges it opens to the other side of the point.
    EXPECT_EQ(place(0, 1270, 1020, nullptr).left, 1270 - w);
    EXPECT_EQ(seen.top, 1020 - h);
    // Off the excluded rectangle: beside it, or below it with TPM_VERTICAL.
    const RECT button{90, 90, 160, 120};
    EXPECT_EQ(place(0, 100, 100, &button).left, 160);
    EXPECT_EQ(place(TPM_VERTICAL, 100, 100, &button).top, 120);
    EXPECT_EQ(seen.left, 100);
}

}  // namespace

namespace {

// The classic look of a pop-up: raised frame, check mark, radio bullet, etched separator, sub-menu arrow,
// highlight. Items carry no text: glyphs depend on the fonts installed, the rest must not move a pixel.
TEST_F(MenuLoop, PixelsOfADrawnPopUp)
{
    HMENU look = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 1, "");
    AppendMenuA(look, MF_STRING | MF_CHECKED, 1, "");
    AppendMenuA(look, MF_STRING, 2, "");
    CheckMenuRadioItem(look, 1, 1, 1, MF_BYPOSITION);
    AppendMenuA(look, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(look, MF_POPUP, UINT_PTR(sub), "");
    AppendMenuA(look, MF_STRING | MF_CHECKED | MF_GRAYED, 3, "");
    input::TapKey(VK_DOWN);  // the first item highlighted
    kxp::Surface shot;
    std::vector<kxp::Pixel> copy;
    onIdle = [&](HWND popup) {
        RECT r{};
        GetWindowRect(popup, &r);
        const kxp::Surface& screen = kxp::ScreenSurface();
        for (int y = r.top; y < r.bottom; ++y)
            copy.insert(copy.end(), screen.Row(y) + r.left, screen.Row(y) + r.right);
        shot = kxp::Surface{copy.data(), r.right - r.left, r.bottom - r.top, r.right - r.left};
        EndMenu();
    };
    TrackPopupMenu(look, TPM_RETURNCMD, 20, 20, 0, owner, nullptr);
    DestroyMenu(look);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(kxtest::MatchesGolden(shot, "menu_popup"));
}

}  // namespace

namespace {

TEST_F(MenuLoop, RightButtonChoosesOnlyWithTheFlag)
{
    for (const UINT flags : {0u, UINT(TPM_RIGHTBUTTON)}) {
        int step = 0;
        onIdle = [&](HWND) {
            if (step++ == 0) {
                const POINT p = Centre(menu, 2);
                input::Click(p.x, p.y, VK_RBUTTON);
            }
        };
        // Without the flag the right click only highlights, and the safety timer ends the loop.
        EXPECT_EQ(Track(TPM_RETURNCMD | flags), flags ? CmOpen : 0u) << flags;
    }
}

TEST_F(MenuLoop, OwnerChangingTheMenuWhileItIsOpen)
{
    // The owner empties the menu when the first item is highlighted: the loop must keep to what exists.
    Rec().On("A", WM_MENUSELECT, [this](HWND, WPARAM w, LPARAM) {
        if (HIWORD(w) != 0xFFFF)
            while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
        return LRESULT(0);
    });
    int step = 0;
    onIdle = [&](HWND popup) {
        RECT r{};
        GetWindowRect(popup, &r);
        if (step++ < 3) input::Click(r.left + 10, r.top + 10 + 20 * step);
    };
    input::TapKey(VK_DOWN);
    input::TapKey(VK_RETURN);
    EXPECT_EQ(Track(), 0u);
    EXPECT_FALSE(IsMenu(recent));  // deleted with its item
}

TEST_F(MenuLoop, F1AsksTheOwnerForHelpOnTheSelectedItemAndTheMenuStaysOpen)
{
    std::vector<HELPINFO> asked;
    Rec().On("A", WM_HELP, [&](HWND, WPARAM, LPARAM l) {
        asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
        return LRESULT(TRUE);
    });
    MENUINFO help{};
    help.cbSize = sizeof help;
    help.fMask = MIM_HELPID;
    help.dwContextHelpID = 4711;
    SetMenuInfo(recent, &help);
    // F1 with nothing selected; on New; on the Recent pop-up item; inside Recent on One; then Enter on One.
    Tap({VK_F1, VK_DOWN, VK_DOWN, VK_F1, VK_DOWN, VK_DOWN, VK_F1, VK_RIGHT, VK_F1, VK_RETURN});
    EXPECT_EQ(Track(), CmOne);
    const struct {
        int id;
        HMENU menu;
        DWORD_PTR context;
    } expected[] = {{0, menu, 0}, {int(CmNew), menu, 0}, {0, menu, 0}, {int(CmOne), recent, 4711}};
    ASSERT_EQ(asked.size(), std::size(expected));
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].cbSize, sizeof(HELPINFO));
        EXPECT_EQ(asked[i].iContextType, HELPINFO_MENUITEM);
        EXPECT_EQ(asked[i].iCtrlId, expected[i].id);
        EXPECT_EQ(asked[i].hItemHandle, expected[i].menu);
        EXPECT_EQ(asked[i].dwContextId, expected[i].context);
    }
    // Without notifications the owner is not asked.
    asked.clear();
    Tap({VK_DOWN, VK_F1, VK_ESCAPE});
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_NONOTIFY), 0u);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
