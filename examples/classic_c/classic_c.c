/* A classic Win32 program in C11, written the way such programs are and built unchanged against the
   platform layer, once as it is and once with UNICODE defined. A window class with a class menu and an
   accelerator table, a window procedure with message crackers, a timer that moves a ball, painting, a menu
   command through the accelerator, a character typed into the window, and the window's text. It runs
   headless, checks what it sees, and ends with exit code 0 when everything was as a Win32 program expects. */

#include "platform/win32.h"
#include "platform/win32_program.h"
#include "platform/win32_message_crackers.h"

#include "classic_c_ids.h"

#define BALL_Y 40
#define BALL_RADIUS 10
#define TIMER_ID 1
#define FRAMES 5

static int g_problems = 0;
static int g_frames = 0;
static int g_ballX = 20;
static int g_gridCommands = 0;
static WPARAM g_typed = 0;
static HACCEL g_accelerators = NULL;

static void Check(BOOL condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "classic_c: %s\n", what);
        ++g_problems;
    }
}

static void PaintBall(HDC dc) {
    HBRUSH old = SelectBrush(dc, GetStockBrush(BLACK_BRUSH));
    Ellipse(dc, g_ballX - BALL_RADIUS, BALL_Y - BALL_RADIUS, g_ballX + BALL_RADIUS, BALL_Y + BALL_RADIUS);
    SelectBrush(dc, old);
}

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT create) {
    TCHAR title[32];
    HMENU bar = GetMenu(hwnd);
    Check(bar != NULL, "the class menu became the window's menu bar");
    Check(GetMenuItemCount(bar) == 2, "the menu bar holds the two menus of the script");
    Check(lstrcmp(create->lpszName, TEXT("Classic C")) == 0, "WM_CREATE carries the window's title");
    Check(GetWindowText(hwnd, title, 32) == 9 && lstrcmp(title, TEXT("Classic C")) == 0, "the window's text");
    Check(SetTimer(hwnd, TIMER_ID, 10, NULL) != 0, "the timer starts");
    return TRUE;
}

static void OnTimer(HWND hwnd, UINT id) {
    RECT client;
    HDC dc;
    Check(id == TIMER_ID, "the timer's identifier");
    GetClientRect(hwnd, &client);
    g_ballX = (g_ballX + 5) % max((int)client.right - BALL_RADIUS, BALL_RADIUS + 1);
    if (g_ballX < BALL_RADIUS) g_ballX = BALL_RADIUS;
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
    dc = GetDC(hwnd);
    Check(GetPixel(dc, g_ballX, BALL_Y) == RGB(0, 0, 0), "the ball is painted where it moved");
    Check(GetPixel(dc, g_ballX, BALL_Y + 2 * BALL_RADIUS) == RGB(255, 255, 255), "the background is white");
    ReleaseDC(hwnd, dc);
    if (++g_frames == FRAMES) {
        KillTimer(hwnd, TIMER_ID);
        /* A key that the accelerator table turns into the View/Grid command, then a typed character. */
        PostMessage(hwnd, WM_KEYDOWN, VK_F5, 0);
#ifdef UNICODE
        PostMessage(hwnd, WM_CHAR, 0x20AC, 0); /* the euro sign in UTF-16 */
#else
        PostMessage(hwnd, WM_CHAR, 0x80, 0); /* the euro sign in the system code page */
#endif
    }
}

static void OnChar(HWND hwnd, TCHAR ch, int repeat) {
    UNREFERENCED_PARAMETER(repeat);
    g_typed = sizeof(TCHAR) == 1 ? (WPARAM)(BYTE)ch : (WPARAM)(WORD)ch; /* a narrow char may be signed */
    FORWARD_WM_COMMAND(hwnd, IDM_FILE_EXIT, NULL, 0, PostMessage);
}

static void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TCHAR text[32];
    const int length = wsprintf(text, TEXT("Frame %d"), g_frames);
    TextOut(dc, 4, 4, text, length);
    PaintBall(dc);
    EndPaint(hwnd, &ps);
}

static void OnCommand(HWND hwnd, int id, HWND control, UINT notifyCode) {
    UNREFERENCED_PARAMETER(control);
    if (id == IDM_VIEW_GRID) {
        HMENU menu = GetMenu(hwnd);
        Check(notifyCode == 1, "the command came from an accelerator");
        CheckMenuItem(menu, IDM_VIEW_GRID, MF_BYCOMMAND | MF_CHECKED);
        ++g_gridCommands;
    } else if (id == IDM_FILE_EXIT) {
        DestroyWindow(hwnd);
    }
}

static void OnDestroy(HWND hwnd) {
    UNREFERENCED_PARAMETER(hwnd);
    PostQuitMessage(0);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_TIMER, OnTimer);
        HANDLE_MSG(hwnd, WM_CHAR, OnChar);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous, _In_ LPTSTR commandLine, _In_ int show) {
    static const TCHAR className[] = TEXT("ClassicC");
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    HMENU menu;
    UNREFERENCED_PARAMETER(previous);
    UNREFERENCED_PARAMETER(commandLine);

    ZeroMemory(&wc, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
    wc.lpszMenuName = MAKEINTRESOURCE(IDM_MAIN);
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) return 100;
    g_accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAIN));
    Check(g_accelerators != NULL, "the accelerator table loads");

    hwnd = CreateWindow(className, TEXT("Classic C"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200,
                        NULL, NULL, instance, NULL);
    if (!hwnd) return 101;
#ifdef UNICODE
    Check(IsWindowUnicode(hwnd), "a window of a W class is a Unicode window");
#else
    Check(!IsWindowUnicode(hwnd), "a window of an A class is not a Unicode window");
#endif
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    while (GetMessage(&msg, NULL, 0, 0)) {
        if (!TranslateAccelerator(hwnd, g_accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    Check(g_frames == FRAMES, "the timer ran the animation");
    Check(g_gridCommands == 1, "the accelerator gave the menu command once");
#ifdef UNICODE
    Check(g_typed == 0x20AC, "a Unicode window reads characters in UTF-16");
#else
    Check(g_typed == 0x80, "a narrow window reads characters in the system code page");
#endif
    menu = LoadMenu(instance, MAKEINTRESOURCE(IDM_MAIN));
    Check(menu != NULL && GetMenuItemCount(menu) == 2, "the menu loads again by name");
    if (menu) DestroyMenu(menu);
    Check(!IsWindow(hwnd), "the window is gone");
    return msg.message == WM_QUIT && msg.wParam == 0 ? g_problems : 102;
}
