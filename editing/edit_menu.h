#pragma once
// TEditMenu: a pop-up menu an edit control shows from a border button (the unit menu, the history menu).
//
// Its items are choices of the control, not commands: their identifiers (1, 2, ... for the entries, and a
// few fixed ones) mean nothing to the command chain. While it is tracked, the thread's germ-menu flag
// keeps the framework's pop-up initialisation from asking the command chain about them, which would grey
// every item nobody handles as a command and leave the menu with nothing to choose.
//
// Re-entry: a control shows one of its menus at a time. Track answers 0 at once while another menu of
// the same guard is open (a handler of the first that opens a second menu or a modal dialog ends up here
// only through a nested loop); the guard holds whatever the handler does, as it is released only when the
// outer Track returns.
//
// Destruction: a handler run inside the menu loop may destroy the control. The guard is shared, so Track
// keeps its own reference, releases the flag in it and not in the dead control, and the control's code
// that showed the menu learns from `alive` that it must return at once.

#include "base/geometry.h"
#include "core/menu.h"

#include <memory>
#include <string>

// The state a control shares with the menus it shows.
struct TEditMenuGuard {
    bool open = false;  // one of the control's menus is being tracked
    bool alive = true;  // cleared by the control's destructor
};

class TEditMenu {
public:
    TEditMenu() = default;

    void AppendItem(UINT id, const std::string& text, bool checked = false, bool enabled = true);
    void AppendSeparator();
    int GetMenuItemCount() const { return menu_.GetMenuItemCount(); }
    HMENU GetHandle() const { return menu_.GetHandle(); }

    // Shows the menu with its top left at `screen` for `owner` and answers the chosen identifier, 0 for
    // none. While `guard` is open the menu is not shown and 0 is answered; 0 too when the control died
    // while its menu was up.
    int Track(HWND owner, const TPoint& screen, const std::shared_ptr<TEditMenuGuard>& guard) const;

private:
    TPopupMenu menu_;
};
