#pragma once
// How a pop-up menu looks: the layout of its items (columns, separators, owner-drawn sizes) and its
// classic-style painting. A PopupView is the state of one open pop-up window of the menu loop.

#include "platform/menus/menus.h"

#include <vector>

namespace kxp::menu {

inline constexpr int PopupBorder = 3;  // raised edge (2) and a pixel of menu colour

struct PopupLayout {
    std::vector<RECT> items;  // client coordinates of the pop-up window
    SIZE size{};              // the window's size
};

// Measures with the menu font; owner-drawn items ask `owner` with WM_MEASUREITEM.
PopupLayout MeasurePopup(HMENU menu, HWND owner, HFONT font);

struct PopupView {
    HMENU menu = nullptr;
    HWND window = nullptr;
    HWND owner = nullptr;
    HFONT font = nullptr;
    PopupLayout layout;
    int selected = -1;
    int parentIndex = -1;  // the item of the parent pop-up that opened this one
};

void PaintPopup(const PopupView& view, HDC dc);
// The item under a point in the pop-up's client coordinates, or -1.
int ItemAt(const PopupView& view, POINT client);

// The system class of pop-up menu windows; registered once.
LPCSTR PopupClassName();

}  // namespace kxp::menu
