// A planted violation: the platform reaching up into the framework.
#include "platform/win32.h"
#include "core/window.h"
