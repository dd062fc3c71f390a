// Instance thunks, the clipboard, system metrics and monitors.

#include "tests/platform/wm_fixture.h"

#include <cstring>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kxtest {
namespace {

class Services : public WmTest {};

// Records how often a thunk called in and the last message it passed.
struct Target {
    int calls = 0;
    UINT last = 0;
};

// Thunk target: the first argument is the object the thunk was made with, and returning that
// pointer lets the caller see which object received the call.
LRESULT Forward(void* object, HWND, UINT msg, WPARAM, LPARAM) {
    auto* t = static_cast<Target*>(object);
    ++t->calls;
    t->last = msg;
    return LRESULT(t);
}

TEST_F(Services, InstanceThunksAreDistinctAndCarryTheirObject) {
    Target one, two;
    // Each thunk binds one object to Forward; its bool conversion reports whether it was created.
    kxp::InstanceThunk a(&one, &Forward);
    kxp::InstanceThunk b(&two, &Forward);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Distinct objects need distinct procedure addresses.
    EXPECT_NE(a.Proc(), b.Proc());
    EXPECT_EQ(a.Proc()(nullptr, WM_USER, 0, 0), LRESULT(&one));
    EXPECT_EQ(b.Proc()(nullptr, WM_USER + 1, 0, 0), LRESULT(&two));
    EXPECT_EQ(one.last, WM_USER);
    EXPECT_EQ(two.last, WM_USER + 1);
    // The bound object can be found again from the procedure address alone.
    EXPECT_EQ(kxp::InstanceThunkObject(a.Proc()), &one);
    // A thunk installed as a window procedure receives the window's messages.
    HWND w = Top("A", {0, 0, 10, 10}, WS_POPUP);
    // The thunk's procedure replaces the window's, so SendMessage reaches Forward with one.
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(a.Proc()));
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(one.last, WM_USER + 5);
    DestroyWindow(w);
}

TEST_F(Services, ThunkPoolIsBoundedAndReusable) {
    // Thunks already held elsewhere count against the same pool, so the loop can take only the
    // rest.
    const std::size_t before = kxp::InstanceThunksInUse();
    std::vector<WNDPROC> all;
    Target t;
    while (WNDPROC p = kxp::AllocateInstanceThunk(&t, &Forward)) all.push_back(p);
    // Allocation returns null once all InstanceThunkCapacity thunks are taken, and each thunk
    // handed out is distinct.
    EXPECT_EQ(all.size() + before, kxp::InstanceThunkCapacity);
    EXPECT_EQ(std::set<WNDPROC>(all.begin(), all.end()).size(), all.size());
    kxp::FreeInstanceThunk(all.back());
    const WNDPROC stale = all.back();
    all.pop_back();
    EXPECT_EQ(stale(nullptr, WM_USER, 0, 0), 0);  // a freed thunk calls nothing
    // After one is freed, allocation succeeds again.
    EXPECT_TRUE(kxp::AllocateInstanceThunk(&t, &Forward));
    all.push_back(stale);
    for (WNDPROC p : all) kxp::FreeInstanceThunk(p);
    kxp::FreeInstanceThunk(reinterpret_cast<WNDPROC>(&DefWindowProcA));  // not a thunk: ignored
    // Every thunk taken here is back in the pool.
    EXPECT_EQ(kxp::InstanceThunksInUse(), before);
}

TEST_F(Services, ClipboardTextInBothFormats) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    // Four characters plus the terminating zero; the last character's byte is above 0x7F.
    const char text[] = "Caf\xE9";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(GlobalLock(h), text, sizeof text);
    GlobalUnlock(h);
    // On success SetClipboardData returns the handle it was given.
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    EXPECT_TRUE(CloseClipboard());
    // Only CF_TEXT was set; CF_UNICODETEXT is available by conversion.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_TRUE(wide);
    const auto* w = static_cast<const WCHAR*>(GlobalLock(wide));
    // The byte 0xE9 becomes the wide character 0xE9, followed by the terminator at index 4.
    EXPECT_EQ(w[3], 0xE9);
    EXPECT_EQ(w[4], 0);
    GlobalUnlock(wide);
    // The owner is the window given to OpenClipboard when the data was set.
    EXPECT_EQ(GetClipboardOwner(), a);
    CloseClipboard();
    // Text without a terminating zero is read only as far as its block goes.
    OpenClipboard(nullptr);
    EmptyClipboard();
    // Three bytes with no terminating zero.
    HGLOBAL raw = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(raw), "abc", 3);
    GlobalUnlock(raw);
    SetClipboardData(CF_TEXT, raw);
    const auto* converted = static_cast<const WCHAR*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    EXPECT_EQ(converted[2], 'c');
    // Conversion stops at the end of the block and adds the terminator itself.
    EXPECT_EQ(converted[3], 0);
    CloseClipboard();
    // GlobalFree returns the handle it could not free.
    EXPECT_EQ(GlobalFree(reinterpret_cast<HGLOBAL>(0x1234)), reinterpret_cast<HGLOBAL>(0x1234));
}

