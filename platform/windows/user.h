/*
 * Declares, with C linkage, the window-manager entry points in their A and W forms, together with
 * the scroll-bar, time, metrics and clipboard records and constants these calls take. Each record
 * sits beside the calls that fill or read it, such as SCROLLINFO before SetScrollInfo and
 * SCROLLBARINFO before GetScrollBarInfo. After the C block the unsuffixed names are bound in two
 * ways: C++ gets inline forwarders that reach the A entry points, and C gets macros that pick the
 * W entry point under UNICODE for names that have one and the A entry point otherwise.
 */
#pragma once
// The window manager with its Win32 names: classes, windows, messages, positioning, focus, activation,
// capture, timers, hooks, system metrics, cursors and the text clipboard.
//
// Text is narrow in the system code page (Windows-1252). Each function that takes text has its "A" name and
// an unsuffixed inline alias, so callers may use either.
//
// Threads: every window belongs to the thread that created it; PostMessage, PostThreadMessage, SendMessage,
// SendNotifyMessage, IsWindow and GetWindowThreadProcessId may be called from any thread. Every other call
// on a window belongs on the window's own thread.

#include "platform/graphics/gdi.h"
#include "platform/windows/user_paint.h"
#include "platform/windows/user_types.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Classes
ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
// A class registered through a W call makes its procedure a W procedure, so its text messages
// arrive in UTF-16; UnregisterClass and GetClassInfo are declared only with narrow class names.
ATOM RegisterClassW(const WNDCLASSW* wc);
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wc);
int GetClassNameA(HWND hwnd, LPSTR buffer, int size);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);

// Creation and destruction
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetDesktopWindow(void);

// Window procedures and window data
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// W procedures (registered with a W class or set with SetWindowLongPtrW) get the text messages (WM_SETTEXT,
// WM_GETTEXT, WM_CHAR ..., the names in CREATESTRUCT) in UTF-16; A procedures in the system code page. The
// W calls take and return UTF-16 text and convert where the procedure expects the other kind.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Reports whether the window's procedure is a W procedure, the property that decides, by the rule
// above, in which form its text messages arrive.
BOOL IsWindowUnicode(HWND hwnd);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthA(HWND hwnd);
int GetWindowTextLengthW(HWND hwnd);
// Properties are keyed by narrow names and hold one HANDLE per name; RemovePropA returns the
// handle it removed, which the caller still owns.
BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetPropA(HWND hwnd, LPCSTR name);
HANDLE RemovePropA(HWND hwnd, LPCSTR name);
int EnumPropsA(HWND hwnd, PROPENUMPROCA proc);
// Compared with GetCurrentThreadId, the returned thread identifier tells whether the caller is on
// the window's own thread, where the threading rule above puts every call other than the few it
// lists.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
DWORD GetCurrentThreadId(void);
DWORD GetCurrentProcessId(void);
ATOM GlobalAddAtomA(LPCSTR name);
ATOM GlobalFindAtomA(LPCSTR name);
UINT GlobalGetAtomNameA(ATOM atom, LPSTR buffer, int size);

// Messages
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The procedure's result is written through result; flags and timeout limit how long the sender
// waits for it.
LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            DWORD_PTR* result);
BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage(void);
// The Ex form has no waitAll parameter and takes flags instead; both wait on the given handles and
// on the queue input that wakeMask selects.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask, DWORD flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
UINT RegisterWindowMessageA(LPCSTR name);
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState(void);
BOOL InSendMessage(void);
DWORD InSendMessageEx(LPVOID reserved);
// ReplyMessage lets a procedure answering a message sent from another thread give the sender its
// result before returning; InSendMessage tells whether the current message came that way.
BOOL ReplyMessage(LRESULT result);
DWORD GetMessageTime(void);
DWORD GetMessagePos(void);
LPARAM GetMessageExtraInfo(void);

