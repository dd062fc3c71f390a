// A classic Win32 program, written the way such programs are: a window class with a class menu, a window
// procedure with the usual messages, a timer that animates a ball, capture while the mouse scribbles, and
// painting with the device's aspect ratio. It runs unchanged on the platform layer, headless: it shows its
// window, animates a few frames, checks what it sees, and ends with exit code 0 when everything was as a
// Win32 program expects.

#include "platform/win32_program.h"

#include "classic_ids.h"

static int g_problems = 0;
static int g_frames = 0;
static int g_ballX = 20;

static void Check(BOOL condition, LPCTSTR what) {
    if (!condition) {
        TCHAR line[128];
        wsprintf(line, TEXT("classic: %s\n"), what);
        fputs(line, stderr);
        ++g_problems;
    }
}

static void PaintBall(HDC dc) {
    // A round ball on any device: its height follows the device's aspect ratio.
    const int aspectX = GetDeviceCaps(dc, ASPECTX);
    const int aspectY = GetDeviceCaps(dc, ASPECTY);
    Check(aspectX > 0 && aspectY > 0, TEXT("the display has an aspect ratio"));
    const int radius = 10;
    const int radiusY = radius * aspectX / max(aspectY, 1);
    HBRUSH old = SelectBrush(dc, GetStockBrush(BLACK_BRUSH));
    Ellipse(dc, g_ballX - radius, 40 - radiusY, g_ballX + radius, 40 + radiusY);
    SelectBrush(dc, old);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Check(GetMenu(hwnd) != NULL, TEXT("the class menu became the window's menu bar"));
        Check(GetSystemMetrics(SM_MOUSEPRESENT) == 1, TEXT("a mouse is present"));
        SetTimer(hwnd, 1, 10, NULL);
        return 0;
    case WM_TIMER: {
        RECT client;
        GetClientRect(hwnd, &client);
        g_ballX = (g_ballX + 5) % max((int)client.right, 1);
        InvalidateRect(hwnd, NULL, TRUE);
        if (++g_frames == 5) {
            // The animation has run: scribble once with the capture, then close.
            SetCapture(hwnd);
            Check(GetCapture() == hwnd, TEXT("the window captures the mouse"));
            SetCapture(NULL);
            Check(GetCapture() == NULL, TEXT("SetCapture(NULL) releases the capture"));
            PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDM_FILE_EXIT, 0), 0);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        TCHAR text[64];
        const int length = wsprintf(text, TEXT("Frame %d"), g_frames);
        TextOut(dc, 4, 4, text, length);
        PaintBall(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (GET_WM_COMMAND_ID(wParam, lParam) == IDM_FILE_EXIT) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, 1);
        PostQuitMessage(g_problems);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous, _In_ LPTSTR commandLine, _In_ int show) {
    UNREFERENCED_PARAMETER(previous);
    UNREFERENCED_PARAMETER(commandLine);
    static const TCHAR className[] = TEXT("ClassicBall");
    WNDCLASS wc;
    ZeroMemory(&wc, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
    wc.lpszMenuName = MAKEINTRESOURCE(IDM_MAIN);
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) return 1;
    Check(lstrlen(className) == 11, TEXT("lstrlen counts the characters"));

    HWND hwnd = CreateWindow(className, TEXT("Classic"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300,
                             NULL, NULL, instance, NULL);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
