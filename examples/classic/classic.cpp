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

static BOOL OnCreate(HWND hwnd, LPCREATESTRUCT create) {
    UNREFERENCED_PARAMETER(create);
    Check(GetMenu(hwnd) != NULL, TEXT("the class menu became the window's menu bar"));
    Check(GetSystemMetrics(SM_MOUSEPRESENT) == 1, TEXT("a mouse is present"));
    SetTimer(hwnd, 1, 10, NULL);
    return TRUE;
}

static void OnTimer(HWND hwnd, UINT id) {
    RECT client;
    Check(id == 1, TEXT("the timer's identifier"));
    GetClientRect(hwnd, &client);
    g_ballX = (g_ballX + 5) % max((int)client.right, 1);
    InvalidateRect(hwnd, NULL, TRUE);
    if (++g_frames == 5) {
        // The animation has run: scribble once with the capture, then close.
        SetCapture(hwnd);
        Check(GetCapture() == hwnd, TEXT("the window captures the mouse"));
        SetCapture(NULL);
        Check(GetCapture() == NULL, TEXT("SetCapture(NULL) releases the capture"));
        FORWARD_WM_COMMAND(hwnd, IDM_FILE_EXIT, NULL, 0, PostMessage);
    }
}

static void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TCHAR text[64];
    const int length = wsprintf(text, TEXT("Frame %d"), g_frames);
    TextOut(dc, 4, 4, text, length);
    PaintBall(dc);
    EndPaint(hwnd, &ps);
}

static void OnCommand(HWND hwnd, int id, HWND control, UINT notifyCode) {
    UNREFERENCED_PARAMETER(control);
    UNREFERENCED_PARAMETER(notifyCode);
    if (id == IDM_FILE_EXIT) DestroyWindow(hwnd);
}

static void OnDestroy(HWND hwnd) {
    KillTimer(hwnd, 1);
    PostQuitMessage(g_problems);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_TIMER, OnTimer);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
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
