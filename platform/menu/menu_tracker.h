#pragma once
// The modal menu loop: a stack of open pop-ups, driven by the thread's queued input.

#include "platform/menu/popup_view.h"

#include <memory>
#include <vector>

namespace kxp::menu {

class MenuTracker {
public:
    MenuTracker(HWND owner, UINT flags, bool systemMenu);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Opens `menu` at (x, y) placed by the TPM_ alignment flags, outside `exclude` if not empty, runs the loop
    // and returns the chosen command (0 when cancelled).
    UINT Run(HMENU menu, int x, int y, const RECT& exclude);
    // Ends the loop at its next turn (EndMenu, WM_CANCELMODE).
    void Cancel() { done_ = true; }

    // The loop running on this thread, or null.
    static MenuTracker* Current();
    // The open pop-up showing `menu`, or null.
    const PopupView* ViewOf(HMENU menu) const;

private:
    bool Notify() const { return (flags_ & TPM_NONOTIFY) == 0; }
    void Open(HMENU menu, int parentIndex, POINT at, const RECT& exclude, bool vertical);
    void CloseFrom(std::size_t level);  // closes the pop-ups from `level` on, innermost first
    void Select(std::size_t level, int index, bool byMouse);
    void OpenSelected(bool selectFirst);
    void Choose(std::size_t level, int index);
    void MoveSelection(int step);
    void OnKey(WPARAM key);
    void OnChar(WPARAM ch);
    void OnMouse(UINT message, POINT screen);
    void Handle(MSG& msg);
    bool IsButtonDown(UINT message) const;
    bool IsButtonUp(UINT message) const;
    // The innermost pop-up holding a screen point, or -1.
    int LevelAt(POINT screen) const;

    HWND owner_;
    UINT flags_;
    bool system_;
    HFONT font_ = nullptr;
    std::vector<std::unique_ptr<PopupView>> stack_;
    bool done_ = false;
    UINT result_ = 0;
    MenuTracker* previous_ = nullptr;
};

}  // namespace kxp::menu