// Hooks
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
// CallNextHookEx passes the current hook call on to the next hook in the chain;
// UnhookWindowsHookEx takes the handle that SetWindowsHookExA returned.
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilterA(MSG* msg, int code);

// Tree and z-order
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT cmd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags);
HWND RealChildWindowFromPoint(HWND parent, POINT pt);
// Bit flags for ChildWindowFromPointEx that combine with OR; e.g. CWP_SKIPINVISIBLE |
// CWP_SKIPDISABLED is 0x3 and skips children that are hidden or disabled, while CWP_ALL, being 0,
// skips none.
#define CWP_ALL 0x0000u
#define CWP_SKIPINVISIBLE 0x0001u
#define CWP_SKIPDISABLED 0x0002u
#define CWP_SKIPTRANSPARENT 0x0004u

// Position, size and visibility
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// A deferred batch: the HDWP that each DeferWindowPos returns is passed to the next call and the
// last one to EndDeferWindowPos, which applies the queued positions together.
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP info);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL ShowOwnedPopups(HWND owner, BOOL show);
BOOL BringWindowToTop(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data);

// Scroll bars of a window (SB_HORZ, SB_VERT; SB_CTL passes the call to a scroll bar control as SBM_
// messages). Setting a range that leaves nothing to scroll hides the bar (disables it with
// SIF_DISABLENOSCROLL); setting one that does shows it.
typedef struct tagSCROLLINFO {
    // The caller sets cbSize to sizeof(SCROLLINFO), and fMask (the SIF_ bits below) picks which of
    // the remaining fields SetScrollInfo reads and GetScrollInfo fills.
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
} SCROLLINFO, *PSCROLLINFO, *LPSCROLLINFO;
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
// SB_BOTH is a value of its own, not SB_HORZ | SB_VERT (which is 1), so it is compared as a whole
// rather than tested bit by bit.
#define SB_BOTH 3
#define SIF_RANGE 0x0001u
#define SIF_PAGE 0x0002u
#define SIF_POS 0x0004u
#define SIF_DISABLENOSCROLL 0x0008u
#define SIF_TRACKPOS 0x0010u
// SIF_ALL is 0x1 | 0x2 | 0x4 | 0x10 = 0x17 and leaves out SIF_DISABLENOSCROLL (0x8), which a
// caller adds explicitly to have a bar disabled rather than hidden.
#define SIF_ALL ((UINT)(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS))
// Scroll request codes; each vertical name shares its value with a horizontal one (SB_LINEUP and
// SB_LINELEFT are both 0), so one switch cannot list both names of a pair as separate cases.
#define SB_LINEUP ((WORD)0)
#define SB_LINELEFT ((WORD)0)
#define SB_LINEDOWN ((WORD)1)
#define SB_LINERIGHT ((WORD)1)
#define SB_PAGEUP ((WORD)2)
#define SB_PAGELEFT ((WORD)2)
#define SB_PAGEDOWN ((WORD)3)
#define SB_PAGERIGHT ((WORD)3)
#define SB_THUMBPOSITION ((WORD)4)
#define SB_THUMBTRACK ((WORD)5)
#define SB_TOP ((WORD)6)
#define SB_LEFT ((WORD)6)
#define SB_BOTTOM ((WORD)7)
#define SB_RIGHT ((WORD)7)
#define SB_ENDSCROLL ((WORD)8)
#define ESB_ENABLE_BOTH 0x0000u
#define ESB_DISABLE_LTUP 0x0001u
#define ESB_DISABLE_RTDN 0x0002u
// ESB_DISABLE_BOTH is ESB_DISABLE_LTUP | ESB_DISABLE_RTDN = 3, and ESB_ENABLE_BOTH is 0, with
// neither arrow bit set.
#define ESB_DISABLE_BOTH 0x0003u
#define SBM_SETPOS 0x00E0u
#define SBM_GETPOS 0x00E1u
#define SBM_SETRANGE 0x00E2u
#define SBM_GETRANGE 0x00E3u
#define SBM_ENABLE_ARROWS 0x00E4u
#define SBM_SETRANGEREDRAW 0x00E6u
#define SBM_SETSCROLLINFO 0x00E9u
#define SBM_GETSCROLLINFO 0x00EAu
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// The parts of a scroll bar on the screen: a window's own (OBJID_HSCROLL, OBJID_VSCROLL) or a SCROLLBAR
// control's (OBJID_CLIENT, which asks the control with SBM_GETSCROLLBARINFO). The thumb's top and bottom
// are relative to the bar's rectangle; rgstate holds the bar, the first arrow, the page area before the
// thumb, the thumb, the page area after it and the last arrow.
#define OBJID_CLIENT ((LONG)(0xFFFFFFFC))
// As LONG these are negative: OBJID_CLIENT is -4, OBJID_VSCROLL -5 and OBJID_HSCROLL -6, so they
// are compared as signed values.
#define OBJID_VSCROLL ((LONG)(0xFFFFFFFB))
#define OBJID_HSCROLL ((LONG)(0xFFFFFFFA))
// Bits that combine in each rgstate entry; e.g. a part both hidden and off the screen holds
// 0x00008000 | 0x00010000 = 0x00018000.
#define STATE_SYSTEM_UNAVAILABLE 0x00000001u
#define STATE_SYSTEM_PRESSED 0x00000008u
#define STATE_SYSTEM_INVISIBLE 0x00008000u
#define STATE_SYSTEM_OFFSCREEN 0x00010000u
#define CCHILDREN_SCROLLBAR 5
typedef struct tagSCROLLBARINFO {
    DWORD cbSize;
    RECT rcScrollBar;
    int dxyLineButton;
    int xyThumbTop;
    int xyThumbBottom;
    int reserved;
    // CCHILDREN_SCROLLBAR + 1 = 6 entries: index 0 for the bar itself and 1 to 5 for its five
    // parts, in the order given above.
    DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
} SCROLLBARINFO, *PSCROLLBARINFO, *LPSCROLLBARINFO;
typedef SCROLLBARINFO* PSCROLLBARINFO;
#define SBM_GETSCROLLBARINFO 0x00EBu
BOOL GetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info);

