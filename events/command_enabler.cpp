/*
 * Base Enable only marks the request as answered.
 */
#include "events/command_enabler.h"

void TCommandEnabler::Enable(bool) { SetHandled(); }
