/*
 * Builds the wave view's right-click menu from a fixed table of commands and separators.
 * RegisterGlyphs maps each command id to a bitmap resource in the process-wide glyph registry,
 * which the menu draws from. Run creates a TSpeedMenu over the table, with Function as its
 * callback and the view's address as its data, shows it as a popup and discards it. When an item
 * is initialised, Function asks the view's own enabler methods, so each item matches the view's
 * current state.
 */
#include "wave_speed_menu.h"

#include "studio_ids.h"
#include "wave_view.h"

#include "menus/glyph_registry.h"
#include "menus/speed_menu_enabler.h"

namespace {

// The text after a tab is the accelerator part of the item's text.
const TSpeedMenuGerm germs[] = {
    {int(CM_ZOOMIN), nullptr, "Zoom &In", 1},
    {int(CM_ZOOMOUT), nullptr, "Zoom &Out", 1},
    {TSpeedMenuGerm::Separator},
    {int(CM_VIEWTIMELINE), nullptr, "&Timeline\tCtrl+T", 1},
    {TSpeedMenuGerm::Separator},
    {int(CM_NORMALIZE), nullptr, "&Normalize", 1},
    {},
};

}  // namespace

void TWaveSpeedMenu::RegisterGlyphs()
{
    TGlyphRegistry& registry = TGlyphRegistry::Instance();
    registry.Register(int(CM_ZOOMIN), IDB_SPEED_ZOOMIN);
    registry.Register(int(CM_ZOOMOUT), IDB_SPEED_ZOOMOUT);
    registry.Register(int(CM_VIEWTIMELINE), IDB_SPEED_TIMELINE);
    registry.Register(int(CM_NORMALIZE), IDB_SPEED_NORMALIZE);
}

TWaveSpeedMenu::TWaveSpeedMenu(TWaveView& view) : view_(view) {}

bool TWaveSpeedMenu::Function(long data, int, EMenuOpcode op, void*, TSpeedMenuEnabler* enabler, TSpeedMenu*)
{
    // Only item initialisation is handled; any other opcode, or a call without an enabler, returns
    // false and changes nothing.
    if (op != MenuInitItem || !enabler) return false;
    // data is the value Run passed to the menu: the address of the view this menu belongs to.
    TWaveView& view = *reinterpret_cast<TWaveView*>(data);
    switch (enabler->GetId()) {
    case CM_ZOOMIN: view.CeZoomIn(*enabler); break;
    case CM_ZOOMOUT: view.CeZoomOut(*enabler); break;
    case CM_VIEWTIMELINE: view.CeViewTimeline(*enabler); break;
    default: enabler->Enable(false); break;  // no handler yet (Normalize)
    }
    return false;
}

int TWaveSpeedMenu::Run()
{
    // open_ holds the menu only while ExecutePopupMenu runs, so Open() is non-null only during
    // Run.
    open_ = std::make_unique<TSpeedMenu>(&Function, germs, nullptr, reinterpret_cast<long>(&view_), view_.Handle);
    const int chosen = open_->ExecutePopupMenu(true);
    open_.reset();
    return chosen;
}
