#pragma once
// The geometry of a message box: the icon at the top left, the text beside it wrapped to a width limit,
// and the buttons in one centred row below, everything measured in dialog units of the box's font.

#include "platform/kernel/win32_types.h"

#include <string>
#include <vector>

namespace kxp::controls {

struct MessageBoxLayout {
    SIZE client{};               // the box's client area
    RECT icon{};                 // empty without an icon
    RECT text{};
    std::vector<RECT> buttons;   // in the order of the labels given
};

struct MessageBoxContent {
    std::string text;
    std::string caption;
    std::vector<std::string> buttonLabels;
    bool icon = false;
};

// Lays the box out for the font selected into `dc` (which must also hold the caption font's measure in
// `captionWidth`: the caption text's width). `work` is the work area the box must fit into; `frame` is
// the width and height the box's frame and caption add to its client area.
MessageBoxLayout LayOutMessageBox(HDC dc, const MessageBoxContent& content, int captionWidth, const RECT& work,
                                  SIZE frame);

}  // namespace kxp::controls
