#pragma once
// TCaptionButton: the fold button in a window's caption, left of the system buttons. Pressing it folds
// the window to its caption or opens it again (TWindow::Fold).

#include "base/geometry.h"
#include "platform/win32.h"

class TWindow;

class TCaptionButton {
public:
    explicit TCaptionButton(TWindow& window) : window_(window) {}

    void Attach(HWND handle) { handle_ = handle; }
    // The button's rectangle in window coordinates (empty without a caption).
    TRect GetRect() const;
    bool HitTest(const TPoint& screen) const;
    void Paint(HDC windowDC) const;
    void Press();

private:
    TWindow& window_;
    HWND handle_ = nullptr;
};
