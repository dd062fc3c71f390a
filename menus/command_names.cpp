/*
 * Finds a readable name for a command identifier, either in a menu resource loaded from a module
 * or in the germ tables registered by TAutoRegisterMenu objects. The registrations live in a
 * function-local static, so static constructors in any translation unit find the list already
 * made. Both searches stop at the first match.
 */
#include "menus/command_names.h"

#include "base/module.h"
#include "core/menu.h"
#include "menus/speed_menu_germ.h"

#include <algorithm>
#include <vector>

namespace {

// The registered germ tables, in registration order (process-wide, made by static constructors).
std::vector<const TAutoRegisterMenu*>& Registrations()
{
    static std::vector<const TAutoRegisterMenu*> list = [] {
        std::vector<const TAutoRegisterMenu*> made;
        made.reserve(20);
        return made;
    }();
    return list;
}

std::string CleanItemText(std::string text)
{
    // Example: "&Open %s\tCtrl+O" loses "\tCtrl+O" and then "%s", giving "&Open ". Each search
    // resumes at the same position, so "a%s%sb" becomes "ab".
    if (const size_t tab = text.find('\t'); tab != std::string::npos) text.erase(tab);
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) text.erase(at, 2);
    return text;
}

// Depth first through `menu`; `popupText` is the text of the pop-up holding `menu`.
bool FindInMenu(HMENU menu, const std::string& popupText, UINT id, std::string& name)
{
    const TMenu wrapper(menu, false);
    for (int i = 0, count = wrapper.GetMenuItemCount(); i < count; ++i) {
        const std::string text = wrapper.GetMenuString(UINT(i), MF_BYPOSITION);
        if (HMENU sub = wrapper.GetSubMenu(i)) {
            // The pop-up's cleaned text replaces the prefix, so only the innermost pop-up appears
            // in the name. An item directly in the loaded bar gets an empty prefix, as in " /
            // Open".
            if (FindInMenu(sub, CleanItemText(text), id, name)) return true;
        } else if (::GetMenuItemID(menu, i) == id) {
            name = popupText + " / " + CleanItemText(text);
            return true;
        }
    }
    return false;
}

// Bounded by the nesting of static tables; a table that names itself as its own sub-menu is not followed.
bool FindInGerms(const TSpeedMenuGerm* germs, UINT id, std::string& name, int depth = 0)
{
    // The depth limit of 32 stops chains of tables that lead back to one another; a table pointing
    // to itself is skipped below.
    if (!germs || depth > 32) return false;
    for (const TSpeedMenuGerm* germ = germs; germ->Id != TSpeedMenuGerm::End; ++germ) {
        if (germ->Id == TSpeedMenuGerm::SubMenu) {
            if (germ->SubGerms != germs && FindInGerms(germ->SubGerms, id, name, depth + 1)) return true;
            continue;
        }
        // A negative identifier never matches a command.
        if (germ->Id < 0 || UINT(germ->Id) != id) continue;
        if (germ->Text) name = germ->Text;
        else if (germ->TextRef && *germ->TextRef) name = *germ->TextRef;
        else name = "???";
        return true;
    }
    return false;
}

}  // namespace

TAutoRegisterMenu::TAutoRegisterMenu(const TSpeedMenuGerm* germs, const char* const* name) : germs_(germs), name_(name)
{
    Registrations().push_back(this);
}

TAutoRegisterMenu::~TAutoRegisterMenu()
{
    auto& list = Registrations();
    // Removes every copy of this pointer, so later lookups never visit a destroyed registration.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool FindCommandNameInfo(UINT id, std::string& name, std::string& context, const TModule* module, UINT menuId,
                         const char* contextText)
{
    if (menuId != 0) {
        if (!module) return false;
        const HMENU loaded = module->LoadMenu(MAKEINTRESOURCEA(menuId));
        if (!loaded) return false;
        // Owns the loaded menu, so it is destroyed on each return from here on.
        const TMenu menu(loaded, true);
        if (!FindInMenu(loaded, "", id, name)) return false;
        context = contextText ? contextText : "";
        return true;
    }
    // The earliest registered table that names the id supplies both the name and the context.
    for (const TAutoRegisterMenu* registration : Registrations()) {
        if (!FindInGerms(registration->GetGerms(), id, name)) continue;
        context = registration->GetName();
        return true;
    }
    return false;
}
