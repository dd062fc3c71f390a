// A planted violation: the framework reaching an internal platform header.
#include "platform/graphics/gdi_internal.h"