TEST_F(Services, FrozenMetricsAndMonitors) {
    struct Metric {
        int index;
        int value;
    };
    // Values of the frozen environment, checked one by one; the metric's index is printed on
    // failure.
    const Metric metrics[] = {{SM_CXBORDER, 1}, {SM_CXFIXEDFRAME, 3}, {SM_CXSIZEFRAME, 4}, {SM_CYCAPTION, 18},
                              {SM_CYSMCAPTION, 15}, {SM_CXVSCROLL, 17}, {SM_CYMENU, 19}, {SM_CXDOUBLECLK, 4},
                              {SM_CXDRAG, 4}, {SM_CYDRAG, 4}, {SM_DBCSENABLED, 0}, {SM_CXSCREEN, 1280},
                              {SM_CYSCREEN, 1024}, {SM_CMONITORS, 1}};
    for (const Metric& m : metrics) EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    // A second monitor right of the primary: virtual width 2560 and two monitors.
    kxp::SetMonitors({RECT{0, 0, 1280, 1024}, RECT{1280, 0, 2560, 1024}});
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2560);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    HMONITOR second = MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(second);
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoA(second, &mi));
    EXPECT_EQ(mi.rcMonitor.left, 1280);
    // dwFlags 0 means it is not the primary monitor.
    EXPECT_EQ(mi.dwFlags, 0u);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
    // A point beyond every monitor gives null with MONITOR_DEFAULTTONULL, but the nearest monitor,
    // the right-hand one, with MONITOR_DEFAULTTONEAREST.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST), second);
    HWND w = Top("A", {1300, 10, 1400, 100}, WS_POPUP);
    // The window lies wholly on the second monitor, so the primary default does not apply.
    EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY), second);
}

TEST_F(Services, CursorsAndBeeps) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_TRUE(arrow);
    // Loading the same system cursor again gives the same handle.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_NE(LoadCursorA(nullptr, IDC_IBEAM), arrow);
    // An id that names no system cursor gives null.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(1)), nullptr);
    SetCursor(arrow);
    // SetCursor returns the previous cursor.
    EXPECT_EQ(SetCursor(nullptr), arrow);
    // The display count starts at 0 and moves by one per call.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    MessageBeep(MB_ICONEXCLAMATION);
    // Each beep's type is appended to BeepLog.
    ASSERT_FALSE(kxp::BeepLog().empty());
    EXPECT_EQ(kxp::BeepLog().back(), MB_ICONEXCLAMATION);
}

TEST_F(Services, SetCursorOverTheClientAreaUsesTheClassCursor) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    // The cursor is cleared first, so only the mouse move can set the arrow.
    SetCursor(nullptr);
    kxp::input::MoveMouse(50, 50);
    kxp::input::PumpMessages();
    // Over the client area the class cursor is used, here the arrow.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    HWND b = Top("B", {200, 0, 400, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    kxp::input::MoveMouse(200, 100);  // the left sizing border
    kxp::input::PumpMessages();
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    (void)a;
    (void)b;
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Services, NonClientMetricsMatchTheSystemMetrics) {
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    // The caption and menu heights in the record are each one less than the system metric.
    EXPECT_EQ(m.iCaptionHeight + 1, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(m.iMenuHeight + 1, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
    m.cbSize = sizeof m - sizeof(int);  // the older record
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0));
    // A cbSize matching neither record is refused.
    m.cbSize = 12;
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0));
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    // The work area spans the full 1280-pixel width.
    EXPECT_EQ(work.right, 1280);
    BOOL flat = TRUE;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0));
    EXPECT_FALSE(flat);
}

TEST_F(Services, ColourChangesReachTopLevelWindowsAndRepaint) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    kxp::input::PumpMessages();
    Rec().Watch({WM_SYSCOLORCHANGE, WM_PAINT});
    const INT index = COLOR_BACKGROUND;
    const COLORREF old = GetSysColor(index);
    const COLORREF changed = RGB(1, 2, 3);
    // One entry is changed, and the desktop is repainted before SetSysColors returns.
    SetSysColors(1, &index, &changed);
    EXPECT_EQ(kxp::ScreenPixel(500, 500), changed);  // the bare desktop at once
    kxp::input::PumpMessages();
    // Top-level windows hear WM_SYSCOLORCHANGE and then repaint on the pump.
    EXPECT_EQ(Rec().Take(), "A:WM_SYSCOLORCHANGE A:WM_PAINT");
    // Restores the old colour so later tests see the usual desktop.
    SetSysColors(1, &index, &old);
    (void)a;
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST_F(Services, TheDesktopIsARealWindowOfASystemClass) {
    HWND d = GetDesktopWindow();
    EXPECT_TRUE(IsWindow(d));
    // The desktop's class is a registered system class that can be queried but not unregistered.
    EXPECT_EQ(ClassOf(d), "#32769");
    WNDCLASSA wc{};
    EXPECT_TRUE(GetClassInfoA(nullptr, "#32769", &wc));
    EXPECT_FALSE(UnregisterClassA("#32769", nullptr));
    RECT r{};
    GetWindowRect(d, &r);
    EXPECT_EQ(r.right, 1280);
    // The desktop cannot be destroyed, and a top-level window reports no parent.
    EXPECT_FALSE(DestroyWindow(d));
    EXPECT_EQ(GetParent(Top("A", {0, 0, 10, 10}, WS_POPUP)), nullptr);
    // Installing a WH_CBT hook returns null here.
    EXPECT_EQ(SetWindowsHookExA(WH_CBT, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, 0), nullptr);
}

