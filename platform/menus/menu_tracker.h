#pragma once
// The modal menu loop: a stack of open pop-ups, driven by the thread's queued input.

#include "platform/menus/popup_view.h"

#include <functional>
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

    // For the menu bar's loop: how a pop-up opened from the bar ended when nothing was chosen.
    enum class BarExit { None, Cancel, Left, Right, BackToBar, SwitchTo };
    struct BarLink {
        // The bar item under a screen point, or -1 when the point is not on the bar.
        std::function<int(POINT)> itemAt;
        int current = -1;   // the bar item whose pop-up this is
        BarExit exit = BarExit::None;
        int switchTo = -1;  // with SwitchTo: the bar item the pointer moved to
    };
    // Runs one pop-up of the bar below `exclude` (the bar item); the bar's loop sends the loop's
    // enter/exit messages itself.
    UINT RunFromBar(HMENU menu, const RECT& item, BarLink& link, bool selectFirst);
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
    // F1: WM_HELP for the innermost pop-up's selected item; the menu stays open.
    void SendHelp();
    void OnChar(WPARAM ch);
    void OnMouse(UINT message, POINT screen);
    void Handle(MSG& msg);
    void Loop();
    void EndToBar(BarExit exit, int item = -1);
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
    BarLink* bar_ = nullptr;
};

}  // namespace kxp::menu
