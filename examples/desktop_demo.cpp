// Builds a small classic desktop on the virtual screen (overlapping windows with captions, frames,
// scroll bars, a dialog with buttons and a tool window), lets every window paint, and writes a PNG
// screenshot of the screen.
//
// Usage: desktop_demo [output.png]   (default: desktop.png in the current folder)

#include "platform/win32.h"

#include <cstdio>
#include <string>

namespace {

// Lines of "text" drawn as thin bars, as the demo has no fonts.
void DrawLines(HDC dc, RECT area, int count, COLORREF color) {
    // One brush serves every bar and is deleted after the loop. Each bar is 6 px tall, bars start
    // 14 px apart, and the first sits 8 px below the top with an 8 px inset on both sides.
    HBRUSH bar = CreateSolidBrush(color);
    for (int i = 0; i < count; ++i) {
        const int top = area.top + 8 + i * 14;
        // Drawing stops at the first bar that would cross the bottom, so count is only an upper
        // bound. For an area 100 px high, bar 6 starts at 92 and fits, but bar 7 would start at
        // 106, so 7 bars are drawn.
        if (top + 6 > area.bottom) break;
        // The width cycles between 60% and 99% of the inset width. (i*37)%40 gives 0, 37, 34, 31
        // for i = 0..3, so the bars are 60%, 97%, 94% and 91% wide.
        const int width = (area.right - area.left - 16) * (60 + (i * 37) % 40) / 100;
        RECT r{area.left + 8, top, area.left + 8 + width, top + 6};
        FillRect(dc, &r, bar);
    }
    DeleteObject(bar);
}

// GetSysColorBrush returns a system-owned brush, so nothing is deleted here.
void Line(HDC dc, RECT r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// The highlight goes on the top and left edges and the dark shadow on the bottom and right. A
// softer shadow goes one pixel inside them, and the later strips paint over the shared corners.
// The label is a 4 px bar centred vertically with a 10 px inset.
void DrawRaisedButton(HDC dc, RECT r) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    Line(dc, {r.left, r.top, r.right - 1, r.top + 1}, COLOR_3DHILIGHT);
    Line(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_3DHILIGHT);
    Line(dc, {r.left, r.bottom - 1, r.right, r.bottom}, COLOR_3DDKSHADOW);
    Line(dc, {r.right - 1, r.top, r.right, r.bottom}, COLOR_3DDKSHADOW);
    Line(dc, {r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, COLOR_3DSHADOW);
    Line(dc, {r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DSHADOW);
    RECT label{r.left + 10, (r.top + r.bottom) / 2 - 2, r.right - 10, (r.top + r.bottom) / 2 + 2};
    FillRect(dc, &label, GetSysColorBrush(COLOR_BTNTEXT));
}

LRESULT DocumentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // Pairing BeginPaint with EndPaint validates the update region, so no further WM_PAINT
        // arrives and the message loop in main can run dry.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        // Forty lines are asked for, and DrawLines draws only those that fit in the client height.
        DrawLines(dc, client, 40, RGB(64, 64, 64));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        DrawRaisedButton(dc, client);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT PaletteProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // There are 16 swatches in a 4x4 grid, and the colours repeat after 8. Each swatch is 36
        // px square on a 42 px pitch. For example, i = 5 lands in column 1, row 1 at {50,50,86,86}
        // with colours[5].
        static const COLORREF colors[] = {RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(128, 128, 0),
                                          RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(255, 255, 0)};
        for (int i = 0; i < 16; ++i) {
            HBRUSH b = CreateSolidBrush(colors[i % 8]);
            RECT r{8 + (i % 4) * 42, 8 + (i / 4) * 42, 8 + (i % 4) * 42 + 36, 8 + (i / 4) * 42 + 36};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void Register(const char* name, WNDPROC proc, int background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 takes a system colour index plus one in place of a class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR(background + 1));
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

HWND Make(DWORD ex, const char* cls, const char* title, DWORD style, RECT r, HWND parent, int id = 0) {
    // The RECT becomes position and size. For a child window, the HMENU slot carries the control
    // ID instead of a menu.
    return CreateWindowExA(ex, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "desktop.png";
    // The frame and panel classes use DefWindowProcA directly, so they show only their class
    // background and frame.
    Register("DemoFrame", DefWindowProcA, COLOR_APPWORKSPACE);
    Register("DemoDocument", DocumentProc, COLOR_WINDOW);
    Register("DemoPanel", DefWindowProcA, COLOR_BTNFACE);
    Register("DemoButton", ButtonProc, COLOR_BTNFACE);
    Register("DemoPalette", PaletteProc, COLOR_BTNFACE);

    // A window in the back, then the main window with a document and scroll bars.
    Make(0, "DemoFrame", "Background", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {40, 40, 520, 380}, nullptr);
    // WS_CLIPCHILDREN keeps the main window's background erase from painting over its children.
    HWND main = Make(0, "DemoFrame", "Editor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                     {160, 110, 900, 700}, nullptr);
    RECT client;
    // The client rectangle starts at 0,0, so right and bottom are its width and height.
    GetClientRect(main, &client);
    HWND bar = Make(0, "DemoPanel", "", WS_CHILD | WS_VISIBLE, {0, 0, client.right, 30}, main, 1);
    // Six buttons, each 24 px wide on a 26 px pitch, have IDs 10 to 15. The last one spans x 134
    // to 158.
    for (int i = 0; i < 6; ++i) Make(0, "DemoButton", "", WS_CHILD | WS_VISIBLE, {4 + i * 26, 4, 28 + i * 26, 26}, bar, 10 + i);
    HWND document = Make(WS_EX_CLIENTEDGE, "DemoDocument", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                         {8, 38, client.right - 8, client.bottom - 8}, main, 2);
    // The fields are cbSize, fMask, nMin, nMax, nPage, nPos and nTrackPos. With a range of 0 to
    // 199 and a page of 40, the position can go up to 160; it is set to 30.
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 40, 30, 0};
    SetScrollInfo(document, SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 60, 0, 0};
    SetScrollInfo(document, SB_HORZ, &horizontal, TRUE);

    // A tool window with a small caption, and a modal-looking dialog owned by the main window.
    HWND tools = Make(WS_EX_TOOLWINDOW, "DemoPalette", "Colours", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                      {960, 140, 1146, 340}, main);
    HWND dialog = Make(WS_EX_DLGMODALFRAME, "DemoPanel", "Settings", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                       {420, 360, 780, 580}, main);
    // client is reused here and now holds the dialog's client area.
    GetClientRect(dialog, &client);
    Make(WS_EX_CLIENTEDGE, "DemoDocument", "", WS_CHILD | WS_VISIBLE, {12, 12, client.right - 12, client.bottom - 52},
         dialog, 3);
    // Each button is 80 by 24 px, the two sit 8 px apart, and they keep 12 px from the right edge.
    // The inner document above leaves 52 px free for this row.
    Make(0, "DemoButton", "", WS_CHILD | WS_VISIBLE, {client.right - 180, client.bottom - 38, client.right - 100, client.bottom - 14}, dialog, 1);
    Make(0, "DemoButton", "", WS_CHILD | WS_VISIBLE, {client.right - 92, client.bottom - 38, client.right - 12, client.bottom - 14}, dialog, 2);
    (void)tools;

    // Let every window paint, then take the picture.
    MSG msg;
    // PeekMessageA never waits, so the loop ends once no message, painting included, is left to
    // handle.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // If the screenshot cannot be written, the program reports it and exits with 1.
    if (!kxp::SaveScreenshot(output)) {
        std::fprintf(stderr, "desktop_demo: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("desktop_demo: wrote %s\n", output.c_str());
    return 0;
}
