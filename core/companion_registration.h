#pragma once
// The application's instance registered with the companion libraries (tab strip, combo box, tree grid),
// whose window classes its windows then create.

#include "platform/win32.h"

void RegisterWithCompanions(HINSTANCE instance);
void UnregisterFromCompanions(HINSTANCE instance);
