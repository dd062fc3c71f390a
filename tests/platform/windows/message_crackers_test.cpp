// The message crackers of ordinary Win32 programs: every FORWARD_WM_* packs its typed values so that the
// matching HANDLE_WM_* hands the same values to its handler (signed coordinates, flags, handles), and the
// handlers' results come back packed as the messages' results.

#define NOMINMAX
#include "platform/win32_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace kxtest {
namespace {

// Made-up handles that no window stands behind: the crackers only pack, unpack, compare and print
// them. Self is the window every FORWARD_ call names and Any expects, Other fills arguments that
// carry a second window, and Dc those that carry a device context. The three values differ, so a
// handle delivered in the wrong argument shows up as the wrong number in the recorded string.
const HWND Self = reinterpret_cast<HWND>(std::uintptr_t(0x10));
const HWND Other = reinterpret_cast<HWND>(std::uintptr_t(0x2468));
const HDC Dc = reinterpret_cast<HDC>(std::uintptr_t(0x777));

// The last message a FORWARD_ macro sent, and what the procedure answers.
MSG g_sent{};
// Returned by both Capture and Any, so a test can set it to see how a handler's result is packed
// into an LRESULT and how a FORWARD_ macro turns it back into its own type; the one test that
// changes it leaves it at 0.
LRESULT g_answer = 0;

// Stands in for SendMessage as the last argument of every FORWARD_ macro: it keeps the window,
// message and both parameters in g_sent, with time and point zeroed, so the round-trip test can
// replay them through Cracked, and it answers g_answer, which the macro then converts to its
// result type.
LRESULT Capture(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_sent = MSG{hwnd, msg, wParam, lParam, 0, {}};
    return g_answer;
}

// What the last handler received, as "value,value,...": pointers and handles as numbers, characters as
// themselves.
std::string g_seen;

// Handles are pointer types here, since N takes them as const void*, so they print through the
// first branch as the same number N gives; a char prints as the character, e.g. 'x' as x rather
// than 120; everything else widens to long long, which keeps negatives such as -5 and UINT values
// such as 4294967295 intact. Every value is followed by a comma, so a handler with nothing after
// the window leaves an empty string and one receiving only 3 leaves "3,".
template <class T>
void Put(std::ostringstream& out, T value) {
    if constexpr (std::is_pointer_v<T>) out << reinterpret_cast<std::uintptr_t>(value);
    else if constexpr (std::is_same_v<T, char>) out << value;
    else out << static_cast<long long>(value);
    out << ',';
}

// One handler for every signature: records its arguments after the window and returns the answer.
const auto Any = [](HWND hwnd, auto... values) {
    // Any is a generic lambda, so one object serves every handler signature HANDLE_MSG calls: the
    // window first, then however many typed values the cracker unpacked, which the fold writes in
    // order.
    std::ostringstream out;
    // A handler that receives some other window gets a prefix no expected string contains, so the
    // case fails even when all the values match.
    if (hwnd != Self) out << "wrong window,";
    (Put(out, values), ...);
    g_seen = out.str();
    return g_answer;
};

// A window procedure made only of crackers: each HANDLE_MSG line is a case that unpacks wParam and
// lParam into Any's arguments and returns its result packed as an LRESULT. The round-trip test
// calls it directly with what Capture recorded, so no real window or message queue is involved.
LRESULT Cracked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, Any);
        HANDLE_MSG(hwnd, WM_NCCREATE, Any);
        HANDLE_MSG(hwnd, WM_DESTROY, Any);
        HANDLE_MSG(hwnd, WM_NCDESTROY, Any);
        HANDLE_MSG(hwnd, WM_CLOSE, Any);
        HANDLE_MSG(hwnd, WM_QUIT, Any);
        HANDLE_MSG(hwnd, WM_QUERYENDSESSION, Any);
        HANDLE_MSG(hwnd, WM_ENDSESSION, Any);
        HANDLE_MSG(hwnd, WM_QUERYOPEN, Any);
        HANDLE_MSG(hwnd, WM_SHOWWINDOW, Any);
        HANDLE_MSG(hwnd, WM_SETREDRAW, Any);
        HANDLE_MSG(hwnd, WM_ENABLE, Any);
        HANDLE_MSG(hwnd, WM_SETTEXT, Any);
        HANDLE_MSG(hwnd, WM_GETTEXT, Any);
        HANDLE_MSG(hwnd, WM_GETTEXTLENGTH, Any);
        HANDLE_MSG(hwnd, WM_SETFONT, Any);
        HANDLE_MSG(hwnd, WM_GETFONT, Any);
        HANDLE_MSG(hwnd, WM_SYSCOLORCHANGE, Any);
        HANDLE_MSG(hwnd, WM_SETTINGCHANGE, Any);
        HANDLE_MSG(hwnd, WM_DISPLAYCHANGE, Any);
        HANDLE_MSG(hwnd, WM_COPYDATA, Any);
        HANDLE_MSG(hwnd, WM_WINDOWPOSCHANGING, Any);
        HANDLE_MSG(hwnd, WM_WINDOWPOSCHANGED, Any);
        HANDLE_MSG(hwnd, WM_MOVE, Any);
        HANDLE_MSG(hwnd, WM_SIZE, Any);
        HANDLE_MSG(hwnd, WM_GETMINMAXINFO, Any);
        HANDLE_MSG(hwnd, WM_NCCALCSIZE, Any);
        HANDLE_MSG(hwnd, WM_CHILDACTIVATE, Any);
        HANDLE_MSG(hwnd, WM_PAINT, Any);
        HANDLE_MSG(hwnd, WM_ERASEBKGND, Any);
        HANDLE_MSG(hwnd, WM_NCPAINT, Any);
        HANDLE_MSG(hwnd, WM_ACTIVATE, Any);
        HANDLE_MSG(hwnd, WM_ACTIVATEAPP, Any);
        HANDLE_MSG(hwnd, WM_NCACTIVATE, Any);
        HANDLE_MSG(hwnd, WM_SETFOCUS, Any);
        HANDLE_MSG(hwnd, WM_KILLFOCUS, Any);
        HANDLE_MSG(hwnd, WM_MOUSEACTIVATE, Any);
        HANDLE_MSG(hwnd, WM_CANCELMODE, Any);
        HANDLE_MSG(hwnd, WM_KEYDOWN, Any);
        HANDLE_MSG(hwnd, WM_KEYUP, Any);
        HANDLE_MSG(hwnd, WM_SYSKEYDOWN, Any);
        HANDLE_MSG(hwnd, WM_SYSKEYUP, Any);
        HANDLE_MSG(hwnd, WM_CHAR, Any);
        HANDLE_MSG(hwnd, WM_DEADCHAR, Any);
        HANDLE_MSG(hwnd, WM_SYSCHAR, Any);
        HANDLE_MSG(hwnd, WM_SYSDEADCHAR, Any);
        HANDLE_MSG(hwnd, WM_MOUSEMOVE, Any);
        // Down and double-click share one handler signature whose first value tells them apart:
        // the expected strings show FALSE for WM_LBUTTONDOWN and TRUE for WM_LBUTTONDBLCLK, and
        // FORWARD_WM_LBUTTONDOWN with TRUE sends WM_LBUTTONDBLCLK.
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_LBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_LBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_RBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_RBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_RBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_MBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_MBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_MBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_MOUSEWHEEL, Any);
        HANDLE_MSG(hwnd, WM_NCHITTEST, Any);
        HANDLE_MSG(hwnd, WM_NCMOUSEMOVE, Any);
        HANDLE_MSG(hwnd, WM_NCLBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_NCLBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_NCLBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_NCRBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_NCRBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_NCRBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_NCMBUTTONDOWN, Any);
        HANDLE_MSG(hwnd, WM_NCMBUTTONDBLCLK, Any);
        HANDLE_MSG(hwnd, WM_NCMBUTTONUP, Any);
        HANDLE_MSG(hwnd, WM_SETCURSOR, Any);
        HANDLE_MSG(hwnd, WM_CONTEXTMENU, Any);
        HANDLE_MSG(hwnd, WM_TIMER, Any);
        HANDLE_MSG(hwnd, WM_COMMAND, Any);
        HANDLE_MSG(hwnd, WM_SYSCOMMAND, Any);
        HANDLE_MSG(hwnd, WM_INITMENU, Any);
        HANDLE_MSG(hwnd, WM_INITMENUPOPUP, Any);
        HANDLE_MSG(hwnd, WM_MENUSELECT, Any);
        HANDLE_MSG(hwnd, WM_MENUCHAR, Any);
        HANDLE_MSG(hwnd, WM_ENTERIDLE, Any);
        HANDLE_MSG(hwnd, WM_HSCROLL, Any);
        HANDLE_MSG(hwnd, WM_VSCROLL, Any);
        HANDLE_MSG(hwnd, WM_CUT, Any);
        HANDLE_MSG(hwnd, WM_COPY, Any);
        HANDLE_MSG(hwnd, WM_PASTE, Any);
        HANDLE_MSG(hwnd, WM_CLEAR, Any);
        HANDLE_MSG(hwnd, WM_UNDO, Any);
        HANDLE_MSG(hwnd, WM_INITDIALOG, Any);
        HANDLE_MSG(hwnd, WM_GETDLGCODE, Any);
        HANDLE_MSG(hwnd, WM_NEXTDLGCTL, Any);
        HANDLE_MSG(hwnd, WM_PARENTNOTIFY, Any);
        HANDLE_MSG(hwnd, WM_NOTIFY, Any);
        HANDLE_MSG(hwnd, WM_DRAWITEM, Any);
        HANDLE_MSG(hwnd, WM_MEASUREITEM, Any);
        HANDLE_MSG(hwnd, WM_DELETEITEM, Any);
        HANDLE_MSG(hwnd, WM_COMPAREITEM, Any);
        HANDLE_MSG(hwnd, WM_VKEYTOITEM, Any);
        HANDLE_MSG(hwnd, WM_CHARTOITEM, Any);
        // The seven WM_CTLCOLOR* messages share one handler signature whose third value tells
        // which arrived: the expected strings run from 0 for WM_CTLCOLORMSGBOX to 6 for
        // WM_CTLCOLORSTATIC, in the order listed here.
        HANDLE_MSG(hwnd, WM_CTLCOLORMSGBOX, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLORLISTBOX, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLORBTN, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLORDLG, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLORSCROLLBAR, Any);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, Any);
    }
    // Only messages missing from the switch get here; the marker string and the -99 result let a
    // test tell an uncracked message from a handler's answer.
    g_seen = "not cracked";
    return -99;
}

