#pragma once
// A shared library with resources of its own, for the tests of per-module resources.

#include "platform/kernel/win32_types.h"

// The library's module handle, found from an address inside it.
HMODULE ResourceLibraryModule();
