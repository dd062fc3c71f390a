#pragma once
// TWindowSizer: the sizer of one window. It holds the size hints of the window's controls in order and,
// on each resize, moves every control to the rectangle its rules give for the growth of the client area
// since the first layout, all in one deferred batch.

#include "core/window_parts.h"
#include "dialogs/size_hint.h"
#include "base/geometry.h"

#include <vector>

class TWindowSizer : public TSizer {
public:
    void SetHint(TWindow& window, HWND control, int id, const char* rules, int order, bool recordNow) override;
    bool RemoveHint(HWND control, int id) override;
    bool CopyHint(HWND from, HWND to) override;
    bool Rebind(HWND oldHandle, HWND newHandle) override;
    bool UpdateStart(int id, const RECT& start) override;
    void SetExtraMargin(const TSize& margin) override { extraMargin_ = margin; }
    void AutoSize(TWindow& window, const TSize& clientSize, int order) override;

    const std::vector<TSizeHint>& GetHints() const { return hints_; }
    const TSize& GetStartClientSize() const { return startClient_; }
    const TSize& GetStartWindowSize() const { return startWindow_; }
    const TSize& GetExtraMargin() const { return extraMargin_; }
    // For a window that is its frame's client: the least size of the frame (0 x 0 otherwise).
    const TSize& GetMinTrackSize() const { return minTrack_; }

private:
    TSizeHint* FindHint(HWND control, int id);
    void StartLayout(TWindow& window);
    void BindHints(TWindow& window);

    TSize startClient_, startWindow_;
    TSize extraMargin_;
    TSize minTrack_;
    std::vector<TSizeHint> hints_;
};