// Prints an address or handle as the same decimal number Put writes for a pointer, so expected
// strings can be built from the real addresses of the locals below.
std::string N(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// One case of the round-trip table: forward sends a single message through Capture, which the test
// then replays through Cracked and compares what Any recorded with handled.
struct RoundTrip {
    const char* name;
    UINT message;                 // what the FORWARD_ macro must send
    std::function<void()> forward;
    std::string handled;          // what the handler must receive
};

TEST(MessageCrackers, ForwardedValuesReachTheHandlerUnchanged) {
    // Any only prints these structures' addresses, so their zeroed contents never matter to the
    // expectations.
    CREATESTRUCTA create{};
    WINDOWPOS pos{};
    MINMAXINFO minMax{};
    NCCALCSIZE_PARAMS calc{};
    COPYDATASTRUCT copy{};
    MSG msg{};
    NMHDR header{};
    DRAWITEMSTRUCT draw{};
    // Each item structure gets a control ID of 7, its only field set; the handler is still
    // expected to receive just the structure's address.
    draw.CtlID = 7;
    MEASUREITEMSTRUCT measure{};
    measure.CtlID = 7;
    DELETEITEMSTRUCT del{};
    del.CtlID = 7;
    COMPAREITEMSTRUCT compare{};
    compare.CtlID = 7;
    // Left uninitialized: only its address and the length 8 travel, and nothing writes through it
    // here.
    char buffer[8];
    // Made-up handles like Self, so only their numbers have to survive the trip.
    const HMENU menu = reinterpret_cast<HMENU>(std::uintptr_t(0x55));
    const HFONT font = reinterpret_cast<HFONT>(std::uintptr_t(0x66));
    const HRGN region = reinterpret_cast<HRGN>(std::uintptr_t(0x88));
    // o and d are the decimal forms of Other and Dc that the expected strings splice in.
    const std::string s = N(Self), o = N(Other), d = N(Dc);
    // Expected strings list the handler's values after the window, in the cracker's argument
    // order. Some show the cracker adding or dropping values: FORWARD_WM_KEYDOWN(Self, VK_F1, 3,
    // 0x3B) arrives as "112,1,3,59," with a TRUE no argument carried, WM_KEYUP's handler gets
    // FALSE there, WM_NCACTIVATE's gets 0,0 in place of Other and FALSE, and WM_PARENTNOTIFY's
    // first value is WM_CREATE as 1. WM_LBUTTONUP with 32767 and -32768 checks both ends of the
    // signed 16-bit coordinate range.
    const std::vector<RoundTrip> cases = {
        {"create", WM_CREATE, [&] { (void)FORWARD_WM_CREATE(Self, &create, Capture); }, N(&create) + ","},
        {"nccreate", WM_NCCREATE, [&] { (void)FORWARD_WM_NCCREATE(Self, &create, Capture); }, N(&create) + ","},
        {"destroy", WM_DESTROY, [] { (void)FORWARD_WM_DESTROY(Self, Capture); }, ""},
        {"ncdestroy", WM_NCDESTROY, [] { (void)FORWARD_WM_NCDESTROY(Self, Capture); }, ""},
        {"close", WM_CLOSE, [] { (void)FORWARD_WM_CLOSE(Self, Capture); }, ""},
        {"quit", WM_QUIT, [] { (void)FORWARD_WM_QUIT(Self, 3, Capture); }, "3,"},
        {"queryendsession", WM_QUERYENDSESSION, [] { (void)FORWARD_WM_QUERYENDSESSION(Self, Capture); }, ""},
        {"endsession", WM_ENDSESSION, [] { (void)FORWARD_WM_ENDSESSION(Self, TRUE, Capture); }, "1,"},
        {"queryopen", WM_QUERYOPEN, [] { (void)FORWARD_WM_QUERYOPEN(Self, Capture); }, ""},
        {"showwindow", WM_SHOWWINDOW, [] { (void)FORWARD_WM_SHOWWINDOW(Self, TRUE, SW_PARENTOPENING, Capture); }, "1,3,"},
        {"setredraw", WM_SETREDRAW, [] { (void)FORWARD_WM_SETREDRAW(Self, FALSE, Capture); }, "0,"},
        {"enable", WM_ENABLE, [] { (void)FORWARD_WM_ENABLE(Self, TRUE, Capture); }, "1,"},
        {"settext", WM_SETTEXT, [&] { (void)FORWARD_WM_SETTEXT(Self, "title", Capture); }, ""},
        {"gettext", WM_GETTEXT, [&] { (void)FORWARD_WM_GETTEXT(Self, 8, buffer, Capture); }, "8," + N(buffer) + ","},
        {"gettextlength", WM_GETTEXTLENGTH, [] { (void)FORWARD_WM_GETTEXTLENGTH(Self, Capture); }, ""},
        {"setfont", WM_SETFONT, [&] { (void)FORWARD_WM_SETFONT(Self, font, TRUE, Capture); }, N(font) + ",1,"},
        {"getfont", WM_GETFONT, [] { (void)FORWARD_WM_GETFONT(Self, Capture); }, ""},
        {"syscolorchange", WM_SYSCOLORCHANGE, [] { (void)FORWARD_WM_SYSCOLORCHANGE(Self, Capture); }, ""},
        {"settingchange", WM_SETTINGCHANGE, [] { (void)FORWARD_WM_SETTINGCHANGE(Self, nullptr, Capture); }, "0,"},
        {"displaychange", WM_DISPLAYCHANGE, [] { (void)FORWARD_WM_DISPLAYCHANGE(Self, 32, 1280, 1024, Capture); }, "32,1280,1024,"},
        {"copydata", WM_COPYDATA, [&] { (void)FORWARD_WM_COPYDATA(Self, Other, &copy, Capture); }, o + "," + N(&copy) + ","},
        {"windowposchanging", WM_WINDOWPOSCHANGING, [&] { (void)FORWARD_WM_WINDOWPOSCHANGING(Self, &pos, Capture); }, N(&pos) + ","},
        {"windowposchanged", WM_WINDOWPOSCHANGED, [&] { (void)FORWARD_WM_WINDOWPOSCHANGED(Self, &pos, Capture); }, N(&pos) + ","},
        {"move", WM_MOVE, [] { (void)FORWARD_WM_MOVE(Self, -5, 300, Capture); }, "-5,300,"},
        {"size", WM_SIZE, [] { (void)FORWARD_WM_SIZE(Self, SIZE_MAXIMIZED, 640, 480, Capture); }, "2,640,480,"},
        {"getminmaxinfo", WM_GETMINMAXINFO, [&] { (void)FORWARD_WM_GETMINMAXINFO(Self, &minMax, Capture); }, N(&minMax) + ","},
        {"nccalcsize", WM_NCCALCSIZE, [&] { (void)FORWARD_WM_NCCALCSIZE(Self, TRUE, &calc, Capture); }, "1," + N(&calc) + ","},
        {"childactivate", WM_CHILDACTIVATE, [] { (void)FORWARD_WM_CHILDACTIVATE(Self, Capture); }, ""},
        {"paint", WM_PAINT, [] { (void)FORWARD_WM_PAINT(Self, Capture); }, ""},
        {"erasebkgnd", WM_ERASEBKGND, [] { (void)FORWARD_WM_ERASEBKGND(Self, Dc, Capture); }, d + ","},
        {"ncpaint", WM_NCPAINT, [&] { (void)FORWARD_WM_NCPAINT(Self, region, Capture); }, N(region) + ","},
        {"activate", WM_ACTIVATE, [] { (void)FORWARD_WM_ACTIVATE(Self, WA_CLICKACTIVE, Other, TRUE, Capture); }, "2," + o + ",1,"},
        {"activateapp", WM_ACTIVATEAPP, [] { (void)FORWARD_WM_ACTIVATEAPP(Self, TRUE, 4321, Capture); }, "1,4321,"},
        {"ncactivate", WM_NCACTIVATE, [] { (void)FORWARD_WM_NCACTIVATE(Self, TRUE, Other, FALSE, Capture); }, "1,0,0,"},
        {"setfocus", WM_SETFOCUS, [] { (void)FORWARD_WM_SETFOCUS(Self, Other, Capture); }, o + ","},
        {"killfocus", WM_KILLFOCUS, [] { (void)FORWARD_WM_KILLFOCUS(Self, Other, Capture); }, o + ","},
        {"mouseactivate", WM_MOUSEACTIVATE, [] { (void)FORWARD_WM_MOUSEACTIVATE(Self, Other, HTCAPTION, WM_LBUTTONDOWN, Capture); },
         o + ",2,513,"},
        {"cancelmode", WM_CANCELMODE, [] { (void)FORWARD_WM_CANCELMODE(Self, Capture); }, ""},
        {"keydown", WM_KEYDOWN, [] { (void)FORWARD_WM_KEYDOWN(Self, VK_F1, 3, 0x3B, Capture); }, "112,1,3,59,"},
        {"keyup", WM_KEYUP, [] { (void)FORWARD_WM_KEYUP(Self, 'A', 1, 0xC01E, Capture); }, "65,0,1,49182,"},
        {"syskeydown", WM_SYSKEYDOWN, [] { (void)FORWARD_WM_SYSKEYDOWN(Self, VK_MENU, 1, 0x2038, Capture); }, "18,1,1,8248,"},
        {"syskeyup", WM_SYSKEYUP, [] { (void)FORWARD_WM_SYSKEYUP(Self, VK_MENU, 1, 0xC038, Capture); }, "18,0,1,49208,"},
        {"char", WM_CHAR, [] { (void)FORWARD_WM_CHAR(Self, 'x', 2, Capture); }, "x,2,"},
        {"deadchar", WM_DEADCHAR, [] { (void)FORWARD_WM_DEADCHAR(Self, '^', 1, Capture); }, "^,1,"},
        {"syschar", WM_SYSCHAR, [] { (void)FORWARD_WM_SYSCHAR(Self, 'f', 1, Capture); }, "f,1,"},
        {"sysdeadchar", WM_SYSDEADCHAR, [] { (void)FORWARD_WM_SYSDEADCHAR(Self, '`', 1, Capture); }, "`,1,"},
        {"mousemove", WM_MOUSEMOVE, [] { (void)FORWARD_WM_MOUSEMOVE(Self, -3, 7, MK_LBUTTON, Capture); }, "-3,7,1,"},
        {"lbuttondown", WM_LBUTTONDOWN, [] { (void)FORWARD_WM_LBUTTONDOWN(Self, FALSE, 10, -20, MK_SHIFT, Capture); }, "0,10,-20,4,"},
        {"lbuttondblclk", WM_LBUTTONDBLCLK, [] { (void)FORWARD_WM_LBUTTONDOWN(Self, TRUE, 10, 20, MK_LBUTTON, Capture); }, "1,10,20,1,"},
        {"lbuttonup", WM_LBUTTONUP, [] { (void)FORWARD_WM_LBUTTONUP(Self, 32767, -32768, 0, Capture); }, "32767,-32768,0,"},
        {"rbuttondown", WM_RBUTTONDOWN, [] { (void)FORWARD_WM_RBUTTONDOWN(Self, FALSE, 1, 2, MK_RBUTTON, Capture); }, "0,1,2,2,"},
        {"rbuttondblclk", WM_RBUTTONDBLCLK, [] { (void)FORWARD_WM_RBUTTONDOWN(Self, TRUE, 1, 2, MK_RBUTTON, Capture); }, "1,1,2,2,"},
        {"rbuttonup", WM_RBUTTONUP, [] { (void)FORWARD_WM_RBUTTONUP(Self, 1, 2, 0, Capture); }, "1,2,0,"},
        {"mbuttondown", WM_MBUTTONDOWN, [] { (void)FORWARD_WM_MBUTTONDOWN(Self, FALSE, 1, 2, MK_MBUTTON, Capture); }, "0,1,2,16,"},
        {"mbuttondblclk", WM_MBUTTONDBLCLK, [] { (void)FORWARD_WM_MBUTTONDOWN(Self, TRUE, 1, 2, MK_MBUTTON, Capture); }, "1,1,2,16,"},
        {"mbuttonup", WM_MBUTTONUP, [] { (void)FORWARD_WM_MBUTTONUP(Self, 1, 2, 0, Capture); }, "1,2,0,"},
        {"mousewheel", WM_MOUSEWHEEL, [] { (void)FORWARD_WM_MOUSEWHEEL(Self, 10, -20, -120, MK_CONTROL, Capture); }, "10,-20,-120,8,"},
        {"nchittest", WM_NCHITTEST, [] { (void)FORWARD_WM_NCHITTEST(Self, -1, 5, Capture); }, "-1,5,"},
        {"ncmousemove", WM_NCMOUSEMOVE, [] { (void)FORWARD_WM_NCMOUSEMOVE(Self, 4, 5, HTCAPTION, Capture); }, "4,5,2,"},
        {"nclbuttondown", WM_NCLBUTTONDOWN, [] { (void)FORWARD_WM_NCLBUTTONDOWN(Self, FALSE, 4, 5, HTVSCROLL, Capture); }, "0,4,5,7,"},
        {"nclbuttondblclk", WM_NCLBUTTONDBLCLK, [] { (void)FORWARD_WM_NCLBUTTONDOWN(Self, TRUE, 4, 5, HTVSCROLL, Capture); }, "1,4,5,7,"},
        {"nclbuttonup", WM_NCLBUTTONUP, [] { (void)FORWARD_WM_NCLBUTTONUP(Self, 4, 5, HTCLOSE, Capture); }, "4,5,20,"},
        {"ncrbuttondown", WM_NCRBUTTONDOWN, [] { (void)FORWARD_WM_NCRBUTTONDOWN(Self, FALSE, 4, 5, HTCAPTION, Capture); }, "0,4,5,2,"},
        {"ncrbuttondblclk", WM_NCRBUTTONDBLCLK, [] { (void)FORWARD_WM_NCRBUTTONDOWN(Self, TRUE, 4, 5, HTCAPTION, Capture); }, "1,4,5,2,"},
        {"ncrbuttonup", WM_NCRBUTTONUP, [] { (void)FORWARD_WM_NCRBUTTONUP(Self, 4, 5, HTCAPTION, Capture); }, "4,5,2,"},
        {"ncmbuttondown", WM_NCMBUTTONDOWN, [] { (void)FORWARD_WM_NCMBUTTONDOWN(Self, FALSE, 4, 5, HTCAPTION, Capture); }, "0,4,5,2,"},
        {"ncmbuttondblclk", WM_NCMBUTTONDBLCLK, [] { (void)FORWARD_WM_NCMBUTTONDOWN(Self, TRUE, 4, 5, HTCAPTION, Capture); }, "1,4,5,2,"},
        {"ncmbuttonup", WM_NCMBUTTONUP, [] { (void)FORWARD_WM_NCMBUTTONUP(Self, 4, 5, HTCAPTION, Capture); }, "4,5,2,"},
        {"setcursor", WM_SETCURSOR, [] { (void)FORWARD_WM_SETCURSOR(Self, Other, HTCLIENT, WM_MOUSEMOVE, Capture); }, o + ",1,512,"},
        {"contextmenu", WM_CONTEXTMENU, [] { (void)FORWARD_WM_CONTEXTMENU(Self, Other, 100, 200, Capture); }, o + ",100,200,"},
        {"timer", WM_TIMER, [] { (void)FORWARD_WM_TIMER(Self, 17, Capture); }, "17,"},
        {"command", WM_COMMAND, [] { (void)FORWARD_WM_COMMAND(Self, 40001, Other, 5, Capture); }, "40001," + o + ",5,"},
        {"syscommand", WM_SYSCOMMAND, [] { (void)FORWARD_WM_SYSCOMMAND(Self, SC_CLOSE, -2, 9, Capture); }, "61536,-2,9,"},
        {"initmenu", WM_INITMENU, [&] { (void)FORWARD_WM_INITMENU(Self, menu, Capture); }, N(menu) + ","},
        {"initmenupopup", WM_INITMENUPOPUP, [&] { (void)FORWARD_WM_INITMENUPOPUP(Self, menu, 3, TRUE, Capture); }, N(menu) + ",3,1,"},
        {"menuselect item", WM_MENUSELECT, [&] { (void)FORWARD_WM_MENUSELECT(Self, menu, 101, nullptr, MF_CHECKED, Capture); },
         N(menu) + ",101,0,8,"},
        {"menuchar", WM_MENUCHAR, [&] { (void)FORWARD_WM_MENUCHAR(Self, 'q', MF_POPUP, menu, Capture); }, "113,16," + N(menu) + ","},
        {"enteridle", WM_ENTERIDLE, [] { (void)FORWARD_WM_ENTERIDLE(Self, MSGF_MENU, Other, Capture); }, "2," + o + ","},
        {"hscroll", WM_HSCROLL, [] { (void)FORWARD_WM_HSCROLL(Self, Other, SB_THUMBTRACK, 300, Capture); }, o + ",5,300,"},
        {"vscroll", WM_VSCROLL, [] { (void)FORWARD_WM_VSCROLL(Self, nullptr, SB_LINEDOWN, 0, Capture); }, "0,1,0,"},
        {"cut", WM_CUT, [] { (void)FORWARD_WM_CUT(Self, Capture); }, ""},
        {"copy", WM_COPY, [] { (void)FORWARD_WM_COPY(Self, Capture); }, ""},
        {"paste", WM_PASTE, [] { (void)FORWARD_WM_PASTE(Self, Capture); }, ""},
        {"clear", WM_CLEAR, [] { (void)FORWARD_WM_CLEAR(Self, Capture); }, ""},
        {"undo", WM_UNDO, [] { (void)FORWARD_WM_UNDO(Self, Capture); }, ""},
        {"initdialog", WM_INITDIALOG, [] { (void)FORWARD_WM_INITDIALOG(Self, Other, 99, Capture); }, o + ",99,"},
        {"getdlgcode", WM_GETDLGCODE, [&] { (void)FORWARD_WM_GETDLGCODE(Self, &msg, Capture); }, N(&msg) + ","},
        {"nextdlgctl", WM_NEXTDLGCTL, [] { (void)FORWARD_WM_NEXTDLGCTL(Self, Other, TRUE, Capture); }, o + ",1,"},
        {"parentnotify", WM_PARENTNOTIFY, [] { (void)FORWARD_WM_PARENTNOTIFY(Self, WM_CREATE, Other, 12, Capture); }, "1," + o + ",12,"},
        {"notify", WM_NOTIFY, [&] { (void)FORWARD_WM_NOTIFY(Self, 12, &header, Capture); }, "12," + N(&header) + ","},
        {"drawitem", WM_DRAWITEM, [&] { (void)FORWARD_WM_DRAWITEM(Self, &draw, Capture); }, N(&draw) + ","},
        {"measureitem", WM_MEASUREITEM, [&] { (void)FORWARD_WM_MEASUREITEM(Self, &measure, Capture); }, N(&measure) + ","},
        {"deleteitem", WM_DELETEITEM, [&] { (void)FORWARD_WM_DELETEITEM(Self, &del, Capture); }, N(&del) + ","},
        {"compareitem", WM_COMPAREITEM, [&] { (void)FORWARD_WM_COMPAREITEM(Self, &compare, Capture); }, N(&compare) + ","},
        {"vkeytoitem", WM_VKEYTOITEM, [] { (void)FORWARD_WM_VKEYTOITEM(Self, VK_DOWN, Other, 4, Capture); }, "40," + o + ",4,"},
        {"chartoitem", WM_CHARTOITEM, [] { (void)FORWARD_WM_CHARTOITEM(Self, 'k', Other, -1, Capture); }, "107," + o + ",-1,"},
        {"ctlcolormsgbox", WM_CTLCOLORMSGBOX, [] { (void)FORWARD_WM_CTLCOLORMSGBOX(Self, Dc, Other, Capture); }, d + "," + o + ",0,"},
        {"ctlcoloredit", WM_CTLCOLOREDIT, [] { (void)FORWARD_WM_CTLCOLOREDIT(Self, Dc, Other, Capture); }, d + "," + o + ",1,"},
        {"ctlcolorlistbox", WM_CTLCOLORLISTBOX, [] { (void)FORWARD_WM_CTLCOLORLISTBOX(Self, Dc, Other, Capture); }, d + "," + o + ",2,"},
        {"ctlcolorbtn", WM_CTLCOLORBTN, [] { (void)FORWARD_WM_CTLCOLORBTN(Self, Dc, Other, Capture); }, d + "," + o + ",3,"},
        {"ctlcolordlg", WM_CTLCOLORDLG, [] { (void)FORWARD_WM_CTLCOLORDLG(Self, Dc, Other, Capture); }, d + "," + o + ",4,"},
        {"ctlcolorscrollbar", WM_CTLCOLORSCROLLBAR, [] { (void)FORWARD_WM_CTLCOLORSCROLLBAR(Self, Dc, Other, Capture); },
         d + "," + o + ",5,"},
        {"ctlcolorstatic", WM_CTLCOLORSTATIC, [] { (void)FORWARD_WM_CTLCOLORSTATIC(Self, Dc, Other, Capture); }, d + "," + o + ",6,"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are cleared first, so a FORWARD_ macro that never calls Capture fails on
        // the window check instead of passing with the previous case's message, and an old g_seen
        // cannot match.
        g_sent = MSG{};
        g_seen.clear();
        c.forward();
        EXPECT_EQ(g_sent.hwnd, Self);
        EXPECT_EQ(g_sent.message, c.message);
        // Replaying the captured message closes the loop: packed by FORWARD_, unpacked by HANDLE_,
        // with nothing in between.
        Cracked(g_sent.hwnd, g_sent.message, g_sent.wParam, g_sent.lParam);
        // The "title" literal lives inside the lambda, so its address cannot go into the table;
        // this case instead checks that lParam points to the same text, and its handled string
        // stays empty and unused.
        if (c.message == WM_SETTEXT) EXPECT_STREQ(reinterpret_cast<LPCSTR>(g_sent.lParam), "title");
        else EXPECT_EQ(g_seen, c.handled);
    }
}

TEST(MessageCrackers, HandlersResultsBecomeTheMessagesResults) {
    // WM_CREATE: FALSE refuses the creation with -1; a BOOL, a code, a handle come back as they are.
    g_answer = FALSE;
    EXPECT_EQ(Cracked(Self, WM_CREATE, 0, 0), -1);
    g_answer = TRUE;
    EXPECT_EQ(Cracked(Self, WM_CREATE, 0, 0), 0);
    g_answer = HTCAPTION;
    EXPECT_EQ(Cracked(Self, WM_NCHITTEST, 0, 0), HTCAPTION);
    g_answer = reinterpret_cast<LRESULT>(Other);
    // A handle answered by a WM_CTLCOLOR* handler comes back as the same number, here Other's.
    EXPECT_EQ(Cracked(Self, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<LRESULT>(Other));
    g_answer = 7;
    EXPECT_EQ(Cracked(Self, WM_PAINT, 0, 0), 0);  // void handlers answer 0
    // The FORWARD_ macro returns what Capture answered, here the 7 still in g_answer, so the
    // length reaches the caller unchanged.
    EXPECT_EQ(FORWARD_WM_GETTEXTLENGTH(Self, Capture), 7);
    g_answer = 0;
    EXPECT_EQ(Cracked(Self, WM_USER, 0, 0), -99);  // not in the switch: falls through
}

TEST(MessageCrackers, MenuSelectionOfASubmenuOrTheEndOfTheMenu) {
    // Real menus this time: the handler's submenu can only be found from the menu handle and an
    // item position, which made-up handles would not allow.
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(bar, MF_STRING, 100, "&Item"));
    // With MF_POPUP the ID argument carries the submenu handle, making sub the second item of bar,
    // at position 1.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&File"));
    // Selecting the second item, which opens a submenu: the handler gets no item but the submenu.
    Cracked(Self, WM_MENUSELECT, MAKEWPARAM(1, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(bar));
    // MAKEWPARAM puts position 1 in the low word; with MF_POPUP set the cracker reports item 0 and
    // the submenu at that position, so the string reads bar, 0, sub and the flags as one number.
    EXPECT_EQ(g_seen, N(bar) + ",0," + N(sub) + "," + std::to_string(MF_POPUP | MF_HILITE) + ",");
    // The menu closes: no menu, and flags of all ones.
    Cracked(Self, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // A high word of 0xFFFF with lParam 0 arrives as menu 0, item 0, no submenu and a UINT of all
    // ones, 4294967295 rather than 65535.
    EXPECT_EQ(g_seen, "0,0,0,4294967295,");
    // Destroying bar also destroys sub, attached to it as a popup.
    DestroyMenu(bar);
}

}  // namespace
}  // namespace kxtest
