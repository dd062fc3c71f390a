// Allowed: the lower tier on the platform's public header.
#include "platform/win32.h"
