/*
 * Enable ignores the requested state and only marks the enabler handled.
 */
#include "core/command_enabler.h"

void TCommandEnabler::Enable(bool) { SetHandled(); }
