/*
 * Names window messages and records, per window class, the messages each window receives into one
 * shared trace string. CALLBACK_Record is the window procedure of every class that
 * RegisterRecordingClass registers. It appends "Class:NAME" through the single Recorder, then runs
 * the handler set for that class and message, or falls back to DefWindowProcA. Messages missing
 * from the name table never enter the trace; when a watch set is given, only messages in it do.
 * The trace, the watch set and the handlers all live in the one static Recorder, which WmTest
 * resets in both SetUp and TearDown.
 */
#include "tests/platform/wm_fixture.h"

namespace kxtest {

std::string MessageName(UINT msg) {
    // Built once, on the first call. A message absent from the table yields an empty string, which
    // Add takes as "do not record". WM_USER to WM_USER+2 are named so that tests can trace their
    // own messages.
    static const std::map<UINT, const char*> names{
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_DISPLAYCHANGE, "WM_DISPLAYCHANGE"},
        {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"}, {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
        {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"}, {WM_SIZING, "WM_SIZING"}, {WM_MOVING, "WM_MOVING"},
        {WM_MOUSELEAVE, "WM_MOUSELEAVE"}, {WM_MOUSEHOVER, "WM_MOUSEHOVER"}, {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"}, {WM_HELP, "WM_HELP"},
        {WM_USER, "WM_USER"}, {WM_USER + 1, "WM_USER+1"}, {WM_USER + 2, "WM_USER+2"},
    };
    const auto it = names.find(msg);
    return it == names.end() ? std::string() : it->second;
}

Recorder& Recorder::Instance() {
    // A function-local static, created on first use and shared by every window and every test in
    // the process, so state left by one test reaches the next unless Reset runs.
    static Recorder r;
    return r;
}

void Recorder::Add(HWND hwnd, UINT msg) {
    // The watch filter is applied before the name lookup; an empty watch set lets every named
    // message through.
    if (!watched_.empty() && !watched_.count(msg)) return;
    const std::string name = MessageName(msg);
    if (name.empty()) return;
    // The space goes only between entries, so the trace has no leading or trailing space, e.g.
    // "A:WM_CREATE B:WM_SIZE".
    if (!trace_.empty()) trace_ += ' ';
    // The tag is the window's class name, e.g. WM_SIZE to a window of class "A" appends
    // "A:WM_SIZE".
    trace_ += ClassOf(hwnd) + ":" + name;
}

Recorder::Handler* Recorder::Find(const std::string& className, UINT msg) {
    const auto it = handlers_.find({className, msg});
    // Points into handlers_; Reset removes the entry it points to.
    return it == handlers_.end() ? nullptr : &it->second;
}

std::string ClassOf(HWND hwnd) {
    // Zero-filled, so the result is an empty string if the call writes nothing.
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

LRESULT CALLBACK_Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = Recorder::Instance();
    // Recording comes before the handler, so messages a handler sends appear in the trace after
    // the message that caused them.
    r.Add(hwnd, msg);
    if (Recorder::Handler* h = r.Find(ClassOf(hwnd), msg)) return (*h)(hwnd, wParam, lParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterRecordingClass(const char* name, UINT style, HBRUSH background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &CALLBACK_Record;
    wc.cbWndExtra = 16;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // COLOR_WINDOW + 1 is the Win32 convention for naming a system colour as a class background
    // brush.
    wc.hbrBackground = background ? background : reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

}  // namespace kxtest
