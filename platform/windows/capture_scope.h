#pragma once
// The mouse capture of a modal mouse loop (moving, sizing, caption buttons, scroll bars), released however
// the loop ends: by its own end, by a window procedure that throws, or by the window going.

#include "platform/windows/user.h"

namespace kxp {

class CaptureScope {
public:
    explicit CaptureScope(HWND hwnd) : hwnd_(hwnd) { SetCapture(hwnd); }
    ~CaptureScope() {
        if (GetCapture() == hwnd_) ReleaseCapture();
    }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

private:
    HWND hwnd_;
};

}  // namespace kxp
