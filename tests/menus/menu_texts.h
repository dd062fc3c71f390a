#pragma once
// The top-level texts of a menu joined by '|', and a menu built from such a list, for short expectations.

#include "core/menu.h"

#include <sstream>
#include <string>

namespace kxtest {

inline std::string Texts(HMENU menu)
{
    const TMenu wrapper(menu, false);
    std::string all;
    for (int i = 0; i < wrapper.GetMenuItemCount(); ++i) {
        if (i) all += '|';
        all += wrapper.GetMenuString(UINT(i), MF_BYPOSITION);
    }
    return all;
}

// A bar of pop-ups named by `names` ("A|B|C"); pop-up n holds one item with id 1000 + n.
inline HMENU BarOf(const std::string& names)
{
    HMENU bar = ::CreateMenu();
    std::istringstream in(names);
    std::string name;
    for (UINT n = 0; std::getline(in, name, '|'); ++n) {
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenuA(popup, MF_STRING, 1000 + n, (name + " item").c_str());
        ::AppendMenuA(bar, MF_POPUP, UINT_PTR(popup), name.c_str());
    }
    return bar;
}

}  // namespace kxtest
