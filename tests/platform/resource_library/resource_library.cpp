/*
 * Returns the module handle of the library holding this code, found from one of its own functions'
 * addresses, adding no reference.
 */
#include "tests/platform/resource_library/resource_library.h"

#include "platform/resources/modules.h"

HMODULE ResourceLibraryModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ResourceLibraryModule), &module);
    return module;
}
