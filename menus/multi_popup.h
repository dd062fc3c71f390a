#pragma once
// MultiPopup: a pop-up built from paths ("Group\Sub\Name"): every name but the last is a pop-up, the last
// an item whose identifier is the first identifier plus the path's index. Each level is sorted by name
// without regard to case, a pop-up before an item of the same name; equal entries are shared.

#include "core/menu.h"

#include <string>
#include <vector>

class MultiPopup : public TPopupMenu {
public:
    MultiPopup(const std::vector<std::string>& texts, UINT firstId, UINT checkedId = 0);

    // Gives `window` the focus and tracks the pop-up at the cursor, without animation.
    int Track(HWND window, UINT flags = 0);
    // The index-th text's last name (the whole text without a backslash); empty for an index out of range.
    static std::string GetToken(const std::vector<std::string>& texts, int index);

private:
    // The sub-menu named `name` of `level`, made in its sorted place when absent.
    static HMENU PopupOf(HMENU level, const std::string& name);
    static void AddItem(HMENU level, const std::string& name, UINT id, bool checked);
};
