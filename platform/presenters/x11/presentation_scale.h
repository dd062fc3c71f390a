#pragma once
// The integer scale at which the virtual screen is shown: every virtual pixel becomes scale x scale pixels
// of the display, so the classic metrics stay exact inside while a high-density display shows them at a
// readable size.

#include <string_view>

namespace kxp::x11 {

inline constexpr int MaximumScale = 3;

// From the setting (the KX_SCALE environment variable: "1", "2" or "3") when it holds one, else from the
// display's resolution in dots per inch (1 up to 167, 2 up to 263, 3 above; 1 when unknown, 0 or less).
int ChooseScale(std::string_view setting, double dotsPerInch);

}  // namespace kxp::x11