TEST_F(Services, FixedGlobalMemoryIsItsOwnHandle) {
    // With GMEM_FIXED the handle is the memory itself.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(GlobalLock(fixed), fixed);  // the handle is the memory
    // The write to the last of the 16 bytes stays within the block.
    static_cast<char*>(fixed)[15] = 'x';
    EXPECT_EQ(GlobalSize(fixed), 16u);
    GlobalUnlock(fixed);
    // GlobalFree returns null on success.
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* memory = GlobalLock(movable);
    // A movable block's handle differs from its memory.
    EXPECT_NE(memory, movable);
    GlobalUnlock(movable);
    EXPECT_EQ(GlobalFree(movable), nullptr);
    EXPECT_EQ(GlobalLock(movable), nullptr);  // freed handles stay invalid
    // A second free fails and returns the handle.
    EXPECT_EQ(GlobalFree(movable), movable);
}

TEST_F(Services, DialogBaseUnitsAndMapDialogRect) {
    // The low word holds the average character width and the high word the character height.
    const LONG units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 0);
    EXPECT_GT(HIWORD(units), LOWORD(units));
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
    RECT r{4, 8, 40, 16};
    ASSERT_TRUE(MapDialogRect(a, &r));  // no font of its own: the system font's units
    // Dialog units map x by width / 4 and y by height / 8: 4 and 40 become 1 and 10 widths, while
    // 8 and 16 become 1 and 2 heights.
    EXPECT_EQ(r.left, LOWORD(units));
    EXPECT_EQ(r.top, HIWORD(units));
    EXPECT_EQ(r.right, 10 * LOWORD(units));
    EXPECT_EQ(r.bottom, 2 * HIWORD(units));
    // An unknown window fails.
    EXPECT_FALSE(MapDialogRect(reinterpret_cast<HWND>(0x4321), &r));
    // The template records keep their resource layout.
    EXPECT_EQ(sizeof(DLGTEMPLATE), 18u);
    EXPECT_EQ(sizeof(DLGITEMTEMPLATE), 18u);
    EXPECT_EQ(sizeof(DLGTEMPLATEEX), 26u);
    EXPECT_EQ(sizeof(DLGITEMTEMPLATEEX), 24u);
}

TEST_F(Services, DisplayModeAspectAndClassicMetrics) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, DWORD(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(mode.dmPelsHeight, DWORD(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
    EXPECT_TRUE(mode.dmFields & DM_PELSWIDTH);
    EXPECT_TRUE(EnumDisplaySettingsA("DISPLAY", 0, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 1, &mode));  // one mode only
    // A dmSize of 20 is too small for the record, so the call fails.
    mode.dmSize = 20;
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, &mode));
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), 36);
    EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), 36);
    // ASPECTXY is the diagonal of 36 by 36, about 50.9, rounded to 51.
    EXPECT_EQ(GetDeviceCaps(dc, ASPECTXY), 51);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
}

TEST_F(Services, SendMessageTimeoutAnswersWithTheResult) {
    HWND a = Top("A", {0, 0, 10, 10}, WS_POPUP);
    Rec().On("A", WM_USER, [](HWND, WPARAM w, LPARAM) { return LRESULT(w * 3); });
    DWORD_PTR result = 0;
    // Returns nonzero on success and stores the handler's result, 5 * 3 = 15.
    EXPECT_EQ(SendMessageTimeoutA(a, WM_USER, 5, 0, SMTO_NORMAL, 100, &result), 1);
    EXPECT_EQ(result, 15u);
    // An unknown window returns 0.
    EXPECT_EQ(SendMessageTimeoutA(reinterpret_cast<HWND>(0x4321), WM_USER, 5, 0, SMTO_NORMAL, 100, &result), 0);
}

TEST_F(Services, TheProcessIdIsTheProcessOwnAlsoInAForkedChild) {
    // The id is kept after the first read; a child of a fork must see its own, not its parent's.
    ASSERT_EQ(GetCurrentProcessId(), DWORD(getpid()));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child reports through its exit status: 0 only if it sees its own id and not its
    // parent's.
    if (child == 0) _exit(GetCurrentProcessId() == DWORD(getpid()) && GetCurrentProcessId() != DWORD(getppid()) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent's kept id is unaffected by the fork.
    EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
}

}  // namespace
}  // namespace kxtest
