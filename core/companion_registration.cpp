/*
 * Registers an instance with three companion libraries and later unregisters it, both times in the
 * same tabs, tree, box order.
 */
#include "core/companion_registration.h"

#include "companions/combo_box.h"
#include "companions/tab_strip.h"
#include "companions/tree_grid.h"

void RegisterWithCompanions(HINSTANCE instance)
{
    SftTabs_RegisterApp(instance);
    SftTree_RegisterApp(instance);
    SftBox_RegisterApp(instance);
}

void UnregisterFromCompanions(HINSTANCE instance)
{
    SftTabs_UnregisterApp(instance);
    SftTree_UnregisterApp(instance);
    SftBox_UnregisterApp(instance);
}