// State: enabling, focus, activation, capture
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow(void);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow(void);
// SetCapture returns the window that held capture before it, ReleaseCapture gives capture up, and
// GetCapture reports the current holder.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture(void);
HWND GetCapture(void);
// The help context identifier that WM_HELP reports for the window (HELPINFO.dwContextId).
BOOL SetWindowContextHelpId(HWND hwnd, DWORD context);
DWORD GetWindowContextHelpId(HWND hwnd);
BOOL FlashWindow(HWND hwnd, BOOL invert);

// Timers
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Time
DWORD GetTickCount(void);
// GetTickCount returns the count as a 32-bit DWORD, which wraps to 0 after 2^32 milliseconds
// (about 49.7 days); GetTickCount64 returns the full 64-bit count.
ULONGLONG GetTickCount64(void);
DWORD timeGetTime(void);
typedef union tagLARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    // QuadPart is the whole 64-bit value; u splits the same bytes into a low DWORD followed by a
    // signed high half, which matches a little-endian layout.
    LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;
// Elapsed seconds are a counter difference divided by the frequency: 3,000,000 counts at a
// frequency of 1,000,000 per second is 3 seconds.
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD milliseconds);
typedef struct tagSYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;
// GetLocalTime fills the record in local time and GetSystemTime in UTC; wMonth counts from 1, and
// wDayOfWeek from 0 for Sunday.
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);

