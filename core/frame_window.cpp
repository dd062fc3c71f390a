/*
 * Keeps one client window filling the frame's client area. SetClientWindow turns the given window
 * into a visible child and, once the frame has a handle, creates and fits it at once. SetupWindow
 * can first size the frame around the client and then fits it. EvSize and EvSetFocus, reached
 * through Find's table, refit the client and hand it the focus. ResizeClientWindow does nothing
 * until both windows have handles.
 */
#include "core/frame_window.h"

#include "events/response_table.h"

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module)
{
    Init(parent, title, module);
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    shrinkToClient_ = shrinkToClient;
    SetClientWindow(clientWnd);
}

TFrameWindow::~TFrameWindow() = default;

TWindow* TFrameWindow::SetClientWindow(TWindow* client)
{
    TWindow* old = ClientWnd;
    ClientWnd = client;
    if (client) {
        if (client->GetParentObject() != this) client->SetParent(this);
        // A client must be a child, so the popup and overlapped bits are cleared and the child and
        // visible bits set.
        client->Attr.Style = (client->Attr.Style | WS_CHILD | WS_VISIBLE) & ~(WS_POPUP | WS_OVERLAPPED);
        if (Handle && !client->Handle) client->Create();
        if (Handle) ResizeClientWindow();
    }
    return old;
}

bool TFrameWindow::AssignMenu(LPCSTR menuName)
{
    Attr.Menu = menuName;
    if (!Handle) return true;
    const HMENU menu = LocalizedRsc->LoadMenu(Attr.Menu.Get());
    if (!menu) return false;
    const HMENU old = ::GetMenu(Handle);
    if (!::SetMenu(Handle, menu)) {
        ::DestroyMenu(menu);
        return false;
    }
    // SetMenu does not destroy the menu it replaces, so the old bar is destroyed here, and only
    // after the new one is in place.
    if (old) ::DestroyMenu(old);
    return true;
}

bool TFrameWindow::Find(TEventInfo& info, TEqualOperator match)
{
    using T = TFrameWindow;
    static constexpr auto table = ResponseTable<T>(
        Message<WM_SIZE, Crack::WParamPointL, &T::EvSize>,
        Message<WM_SETFOCUS, Crack::WParam, &T::EvSetFocus>);
    return SearchTables<T, TWindow>(this, table, info, match);
}

void TFrameWindow::SetupWindow()
{
    TWindow::SetupWindow();
    // Example: a 200 by 100 client grows by the caption, borders and menu bar to the frame's outer
    // size, and only the size changes.
    if (shrinkToClient_ && ClientWnd && ClientWnd->Handle) {
        // Size the frame so that its client area is exactly the client window's size.
        RECT client{0, 0, ClientWnd->Attr.W, ClientWnd->Attr.H};
        ::AdjustWindowRectEx(&client, DWORD(::GetWindowLongPtrA(Handle, GWL_STYLE)), ::GetMenu(Handle) != nullptr,
                             DWORD(::GetWindowLongPtrA(Handle, GWL_EXSTYLE)));
        ::SetWindowPos(Handle, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ResizeClientWindow();
}

void TFrameWindow::ResizeClientWindow()
{
    if (!Handle || !ClientWnd || !ClientWnd->Handle) return;
    RECT r;
    ::GetClientRect(Handle, &r);
    ::SetWindowPos(ClientWnd->Handle, nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFrameWindow::EvSize(UINT sizeType, TSize size)
{
    TWindow::EvSize(sizeType, size);
    // A minimized frame has an empty client area, so the client keeps its size.
    if (sizeType != SIZE_MINIMIZED) ResizeClientWindow();
}

void TFrameWindow::EvSetFocus(HWND)
{
    // The client window takes the focus that the frame receives.
    if (ClientWnd && ClientWnd->Handle) ::SetFocus(ClientWnd->Handle);
    else DefaultProcessing();
}
