#pragma once
// The readable name of a command, for texts that name commands (key assignments, tips): taken from a menu
// resource, or from the germ tables that register themselves with TAutoRegisterMenu.

#include "platform/win32.h"

#include <string>

class TModule;
struct TSpeedMenuGerm;

// Registers a germ table and the name of its context for the command-name lookup. Tables live as long as
// the process (static data), so the registration keeps pointers to them.
class TAutoRegisterMenu {
public:
    TAutoRegisterMenu(const TSpeedMenuGerm* germs, const char* const* name);
    ~TAutoRegisterMenu();
    TAutoRegisterMenu(const TAutoRegisterMenu&) = delete;
    TAutoRegisterMenu& operator=(const TAutoRegisterMenu&) = delete;

    const TSpeedMenuGerm* GetGerms() const { return germs_; }
    const char* GetName() const { return name_ && *name_ ? *name_ : ""; }

private:
    const TSpeedMenuGerm* germs_;
    const char* const* name_;
};

// The name of command `id`. With a menu resource of `module`: the text of the innermost pop-up holding the
// item, " / ", and the item's text without "%s" and without what follows a tab; the context is
// `contextText`. Without one (`menuId` 0): the registered germ tables in order; the context is the
// table's name. Answers false when nothing names the command.
bool FindCommandNameInfo(UINT id, std::string& name, std::string& context, const TModule* module = nullptr,
                         UINT menuId = 0, const char* contextText = nullptr);