// Keyboard and mouse state
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// The key-state buffer holds one byte per virtual-key code, 256 in all, the same layout ToAscii
// reads.
BOOL GetKeyboardState(BYTE* keyState);
BOOL SetKeyboardState(BYTE* keyState);
UINT MapVirtualKeyA(UINT code, UINT mapType);
// The character a key types with the keys and toggles of `keyState` (as GetKeyboardState fills it), as
// TranslateMessage would make it: 1 with the character in `chars`, 0 when the key types none.
int ToAscii(UINT virtualKey, UINT scanCode, const BYTE* keyState, WORD* chars, UINT flags);
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
UINT GetDoubleClickTime(void);
BOOL SetDoubleClickTime(UINT ms);
BOOL SwapMouseButton(BOOL swap);

// Cursors
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// SetCursor returns the cursor that was current before, so a caller can restore it afterwards.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor(void);
int ShowCursor(BOOL show);

// System
int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID data, UINT winIni);
BOOL MessageBeep(UINT type);

// SPI_GETNONCLIENTMETRICS. A cbSize without the last field (the older record) is accepted too.
typedef struct tagNONCLIENTMETRICSA {
    // The caller sets cbSize before asking: sizeof(NONCLIENTMETRICSA) for the full record, or
    // offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth) for the older one that ends before the last
    // field.
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
    int iPaddedBorderWidth;
} NONCLIENTMETRICSA, *PNONCLIENTMETRICSA, *LPNONCLIENTMETRICSA;
// NONCLIENTMETRICS names the narrow record in C and C++ alike, matching SystemParametersInfo,
// which is narrow in both.
typedef NONCLIENTMETRICSA NONCLIENTMETRICS;

