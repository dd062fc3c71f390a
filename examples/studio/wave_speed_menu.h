#pragma once
// TWaveSpeedMenu: the wave view's context menu, a speed menu of germs with a glyph beside each command.
// Its command function asks the view's own enablers for each item's state, so the menu shows what the
// View menu shows; a chosen command is posted back to the view.

#include "menus/speed_menu.h"

#include "platform/win32.h"

#include <memory>

class TWaveView;

class TWaveSpeedMenu {
public:
    // Glyph bitmaps of the commands (studio.rc).
    static constexpr int IDB_SPEED_ZOOMIN = 1401;
    static constexpr int IDB_SPEED_ZOOMOUT = 1402;
    static constexpr int IDB_SPEED_TIMELINE = 1403;
    static constexpr int IDB_SPEED_NORMALIZE = 1404;

    // Puts the commands' glyphs in the process's glyph registry (again is harmless: entries are replaced).
    static void RegisterGlyphs();

    explicit TWaveSpeedMenu(TWaveView& view);
    // Shows the menu at the cursor and posts the chosen command to the view; answers it (0: none).
    int Run();
    // The menu while Run shows it; null otherwise.
    const TSpeedMenu* Open() const { return open_.get(); }

private:
    static bool Function(long data, int id, EMenuOpcode op, void* param, TSpeedMenuEnabler* enabler, TSpeedMenu* menu);

    TWaveView& view_;
    std::unique_ptr<TSpeedMenu> open_;
};
