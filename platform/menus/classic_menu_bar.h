#pragma once
// The menu bar of top-level windows: its layout (items in rows that wrap at the window's width, the
// MF_HELP/MFT_RIGHTJUSTIFY item and those after it at the right), its classic painting, and its menu loop
// (Alt or F10, Alt+letter, clicks on the bar). Installed as the window manager's MenuBarProvider when the
// first menu is created.

#include "platform/menus/menu_bar.h"
#include "platform/menus/menus.h"

#include <vector>

namespace kxp::menu {

class ClassicMenuBar : public MenuBarProvider {
public:
    int BarHeight(HWND hwnd, HMENU menu, int width) override;
    void PaintBar(HWND hwnd, HMENU menu, HDC dc, const RECT& bar) override;
    void TrackBar(HWND hwnd, HMENU menu, WPARAM command, LPARAM lParam) override;

    // The bar's items, relative to the bar's top-left corner.
    static std::vector<RECT> Layout(HMENU menu, int width);
    // The bar's rectangle on the screen.
    static RECT BarOnScreen(HWND hwnd, HMENU menu);

private:
    HWND tracking_ = nullptr;  // the window whose bar loop runs, with its highlighted item
    int hot_ = -1;
    bool open_ = false;  // the highlighted item's pop-up is open (drawn pressed)
    friend class BarLoop;
};

// Installs the bar when no provider is set; called for each new menu, since a window can show a bar only
// once a menu exists. Another provider that is set stays.
void InstallDefaultMenuBar();

}  // namespace kxp::menu