// Rectangles
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL IsRectEmpty(const RECT* r);
BOOL PtInRect(const RECT* r, POINT pt);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
// IntersectRect, UnionRect and SubtractRect write their result to dst and return whether it is
// non-empty.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// Global memory and the text clipboard
typedef size_t SIZE_T;
// Clipboard text goes in a GlobalAlloc block: lock it for a pointer, write, unlock, then pass the
// handle to SetClipboardData after OpenClipboard and EmptyClipboard and before CloseClipboard.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard(void);
BOOL EmptyClipboard(void);
HANDLE SetClipboardData(UINT format, HANDLE data);
// GetClipboardData returns a handle the clipboard keeps owning, so the caller reads it under
// GlobalLock and does not free it.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner(void);
HWND GetOpenClipboardWindow(void);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---- C++ helpers; C gets the same names as macros ------------------------------------------------------------
#ifdef __cplusplus
inline ATOM RegisterClass(const WNDCLASSA* wc) { return RegisterClassA(wc); }
// These inline forwarders, unlike the C macros below, are ordinary names scoped and overloaded by
// C++ rules, and each reaches the A entry point even when UNICODE is defined, so code that wants
// UTF-16 calls the W name directly.
inline ATOM RegisterClassEx(const WNDCLASSEXA* wc) { return RegisterClassExA(wc); }
inline BOOL UnregisterClass(LPCSTR n, HINSTANCE i) { return UnregisterClassA(n, i); }
inline BOOL GetClassInfo(HINSTANCE i, LPCSTR n, WNDCLASSA* wc) { return GetClassInfoA(i, n, wc); }
inline BOOL GetClassInfoEx(HINSTANCE i, LPCSTR n, WNDCLASSEXA* wc) { return GetClassInfoExA(i, n, wc); }
inline int GetClassName(HWND h, LPSTR b, int s) { return GetClassNameA(h, b, s); }
inline ULONG_PTR GetClassLongPtr(HWND h, int i) { return GetClassLongPtrA(h, i); }
inline ULONG_PTR SetClassLongPtr(HWND h, int i, LONG_PTR v) { return SetClassLongPtrA(h, i, v); }
inline HWND CreateWindowEx(DWORD e, LPCSTR c, LPCSTR n, DWORD s, int x, int y, int w, int h, HWND p, HMENU m,
                           HINSTANCE i, LPVOID param) {
    return CreateWindowExA(e, c, n, s, x, y, w, h, p, m, i, param);
}
inline HWND CreateWindow(LPCSTR c, LPCSTR n, DWORD s, int x, int y, int w, int h, HWND p, HMENU m, HINSTANCE i,
                         LPVOID param) {
    return CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, param);
}
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcA(p, h, m, w, l); }
inline LONG_PTR GetWindowLongPtr(HWND h, int i) { return GetWindowLongPtrA(h, i); }
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) { return SetWindowLongPtrA(h, i, v); }
inline LONG GetWindowLong(HWND h, int i) { return GetWindowLongA(h, i); }
inline LONG SetWindowLong(HWND h, int i, LONG v) { return SetWindowLongA(h, i, v); }
inline BOOL SetWindowText(HWND h, LPCSTR t) { return SetWindowTextA(h, t); }
inline int GetWindowText(HWND h, LPSTR b, int s) { return GetWindowTextA(h, b, s); }
inline int GetWindowTextLength(HWND h) { return GetWindowTextLengthA(h); }
inline BOOL SetProp(HWND h, LPCSTR n, HANDLE d) { return SetPropA(h, n, d); }
inline HANDLE GetProp(HWND h, LPCSTR n) { return GetPropA(h, n); }
inline HANDLE RemoveProp(HWND h, LPCSTR n) { return RemovePropA(h, n); }
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageA(h, m, w, l); }
inline LRESULT SendMessageTimeout(HWND h, UINT m, WPARAM w, LPARAM l, UINT f, UINT t, DWORD_PTR* r) {
    return SendMessageTimeoutA(h, m, w, l, f, t, r);
}
inline BOOL SendNotifyMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendNotifyMessageA(h, m, w, l); }
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return PostMessageA(h, m, w, l); }
inline BOOL PostThreadMessage(DWORD t, UINT m, WPARAM w, LPARAM l) { return PostThreadMessageA(t, m, w, l); }
inline BOOL GetMessage(MSG* m, HWND h, UINT a, UINT b) { return GetMessageA(m, h, a, b); }
inline BOOL PeekMessage(MSG* m, HWND h, UINT a, UINT b, UINT r) { return PeekMessageA(m, h, a, b, r); }
inline LRESULT DispatchMessage(const MSG* m) { return DispatchMessageA(m); }
inline UINT RegisterWindowMessage(LPCSTR n) { return RegisterWindowMessageA(n); }
inline HHOOK SetWindowsHookEx(int i, HOOKPROC p, HINSTANCE m, DWORD t) { return SetWindowsHookExA(i, p, m, t); }
inline BOOL CallMsgFilter(MSG* m, int c) { return CallMsgFilterA(m, c); }
inline HWND FindWindow(LPCSTR c, LPCSTR n) { return FindWindowA(c, n); }
inline HWND FindWindowEx(HWND p, HWND a, LPCSTR c, LPCSTR n) { return FindWindowExA(p, a, c, n); }
inline BOOL GetMonitorInfo(HMONITOR m, MONITORINFO* i) { return GetMonitorInfoA(m, i); }
inline UINT MapVirtualKey(UINT c, UINT t) { return MapVirtualKeyA(c, t); }
inline HCURSOR LoadCursor(HINSTANCE i, LPCSTR n) { return LoadCursorA(i, n); }
inline BOOL SystemParametersInfo(UINT a, UINT p, LPVOID d, UINT w) { return SystemParametersInfoA(a, p, d, w); }
#else
#ifdef UNICODE
// In C, names with a W entry point switch to it when UNICODE is defined and the rest stay narrow
// in both builds, so a UNICODE C build mixes the two; e.g. GetMessage becomes GetMessageW while
// PostThreadMessage stays PostThreadMessageA.
#define RegisterClass RegisterClassW
#else
#define RegisterClass RegisterClassA
#endif
#ifdef UNICODE
#define RegisterClassEx RegisterClassExW
#else
#define RegisterClassEx RegisterClassExA
#endif
// UnregisterClass, GetClassInfo and GetClassInfoEx stay narrow under UNICODE, so they take narrow
// class names even where RegisterClass is RegisterClassW.
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassInfoEx GetClassInfoExA
#ifdef UNICODE
#define GetClassName GetClassNameW
#else
#define GetClassName GetClassNameA
#endif
#define GetClassLongPtr GetClassLongPtrA
#define SetClassLongPtr SetClassLongPtrA
#ifdef UNICODE
#define CreateWindowEx CreateWindowExW
#else
#define CreateWindowEx CreateWindowExA
#endif
// Function-like macros that fill in an extended style of 0, like the C++ CreateWindow forwarder.
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, param) CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, param)
#define CreateWindowW(c, n, s, x, y, w, h, p, m, i, param) CreateWindowExW(0, c, n, s, x, y, w, h, p, m, i, param)
#ifdef UNICODE
#define CreateWindow CreateWindowW
#else
#define CreateWindow CreateWindowA
#endif
#ifdef UNICODE
#define DefWindowProc DefWindowProcW
#else
#define DefWindowProc DefWindowProcA
#endif
#ifdef UNICODE
#define CallWindowProc CallWindowProcW
#else
#define CallWindowProc CallWindowProcA
#endif
#ifdef UNICODE
#define GetWindowLongPtr GetWindowLongPtrW
#else
#define GetWindowLongPtr GetWindowLongPtrA
#endif
#ifdef UNICODE
#define SetWindowLongPtr SetWindowLongPtrW
#else
#define SetWindowLongPtr SetWindowLongPtrA
#endif
// GetWindowLong and SetWindowLong stay narrow under UNICODE, while the LONG_PTR forms switch.
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#ifdef UNICODE
#define SetWindowText SetWindowTextW
#else
#define SetWindowText SetWindowTextA
#endif
#ifdef UNICODE
#define GetWindowText GetWindowTextW
#else
#define GetWindowText GetWindowTextA
#endif
#ifdef UNICODE
#define GetWindowTextLength GetWindowTextLengthW
#else
#define GetWindowTextLength GetWindowTextLengthA
#endif
// Window properties keep narrow names in both builds.
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA
#ifdef UNICODE
#define SendMessage SendMessageW
#else
#define SendMessage SendMessageA
#endif
// SendMessageTimeout and SendNotifyMessage stay narrow while SendMessage switches, so a UNICODE
// build reaches windows through both A and W entry points.
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#ifdef UNICODE
#define PostMessage PostMessageW
#else
#define PostMessage PostMessageA
#endif
#define PostThreadMessage PostThreadMessageA
#ifdef UNICODE
// GetMessage and PeekMessage switch with UNICODE just as DispatchMessage does, so a loop built
// from the unsuffixed names uses one text form throughout.
#define GetMessage GetMessageW
#else
#define GetMessage GetMessageA
#endif
#ifdef UNICODE
#define PeekMessage PeekMessageW
#else
#define PeekMessage PeekMessageA
#endif
#ifdef UNICODE
#define DispatchMessage DispatchMessageW
#else
#define DispatchMessage DispatchMessageA
#endif
#define RegisterWindowMessage RegisterWindowMessageA
#define SetWindowsHookEx SetWindowsHookExA
#define CallMsgFilter CallMsgFilterA
#ifdef UNICODE
#define FindWindow FindWindowW
#else
#define FindWindow FindWindowA
#endif
// FindWindow switches under UNICODE but FindWindowEx stays narrow, so its class and window names
// are narrow in both builds.
#define FindWindowEx FindWindowExA
#define GetMonitorInfo GetMonitorInfoA
#define MapVirtualKey MapVirtualKeyA
#ifdef UNICODE
#define LoadCursor LoadCursorW
#else
#define LoadCursor LoadCursorA
#endif
// Narrow in both builds, matching the NONCLIENTMETRICSA record that NONCLIENTMETRICS names.
#define SystemParametersInfo SystemParametersInfoA
#endif  // __cplusplus
