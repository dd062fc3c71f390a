#pragma once
// TFrameWindow: a top-level overlapped window that can be the application's main window: it holds a menu
// bar and one client window that fills its client area. The frame family (tool bars, status bar,
// docking, MDI) builds on it.

#include "core/window.h"

class TFrameWindow : public virtual TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);
    ~TFrameWindow() override;

    TWindow* GetClientWindow() const { return ClientWnd; }
    // Makes `client` the client window; answers the previous one (the caller owns it from then on).
    TWindow* SetClientWindow(TWindow* client);
    // Sets the menu bar from a menu resource of the window's module.
    bool AssignMenu(LPCSTR menuName);

    bool Find(TEventInfo& info, TEqualOperator match = nullptr) override;
    void EvSize(UINT sizeType, TSize size);
    void EvSetFocus(HWND losing);

protected:
    void SetupWindow() override;

    TWindow* ClientWnd = nullptr;

private:
    void ResizeClientWindow();
    bool shrinkToClient_ = false;
};
